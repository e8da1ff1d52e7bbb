// qnlibs::animation::IInterpolation: the curve of an animation. It turns the time that passes into
// changes of the animated value, so that the animation can add them on top of whatever the target
// holds at that moment.
#pragma once
#include <windows.h>

namespace qnlibs::animation
{
template <class T> class IInterpolation
{
  public:
    // Advances the curve by delta ms and answers the change of the value since the previous step.
    // time is the time of the previous timer tick.
    virtual T Step(DWORD time, DWORD delta) = 0;
    // Starts a new pass from `from` to `to` lasting duration ms.
    virtual void Init(T from, T to, DWORD duration) = 0;
    virtual ~IInterpolation() = default;
};
} // namespace qnlibs::animation
