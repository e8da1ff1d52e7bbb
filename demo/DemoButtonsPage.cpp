// Universal buttons in their looks, from a skin made in code and generated at each button's size:
// push buttons standard, under the mouse (the real cursor rests on it), pressed and disabled; check
// buttons on and off and a radio group; the focus look and a button held pressed by BM_SETSTATE; a
// marker button, an icon button and a colour button.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QN_DIB.h"
#include "QN_UniButton.h"

namespace demo_buttons_page
{
constexpr int kSkinWidth = 40, kSkinHeight = 24;

// A rounded bevelled plate: dark rim, light top edge, a vertical gradient from `top` to `bottom`.
void MakePlate(CQN_DIB& dib, COLORREF top, COLORREF bottom, COLORREF rim)
{
    dib.Create(kSkinWidth, kSkinHeight, 24, 0);
    for (int y = 0; y < kSkinHeight; ++y)
        for (int x = 0; x < kSkinWidth; ++x)
        {
            const int edge = std::min(std::min(x, y), std::min(kSkinWidth - 1 - x, kSkinHeight - 1 - y));
            const int t = y * 255 / (kSkinHeight - 1);
            COLORREF c = RGB((GetRValue(top) * (255 - t) + GetRValue(bottom) * t) / 255,
                             (GetGValue(top) * (255 - t) + GetGValue(bottom) * t) / 255,
                             (GetBValue(top) * (255 - t) + GetBValue(bottom) * t) / 255);
            if (edge == 0)
                c = rim;
            else if (edge == 1 && y == 1)
                c = RGB(std::min(255, GetRValue(top) + 60), std::min(255, GetGValue(top) + 60),
                        std::min(255, GetBValue(top) + 60));
            const bool corner = (x == 0 || x == kSkinWidth - 1) && (y == 0 || y == kSkinHeight - 1);
            Put(dib, x, y, corner ? RGB(236, 236, 236) : c);
        }
}

// A 16 x 16 play triangle on magenta, the icon strip of one frame.
void MakePlayIcon(CQN_DIB& dib)
{
    dib.Create(16, 16, 24, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool inside = x >= 3 && x <= 13 && std::abs(y - 8) * 10 <= (13 - x) * 6;
            Put(dib, x, y, inside ? RGB(120, 240, 140) : RGB(255, 0, 255));
        }
}

struct SPage
{
    CQN_DIB standard, hover, pressed, disabled, checkedLook, icon;
    std::vector<std::unique_ptr<CQN_UniButton>> buttons;

    SPage()
    {
        MakePlate(standard, RGB(90, 120, 170), RGB(40, 60, 100), RGB(20, 30, 50));
        MakePlate(hover, RGB(120, 160, 220), RGB(60, 90, 150), RGB(20, 30, 50));
        MakePlate(pressed, RGB(30, 45, 80), RGB(70, 100, 150), RGB(10, 15, 30));
        MakePlate(disabled, RGB(170, 170, 170), RGB(140, 140, 140), RGB(110, 110, 110));
        MakePlate(checkedLook, RGB(200, 150, 60), RGB(150, 90, 20), RGB(70, 40, 10));
        MakePlayIcon(icon);
    }

    // A button generated from the skin at its own size.
    CQN_UniButton* Add(CWnd* parent, UINT id, const CRect& rect, const char* caption, DWORD flags = 0,
                       DWORD style = WS_VISIBLE, CQN_DIB* pressedLook = nullptr)
    {
        tagsQNBInitProperties record;
        record.options = QNB_OPT_CREATE | QNB_OPT_PREGENERIC | QNB_OPT_INIT | QNB_OPT_TEXTCOLOR |
                         QNB_OPT_MOUSEOVERSTATE | QNB_OPT_SETDISABLED;
        record.style = style;
        record.rect = rect;
        record.genericOffset = RECT{5, 5, 5, 5};
        record.genericType = QNB_GENERIC_GENERATE;
        record.flags = flags | QNB_GENERIC_GRAPHICS;
        record.SetText(caption);
        record.standardDIB = &standard;
        record.pressedDIB = pressedLook ? pressedLook : &pressed;
        record.placement = RECT{0, 0, kSkinWidth, kSkinHeight};
        record.mouseOverDIB = &hover;
        record.mouseOverPlacement = record.placement;
        record.secondDisabledDIB = &disabled;
        record.secondDisabledPlacement = record.placement;
        record.textColor = RGB(240, 244, 250);
        record.pressedTextColor = RGB(255, 230, 160);
        record.hiliteTextColor = RGB(255, 255, 255);
        record.pressedHiliteTextColor = RGB(255, 230, 160);
        record.disabledTextColor = RGB(90, 90, 90);
        auto button = std::make_unique<CQN_UniButton>();
        if (button->CreateDefaultButton(parent, id, &record) != 1)
            return nullptr;
        buttons.push_back(std::move(button));
        return buttons.back().get();
    }
};

void Paint(CDC& dc, const CRect& all)
{
    dc.FillSolidRect(&all, RGB(236, 236, 236));
}

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    const HWND window = CreateDemoPaintWindow("Buttons", 440, 150, [page](CDC& dc, const CRect& all) { Paint(dc, all); });
    if (!window)
        return nullptr;
    CWnd* parent = CWnd::FromHandle(window);
    parent->ModifyStyle(0, WS_CLIPCHILDREN);
    parent->ShowWindow(SW_SHOW);
    SPage& p = *page;

