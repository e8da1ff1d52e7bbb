// The tree list's keyboard commands, reached through WM_KEYDOWN: selection steps, Ctrl+A,
// Backspace, Enter, Space, Delete with and without the host's veto, and the key notification.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TreeListTestSupport.h"

using namespace treelisttest;

namespace
{
// Presses a key with the given modifiers held, as GetKeyState reads them.
void Press(CWnd* wnd, UINT key, bool shift = false, bool control = false)
{
    // SetKeyboardState replaces the thread's whole key table, so the current one is read first and
    // only the two modifier entries are changed. The high bit, 0x80, marks a key as down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    // SendMessage returns only after the handler has run, so the modifiers are still held while
    // the key is handled.
    wnd->SendMessage(WM_KEYDOWN, key, 1);
    // Both modifiers are released again, or a Shift or Ctrl from this press would still be held in
    // the next one.
    keys[VK_SHIFT] = 0;
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

// Joins the texts of the selected rows in display order, each followed by a space, so b and c give
// "b c " and no selection gives "". It steps through visible items only, so a selected element
// inside a collapsed branch would be missing from the result.
std::string Selected(CQNTreeListBaseV1_19* tree)
{
    std::string texts;
    for (QNTreeElement* at = tree->GetNextVisibleItem(QNTE_ROOT); at; at = tree->GetNextVisibleItem(at))
        if (tree->GetItemState(at) & QNTE_STATE_SELECTED)
            texts += std::string(at->GetText()) + " ";
    return texts;
}

// a (b, c (d)), e; everything expanded.
struct KeyFixture
{
    explicit KeyFixture(DWORD style)
    {
        // The keyboard flag is added here, so a case's style lists only what it varies.
        tree->SetStyleFlags(style | QNTV_ENABLEKEYBOARD);
        const RECT area{0, 0, 200, 200};
        tree->SetLayoutRect(3, &area);
        a = tree->InsertTextItem("a", nullptr, nullptr);
        b = tree->InsertTextItem("b", a, nullptr);
        c = tree->InsertTextItem("c", a, nullptr);
        d = tree->InsertTextItem("d", c, nullptr);
        e = tree->InsertTextItem("e", nullptr, nullptr);
        // Expanding everything makes b, c and d visible, which both the arrow steps and Selected()
        // depend on.
        tree->ExpandRecursive(QNTE_ROOT, TVE_EXPAND, 1);
    }
    TreeFixture tree;
    QNTreeElement *a, *b, *c, *d, *e;
};
} // namespace

TEST(TreeListKeys, SelectionStepsInTreeMode)
{
    struct Case
    {
        const char* name;
        DWORD style;
        int start; // index of a..e selected first, -1 none
        UINT key;
        bool shift;
        bool control;
        // Compared with the result of Selected(), hence the trailing space after each name.
        const char* selected;
    };
    // From d, Left and Right both end on a, the first row, not on the parent c; Backspace is the
    // key that goes to the parent. Ctrl+A without multiple selection leaves just e, the last row.
    const Case cases[] = {
        {"down", 0, 1, VK_DOWN, false, false, "c "},
        {"up", 0, 2, VK_UP, false, false, "b "},
        {"down without a focus", 0, -1, VK_DOWN, false, false, "a "},
        {"left in tree mode", 0, 3, VK_LEFT, false, false, "a "},
        {"right in tree mode", 0, 3, VK_RIGHT, false, false, "a "},
        {"shift down adds", QNTV_MULTIPLE_SELECTION, 1, VK_DOWN, true, false, "b c "},
        {"shift without multiple selection", 0, 1, VK_DOWN, true, false, "c "},
        {"ctrl+a", QNTV_MULTIPLE_SELECTION, 0, 'A', false, true, "a b c d e "},
        {"ctrl+a alone", 0, 0, 'A', false, true, "e "},
        {"backspace", 0, 3, VK_BACK, false, false, "c "},
    };
    for (const Case& c : cases)
    {
        // A new tree for each case keeps one case's selection out of the next.
        KeyFixture f(c.style);
        // The order must match the indices in Case::start: 0 is a, 4 is e.
        QNTreeElement* elements[] = {f.a, f.b, f.c, f.d, f.e};
        if (c.start >= 0)
            f.tree->SelectItem(elements[c.start]);
        Press(f.tree.wnd, c.key, c.shift, c.control);
        EXPECT_EQ(Selected(f.tree.tree), c.selected) << c.name;
    }
}

TEST(TreeListKeys, EnterSpaceAndTheKeyNotification)
{
    KeyFixture f(QNTV_CHECKBOXES | QNTV_KEYBOARDNOTIFICATION);
    f.tree->SetItemStateMasked(f.c, QNTE_STATE_SHOWN | QNTE_STATE_CHECKED, 0);
    f.tree->SelectItem(f.c);
    // Drops what the setup calls above may have sent, so that the checks below see only what Space
    // causes.
    f.tree.parent->received.clear();
    Press(f.tree.wnd, VK_SPACE);
    EXPECT_EQ(f.tree->GetItemState(f.c) & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED), DWORD(QNTE_STATE_UNCHECKED));
    bool stateChanged = false;
    bool keyboard = false;
    // The flags accumulate over all messages, so neither the order nor the number of notifications
    // matters.
    for (const Received& r : f.tree.parent->received)
    {
        stateChanged = stateChanged || (r.code == TLCN_STATECHANGED && r.argument == reinterpret_cast<LPARAM>(f.c));
        keyboard = keyboard || r.code == TLCN_KEYBOARD;
    }
    EXPECT_TRUE(stateChanged);
    EXPECT_TRUE(keyboard);
    // Space toggles; a box with both bits counts as checked and becomes unchecked.
    const DWORD both = QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED;
    // Each pair is the box state before Space and the one expected after it.
    const DWORD toggles[][2] = {{QNTE_STATE_UNCHECKED, QNTE_STATE_CHECKED}, {both, QNTE_STATE_UNCHECKED}};
    for (const auto& toggle : toggles)
    {
        // Only the two check bits are replaced; the element's other state bits are passed back as
        // they were.
        f.tree->SetItemStateMasked(f.c, (f.tree->GetItemState(f.c) & ~both) | toggle[0], 0);
        Press(f.tree.wnd, VK_SPACE);
        EXPECT_EQ(f.tree->GetItemState(f.c) & both, toggle[1]) << toggle[0];
    }
    // c has the child d and starts expanded, so the first Enter collapses it and the second
    // expands it again.
    Press(f.tree.wnd, VK_RETURN);
    EXPECT_EQ(f.tree->GetItemState(f.c) & QNTE_STATE_EXPANDED, 0u);
    Press(f.tree.wnd, VK_RETURN);
    EXPECT_NE(f.tree->GetItemState(f.c) & QNTE_STATE_EXPANDED, 0u);
}

