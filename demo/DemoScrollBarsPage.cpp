// Skinned scroll bars beside native ones, with skins made in code: vertical and horizontal bars at
// a few positions and page sizes, one with end caps, each drawn by its arrows, its fader and labels;
// and a spring fader at rest, its thumb drawn from its three slices (the pulled spring lives in a
// layered overlay, which the screenshot does not show).
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNBInitProperties.h"
#include "QN_DIB.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"

namespace demo_scroll_bars_page
{
// Arrows are squares of kThickness, and tracks, thumbs and end caps are that wide too, so pictures
// and window rectangles have to change together. A skinned track is 200 - 2 * 18 = 164 long, which
// is what two arrows leave of a full-length bar.
constexpr int kThickness = 18;
constexpr int kBarLength = 200;

// Makes the picture afresh and asks f for the colour of each pixel. A lambda with several returns
// must give the same type in each, which RGB does.
template <class F> void Paint(CQN_DIB& dib, int width, int height, F f)
{
    dib.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put(dib, x, y, f(x, y));
}

// A square button face with a triangle pointing up, down, left or right (0..3).
void MakeArrow(CQN_DIB& dib, int direction)
{
    const int n = kThickness;
    Paint(dib, n, n, [&](int x, int y) {
        if (x == 0 || y == 0 || x == n - 1 || y == n - 1)
            return RGB(24, 26, 30);
        // Along runs from the triangle's tip to its base; across from its middle.
        const int along = direction == 0 ? y : direction == 1 ? n - 1 - y : direction == 2 ? x : n - 1 - x;
        // The middle is column or row 9, and the triangle widens evenly to both sides of it: one
        // pixel at along 5, then up to 13 pixels (3 to 15) at along 11, where across may reach 6.
        const int across = std::abs((direction < 2 ? x : y) - n / 2);
        if (along >= 5 && along <= 11 && across <= along - 5)
            return RGB(230, 232, 236);
        // The border has already returned, so y is at most 16 here and no channel falls below 68.
        return RGB(84 - y, 90 - y, 102 - y);
    });
}

void MakeTrack(CQN_DIB& dib, int length, bool vertical)
{
    // The length turns with the bar while the thickness stays. Dark lines edge the two long sides;
    // the short ends have none.
    Paint(dib, vertical ? kThickness : length, vertical ? length : kThickness, [&](int x, int y) {
        const int across = vertical ? x : y;
        return across == 0 || across == kThickness - 1 ? RGB(20, 22, 26) : RGB(40, 43, 50);
    });
}

void MakeThumb(CQN_DIB& dib, bool vertical)
{
    const int length = 40;
    Paint(dib, vertical ? kThickness : length, vertical ? length : kThickness, [&](int x, int y) {
        const int across = vertical ? x : y;
        const int along = vertical ? y : x;
        // A two-pixel margin in the track's fill colour makes the thumb look narrower than the
        // track, though both pictures are 18 across. The body covers 2 to 15 across and 2 to 37
        // along.
        if (across < 2 || across > kThickness - 3 || along < 2 || along > length - 3)
            return RGB(40, 43, 50);
        return RGB(110 + 4 * across, 150 + 3 * across, 220);
    });
}

// Holds the pictures, the records that point at them and the controls. The records keep raw
// addresses of members, so a copied page would still point into the old one. Members are destroyed
// in reverse order, so the bars and the spring fader go before the pictures they were given.
struct SPage
{
    CQN_DIB arrows[4]; // up, down, left, right
    CQN_DIB track[2], thumb[2];
    tagsQNBInitProperties arrowRecords[4];
    tagsQNFInitProperties faderRecords[2];
    CQN_DIB caps[2]; // horizontal, vertical
    tagsQNSInitProperties capRecords[2];
    std::vector<std::unique_ptr<CQN_ScrollBar>> bars;
    CQN_DIB springTrack, springThumb;
    CQN_Fader spring;

