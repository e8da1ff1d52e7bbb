// Reflection of control notifications to the controls that sent them, owner drawing reflected to
// the control's DrawItem and MeasureItem, and owner-drawn menu items routed to their menu.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"
#include "QnTestCapture.h"

namespace
{
constexpr UINT kIdButton = 401;
constexpr UINT kIdNotifier = 402;
constexpr UINT kIdStatic = 403;
constexpr UINT kIdList = 404;

std::vector<std::string> g_log;

// A button that takes its own click; whether the parent sees it too is up to m_bKeep.
class CReflectingButton : public CWnd
{
  public:
    BOOL m_bKeep = TRUE;
    bool m_bDeleteSelf = false;

  protected:
    afx_msg BOOL OnClickedReflect()
    {
        g_log.push_back("child clicked");
        if (m_bDeleteSelf)
        {
            delete this;
            return FALSE;
        }
        return m_bKeep;
    }
    afx_msg BOOL OnClickReflect(NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_log.push_back("child notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 5;
        return m_bKeep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingButton::OnClickedReflect)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, &CReflectingButton::OnClickReflect)
END_MESSAGE_MAP()

// The plain forms: the child always keeps the notification.
class CKeepingControl : public CWnd
{
  protected:
    afx_msg void OnChangeReflect() { g_log.push_back("child change"); }
    afx_msg void OnDoubleClickReflect(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("child dblclk");
        *pResult = 3;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeepingControl, CWnd)
    ON_CONTROL_REFLECT(EN_CHANGE, &CKeepingControl::OnChangeReflect)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CKeepingControl::OnDoubleClickReflect)
END_MESSAGE_MAP()

// A static control that gives itself its background brush.
class CColouredStatic : public CWnd
{
  public:
    CBrush m_brush;
    bool m_bDecline = false;

  protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        g_log.push_back("child ctlcolor " + std::to_string(nCtlColor));
        if (m_bDecline)
            return NULL;
        pDC->SetBkColor(RGB(0, 128, 255));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
  protected:
    afx_msg void OnButtonClicked() { g_log.push_back("parent clicked"); }
    afx_msg void OnChange() { g_log.push_back("parent change"); }
    afx_msg void OnNotifyClick(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("parent notify");
        *pResult = 9;
    }
    afx_msg void OnNotifyDoubleClick(NMHDR*, LRESULT*) { g_log.push_back("parent dblclk"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(kIdButton, &CParentWnd::OnButtonClicked)
    ON_EN_CHANGE(kIdNotifier, &CParentWnd::OnChange)
    ON_NOTIFY(NM_CLICK, kIdButton, &CParentWnd::OnNotifyClick)
    ON_NOTIFY(NM_DBLCLK, kIdNotifier, &CParentWnd::OnNotifyDoubleClick)
END_MESSAGE_MAP()

// A parent that colours its controls itself unless they do.
class CColourParent : public CWnd
{
  public:
    CBrush m_brush;

  protected:
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT)
    {
        LRESULT lResult = 0;
        if (ReflectLastMsg(pWnd->m_hWnd, &lResult))
            return reinterpret_cast<HBRUSH>(lResult);
        g_log.push_back("parent ctlcolor");
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LRESULT SendNotify(CWnd& parent, CWnd& child, UINT id, int code)
{
    NMHDR nmhdr = {child.m_hWnd, id, UINT(code)};
    return parent.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nmhdr));
}
} // namespace

TEST(Reflection, ControlNotificationsReachTheChildAndTheExFormsDecideAboutTheParent)
{
    CParentWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent, 300, 200));
    auto* pButton = new CReflectingButton;
    ASSERT_TRUE(
        pButton->Create("Button", "Push", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &parent, kIdButton));
    HWND hButton = pButton->m_hWnd;

    struct Case
    {
        BOOL keep;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{TRUE, {"child clicked"}}, Case{FALSE, {"child clicked", "parent clicked"}}})
    {
        g_log.clear();
        pButton->m_bKeep = c.keep;
        ::SendMessageA(hButton, BM_CLICK, 0, 0); // the button's own click, sent to the parent as WM_COMMAND
        EXPECT_EQ(c.expected, g_log) << "keep " << c.keep;
    }

    g_log.clear();
    pButton->m_bKeep = TRUE;
    EXPECT_EQ(5, SendNotify(parent, *pButton, kIdButton, NM_CLICK));
    EXPECT_EQ((std::vector<std::string>{"child notify 401"}), g_log);
    g_log.clear();
    pButton->m_bKeep = FALSE;
    EXPECT_EQ(9, SendNotify(parent, *pButton, kIdButton, NM_CLICK));
    EXPECT_EQ((std::vector<std::string>{"child notify 401", "parent notify"}), g_log);

