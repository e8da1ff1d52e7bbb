// The tree list's embedded scroll bars (QNTV_DYNAMIC_WINCONTROLS): made in the faders' places,
// ranges that follow the content, the vertical bar that comes and goes with QNTV_DYNAMIC_FADER, and
// the scroll messages they send.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QN_ScrollBar.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
// Ties a tree with fixed layout parts to its rows, so that the tests can count in whole numbers:
// 20 pixels a row and an item area of 180 by 180.
struct BarFixture
{
    explicit BarFixture(DWORD style, int count)
    {
        tree->SetItemHeight(20);
        // Parts 3, 4 and 5 in this order: the item area, a strip 20 wide on its right and a strip
        // 20 high below it, inside the 200 by 200 control.
        const RECT parts[3] = {{0, 0, 180, 180}, {180, 0, 200, 180}, {0, 180, 180, 200}};
        for (int part = 3; part <= 5; ++part)
            tree->SetLayoutRect(part, &parts[part - 3]);
        tree->SetStyleFlags(style);
        for (int i = 0; i < count; ++i)
            rows.push_back(tree->InsertTextItem("row", nullptr, nullptr));
    }
    // A paint pass brings the ranges up to date.
    void Paint() { qntest::RenderClient(tree.wnd->GetSafeHwnd()); }
    SCROLLINFO Info(int which)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        tree->GetScrollFader(which)->GetScrollInfo(&info, SIF_ALL);
        return info;
    }
    void Scroll(UINT message, int which, UINT code, int position = 0)
    {
        CQN_ScrollBar* bar = tree->GetScrollFader(which);
        // The bar's window goes along in lParam, as a real scroll bar control sends it. The
        // position shares wParam with the code and so has 16 bits.
        tree.wnd->SendMessage(message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    }
    TreeFixture tree;
    std::vector<QNTreeElement*> rows;
};
} // namespace

TEST(TreeListScrollBars, TheBarsFollowTheContentAndScrollTheList)
{
    BarFixture f(QNTV_DYNAMIC_WINCONTROLS | QNTV_VFADER | QNTV_HFADER, 30);
    // A width set by hand, well over the 180 pixels of the item area, gives the horizontal bar a
    // range to scroll in.
    f.rows[2]->nCachedWidth = 400;
    f.tree->InvalidateItemSize(f.rows[2]);
    CQN_ScrollBar* vertical = f.tree->GetScrollFader(1);
    CQN_ScrollBar* horizontal = f.tree->GetScrollFader(0);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(f.tree->GetScrollFader(2), nullptr);
    EXPECT_EQ(vertical->GetDlgCtrlID(), 1003);
    EXPECT_EQ(horizontal->GetDlgCtrlID(), 1004);
    RECT placed = {};
    vertical->GetWindowRect(&placed);
    f.tree.wnd->ScreenToClient(&placed);
    EXPECT_EQ(placed.left, 180);
    EXPECT_EQ(placed.bottom, 180);
    f.Paint();
    SCROLLINFO info = f.Info(1);
    // 30 rows of 20 pixels make 600; less the page of 180 that leaves 420 as the largest offset.
    EXPECT_EQ(info.nMax, 600);
    EXPECT_EQ(info.nPage, 180u);
    EXPECT_EQ(info.nPos, 0);
    EXPECT_GE(f.Info(0).nMax, 400);

    struct Case
    {
        UINT code;
        int target;
    };
    // Rows of 20 pixels, 180 pixels a page (a page down brings the page's last row to the top), 420
    // the last target.
    const Case cases[] = {
        {SB_LINEDOWN, 20}, {SB_LINEDOWN, 40}, {SB_LINEUP, 20}, {SB_BOTTOM, 420}, {SB_TOP, 0}, {SB_PAGEDOWN, 160},
    };
    // The steps build on each other, so their order matters: a line up gives 20 only because two
    // lines down led to 40. The paint comes before the bar's position is read, since painting
    // brings it up to date.
    for (const Case& c : cases)
    {
        f.Scroll(WM_VSCROLL, 1, c.code);
        EXPECT_EQ(f.tree->GetScrollOffset().y, c.target) << c.code;
        f.Paint();
        EXPECT_EQ(f.Info(1).nPos, c.target) << c.code;
    }
    f.Scroll(WM_HSCROLL, 0, SB_THUMBTRACK, 100);
    EXPECT_EQ(f.tree->GetScrollOffset().x, 100);
    f.Scroll(WM_HSCROLL, 0, SB_LINELEFT);
    // A horizontal line step is one pixel, not a row height.
    EXPECT_EQ(f.tree->GetScrollOffset().x, 99);
    f.Scroll(WM_HSCROLL, 0, SB_LEFT);
    EXPECT_EQ(f.tree->GetScrollOffset().x, 0);
    // Without the style the bars' messages change nothing.
    f.tree->SetStyleFlags(QNTV_VFADER | QNTV_HFADER);
    f.Scroll(WM_VSCROLL, 1, SB_LINEDOWN);
    // Still the offset that the page down in the table left behind.
    EXPECT_EQ(f.tree->GetScrollOffset().y, 160);
    EXPECT_FALSE(f.tree->GetScrollFader(1)->IsWindowVisible());
}

TEST(TreeListScrollBars, TheDynamicVerticalBarGivesWayWhileTheContentFits)
{
    BarFixture f(QNTV_DYNAMIC_WINCONTROLS | QNTV_VFADER | QNTV_DYNAMIC_FADER, 3);
    f.Paint();
    RECT area = {};
    f.tree->GetLayoutRect(3, &area);
    // Three rows need 60 of 180 pixels, so the item area takes over the bar's strip and reaches to
    // 200 instead of 180.
    EXPECT_EQ(area.right, 200);
    EXPECT_FALSE(f.tree->GetScrollFader(1)->IsWindowVisible());
    for (int i = 0; i < 20; ++i)
        f.tree->InsertTextItem("more", nullptr, nullptr);
    f.Paint();
    f.tree->GetLayoutRect(3, &area);
    // Now 23 rows need 460 pixels; the bar returns and the area shrinks to its set width.
    EXPECT_EQ(area.right, 180);
    EXPECT_TRUE(f.tree->GetScrollFader(1)->IsWindowVisible());
}
