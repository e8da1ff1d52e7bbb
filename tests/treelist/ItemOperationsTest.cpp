// Item operations on a fixture tree: positions in both handle forms, refused links, navigation,
// element data, states, margins, image lists, the view mode and sorting.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
using Texts = std::vector<std::string>;

// Widening through uintptr_t fills the upper half with zeros, so 0xFFFF0000 stays
// 0x00000000FFFF0000 in a 64-bit build. The Windows TVI_ constants are sign-extended there
// (TVI_ROOT is 0xFFFFFFFFFFFF0000), so the two forms differ as pointers and the control has to
// recognise both.
QNTreeElement* Handle32(uint32_t value)
{
    return reinterpret_cast<QNTreeElement*>(static_cast<uintptr_t>(value));
}

// root: a (a1, a2 (a21, a22), a3), b, c (c1)
struct FixtureTree
{
    // Parents go in before their children because each child call needs the parent's handle. A
    // null position appends, so siblings end up in the order of the calls.
    explicit FixtureTree(CQNTreeListBaseV1_19* t) : tree(t)
    {
        a = tree->InsertTextItem("a", nullptr, nullptr);
        b = tree->InsertTextItem("b", nullptr, nullptr);
        c = tree->InsertTextItem("c", nullptr, nullptr);
        a1 = tree->InsertTextItem("a1", a, nullptr);
        a2 = tree->InsertTextItem("a2", a, nullptr);
        a3 = tree->InsertTextItem("a3", a, nullptr);
        a21 = tree->InsertTextItem("a21", a2, nullptr);
        a22 = tree->InsertTextItem("a22", a2, nullptr);
        c1 = tree->InsertTextItem("c1", c, nullptr);
    }
    // Borrowed pointer: the struct has no destructor and frees nothing, so the control must
    // outlive it. The element handles below are valid only as long as the control keeps those
    // elements.
    CQNTreeListBaseV1_19* tree;
    QNTreeElement *a, *b, *c, *a1, *a2, *a3, *a21, *a22, *c1;
};
} // namespace