    // The plain reflection forms keep the notification from the parent.
    CKeepingControl keeping;
    ASSERT_TRUE(keeping.Create("Static", "", WS_VISIBLE, CRect(0, 50, 20, 60), &parent, kIdNotifier));
    g_log.clear();
    EXPECT_EQ(1, parent.SendMessage(WM_COMMAND, MAKEWPARAM(kIdNotifier, EN_CHANGE),
                                    reinterpret_cast<LPARAM>(keeping.m_hWnd)));
    EXPECT_EQ(3, SendNotify(parent, keeping, kIdNotifier, NM_DBLCLK));
    EXPECT_EQ((std::vector<std::string>{"child change", "child dblclk"}), g_log);

    // A child that deletes itself in its reflected handler and lets the parent go on.
    g_log.clear();
    pButton->m_bDeleteSelf = true;
    ::SendMessageA(hButton, BM_CLICK, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"child clicked", "parent clicked"}), g_log);
    EXPECT_FALSE(IsWindow(hButton));
}

TEST(Reflection, ReflectedColourPaintsTheChildAndANullBrushLeavesItToTheParent)
{
    // The window's default colour handling reflects to the control.
    CParentWnd plain;
    ASSERT_TRUE(mfctest::CreatePopup(plain, 200, 100));
    CColouredStatic label;
    label.m_brush.CreateSolidBrush(RGB(0, 128, 255));
    ASSERT_TRUE(label.Create("Static", "", WS_VISIBLE | SS_LEFT, CRect(10, 10, 70, 40), &plain, kIdStatic));
    g_log.clear();
    label.RedrawWindow();
    const qntest::Image32 own = qntest::CaptureWindow(label.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(own, {0, 0, 60, 30}, qntest::Rgb(0, 128, 255)));
    EXPECT_EQ((std::vector<std::string>{"child ctlcolor " + std::to_string(CTLCOLOR_STATIC)}), g_log);

    CColourParent parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent, 200, 100));
    parent.m_brush.CreateSolidBrush(RGB(200, 20, 20));
    CColouredStatic declining;
    declining.m_bDecline = true;
    ASSERT_TRUE(declining.Create("Static", "", WS_VISIBLE | SS_LEFT, CRect(10, 10, 70, 40), &parent, kIdStatic));
    g_log.clear();
    declining.RedrawWindow();
    const qntest::Image32 parents = qntest::CaptureWindow(declining.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(parents, {0, 0, 60, 30}, qntest::Rgb(200, 20, 20)));
    EXPECT_EQ((std::vector<std::string>{"child ctlcolor " + std::to_string(CTLCOLOR_STATIC), "parent ctlcolor"}),
              g_log);
}

// ---------------------------------------------------------------------------------------------
// Owner drawing

namespace
{
// Owner-drawn rows: PreSubclassWindow asks for owner drawing (at creation, from the creation hook,
// before the list box reads its style), MeasureItem sets the row height, DrawItem paints each row
// in a colour of its own.
class COwnerDrawList : public CListBox
{
  public:
    std::vector<UINT> m_drawn;
    int m_nMeasured = 0;
    bool m_bAttachedInPreSubclass = false;

    static COLORREF RowColour(UINT nItem) { return RGB(40 * (nItem + 1), 200 - 50 * nItem, 90); }

  protected:
    void PreSubclassWindow() override
    {
        m_bAttachedInPreSubclass = CWnd::FromHandlePermanent(m_hWnd) == this;
        ModifyStyle(LBS_SORT, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
        CListBox::PreSubclassWindow();
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        ++m_nMeasured;
        lpMeasureItemStruct->itemHeight = 17;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        if (lpDrawItemStruct->itemID == UINT(-1))
            return;
        m_drawn.push_back(lpDrawItemStruct->itemID);
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RowColour(lpDrawItemStruct->itemID));
    }
};
} // namespace

TEST(OwnerDraw, ListBoxRowsReachTheChildsDrawItem)
{
    CParentWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent, 200, 120));
    COwnerDrawList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 120, 80), &parent, kIdList));
    EXPECT_TRUE(list.m_bAttachedInPreSubclass);
    EXPECT_TRUE(list.GetStyle() & LBS_OWNERDRAWFIXED);
    EXPECT_EQ(1, list.m_nMeasured); // at creation, before any item exists
    EXPECT_EQ(17, list.SendMessage(LB_GETITEMHEIGHT, 0));

    list.AddString("one");
    list.AddString("two");
    list.AddString("three");
    list.m_drawn.clear();
    list.RedrawWindow();
    EXPECT_EQ((std::vector<UINT>{0, 1, 2}), list.m_drawn);
    const qntest::Image32 image = qntest::CaptureWindow(list.m_hWnd);
    for (UINT item = 0; item < 3; ++item)
    {
        const LONG top = LONG(item * 17);
        EXPECT_TRUE(
            qntest::RegionIs(image, {0, top, 100, top + 17}, qntest::FromColorRef(COwnerDrawList::RowColour(item))))
            << "row " << item;
    }
}

