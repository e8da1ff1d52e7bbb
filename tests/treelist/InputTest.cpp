// The tree list's input and scrolling: window messages, click selection, expand-button and
// check-box hits, hit-test margins and labels, double clicks, tool tips, the label editor, and the
// scrolling steps with their timing.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "QN_Fader.h"
#include "QN_LabelDlg.h"
#include "QnTestCapture.h"
#include "TreeListTestSupport.h"
#include "detail/QNControlHooks.h"

using namespace treelisttest;

namespace
{
DWORD g_clock = 1000;
DWORD TestClock()
{
    return g_clock;
}

// Rows a, b, c, d, e of 20 pixels in a 200 x 100 item area at the top of the control.
struct InputFixture
{
    explicit InputFixture(DWORD style)
    {
        tree->SetStyleFlags(style);
        tree->SetItemHeight(20);
        const RECT area{0, 0, 200, 100};
        tree->SetLayoutRect(3, &area);
        for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h"})
            rows.push_back(tree->InsertTextItem(text, nullptr, nullptr));
        tree.wnd->SetFocus();
    }
    std::string Selected()
    {
        std::string texts;
        for (QNTreeElement* row : rows)
            if (tree->GetItemState(row) & QNTE_STATE_SELECTED)
                texts += row->GetText();
        return texts;
    }
    std::vector<int> Codes(int code)
    {
        std::vector<int> arguments;
        for (const Received& r : tree.parent->received)
            if (r.code == code)
                arguments.push_back(static_cast<int>(r.argument));
        return arguments;
    }
    void Click(UINT down, UINT up, POINT point, UINT keys)
    {
        tree.wnd->SendMessage(down, keys | (down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON),
                              MAKELPARAM(point.x, point.y));
        tree.wnd->SendMessage(up, keys, MAKELPARAM(point.x, point.y));
    }
    int PositionY()
    {
        RECT rect = {};
        tree->GetItemRect(rows[0], &rect, 0);
        return -rect.top;
    }
    TreeFixture tree;
    std::vector<QNTreeElement*> rows;
};
} // namespace

