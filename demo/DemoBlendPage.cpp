// A window painted through the library: colour bands blended over each other with the platform
// blend function the library looks up.
#include <windows.h>

#include <afxwin.h>

#include "DemoPages.h"
#include "QNGUIGraphicsUtils.h"

namespace demo_blend_page
{
void Paint(CDC& dc, const CRect& client)
{
    for (int i = 0; i < 8; ++i)
    {
        const CRect band(client.right * i / 8, 0, client.right * (i + 1) / 8, client.bottom);
        CBrush brush(RGB(32 * i, 64, 255 - 32 * i));
        dc.FillRect(&band, &brush);
    }
    // One white pixel, stretched and blended at rising strength.
    CDC source;
    CBitmap pixel;
    if (!source.CreateCompatibleDC(&dc) || !pixel.CreateCompatibleBitmap(&dc, 1, 1))
        return;
    CSelectObject selection(source, &pixel);
    source.SetPixelV(0, 0, RGB(255, 255, 255));
    if (auto alphaBlend = QNGUI_GetProcAlphaBlend())
        for (int i = 0; i < 4; ++i)
        {
            const BLENDFUNCTION bf = {AC_SRC_OVER, 0, BYTE(48 + 48 * i), 0};
            alphaBlend(dc.GetSafeHdc(), 20 + 90 * i, 40, 80, 120, source.GetSafeHdc(), 0, 0, 1, 1, bf);
        }
}

HWND Create(HINSTANCE)
{
    return CreateDemoPaintWindow("Blending through the library", 384, 200, Paint);
}

DemoPageRegistration registration("blend", Create);
} // namespace demo_blend_page