    // Push buttons: standard, under the mouse, pressed, disabled.
    p.Add(parent, 100, CRect(10, 10, 100, 38), "Standard");
    CQN_UniButton* hover = p.Add(parent, 101, CRect(115, 10, 205, 38), "Hover");
    CQN_UniButton* pressed = p.Add(parent, 102, CRect(220, 10, 310, 38), "Pressed");
    if (CQN_UniButton* off = p.Add(parent, 103, CRect(325, 10, 415, 38), "Disabled"))
        off->EnableWindow(FALSE);

    // Check buttons and a radio group.
    if (CQN_UniButton* on = p.Add(parent, 110, CRect(10, 55, 90, 80), "Checked", QNB_STATUS, WS_VISIBLE,
                                  &p.checkedLook))
        on->SetCheck(1, TRUE);
    p.Add(parent, 111, CRect(95, 55, 175, 80), "Unchecked", QNB_STATUS, WS_VISIBLE, &p.checkedLook);
    const char* bands[] = {"Low", "Mid", "High"};
    CQN_UniButton* radios[3] = {};
    for (int i = 0; i < 3; ++i)
        radios[i] = p.Add(parent, 120 + i, CRect(200 + 70 * i, 55, 265 + 70 * i, 80), bands[i],
                          QNB_STATUS | QNB_RADIO, WS_VISIBLE | (i == 0 ? WS_GROUP : 0), &p.checkedLook);
    if (radios[1])
        radios[1]->SetCheck(1, TRUE);

    // The focus look, a button held pressed, a marker, an icon and a colour button.
    if (CQN_UniButton* focus = p.Add(parent, 130, CRect(10, 100, 80, 128), "Focus"))
    {
        tagsQNBBorderStyle frame;
        frame.style = QNB_BST_DOTTED;
        frame.insets = RECT{3, 3, 3, 3};
        frame.color = RGB(255, 255, 255);
        focus->SetBorderStyle(&frame);
        focus->HiliteButton(1);
    }
    if (CQN_UniButton* held = p.Add(parent, 131, CRect(90, 100, 160, 128), "Held"))
        ::SendMessageA(held->m_hWnd, BM_SETSTATE, TRUE, 0);
    if (CQN_UniButton* marker = p.Add(parent, 132, CRect(170, 100, 230, 128), ""))
        marker->SetMarker(RGB(230, 70, 50), CRect(0, 0, 14, 14), QNB_MST_CENTERED | QNB_MST_BORDER);
    if (CQN_UniButton* play = p.Add(parent, 133, CRect(240, 100, 320, 128), "Play"))
    {
        const RECT strip = {0, 0, 16, 16};
        play->SetIconDIB(&p.icon, &strip, 1, QNICON_FLG_DRAW_TRANSPARENT);
        play->SetIconOffset(RECT{6, 6, 0, 0});
        play->SetTextOffset(10, 0, 0, 0);
    }
    if (CQN_UniButton* colour = p.Add(parent, 134, CRect(330, 100, 430, 128), "Colour", QNB_COLORBUTTON))
    {
        colour->SetMarker(RGB(50, 160, 220), CRect(7, 7, 21, 21), QNB_MST_BORDER);
        colour->SetTextOffset(12, 0, 0, 0);
    }

    // The hover look by the real cursor resting on the button (its moves delivered first), then the
    // pressed look by a press, which holds the mouse.
    if (hover)
        DemoRestMouse(hover, CPoint(45, 14));
    if (pressed)
        ::SendMessageA(pressed->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    return window;
}

DemoPageRegistration registration("buttons", Create);
} // namespace demo_buttons_page
