// The owner-drawn menu tracked as a popup with CMenu::TrackPopupMenu on a window of the MFC layer:
// the command that posted keys choose, the popup window's pixels, and the same measures through
// the window's default WM_MEASUREITEM, through a host's handler and through a window menu.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "QN_MenuItem.h"
#include "QnModalAnswer.h"

using namespace inputtest;
using qntest::Image32;

namespace
{
// The popup's items, top to bottom.
enum : UINT
{
    kPlain = 100,
    kHeading = 101,
    kSection = 102,
    kDefaultItem = 103,
    kChecked = 104,
    kDisabledItem = 105,
    kShortcut = 106,
    kIconic = 107,
    kInner = 201,
};
constexpr int kTextHeight = 20;
constexpr COLORREF kIconColor = RGB(255, 0, 128);

// Measures menu items through the layer's default handling or, as a host would, through
// OnWndMeasureItem, and keeps what was answered.
class COwner : public CWnd
{
  public:
    bool m_bOwnHandler = false;
    std::map<UINT, SIZE> m_measured; // by item id

  protected:
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
    {
        if (m_bOwnHandler)
            CQN_Menu::OnWndMeasureItem(this, id, mis);
        else
            CWnd::OnMeasureItem(id, mis);
        m_measured[mis->itemID] = {LONG(mis->itemWidth), LONG(mis->itemHeight)};
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// Where each item was drawn last (by item id; a separator is 0).
struct DrawnRects : CQN_MenuListener
{
    std::map<UINT, RECT> rects;
    std::map<UINT, UINT> states;
    void qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT* dis, CQN_MenuItem*) override
    {
        rects[dis->itemID] = dis->rcItem;
        states[dis->itemID] = dis->itemState;
    }
};

class MenuTrack : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(m_owner));
        m_icon = SolidIcon(16, kIconColor);
        ASSERT_TRUE(m_popup.CreatePopupMenu());
        ASSERT_TRUE(m_popup.AppendMenu(MF_STRING, kInner, "Inner"));

        ApplyTestLook(m_menu);
        m_menu.SetTextHeight(kTextHeight, kTextHeight);
        m_menu.AppendMenuA(MF_STRING, kPlain, "Plain", 0);
        m_menu.AppendMenuA(MF_STRING, kHeading, "Heading", CQN_MenuItem::KindHeadLine);
        m_menu.AppendMenuA(MF_STRING, kSection, "Section", CQN_MenuItem::KindUnderlinedHeadLine);
        m_menu.AppendMenuA(MF_STRING, kDefaultItem, "Default", 0);
        m_menu.AppendMenuA(MF_STRING | MF_CHECKED, kChecked, "Checked", 0);
        m_menu.AppendMenuA(MF_STRING | MF_GRAYED, kDisabledItem, "Disabled", 0);
        m_menu.AppendMenuItem(0, "");
        m_menu.AppendMenuA(MF_STRING, kShortcut, "Open\tCtrl+O", 0);
        m_menu.AppendMenuA(MF_STRING, kIconic, "Iconic", 0);
        m_menu.SetItemIcon(kIconic, m_icon, 16, MF_BYCOMMAND);
        m_menu.AppendMenuA(&m_popup, "More", 0, 0);
        m_menu.SetDefaultItem(kDefaultItem);
        m_menu.registerListener(&m_drawn, 0);
    }
    void TearDown() override
    {
        m_menu.unregisterListener(&m_drawn);
        DestroyIcon(m_icon);
    }

    // Posts the keys, then tracks the popup until they end it; answers the chosen command.
    UINT TrackWithKeys(const std::vector<UINT>& keys)
    {
        SetCursorPos(0, 0); // keep the pointer off the popup: it would move the selection
        for (UINT key : keys)
        {
            if (key == '\r')
                m_owner.PostMessage(WM_CHAR, '\r', 1);
            else
                m_owner.PostMessage(WM_KEYDOWN, key, 1);
        }
        // A menu the keys did not end still ends, so the test cannot hang.
        const UINT_PTR guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        const UINT chosen = m_menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, 100, 100, &m_owner);
        KillTimer(nullptr, guard);
        return chosen;
    }

    // Tracks the popup with the first item selected and answers what its window showed.
    Image32 TrackAndCapture(CMenu& menu)
    {
        SetCursorPos(0, 0); // keep the pointer off the popup: it would select the item under it
        m_owner.PostMessage(WM_KEYDOWN, VK_DOWN, 1);
        Image32 shown;
        qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
        answer.OnShown([&](HWND popup) { shown = qntest::CaptureWindow(popup); });
        menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, &m_owner);
        return shown;
    }

    int FormulaWidth(const char* text, bool bold, int icon = 0) const
    {
        LOGFONTA font = m_menu.GetMenuLayout().lfFont;
        if (bold)
            font.lfWeight = FW_BOLD;
        return TextWidth(font, std::string("     ") + text + "  >") + 3 + (icon != 0 ? icon + 5 : 0);
    }

    COwner m_owner;
    HICON m_icon = nullptr;
    CMenu m_popup;
    CQN_Menu m_menu;
    DrawnRects m_drawn;
};