    SPage()
    {
        for (int i = 0; i < 4; ++i)
        {
            // The index is also the direction MakeArrow draws, so this loop fixes the order that
            // AddSkinned relies on when it picks records.
            MakeArrow(arrows[i], i);
            arrowRecords[i].options = QNB_OPT_INIT;
            arrowRecords[i].standardDIB = &arrows[i];
            arrowRecords[i].pressedDIB = &arrows[i];
            arrowRecords[i].placement = {0, 0, kThickness, kThickness};
        }
        // Index 0 is horizontal and 1 vertical for tracks, thumbs, fader records and caps alike.
        for (int vertical = 0; vertical < 2; ++vertical)
        {
            MakeTrack(track[vertical], kBarLength - 2 * kThickness, vertical != 0);
            MakeThumb(thumb[vertical], vertical != 0);
            GadgetFaderRecord(faderRecords[vertical], track[vertical], thumb[vertical], vertical != 0);
        }
        for (int vertical = 0; vertical < 2; ++vertical)
        {
            // A cap is 4 pixels along the bar and full thickness across it. AddSkinned repeats
            // this size in its cap rectangle.
            const int w = vertical ? kThickness : 4, h = vertical ? 4 : kThickness;
            Paint(caps[vertical], w, h, [](int, int) { return RGB(200, 120, 40); });
            capRecords[vertical].options = QNS_OPT_INIT;
            capRecords[vertical].dib = &caps[vertical];
            capRecords[vertical].dibPlacement = {0, 0, w, h};
        }
    }

    // Describes the whole bar in one record, arrows and fader included, then creates it and sets
    // its range. The position and page size mean the same as in AddNative, so a skinned bar can be
    // compared with its native twin.
    void AddSkinned(CWnd* page, const CRect& rect, bool vertical, int position, UINT pageSize, bool withCaps)
    {
        tagsQNSBInitProperties r;
        r.options = QNSB_OPT_CREATE | QNSB_OPT_INIT | QNSB_OPT_CREATEQNCONTROLS | QNSB_OPT_BUTTONLESS |
                    QNSB_OPT_BUTTONMORE | QNSB_OPT_FADERSCROLL | (withCaps ? QNSB_OPT_STATICLESS : 0);
        r.style = WS_CHILD | (vertical ? SBS_VERT : SBS_HORZ);
        r.rect = rect;
        r.flags = QNSB_FLAG_USEQNCONTROLS;
        const DWORD child = WS_CHILD | WS_VISIBLE;
        // The "less" end takes the up or left arrow (records 0 and 2), the "more" end the down or
        // right one (1 and 3).
        r.buttonLess = {0, &arrowRecords[vertical ? 0 : 2], child, 0, {0, 0, kThickness, kThickness}, {}};
        r.buttonMore = {0, &arrowRecords[vertical ? 1 : 3], child, 0, {0, 0, kThickness, kThickness}, {}};
        r.faderScroll = {0, &faderRecords[vertical ? 1 : 0], child | SS_NOTIFY, 0, {}, {}};
        const RECT cap = vertical ? RECT{0, 0, kThickness, 4} : RECT{0, 0, 4, kThickness};
        r.staticLess = {0, &capRecords[vertical ? 1 : 0], child, 0, cap, {}};
        r.staticMore = r.staticLess;
        auto& bar = bars.emplace_back(std::make_unique<CQN_ScrollBar>());
        // The bar is already in the vector when its id is worked out, so ids start at 4001. Native
        // bars count in the same vector, so ids stay distinct; the ten bars of Build end at 4010,
        // below the spring fader's 4100.
        bar->CreateDefaultScrollBar(page, 4000 + UINT(bars.size()), &r);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, pageSize, position, 0};
        bar->SetScrollInfo(&info);
    }