TEST(TreeListInput, MessagesAndSmallOperations)
{
    InputFixture f(0);
    EXPECT_EQ(f.tree.wnd->SendMessage(WM_GETDLGCODE), LRESULT(DLGC_WANTALLKEYS));
    EXPECT_EQ(f.tree.wnd->SendMessage(WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(f.tree->EnableItemTooltips(1, 250), 3);
    EXPECT_EQ(f.tree->SetScrollButtonFlags(1, 0, 0x2, 0x3), DWORD(0x1015));
    EXPECT_EQ(f.tree->GetScrollButtonFlags(1, 0), DWORD(0x1016));
    EXPECT_EQ(f.tree->GetScrollFader(2), nullptr);
    // Focus: 33 with 0 on leaving, with 1 on coming back.
    f.tree.parent->received.clear();
    f.tree.parent->SetFocus();
    f.tree.wnd->SetFocus();
    EXPECT_EQ(f.Codes(TLCN_SETFOCUS), (std::vector<int>{0, 1}));
    // The forwarded wheel is ignored while the control has the focus; the real one is not.
    f.tree->SetStyleFlags(QNTV_SCROLL_LINE_BY_LINE);
    f.tree.wnd->SendMessage(0x4E0, static_cast<WPARAM>(static_cast<WORD>(-120)), 0);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 0);
    f.tree.wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_GT(f.tree->GetScrollOffset().y, 0);
}

TEST(TreeListInput, ClickSelection)
{
    struct Case
    {
        UINT keys;
        DWORD style;
        bool selected;
        bool right;
        const char* result;
    };
    const DWORD M = QNTV_MULTIPLE_SELECTION;
    const DWORD A = QNTV_ALTERNATE_SELECTION;
    const Case cases[] = {
        {0, M, false, false, "c"},        {0, A, false, false, "c"},
        {MK_CONTROL, M, false, false, "ac"}, {MK_CONTROL, A, false, false, "c"},
        {MK_SHIFT, M, false, false, "abc"}, {MK_SHIFT, A, false, false, "c"},
        {0, M, true, false, "c"},         {0, A, true, false, ""},
        {MK_CONTROL, M, true, false, "a"}, {MK_CONTROL, A, true, false, ""},
        {MK_SHIFT, M, true, false, "abc"}, {MK_SHIFT, A, true, false, ""},
        {0, M, false, true, "c"},         {0, A, false, true, "c"},
        {MK_CONTROL, M, false, true, "ac"}, {MK_CONTROL, A, false, true, "c"},
        {MK_SHIFT, M, false, true, "abc"}, {MK_SHIFT, A, false, true, "c"},
        {0, M, true, true, "ac"},         {0, A, true, true, "a"},
        {MK_CONTROL, M, true, true, "a"}, {MK_CONTROL, A, true, true, "a"},
        {MK_SHIFT, M, true, true, "abc"}, {MK_SHIFT, A, true, true, "a"},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::string(c.right ? "right" : "left") + (c.selected ? " selected" : " unselected") +
                                 " keys " + std::to_string(c.keys) + (c.style == M ? " multiple" : " alternate");
        InputFixture f(c.style);
        f.tree->ModifyItemState(f.rows[0], QNTE_STATE_SELECTED, 0, 0);
        if (c.selected)
            f.tree->ModifyItemState(f.rows[2], QNTE_STATE_SELECTED, 0, 0);
        f.tree.parent->received.clear();
        if (c.right)
            f.Click(WM_RBUTTONDOWN, WM_RBUTTONUP, POINT{30, 50}, c.keys);
        else
            f.Click(WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{30, 50}, c.keys);
        EXPECT_EQ(f.Selected(), c.result) << name;
        const std::vector<int> arguments = f.Codes(TLCN_SELCHANGE);
        ASSERT_FALSE(arguments.empty()) << name;
        EXPECT_EQ(arguments.front(), c.right ? 4 : 2) << name;
    }
}

TEST(TreeListInput, ButtonAndCheckBoxHitsAndTheVeto)
{
    InputFixture f(QNTV_TVS_HASBUTTONS | QNTV_CHECKBOXES);
    QNTreeElement* child = f.tree->InsertTextItem("child", f.rows[0], nullptr);
    (void)child;
    f.tree->SetItemStateMasked(f.rows[1], QNTE_STATE_SHOWN | QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED, 0);
    // The expand button of a: the first button column.
    f.Click(WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{5, 10}, 0);
    EXPECT_NE(f.tree->GetItemState(f.rows[0]) & QNTE_STATE_EXPANDED, 0u);
    EXPECT_EQ(f.Selected(), "");
    // b is now the third row; its check box lies one button column in. Both bits: unchecked.
    f.tree.parent->received.clear();
    f.Click(WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{25, 50}, 0);
    EXPECT_EQ(f.tree->GetItemState(f.rows[1]) & 0x60, 0x40u);
    EXPECT_EQ(f.Codes(TLCN_STATEWILLBECHANGED).size(), 1u);
    EXPECT_EQ(f.Codes(TLCN_STATECHANGED).size(), 1u);
    // Refused by the host's switch: asked, not changed.
    f.tree->AllowStateChange(0);
    f.tree.parent->received.clear();
    f.Click(WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{25, 50}, 0);
    EXPECT_EQ(f.tree->GetItemState(f.rows[1]) & 0x60, 0x40u);
    EXPECT_EQ(f.Codes(TLCN_STATEWILLBECHANGED).size(), 1u);
    EXPECT_TRUE(f.Codes(TLCN_STATECHANGED).empty());
}

TEST(TreeListInput, HitTestMarginsHostAnswersAndIconLabels)
{
    InputFixture f(0);
    EXPECT_EQ(f.tree->HitTest(POINT{30, 50}), f.rows[2]);
    EXPECT_EQ(f.tree->HitTest(POINT{30, 150}), nullptr); // outside the item area
    const RECT margins{40, 0, 0, 0};
    ASSERT_EQ(f.tree->SetItemMargins(f.rows[2], &margins), 1);
    EXPECT_EQ(f.tree->HitTest(POINT{30, 50}), f.rows[2]);
    f.tree->SetExtendedStyleFlags(QNTVX_HITTEST_MARGINS);
    EXPECT_EQ(f.tree->HitTest(POINT{30, 50}), nullptr);
    EXPECT_EQ(f.tree->HitTest(POINT{50, 50}), f.rows[2]);
    // The host's answer decides with QNTVX_HITTEST_NOTIFY: bit 0x2 refuses every element.
    f.tree->SetExtendedStyleFlags(QNTVX_HITTEST_NOTIFY);
    f.tree.parent->answer = [](int code, LPARAM argument) -> LRESULT {
        if (code == TLCN_HITTEST)
            reinterpret_cast<DWORD*>(argument)[8] = 0x2; // after element, point and rectangle
        return 0;
    };
    EXPECT_EQ(f.tree->HitTest(POINT{50, 50}), nullptr);
    EXPECT_EQ(f.Codes(TLCN_HITTEST).size(), 8u);
    f.tree.parent->answer = nullptr;
    f.tree->SetExtendedStyleFlags(0);
    // Icon mode: the icon 10 pixels below the cell's top, centred; the rest is the label.
    f.tree->SetViewMode(QNTLC_VIEW_ICONS);
    f.tree->SetCellSpacing(SIZE{64, 64});
    f.tree.wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(32, 20));
    f.tree.wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(32, 20));
    EXPECT_EQ(f.Selected(), "a");
    EXPECT_EQ(f.tree->HitTest(POINT{32, 60}), f.rows[0]);
}

