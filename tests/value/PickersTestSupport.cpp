#include <windows.h>

#include <afxwin.h>

#include "PickersTestSupport.h"

#include <algorithm>

#include "QnTestCapture.h"
#include "QnTestWindow.h"

namespace pickertest
{
void MakePicture(CQN_DIB& picture, int width, int height, COLORREF fill)
{
    picture.Destroy();
    ASSERT_TRUE(picture.Create(width, height, 24, 0));
    FillPicture(picture, RECT{0, 0, width, height}, fill);
}

void FillPicture(CQN_DIB& picture, const RECT& area, COLORREF color)
{
    const int right = std::min<int>(area.right, picture.GetWidth());
    const int bottom = std::min<int>(area.bottom, picture.GetHeight());
    for (int y = std::max<int>(area.top, 0); y < bottom; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = std::max<int>(area.left, 0); x < right; ++x)
        {
            row[3 * x] = GetBValue(color);
            row[3 * x + 1] = GetGValue(color);
            row[3 * x + 2] = GetRValue(color);
        }
    }
}

uint32_t Px(COLORREF color)
{
    return qntest::FromColorRef(color);
}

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
