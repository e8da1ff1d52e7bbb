#include <windows.h>

#include "WindowsTimer.h"

#include <mmsystem.h>

namespace qnlibs::timing
{
WindowsTimer::WindowsTimer() : m_nPeriod(40), m_nTimerID(0), m_dwPreviousTick(0), m_bRunning(false) {}

WindowsTimer::~WindowsTimer() = default;

UINT_PTR WindowsTimer::Start(UINT id)
{
    if (m_bRunning)
        Stop();
    m_dwPreviousTick = timeGetTime();
    const HWND hwnd = GetSafeHwnd();
    const UINT_PTR result = hwnd ? ::SetTimer(hwnd, id, m_nPeriod, nullptr) : 0;
    // With a window SetTimer answers only whether it worked; the timer keeps the id it was given
    // (also 0), and that id is what KillTimer needs.
    m_bRunning = result != 0;
    m_nTimerID = m_bRunning ? id : 0;
    return result;
}

bool WindowsTimer::Stop()
{
    const HWND hwnd = GetSafeHwnd();
    const bool killed = m_bRunning && hwnd && ::KillTimer(hwnd, m_nTimerID);
    m_nTimerID = 0;
    m_bRunning = false;
    return killed;
}

void WindowsTimer::SetPeriod(UINT milliseconds)
{
    m_nPeriod = milliseconds;
}

UINT WindowsTimer::GetPeriod() const
{
    return m_nPeriod;
}

bool WindowsTimer::IsRunning() const
{
    return m_bRunning;
}

LRESULT WindowsTimer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER)
    {
        const DWORD now = timeGetTime();
        const TimerTickInfo tick = {now - m_dwPreviousTick, m_dwPreviousTick, m_nPeriod};
        if (!NotifyTimer(&tick))
            return 0; // a listener destroyed the timer
        m_dwPreviousTick = now;
    }
    return MessageWindow::WindowProc(message, wParam, lParam);
}
} // namespace qnlibs::timing
