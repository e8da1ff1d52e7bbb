// The view's item operations on a real control: binding, insertion and removal, walks in pre-order
// and display order, finding and counting, states, selection by program and by keyboard, check
// boxes, parent buttons, label-edit rectangles.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "QNHeadCtrlBase.h"
#include "QN_DIB.h"
#include "ViewTestSupport.h"

using namespace treelisttest;

namespace
{
using Names = std::vector<std::string>;

// A (expanded): A1, A2 (collapsed: A2a), A3 (hidden: A3a); B (collapsed: B1); C.
void BuildFixtureTree(ViewFixture& f)
{
    // A parent has to be added before its children, which refer to it by name.
    f.Add("A");
    f.Add("A1", "A");
    f.Add("A2", "A");
    f.Add("A2a", "A2");
    f.Add("A3", "A");
    f.Add("A3a", "A3");
    f.Add("B");
    f.Add("B1", "B");
    f.Add("C");
    f.view.ExpandItem(f["A"], 1, 0);
    // A3 is expanded and then hidden, so A3a is missing from the display because its parent is
    // hidden and not because a branch is collapsed.
    f.view.ExpandItem(f["A3"], 1, 0);
    f.view.SetItemInvisible(f["A3"], 1, 0);
}

// Compares the four edges exactly; empty rectangles at different places are not equal.
bool SameItemsRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// Makes EditLabelRect callable from a test through the using-declaration and changes nothing in
// how the view behaves.
class CEditRectView : public CQN_QNTLCView
{
  public:
    using CQN_QNTLCView::EditLabelRect;
};
} // namespace

TEST(TreeListViewItems, ItemsAndElementsAreBoundBothWays)
{
    ViewFixture f;
    auto* item = new CCountingItem("one");
    ASSERT_EQ(f.view.AddItem(item), 1);
    QNTreeElement* element = item->GetViewAnchor();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(f.view.GetItem(element), item);
    // The link is kept on both sides: the item knows its element, and the element's data is the
    // item's address. Both have to change together, or one side would be left pointing at
    // something gone.
    EXPECT_EQ(f.Control()->GetItemData(element), reinterpret_cast<DWORD_PTR>(item));
    // The cast selects the overload that takes an element; another one takes an index.
    EXPECT_EQ(f.view.GetItem(static_cast<QNTreeElement*>(nullptr)), nullptr);
    // Already in the tree: a second insertion is refused and changes nothing.
    EXPECT_EQ(f.view.AddItem(item), 0);
    EXPECT_EQ(f.view.InsertItem(item, nullptr, static_cast<CQN_QNTLCViewItem*>(nullptr)), 0);
    EXPECT_EQ(f.Control()->GetCount(), 1);

    // Taken out and kept: the same element goes back in, at the new place.
    auto* other = new CCountingItem("two");
    f.view.AddItem(other);
    // With these arguments the item leaves the tree but keeps its element, unlike the call with
    // two zeros in the removal test. A non-null anchor therefore does not prove that an item is in
    // the tree.
    f.view.RemoveItem(item, 1, 1);
    EXPECT_EQ(item->GetViewAnchor(), element);
    EXPECT_EQ(f.Control()->GetCount(), 1);
    // The item still has an element and is accepted all the same, so the refusal above depends on
    // being in the tree and not on having an element.
    ASSERT_EQ(f.view.InsertItem(item, other, static_cast<CQN_QNTLCViewItem*>(nullptr)), 1);
    EXPECT_EQ(item->GetViewAnchor(), element);
    EXPECT_EQ(f.view.GetParentItem(item), other);

    // Nothing to work on: a null item or one without element.
    CQN_QNTLCViewItem loose("loose");
    // Position 0 for an item without element is also a valid zero-based position, whereas the
    // index is -1. Only the latter can be told from a real place.
    EXPECT_EQ(f.view.GetItemPosition(&loose), 0);
    EXPECT_EQ(f.view.GetIndexOfItem(&loose), -1);
    EXPECT_EQ(f.view.GetItemFlags(&loose), 0u);
    // Preset to 5 so that the check shows the total being written as 0 even when the call itself
    // answers -1.
    int total = 5;
    EXPECT_EQ(f.view.GetCount(nullptr, 1, &total), -1);
    EXPECT_EQ(total, 0);
    // A view that never got a control must answer without one: 0, null or -1, depending on the
    // call. The item on the stack may be offered to it only because it is refused and so never
    // becomes the view's to delete.
    CQN_QNTLCView empty;
    EXPECT_EQ(empty.AddItem(&loose), 0);
    EXPECT_EQ(empty.GetItem(0), nullptr);
    EXPECT_EQ(empty.GetCheckCount(), -1);
    EXPECT_EQ(empty.GetNumVisibleItems(), -1);
    EXPECT_EQ(loose.GetViewAnchor(), nullptr);
}