TEST(TreeListInput, DoubleClickWithTheHostsExpansionAnswer)
{
    InputFixture f(QNTV_DYNAMIC_EXPAND);
    f.tree.parent->answer = [](int, LPARAM) -> LRESULT { return 0; };
    f.tree.wnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 10));
    EXPECT_EQ(f.tree->GetItemState(f.rows[0]) & QNTE_STATE_EXPANDED, 0u);
    EXPECT_EQ(f.Codes(TLCN_CANEXPAND).size(), 1u);
    EXPECT_EQ(f.Codes(TLCN_LBUTTONDBLCLK).size(), 1u);
    EXPECT_TRUE(f.Codes(TLCN_EXPAND).empty());
}

TEST(TreeListInput, ItemTooltipsComeAfterTheDelay)
{
    InputFixture f(0);
    RECT window = {};
    f.tree.wnd->GetWindowRect(&window);
    POINT before = {};
    GetCursorPos(&before);
    SetCursorPos(window.left + 30, window.top + 30);
    f.tree->EnableItemTooltips(1, 250); // three ticks
    f.tree.wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    f.tree.parent->received.clear();
    for (int tick = 0; tick < 3; ++tick)
        f.tree.wnd->SendMessage(WM_TIMER, 1, 0);
    const std::vector<int> tips = f.Codes(TLCN_ITEMFORTOOLTIP);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(reinterpret_cast<QNTreeElement*>(static_cast<LPARAM>(tips[0])) == f.rows[1], true);
    // Leaving the element after the tip showed hides it.
    f.tree.wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 70));
    const std::vector<int> after = f.Codes(TLCN_ITEMFORTOOLTIP);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], 0);
    // An element deleted while it is counted is not reported.
    f.tree->DeleteItem(f.rows[3]);
    f.tree.parent->received.clear();
    for (int tick = 0; tick < 3; ++tick)
        f.tree.wnd->SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(f.Codes(TLCN_ITEMFORTOOLTIP).empty());
    SetCursorPos(before.x, before.y);
}