// The list box being made is the one that measures, also where an earlier sibling has its id (the
// parent finds it without looking through its children).
TEST(OwnerDraw, TheListBoxBeingMadeMeasuresEvenWhereASiblingHasItsId)
{
    CParentWnd parent;
    ASSERT_TRUE(mfctest::CreatePopup(parent, 200, 200));
    COwnerDrawList lists[3];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(lists[i].Create(WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, CRect(0, 60 * i, 120, 60 * i + 50),
                                    &parent, kIdList));
        EXPECT_EQ(17, lists[i].SendMessage(LB_GETITEMHEIGHT, 0)) << "list " << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, lists[i].m_nMeasured) << "list " << i;
}

namespace
{
class COwnerMenu : public CMenu
{
  public:
    std::vector<std::string> m_log;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        m_log.push_back("measure " + std::to_string(lpMeasureItemStruct->itemID));
        lpMeasureItemStruct->itemWidth = 40;
        lpMeasureItemStruct->itemHeight = 16;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_log.push_back("draw " + std::to_string(lpDrawItemStruct->itemID));
    }
};
} // namespace

TEST(OwnerDraw, MenuItemsGoToTheirPermanentMenuObject)
{
    CWnd frame;
    ASSERT_TRUE(mfctest::CreatePopup(frame, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    COwnerMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(bar.AppendMenu(MF_OWNERDRAW, 501, nullptr));
    COwnerMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_OWNERDRAW, 601, nullptr));

    // The menu bar measures and draws its owner-drawn item through the window's default handling.
    ASSERT_TRUE(frame.SetMenu(&bar));
    frame.DrawMenuBar();
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    ASSERT_FALSE(bar.m_log.empty());
    EXPECT_EQ("measure 501", bar.m_log.front());
    EXPECT_NE(bar.m_log.end(), std::find(bar.m_log.begin(), bar.m_log.end(), "draw 501"));

    // An item of the popup being tracked for the window is measured by the popup.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_hTrackingWindow = frame.m_hWnd;
    pState->m_hTrackingMenu = popup.m_hMenu;
    MEASUREITEMSTRUCT mis = {ODT_MENU, 0, 601, 0, 0, 0};
    frame.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    pState->m_hTrackingWindow = NULL;
    pState->m_hTrackingMenu = NULL;
    EXPECT_EQ((std::vector<std::string>{"measure 601"}), popup.m_log);
    EXPECT_EQ(16u, mis.itemHeight);

    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = 601;
    dis.hwndItem = reinterpret_cast<HWND>(popup.m_hMenu);
    frame.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ("draw 601", popup.m_log.back());

    frame.SetMenu(nullptr);
}

TEST(OwnerDraw, ThePopupSearchFindsTheMenuHoldingAnIdDepthFirst)
{
    // bar: 11, [outer: 21, [inner: 31]], 12; only bar and inner have permanent objects.
    CMenu inner; // goes last: bar's end takes it along
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(inner.CreatePopupMenu());
    HMENU outer = ::CreatePopupMenu();
    ASSERT_TRUE(inner.AppendMenu(MF_STRING, 31, "31"));
    ASSERT_TRUE(::AppendMenuA(outer, MF_STRING, 21, "21"));
    ASSERT_TRUE(::AppendMenuA(outer, MF_POPUP, UINT_PTR(inner.m_hMenu), "inner"));
    ASSERT_TRUE(bar.AppendMenu(MF_STRING, 11, "11"));
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, UINT_PTR(outer), "outer"));
    ASSERT_TRUE(bar.AppendMenu(MF_STRING, 12, "12"));

    const struct
    {
        UINT id;
        CMenu* found;
    } cases[] = {
        {11, &bar},
        {12, &bar},
        {31, &inner},                    // two levels down
        {UINT(UINT_PTR(inner.m_hMenu)), &inner}, // a popup's own handle
        {21, nullptr},                   // held by a menu no object owns
        {99, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.found, AfxFindPopupMenuFromID(bar.m_hMenu, c.id)) << c.id;
    EXPECT_EQ(nullptr, AfxFindPopupMenuFromID(NULL, 11));
}