TEST(TreeListViewItems, InsertionPlacesItemsBeforeAnItemOrAtAPreOrderIndex)
{
    ViewFixture f;
    f.Add("P");
    f.Add("x", "P");
    f.Add("y", "P");
    auto* first = new CCountingItem("first");
    // The third argument is the item that the new one goes in front of. Here it is the first
    // child, so the new item becomes the first.
    ASSERT_EQ(f.view.InsertItem(first, f["P"], f["x"]), 1);
    auto* middle = new CCountingItem("middle");
    ASSERT_EQ(f.view.InsertItem(middle, f["P"], f["y"]), 1);
    EXPECT_EQ(f.Walk(f.view.GetFirstItem(f["P"]), [&](CQN_QNTLCViewItem* i) { return f.view.GetNextSiblingItem(i); }),
              (Names{"first", "x", "middle", "y"}));

    // Index: 0 first; otherwise after the element index - 1 pre-order steps on, which must be a
    // child of the parent. Pre-order now: P, first, x, middle, y.
    struct Case
    {
        const char* parent;
        UINT index;
        int result;
    };
    // The cases build on each other. {P, 0} puts an item first, giving P, i, first, x, middle, y.
    // {P, 3} then goes two steps from P to "first" and inserts after it. {top, 1} takes zero
    // steps, stays on P and inserts behind it at the top level. {top, 3} lands on "first", which
    // is not at the top level; {P, 1} lands on P itself, which is not its own child; 40 steps past
    // the end. These three are refused.
    const Case cases[] = {{"P", 0, 1}, {"P", 3, 1}, {nullptr, 1, 1}, {nullptr, 3, 0}, {"P", 1, 0}, {"P", 40, 0}};
    for (const Case& c : cases)
    {
        auto* item = new CCountingItem("i");
        const int result = f.view.InsertItem(item, c.parent ? f[c.parent] : nullptr, c.index);
        EXPECT_EQ(result, c.result) << (c.parent ? c.parent : "top") << " " << c.index;
        if (!result)
        {
            // A refused item must come back unbound. It still belongs to the test, which deletes
            // it; the accepted ones stay with the tree.
            EXPECT_EQ(item->GetViewAnchor(), nullptr);
            delete item;
        }
    }
    EXPECT_EQ(f.Walk(f.view.GetFirstItem(nullptr), [&](CQN_QNTLCViewItem* i) { return f.view.GetNextItem(i); }),
              (Names{"P", "i", "first", "i", "x", "middle", "y", "i"}));
}