namespace
{
bool PumpUntil(const std::function<bool()>& done)
{
    const DWORD deadline = GetTickCount() + 3000;
    while (!done() && GetTickCount() < deadline)
    {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxPumpMessage();
        else
            Sleep(1);
    }
    return done();
}
} // namespace

TEST(TreeListInput, LabelEditorEndsWithTheEditedTextOrACancel)
{
    struct Case
    {
        UINT key;
        int code;
    };
    for (const Case c : {Case{VK_RETURN, TLCN_EDITLABEL}, Case{VK_ESCAPE, TLCN_EDITLABELCANCEL}})
    {
        InputFixture f(0);
        f.rows[2]->nCachedWidth = 400;
        f.tree->InvalidateItemSize(f.rows[2]);
        std::string edited;
        DWORD_PTR param = 0;
        int seen = -1;
        f.tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_EDITLABEL || code == TLCN_EDITLABELCANCEL)
            {
                const auto* info = reinterpret_cast<const TLCNINFO*>(argument);
                seen = code;
                param = info->param;
                edited = info->value ? reinterpret_cast<const char*>(info->value) : "";
            }
            return 0;
        };
        CQN_LabelDlg* editor = f.tree->EditLabel(f.rows[2], "new text", nullptr);
        ASSERT_NE(editor, nullptr);
        RECT placed = {};
        editor->GetWindowRect(&placed);
        f.tree.wnd->ScreenToClient(&placed);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.right - placed.left, 150);
        const HWND edit = ::GetDlgItem(editor->GetSafeHwnd(), CQN_LabelDlg::EditId);
        ::PostMessageA(edit, WM_KEYDOWN, c.key, 1);
        EXPECT_TRUE(PumpUntil([&] { return seen != -1; }));
        EXPECT_EQ(seen, c.code);
        EXPECT_EQ(param, reinterpret_cast<DWORD_PTR>(f.rows[2]));
        if (c.code == TLCN_EDITLABEL)
        {
            EXPECT_EQ(edited, "new text");
        }
        EXPECT_STREQ(f.rows[2]->GetText(), "c");
    }
}

// An open edit ends before its element or the control goes, as a loss of focus ends it (the text
// kept): the host hears of it from a whole control (its window still shown), with the element still in
// the tree, and before the removal's report; what does not touch the edited element leaves it open.
TEST(TreeListInput, TheLabelEditEndsBeforeItsElementOrTheControlGoes)
{
    struct Case
    {
        const char* what;
        std::function<void(InputFixture&, QNTreeElement* edited)> act;
        bool ends;
    };
    const Case cases[] = {
        {"the edited element deleted", [](InputFixture& f, QNTreeElement* edited) { f.tree->DeleteItem(edited); },
         true},
        {"its parent deleted",
         [](InputFixture& f, QNTreeElement* edited) { f.tree->DeleteItem(f.tree->GetParentItem(edited)); }, true},
        {"every element deleted", [](InputFixture& f, QNTreeElement*) { f.tree->DeleteAllItems(); }, true},
        {"the control released",
         [](InputFixture& f, QNTreeElement*) { DestroyTreeListCtrl(std::exchange(f.tree.wnd, nullptr)); }, true},
        {"another element edited",
         [](InputFixture& f, QNTreeElement*) { EXPECT_NE(f.tree->EditLabel(f.rows[4], "other", nullptr), nullptr); },
         true},
        {"another element deleted", [](InputFixture& f, QNTreeElement*) { f.tree->DeleteItem(f.rows[4]); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InputFixture f(0);
        // The edited element is a child of the second row.
        QNTreeElement* edited = f.tree->InsertTextItem("child", f.rows[1], nullptr);
        f.tree->Expand(f.rows[1], TVE_EXPAND);
        const HWND control = f.tree.wnd->GetSafeHwnd();
        std::vector<std::string> heard;
        f.tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_ENTRYREMOVED)
                heard.emplace_back("removed");
            if (code != TLCN_EDITLABEL && code != TLCN_EDITLABELCANCEL)
                return 0;
            const auto* info = reinterpret_cast<const TLCNINFO*>(argument);
            const auto* element = reinterpret_cast<QNTreeElement*>(info->param);
            std::string report = code == TLCN_EDITLABEL ? "edited " : "cancelled ";
            report += element == edited ? std::string(element->GetText()) : "another element";
            report += info->value ? std::string(" to ") + reinterpret_cast<const char*>(info->value) : "";
            if (!::IsWindowVisible(control))
                report += " from a control that is going";
            heard.push_back(report);
            return 0;
        };
        CQN_LabelDlg* editor = f.tree->EditLabel(edited, "renamed", nullptr);
        ASSERT_NE(editor, nullptr);
        const HWND editorWindow = editor->GetSafeHwnd();
        c.act(f, edited);
        if (c.ends)
        {
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.front(), "edited child to renamed");
            EXPECT_FALSE(::IsWindow(editorWindow));
        }
        else
        {
            EXPECT_EQ(heard, std::vector<std::string>{"removed"});
            EXPECT_TRUE(::IsWindow(editorWindow));
        }
        // An edit still open ends as the fixture releases the control, after this case's records.
        f.tree.parent->answer = nullptr;
    }
}