// A popup of plain owner-drawn items of a known width, to learn what the platform adds to it.
class CFixedMenu : public CMenu
{
  public:
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        mis->itemWidth = 50;
        mis->itemHeight = 12;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override { m_rect = dis->rcItem; }
    RECT m_rect = {};
};
} // namespace

TEST_F(MenuTrack, PostedKeysChooseTheCommandAlsoInTheSubmenu)
{
    const struct
    {
        std::vector<UINT> keys;
        UINT chosen;
    } cases[] = {
        {{VK_DOWN, '\r'}, kPlain},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, '\r'}, kDefaultItem},
        {{VK_UP, VK_RIGHT, '\r'}, kInner},
        {{VK_ESCAPE}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.chosen, TrackWithKeys(c.keys)) << c.chosen;
}

TEST_F(MenuTrack, ThePopupShowsTheMeasuredItemsInTheirColoursAndMarks)
{
    CFixedMenu fixed;
    ASSERT_TRUE(fixed.CreatePopupMenu());
    ASSERT_TRUE(fixed.AppendMenu(MF_OWNERDRAW, 1, nullptr));
    TrackAndCapture(fixed);
    const int platformExtra = (fixed.m_rect.right - fixed.m_rect.left) - 50;

    m_menu.EnableSubmenuArrow(1);
    const Image32 shown = TrackAndCapture(m_menu);
    ASSERT_GT(shown.width, 0);
    const auto& rects = m_drawn.rects;
    for (UINT id : {UINT(kPlain), UINT(kHeading), UINT(kSection), UINT(kDefaultItem), UINT(kChecked),
                    UINT(kDisabledItem), 0u, UINT(kShortcut), UINT(kIconic)})
        ASSERT_EQ(1u, rects.count(id)) << id;

    // Heights as measured; the width the formula gives for the widest item, plus what the
    // platform adds to every owner-drawn item.
    const int widest = std::max({FormulaWidth("Plain", false), FormulaWidth("Heading", true),
                                 FormulaWidth("Section", true), FormulaWidth("Default", true),
                                 FormulaWidth("Checked", false), FormulaWidth("Open\tCtrl+O", false),
                                 FormulaWidth("Iconic", false, 16), FormulaWidth("More", false)});
    EXPECT_EQ(widest, m_menu.GetMenuLayout().nItemWidth);
    for (const auto& [id, rect] : rects)
    {
        EXPECT_EQ(id == 0 ? 10 : kTextHeight + 2, rect.bottom - rect.top) << id;
        EXPECT_EQ(widest + platformExtra, rect.right - rect.left) << id;
    }
    auto at = [&](UINT id, int dx, int dy) {
        const RECT& r = rects.at(id);
        return shown.rgb(dx >= 0 ? r.left + dx : r.right + dx, dy >= 0 ? r.top + dy : r.bottom + dy);
    };
    // Fills: the selected item, the others, head lines.
    EXPECT_TRUE(m_drawn.states.at(kPlain) & ODS_SELECTED);
    EXPECT_EQ(Px(kSelMenu), at(kPlain, 2, 1));
    for (UINT id : {UINT(kDefaultItem), UINT(kChecked), UINT(kDisabledItem), UINT(kShortcut), 0u})
        EXPECT_EQ(Px(kMenu), at(id, 2, 1)) << id;
    EXPECT_EQ(Px(kHeadBkg), at(kHeading, 2, 1));
    EXPECT_EQ(Px(kHeadBkg), at(kSection, 2, 1));
    // The check mark's seven bars.
    const int rise[7] = {0, 1, 2, 1, 0, -1, -2};
    const int middle = (kTextHeight + 2) / 2;
    for (int k = 0; k < 7; ++k)
    {
        for (int dy = 0; dy < 3; ++dy)
            EXPECT_EQ(Px(kText), at(kChecked, 4 + k, middle - 1 + rise[k] + dy)) << k;
        EXPECT_EQ(Px(kMenu), at(kChecked, 4 + k, middle - 2 + rise[k])) << k;
    }
    // The separator line and the head line's underline.
    for (int dx : {5, 20, 60})
        EXPECT_EQ(Px(kText), at(0, dx, 5)) << dx;
    EXPECT_EQ(Px(kMenu), at(0, 4, 5));
    for (int dx : {5, 20, 60})
        EXPECT_EQ(Px(kHeadLine), at(kSection, dx, -2)) << dx;
    EXPECT_EQ(Px(kHeadBkg), at(kSection, 4, -2));
    // The icon, vertically centred.
    EXPECT_EQ(Px(kIconColor), at(kIconic, 5, (kTextHeight + 2 - 16) / 2));
    EXPECT_EQ(Px(kIconColor), at(kIconic, 5 + 15, (kTextHeight + 2 - 16) / 2 + 15));
    // The submenu triangle: for h = 22 its left edge is 16 pixels left of the right end, from
    // 2 below the top to 6 above the bottom.
    const UINT more = UINT(UINT_PTR(GetSubMenu(m_menu.m_hMenu, 9)));
    ASSERT_EQ(1u, rects.count(more));
    EXPECT_EQ(Px(kText), at(more, -16, 2));
    EXPECT_EQ(Px(kText), at(more, -16, -6));
    EXPECT_EQ(Px(kText), at(more, -12, 11));
    EXPECT_EQ(Px(kMenu), at(more, -17, 11));
}

