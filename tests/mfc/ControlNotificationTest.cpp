// Notifications of the common controls reflected to their wrappers' own maps, and what the parent
// gets: NM_CUSTOMDRAW of a list view, HDN_ITEMCHANGED of a header, EN_UPDATE and
// EN_REQUESTRESIZE of a rich edit, TCN_SELCHANGE of a tab control, CBN_SELENDOK of a combo box and
// the scroll bar handed to the parent's OnHScroll.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlTestSupport.h"

namespace
{
// One log for the controls and their parent, so that the order between them can be compared. It
// outlives the single test and has to be cleared before the step under test.
std::vector<std::string> g_log;

class CCustomDrawList : public CListCtrl
{
  protected:
    // CDRF_DODEFAULT leaves the drawing to the control and asks for no notifications per item, so
    // a paint normally brings just the prepaint stage that is logged.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
        if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
            g_log.push_back("list prepaint");
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

// A handler entered with ON_NOTIFY_REFLECT returns nothing and counts as having handled the
// notification, so the parent's own map is not asked.
BEGIN_MESSAGE_MAP(CCustomDrawList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CCustomDrawList::OnCustomDraw)
END_MESSAGE_MAP()

class CWatchingHeader : public CHeaderCtrl
{
  public:
    // The answer of OnItemChanged: TRUE ends the notification at the header, FALSE lets the
    // parent's handler run as well.
    BOOL m_bKeep = TRUE;

  protected:
    afx_msg BOOL OnItemChanged(NMHDR* pNMHDR, LRESULT*)
    {
        g_log.push_back("header changed " + std::to_string(reinterpret_cast<NMHEADERA*>(pNMHDR)->iItem));
        return m_bKeep;
    }
    DECLARE_MESSAGE_MAP()
};

// The _EX form is needed for the handler's return value to decide about the parent; the plain form
// has no such choice.
BEGIN_MESSAGE_MAP(CWatchingHeader, CHeaderCtrl)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDA, &CWatchingHeader::OnItemChanged)
END_MESSAGE_MAP()

class CResizingRichEdit : public CRichEditCtrl
{
  public:
    CRect m_requested;

  protected:
    afx_msg void OnUpdate() { g_log.push_back("rich update"); }
    afx_msg void OnRequestResize(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The rectangle is copied because the structure belongs to the control and is valid only
        // during the notification.
        m_requested = reinterpret_cast<REQRESIZE*>(pNMHDR)->rc;
        g_log.push_back("rich resize");
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CResizingRichEdit, CRichEditCtrl)
    ON_CONTROL_REFLECT(EN_UPDATE, &CResizingRichEdit::OnUpdate)
    ON_NOTIFY_REFLECT(EN_REQUESTRESIZE, &CResizingRichEdit::OnRequestResize)
END_MESSAGE_MAP()

class CSelectingTabs : public CTabCtrl
{
  protected:
    // TCN_SELCHANGE is sent after the change, so GetCurSel already gives the new tab.
    afx_msg void OnSelChange(NMHDR*, LRESULT*) { g_log.push_back("tab " + std::to_string(GetCurSel())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelectingTabs, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CSelectingTabs::OnSelChange)
END_MESSAGE_MAP()

class CChoosingCombo : public CComboBox
{
  protected:
    afx_msg void OnSelEndOk() { g_log.push_back("combo ok " + std::to_string(GetCurSel())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChoosingCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CChoosingCombo::OnSelEndOk)
END_MESSAGE_MAP()

// The parent: what reaches its own handlers.
class CNotifiedParent : public mfctest::CLoggingDialog
{
  public:
    // Useful for comparing with a bar that has its own object. For any other bar the pointer is to
    // a temporary, which the layer may delete later, so the handle is kept beside it.
    CScrollBar* m_pLastBar = nullptr;
    HWND m_hLastBar = NULL;

  protected:
    afx_msg void OnHeaderChanged(NMHDR*, LRESULT*) { g_log.push_back("parent header changed"); }
    afx_msg void OnListCustomDraw(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("parent custom draw");
        *pResult = CDRF_DODEFAULT;
    }
    afx_msg void OnHScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
    {
        g_log.push_back("parent hscroll " + std::to_string(nSBCode));
        m_pLastBar = pScrollBar;
        m_hLastBar = pScrollBar != nullptr ? pScrollBar->m_hWnd : NULL;
    }
    DECLARE_MESSAGE_MAP()
};

// Both ON_NOTIFY entries match the id kCreated, so a test must create its control with that id for
// the parent's handler to be reachable at all.
BEGIN_MESSAGE_MAP(CNotifiedParent, mfctest::CLoggingDialog)
    ON_NOTIFY(HDN_ITEMCHANGEDA, mfctest::kCreated, &CNotifiedParent::OnHeaderChanged)
    ON_NOTIFY(NM_CUSTOMDRAW, mfctest::kCreated, &CNotifiedParent::OnListCustomDraw)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class ControlNotifications : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(m_parent.CreateWithItems());
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // For steps that may log other entries too or repeat one; where the number and order are
    // fixed, the tests compare the whole log.
    bool Logged(const std::string& entry) const { return std::find(g_log.begin(), g_log.end(), entry) != g_log.end(); }
    CNotifiedParent m_parent;
};
} // namespace

TEST_F(ControlNotifications, ListViewCustomDrawReachesTheListAndNotTheParent)
{
    CCustomDrawList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &m_parent, mfctest::kCreated));
    list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    list.InsertItem(0, "row");
    // Creation and insertion may already have painted the list, so only what the next redraw logs
    // counts.
    g_log.clear();
    // With its default arguments this invalidates and paints before it returns, so the
    // notification has arrived when the log is read.
    list.RedrawWindow();
    EXPECT_TRUE(Logged("list prepaint"));
    EXPECT_FALSE(Logged("parent custom draw"));
}

TEST_F(ControlNotifications, HeaderChangesReachTheHeaderAndWithFalseTheParentToo)
{
    CWatchingHeader header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &m_parent, mfctest::kCreated));
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = 80;
    header.InsertItem(0, &item);
    struct Case
    {
        BOOL keep;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{TRUE, {"header changed 0"}}, Case{FALSE, {"header changed 0", "parent header changed"}}})
    {
        g_log.clear();
        header.m_bKeep = c.keep;
        // The width must really change for the header to report it: 80 becomes 90 in the first
        // round and 100 in the second. The mask still names only the width.
        item.cxy += 10;
        header.SetItem(0, &item); // the header sends HDN_ITEMCHANGING and HDN_ITEMCHANGED
        EXPECT_EQ(c.expected, g_log) << "keep " << c.keep;
    }
}

