// qnlibs::animation::IAnimation: what the animation manager needs of an animation, and the ways an
// animation repeats its pass.
#pragma once
#include <windows.h>

#include <string>

#include "ITimerListener.h"

namespace qnlibs::animation
{
// Any value other than CycleRestart and CyclePingPong behaves like CycleOnce.
enum ECyclingBehavior : int
{
    CycleOnce = 1,
    CycleRestart = 2,
    CyclePingPong = 3,
};

class IAnimation
{
  public:
    virtual ~IAnimation() = default;
    virtual void Tick(const qnlibs::timing::TimerTickInfo* tick) = 0;
    virtual void Start() = 0;
    // Halts without finishing: the animation stays with its manager until removed.
    virtual void Stop() = 0;
    virtual bool IsFinished() = 0;
    virtual std::string GetName() = 0;
    virtual void SetCyclingBehavior(ECyclingBehavior behavior) = 0;
};
} // namespace qnlibs::animation