TEST_F(MenuTrack, WindowsStyleSeparatorsAndTheSubmenuMarkerShowInThePopup)
{
    m_menu.SetMenuFlags(QNM_DEFAULT_FLAGS | QNM_FLG_WINDOWSSTYLE);
    const Image32 shown = TrackAndCapture(m_menu);
    ASSERT_EQ(1u, m_drawn.rects.count(0));
    const RECT separator = m_drawn.rects.at(0);
    const int middle = separator.top + 5;
    for (int x : {separator.left + 4, separator.left + 40})
    {
        EXPECT_EQ(qntest::Rgb(128, 128, 128), shown.rgb(x, middle)) << x;
        EXPECT_EQ(qntest::Rgb(255, 255, 255), shown.rgb(x, middle + 1)) << x;
    }
    EXPECT_EQ(Px(kMenu), shown.rgb(separator.left + 3, middle));

    // Without the arrow the submenu's entry ends in the marker ">>" and two blanks, right-aligned;
    // no triangle.
    const UINT more = UINT(UINT_PTR(GetSubMenu(m_menu.m_hMenu, 9)));
    ASSERT_EQ(1u, m_drawn.rects.count(more));
    const RECT entry = m_drawn.rects.at(more);
    int marker = 0;
    for (int y = entry.top; y < entry.bottom; ++y)
        for (int x = entry.right - 30; x < entry.right - 8; ++x)
            marker += shown.rgb(x, y) == Px(kText) ? 1 : 0;
    EXPECT_GT(marker, 6);
    EXPECT_EQ(Px(kMenu), shown.rgb(entry.right - 16, entry.top + 2));
}

