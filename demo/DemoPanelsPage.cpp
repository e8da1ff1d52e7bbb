// Framed panels and the thin skins over platform controls, from skins made in code: group boxes with
// captions left, centred and right, a solid panel, plain and picture separator lines; spin buttons
// idle, highlighted and pressed; a date-time picker with its skinned ring, drop-down button and
// skinned spin; a status bar with drawn panes; a tab control with button tabs and a page painted by
// a listener.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNBInitProperties.h"
#include "QN_ColorFrame.h"
#include "QN_DIB.h"
#include "QN_DateTimeCtrl.h"
#include "QN_SpinButtonCtrl.h"
#include "QN_StatusBarCtrl.h"
#include "QN_TabCtrl.h"
#include "QN_UniButton.h"

namespace demo_panels_page
{
// A 30 x 30 frame: a 2-pixel dark rim, a lighter caption band of 14 rows and a pale inside, as a nine-grid.
void MakeFrameSkin(CQN_DIB& dib, COLORREF rim, COLORREF band, COLORREF inside)
{
    // Other code repeats these measures: Panel uses 14 as the picture's top offset and as the
    // caption height, and callers pass 30 x 30 placements. Change them together.
    dib.Create(30, 30, 24, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
        {
            // The distance to the nearest side. Pixel (1, 20) has 1 and is rim; (10, 5) has 5 and
            // lies in the band; (10, 20) has 9 and is inside. The rim is tested first, so it also
            // runs around the band.
            const int edge = std::min(std::min(x, y), std::min(29 - x, 29 - y));
            Put(dib, x, y, edge < 2 ? rim : y < 14 ? band : inside);
        }
}

// Six spin parts of 12 x 10 side by side: up and down arrows on plates of three looks.
void MakeSpinSkin(CQN_DIB& dib)
{
    const COLORREF plates[3] = {RGB(80, 90, 110), RGB(40, 45, 60), RGB(120, 150, 200)};
    // The width is six parts of 12 pixels. Whoever uses this skin finds a part at 12 * part, so
    // the order and width of the parts are shared with the placements in Create.
    dib.Create(72, 10, 24, 0);
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
            {
                const bool up = part % 2 == 0;
                const int row = up ? 9 - y : y;
                const bool arrow = row >= 3 && row <= 6 && std::abs(x - 6) <= row - 3;
                const bool rim = x == 0 || y == 0 || x == 11 || y == 9;
                Put(dib, 12 * part + x, y, arrow ? RGB(240, 240, 240) : rim ? RGB(20, 20, 30) : plates[part / 2]);
            }
}

struct PagePainter : CQN_TabCtrlListener
{
    void qntcPaintPage(CQN_Sender*, CDC* dc, RECT* page) override
    {
        if (!dc || !page)
            return;
        // Works on a copy, so the caller's rectangle stays as it was. The inset leaves 4 pixels of
        // what the control drew visible around the page.
        CRect inner(*page);
        inner.DeflateRect(4, 4);
        dc->FillSolidRect(&inner, RGB(214, 226, 240));
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText("Page painted by a listener", -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

// Holds all that the page's controls use. Members are destroyed in reverse order, so the skins,
// declared first, outlast the panels, spins, pickers and tabs that were given pointers to them.
// Keep new skins above the controls that use them.
struct SPage
{
    CQN_DIB frameSkin, lineSkin, spinSkin, ringSkin, buttonSkin;
    std::vector<std::unique_ptr<CQN_ColorFrame>> panels;
    std::unique_ptr<CQN_SpinButtonCtrl> spins[3];
    CEdit buddies[3];
    CQN_DateTimeCtrl picker, upDownPicker;
    CQN_StatusBarCtrl status;
    CQN_TabCtrl tabs;
    PagePainter painter;

    SPage()
    {
        MakeFrameSkin(frameSkin, RGB(40, 60, 90), RGB(90, 120, 170), RGB(236, 238, 242));
        dibLine();
        MakeSpinSkin(spinSkin);
        MakeFrameSkin(ringSkin, RGB(60, 80, 60), RGB(120, 170, 120), RGB(248, 252, 246));
        // The light mark is seven pixels wide in row 6 (x from 5 to 11) and narrows to the single
        // pixel x = 8 in row 9.
        buttonSkin.Create(16, 16, 24, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                Put(buttonSkin, x, y, y >= 6 && y <= 9 && std::abs(x - 8) <= 9 - y ? RGB(250, 250, 250) : RGB(60, 110, 60));
    }
    // The painter is declared after the tabs and so is destroyed before them. Unregistering here,
    // while both still exist, keeps the tab control from holding a dead listener.
    ~SPage() { tabs.unregisterListener(&painter); }

    void dibLine()
    {
        lineSkin.Create(8, 4, 24, 0);
        // Rows 0 and 3 are plain edges; between them the colour changes every two columns. The
        // pattern repeats after four pixels, so the 8-pixel picture holds two full periods and can
        // be tiled without a seam.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                Put(lineSkin, x, y, y == 0 ? RGB(60, 90, 140) : y == 3 ? RGB(250, 250, 255) : (x / 2) % 2 ? RGB(120, 150, 200) : RGB(160, 190, 230));
    }

    // Creates one panel and answers a pointer that `panels` owns, or null when creation fails.
    // Both text and picture may be null, and each then leaves its group of options unset.
    CQN_ColorFrame* Panel(CWnd* parent, const CRect& rect, unsigned int flags, DWORD style, const char* text,
                          CQN_DIB* picture, const CRect& placement)
    {
        tagsQNCOLFInitProperties record;
        record.options = QNCOLF_OPT_CREATE | QNCOLF_OPT_INIT | QNCOLF_OPT_BKGCOLOR | QNCOLF_OPT_FRAMEMARGINS;
        record.style = WS_CHILD | WS_VISIBLE | style;
        record.rect = rect;
        record.flags = flags;
        record.picture = picture;
        record.placement = placement;
        record.backgroundColor = RGB(200, 214, 232);
        record.frameMargins = RECT{2, 2, 2, 2};
        if (picture)
        {
            record.options |= QNCOLF_OPT_PREGENERIC;
            // The offsets cut a frame skin into nine parts: of 30 x 30 pixels, 8 on the left and
            // right and 14 above with 8 below leave a middle of 14 x 8. The picture brings its own
            // rim, so the 2-pixel margins are set to zero.
            record.genericOffset = RECT{8, 14, 8, 8};
            record.frameMargins = RECT{0, 0, 0, 0};
        }
        if (text)
        {
            record.options |= QNCOLF_OPT_SETTEXT | QNCOLF_OPT_SETFONT | QNCOLF_OPT_CAPTIONHEIGHT;
            // Copies at most the buffer's size less one and always ends the text, so a longer
            // caption is cut.
            lstrcpynA(record.text, text, sizeof(record.text));
            ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(record.logFont), &record.logFont);
            record.textColor = RGB(250, 250, 255);
            record.captionHeight = 14;
        }
        auto panel = std::make_unique<CQN_ColorFrame>();
        // Identifiers count up from 300 by the panels made so far. A failed panel is not stored,
        // so the next one takes its number.
        if (panel->CreateDefaultFrame(parent, 300 + UINT(panels.size()), &record) != 1)
            return nullptr;
        panels.push_back(std::move(panel));
        // The pointer stays good when the vector grows, because only the unique_ptr moves, not the
        // panel.
        return panels.back().get();
    }
};

HWND Create(HINSTANCE)
{
    // The paint function captures this shared pointer and the window owns the function, so the
    // skins and controls live as long as the window object. If the window does not open, the last
    // reference goes when this function returns.
    auto page = std::make_shared<SPage>();
    const HWND window = CreateDemoPaintWindow("Panels and pickers", 480, 330, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(236, 236, 236));
    });
    if (!window)
        return nullptr;
    CWnd* parent = CWnd::FromHandle(window);
    // The parent copies a full back buffer on every paint; without this style it would paint over
    // its children.
    parent->ModifyStyle(0, WS_CLIPCHILDREN);
    parent->ShowWindow(SW_SHOW);
    SPage& p = *page;
    const CRect skin(0, 0, 30, 30);
    const unsigned int boxFlags = QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_GENERICDRAWING;

    // Group boxes with captions left, centred and right; a solid panel; separator lines.
    p.Panel(parent, CRect(10, 10, 160, 70), boxFlags, 0x100, "Left", &p.frameSkin, skin);
    p.Panel(parent, CRect(170, 10, 320, 70), boxFlags, 0, "Centred", &p.frameSkin, skin);
    p.Panel(parent, CRect(330, 10, 470, 70), boxFlags, 0x200, "Right", &p.frameSkin, skin);
    p.Panel(parent, CRect(10, 80, 160, 120), QNCOLF_FLG_SIMPLE | QNCOLF_FLG_SOLID, 0, nullptr, nullptr, CRect());
    p.Panel(parent, CRect(170, 90, 470, 92), QNCOLF_FLG_AS_LINE, 0, nullptr, nullptr, CRect());
    // The line is 4 pixels high, like its picture, so the picture's rows need no vertical scaling.
    p.Panel(parent, CRect(170, 104, 470, 108), QNCOLF_FLG_EXTENDEDDESIGN | QNCOLF_FLG_AS_LINE | QNCOLF_FLG_NOCAPTION, 0,
            nullptr, &p.lineSkin, CRect(0, 0, 8, 4));

    // Spin buttons idle, highlighted and pressed, each beside its buddy.
    for (int i = 0; i < 3; ++i)
    {
        // The groups start at 10, 90 and 170. Each has an edit field 50 wide and a spin 14 wide,
        // which leaves 16 pixels before the next.
        const int x = 10 + 80 * i;
        p.buddies[i].Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(x, 132, x + 50, 152), parent, 400 + i);
        tagsQNSPInitProperties record;
        record.options = QNSP_OPT_CREATE | QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
        record.style = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT;
        record.rect = RECT{x + 50, 132, x + 64, 152};
        record.flags = QNSP_FLAG_OWNERDRAWN;
        for (int part = 0; part < QNSP_PART_COUNT; ++part)
        {
            // All parts come from one picture and differ only in placement: part 2 is the
            // rectangle from x = 24 to 36.
            record.pictures[part] = &p.spinSkin;
            record.placements[part] = RECT{12 * part, 0, 12 * part + 12, 10};
        }
        p.spins[i] = std::make_unique<CQN_SpinButtonCtrl>();
        CQN_SpinButtonCtrl& spin = *p.spins[i];
        // A spin that cannot be created is passed over, and the remaining ones are still made.
        if (spin.CreateDefaultSpin(parent, 410 + i, &record) != 1)
            continue;
        // Buddy, range and position go in this order, so that the positions 10, 20 and 30 appear
        // in the edit fields beside them.
        spin.SetBuddy(&p.buddies[i]);
        spin.SetRange32(0, 99);
        spin.SetPos32(10 * (i + 1));
        const CPoint up = spin.GetUpRect().CenterPoint();
        if (i == 1)
        {
            // The highlight comes from a mouse move sent to the centre of the up button, in client
            // coordinates. Stopping the hover timer keeps it from ending the highlight while the
            // real cursor is elsewhere.
            spin.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(up.x, up.y));
            spin.KillTimer(CQN_SpinButtonCtrl::TimerIdHover);
        }
        else if (i == 2)
        {
            // No button release follows this press, so the arrow stays pressed. The mouse capture
            // is given back for the rest of the program, and the timer is stopped so that the
            // value does not keep counting.
            spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.x, up.y));
            ::ReleaseCapture();
            spin.KillTimer(1);
        }
    }

    // Date-time pickers: a skinned ring with the drop-down button, and one with the skinned spin.
    tagsQNBInitProperties button;
    button.options = QNB_OPT_INIT;
    // One picture serves all three states, so the drop-down button looks the same when pressed or
    // disabled.
    button.standardDIB = &p.buttonSkin;
    button.pressedDIB = &p.buttonSkin;
    button.disabledDIB = &p.buttonSkin;
    button.placement = RECT{0, 0, 16, 16};
    tagsQNDTCInfoCreate create;
    create.options = QNDTC_OPTION_CREATE | QNDTC_OPTION_INIT | QNDTC_OPTION_SETFONT | QNDTC_OPTION_BACKGROUND |
                     QNDTC_OPTION_NONCLIENTEDGE;
    create.parent = parent;
    create.id = 420;
    create.style = WS_CHILD | WS_VISIBLE;
    create.rect = RECT{250, 128, 460, 156};
    create.flags = QNDTC_FLAG_CUSTOMDROPDOWN;
    create.button = &button;
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(create.font), &create.font);
    create.background = &p.ringSkin;
    create.backgroundOptions.source = RECT{0, 0, 30, 30};
    create.backgroundOptions.borders = RECT{3, 3, 3, 3};
    create.backgroundOptions.center = 1;
    // The same 3 pixels as the picture's borders above, so the ring's frame fits the edge kept
    // free around the control. Change both together.
    create.edges = RECT{3, 3, 3, 3};
    p.picker.CreateDefaultDateTime(&create);
    tagsQNSPInitProperties spinRecord;
    // Unlike the records in the loop above, this one has no create option, style or rectangle:
    // DTS_UPDOWN makes the picker bring its own spin, and the record only describes its look.
    spinRecord.options = QNSP_OPT_INIT | QNSP_OPT_SETDIBS;
    spinRecord.flags = QNSP_FLAG_OWNERDRAWN;
    for (int part = 0; part < QNSP_PART_COUNT; ++part)
    {
        spinRecord.pictures[part] = &p.spinSkin;
        spinRecord.placements[part] = RECT{12 * part, 0, 12 * part + 12, 10};
    }
    // The record is used again, so the font, background, ring and edges carry over from the first
    // picker. Only the fields that differ are set before the second call.
    create.id = 421;
    create.style = WS_CHILD | WS_VISIBLE | DTS_UPDOWN | DTS_TIMEFORMAT;
    create.rect = RECT{250, 166, 460, 194};
    create.flags = QNDTC_FLAG_CUSTOMSPIN;
    create.spin = &spinRecord;
    p.upDownPicker.CreateDefaultDateTime(&create);

    // A status bar with drawn panes.
    if (p.status.Create(WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER,
                        CRect(0, 306, 480, 330), parent, 430))
    {
        // Right edges again: two panes of 160 pixels, and -1 runs the third to the end of the
        // 480-pixel bar. CCS_NORESIZE and CCS_NOPARENTALIGN keep the bar in the rectangle it was
        // given.
        int edges[] = {160, 320, -1};
        p.status.SetParts(3, edges);
        p.status.SetPaneTextColor(RGB(230, 236, 246));
        p.status.SetBackgroundColor(RGB(70, 80, 96));
        // The last colour equals the bar's background, so that part of the frame blends into it.
        const COLORREF frames[] = {RGB(20, 24, 30), RGB(50, 56, 70), RGB(130, 140, 160), RGB(70, 80, 96)};
        for (int i = 0; i < 4; ++i)
            p.status.SetFrameColor(i, frames[i]);
        p.status.SetMode(CQN_StatusBarCtrl::ModeDrawPanes);
        p.status.SetPaneText(0, "Ready");
        p.status.SetPaneText(1, "48 kHz");
        p.status.SetPaneText(2, "Drawn panes");
    }

    // A tab control with button tabs and a page painted by a listener.
    if (p.tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 200, 240, 300), parent, 440))
    {
        const char* names[] = {"Mixer", "Inputs", "Outputs"};
        for (int i = 0; i < 3; ++i)
        {
            p.tabs.InsertItem(i, names[i]);
            auto* tab = new CQN_UniButton();
            // The tab item and the button record are added in the same round under the same name,
            // which keeps tab i and button i matched.
            p.tabs.AddTabRecord(names[i], tab);
            tagsQNBInitProperties record;
            record.options = QNB_OPT_INIT | QNB_OPT_PREGENERIC | QNB_OPT_TEXTCOLOR;
            record.flags = QNB_STATUS | QNB_GENERIC_GRAPHICS;
            // Of the 30 x 30 skin this leaves a middle of 14 x 12, since 10 pixels are cut from
            // the top here and not 14.
            record.genericOffset = RECT{8, 10, 8, 8};
            record.genericType = QNB_GENERIC_GENERATE;
            record.SetText(names[i]);
            record.standardDIB = &p.frameSkin;
            // The pressed look uses the green ring skin while the other two share the blue frame,
            // so a pressed tab stands out.
            record.pressedDIB = &p.ringSkin;
            record.disabledDIB = &p.frameSkin;
            record.placement = RECT{0, 0, 30, 30};
            record.textColor = RGB(20, 30, 60);
            record.pressedTextColor = RGB(20, 60, 20);
            // The button's window is made first through its CStatic base, because the record has
            // no create option; CreateDefaultButton then applies the skin to it. If the window
            // fails, the skin step is left out.
            if (tab->CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 70, 24), &p.tabs, 441 + i))
                tab->CreateDefaultButton(&p.tabs, 441 + i, &record);
        }
        p.tabs.SetMode(CQN_TabCtrl::ModeButtonTabs | CQN_TabCtrl::ModeLayout);
        // The listener joins before the forced redraw below, so the page painted there already
        // goes through it.
        p.tabs.registerListener(&p.painter, 0);
        p.tabs.SetCurSel(1);
        // RDW_UPDATENOW paints at once without waiting for the next paint message, and
        // RDW_ALLCHILDREN takes the tab buttons along.
        p.tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // A control that did not open does not fail the page: the window is answered with whatever
    // could be made.
    return window;
}

DemoPageRegistration registration("panels-and-pickers", Create);
} // namespace demo_panels_page