TEST_F(ControlNotifications, RichEditUpdatesAndResizeRequestsFollowTheEventMask)
{
    CResizingRichEdit rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 40), &m_parent, mfctest::kCreated));
    // A new rich edit starts with an empty event mask, so neither the new text nor the resize
    // request may reach a handler.
    rich.SetWindowText("quiet");
    rich.RequestResize();
    EXPECT_TRUE(g_log.empty()); // no events asked for

    rich.SetEventMask(ENM_UPDATE | ENM_REQUESTRESIZE);
    rich.SetWindowText("line one\r\nline two\r\nline three");
    rich.SendMessage(WM_CHAR, 'x', 1);
    rich.RedrawWindow(); // the update comes as the changed text is about to be drawn
    EXPECT_TRUE(Logged("rich update"));
    g_log.clear();
    rich.RequestResize();
    // The log was emptied just before, so the request alone must give exactly one entry, sent
    // before RequestResize returns.
    EXPECT_EQ((std::vector<std::string>{"rich resize"}), g_log);
    EXPECT_GT(rich.m_requested.Height(), 20); // three lines
}

TEST_F(ControlNotifications, TabAndComboSelectionsReachTheirControls)
{
    CSelectingTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 300, 40), &m_parent, mfctest::kCreated));
    tabs.InsertItem(0, "first");
    tabs.InsertItem(1, "second");
    CRect second;
    tabs.GetItemRect(1, &second);
    // Selecting a tab by message sends no TCN_SELCHANGE, so the test clicks in the middle of the
    // second tab, whose rectangle is in the control's client coordinates as the mouse messages
    // need.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    EXPECT_EQ((std::vector<std::string>{"tab 1"}), g_log);

    g_log.clear();
    CChoosingCombo combo;
    // The height of 100 covers the dropped list as well as the field; too small a rectangle would
    // leave no room for the items.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 50, 150, 150), &m_parent,
                             mfctest::kCreated + 1));
    combo.AddString("zero");
    combo.AddString("one");
    combo.AddString("two");
    combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the structure carries its size. It is called for the handle of
    // the list, which is a window of its own and takes the arrow keys.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo.m_hWnd, &info));
    ::SendMessageA(info.hwndList, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(info.hwndList, WM_KEYDOWN, VK_DOWN, 0);
    // Nothing was selected at first, so the first VK_DOWN goes to item 0 and the second to item 1,
    // which Enter then accepts.
    combo.SendMessage(WM_KEYDOWN, VK_RETURN, 0); // the dropped-down combo box takes the choice
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
    ASSERT_FALSE(g_log.empty());
    // Only the first entry is fixed; closing the list afterwards may add others.
    EXPECT_EQ("combo ok 1", g_log.front());
}

TEST_F(ControlNotifications, TheParentsScrollHandlerGetsTheBar)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 0, 150, 16), &m_parent, mfctest::kCreated));
    // Sent by hand as a bar would send it: the scroll code in the low word and the bar's handle in
    // lParam, from which the handler's pointer is found.
    m_parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(&bar, m_parent.m_pLastBar); // the bar's own object
    EXPECT_EQ(bar.m_hWnd, m_parent.m_hLastBar);

    // A bar without an object comes as a temporary of its window.
    HWND hItem = ::GetDlgItem(m_parent.m_hWnd, mfctest::kItemScroll);
    m_parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), reinterpret_cast<LPARAM>(hItem));
    // Only the handle is compared, since the item has no object whose address could be known
    // beforehand.
    EXPECT_EQ(hItem, m_parent.m_hLastBar);
    EXPECT_EQ((std::vector<std::string>{"parent hscroll " + std::to_string(SB_LINERIGHT),
                                        "parent hscroll " + std::to_string(SB_PAGELEFT)}),
              g_log);
}
