// A window painted through the library: colour bands blended over each other with the platform
// blend function the library looks up.
#include <windows.h>

#include "DemoPages.h"
#include "QNGUIGraphicsUtils.h"

namespace
{
LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        for (int i = 0; i < 8; ++i)
        {
            RECT band = {rc.right * i / 8, 0, rc.right * (i + 1) / 8, rc.bottom};
            HBRUSH brush = CreateSolidBrush(RGB(32 * i, 64, 255 - 32 * i));
            FillRect(dc, &band, brush);
            DeleteObject(brush);
        }
        HDC src = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateCompatibleBitmap(dc, 1, 1);
        HGDIOBJ old = SelectObject(src, bmp);
        SetPixel(src, 0, 0, RGB(255, 255, 255));
        if (auto alphaBlend = QNGUI_GetProcAlphaBlend())
            for (int i = 0; i < 4; ++i)
            {
                BLENDFUNCTION bf = {AC_SRC_OVER, 0, BYTE(48 + 48 * i), 0};
                alphaBlend(dc, 20 + 90 * i, 40, 80, 120, src, 0, 0, 1, 1, bf);
            }
        SelectObject(src, old);
        DeleteObject(bmp);
        DeleteDC(src);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND Create(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "QnDemoBlend";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "Blending through the library", WS_OVERLAPPEDWINDOW, 40, 40, 400,
                           240, nullptr, nullptr, instance, nullptr);
}

DemoPageRegistration registration("blend", Create);
} // namespace
