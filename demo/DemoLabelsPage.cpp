// Skinned labels as a host makes them from records, over a skin made in code: the four fills, a
// stretched, a colour-keyed and a nine-grid picture, the alignments, 3-D text, a path ellipsis,
// wrapped and truncated text, turned text and markup, a still and an animated icon, the normal,
// active and disabled looks, and a scrolling text caught on its way.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_DIB.h"
#include "QN_Static.h"
#include "QN_StaticGUIBase.h"
#include "detail/BoundedText.h"

namespace demo_labels_page
{
constexpr int kWidth = 560;
constexpr int kHeight = 430;
constexpr COLORREF kPage = RGB(46, 52, 64);
constexpr COLORREF kKey = RGB(255, 0, 255);

COLORREF Mix(COLORREF a, COLORREF b, int num, int den)
{
    return RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * num / den,
               GetGValue(a) + (GetGValue(b) - GetGValue(a)) * num / den,
               GetBValue(a) + (GetBValue(b) - GetBValue(a)) * num / den);
}

// The skin: a vertical gradient (0, 0, 60, 24), a rounded plate with magenta corners (60, 0, 120, 24),
// a framed panel for the nine-grid (0, 24, 40, 48) and an eight-frame spinner strip (0, 48, 192, 72).
void MakeSkin(CQN_DIB& skin)
{
    skin.Create(192, 72, 24, 0);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 192; ++x)
            Put(skin, x, y, kKey);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            Put(skin, x, y, Mix(RGB(120, 170, 230), RGB(30, 60, 120), y, 23));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const int dx = std::min(x, 59 - x), dy = std::min(y, 23 - y);
            if (dx + dy >= 4)
                Put(skin, 60 + x, y, (dx == 0 || dy == 0 || dx + dy == 4) ? RGB(90, 40, 10) : RGB(240, 180, 60));
        }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const int edge = std::min(std::min(x, 39 - x), std::min(y, 23 - y));
            Put(skin, x, 24 + y, edge < 2 ? RGB(200, 210, 220) : edge < 6 ? RGB(90, 110, 130) : RGB(60, 70, 85));
        }
    for (int frame = 0; frame < 8; ++frame)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
            {
                const int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
                if (d2 < 49 || d2 > 121)
                    continue;
                const int octant = ((dy < 0) ? (dx >= 0 ? (-dy > dx ? 0 : 1) : (-dy > -dx ? 7 : 6))
                                             : (dx >= 0 ? (dy > dx ? 3 : 2) : (dy > -dx ? 4 : 5)));
                Put(skin, frame * 24 + x, 48 + y, octant == frame ? RGB(250, 200, 40) : RGB(70, 90, 140));
            }
}

// A 32 x 32 icon: a green disc on a transparent ground.
HICON MakeIcon()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -32;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour || !bits)
        return nullptr;
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int dx = x - 16, dy = y - 16;
            px[y * 32 + x] = dx * dx + dy * dy < 196 ? 0xFF3CB450 : 0;
        }
    const BYTE maskBits[32 * 4] = {};
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, maskBits);
    ICONINFO icon = {TRUE, 0, 0, mask, colour};
    HICON made = ::CreateIconIndirect(&icon);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
    return made;
}

class CLabelsPage : public CDemoPageWindow
{
  public:
    CLabelsPage() : CDemoPageWindow(kPage) {}

    BOOL Open()
    {
        // Without WS_CLIPCHILDREN: the labels without a fill show what the page painted under them.
        if (!OpenPageWindow("Labels", kWidth, kHeight, WS_OVERLAPPEDWINDOW))
            return FALSE;
        MakeSkin(m_skin);
        m_icon = MakeIcon();
        AddLabels();
        return TRUE;
    }

  protected:
    void DrawBackground(CDC& dc, const CRect&) override
    {
        // Stripes under the labels without a fill of their own.
        for (int x = 0; x < kWidth; x += 12)
            dc.FillSolidRect(x, 14, 6, 28, RGB(70, 80, 96));
    }

  public:
    ~CLabelsPage() override
    {
        m_labels.clear();
        if (m_icon)
            ::DestroyIcon(m_icon);
    }

  private:
    // A created and initialised label at (x, y) of w x h with the record the caller adjusted.
    CQN_Static* Add(int x, int y, int w, int h, unsigned int flags, const char* text,
                    void (*adjust)(tagsQNSInitProperties&, CLabelsPage&) = nullptr)
    {
        tagsQNSInitProperties record;
        record.options = QNS_OPT_CREATE | QNS_OPT_INIT | QNS_OPT_DISABLEDCOLOR | QNS_OPT_ACTIVECOLOR;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{x, y, x + w, y + h};
        record.flags = flags;
        record.fontHeight = -13;
        record.textColor = RGB(20, 24, 30);
        record.disabledTextColor = RGB(140, 140, 140);
        record.activeTextColor = RGB(200, 30, 30);
        record.backgroundColor = RGB(120, 200, 170);
        qnlibs::settings::CopyBounded(record.text, sizeof(record.text), text);
        if (adjust)
            adjust(record, *this);
        auto label = std::make_unique<CQN_Static>();
        if (!label->CreateDefaultStatic(this, static_cast<UINT>(1000 + m_labels.size()), &record))
            return nullptr;
        m_labels.push_back(std::move(label));
        return m_labels.back().get();
    }