TEST(TreeListViewItems, WalksFollowPreOrderAndDisplayOrder)
{
    ViewFixture f;
    BuildFixtureTree(f);
    const auto next = [&](CQN_QNTLCViewItem* i) { return f.view.GetNextItem(i); };
    const auto prev = [&](CQN_QNTLCViewItem* i) { return f.view.GetPrevItem(i); };
    const auto nextShown = [&](CQN_QNTLCViewItem* i) { return f.view.GetNextVisibleItem(i); };
    // Pre-order ignores what is on screen: the collapsed A2a and B1 and the hidden A3 with A3a are
    // all visited. The display walk below skips exactly these four.
    EXPECT_EQ(f.Walk(f.view.GetItem(0), next), (Names{"A", "A1", "A2", "A2a", "A3", "A3a", "B", "B1", "C"}));
    EXPECT_EQ(f.Walk(f["C"], prev), (Names{"C", "B1", "B", "A3a", "A3", "A2a", "A2", "A1", "A"}));
    EXPECT_EQ(f.Walk(f["A"], nextShown), (Names{"A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(f.view.GetLastItem(), f["C"]);
    f.view.ExpandItem(f["B"], 1, 0);
    f.view.ExpandItem(f["C"], 1, 0);
    EXPECT_EQ(f.view.GetLastItem(), f["C"]) << "an expanded element without children ends the walk";
    f.Add("C1", "C");
    // Expanded once more now that C has a child; the last item is then found one level down, at
    // C1.
    f.view.ExpandItem(f["C"], 1, 0);
    EXPECT_EQ(f.view.GetLastItem(), f["C1"]);

    // Indexes start at 0 in pre-order and count collapsed and hidden items. C is 8 and the new C1
    // is 9, so 10 is the first index past the end.
    EXPECT_EQ(f.view.GetItem(8), f["C"]);
    EXPECT_EQ(f.view.GetItem(10), nullptr);
    EXPECT_EQ(f.view.GetItem(-1), nullptr);
    EXPECT_EQ(f.view.GetItemPosition(f["A3a"]), 5);
    EXPECT_EQ(f.view.GetIndexOfItem(f["B1"]), 7);
    // The first child is found although A2 is collapsed; an item without children gives null.
    EXPECT_EQ(f.view.GetFirstItem(f["A2"]), f["A2a"]);
    EXPECT_EQ(f.view.GetFirstItem(f["A1"]), nullptr);
    EXPECT_EQ(f.view.HasChildren(f["A2"]), 1);
    EXPECT_EQ(f.view.IsExpanded(f["A2"]), 0);
    EXPECT_EQ(f.view.IsExpanded(f["A"]), 1);
}

TEST(TreeListViewItems, FindingIsExactAndDepthFirstAndCountsFollowCheckMarks)
{
    ViewFixture f;
    BuildFixtureTree(f);
    // The second item of this name is held only in the local variable, so f["A2a"] still means the
    // one below A2.
    auto* twin = new CCountingItem("A2a");
    f.view.InsertItem(twin, f["B"], static_cast<CQN_QNTLCViewItem*>(nullptr));
    EXPECT_EQ(f.view.FindItemNamed("A2a", nullptr, 1), f["A2a"]) << "depth first: A's branch before B's";
    EXPECT_EQ(f.view.FindItemNamed("A2a", f["B"], 1), twin);
    // With 0 as the last argument the search does not go below the children of the start, here the
    // top level.
    EXPECT_EQ(f.view.FindItemNamed("A2a", nullptr, 0), nullptr) << "not among the top level";
    EXPECT_EQ(f.view.FindItemNamed("a2a", nullptr, 1), nullptr);
    EXPECT_EQ(f.view.FindItemNamed("B1", f["A"], 1), nullptr) << "only below the start item";
    EXPECT_EQ(f.view.FindItemNamed(nullptr, nullptr, 1), nullptr);

    f.view.SetItemCheck(f["A1"], 1);
    f.view.SetItemCheck(f["A2"], 1);
    // Set and then cleared, so that A2 carries the unchecked mark. The items that were never
    // touched are left out of the count of unchecked ones below.
    f.view.SetItemCheck(f["A2"], 0);
    f.view.SetItemCheck(f["A2a"], 1);
    EXPECT_EQ(f.view.GetItemCheck(f["A2"]), 0);
    EXPECT_EQ(f.view.GetItemFlags(f["A2"]) & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED),
              static_cast<DWORD>(QNTE_STATE_UNCHECKED));
    // The answer for a checked item is the state bit itself and not 1, so callers should test for
    // non-zero.
    EXPECT_EQ(f.view.GetItemCheck(f["A1"]), QNTE_STATE_CHECKED);
    int total = 0;
    // Only direct children count: A1, A2 and A3 make the total 3. A1 is the one checked, since A2a
    // lies a level deeper. Asking for 0 finds A2 alone, because A3 has never had a mark.
    // GetCheckCount covers the whole tree and so finds A1 and A2a.
    EXPECT_EQ(f.view.GetCount(f["A"], 1, &total), 1);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(f.view.GetCount(f["A"], 0, &total), 1) << "A2 unchecked";
    EXPECT_EQ(f.view.GetCheckCount(), 2);
}

TEST(TreeListViewItems, HidingInactiveAndIndeterminateStates)
{
    ViewFixture f;
    BuildFixtureTree(f);
    CQN_QNTLCViewItem* item = f["A1"];
    // Hiding must leave neither of the two bits. Showing the item again brings back
    // QNTE_STATE_SHOWN alone, with no request pending.
    f.view.SetItemInvisible(item, 1, 1);
    EXPECT_EQ(f.view.IsItemInvisible(item), 1);
    EXPECT_EQ(f.view.GetItemFlags(item) & (QNTE_STATE_SHOWN | QNTE_STATE_SHOWREQUEST), 0u);
    f.view.SetItemInvisible(item, 0, 0);
    EXPECT_EQ(f.view.IsItemInvisible(item), 0);
    EXPECT_EQ(f.view.GetItemFlags(item) & (QNTE_STATE_SHOWN | QNTE_STATE_SHOWREQUEST),
              static_cast<DWORD>(QNTE_STATE_SHOWN));
    f.view.SetItemInactive(item, 1);
    // Both states are set together and then cleared, so one overwriting the other would show up
    // here.
    f.view.SetItemIndeterminate(item, 1);
    EXPECT_EQ(f.view.IsItemInactive(item), 1);
    EXPECT_EQ(f.view.GetItemIndeterminate(item), QNTE_STATE_INDETERMINATE);
    f.view.SetItemInactive(item, 0);
    f.view.SetItemIndeterminate(item, 0);
    EXPECT_EQ(f.view.IsItemInactive(item), 0);
    EXPECT_EQ(f.view.GetItemIndeterminate(item), 0);
}

TEST(TreeListViewItems, RemovingUnbindsTheWholeBranchAndDeletingDeletesEachItemOnce)
{
    ViewFixture f;
    BuildFixtureTree(f);
    // keep 0: the items stay the host's, none is still bound.
    CQN_QNTLCViewItem* a2 = f["A2"];
    CQN_QNTLCViewItem* a2a = f["A2a"];
    f.view.RemoveItem(a2, 0, 0);
    EXPECT_EQ(a2->GetViewAnchor(), nullptr);
    EXPECT_EQ(a2a->GetViewAnchor(), nullptr);
    EXPECT_TRUE(CCountingItem::Deleted().empty());
    // Nine items less A2 and A2a.
    EXPECT_EQ(f.Control()->GetCount(), 7);
    delete a2;
    delete a2a;
    // Emptied so that the checks below see only what the view deletes.
    CCountingItem::Deleted().clear();

    // A selected parent and a selected child: the branch goes once, what follows it is selected.
    f.view.SelectItem(f["A"], 1, 1);
    // A1 lies inside the branch of A, so deleting one selected item after the other would reach it
    // twice.
    f.view.SelectItem(f["A1"], 1, 1);
    const std::set<const void*> branch{f["A"], f["A1"], f["A3"], f["A3a"]};
    f.view.DeleteSelectedItems();
    EXPECT_EQ(std::set<const void*>(CCountingItem::Deleted().begin(), CCountingItem::Deleted().end()), branch);
    // The set comparison above hides duplicates; the size check is what catches an item deleted
    // twice.
    EXPECT_EQ(CCountingItem::Deleted().size(), branch.size());
    EXPECT_EQ(f.view.GetFirstSelectedItem(), f["B"]);
    EXPECT_EQ(f.view.GetCurSelItem(), f["B"]);
    EXPECT_EQ(f.Control()->GetCount(), 3);

    CCountingItem::Deleted().clear();
    f.view.DeleteItem(f["B"]);
    // The deleted items are compared by address only and never read. A parent has to outlive its
    // children here, so B1 comes before B.
    EXPECT_EQ(CCountingItem::Deleted(), (std::vector<const void*>{f["B1"], f["B"]})) << "children first";
    // Deleting the current item this way leaves none, whereas DeleteSelectedItems moved on to the
    // item after the branch.
    EXPECT_EQ(f.view.GetCurSelItem(), nullptr);

    // Nothing selected: the first item is selected afterwards.
    f.view.SelectItem(nullptr, 0, 0);
    f.Add("D");
    // With nothing selected nothing is deleted: C and D are both still there for DeleteAllItems
    // below.
    f.view.DeleteSelectedItems();
    EXPECT_EQ(f.view.GetFirstSelectedItem(), f["C"]);

    CCountingItem::Deleted().clear();
    f.view.DeleteAllItems();
    EXPECT_EQ(CCountingItem::Deleted().size(), 2u);
    EXPECT_EQ(f.Control()->GetCount(), 0);
}

TEST(TreeListViewItems, RemoveAllLeavesTheItemsToTheHost)
{
    ViewFixture f;
    BuildFixtureTree(f);
    std::vector<CQN_QNTLCViewItem*> all;
    // Collected before the call, because the items have to be deleted by the test once the view
    // has let go of them.
    for (auto& [name, item] : f.items)
        all.push_back(item);
    f.view.RemoveAllItems();
    EXPECT_TRUE(CCountingItem::Deleted().empty());
    for (CQN_QNTLCViewItem* item : all)
    {
        // Checked before the delete, since the item cannot be read afterwards.
        EXPECT_EQ(item->GetViewAnchor(), nullptr);
        delete item;
    }
    EXPECT_EQ(f.Control()->GetCount(), 0);
}

TEST(TreeListViewItems, DestroyingTheControlUnbindsItemsAndForgetsTheCurrentItem)
{
    ViewFixture f;
    BuildFixtureTree(f);
    // Gives the view a current item that could be left behind when its control goes.
    f.view.SelectItem(f["B"], 1, 0);
    ASSERT_EQ(f.view.GetCurSelItem(), f["B"]);
    std::vector<CQN_QNTLCViewItem*> all;
    for (auto& [name, item] : f.items)
        all.push_back(item);

    f.view.Destroy();
    // Destroying the control releases the elements but not the items, so each item must have
    // dropped its pointer to an element that no longer exists.
    for (CQN_QNTLCViewItem* item : all)
        EXPECT_EQ(item->GetViewAnchor(), nullptr);
    EXPECT_TRUE(CCountingItem::Deleted().empty());

    // A view made again starts empty and has no current item left from the released control.
    f.view.CreateWinStyle(f.parent.get(), RECT{0, 0, 300, 400}, 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(f.Control(), nullptr);
    EXPECT_EQ(f.view.GetCurSelItem(), nullptr);
    EXPECT_EQ(f.view.GetCount(), 0);
    // Deleted only now, so that the checks on the new control run while the items still exist.
    for (CQN_QNTLCViewItem* item : all)
        delete item;
}

TEST(TreeListViewItems, SelectionByProgramKeepsTheCurrentItem)
{
    ViewFixture f;
    BuildFixtureTree(f);
    // The -1 is no sign of failure: the next two lines find item 1 selected and current.
    EXPECT_EQ(f.view.SetSel(1, 1, 0), -1);
    EXPECT_EQ(f.view.GetSel(1), 1);
    EXPECT_EQ(f.view.GetCurSel(), 1);
    // A last argument of 1 adds to the selection, 0 replaces it. A null item with 0, as further
    // down, clears it.
    f.view.SelectItem(f["B"], 1, 1);
    EXPECT_EQ(f.view.GetSel(f["A1"]), 1) << "added";
    EXPECT_EQ(f.view.GetCurSelItem(), f["B"]);
    // Taking the current item out of the selection needs a successor, and A1 is the only one still
    // selected.
    f.view.SelectItem(f["B"], 0, 1);
    EXPECT_EQ(f.view.GetCurSelItem(), f["A1"]) << "the current item gave way to the first selected";
    f.view.SelectItem(f["C"], 1, 0);
    EXPECT_EQ(f.view.GetSel(f["A1"]), 0) << "alone";
    f.view.SelectItem(nullptr, 1, 0);
    EXPECT_EQ(f.view.GetFirstSelectedItem(), nullptr);

    // Selecting all also reaches into collapsed branches, such as A2a, and with these arguments it
    // leaves A checked as well.
    f.view.SelectAll(1, 1);
    EXPECT_EQ(f.view.GetSel(f["A2a"]), 1) << "below, with the owner-drawn foreground";
    EXPECT_EQ(f.view.GetItemCheck(f["A"]), QNTE_STATE_CHECKED);
    EXPECT_EQ(f.view.GetCurSelItem(), f["A"]);
    f.view.SelectAll(0, 0);
    EXPECT_EQ(f.view.GetFirstSelectedItem(), nullptr);

    f.view.SelectListEnd(1, 0);
    EXPECT_EQ(f.view.GetCurSelItem(), f["C"]);
    f.view.SelectItem(f["A2"], 1, 0);
    // Extends from A2 to the end along the display order: A2a is collapsed, A3 is hidden and B1 is
    // collapsed, so only B and C are added.
    f.view.SelectListEnd(1, 1);
    std::vector<CQN_QNTLCViewItem*> selected;
    for (CQN_QNTLCViewItem* at = f.view.GetFirstSelectedItem(); at; at = f.view.GetNextSelectedItem(at))
        selected.push_back(at);
    EXPECT_EQ(selected, (std::vector<CQN_QNTLCViewItem*>{f["A2"], f["B"], f["C"]}));
}

TEST(TreeListViewItems, KeyboardSelectionStepsRowsAndLinesOfCellsInEveryMode)
{
    // A 30-item list; in the cell modes a line holds as many cells as the item area is wide or (in
    // mode 5) high.
    for (int mode = 0; mode < eQNTLCViewModeCount; ++mode)
    {
        // A fresh control for each mode, so that no scroll position or selection carries over from
        // the one before.
        ViewFixture f(mode);
        for (int i = 0; i < 30; ++i)
            f.Add(std::to_string(i).c_str());
        f.view.SetBigIconSize(32, 32);
        // Paints at once instead of waiting for the message loop, so the sizes read below come
        // after a paint in this mode.
        RedrawWindow(f.Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        const RECT area = f.view.GetListRect();
        int line = 1;
        if (mode == eQNTLCViewBigIcons || mode == eQNTLCViewBigIconsSmooth)
            line = (area.right - area.left) / (32 + 8);
        else if (mode == eQNTLCViewSmallIcons)
            line = (area.bottom - area.top) / std::max(1, static_cast<int>(f.Control()->GetCellSpacing().cy));
        SCOPED_TRACE(mode);
        f.view.SelectItem(f["5"], 1, 0);
        EXPECT_EQ(f.view.SelectNextItem(0, 0, 0), f["6"]);
        EXPECT_EQ(f.view.SelectNextItem(1, 0, 0), f["5"]);
        EXPECT_EQ(f.view.SelectNextItem(0, 1, 0), f["6"]);
        EXPECT_EQ(f.view.GetSel(f["5"]), 1) << "extended";
        // The extended selection has its fixed end at 5. Stepping back towards it shrinks the
        // range, so 6 is dropped and not merely left behind.
        EXPECT_EQ(f.view.SelectNextItem(1, 1, 0), f["5"]);
        EXPECT_EQ(f.view.GetSel(f["6"]), 0) << "taken back";
        CQN_QNTLCViewItem* down = f.view.SelectNextLine(0, 0, 0);
        ASSERT_NE(down, nullptr);
        // Works only while 5 + line is below 30; a larger window or smaller cells would need more
        // items.
        EXPECT_EQ(f.view.GetIndexOfItem(down), 5 + line);
        EXPECT_EQ(f.view.SelectNextLine(1, 0, 0), f["5"]);
        f.view.SelectListEnd(0, 0);
        EXPECT_EQ(f.view.GetCurSelItem(), f["0"]);
        // At the first item the step returns null and does not wrap round to the end.
        EXPECT_EQ(f.view.SelectNextItem(1, 0, 0), nullptr) << "nothing before the first";
        f.view.SelectListEnd(1, 0);
        EXPECT_EQ(f.view.GetCurSelItem(), f["29"]);
    }
}

TEST(TreeListViewItems, PagingMovesTheSelectionToThePageEdgeThenByPages)
{
    ViewFixture f(eQNTLCViewList);
    // Enough rows that the second page down is not cut short by the end of the list.
    for (int i = 0; i < 60; ++i)
        f.Add(std::to_string(i).c_str());
    RedrawWindow(f.Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
    RECT row{};
    f.view.GetItemRect(f["0"], &row);
    // Measured on the control, because the row height depends on the font in use.
    const int height = row.bottom - row.top;
    ASSERT_GT(height, 0);
    const RECT area = f.view.GetListRect();
    const int perPage = (area.bottom - area.top) / height;
    f.view.SelectItem(f["0"], 1, 0);
    f.view.ScrollSelectionPagewise(1, 0);
    const int edge = f.view.GetIndexOfItem(f.view.GetCurSelItem());
    // The last full row should be index perPage - 1. The range allows one row either way for a
    // partly visible row and rounding: with 19 rows to a page, 17 to 19 pass.
    EXPECT_GE(edge, perPage - 2);
    EXPECT_LE(edge, perPage);
    f.view.ScrollSelectionPagewise(1, 0);
    const int next = f.view.GetIndexOfItem(f.view.GetCurSelItem());
    // From the page edge the selection moves by about a whole page, again with one row of
    // tolerance.
    EXPECT_GE(next - edge, perPage - 1);
    EXPECT_LE(next - edge, perPage + 1);
    f.view.ScrollSelectionPagewise(0, 1);
    EXPECT_LT(f.view.GetIndexOfItem(f.view.GetCurSelItem()), next);
    // The row where the extension began must stay selected while the current item moves up.
    EXPECT_EQ(f.view.GetSel(f[std::to_string(next)]), 1) << "extended back from the start";
}

TEST(TreeListViewItems, CheckBoxesFillEveryModeFirstAndOneModeLater)
{
    ViewFixture f(eQNTLCViewBigIcons);
    auto images = SolidImages(12, {RGB(255, 0, 0), RGB(0, 255, 0)});
    f.view.EnableCheckboxes(eQNTLCCheckBoxes, images.get(), 0, POINT{40, 10}, eQNTLCAnchorRightCentre);
    EXPECT_TRUE(f.view.CheckboxEnabled());
    RECT box{};
    f.view.GetCheckBoxRect(&box);
    // The point is the box's right edge at half height: 40 - 12 = 28 on the left and 10 - 12 / 2 =
    // 4 at the top.
    EXPECT_TRUE(SameItemsRect(box, RECT{28, 4, 40, 16})) << box.left << "," << box.top;
    f.view.EnableCheckboxes(eQNTLCCheckBoxes, images.get(), eQNTLCViewBigIcons, POINT{0, 0}, eQNTLCAnchorLeftTop);
    f.view.GetCheckBoxRect(&box);
    EXPECT_TRUE(SameItemsRect(box, RECT{0, 0, 12, 12}));
    // The list mode still has the position from the first call, so that call reached every mode
    // and the second only the one it named.
    f.view.SetViewMode(eQNTLCViewList);
    f.view.GetCheckBoxRect(&box);
    EXPECT_TRUE(SameItemsRect(box, RECT{28, 4, 40, 16})) << "only mode 4 changed";
    f.view.EnableCheckboxes(eQNTLCCheckBoxes, images.get(), 9, POINT{0, 0}, 0);
    f.view.GetCheckBoxRect(&box);
    EXPECT_TRUE(SameItemsRect(box, RECT{28, 4, 40, 16})) << "a mode outside 0 to 8 changes nothing";

    // The click test: the box (28, 4, 40, 16) moved to its anchor, the row's right edge at its vertical
    // centre, behind the row's indent.
    f.Add("row");
    RedrawWindow(f.Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
    RECT row{};
    f.view.GetItemRect(f["row"], &row);
    const int middle = (row.top + row.bottom) / 2;
    const int indent = (f.Control()->GetStyleFlags() & QNTV_TVS_LINESATROOT) != 0 ? f.view.GetChildIndent() : 0;
    const int right = row.right + indent;
    // The box covers right + 28 to right + 40 and middle + 4 to middle + 16. The first point lies
    // 2 pixels inside; the second is 2 pixels too far left and the third 2 pixels too high.
    EXPECT_EQ(f.view.ClickOnCheckbox(f["row"], POINT{right + 30, middle + 6}), 1);
    EXPECT_EQ(f.view.ClickOnCheckbox(f["row"], POINT{right + 26, middle + 6}), 0);
    EXPECT_EQ(f.view.ClickOnCheckbox(f["row"], POINT{right + 30, middle + 2}), 0);

    auto single = SolidImages(12, {RGB(255, 0, 0)});
    f.view.EnableCheckboxes(eQNTLCCheckBoxes, single.get(), 0, POINT{0, 0}, 0);
    // One image cannot show two states, so the check boxes go off altogether and the rectangle
    // becomes empty.
    EXPECT_FALSE(f.view.CheckboxEnabled());
    f.view.GetCheckBoxRect(&box);
    EXPECT_TRUE(IsRectEmpty(&box));
}

TEST(TreeListViewItems, ParentButtonsBringTheirStyleBitsAndGrowTheIndent)
{
    ViewFixture f;
    constexpr DWORD kButtons = QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_TVS_LINESATROOT | QNTV_DYNAMIC_EXPAND;
    // Smaller than the buttons need, so that the growth shows: a 16-pixel image asks for 16 + 2 =
    // 18.
    f.view.SetChildIndent(10);
    auto images = SolidImages(16, {RGB(255, 0, 0), RGB(0, 0, 255)});
    f.view.EnableParentbuttons(1, images.get());
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, kButtons);
    EXPECT_EQ(f.view.GetChildIndent(), 18);
    f.view.EnableParentbuttons(0, nullptr);
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, 0u);
    // Switching the buttons off removed only the style bits. A null list keeps the images given
    // earlier.
    f.view.EnableParentbuttons(1, nullptr);
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, kButtons) << "the icons are still there";
    auto one = SolidImages(16, {RGB(255, 0, 0)});
    f.view.EnableParentbuttons(1, one.get());
    // A list with too few images is not just ignored: it turns off the buttons that were on before
    // the call.
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, 0u);

    // From a picture: rectangles outside it are refused.
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(32, 16, 24, 0));
    const RECT collapsed{0, 0, 16, 16};
    const RECT expanded{16, 0, 32, 16};
    // The picture is 32 pixels wide and this rectangle ends at 36, so it is refused, and the
    // buttons set up by the previous call go off.
    const RECT outside{20, 0, 36, 16};
    f.view.EnableParentbuttons(1, &picture, &collapsed, &expanded);
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, kButtons);
    f.view.EnableParentbuttons(1, &picture, &collapsed, &outside);
    EXPECT_EQ(f.Control()->GetStyleFlags() & kButtons, 0u);
}

