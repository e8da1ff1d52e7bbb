// Owner drawing through the control wrappers: the parent's default handling reflects WM_DRAWITEM
// (and WM_MEASUREITEM where the control asks) to the wrapper, whose DrawItem (MeasureItem) paints
// the right item, and the parent's own handlers never see them.
#include <windows.h>

#include <afxcmn.h>
#include <afxdtctl.h>
#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "QnTestCapture.h"

using mfctest::CLoggingDialog;

namespace
{
COLORREF ItemColour(UINT nItem)
{
    return RGB(30 + 50 * (nItem % 4), 220 - 40 * (nItem % 5), 60 + 30 * (nItem % 3));
}

// Each draws its items in colours of their own and logs them.
class COwnerStatic : public CStatic
{
  public:
    std::vector<std::string> m_log;

  protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_log.push_back("draw " + std::to_string(lpDrawItemStruct->CtlType) + " " +
                        std::to_string(lpDrawItemStruct->itemID));
        CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, ItemColour(7));
    }
};

// The owner-drawing half shared by the wrappers under test: a log of the items drawn (and
// measured), each painted in a colour of its own.
template <class Base> class CDrawing : public Base
{
  public:
    std::vector<UINT> m_drawn;
    std::vector<UINT> m_drawnTypes;

  protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        if (lpDrawItemStruct->itemID == UINT(-1))
            return;
        m_drawn.push_back(lpDrawItemStruct->itemID);
        m_drawnTypes.push_back(lpDrawItemStruct->CtlType);
        CDC::FromHandle(lpDrawItemStruct->hDC)
            ->FillSolidRect(&lpDrawItemStruct->rcItem, ItemColour(lpDrawItemStruct->itemID));
    }
};

template <class Base> class CMeasuring : public CDrawing<Base>
{
  public:
    std::vector<UINT> m_measured;

  protected:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        m_measured.push_back(lpMeasureItemStruct->itemID);
        lpMeasureItemStruct->itemHeight = 19;
    }
};

// Asks for owner drawing before the window exists, which the controls read at creation.
template <class Base, DWORD dwOwnerDrawBits> class COwnerDrawnAtCreation : public CMeasuring<Base>
{
  protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style |= LONG(dwOwnerDrawBits);
        return CMeasuring<Base>::PreCreateWindow(cs);
    }
};

using CCreatedOwnerCombo = COwnerDrawnAtCreation<CComboBox, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS>;
using CCreatedOwnerList = COwnerDrawnAtCreation<CListBox, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS>;

// Asks for it from the creation hook, which is too late for a combo box.
class CLateOwnerCombo : public CMeasuring<CComboBox>
{
  protected:
    void PreSubclassWindow() override
    {
        ModifyStyle(0, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
        CMeasuring<CComboBox>::PreSubclassWindow();
    }
};

// A list view has no MeasureItem of its own: the row height comes through the reflected message.
class CReportRows : public CDrawing<CListCtrl>
{
  public:
    int m_nMeasured = 0;

  protected:
    afx_msg void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
    {
        ++m_nMeasured;
        lpMeasureItemStruct->itemHeight = 21;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReportRows, CListCtrl)
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

class OwnerDrawnControls : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.CreateWithItems()); }
    void TearDown() override { m_dialog.DestroyWindow(); }
    CLoggingDialog m_dialog;
};
} // namespace

TEST_F(OwnerDrawnControls, AnOwnerDrawnStaticPaintsThroughItsDrawItem)
{
    COwnerStatic label;
    ASSERT_TRUE(label.Create("", WS_VISIBLE | SS_OWNERDRAW, CRect(100, 10, 160, 40), &m_dialog, mfctest::kCreated));
    label.RedrawWindow();
    ASSERT_FALSE(label.m_log.empty());
    EXPECT_EQ("draw " + std::to_string(ODT_STATIC) + " 0", label.m_log.front());
    EXPECT_TRUE(
        qntest::RegionIs(qntest::CaptureWindow(label.m_hWnd), {0, 0, 60, 30}, qntest::FromColorRef(ItemColour(7))));
    EXPECT_TRUE(m_dialog.m_log.empty()) << m_dialog.m_log.front();

    // A plain wrapper has no drawing of its own to add; the parent still does not see the item.
    CStatic plain;
    ASSERT_TRUE(plain.Create("", WS_VISIBLE | SS_OWNERDRAW, CRect(100, 50, 160, 80), &m_dialog, mfctest::kCreated + 1));
    plain.RedrawWindow();
    EXPECT_TRUE(m_dialog.m_log.empty());
}

