// Owner-drawn menus as a drop-down shows them, every item drawn by the menu itself: head lines, the
// default item, a selected, a checked and a disabled item, a shortcut, an icon, a submenu with its
// triangle; beside it a second look with the windows-style separator and the submenu marker, and
// pictures in three alignments. Below, the in-place label editor open over a label.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QN_LabelDlg.h"
#include "QN_Menu.h"
#include "QN_MenuItem.h"

namespace demo_menus_page
{
// Paints pictures of menus onto a page without opening a popup. Build makes the menus once; at
// each paint DrawPopup fills the same measure and draw structures that Windows would send for an
// owner-drawn menu and calls the menu's own MeasureItem and DrawItem, so the items show through
// the code a real drop-down uses. The paint function shares ownership of the menus, which keeps
// them alive between paints. The label editor is a real child window, laid over a label that is
// only painted.
constexpr int kWidth = 520;
constexpr int kHeight = 400;
constexpr COLORREF kPage = RGB(226, 230, 236);
constexpr COLORREF kFrame = RGB(60, 66, 80);
const CRect kLabel(16, 340, 236, 364);

// A picture made in code: a colour ramp with a dark frame.
CQN_DIB Swatch(int width, int height, COLORREF from, COLORREF to)
{
    CQN_DIB picture;
    picture.Create(width, height, 24, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Scales x to 0..255, so the width must be at least 2. At width 20, column 10 gives t
            // = 134. The two weights add up to 255, so red going from 60 to 120 becomes (60 * 121
            // + 120 * 134) / 255 = 91.
            const int t = x * 255 / (width - 1);
            const COLORREF c = RGB((GetRValue(from) * (255 - t) + GetRValue(to) * t) / 255,
                                   (GetGValue(from) * (255 - t) + GetGValue(to) * t) / 255,
                                   (GetBValue(from) * (255 - t) + GetBValue(to) * t) / 255);
            Put(picture, x, y, edge ? RGB(30, 30, 30) : c);
        }
    }
    return picture;
}

struct SMenus
{
    CQN_Menu dark;
    CQN_Menu light{nullptr, QNM_FLG_OWNERDRAW | QNM_FLG_WINDOWSSTYLE};
    CQN_Menu pictures[3];
    CMenu more;
    HICON icon = ::LoadIcon(nullptr, IDI_INFORMATION);
};

