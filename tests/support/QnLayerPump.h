// Pumping a test's thread through the MFC layer's own pump, so that pre-translation runs as in a
// host's message loop. Header-only: the test programs that include it link the layer.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>

namespace qntest
{
// Dispatches every queued message through the layer's pump, pre-translation included.
inline void PumpLayer()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
    {
        if (msg.message == WM_QUIT || !AfxPumpMessage())
            return;
    }
}

// Pumps the thread's messages through the layer's pump (pre-translation included) until done()
// holds or the time is up; answers done()'s last value.
inline bool PumpLayerUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000)
{
    const DWORD start = GetTickCount();
    while (!done())
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (msg.message == WM_QUIT || !AfxPumpMessage())
                return done();
            if (done())
                return true;
        }
        if (GetTickCount() - start > timeoutMs)
            return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
} // namespace qntest
