// Faders in their states, with skins made in code: skinned horizontal and vertical faders at a
// value, at their default and disabled; flat bars with and without the zero highlight; a
// system-coloured fader with ticks; a gadget fader with a border; position indicators from the start
// and from the default; and a smart fader filling from its default.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_DIB.h"
#include "QN_Fader.h"

namespace demo_faders_page
{
constexpr int kTrack = 220; // length of the skinned faders
constexpr int kBreadth = 24;
constexpr int kThumbLength = 14;
constexpr int kThumbBreadth = 22;

// Writes a picture made along an axis: f(along, across) gives each pixel; upright pictures are the
// same picture turned so that "along" runs down.
template <class F> void Paint(CQN_DIB& dib, int length, int breadth, bool upright, F f)
{
    dib.Create(upright ? breadth : length, upright ? length : breadth, 24, 0);
    for (int a = 0; a < length; ++a)
        for (int c = 0; c < breadth; ++c)
            Put(dib, upright ? c : a, upright ? a : c, f(a, c));
}

COLORREF Shade(COLORREF base, int amount)
{
    auto channel = [amount](int v) { return std::clamp(v + amount, 0, 255); };
    return RGB(channel(GetRValue(base)), channel(GetGValue(base)), channel(GetBValue(base)));
}

// A dark track with a slot along its middle.
void MakeTrack(CQN_DIB& dib, int length, bool upright)
{
    Paint(dib, length, kBreadth, upright, [](int, int c) {
        if (c == kBreadth / 2 - 2 || c == kBreadth / 2 + 1)
            return RGB(20, 22, 26);
        if (c > kBreadth / 2 - 2 && c < kBreadth / 2 + 1)
            return RGB(8, 9, 11);
        return Shade(RGB(58, 62, 70), -2 * std::abs(c - kBreadth / 2));
    });
}

// Three caps side by side (normal, at the default, flashing), each with a grip line in its middle.
void MakeThumbs(CQN_DIB& dib, bool upright)
{
    const COLORREF bodies[] = {RGB(196, 200, 208), RGB(120, 200, 140), RGB(250, 220, 90)};
    Paint(dib, 3 * kThumbLength, kThumbBreadth, upright, [&](int a, int c) {
        const COLORREF body = bodies[a / kThumbLength];
        const int at = a % kThumbLength;
        if (at == 0 || at == kThumbLength - 1 || c == 0 || c == kThumbBreadth - 1)
            return Shade(body, -90);
        if (at == kThumbLength / 2)
            return RGB(40, 40, 40);
        return Shade(body, 30 - 3 * c);
    });
}

// A grey cap on magenta: the corners are left out.
void MakeDisabledThumb(CQN_DIB& dib, bool upright)
{
    Paint(dib, kThumbLength, kThumbBreadth, upright, [](int a, int c) {
        const bool corner = (a < 2 || a >= kThumbLength - 2) && (c < 2 || c >= kThumbBreadth - 2);
        return corner ? RGB(255, 0, 255) : RGB(130, 132, 136);
    });
}

void MakeGlow(CQN_DIB& dib, COLORREF color)
{
    Paint(dib, kTrack, kBreadth, false,
          [color](int, int c) { return Shade(color, -6 * std::abs(c - kBreadth / 2)); });
}

struct SPage
{
    CQN_DIB track, uprightTrack, thumbs, uprightThumbs, disabled, uprightDisabled;
    CQN_DIB gadgetBar, indicator, fill;
    std::vector<std::unique_ptr<CQN_Fader>> faders;

    SPage()
    {
        MakeTrack(track, kTrack, false);
        MakeTrack(uprightTrack, 160, true);
        MakeThumbs(thumbs, false);
        MakeThumbs(uprightThumbs, true);
        MakeDisabledThumb(disabled, false);
        MakeDisabledThumb(uprightDisabled, true);
        Paint(gadgetBar, 120, 16, false, [](int a, int c) {
            if (a < 3 || a >= 117)
                return RGB(40, 80, 150);
            return Shade(RGB(110, 160, 230), 20 - 3 * c);
        });
        MakeGlow(indicator, RGB(250, 150, 40));
        MakeGlow(fill, RGB(70, 140, 240));
    }

    CQN_Fader& Add(CWnd* parent, const CRect& rect, DWORD flags, long defaultValue, long value)
    {
        faders.push_back(std::make_unique<CQN_Fader>());
        CQN_Fader& fader = *faders.back();
        const UINT id = 3000 + UINT(faders.size());
        fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id);
        fader.Init(int(id), 100, defaultValue, value, parent, flags, 0, 0);
        return fader;
    }

