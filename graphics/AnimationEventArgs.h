// qnlibs::animation::AnimationEventArgs: what an animation tells its event listeners about the tick
// it is processing. Built on the animation's stack for each event; valid only during the call.
#pragma once
#include <windows.h>

#include <string>

#include "ITimerListener.h"

namespace qnlibs::animation
{
struct AnimationEventArgs
{
    std::string name;                          // the animation's Name
    std::string text;                          // always "<empty>"
    DWORD elapsed;                             // ms before this tick's time is added
    DWORD duration;                            // the animation's Duration
    DWORD delay;                               // the animation's Delay
    const qnlibs::timing::TimerTickInfo* tick; // the tick being processed
};
} // namespace qnlibs::animation