TEST_F(OwnerDrawnControls, ComboBoxesAreOwnerDrawnOnlyWithTheStyleAtCreation)
{
    CCreatedOwnerCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(100, 10, 220, 120), &m_dialog,
                             mfctest::kCreated));
    EXPECT_TRUE(combo.GetStyle() & CBS_OWNERDRAWFIXED);
    // The selection field (-1) and the list rows (0) are measured while the combo box is made.
    EXPECT_NE(combo.m_measured.end(), std::find(combo.m_measured.begin(), combo.m_measured.end(), UINT(-1)));
    EXPECT_NE(combo.m_measured.end(), std::find(combo.m_measured.begin(), combo.m_measured.end(), 0u));
    EXPECT_EQ(19, combo.GetItemHeight(0));
    combo.AddString("zero");
    combo.AddString("one");
    combo.SetCurSel(1);
    combo.m_drawn.clear();
    combo.RedrawWindow();
    ASSERT_FALSE(combo.m_drawn.empty());
    EXPECT_EQ(1u, combo.m_drawn.back()); // the selection field shows item 1
    EXPECT_EQ(UINT(ODT_COMBOBOX), combo.m_drawnTypes.back());

    CLateOwnerCombo late;
    ASSERT_TRUE(late.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(100, 40, 220, 140), &m_dialog,
                            mfctest::kCreated + 1));
    late.AddString("zero");
    late.SetCurSel(0);
    late.RedrawWindow();
    EXPECT_TRUE(late.m_measured.empty());
    EXPECT_TRUE(late.m_drawn.empty());
    EXPECT_TRUE(m_dialog.m_log.empty()) << m_dialog.m_log.front();
}

TEST_F(OwnerDrawnControls, ListBoxRowsFromPreCreateWindowReachDrawItem)
{
    CCreatedOwnerList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(100, 10, 220, 100), &m_dialog, mfctest::kCreated));
    EXPECT_EQ(1u, list.m_measured.size()); // once, at creation
    for (const char* text : {"a", "b", "c"})
        list.AddString(text);
    list.m_drawn.clear();
    list.RedrawWindow();
    EXPECT_EQ((std::vector<UINT>{0, 1, 2}), list.m_drawn);
    const qntest::Image32 image = qntest::CaptureWindow(list.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(image, {0, 19, 100, 38}, qntest::FromColorRef(ItemColour(1))));
    EXPECT_TRUE(m_dialog.m_log.empty());
}

TEST_F(OwnerDrawnControls, ReportRowsHeaderItemsStatusPanesAndTabsReachDrawItem)
{
    CReportRows report;
    ASSERT_TRUE(report.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER, CRect(0, 0, 200, 100),
                              &m_dialog, mfctest::kCreated));
    report.InsertColumn(0, "only", LVCFMT_LEFT, 180);
    for (int i = 0; i < 3; ++i)
        report.InsertItem(i, "row");
    report.m_drawn.clear();
    report.RedrawWindow();
    EXPECT_EQ((std::vector<UINT>{0, 1, 2}), report.m_drawn);
    EXPECT_EQ(UINT(ODT_LISTVIEW), report.m_drawnTypes.front());
    EXPECT_GT(report.m_nMeasured, 0);
    CRect row;
    report.GetItemRect(1, &row, LVIR_BOUNDS);
    EXPECT_EQ(21, row.Height());
    EXPECT_TRUE(qntest::RegionIs(qntest::CaptureWindow(report.m_hWnd),
                                 {row.left + 2, row.top, row.left + 150, row.bottom},
                                 qntest::FromColorRef(ItemColour(1))));

    CDrawing<CHeaderCtrl> header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, CRect(0, 110, 300, 130), &m_dialog, mfctest::kCreated + 1));
    for (int i = 0; i < 2; ++i)
    {
        HDITEM item = {};
        item.mask = HDI_FORMAT | HDI_WIDTH;
        item.fmt = i == 1 ? HDF_OWNERDRAW : HDF_STRING;
        item.cxy = 90;
        header.InsertItem(i, &item);
    }
    header.m_drawn.clear();
    header.RedrawWindow();
    EXPECT_EQ((std::vector<UINT>{1}), header.m_drawn); // only the owner-drawn item
    EXPECT_EQ(UINT(ODT_HEADER), header.m_drawnTypes.front());

    CDrawing<CStatusBarCtrl> status;
    ASSERT_TRUE(status.Create(WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, CRect(0, 140, 300, 160), &m_dialog,
                              mfctest::kCreated + 2));
    int widths[] = {100, 200, -1};
    status.SetParts(3, widths);
    status.SetText("plain", 0, 0);
    status.SetText(reinterpret_cast<LPCTSTR>(0x5EED), 2, SBT_OWNERDRAW);
    status.m_drawn.clear();
    status.RedrawWindow();
    EXPECT_EQ((std::vector<UINT>{2}), status.m_drawn);

    CDrawing<CTabCtrl> tabs;
    ASSERT_TRUE(
        tabs.Create(WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(0, 170, 300, 220), &m_dialog, mfctest::kCreated + 3));
    tabs.InsertItem(0, "one");
    tabs.InsertItem(1, "two");
    tabs.m_drawn.clear();
    tabs.RedrawWindow();
    std::sort(tabs.m_drawn.begin(), tabs.m_drawn.end());
    tabs.m_drawn.erase(std::unique(tabs.m_drawn.begin(), tabs.m_drawn.end()), tabs.m_drawn.end());
    EXPECT_EQ((std::vector<UINT>{0, 1}), tabs.m_drawn);
    EXPECT_EQ(UINT(ODT_TAB), tabs.m_drawnTypes.front());

    EXPECT_TRUE(m_dialog.m_log.empty()) << m_dialog.m_log.front();
}
