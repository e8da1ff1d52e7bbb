#include <windows.h>

#include <afxwin.h>

#include "detail/QNParentBackground.h"

namespace qngui::controls::detail
{
void PaintParentBackground(CWnd& control, CDC& dc, SIZE size)
{
    static thread_local bool running = false;
    dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(0, 0, 0));
    const HWND window = control.GetSafeHwnd();
    const HWND parent = window ? ::GetParent(window) : nullptr;
    if (running || !parent)
        return;
    running = true;
    POINT corner = {0, 0};
    ::MapWindowPoints(window, parent, &corner, 1);
    const int saved = dc.SaveDC();
    const RECT area = {0, 0, size.cx, size.cy};
    dc.IntersectClipRect(&area);
    POINT origin = {};
    ::GetViewportOrgEx(dc.GetSafeHdc(), &origin);
    ::SetViewportOrgEx(dc.GetSafeHdc(), origin.x - corner.x, origin.y - corner.y, nullptr);
    const WPARAM hdc = reinterpret_cast<WPARAM>(dc.GetSafeHdc());
    ::SendMessageA(parent, WM_ERASEBKGND, hdc, 0);
    ::SendMessageA(parent, WM_PRINTCLIENT, hdc, PRF_CLIENT);
    dc.RestoreDC(saved);
    running = false;
}
} // namespace qngui::controls::detail