    // A skinned fader: the track and the three caps cut from their pictures, and the disabled cap.
    CQN_Fader& AddSkinned(CWnd* parent, const CRect& rect, DWORD flags, long defaultValue, long value)
    {
        const bool upright = (flags & QNF_HORIZONTAL) == 0;
        CQN_Fader& fader = *faders.emplace_back(std::make_unique<CQN_Fader>());
        const UINT id = 3000 + UINT(faders.size());
        fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id);
        const CSize thumb = upright ? CSize(kThumbBreadth, kThumbLength) : CSize(kThumbLength, kThumbBreadth);
        fader.Init(int(id), 100, defaultValue, value, parent, upright ? &uprightTrack : &track,
                   upright ? &uprightThumbs : &thumbs, flags, CRect(CPoint(0, 0), rect.Size()), thumb, 0, 0);
        CQN_DIB& off = upright ? uprightDisabled : disabled;
        CRect whole(0, 0, off.GetWidth(), off.GetHeight());
        fader.SetDIB(5, &off, &whole);
        return fader;
    }

    void Build(CWnd* page)
    {
        // Skinned horizontal faders: at a value, at the default, disabled.
        AddSkinned(page, CRect(16, 24, 16 + kTrack, 48), QNF_HORIZONTAL, 50, 72);
        AddSkinned(page, CRect(16, 56, 16 + kTrack, 80), QNF_HORIZONTAL, 50, 50);
        AddSkinned(page, CRect(16, 88, 16 + kTrack, 112), QNF_HORIZONTAL, 50, 30).EnableWindow(FALSE);
        // The same upright.
        AddSkinned(page, CRect(256, 24, 280, 184), 0, 50, 72);
        AddSkinned(page, CRect(292, 24, 316, 184), 0, 50, 50);
        AddSkinned(page, CRect(328, 24, 352, 184), 0, 50, 30).EnableWindow(FALSE);

        // Flat bars: away from zero, and at zero with its frame highlighted.
        Add(page, CRect(376, 24, 536, 34), QNF_HORIZONTAL | QNF_SMALLCONTROL, 0, 40);
        Add(page, CRect(376, 44, 536, 54), QNF_HORIZONTAL | QNF_SMALLCONTROL | QNF_HILITE_ZERO, 50, 0);

        // System colours with ticks above and below, and a cap.
        CQN_Fader& ticks = Add(page, CRect(376, 72, 536, 96), QNF_HORIZONTAL | QNF_WINDOWSBKG | QNF_ENABLETICKMARKS, 0, 60);
        ticks.SetTickFreqency(16);
        ticks.SetTickPlacement(3);
        CRect firstCap(0, 0, kThumbLength, kThumbBreadth);
        ticks.SetDIB(2, &thumbs, &firstCap);

        // A gadget fader: a thumb of a third of the track, drawn from its picture's ends, framed.
        CQN_Fader& gadget = Add(page, CRect(16, 136, 16 + kTrack, 156), QNF_HORIZONTAL | QNF_GADGETFADER, 0, 35);
        CRect whole(0, 0, kTrack, 20);
        gadget.SetDIB(0, &track, &whole);
        CRect bar(0, 0, 120, 16);
        gadget.SetDIB(2, &gadgetBar, &bar);
        gadget.SetFaderThumbRect(33.f);
        gadget.SetThumbBorder(true, PS_SOLID, 1, RGB(250, 250, 250));

        // Position indicators, from the start and from the default.
        const DWORD lit = QNF_HORIZONTAL | QNF_POSITIONINDICATOR;
        CRect glow(0, 0, kTrack, kBreadth);
        AddSkinned(page, CRect(16, 176, 16 + kTrack, 200), lit, 50, 65).SetDIB(6, &indicator, &glow);
        AddSkinned(page, CRect(16, 208, 16 + kTrack, 232), lit | QNF_POSITIONINDICATOR_FROM_DEF_VAL, 50, 25)
            .SetDIB(6, &indicator, &glow);

        // A smart fader fills from its default to its value.
        CQN_Fader& smart = AddSkinned(page, CRect(256, 208, 256 + kTrack, 232), QNF_HORIZONTAL | QNF_SMART_CONTROL, 30, 80);
        smart.SetDIB(2, &fill, &glow);

        for (auto& fader : faders)
            fader->OnControlInitialized();
    }
};

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    const HWND window = CreateDemoPaintWindow("Faders", 552, 248, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(36, 38, 44));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 204, 212));
        dc.TextOut(16, 6, "skinned: value, default, disabled");
        dc.TextOut(376, 6, "flat bars, ticks");
        dc.TextOut(16, 118, "gadget with border");
        dc.TextOut(16, 160, "indicators");
        dc.TextOut(256, 190, "smart");
    });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    page->Build(pageWindow);
    return window;
}

DemoPageRegistration registration("faders", Create);
} // namespace demo_faders_page
