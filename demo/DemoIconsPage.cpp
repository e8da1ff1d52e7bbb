// Animated icons of the control framework: a frame strip made in code drawn frame by frame with its
// magenta left out, a running animation, and a translucent premultiplied icon at two icon alphas
// over stripes.
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "DemoPages.h"
#include "QNAnimatedIcon.h"
#include "QNAnimatedIconControl.h"
#include "QN_DIB.h"

namespace demo_icons_page
{
// An icon owner without a window: the page says where each icon goes before drawing it.
class PageIcon : public CQNAnimatedIconControl
{
  public:
    int GetAnimatedIconRect(RECT* rect) override
    {
        *rect = ApplyIconOffset(where);
        return 1;
    }
    int InvalidateAnimatedIconRect() override
    {
        if (window)
            ::InvalidateRect(window, nullptr, FALSE);
        return 1;
    }
    RECT where = {0, 0, 0, 0};
    HWND window = nullptr;
};

// Eight 24 x 24 frames: a ring whose lit segment travels round, on magenta.
void MakeSpinnerStrip(CQN_DIB& dib)
{
    dib.Create(192, 24, 24, 0);
    for (int frame = 0; frame < 8; ++frame)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
            {
                const int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
                COLORREF c = RGB(255, 0, 255);
                if (d2 >= 49 && d2 <= 121)
                {
                    const int octant = ((dy < 0) ? (dx >= 0 ? (-dy > dx ? 0 : 1) : (-dy > -dx ? 7 : 6))
                                                 : (dx >= 0 ? (dy > dx ? 3 : 2) : (dy > -dx ? 4 : 5)));
                    c = octant == frame ? RGB(250, 200, 40) : RGB(70, 90, 140);
                }
                Put(dib, frame * 24 + x, y, c);
            }
}

// Two 32 x 32 frames of a glassy disc whose alpha falls toward its rim, premultiplied.
void MakeGlassStrip(CQN_DIB& dib)
{
    dib.Create(64, 32, 32, 0);
    for (int frame = 0; frame < 2; ++frame)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const int dx = x - 16, dy = y - 16, d2 = dx * dx + dy * dy;
                const BYTE alpha = d2 > 225 ? 0 : BYTE(230 - d2 * 200 / 225);
                Put(dib, frame * 32 + x, y, frame ? RGB(120, 230, 140) : RGB(150, 190, 255), alpha);
            }
    dib.PremultiplyAlpha();
}

struct SPage
{
    CQN_DIB spinner, glass;
    PageIcon stills[8];
    PageIcon running;
    PageIcon translucent[2];

    SPage()
    {
        MakeSpinnerStrip(spinner);
        MakeGlassStrip(glass);
        const RECT strip = {0, 0, 192, 24};
        for (int i = 0; i < 8; ++i)
        {
            stills[i].where = RECT{16 + 36 * i, 16, 16 + 36 * i + 24, 40};
            stills[i].SetIconDIB(&spinner, &strip, 8, QNICON_FLG_DRAW_TRANSPARENT);
            stills[i].SetIconIndex(i);
        }
        running.where = RECT{16, 64, 40, 88};
        running.SetIconDIB(&spinner, &strip, 8, QNICON_FLG_DRAW_TRANSPARENT);
        QNGUI_INFO_ICONANIMATION animation;
        animation.nLast = 7;
        animation.nInterval = 90;
        running.SetIconAnimation(&animation);
        const RECT discs = {0, 0, 64, 32};
        for (int i = 0; i < 2; ++i)
        {
            translucent[i].where = RECT{80 + 60 * i, 60, 112 + 60 * i, 92};
            translucent[i].SetIconDIB(&glass, &discs, 2, 0);
            translucent[i].SetIconIndex(i);
            translucent[i].IconAlpha = static_cast<short>(i ? 128 : 255);
        }
    }
};

void Paint(CDC& dc, const CRect& all, SPage& page)
{
    dc.FillSolidRect(&all, RGB(236, 236, 236));
    for (int x = 70; x < all.right; x += 16)
        dc.FillSolidRect(x, 56, 8, 40, RGB(90, 130, 90));
    for (PageIcon& icon : page.stills)
        icon.DrawAnimatedIcon(&dc);
    page.running.DrawAnimatedIcon(&dc);
    for (PageIcon& icon : page.translucent)
        icon.DrawAnimatedIcon(&dc);
}

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    const HWND window =
        CreateDemoPaintWindow("Animated icons", 310, 110, [page](CDC& dc, const CRect& all) { Paint(dc, all, *page); });
    if (window)
    {
        page->running.window = window;
        page->running.StartIconAnimation();
    }
    return window;
}

DemoPageRegistration registration("icons", Create);
} // namespace demo_icons_page