TEST_F(MenuTrack, ItemsMeasureAlikeThroughTheDefaultHandlingAHostsHandlerAndAWindowMenu)
{
    TrackAndCapture(m_menu);
    const std::map<UINT, SIZE> byDefault = m_owner.m_measured;
    m_owner.m_measured.clear();
    m_owner.m_bOwnHandler = true;
    TrackAndCapture(m_menu);
    const std::map<UINT, SIZE> byHost = m_owner.m_measured;

    // Outside tracking the window's own menu holds the items.
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, UINT_PTR(m_menu.m_hMenu), "Bar"));
    ASSERT_TRUE(m_owner.SetMenu(&bar));
    std::map<UINT, SIZE> byWindowMenu;
    for (bool ownHandler : {false, true})
    {
        m_owner.m_bOwnHandler = ownHandler;
        m_owner.m_measured.clear();
        for (UINT position = 0; position < m_menu.GetMenuItemCount(); ++position)
        {
            MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 0, 0, 0, ItemData(m_menu, position)};
            mis.itemID = m_menu.GetMenuItemID(int(position));
            if (mis.itemID == UINT(-1))
                mis.itemID = UINT(UINT_PTR(GetSubMenu(m_menu.m_hMenu, int(position))));
            m_owner.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        }
        if (!ownHandler)
            byWindowMenu = m_owner.m_measured;
        else
            EXPECT_EQ(byWindowMenu.size(), m_owner.m_measured.size());
    }
    m_owner.SetMenu(nullptr);
    bar.RemoveMenu(0, MF_BYPOSITION); // the popup stays the menu object's

    // The popup entry is measured by the submenu it opens, at the submenu's width.
    const UINT more = UINT(UINT_PTR(GetSubMenu(m_menu.m_hMenu, 9)));
    auto* subMenu = dynamic_cast<CQN_Menu*>(CMenu::FromHandlePermanent(GetSubMenu(m_menu.m_hMenu, 9)));
    ASSERT_NE(nullptr, subMenu);
    ASSERT_EQ(10u, byDefault.size());
    ASSERT_EQ(1u, byDefault.count(more));
    const std::map<UINT, SIZE>* routes[] = {&byHost, &byWindowMenu, &m_owner.m_measured};
    for (const auto* measured : routes)
    {
        ASSERT_EQ(byDefault.size(), measured->size());
        for (const auto& [id, size] : byDefault)
        {
            ASSERT_EQ(1u, measured->count(id)) << id;
            EXPECT_EQ(size.cx, measured->at(id).cx) << id;
            EXPECT_EQ(size.cy, measured->at(id).cy) << id;
            EXPECT_EQ((id == more ? subMenu : &m_menu)->GetMenuLayout().nItemWidth, size.cx) << id;
            EXPECT_EQ(id == 0 ? 10 : kTextHeight + 2, size.cy) << id;
        }
    }
}

TEST_F(MenuTrack, PicturesShowWhereTheirAlignmentPutsThem)
{
    const COLORREF pictureColor = RGB(240, 20, 100);
    CQN_DIB picture = SolidPicture(8, 6, pictureColor);
    std::vector<CQN_DIB*> pool = {&picture};
    const struct
    {
        DWORD alignment;
        int dx; // from the item's left (negative: from its right)
        int dy; // from the item's top
    } cases[] = {
        {QNM_CUSTOM_PICTURE_ALIGN_HLEFT | QNM_CUSTOM_PICTURE_ALIGN_VCENTER, 0, (kTextHeight + 2 - 6) / 2},
        {QNM_CUSTOM_PICTURE_ALIGN_HCENTER | QNM_CUSTOM_PICTURE_ALIGN_VTOP, 0, 0},
        {QNM_CUSTOM_PICTURE_ALIGN_HRIGHT | QNM_CUSTOM_PICTURE_ALIGN_VBOTTOM, -8, kTextHeight + 2 - 6},
    };
    for (const auto& c : cases)
    {
        CQN_Menu menu;
        menu.Init(0, QNM_DEFAULT_FLAGS | QNM_FLG_CUSTOM_PICTURES, &pool);
        ApplyTestLook(menu);
        menu.SetTextHeight(kTextHeight, kTextHeight);
        menu.SetCustomPictureAlignment(c.alignment);
        menu.AppendMenuA(MF_STRING, 1, "A pictured item", 0);
        menu.AppendMenuA(MF_STRING, 2, "Another", 0);
        DrawnRects drawn;
        menu.registerListener(&drawn, 0);
        const Image32 shown = TrackAndCapture(menu);
        menu.unregisterListener(&drawn);
        ASSERT_EQ(1u, drawn.rects.count(2)) << c.alignment;
        const RECT r = drawn.rects.at(2);
        const int x = (c.alignment & QNM_CUSTOM_PICTURE_ALIGN_HCENTER) ? (r.left + r.right - 8) / 2
                      : c.dx < 0                                          ? r.right + c.dx
                                                                          : r.left + c.dx;
        EXPECT_TRUE(qntest::RegionIs(shown, {x, r.top + c.dy, x + 8, r.top + c.dy + 6}, Px(pictureColor)))
            << c.alignment;
        EXPECT_EQ(Px(kMenu), shown.rgb(x - 1, r.top + c.dy)) << c.alignment;
    }
}
