// qnlibs::animation::IAnimationBaseEventListener: told of every step of an animation it registered on
// and of the animation's end. A listener that dies before its animations end must unregister first.
#pragma once
#include <windows.h>

#include "AnimationEventArgs.h"

namespace qnlibs::animation
{
class AnimationBaseEventSender;

class IAnimationBaseEventListener
{
  public:
    virtual ~IAnimationBaseEventListener() = default;
    virtual void OnAnimationProgress(AnimationBaseEventSender* sender, const AnimationEventArgs* args) = 0;
    virtual void OnAnimationFinished(AnimationBaseEventSender* sender, const AnimationEventArgs* args) = 0;
};
} // namespace qnlibs::animation