TEST(TreeListScroll, SmoothStepsWheelFactorsSnappingAndPaging)
{
    qngui::controls::detail::SetControlClockForTesting(&TestClock);
    {
        InputFixture f(QNTV_USE_SMOOTH_SCROLLING);
        f.tree->SetExtendedStyleFlags(QNTVX_SCROLL_VERT_PIXEL_LINE);
        for (int i = 0; i < 20; ++i)
            f.tree->InsertTextItem("more", nullptr, nullptr);
        g_clock = 1000;
        f.tree.wnd->SendMessage(WM_TIMER, 3, 0);
        f.tree->SetScrollOffset(POINT{0, 100}, 0);
        EXPECT_EQ(f.tree->GetScrollOffset().y, 100);
        EXPECT_EQ(f.PositionY(), 0);
        g_clock += 30;
        f.tree.wnd->SendMessage(WM_TIMER, 3, 0);
        EXPECT_EQ(f.PositionY(), 52); // (1 - e^-0.75) of 100
    }
    {
        // Wheel notches 10 ms apart scroll three lines, 200 ms apart one.
        InputFixture f(QNTV_ENABLEKEYBOARD);
        for (int i = 0; i < 40; ++i)
            f.tree->InsertTextItem("more", nullptr, nullptr);
        g_clock = 5000;
        f.tree.wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        const int first = f.tree->GetScrollOffset().y;
        g_clock += 10;
        f.tree.wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(f.tree->GetScrollOffset().y - first, 60);
        g_clock += 200;
        const int before = f.tree->GetScrollOffset().y;
        f.tree.wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(f.tree->GetScrollOffset().y - before, 20);
        // A target inside a row snaps to the next row's top.
        f.tree->SetScrollOffset(POINT{0, 25}, 0);
        EXPECT_EQ(f.tree->GetScrollOffset().y, 40);
        // Paging down on the last page stays at the end.
        const int maximum = 48 * 20 - 100;
        f.tree->SetScrollOffset(POINT{0, maximum}, 0);
        f.tree.wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
        EXPECT_EQ(f.tree->GetScrollOffset().y, maximum);
    }
    qngui::controls::detail::SetControlClockForTesting(nullptr);
}