TEST(TreeListKeys, DeleteFreesEachElementOnceAndHearsTheHost)
{
    struct Case
    {
        const char* name;
        DWORD extended;
        bool veto;
        int remaining;
    };
    // Deleting c, d and e from the five elements leaves a and b, hence 2; a refused delete leaves
    // all 5.
    const Case cases[] = {
        {"deleted", 0, false, 2},
        {"host keeps them", 0, true, 5},
        {"keyboard delete off", QNTVX_NO_KEYBOARD_DELETE, false, 5},
    };
    for (const Case& c : cases)
    {
        KeyFixture f(QNTV_MULTIPLE_SELECTION);
        f.tree->SetExtendedStyleFlags(c.extended);
        // Taken after the fixture has inserted its elements, as the baseline for the check at the
        // end.
        const int inUse = f.tree.Manager()->GetInUseCount();
        // The host's veto travels in the notification's value field, not in the return value,
        // which is 0 either way.
        f.tree.parent->answer = [&c](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_REMOVE && c.veto)
                reinterpret_cast<TLCNINFO*>(argument)->value |= TLCNINFO_FLAG_KEEP;
            return 0;
        };
        // A parent and its own child selected: the child goes with its parent's branch.
        f.tree->SelectItem(f.c);
        f.tree->ModifyItemState(f.d, QNTE_STATE_SELECTED, 0, 0);
        f.tree->ModifyItemState(f.e, QNTE_STATE_SELECTED, 0, 0);
        Press(f.tree.wnd, VK_DELETE);
        EXPECT_EQ(f.tree->GetCount(), c.remaining) << c.name;
        // With three elements removed the count must drop by exactly 5 - 2 = 3. Freeing d twice,
        // once with c's branch and once for its own selection, or not at all, would show here.
        EXPECT_EQ(f.tree.Manager()->GetInUseCount(), inUse - (5 - c.remaining)) << c.name;
    }
}

TEST(TreeListKeys, KeysWithNoneOrOneSelectedWalkNoElements)
{
    // 3,000 rows: with nothing selected and with one row selected, the focused element, the count
    // and the first selected element are known without walking the rows.
    TreeFixture tree;
    tree->SetStyleFlags(QNTV_ENABLEKEYBOARD | QNTV_MULTIPLE_SELECTION);
    const RECT area{0, 0, 200, 200};
    tree->SetLayoutRect(3, &area);
    std::vector<QNTreeElement*> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(tree->InsertTextItem("row", nullptr, nullptr));
    tree->GetWholeTreeDimension(nullptr);
    namespace diag = qnlibs::treelist::diagnostics;
    struct Step
    {
        UINT key;
        QNTreeElement* selected; // afterwards
    };
    // Reset once, before the first key, so each zero read below covers all the steps up to that
    // point.
    diag::ResetSelectionWalked();
    // The steps build on each other: the first four keys leave nothing selected, the first Down
    // selects row 0 and the second row 1. Page Down then keeps row 1, Up returns to row 0, and
    // Subtract leaves it selected.
    for (const Step& step : {Step{VK_NEXT, nullptr}, Step{VK_END, nullptr}, Step{VK_HOME, nullptr},
                             Step{VK_ADD, nullptr}, Step{VK_DOWN, rows[0]}, Step{VK_DOWN, rows[1]},
                             Step{VK_NEXT, rows[1]}, Step{VK_UP, rows[0]}, Step{VK_SUBTRACT, rows[0]}})
    {
        tree.wnd->SendMessage(WM_KEYDOWN, step.key, 1);
        EXPECT_EQ(tree->GetNextItem(nullptr, TVGN_CARET), step.selected) << step.key;
        EXPECT_EQ(tree->GetFirstSelectedItem(), step.selected) << step.key;
        EXPECT_EQ(tree->GetSelectedCount(), step.selected ? 1u : 0u) << step.key;
        EXPECT_EQ(diag::ReadSelectionWalked(), 0) << step.key;
    }
    // A second selected element makes the questions walk again, and they still answer right.
    tree->ModifyItemState(rows[2000], QNTE_STATE_SELECTED, 0, 0);
    EXPECT_EQ(tree->GetSelectedCount(), 2u);
    // Deselecting row 0 leaves row 2000 as the only selected one, and the caret query has to find
    // it.
    tree->ModifyItemState(rows[0], 0, QNTE_STATE_SELECTED, 0);
    EXPECT_EQ(tree->GetNextItem(nullptr, TVGN_CARET), rows[2000]);
    // Also shows that the counter does count, without which the zeros above would prove nothing.
    EXPECT_GT(diag::ReadSelectionWalked(), 0);
}