TEST(TreeListViewItems, EditRectanglesFollowTheNameTheColumnAndTheCellLabel)
{
    CRecordingParent parent;
    // Declared after its parent, so it is destroyed first if an ASSERT leaves the test early.
    CEditRectView view;
    view.CreateWinStyle(&parent, RECT{0, 0, 300, 200}, 0, 0, 0, nullptr, nullptr);
    view.SetViewMode(eQNTLCViewColumns);
    // The three lists run in parallel. The numbers 0, 1 and 7 name the columns and need not match
    // their positions, so the last column is asked for as 7.
    view.SetHeaderControlStrings("0,1,7", "1,120,80", "\"\",\"Name\",\"Size\"");
    view.SetViewMode(eQNTLCViewColumns);
    class CSizedItem : public CQN_QNTLCViewItem
    {
      public:
        using CQN_QNTLCViewItem::CQN_QNTLCViewItem;
        using CQN_QNTLCViewItem::GetColumnString;
        const char* GetColumnString(int column) override { return column == 7 ? "12 kB" : nullptr; }
    };
    auto* item = new CSizedItem("name");
    view.AddItem(item);
    // Set by hand to fix the left edge that the name's edit rectangle takes over; its top comes
    // from the row instead.
    item->SetTextRect(RECT{37, 0, 90, 17});
    RECT item_rect{};
    ASSERT_EQ(view.GetItemRect(item, &item_rect), 1);
    RECT rect{};
    CString text;
    ASSERT_TRUE(view.EditLabelRect(item, 1, rect, text));
    EXPECT_EQ(rect.left, 37);
    EXPECT_EQ(rect.top, item_rect.top);
    EXPECT_STREQ(text, "name");

    CHeadCtrlBase* header = view.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // The position of column 7 in the header is found through the number stored in each item's
    // lParam, so the test does not depend on the order of the columns.
    int index = -1;
    for (int i = 0; i < header->GetItemCount(); ++i)
    {
        HDITEMA hd{};
        hd.mask = HDI_LPARAM;
        header->GetItem(i, &hd);
        if (hd.lParam == 7)
            index = i;
    }
    ASSERT_GE(index, 0);
    RECT column{};
    header->GetItemRect(index, &column);
    ASSERT_TRUE(view.EditLabelRect(item, 7, rect, text));
    EXPECT_STREQ(text, "12 kB");
    // The column's left edge is measured in the header and the row's in the view, so the list
    // area's own offset is taken out once.
    EXPECT_EQ(rect.left, item_rect.left - view.GetListRect().left + column.left);
    const SIZE width = view.GetCurrentMinTextExtend("12 kB", DT_SINGLELINE);
    // The width follows the text plus 5 pixels and not the width of the column, and the height is
    // fixed at 20.
    EXPECT_EQ(rect.right, rect.left + width.cx + 5);
    EXPECT_EQ(rect.bottom, rect.top + 20);

    view.SetViewMode(eQNTLCViewBigIconsSmooth);
    // In the cell modes the label lies below the icon, so the top now comes from this text
    // rectangle and no longer from the item's.
    item->SetTextRect(RECT{5, 70, 50, 90});
    ASSERT_TRUE(view.EditLabelRect(item, 1, rect, text));
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.left, 5);
    view.SetViewMode(eQNTLCViewBigIcons);
    ASSERT_EQ(view.GetItemRect(item, &item_rect), 1);
    ASSERT_TRUE(view.EditLabelRect(item, 1, rect, text));
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.left, item_rect.left) << "mode 4 keeps the cell's left";
    // The view deletes the item made with new above, and the control goes before its parent
    // window.
    view.DeleteAllItems();
    view.Destroy();
}

