// qnlibs::timing::WindowsTimer: a periodic timer on a message-only window of its own. Every WM_TIMER
// of the window calls the registered ITimerListeners with a tick record (time since the previous tick,
// that tick's time, the period). Ticks arrive through the thread's message loop.
//
// Idle after construction; Start sets the window timer, Stop kills it. The destructor does not stop
// the timer (destroying the window ends it); owners stop it first. The period (40 ms until set) takes
// effect at the next Start. Ticking allocates nothing.
//
// Thread: the thread that constructs the timer owns its window; everything happens there.
#pragma once
#include <windows.h>

#include "MessageWindow.h"
#include "QNGUIExport.h"
#include "TimerListenerAccu.h"

namespace qnlibs::timing
{
class QNGUI_API WindowsTimer : public MessageWindow, public TimerListenerAccu
{
  public:
    WindowsTimer();
    ~WindowsTimer() override;

    // Operations
    // Stops a running timer, then sets a window timer with this id and the current period. Answers
    // what SetTimer answered: 0 when no timer could be set, and the timer is then not running.
    UINT_PTR Start(UINT id);
    // Kills the timer; true when there was one to kill. Idle afterwards in any case.
    bool Stop();
    void SetPeriod(UINT milliseconds);

    // Attributes
    UINT GetPeriod() const;
    bool IsRunning() const;

  protected:
    // Overrides
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    UINT m_nPeriod;
    UINT_PTR m_nTimerID;    // the id the window timer was set with
    DWORD m_dwPreviousTick; // timeGetTime at Start and at each tick
    bool m_bRunning;        // a window timer is set
};
} // namespace qnlibs::timing
