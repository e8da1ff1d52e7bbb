// A plain top-level test window with a paint callback, and message pumping to a deadline.
#pragma once
#include <windows.h>

#include <functional>

namespace qntest
{
class TestWindow
{
public:
    using PaintFn = std::function<void(HDC, const RECT&)>;
    // A visible popup window of the given client size at (x, y); paint runs on WM_PAINT and WM_PRINTCLIENT.
    TestWindow(int width, int height, PaintFn paint = {}, int x = 50, int y = 50);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // Repaints now and lets the window settle.
    void Redraw();

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
    PaintFn m_paint;
};

// The windows of the calling thread, their children and its message-only windows, for leak checks.
int ThreadWindowCount();
// Dispatches the thread's messages for the given time.
void PumpMessages(DWORD milliseconds = 0);
// Dispatches messages until the predicate holds or the time is up; answers the predicate's last value.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Puts the pointer back where it was when the scope ends: later test programs on the same display
// read its position (a leftover pointer over a popup selects the item under it).
class CursorKeeper
{
  public:
    CursorKeeper() { ::GetCursorPos(&m_at); }
    ~CursorKeeper() { ::SetCursorPos(m_at.x, m_at.y); }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

  private:
    POINT m_at = {};
};

} // namespace qntest