TEST(TreeListViewItems, ScrollingByAPageFollowsTheOrientation)
{
    struct Case
    {
        int mode;
        bool vertical; // the mode's orientation scrolls up and down
    };
    // One mode for each orientation: the list scrolls down, while small icons fill columns and
    // scroll sideways.
    for (const Case& c : {Case{eQNTLCViewList, true}, Case{eQNTLCViewSmallIcons, false}})
    {
        SCOPED_TRACE(c.mode);
        ViewFixture f(c.mode);
        // Enough items to run past one page in either direction; otherwise there would be nothing
        // to scroll.
        for (int i = 0; i < 300; ++i)
            f.Add(std::to_string(i).c_str());
        RedrawWindow(f.Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        const POINT start = f.Control()->GetScrollOffset();
        // The other direction does nothing in this orientation.
        if (c.vertical)
            f.view.ScrollListH(1);
        else
            f.view.ScrollListV(1);
        // Both coordinates are compared, so a call for the wrong direction may not scroll the
        // other way either.
        EXPECT_EQ(f.Control()->GetScrollOffset().x, start.x);
        EXPECT_EQ(f.Control()->GetScrollOffset().y, start.y);
        if (c.vertical)
            f.view.ScrollListV(1);
        else
            f.view.ScrollListH(1);
        RedrawWindow(f.Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        const POINT paged = f.Control()->GetScrollOffset();
        const RECT area = f.view.GetListRect();
        if (c.vertical)
        {
            EXPECT_GT(paged.y, start.y);
            // The upper limit leaves some room beyond one page, here 40 pixels and 200 sideways,
            // so the exact step stays open.
            EXPECT_LE(paged.y - start.y, area.bottom - area.top + 40);
        }
        else
        {
            EXPECT_GT(paged.x, start.x);
            EXPECT_LE(paged.x - start.x, area.right - area.left + 200);
        }
        CQN_QNTLCViewItem* first = f.view.GetFirstVisibleItem();
        ASSERT_NE(first, nullptr);
        // The offset alone could change without the rows following; the first visible item must
        // have moved on as well.
        EXPECT_GT(f.view.GetIndexOfItem(first), 0);
    }
}
