// qnlibs::timing::TimerListenerAccu: the listeners of a periodic timer. A tick calls every listener in
// registration order while holding the list lock; a listener may register or unregister listeners
// (itself included) from inside OnTimer.
#pragma once
#include <windows.h>

#include "ITimerListener.h"
#include "ListenerAccu.h"

namespace qnlibs::timing
{
class TimerListenerAccu : public CListenerAccu<ITimerListener>
{
  public:
    // Operations
    // Answers whether the caller may go on: false when a listener destroyed the accumulator (and with
    // it, usually, the timer).
    CQNGoesOn NotifyTimer(const TimerTickInfo* tick)
    {
        return WalkListenersLocked([tick](ITimerListener* listener) {
            listener->OnTimer(tick);
            return true;
        });
    }
};
} // namespace qnlibs::timing
