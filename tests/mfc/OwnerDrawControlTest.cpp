// Owner drawing through the control wrappers: the parent's default handling reflects WM_DRAWITEM
// (and WM_MEASUREITEM where the control asks) to the wrapper, whose DrawItem (MeasureItem) paints
// the right item, and the parent's own handlers never see them.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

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