TEST(TreeListScroll, PageDownShowsThePagesLastRowAgain)
{
    // 48 rows of 20 pixels: the last target is 860. A page down goes to the first row whose bottom
    // reaches a page further, its top less one, snapped to that row: the row the page ended with,
    // or cut, is at the top of the next. A page up goes back to the row that was a page above.
    struct Case
    {
        int area;
        int from;
        UINT key;
        int to;
    };
    const Case cases[] = {
        {100, 0, VK_NEXT, 80},    // rows 0 to 4 shown: row 4 comes to the top
        {100, 40, VK_NEXT, 120},  //
        {90, 0, VK_NEXT, 80},     // row 4 was cut at the bottom
        {110, 0, VK_NEXT, 100},   // row 5 was cut
        {100, 780, VK_NEXT, 860}, // the rest is less than a page
        {100, 860, VK_NEXT, 860}, // the last page stays
        {100, 200, VK_PRIOR, 120},
        {100, 60, VK_PRIOR, 0},
    };
    for (const Case& c : cases)
    {
        InputFixture f(QNTV_ENABLEKEYBOARD);
        for (int i = 0; i < 40; ++i)
            f.tree->InsertTextItem("more", nullptr, nullptr);
        const RECT area{0, 0, 200, c.area};
        f.tree->SetLayoutRect(3, &area);
        f.tree->SetScrollOffset(POINT{0, c.from}, 0);
        ASSERT_EQ(f.tree->GetScrollOffset().y, c.from);
        f.tree.wnd->SendMessage(WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(f.tree->GetScrollOffset().y, c.to) << c.area << " from " << c.from;
    }
}

TEST(TreeListScroll, FaderDragsStepAtOnceLineByLineOnlyPastARow)
{
    // Pixel lines: a line is a sixth of the 100-pixel item area, 16 pixels. Every move is a drag of
    // the vertical fader (inverted: its value is the maximum target minus the target); "stepped"
    // says whether the position moved at once, before any timer tick.
    struct Move
    {
        int target;
        bool lineByLine;
        bool plain;
    };
    const int maximum = 28 * 20 - 100;
    const Move moves[] = {
        {10, false, true},      // 11 from the initial reference of -1
        {20, true, true},       // 21: the reference becomes 20
        {30, false, true},      // 10
        {36, true, true},       // 16: a whole line down
        {25, false, true},      // -11
        {20, true, true},       // -16: a whole line up
        {maximum, false, true}, // the fader at its end
    };
    qngui::controls::detail::SetControlClockForTesting(&TestClock);
    for (const bool lineByLine : {false, true})
    {
        InputFixture f(QNTV_USE_SMOOTH_SCROLLING | QNTV_VFADER | (lineByLine ? QNTV_SCROLL_LINE_BY_LINE : 0));
        f.tree->SetExtendedStyleFlags(QNTVX_SCROLL_VERT_PIXEL_LINE);
        for (int i = 0; i < 20; ++i)
            f.tree->InsertTextItem("more", nullptr, nullptr);
        const RECT fader{200, 0, 220, 100};
        const RECT area{0, 0, 200, 100};
        const RECT main{0, 0, 220, 100};
        f.tree->SetLayoutRect(4, &fader);
        f.tree->SetLayoutRect(3, &area);
        f.tree->SetLayoutRect(1 | 0x80000000u, &main);
        qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
        auto* vertical = dynamic_cast<CQN_Fader*>(CWnd::FromHandle(::GetDlgItem(f.tree.wnd->GetSafeHwnd(), 1006)));
        ASSERT_NE(vertical, nullptr);
        ASSERT_EQ(vertical->GetRangeMax(), maximum);
        vertical->setState(vertical->getState() | QNSTATE_LBUTTONHELD);
        g_clock = 1000;
        for (const Move& move : moves)
        {
            const int before = f.PositionY();
            vertical->SetThumbPos(maximum - move.target, 1, 1);
            EXPECT_EQ(f.tree->GetScrollOffset().y, move.target) << move.target;
            const bool stepped = f.PositionY() != before;
            EXPECT_EQ(stepped, lineByLine ? move.lineByLine : move.plain) << lineByLine << " " << move.target;
        }
    }
    qngui::controls::detail::SetControlClockForTesting(nullptr);
}
