// Menus: the item operations agree with the platform's own calls, owner-drawn popups with
// submenus are measured and drawn through the object of each (sub)menu while TrackPopupMenu runs
// (ended by the test helper), a nested track gives the outer one's state back, and destroying a
// menu lets the objects of its submenus go.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "MfcWindowTestSupport.h"
#include "QnModalAnswer.h"

namespace
{
// Logs what it measures and draws, as "<menu> measure <id>" and "<menu> draw <id>".
class CLoggingMenu : public CMenu
{
  public:
    // The log is kept by reference, so the vector has to outlive the menu. Two menus given the
    // same vector write into one sequence, and the name prefix is what tells their entries apart.
    explicit CLoggingMenu(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    // Both extents are set, because the size reported here is what gives an owner-drawn item its
    // area on screen.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        m_log.push_back(m_name + " measure " + std::to_string(lpMeasureItemStruct->itemID));
        lpMeasureItemStruct->itemWidth = 60;
        lpMeasureItemStruct->itemHeight = 18;
    }
    // The CDC comes from FromHandle and wraps a device context that belongs to the caller, so it
    // is used within this call and not kept.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_log.push_back(m_name + " draw " + std::to_string(lpDrawItemStruct->itemID));
        CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(90, 90, 200));
    }

  private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The log lives in the fixture, so it outlasts the logging menus, which are locals of the test
// bodies and hold references to it. The frame serves as owner window for the tracked popups and as
// one of the two windows carrying a menu bar.
class Menus : public ::testing::Test
{
  protected:
    // A popup menu takes its input properly when its owner is the foreground window, so the frame
    // is shown and brought forward before a test tracks anything. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(mfctest::CreatePopup(m_frame, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        m_frame.SetForegroundWindow();
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    // Compares whole entries, so "sub draw 70" would not be found in "sub draw 704".
    bool Logged(const std::string& entry) const { return std::find(m_log.begin(), m_log.end(), entry) != m_log.end(); }

    CWnd m_frame;
    std::vector<std::string> m_log;
};

// The ids are far from the item positions 0 to 3 and from 999, which the tests use as an id no
// item has. Mixing up "by command" and "by position" therefore shows as a failure.
constexpr UINT kIdOpen = 701;
constexpr UINT kIdSave = 702;
constexpr UINT kIdClose = 703;
constexpr UINT kIdDeep = 704;
} // namespace