    void AddLabels()
    {
        // The fills: grey, user colour, black, none (the stripes show through).
        Add(12, 14, 120, 28, 0, "Grey");
        Add(144, 14, 120, 28, QNS_USER_BACKGRND, "User colour",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; });
        if (CQN_Static* black = Add(276, 14, 120, 28, QNS_BLACK_BACKGRND, "Black"))
            black->SetTextColor(RGB(230, 230, 230), 1);
        if (CQN_Static* none = Add(408, 14, 120, 28, QNS_NO_BACKGRND, "None"))
            none->SetTextColor(RGB(240, 240, 240), 1);

        // The pictures: stretched, colour-keyed, nine-grid.
        Add(12, 56, 160, 30, 0, "Stretched", [](tagsQNSInitProperties& r, CLabelsPage& page) {
            r.dib = &page.m_skin;
            r.dibPlacement = RECT{0, 0, 60, 24};
            r.textColor = RGB(250, 250, 250);
        });
        Add(184, 56, 60, 24, QNS_TRANSPARENT_BACKGRND, "Keyed", [](tagsQNSInitProperties& r, CLabelsPage& page) {
            r.dib = &page.m_skin;
            r.dibPlacement = RECT{60, 0, 120, 24};
        });
        Add(256, 56, 200, 40, QNS_GENERIC_GRAPHICS, "Nine-grid", [](tagsQNSInitProperties& r, CLabelsPage& page) {
            r.options |= QNS_OPT_PREGENERIC;
            r.genericBorders = RECT{8, 8, 8, 8};
            r.genericType = QNS_GENERIC_GENERATE;
            r.dib = &page.m_skin;
            r.dibPlacement = RECT{0, 24, 40, 48};
            r.textColor = RGB(220, 230, 240);
        });

        // Alignments and 3-D text.
        Add(12, 110, 128, 24, QNS_TEXTALIGN_LEFT | QNS_USER_BACKGRND, "Left",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; });
        Add(148, 110, 128, 24, QNS_TEXTALIGN_CENTER | QNS_USER_BACKGRND, "Centre",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; });
        Add(284, 110, 128, 24, QNS_TEXTALIGN_RIGHT | QNS_USER_BACKGRND, "Right",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; });
        Add(420, 110, 128, 24, QNS_3DTEXT, "3-D text");

        // A path ellipsis, wrapped text and a truncated text.
        Add(12, 148, 170, 24, QNS_DRAW_PATH_TEXT | QNS_TEXTALIGN_LEFT, "C:\\Mixes\\Sessions\\Late night\\vocals.wav");
        Add(194, 148, 170, 52, QNS_MULTILINE | QNS_TEXTALIGN_LEFT, "Word-wrapped text fills the label line by line.");
        Add(376, 148, 150, 24, QNS_TRUNCATE_STRING, "A text too long for its label");

        // Turned text and markup.
        if (CQN_Static* turned = Add(12, 214, 110, 70, QNS_NO_BACKGRND, "45 degrees"))
        {
            turned->SetTextColor(RGB(250, 220, 120), 1);
            turned->TextRotation = 45;
            // From the bottom-left corner up, not clipped at the line's own height.
            turned->SetDrawTextFlags(DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP, true);
        }
        Add(134, 226, 250, 28, QNS_FLG_MARKUPTEXTFORMAT | QNS_USER_BACKGRND,
            "Markup: <bold>bold</bold> and <italic>italic</italic>",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; });

        // A still icon and an animated one.
        if (CQN_Static* still = Add(400, 214, 48, 48, QNS_NO_BACKGRND, ""))
        {
            still->ModifyStyle(0, SS_CENTERIMAGE);
            still->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
            still->Invalidate(TRUE);
        }
        Add(460, 214, 80, 48, QNS_USER_BACKGRND, "", [](tagsQNSInitProperties& r, CLabelsPage& page) {
            r.options |= QNS_OPT_BKGCOLOR | QNS_OPT_SETICONDIB | QNS_OPT_SETICONOFFSET | QNS_OPT_SETICONANIMATION |
                         QNS_OPT_STARTICONANIMATION;
            r.backgroundColor = RGB(36, 40, 50);
            r.iconDib = &page.m_skin;
            r.iconPlacement = RECT{0, 48, 192, 72};
            r.iconCount = 8;
            r.iconOffset = RECT{28, 12, 0, 0};
            r.iconAnimation.nLast = 7;
            r.iconAnimation.nInterval = 90;
        });

        // The three looks.
        Add(12, 300, 160, 26, 0, "Normal");
        Add(184, 300, 160, 26, 0, "Active",
            [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_SETACTIVE; });
        if (CQN_Static* disabled = Add(356, 300, 160, 26, 0, "Disabled"))
            disabled->EnableWindow(FALSE);

        // A scrolling text, caught a little way along.
        if (CQN_Static* scrolling = Add(12, 348, 300, 26, QNS_SCROLL_STRING | QNS_USER_BACKGRND | QNS_TEXTALIGN_LEFT,
                                        "Now playing: a scrolling title far longer than the label that shows it",
                                        [](tagsQNSInitProperties& r, CLabelsPage&) { r.options |= QNS_OPT_BKGCOLOR; }))
        {
            scrolling->GetDrawer()->ScrollOffset = 60;
            scrolling->Invalidate(TRUE);
        }
    }

    CQN_DIB m_skin;
    HICON m_icon = nullptr;
    std::vector<std::unique_ptr<CQN_Static>> m_labels;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CLabelsPage>();
}

DemoPageRegistration registration("labels", Create);
} // namespace demo_labels_page