void Build(SMenus& menus)
{
    QNM_INFO_PROPS look;
    look.dwOptions = QNM_OPT_TEXTCOLOR | QNM_OPT_TEXTCOLORDISABLED | QNM_OPT_TEXTHEIGHT | QNM_OPT_HEADLINEITEM |
                     QNM_OPT_DEFAULTITEM | QNM_OPT_ITEMMARGINS;
    look.crText = RGB(214, 222, 240);
    look.crSelText = RGB(255, 255, 255);
    look.crMenu = RGB(36, 44, 58);
    look.crSelMenu = RGB(70, 110, 190);
    look.crDisabledText = RGB(110, 118, 134);
    look.nTextHeight = look.nSelTextHeight = 13;
    look.crHeadLineBkg = RGB(24, 30, 40);
    look.crHeadLineText = RGB(240, 196, 90);
    look.crHeadLineLine = RGB(240, 196, 90);
    look.crDefaultItem = RGB(150, 220, 160);
    look.crSelDefaultItem = RGB(200, 255, 210);
    // Fetched first, then made bold and 13 high; in the other order the call would overwrite both
    // settings.
    QNGUI_GetDefaultFontDescription(&look.lfDefaultItemFont);
    look.lfDefaultItemFont.lfHeight = -13;
    look.lfDefaultItemFont.lfWeight = FW_BOLD;
    look.rcItemMargins = {2, 1, 4, 1};

    menus.more.CreatePopupMenu();
    menus.more.AppendMenu(MF_STRING, 20, "Harp");
    CQN_Menu& dark = menus.dark;
    dark.CreateDefaultMenu(&look);
    dark.EnableSubmenuArrow(1);
    // Head lines take up positions like other items, so "Viola", with id 4, stands at position 3.
    // DrawPopup counts positions, while the icon call below goes by id.
    dark.AppendMenuA(MF_STRING, 1, "Instruments", CQN_MenuItem::KindHeadLine);
    dark.AppendMenuA(MF_STRING, 2, "Strings", CQN_MenuItem::KindUnderlinedHeadLine);
    dark.AppendMenuA(MF_STRING, 3, "Violin", 0);
    dark.AppendMenuA(MF_STRING, 4, "Viola", 0);
    dark.AppendMenuA(MF_STRING | MF_CHECKED, 5, "Cello", 0);
    dark.AppendMenuA(MF_STRING | MF_GRAYED, 6, "Double bass", 0);
    dark.AppendMenuItem(0, "");
    dark.AppendMenuA(MF_STRING, 7, "Mute\tCtrl+M", 0);
    dark.AppendMenuA(MF_STRING, 8, "Solo", 0);
    // MF_BYCOMMAND makes 8 an id, so the icon goes to "Solo", which has to be appended first.
    dark.SetItemIcon(8, menus.icon, 16, MF_BYCOMMAND);
    dark.AppendMenuA(&menus.more, "More strings", 0, 0);
    dark.SetDefaultItem(3);

    // The same structure is used again: what is not set anew, such as the options, the head line
    // colours, the text height and the bold font, carries over to the light menu and the picture
    // menus.
    look.crText = RGB(30, 34, 44);
    look.crSelText = RGB(255, 255, 255);
    look.crMenu = RGB(250, 250, 252);
    look.crSelMenu = RGB(214, 92, 60);
    look.crDisabledText = RGB(160, 164, 172);
    look.crDefaultItem = RGB(30, 34, 44);
    look.crSelDefaultItem = RGB(255, 255, 255);
    look.rcItemMargins = {2, 2, 4, 2};
    CQN_Menu& light = menus.light;
    light.CreateDefaultMenu(&look);
    light.AppendMenuA(MF_STRING, 11, "Reverb", 0);
    light.AppendMenuA(MF_STRING | MF_CHECKED, 12, "Delay", 0);
    light.AppendMenuItem(0, "");
    light.AppendMenuA(&menus.more, "Modulation", 0, 0);

    const DWORD alignments[3] = {QNM_CUSTOM_PICTURE_ALIGN_HLEFT | QNM_CUSTOM_PICTURE_ALIGN_VCENTER,
                                 QNM_CUSTOM_PICTURE_ALIGN_HCENTER | QNM_CUSTOM_PICTURE_ALIGN_VTOP,
                                 QNM_CUSTOM_PICTURE_ALIGN_HRIGHT | QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM};
    const char* names[3] = {"Left", "Centre, top", "Right, bottom"};
    CQN_DIB chip = Swatch(20, 10, RGB(60, 120, 220), RGB(120, 220, 200));
    std::vector<CQN_DIB*> chips = {&chip};
    for (int i = 0; i < 3; ++i)
    {
        CQN_Menu& menu = menus.pictures[i];
        menu.Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOM_PICTURES, &chips);
        menu.CreateDefaultMenu(&look);
        // Set after the look, which brings a text height of 13. At 24 the text height is well
        // above the 10-pixel picture, which leaves room for top, centre and bottom to differ.
        menu.SetTextHeight(24, 24);
        menu.SetCustomPictureAlignment(alignments[i]);
        menu.AppendMenuA(MF_STRING, UINT(30 + i), names[i], 0);
    }
}