TEST_F(Menus, ItemOperationsAgreeWithThePlatform)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    const std::string longText = mfctest::LongText('t', 400);
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, kIdOpen, "&Open"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, kIdClose, longText.c_str()));
    // Position 1 lies between the two items appended so far, giving Open, Save, long text.
    ASSERT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_STRING, kIdSave, "&Save"));
    ASSERT_TRUE(sub.AppendMenu(MF_STRING, kIdDeep, "Deep"));
    // By command, the new item goes in front of the one with the given id. "More" becomes position
    // 0 and the others move up by one, to 1, 2 and 3; the position checks below rely on this.
    ASSERT_TRUE(menu.InsertMenu(kIdOpen, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "More"));
    // More, Open, Save, <long>
    EXPECT_EQ(4u, menu.GetMenuItemCount());
    EXPECT_EQ(kIdSave, menu.GetMenuItemID(2));
    // The result is compared by address: it must be the very object that owns the submenu's
    // handle, not another wrapper around it.
    EXPECT_EQ(&sub, menu.GetSubMenu(0));

    // Texts: both forms, by command and by position, of any length.
    CString text;
    EXPECT_EQ(int(longText.size()), menu.GetMenuString(kIdClose, text, MF_BYCOMMAND));
    EXPECT_EQ(longText, std::string(text));
    std::string shortBuffer(12, 'x');
    // The size counts the terminator: with 6, five characters are copied, index 5 gets the null
    // and index 6 must keep its 'x'.
    EXPECT_EQ(5, menu.GetMenuString(3, &shortBuffer[0], 6, MF_BYPOSITION));
    EXPECT_EQ(longText.substr(0, 5), shortBuffer.c_str()); // cut and terminated
    EXPECT_EQ('x', shortBuffer[6]);                        // nothing written past the size given
    // With no buffer the call answers the full length, here 400, so a caller can size its buffer
    // first.
    EXPECT_EQ(int(longText.size()), menu.GetMenuString(kIdClose, nullptr, 0, MF_BYCOMMAND));
    char szPlatform[16] = {};
    ::GetMenuStringA(menu.m_hMenu, 1, szPlatform, sizeof(szPlatform), MF_BYPOSITION);
    EXPECT_EQ(int(strlen(szPlatform)), menu.GetMenuString(1, text, MF_BYPOSITION));
    EXPECT_STREQ(szPlatform, text);
    // The string still holds "&Open" from the step before, so this also shows that a failed lookup
    // empties it.
    EXPECT_EQ(0, menu.GetMenuString(999, text, MF_BYCOMMAND));
    EXPECT_TRUE(text.IsEmpty());

    // Item data through GetMenuItemInfo, by command and by position.
    MENUITEMINFO set = {};
    set.cbSize = sizeof(set);
    set.fMask = MIIM_DATA;
    set.dwItemData = 0xABCDEF;
    // The data is written by the platform call and read back through the wrapper, so an error in
    // the wrapper cannot cancel itself out.
    ASSERT_TRUE(::SetMenuItemInfoA(menu.m_hMenu, kIdSave, FALSE, &set));
    for (BOOL bByPos : {FALSE, TRUE})
    {
        MENUITEMINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_ID;
        // The last argument decides how the first is read: 2 as a position or 702 as an id, both
        // meaning Save.
        ASSERT_TRUE(menu.GetMenuItemInfo(bByPos ? 2 : kIdSave, &info, bByPos));
        EXPECT_EQ(0xABCDEFu, info.dwItemData);
        EXPECT_EQ(kIdSave, info.wID);
    }

    // States: enabling and checking answer the previous state as the platform does.
    EXPECT_EQ(UINT(MF_ENABLED), menu.EnableMenuItem(kIdOpen, MF_BYCOMMAND | MF_GRAYED));
    // Each call answers the state before it, so this one reports the graying done by the previous
    // line.
    EXPECT_EQ(UINT(MF_GRAYED), menu.EnableMenuItem(kIdOpen, MF_BYCOMMAND | MF_ENABLED));
    EXPECT_EQ(UINT(-1), menu.EnableMenuItem(999, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_EQ(UINT(MF_UNCHECKED), menu.CheckMenuItem(kIdSave, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_EQ(UINT(MF_CHECKED), menu.GetMenuState(kIdSave, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(::GetMenuState(menu.m_hMenu, kIdSave, MF_BYCOMMAND), menu.GetMenuState(kIdSave, MF_BYCOMMAND));
    EXPECT_EQ(::GetMenuState(menu.m_hMenu, 0, MF_BYPOSITION), menu.GetMenuState(0, MF_BYPOSITION));
    // Tested with a mask, since for an item that opens a submenu the value also carries the
    // submenu's item count.
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_POPUP);
    EXPECT_EQ(UINT(-1), menu.GetMenuState(999, MF_BYCOMMAND));

    // The default item.
    EXPECT_EQ(UINT(-1), menu.GetDefaultItem(0));
    ASSERT_TRUE(menu.SetDefaultItem(kIdSave));
    EXPECT_EQ(kIdSave, menu.GetDefaultItem(0));
    EXPECT_EQ(2u, menu.GetDefaultItem(0, TRUE));
    // The wrapper takes the flags first and the by-position switch second; the platform call has
    // them the other way round.
    EXPECT_EQ(::GetMenuDefaultItem(menu.m_hMenu, FALSE, 0), menu.GetDefaultItem(0));

    // Modify, remove (the submenu lives on, still owned) and delete.
    ASSERT_TRUE(menu.ModifyMenu(kIdOpen, MF_BYCOMMAND | MF_STRING, kIdOpen, "Open &again"));
    menu.GetMenuString(kIdOpen, text, MF_BYCOMMAND);
    EXPECT_EQ("Open &again", std::string(text));
    // RemoveMenu only detaches the submenu, whereas DeleteMenu would destroy it along with the
    // item. That is why the handle must still be valid and still map to its object below.
    ASSERT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(3u, menu.GetMenuItemCount());
    EXPECT_TRUE(::IsMenu(sub.m_hMenu));
    EXPECT_EQ(&sub, CMenu::FromHandlePermanent(sub.m_hMenu));
    ASSERT_TRUE(menu.DeleteMenu(kIdClose, MF_BYCOMMAND));
    EXPECT_EQ(2u, menu.GetMenuItemCount());
    EXPECT_FALSE(menu.DeleteMenu(kIdClose, MF_BYCOMMAND));
}

TEST_F(Menus, DeletingOrDestroyingASubmenuLetsItsObjectGo)
{
    // The counts are checked as differences from this value, so menus that exist already do not
    // matter.
    const LONG nMenusBefore = AfxGetGdiObjectCounts().nMenus;
    CMenu menu;
    CMenu sub;
    CMenu deeper;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    ASSERT_TRUE(deeper.CreatePopupMenu());
    EXPECT_EQ(nMenusBefore + 3, AfxGetGdiObjectCounts().nMenus);
    sub.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deeper.m_hMenu), "deeper");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "sub");
    menu.AppendMenu(MF_STRING, kIdOpen, "open");

    // Saved beforehand, because the object's own handle is null once the submenu is destroyed.
    const HMENU hSub = sub.m_hMenu;
    // Destruction runs down the whole chain: deleting the item destroys sub and, with it, deeper.
    // Of the three menus counted, one remains.
    ASSERT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(hSub));
    EXPECT_EQ(nullptr, sub.m_hMenu);
    EXPECT_EQ(nullptr, deeper.m_hMenu);
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hSub));
    EXPECT_EQ(nMenusBefore + 1, AfxGetGdiObjectCounts().nMenus);

    // Again through DestroyMenu of the outer menu; a new menu may take any of the handles now.
    ASSERT_TRUE(sub.CreatePopupMenu());
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "sub");
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(nullptr, sub.m_hMenu);
    EXPECT_EQ(nMenusBefore, AfxGetGdiObjectCounts().nMenus);
    CMenu fresh;
    EXPECT_TRUE(fresh.CreatePopupMenu());
    // Creating menus in a new and in a reused object shows that no leftover of the destroyed
    // handles stands in the way, even if the platform hands out one of the same values.
    EXPECT_TRUE(sub.CreatePopupMenu());
}

