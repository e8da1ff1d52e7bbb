/*
 * Shows a popup whose painting is handed to a callback, and runs the thread's message queue for
 * tests that wait on windows. The window starts on DefWindowProcA and moves to its own procedure
 * once the object pointer is stored in it, and painting reaches the callback through that pointer.
 * Redraw and the destructor drain the queue through PumpMessages, which PumpUntil also uses
 * between checks of its predicate. The window count looks at the same thread's top-level, child
 * and message-only windows.
 */
#include <windows.h>

#include "QnTestWindow.h"

namespace qntest
{
namespace
{
const char kClassName[] = "QnTestWindow";

void RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    wc.style = CS_DBLCLKS;
    RegisterClassA(&wc);
    registered = true;
}
} // namespace

TestWindow::TestWindow(int width, int height, PaintFn paint, int x, int y) : m_paint(std::move(paint))
{
    RegisterOnce();
    m_hwnd = CreateWindowExA(0, kClassName, "test", WS_POPUP, x, y, width, height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    // The pointer goes in before the procedure is swapped, since Proc finds its object only
    // through it.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestWindow::Proc));
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    Redraw();
}

TestWindow::~TestWindow()
{
    // The check allows for a window that was destroyed before the object went.
    if (IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    PumpMessages();
}

void TestWindow::Redraw()
{
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg)
    {
    case WM_ERASEBKGND:
        // Reports the background as erased, so nothing is filled before the callback paints.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (self && self->m_paint)
            self->m_paint(dc, rc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (self && self->m_paint)
            self->m_paint(reinterpret_cast<HDC>(wp), rc);
        return 0;
    }
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void PumpMessages(DWORD milliseconds)
{
    // With 0 milliseconds the loop drains the queue once and returns without waiting.
    const DWORD end = GetTickCount() + milliseconds;
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Waits in slices of at most 5 ms, so the deadline is noticed even when no message comes.
        if (milliseconds)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (int(end - GetTickCount()) > 0);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD end = GetTickCount() + timeoutMs;
    for (;;)
    {
        if (done())
            return true;
        // The signed difference survives a wrap of the tick count: end 5 and now 0xFFFFFFFB leave
        // 10 ms. At the deadline the predicate is asked once more.
        if (int(end - GetTickCount()) <= 0)
            return done();
        PumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

int ThreadWindowCount()
{
    struct Counter
    {
        // The system makes a thread's input-method windows once, when one of its windows first takes
        // part in activation (which another program on the desktop can cause at any moment): they
        // belong to the thread, not to what a test made.
        static bool Counts(HWND hwnd)
        {
            char name[32] = {};
            ::GetClassNameA(hwnd, name, sizeof(name));
            return lstrcmpiA(name, "IME") != 0 && lstrcmpiA(name, "MSCTFIME UI") != 0;
        }
        static BOOL CALLBACK Child(HWND, LPARAM count)
        {
            ++*reinterpret_cast<int*>(count);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND hwnd, LPARAM count)
        {
            // Skipping an input-method window here skips its children too.
            if (!Counts(hwnd))
                return TRUE;
            ++*reinterpret_cast<int*>(count);
            ::EnumChildWindows(hwnd, Child, count);
            return TRUE;
        }
    };
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), Counter::Top, reinterpret_cast<LPARAM>(&count));
    // EnumThreadWindows does not reach message-only windows, so they are walked under HWND_MESSAGE
    // and filtered by thread.
    for (HWND w = ::FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = ::FindWindowExA(HWND_MESSAGE, w, nullptr, nullptr))
        if (::GetWindowThreadProcessId(w, nullptr) == ::GetCurrentThreadId() && Counter::Counts(w))
            ++count;
    return count;
}
} // namespace qntest