// Draws a menu's items one below the other, as its popup would, inside a frame; answers the
// bottom of the frame.
int DrawPopup(CDC& dc, CQN_Menu& menu, int x, int y, int width, int selected)
{
    const int count = int(menu.GetMenuItemCount());
    int top = y + 1;
    for (int position = 0; position < count; ++position)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
        menu.GetMenuItemInfo(UINT(position), &info, TRUE);
        // For a submenu Windows passes the menu handle as the item id. Handles have 32 significant
        // bits even in a 64-bit process, so the cast to UINT keeps the value.
        const UINT id = info.hSubMenu != nullptr ? UINT(UINT_PTR(info.hSubMenu)) : info.wID;
        MEASUREITEMSTRUCT mis = {ODT_MENU, 0, id, 0, 0, info.dwItemData};
        // Fills in the height, which the drawing rectangle and the next item's top need; the
        // measured width is not used, the caller's width is.
        menu.MeasureItem(&mis);
        UINT state = 0;
        if (info.fState & MFS_CHECKED)
            state |= ODS_CHECKED;
        if (info.fState & MFS_GRAYED)
            state |= ODS_GRAYED | ODS_DISABLED;
        // A position, not an id; -1 matches nothing and leaves the popup without a selection.
        if (position == selected)
            state |= ODS_SELECTED;
        DRAWITEMSTRUCT dis = {ODT_MENU,
                              0,
                              id,
                              ODA_DRAWENTIRE,
                              state,
                              reinterpret_cast<HWND>(menu.m_hMenu),
                              dc.GetSafeHdc(),
                              {x + 1, top, x + 1 + width, top + int(mis.itemHeight)},
                              info.dwItemData};
        menu.DrawItem(&dis);
        top += int(mis.itemHeight);
    }
    CBrush frame(kFrame);
    // One pixel is kept free on each side of the items: at x = 16 and width 200 they fill 17 to
    // 217 and the frame spans 16 to 218.
    const CRect outline(x, y, x + width + 2, top + 1);
    dc.FrameRect(&outline, &frame);
    return outline.bottom;
}

void Caption(CDC& dc, int x, int y, const char* text)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(40, 44, 52));
    dc.TextOut(x, y, text);
}

HWND Create(HINSTANCE)
{
    // Held by a shared pointer because the paint function keeps its own copy of it and still needs
    // the menus after this function has returned.
    auto menus = std::make_shared<SMenus>();
    Build(*menus);
    HWND hwnd = CreateDemoPaintWindow(
        "Owner-drawn menus and the label editor", kWidth, kHeight, [menus](CDC& dc, const CRect& client) {
            dc.FillSolidRect(&client, kPage);
            CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
            CFont* previous = dc.SelectObject(font);
            Caption(dc, 16, 10, "Dark look, \"Viola\" selected");
            Caption(dc, 280, 10, "Light look, windows-style separator");
            Caption(dc, 280, 136, "Pictures: left, centre/top, right/bottom");
            Caption(dc, 16, 318, "In-place label editor over a label:");
            DrawPopup(dc, menus->dark, 16, 28, 200, 3);
            DrawPopup(dc, menus->light, 280, 28, 200, 0);
            int y = 154;
            for (CQN_Menu& menu : menus->pictures)
                y = DrawPopup(dc, menu, 280, y, 200, -1) + 6;
            // The label the editor opens over.
            dc.FillSolidRect(&kLabel, RGB(255, 255, 255));
            dc.SetTextColor(RGB(40, 44, 52));
            dc.TextOut(kLabel.left + 4, kLabel.top + 5, "Track 1: Lead vocals");
            dc.SelectObject(previous);
        });
    if (hwnd == nullptr)
        return nullptr;
    // The editor is a child of the page and goes with it (it deletes itself).
    auto* editor = new CQN_LabelDlg;
    // Deleted here only when creation fails; otherwise the editor ends with its window. The page
    // is answered in either case.
    if (!editor->Create(nullptr, "Track 1: Lead vocals", kLabel, CWnd::FromHandle(hwnd), WS_CHILD | WS_VISIBLE, 0))
        delete editor;
    return hwnd;
}

DemoPageRegistration registration("menus", Create);
} // namespace demo_menus_page