TEST_F(Menus, OwnerDrawnItemsOfATrackedPopupGoToTheObjectOfTheirOwnMenu)
{
    CLoggingMenu popup("popup", m_log);
    CLoggingMenu sub("sub", m_log);
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(sub.CreatePopupMenu());
    ASSERT_TRUE(sub.AppendMenu(MF_OWNERDRAW, kIdDeep, reinterpret_cast<LPCTSTR>(0xD1)));
    // The submenu's item has no command id; its handle takes that place. After the insertion below
    // the order is submenu, Save, Open.
    ASSERT_TRUE(popup.AppendMenu(MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu),
                                 reinterpret_cast<LPCTSTR>(0xD0)));
    ASSERT_TRUE(popup.AppendMenu(MF_OWNERDRAW, kIdOpen, reinterpret_cast<LPCTSTR>(0xD2)));
    ASSERT_TRUE(popup.InsertMenu(kIdOpen, MF_BYCOMMAND | MF_OWNERDRAW, kIdSave, reinterpret_cast<LPCTSTR>(0xD3)));

    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HMENU hTrackedDuring = NULL;
    HWND hWindowDuring = NULL;
    qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
    // TrackPopupMenu returns only when the menu has ended, so the helper is set up before it. The
    // tracking state is copied while the menu is up, because it is null again by the time it can
    // be checked.
    answer.OnShown([&](HWND) {
        hTrackedDuring = pState->m_hTrackingMenu;
        hWindowDuring = pState->m_hTrackingWindow;
        // Open the submenu: the first item, then to the right.
        ::PostMessageA(m_frame.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageA(m_frame.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    });
    // The menu is ended only after the submenu's item has been drawn. Ending it earlier could
    // leave the "sub" entries out of the log.
    answer.AnswerWhen([&](HWND) { return Logged("sub draw " + std::to_string(kIdDeep)); });
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 100, 100, &m_frame);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(popup.m_hMenu, hTrackedDuring);
    EXPECT_EQ(m_frame.m_hWnd, hWindowDuring);
    EXPECT_EQ(nullptr, pState->m_hTrackingMenu);
    EXPECT_EQ(nullptr, pState->m_hTrackingWindow);

    // Items are drawn by the menu that holds them and measured by it, except the submenu's own
    // item, whose id is the submenu's handle: the submenu's object measures it.
    const std::string subId = std::to_string(UINT(reinterpret_cast<UINT_PTR>(sub.m_hMenu)));
    const std::vector<std::string> expected = {"popup measure " + std::to_string(kIdSave),
                                               "popup measure " + std::to_string(kIdOpen),
                                               "sub measure " + subId,
                                               "popup draw " + subId,
                                               "popup draw " + std::to_string(kIdSave),
                                               "popup draw " + std::to_string(kIdOpen),
                                               "sub measure " + std::to_string(kIdDeep),
                                               "sub draw " + std::to_string(kIdDeep)};
    // The two loops check both directions: each expected entry occurs, and nothing else does.
    // Order and repeats are left open, as an item may be drawn more than once.
    for (const std::string& entry : expected)
        EXPECT_TRUE(Logged(entry)) << entry;
    for (const std::string& entry : m_log)
        EXPECT_NE(expected.end(), std::find(expected.begin(), expected.end(), entry)) << entry;
}

