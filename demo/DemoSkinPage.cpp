// Skin pictures drawn by the nine-grid rule at a few sizes, through the paint double buffer: an
// opaque frame with keyed-out corners, a frame whose edges tile, and a translucent premultiplied
// skin blended over stripes. The skins are made in code.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>

#include "DemoPages.h"
#include "QNDCLayer.h"
#include "QNGUIGenericOptions.h"
#include "QN_DIB.h"

namespace demo_skin_page
{
// 30 x 30: an 8-pixel dark frame with a light bevel, a vertical gradient inside, magenta corners.
void MakeFrameSkin(CQN_DIB& dib)
{
    dib.Create(30, 30, 24, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
        {
            const int edge = std::min(std::min(x, y), std::min(29 - x, 29 - y));
            COLORREF c = edge < 2 ? RGB(20, 40, 90) : edge < 8 ? RGB(60, 100, 180) : RGB(200, 215, 240 - 3 * y);
            if (edge == 2)
                c = RGB(170, 200, 255);
            const bool corner =
                (x < 3 || x > 26) && (y < 3 || y > 26) && (x + y < 3 || x + y > 55 || x - y > 26 || y - x > 26);
            Put(dib, x, y, corner ? RGB(255, 0, 255) : c);
        }
}

// 24 x 24: a checkered 6-pixel border that tiles, and a plain centre.
void MakeTileSkin(CQN_DIB& dib)
{
    dib.Create(24, 24, 24, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const bool border = x < 6 || y < 6 || x >= 18 || y >= 18;
            const bool dark = ((x / 3) + (y / 3)) % 2 == 0;
            Put(dib, x, y, border ? (dark ? RGB(40, 40, 40) : RGB(230, 180, 40)) : RGB(250, 245, 230));
        }
}

// 20 x 20 premultiplied: a light blue glassy pane whose alpha fades toward its edges.
void MakeGlassSkin(CQN_DIB& dib)
{
    dib.Create(20, 20, 32, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const int edge = std::min(std::min(x, y), std::min(19 - x, 19 - y));
            Put(dib, x, y, RGB(150, 190, 255), BYTE(edge < 6 ? 60 + 30 * edge : 230));
        }
    dib.PremultiplyAlpha();
}

struct SSkins
{
    CQN_DIB frame, tiles, glass;
    SSkins()
    {
        MakeFrameSkin(frame);
        MakeTileSkin(tiles);
        MakeGlassSkin(glass);
    }
};

void Paint(CDC& dc, const CRect& all, SSkins& skins)
{
    dc.FillSolidRect(&all, RGB(236, 236, 236));
    for (int x = 0; x < all.right; x += 24)
        dc.FillSolidRect(x, 200, 12, all.bottom - 200, RGB(90, 130, 90));

    const CRect sizes[] = {CRect(0, 0, 40, 30), CRect(0, 0, 120, 44), CRect(0, 0, 230, 70)};
    tagsQNGUIGenericOptions frame;
    frame.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    frame.borders = {8, 8, 8, 8};
    frame.center = 1;
    tagsQNGUIGenericOptions tiles;
    tiles.borders = {6, 6, 6, 6};
    tiles.left = tiles.right = 4;
    tiles.top = tiles.bottom = 2;
    tiles.center = 1;
    tagsQNGUIGenericOptions glass;
    glass.borders = {6, 6, 6, 6};
    glass.center = 1;
    glass.alpha = 220;

    int x = 12;
    for (const CRect& size : sizes)
    {
        CRect r(size);
        r.OffsetRect(x, 12);
        skins.frame.DrawGenericStruct(&dc, r, frame);
        r.OffsetRect(0, 90);
        skins.tiles.DrawGenericStruct(&dc, r, tiles);
        r.OffsetRect(0, 100);
        skins.glass.DrawGenericStruct(&dc, r, glass);
        x += size.Width() + 16;
    }
}

HWND Create(HINSTANCE)
{
    auto skins = std::make_shared<SSkins>();
    return CreateDemoPaintWindow("Nine-grid skins at three sizes", 454, 292,
                                 [skins](CDC& dc, const CRect& client) { Paint(dc, client, *skins); });
}

DemoPageRegistration registration("skins", Create);
} // namespace demo_skin_page
