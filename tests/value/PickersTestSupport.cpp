#include <windows.h>

#include <afxwin.h>

#include "PickersTestSupport.h"

#include <algorithm>

#include "QnTestCapture.h"
#include "QnTestWindow.h"

namespace pickertest
{
LRESULT HostDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER && message <= 0xBFFF)
    {
        const Message m{message, wParam, lParam};
        received.push_back(m);
        if (onMessage)
            onMessage(m);
    }
    return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
}

std::vector<Message> HostDialog::Of(UINT message) const
{
    std::vector<Message> found;
    for (const Message& m : received)
        if (m.message == message)
            found.push_back(m);
    return found;
}

// Only the messages a program posts: moving the cursor onto a hit point makes the platform queue a
// mouse move without the button held, which would end a drag the test is still making, and a paint
// would run the drawing hooks into the log.
void Deliver()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_USER, 0xBFFF, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

qntest::Image32 Render(CWnd& window, uint32_t fill)
{
    return qntest::RenderClient(window.GetSafeHwnd(), fill);
}
} // namespace pickertest