// Inserts "new" next to "a" and "b" once per way of naming the position, and reads the resulting
// order back from the top level.
TEST(TreeListItems, InsertPositionsInBothHandleForms)
{
    struct Case
    {
        const char* name;
        QNTreeElement* parent;
        QNTreeElement* after; // null: after "b" of the parent
        // The sibling's handle exists only once the loop has built its tree, so the table cannot
        // hold it. When this is set, the loop passes "a" and ignores the after field.
        bool afterSibling;
        Texts expected;
    };
    const Case cases[] = {
        {"first, 64-bit", QNTE_ROOT, QNTE_FIRST, false, {"new", "a", "b"}},
        {"first, 32-bit", Handle32(0xFFFF0000), Handle32(0xFFFF0001), false, {"new", "a", "b"}},
        {"last, 64-bit", QNTE_ROOT, QNTE_LAST, false, {"a", "b", "new"}},
        {"last, 32-bit", Handle32(0xFFFF0000), Handle32(0xFFFF0002), false, {"a", "b", "new"}},
        {"last, null", nullptr, nullptr, false, {"a", "b", "new"}},
        {"after a sibling", nullptr, nullptr, true, {"a", "new", "b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh control per case keeps an earlier "new" out of the child list and makes the
        // count of 3 hold every time.
        TreeFixture fixture;
        QNTreeElement* a = fixture->InsertTextItem("a", nullptr, nullptr);
        fixture->InsertTextItem("b", nullptr, nullptr);
        QNTreeElement* element = fixture->InsertTextItem("new", c.parent, c.afterSibling ? a : c.after);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(ChildTexts(fixture.tree, nullptr), c.expected);
        // A top-level element reports null as its parent, even when it was inserted with an
        // explicit root handle.
        EXPECT_EQ(fixture->GetParentItem(element), nullptr);
        EXPECT_EQ(fixture->GetCount(), 3);
    }
}

// Tries links that must fail and checks after each one that the tree, the element count and the
// manager's in-use count are as before. The order of the rows does not matter, since none of them
// may leave a trace.
TEST(TreeListItems, RefusedLinksChangeNothing)
{
    TreeFixture fixture;
    FixtureTree t(fixture.tree);
    QNTreeElement* detached = t.a2;
    ASSERT_EQ(fixture->RemoveItem(detached), 1);
    // Both baselines are taken after a2 is detached. At this point a2, a21 and a22 are out of the
    // tree but still exist, so they remain part of what a refused link must not disturb.
    const int count = fixture->GetCount();
    const int inUse = fixture.Manager()->GetInUseCount();
    struct Case
    {
        const char* name;
        // The call is wrapped so that it runs inside the loop, between the baselines and the
        // checks. The lambdas capture by reference and rely on fixture, t and detached staying in
        // scope.
        std::function<QNTreeElement*()> insert;
        HRESULT error;
    };
    // E_INVALIDARG answers a position or parent that cannot be used, E_POINTER a missing text or
    // element. Linking a2 below a21 has to be refused because a21 is inside a2: the two would form
    // a ring that no walk from the root reaches.
    const Case cases[] = {
        {"after another parent's child", [&] { return fixture->InsertTextItem("x", t.c, t.a1); }, E_INVALIDARG},
        {"below its own descendant", [&] { return fixture->InsertExistingItem(detached, t.a21, nullptr); },
         E_INVALIDARG},
        {"below itself", [&] { return fixture->InsertExistingItem(detached, detached, nullptr); }, E_INVALIDARG},
        {"an element already linked", [&] { return fixture->InsertExistingItem(t.b, t.c, nullptr); }, E_INVALIDARG},
        {"sort as position", [&] { return fixture->InsertTextItem("x", nullptr, QNTE_SORT); }, E_INVALIDARG},
        {"sort as position, 32-bit", [&] { return fixture->InsertTextItem("x", nullptr, Handle32(0xFFFF0003)); },
         E_INVALIDARG},
        {"sort as parent", [&] { return fixture->InsertTextItem("x", QNTE_SORT, nullptr); }, E_INVALIDARG},
        {"root as position", [&] { return fixture->InsertTextItem("x", nullptr, QNTE_ROOT); }, E_INVALIDARG},
        {"no text", [&] { return fixture->InsertTextItem(nullptr, nullptr, nullptr); }, E_POINTER},
        {"reserved element", [&] { return fixture->InsertExistingItem(QNTE_LAST, nullptr, nullptr); }, E_POINTER},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.insert(), nullptr);
        // Read straight after the refused call, because the next operation on the control may set
        // another error.
        EXPECT_EQ(fixture->GetLastError(0), c.error);
        EXPECT_EQ(fixture->GetCount(), count);
        // Catches an element that was allocated for a refused text insertion and never given back.
        EXPECT_EQ(fixture.Manager()->GetInUseCount(), inUse);
    }
    EXPECT_EQ(ChildTexts(fixture.tree, t.a), (Texts{"a1", "a3"}));
    EXPECT_EQ(ChildTexts(fixture.tree, t.c), (Texts{"c1"}));
    // Linked where it may go, the detached branch comes back whole.
    EXPECT_EQ(fixture->InsertExistingItem(detached, t.c, t.c1), detached);
    // The position was c1, so a2 follows it. The refused attempts on the same element have not
    // made it unusable.
    EXPECT_EQ(ChildTexts(fixture.tree, t.c), (Texts{"c1", "a2"}));
    EXPECT_EQ(ChildTexts(fixture.tree, detached), (Texts{"a21", "a22"}));
    // One more, not three: linking a branch back raises the count by one here, although a2 brings
    // a21 and a22 with it.
    EXPECT_EQ(fixture->GetCount(), count + 1);
}

TEST(TreeListItems, OperationsNeedingAnElementRefuseReservedHandles)
{
    TreeFixture fixture;
    fixture->InsertTextItem("a", nullptr, nullptr);
    const int count = fixture->GetCount();
    // Null, the 32-bit root and last values, and the native root and sort values. None of them
    // names a real element, so operations on a single element must turn them down before following
    // the pointer.
    for (uintptr_t value : {uintptr_t(0), uintptr_t(0xFFFF0000u), uintptr_t(0xFFFF0002u),
                            reinterpret_cast<uintptr_t>(TVI_ROOT), reinterpret_cast<uintptr_t>(TVI_SORT)})
    {
        QNTreeElement* handle = reinterpret_cast<QNTreeElement*>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(fixture->DeleteItem(handle), 0);
        EXPECT_EQ(fixture->GetLastError(0), E_POINTER);
        EXPECT_EQ(fixture->DetachItem(handle), 0);
        EXPECT_EQ(fixture->SetItemText(handle, "x"), 0);
        // All bits set marks failure, because 0 is a value an element may really carry as its
        // data.
        EXPECT_EQ(fixture->GetItemData(handle), ~DWORD_PTR(0));
        EXPECT_EQ(fixture->GetNextSiblingItem(handle), nullptr);
        EXPECT_EQ(fixture->GetCount(), count);
    }
}

// Compares the single-step codes of GetNextItem with full walks in both directions, over a tree
// where a and a2 are open and c is closed.
TEST(TreeListItems, NavigationCodesAndDisplayOrder)
{
    TreeFixture fixture;
    FixtureTree t(fixture.tree);
    fixture->Expand(t.a, TVE_EXPAND);
    fixture->Expand(t.a2, TVE_EXPAND);
    // Expanding c and then collapsing it tests a branch that has been open before. From here c1 is
    // linked but not displayed, so it must not turn up in the display order.
    fixture->Expand(t.c, TVE_EXPAND);
    fixture->Expand(t.c, TVE_COLLAPSE);
    fixture->SetItemState(t.c1, QNTE_STATE_SELECTED, 0); // inside the collapsed branch
    struct Case
    {
        const char* name;
        QNTreeElement* element;
        UINT code;
        QNTreeElement* expected;
    };
    // The codes for next, previous, parent and child follow the links, while TVGN_NEXTVISIBLE
    // follows the display: from a22 it climbs out of a2 to a3. TVGN_PREVIOUSVISIBLE yields null
    // even for b, which does have a3 displayed above it; GetPrevVisibleItem is the call that walks
    // back. The caret search ignores display and finds c1 in its closed branch.
    const Case cases[] = {
        {"root", nullptr, TVGN_ROOT, t.a},
        {"next", t.a1, TVGN_NEXT, t.a2},
        {"next of the last", t.a3, TVGN_NEXT, nullptr},
        {"previous", t.a2, TVGN_PREVIOUS, t.a1},
        {"parent", t.a21, TVGN_PARENT, t.a2},
        {"parent of a top-level element", t.b, TVGN_PARENT, nullptr},
        {"child", t.a, TVGN_CHILD, t.a1},
        {"child of the root", QNTE_ROOT, TVGN_CHILD, t.a},
        {"next visible into children", t.a1, TVGN_NEXTVISIBLE, t.a2},
        {"next visible into a branch", t.a2, TVGN_NEXTVISIBLE, t.a21},
        {"next visible out of a branch", t.a22, TVGN_NEXTVISIBLE, t.a3},
        {"next visible past a collapsed branch", t.c, TVGN_NEXTVISIBLE, nullptr},
        {"previous visible gives nothing", t.b, TVGN_PREVIOUSVISIBLE, nullptr},
        {"drop highlight", t.a, TVGN_DROPHILITE, nullptr},
        {"caret: selected in a collapsed branch", nullptr, TVGN_CARET, t.c1},
        {"unknown code", t.a, 42, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixture->GetNextItem(c.element, c.code), c.expected) << c.name;

    std::vector<QNTreeElement*> forward;
    // Starting from the root handle yields the first displayed element, so the loop needs no
    // special first step. Null after the last element ends it.
    for (QNTreeElement* at = fixture->GetNextVisibleItem(QNTE_ROOT); at; at = fixture->GetNextVisibleItem(at))
        forward.push_back(at);
    EXPECT_EQ(forward, (std::vector<QNTreeElement*>{t.a, t.a1, t.a2, t.a21, t.a22, t.a3, t.b, t.c}));
    std::vector<QNTreeElement*> backward;
    for (QNTreeElement* at = t.c; at; at = fixture->GetPrevVisibleItem(at))
        backward.push_back(at);
    EXPECT_EQ(backward, (std::vector<QNTreeElement*>{t.c, t.b, t.a3, t.a22, t.a21, t.a2, t.a1, t.a}));
    // For the root handle the backward call also gives the first element, not the last, so a
    // backward walk has to start from a real element as the loop above does.
    EXPECT_EQ(fixture->GetPrevVisibleItem(QNTE_ROOT), t.a);

    // A hidden element is passed over with its branch.
    fixture->SetItemStateMasked(t.a2, QNTE_STATE_SHOWREQUEST, 0);
    // The request bit without QNTE_STATE_SHOWN is what hides a2. Its children a21 and a22 keep
    // their own state but drop out with it, so a1 and a3 become neighbours both ways.
    EXPECT_EQ(fixture->GetNextVisibleItem(t.a1), t.a3);
    EXPECT_EQ(fixture->GetPrevVisibleItem(t.a3), t.a1);
}

// Checks the direction codes on a tree in which nothing has been expanded: these steps follow the
// links and do not depend on what is displayed.
TEST(TreeListItems, NeighbourDirections)
{
    TreeFixture fixture;
    FixtureTree t(fixture.tree);
    // Selecting a2, a21 and a3 but not a22 leaves a gap in the run, which gives the selected-chain
    // directions a place to stop.
    fixture->SetItemState(t.a21, QNTE_STATE_SELECTED, 0);
    fixture->SetItemState(t.a2, QNTE_STATE_SELECTED, 0);
    fixture->SetItemState(t.a3, QNTE_STATE_SELECTED, 0);
    struct Case
    {
        const char* name;
        QNTreeElement* element;
        int direction;
        QNTreeElement* expected;
    };
    // Direction 16 goes down while the next element is selected: a1, a2, a21, then a22 is not, so
    // the answer is a21. Direction 8 does the same backwards: from b it takes a3 and stops before
    // a22. If the first step already fails, the start element itself comes back, not null.
    // Direction 4 from a3 lands on a22, the last element inside the previous sibling. Direction 1
    // from a3 gives null, as a3 has neither sibling nor child left and the step does not climb to
    // b.
    const Case cases[] = {
        {"next sibling", t.a1, 1, t.a2},          {"first child when no next sibling", t.a3, 1, nullptr},
        {"first child", t.a2, 2, t.a21},          {"next sibling when no child", t.a1, 2, t.a2},
        {"last reached before", t.a3, 4, t.a22},  {"nothing before the first", t.a1, 4, nullptr},
        {"selected chain down", t.a1, 16, t.a21}, {"selected chain stops at once", t.a3, 16, t.a3},
        {"selected chain back", t.b, 8, t.a3},    {"selected chain back stops at once", t.a3, 8, t.a3},
        {"other direction", t.a1, 3, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(qnlibs::treelist::diagnostics::NeighbourItem(fixture.wnd, c.element, c.direction), c.expected)
            << c.name;
    }
}

// Reads and writes one element through the Windows TVITEMA record, where the mask decides which
// fields count.
TEST(TreeListItems, ItemRecordMasks)
{
    TreeFixture fixture;
    FixtureTree t(fixture.tree);
    fixture->SetItemImage(t.a, 3, 4);
    fixture->SetItemData(t.a, 0x1234);
    TVITEMA item = {};
    item.mask = TVIF_HANDLE | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(t.a);
    ASSERT_EQ(fixture->GetItem(&item), 1);
    // A yes-or-no flag, not a number of children: a has three.
    EXPECT_EQ(item.cChildren, 1);
    EXPECT_EQ(item.iImage, 3);
    EXPECT_EQ(item.iSelectedImage, 4);
    EXPECT_EQ(item.lParam, 0x1234);
    EXPECT_EQ(item.state, QNTE_STATE_SHOWN);
    // The record was passed with no buffer and no length. Unlike the standard tree control, which
    // copies text into the caller's buffer, the call sets the pointer itself, so the caller must
    // neither free it nor write through it.
    EXPECT_EQ(item.pszText, t.a->GetText()); // the element's own buffer

    item = {};
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(t.b);
    item.iImage = 9;
    item.lParam = 77;
    // No stateMask is given, yet both bits are taken over. QNTE_STATE_SHOWN is missing from the
    // word but survives, because the request bit that would let it change is missing too.
    item.state = QNTE_STATE_SELECTED | QNTE_STATE_CHECKED;
    char text[] = "renamed";
    item.pszText = text;
    ASSERT_EQ(fixture->SetItem(&item), 1);
    int image = 0, selected = 0;
    fixture->GetItemImage(t.b, &image, &selected);
    EXPECT_EQ(image, 9);
    // TVIF_SELECTEDIMAGE is not in the mask, so the selected image keeps the -1 it had before, and
    // the zero in the record is not written.
    EXPECT_EQ(selected, -1); // kept
    EXPECT_EQ(fixture->GetItemData(t.b), 77u);
    EXPECT_EQ(fixture->GetItemState(t.b), QNTE_STATE_SHOWN | QNTE_STATE_SELECTED | QNTE_STATE_CHECKED);
    EXPECT_STREQ(fixture->GetItemText(t.b), "renamed");

    // hItem still holds b, but without TVIF_HANDLE in the mask it is not looked at and the call
    // fails as if no element had been named.
    item.mask = TVIF_TEXT; // no handle
    EXPECT_EQ(fixture->GetItem(&item), 0);
    EXPECT_EQ(fixture->GetLastError(0), E_POINTER);
    EXPECT_EQ(fixture->SetItem(nullptr), 0);
}

// Checks three rules for writing a state word: bits outside the writable mask are dropped,
// visibility changes only together with the request bit, and the expanded bit cannot be set this
// way.
TEST(TreeListItems, StateWritesKeepTheirMaskAndTheShownRule)
{
    struct Case
    {
        const char* name;
        DWORD before; // through the request bit
        DWORD request;
        DWORD after;
        // Whether the write must advance the layout generation. It cannot be worked out from
        // before and after: the last row leaves the state as it was and still counts as a layout
        // change.
        bool stale;
    };
    // In the first row every bit except the request is asked for, and only those within 0x5FB
    // arrive. QNTE_STATE_SHOWN is taken out of that mask and added separately because it is there
    // from before, not from the request. The request bit is never stored: the fourth row sends it
    // alone and ends at 0.
    const Case cases[] = {
        {"all writable bits", QNTE_STATE_SHOWN, 0xFFFFFFFF & ~DWORD(QNTE_STATE_SHOWREQUEST),
         QNTE_STATE_SHOWN | (0x5FB & ~DWORD(QNTE_STATE_SHOWN)), true},
        {"shown kept without the request", QNTE_STATE_SHOWN, QNTE_STATE_SELECTED,
         QNTE_STATE_SHOWN | QNTE_STATE_SELECTED, false},
        {"hidden kept without the request", 0, QNTE_STATE_SHOWN | QNTE_STATE_CHECKED, QNTE_STATE_CHECKED, false},
        {"hidden with the request", QNTE_STATE_SHOWN, QNTE_STATE_SHOWREQUEST, 0, true},
        {"shown with the request", 0, QNTE_STATE_SHOWN | QNTE_STATE_SHOWREQUEST, QNTE_STATE_SHOWN, true},
        {"expanded only by expanding", QNTE_STATE_SHOWN, QNTE_STATE_SHOWN | QNTE_STATE_EXPANDED, QNTE_STATE_SHOWN,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TreeFixture fixture;
        QNTreeElement* element = fixture->InsertTextItem("e", nullptr, nullptr);
        // A new element starts out shown. Adding the request bit makes the row's own visibility
        // count, so a before value of 0 really hides the element.
        fixture->SetItemStateMasked(element, c.before | QNTE_STATE_SHOWREQUEST, 0);
        const DWORD before = fixture->GetItemState(element);
        ASSERT_EQ(before, c.before);
        // The write has to start from a layout that is up to date, and the generation is read only
        // afterwards, so that a difference of one can come only from the write under test.
        qnlibs::treelist::diagnostics::MarkLayoutCurrent(fixture.wnd);
        const int generation = fixture->GetLayoutGeneration();
        // The call returns the previous state, not the new one.
        EXPECT_EQ(fixture->SetItemStateWord(element, c.request), before);
        EXPECT_EQ(fixture->GetItemState(element), c.after);
        EXPECT_EQ(fixture->GetLayoutGeneration(), generation + (c.stale ? 1 : 0));
    }
    TreeFixture fixture;
    QNTreeElement* element = fixture->InsertTextItem("e", nullptr, nullptr);
    EXPECT_EQ(fixture->SetItemState(element, QNTE_STATE_INACTIVE | QNTE_STATE_DRAGGABLE, 0), QNTE_STATE_SHOWN);
    // The third argument names the bits to clear. The return value still shows
    // QNTE_STATE_DRAGGABLE because it is the state before the change; the check after
    // SetItemOwnerDrawn shows it gone.
    EXPECT_EQ(fixture->ModifyItemState(element, 0, QNTE_STATE_DRAGGABLE, 0),
              QNTE_STATE_SHOWN | QNTE_STATE_INACTIVE | QNTE_STATE_DRAGGABLE);
    fixture->SetItemOwnerDrawn(element, 1);
    EXPECT_EQ(fixture->GetItemState(element), QNTE_STATE_SHOWN | QNTE_STATE_INACTIVE | QNTE_STATE_OWNERDRAWN);
    // For null the state reads as 0, whereas GetItemData signals failure with all bits set.
    EXPECT_EQ(fixture->GetItemState(nullptr), 0u);
}

// Margins are accepted only if they are not negative and fit into the element; a clip rectangle is
// turned into margins by comparing it with the element's place in the control.
TEST(TreeListItems, MarginsAndClipRectangles)
{
    TreeFixture fixture;
    QNTreeElement* element = fixture->InsertTextItem("e", nullptr, nullptr);
    // The layout makes the element 100 x 20: as wide as the item area, which starts at (5, 7).
    fixture->SetStyleFlags(QNTV_DEFAULT_STYLE & ~QNTV_HEADERCTRL);
    fixture->SetItemHeight(20);
    const RECT area{5, 7, 105, 195};
    fixture->SetLayoutRect(3, &area);
    RECT laidOut = {};
    // The rectangle is relative to the item area, so it starts at (0, 0) although the area starts
    // at (5, 7). The cases below mean something only if the element is exactly 100 x 20, hence the
    // assertion.
    ASSERT_EQ(fixture->GetItemRect(element, &laidOut, 0), 1);
    const RECT expectedRect{0, 0, 100, 20};
    ASSERT_TRUE(EqualRect(&laidOut, &expectedRect));
    struct Case
    {
        const char* name;
        RECT margins;
        int result;
    };
    // The limit is inclusive: 50 + 50 = 100 takes the whole width and passes, while 60 + 41 = 101
    // and 15 + 6 = 21 are one too many.
    const Case cases[] = {
        {"inside", {1, 2, 3, 4}, 1},
        {"whole width", {50, 0, 50, 0}, 1},
        {"wider than the element", {60, 0, 41, 0}, 0},
        {"higher than the element", {0, 15, 0, 6}, 0},
        {"negative", {-1, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        const RECT none{0, 0, 0, 0};
        // Zeroed each time, so that after a refusal zeros show that nothing was stored, and
        // margins left from an accepted case cannot blur the result.
        fixture->SetItemMargins(element, &none);
        EXPECT_EQ(fixture->SetItemMargins(element, &c.margins), c.result) << c.name;
        const RECT expected = c.result ? c.margins : RECT{0, 0, 0, 0};
        EXPECT_TRUE(EqualRect(&element->rcMargins, &expected)) << c.name;
    }
    // The element lies at (5, 7)-(105, 27) of the control.
    const RECT clip{20, 12, 100, 25};
    // Each margin is the distance from the element's edge to the clip: left 20 - 5 = 15, top 12 -
    // 7 = 5, right 105 - 100 = 5, bottom 27 - 25 = 2.
    const RECT clipped{15, 5, 5, 2};
    ASSERT_EQ(fixture->SetItemClipRect(element, &clip), 1);
    EXPECT_TRUE(EqualRect(&element->rcMargins, &clipped));
    // Apart from the element, the empty intersection asks for impossible margins: nothing changes.
    const RECT apart{150, 150, 160, 160};
    // The result is 1 even though the margins stay as they were, so a caller cannot tell from it
    // whether the clip took effect.
    ASSERT_EQ(fixture->SetItemClipRect(element, &apart), 1);
    EXPECT_TRUE(EqualRect(&element->rcMargins, &clipped));
    RECT raw = {};
    // The raw rectangle leaves the margins out: it is still the full 100 x 20 while 15, 5, 5 and 2
    // are in force.
    const RECT stored{0, 0, 100, 20};
    EXPECT_EQ(fixture->GetItemRawRect(element, &raw), 1);
    EXPECT_TRUE(EqualRect(&raw, &stored));
    EXPECT_EQ(fixture->GetItemRawRect(element, nullptr), 0);
}

TEST(TreeListItems, ImageListKinds)
{
    TreeFixture fixture;
    CImageList normal;
    ASSERT_TRUE(normal.Create(QNTLC_IDB_GLYPHS, 16, 4, RGB(255, 0, 255)));
    CImageList threeImages;
    // Integer arithmetic gives 80 / 3 + 1 = 27 pixels per image, so the same bitmap is cut into
    // fewer images than at 16. The assertion below makes sure there are fewer than five, which the
    // glyph case needs.
    ASSERT_TRUE(threeImages.Create(QNTLC_IDB_GLYPHS, 16 * 5 / 3 + 1, 4, RGB(255, 0, 255)));
    ASSERT_LT(threeImages.GetImageCount(), 5);

    // The return value is the list that was set before, so each call here also checks the one
    // before it.
    EXPECT_EQ(fixture->SetImageList(&normal, QNTLC_IMAGELIST_NORMAL), nullptr);
    EXPECT_EQ(fixture->GetImageList(QNTLC_IMAGELIST_NORMAL), &normal);
    EXPECT_EQ(fixture->SetImageList(nullptr, QNTLC_IMAGELIST_NORMAL), &normal);
    EXPECT_EQ(fixture->SetImageList(&normal, QNTLC_IMAGELIST_SELECTED), nullptr);
    EXPECT_EQ(fixture->GetImageList(QNTLC_IMAGELIST_SELECTED), &normal);
    // Glyphs: a short list keeps the control's own; the previous own list reads as null.
    EXPECT_EQ(fixture->SetImageList(&threeImages, QNTLC_IMAGELIST_GLYPHS), nullptr);
    // Null came back from the refused list and comes back from the accepted one below as well.
    // Only reading the list again tells the two apart.
    EXPECT_EQ(fixture->GetImageList(QNTLC_IMAGELIST_GLYPHS), nullptr);
    EXPECT_EQ(fixture->SetImageList(&normal, QNTLC_IMAGELIST_GLYPHS), nullptr);
    EXPECT_EQ(fixture->GetImageList(QNTLC_IMAGELIST_GLYPHS), &normal);
    EXPECT_EQ(fixture->SetImageList(nullptr, QNTLC_IMAGELIST_GLYPHS), &normal);
    for (int kind : {-1, 1, 4})
    {
        EXPECT_EQ(fixture->SetImageList(&normal, kind), nullptr);
        // Null is also the normal answer when no list was set before, so the error code is what
        // identifies a bad kind.
        EXPECT_EQ(fixture->GetLastError(0), E_INVALIDARG);
        EXPECT_EQ(fixture->GetImageList(kind), nullptr);
    }
}

TEST(TreeListItems, LayoutRecordSizeAndViewModeNotification)
{
    TreeFixture fixture;
    tagQNTLC_Layout layout = {};
    layout.mask = QNTLC_LAYOUT_LINECOLOR;
    layout.lineColor = 0x123456;
    // The size must match exactly. 107 and 109 lie on either side of 108, so a record that is too
    // long is refused just like one that is too short.
    for (int size : {0, 107, 109})
    {
        layout.size = size;
        EXPECT_EQ(fixture->SetLayoutProperties(&layout), 0) << size;
    }
    layout.size = sizeof(layout);
    EXPECT_EQ(fixture->SetLayoutProperties(&layout), 1);
    // Cleared so that the colour found afterwards must have come from the control. Size and mask
    // are still set from the write and are used again for the read.
    layout.lineColor = 0;
    fixture->GetLayoutProperties(&layout);
    EXPECT_EQ(layout.lineColor, 0x123456u);

    // Drops whatever the parent received during setup, so the count below covers only the view
    // mode calls.
    fixture.parent->received.clear();
    EXPECT_EQ(fixture->SetViewModeEx(0, 0), 0);
    EXPECT_TRUE(fixture.parent->received.empty());
    // With the second argument set the parent is told even though the mode stays 0. SetViewMode
    // notifies without being asked, which makes two messages in all.
    EXPECT_EQ(fixture->SetViewModeEx(0, 1), 0);
    EXPECT_EQ(fixture->SetViewMode(1), 0);
    EXPECT_EQ(fixture->GetViewMode(), 1);
    ASSERT_EQ(fixture.parent->received.size(), 2u);
    for (const Received& r : fixture.parent->received)
    {
        EXPECT_EQ(r.code, TLCN_VIEWMODECHANGE);
        // Zero in both messages, although the second call switched to mode 1: the argument does
        // not carry the new mode.
        EXPECT_EQ(r.argument, 0);
    }
}

namespace
{
// Column texts from user values: the value's digits in reverse, and the column.
void CALLBACK ColumnText(DWORD_PTR value, char* buffer, int size, const char* column, int* format)
{
    // Checks what the control must hand over: format preset to 2048 and a buffer whose first and
    // last bytes are zero. Otherwise every value gets the same text, the elements compare equal,
    // and the order expected by the sort test fails.
    if (*format != 2048 || buffer[0] != 0 || buffer[size - 1] != 0)
    {
        std::snprintf(buffer, static_cast<size_t>(size), "!bad call");
        return;
    }
    // The letter falls as the value rises: 1 gives 'y', 2 gives 'x', 3 gives 'w'. It wraps every
    // 26 values, so 100 gives 'd' and 200 gives 'h'.
    std::snprintf(buffer, static_cast<size_t>(size), "%c%s", static_cast<char>('a' + (25 - value % 26)), column);
    *format = 0;
    // Overwrites everything from the third byte to the very end, including the zero the control
    // had placed last. The control must therefore limit the text by the buffer size itself. The
    // filling is the same for each value, so the letter still decides.
    std::memset(buffer + 2, 'z', static_cast<size_t>(size - 2)); // no terminator of its own
}

int CALLBACK CompareValues(DWORD_PTR first, DWORD_PTR second, int column, QNTreeElement*)
{
    // Any other column makes all values equal and leaves them unsorted, so a sorted result also
    // proves that the column number was passed through. The difference cannot overflow for the
    // small values used here.
    return column == 5 ? static_cast<int>(first) - static_cast<int>(second) : 0;
}
} // namespace

TEST(TreeListItems, SortChildrenByTextIgnoresCaseAndRecurses)
{
    TreeFixture fixture;
    QNTreeElement* top = fixture->InsertTextItem("top", nullptr, nullptr);
    for (const char* text : {"beta", "Alpha", "gamma", "alpha"})
        fixture->InsertTextItem(text, top, nullptr);
    QNTreeElement* other = fixture->InsertTextItem("other", nullptr, nullptr);
    for (const char* text : {"Z", "y"})
        fixture->InsertTextItem(text, other, nullptr);
    fixture->InsertTextItem("a-top", nullptr, nullptr);

    // The second argument selects ascending order, the third whether the branches below are sorted
    // too.
    EXPECT_EQ(fixture->SortChildren(top, 1, 0), 1);
    EXPECT_EQ(ChildTexts(fixture.tree, top), (Texts{"Alpha", "alpha", "beta", "gamma"})); // equal keys in order
    EXPECT_EQ(fixture->SortChildren(nullptr, 0, 1), 1);
    EXPECT_EQ(ChildTexts(fixture.tree, nullptr), (Texts{"top", "other", "a-top"}));
    // "Alpha" stays ahead of "alpha" in descending order as well, so equal keys keep their order
    // and the list is not simply reversed.
    EXPECT_EQ(ChildTexts(fixture.tree, top), (Texts{"gamma", "beta", "Alpha", "alpha"}));
    // Ignoring case, z comes after y and leads in descending order. Compared by character code,
    // "y" would come first.
    EXPECT_EQ(ChildTexts(fixture.tree, other), (Texts{"Z", "y"}));
}

TEST(TreeListItems, SortChildrenByColumnSortsGrandchildren)
{
    for (bool withCompare : {false, true})
    {
        SCOPED_TRACE(withCompare ? "compare function" : "column texts");
        TreeFixture fixture;
        // Has to run before the callback is set: with neither column texts nor a compare function
        // the sort must report failure.
        EXPECT_EQ(fixture->SortChildrenByColumn(nullptr, 5, 1, 1), 0); // nothing to compare by
        // Set in both rounds. In the second the compare function must win over it, which shows
        // because the two order the values in opposite directions.
        fixture->SetColumnTextCallback(&ColumnText);
        QNTreeElement* folder = fixture->InsertDataItem(100, nullptr, nullptr);
        for (DWORD_PTR value : {3, 1, 2})
            fixture->InsertDataItem(value, folder, nullptr);
        // The first child before sorting, value 3. The handle stays with the element when sorting
        // moves it to the end, so its own children can still be checked through it.
        QNTreeElement* deep = fixture->GetChildItem(folder);
        for (DWORD_PTR value : {20, 10})
            fixture->InsertDataItem(value, deep, nullptr);
        // A folder whose first child has no user value is left as it is.
        QNTreeElement* skipped = fixture->InsertDataItem(200, nullptr, nullptr);
        fixture->InsertDataItem(0, skipped, nullptr);
        fixture->InsertDataItem(9, skipped, nullptr);
        fixture->InsertDataItem(8, skipped, nullptr);

        auto values = [&](QNTreeElement* parent) {
            std::vector<DWORD_PTR> list;
            for (QNTreeElement* at = fixture->GetChildItem(parent ? parent : QNTE_ROOT); at;
                 at = fixture->GetNextSiblingItem(at))
                list.push_back(fixture->GetItemData(at));
            return list;
        };
        // Texts order the values from high to low (the letter falls as the value rises).
        const int ascending = withCompare ? 1 : 0;
        // The fourth argument carries the sort on into deeper levels; without it the children of
        // deep would stay at 20, 10.
        EXPECT_EQ(withCompare ? fixture->SortChildrenByColumnEx(QNTE_ROOT, 5, ascending, 1, &CompareValues)
                              : fixture->SortChildrenByColumn(QNTE_ROOT, 5, ascending, 1),
                  1);
        EXPECT_EQ(values(folder), (std::vector<DWORD_PTR>{1, 2, 3}));
        EXPECT_EQ(values(deep), (std::vector<DWORD_PTR>{10, 20}));
        // Sorted by either method this list would read 0, 8, 9, so the unchanged 0, 9, 8 shows
        // that the folder was skipped.
        EXPECT_EQ(values(skipped), (std::vector<DWORD_PTR>{0, 9, 8}));
        // In the round with column texts, sorting this level as well would put 200 ('h') before
        // 100 ('d').
        EXPECT_EQ(values(nullptr), (std::vector<DWORD_PTR>{100, 200})); // the top level is not sorted
    }
}

// A branch one control detached and another linked (as a list box's kept item is added to a second
// list box) belongs to the second alone: the first neither counts its selection when it takes it
// back later, nor frees it when it goes.
TEST(TreeListItems, ABranchLinkedIntoAnotherControlBelongsToThatOneAlone)
{
    // Declared outside the inner block so that it outlives the first control; the end of that
    // block destroys the first one while this one holds the moved branch.
    TreeFixture second;
    QNTreeElement* moved = nullptr;
    QNTreeElement* movedChild = nullptr;
    {
        TreeFixture first;
        QNTreeElement* back = first->InsertTextItem("back", nullptr, nullptr);
        first->InsertTextItem("back child", back, nullptr);
        moved = first->InsertTextItem("moved", nullptr, nullptr);
        movedChild = first->InsertTextItem("moved child", moved, nullptr);

        // Selected in the second control while it holds the branch, then detached there and taken
        // back by the first: the first counts it.
        ASSERT_EQ(first->RemoveItem(back), 1);
        ASSERT_EQ(second->InsertExistingItem(back, nullptr, nullptr), back);
        // The selection is made here, so the first control never sees it happen and can learn of
        // it only from the element's own state when the branch returns.
        ASSERT_EQ(second->SelectItem(back), 1);
        ASSERT_EQ(second->GetSelectedCount(), 1u);
        ASSERT_EQ(second->DetachItem(back), 1);
        ASSERT_EQ(first->InsertExistingItem(back, nullptr, nullptr), back);
        EXPECT_EQ(first->GetSelectedCount(), 1u);
        EXPECT_EQ(first->GetFirstSelectedItem(), back);
        // Detaching must take the selection out of this control's count and lookup, or it would go
        // on pointing to an element that now belongs to the other.
        EXPECT_EQ(second->GetSelectedCount(), 0u);
        EXPECT_EQ(second->GetFirstSelectedItem(), nullptr);

        // Detached by the first and linked by the second, which keeps it after the first is gone.
        ASSERT_EQ(first->DetachItem(moved), 1);
        ASSERT_EQ(second->InsertExistingItem(moved, nullptr, nullptr), moved);
    }
    // Comes before anything is read from the branch: had the first control freed it on
    // destruction, the text and child checks below would touch dead elements.
    ASSERT_TRUE(second.Manager()->IsElementInUse(moved));
    ASSERT_TRUE(second.Manager()->IsElementInUse(movedChild));
    EXPECT_EQ(std::string(static_cast<const char*>(second->GetItemText(movedChild))), "moved child");
    EXPECT_EQ(ChildTexts(second.tree, nullptr), (Texts{"moved"}));
    const int inUse = second.Manager()->GetInUseCount();
    EXPECT_EQ(second->DeleteItem(moved), 1);
    // Two fewer, for moved and its child: deleting the branch here gives back both elements,
    // although the first control created them.
    EXPECT_EQ(second.Manager()->GetInUseCount(), inUse - 2);
}