TEST_F(Menus, ATrackInsideAnotherGivesTheOuterStateBack)
{
    CLoggingMenu outer("outer", m_log);
    CLoggingMenu inner("inner", m_log);
    ASSERT_TRUE(outer.CreatePopupMenu());
    ASSERT_TRUE(inner.CreatePopupMenu());
    outer.AppendMenu(MF_OWNERDRAW, kIdOpen, nullptr);
    inner.AppendMenu(MF_OWNERDRAW, kIdSave, nullptr);

    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HMENU hAfterInner = NULL;
    HWND hWindowAfterInner = NULL;
    qntest::ModalAnswer answer(qntest::ModalAnswer::kEndMenu);
    // The inner menu is tracked from within the outer one's callback, so it starts and ends while
    // the outer track is still running.
    answer.OnShown([&](HWND) {
        qntest::ModalAnswer innerAnswer(qntest::ModalAnswer::kEndMenu);
        HMENU hTrackedInside = NULL;
        innerAnswer.OnShown([&](HWND) { hTrackedInside = pState->m_hTrackingMenu; });
        inner.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 120, 120, &m_frame);
        EXPECT_EQ(inner.m_hMenu, hTrackedInside);
        // Read after the inner track has returned but before the outer one ends. Merely clearing
        // the state to null would fail here; the outer menu's handle must be back.
        hAfterInner = pState->m_hTrackingMenu;
        hWindowAfterInner = pState->m_hTrackingWindow;
    });
    outer.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 100, 100, &m_frame);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(outer.m_hMenu, hAfterInner);
    EXPECT_EQ(m_frame.m_hWnd, hWindowAfterInner);
    EXPECT_EQ(nullptr, pState->m_hTrackingMenu);
}

TEST_F(Menus, HiliteMenuItemAgreesWithThePlatform)
{
    // The same steps on two menu bars, one through the wrapper and one through the platform.
    CWnd otherFrame;
    ASSERT_TRUE(mfctest::CreatePopup(otherFrame, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // Each bar has its own frame, so that highlighting through one route cannot affect what the
    // other one reports.
    CMenu bars[2];
    CWnd* frames[2] = {&m_frame, &otherFrame};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(bars[i].CreateMenu());
        bars[i].AppendMenu(MF_STRING, kIdOpen, "Open");
        bars[i].AppendMenu(MF_STRING, kIdSave, "Save");
        ASSERT_TRUE(frames[i]->SetMenu(&bars[i]));
    }
    struct Step
    {
        UINT nItem;
        UINT nHilite;
    };
    for (const Step& step : {Step{kIdSave, MF_BYCOMMAND | MF_HILITE}, Step{0, MF_BYPOSITION | MF_HILITE},
                             Step{1, MF_BYPOSITION | MF_UNHILITE}, Step{999, MF_BYCOMMAND | MF_HILITE}})
    {
        // Both the answers and the resulting item states are compared after each step, including
        // the one for id 999, which neither bar has.
        EXPECT_EQ(::HiliteMenuItem(otherFrame.m_hWnd, bars[1].m_hMenu, step.nItem, step.nHilite),
                  m_frame.HiliteMenuItem(&bars[0], step.nItem, step.nHilite));
        for (UINT nId : {kIdOpen, kIdSave})
            EXPECT_EQ(bars[1].GetMenuState(nId, MF_BYCOMMAND), bars[0].GetMenuState(nId, MF_BYCOMMAND))
                << step.nItem << " " << step.nHilite;
    }
    EXPECT_TRUE(bars[0].GetMenuState(kIdSave, MF_BYCOMMAND) & MF_HILITE) << "the first step took effect";
    // A window destroys the menu still attached to it, so the bars are taken off first and each is
    // left to its own CMenu object.
    for (CWnd* pFrame : frames)
        pFrame->SetMenu(nullptr);
}
