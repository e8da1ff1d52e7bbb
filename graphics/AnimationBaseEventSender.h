// qnlibs::animation::AnimationBaseEventSender: the event listeners of one animation. Each event calls
// every listener in registration order while holding the list lock; a listener may register or
// unregister listeners (itself included) from inside its callback.
#pragma once
#include <windows.h>

#include "IAnimationBaseEventListener.h"
#include "ListenerAccu.h"

namespace qnlibs::animation
{
class AnimationBaseEventSender : public CListenerAccu<IAnimationBaseEventListener>
{
  public:
    // Operations
    // Each answers whether the caller may go on: false when a listener destroyed the animation.
    CQNGoesOn NotifyAnimationProgress(const AnimationEventArgs* args)
    {
        return WalkListenersLocked([this, args](IAnimationBaseEventListener* listener) {
            listener->OnAnimationProgress(this, args);
            return true;
        });
    }

    CQNGoesOn NotifyAnimationFinished(const AnimationEventArgs* args)
    {
        return WalkListenersLocked([this, args](IAnimationBaseEventListener* listener) {
            listener->OnAnimationFinished(this, args);
            return true;
        });
    }
};
} // namespace qnlibs::animation
