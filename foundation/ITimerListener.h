// qnlibs::timing::ITimerListener: called on every tick of a periodic timer it registered on, with the
// tick's record.
#pragma once
#include <windows.h>

namespace qnlibs::timing
{
// Valid only during the call.
struct TimerTickInfo
{
    DWORD elapsed;      // ms since the previous tick (or since Start), modulo 2^32
    DWORD previousTick; // timeGetTime of the previous tick (or of Start)
    DWORD period;       // the timer's configured period in ms
};

class ITimerListener
{
  public:
    virtual ~ITimerListener() = default;
    virtual void OnTimer(const TimerTickInfo* tick) = 0;
};
} // namespace qnlibs::timing