    // Uses the same control class, but creates it with a plain style and no record, so no skin is
    // handed over.
    void AddNative(CWnd* page, const CRect& rect, bool vertical, int position, UINT pageSize)
    {
        auto& bar = bars.emplace_back(std::make_unique<CQN_ScrollBar>());
        bar->Create(WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ), rect, page, 4000 + UINT(bars.size()));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, pageSize, position, 0};
        bar->SetScrollInfo(&info);
    }

    void Build(CWnd* page)
    {
        // Skinned vertical bars: top, middle with a large page, bottom with end caps.
        AddSkinned(page, CRect(20, 30, 20 + kThickness, 30 + kBarLength), true, 0, 10, false);
        AddSkinned(page, CRect(56, 30, 56 + kThickness, 30 + kBarLength), true, 30, 40, false);
        // This bar is 4 pixels shorter at each end, the length of a cap: it runs from 34 to 226,
        // where its neighbours run from 30 to 230.
        AddSkinned(page, CRect(92, 34, 92 + kThickness, 26 + kBarLength), true, 91, 10, true);
        // Native vertical bars at the same places in their ranges.
        AddNative(page, CRect(150, 30, 150 + kThickness, 30 + kBarLength), true, 0, 10);
        AddNative(page, CRect(186, 30, 186 + kThickness, 30 + kBarLength), true, 30, 40);
        // By the Win32 rule the last position is the maximum less the page size plus one: 100 - 10
        // + 1 = 91, so this bar stands at its end. With a page of 40 the last position is 61,
        // which puts 30 near the middle.
        AddNative(page, CRect(222, 30, 222 + kThickness, 30 + kBarLength), true, 91, 10);
        // Horizontal bars, skinned above native.
        AddSkinned(page, CRect(270, 30, 270 + kBarLength, 30 + kThickness), false, 20, 25, false);
        AddSkinned(page, CRect(274, 66, 266 + kBarLength, 66 + kThickness), false, 70, 10, true);
        AddNative(page, CRect(270, 130, 270 + kBarLength, 130 + kThickness), false, 20, 25);
        AddNative(page, CRect(270, 166, 270 + kBarLength, 166 + kThickness), false, 70, 10);

        // A spring fader at rest: grab its thumb's edges to pull.
        MakeTrack(springTrack, kBarLength, false);
        // The two outer slices are 5 pixels wide and the middle one 20, 30 in all. Init below is
        // given that size again as a CSize.
        Paint(springThumb, 30, kThickness, [](int x, int y) {
            if (x < 5 || x >= 25)
                return RGB(240, 150, 40 + 4 * y);
            return RGB(180, 184, 192);
        });
        spring.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(270, 212, 270 + kBarLength, 212 + kThickness), page,
                      4100);
        spring.Init(4100, 100, 50, 35, page, &springTrack, &springThumb, QNF_HORIZONTAL | QNF_ZEMBER_FADER,
                    CRect(0, 0, kBarLength, kThickness), CSize(30, kThickness), 0, 1);
        // Comes after Init, which has passed the spring flag and the thumb picture.
        spring.InitZemberFader(nullptr, nullptr);
    }
};

HWND Create(HINSTANCE)
{
    // The paint callback holds a share of the page, so pictures and controls outlive this function
    // for as long as the callback is kept.
    auto page = std::make_shared<SPage>();
    const HWND window = CreateDemoPaintWindow("Scroll bars", 490, 244, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(36, 38, 44));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 204, 212));
        dc.TextOut(20, 8, "skinned");
        dc.TextOut(150, 8, "native");
        dc.TextOut(270, 8, "skinned");
        dc.TextOut(270, 108, "native");
        dc.TextOut(270, 192, "spring fader");
    });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    // The callback fills the whole client area on each paint. Clipping the children keeps that
    // fill from covering the bars, so it is set before they are built.
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    page->Build(pageWindow);
    return window;
}

DemoPageRegistration registration("scroll-bars", Create);
} // namespace demo_scroll_bars_page
