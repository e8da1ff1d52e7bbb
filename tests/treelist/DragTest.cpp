// Dragging in the tree list: reordering with insertion markers and the host's veto, the drop
// outside the list, the cell layouts' insertion mark, the rubber band, automatic scrolling while
// dragging, and the drawn scroll buttons with their held-button repeat.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNTreeListDiagnostics.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "TreeListTestSupport.h"

using namespace treelisttest;
namespace diag = qnlibs::treelist::diagnostics;

namespace
{
constexpr COLORREF kMarker = RGB(0, 0, 255);
constexpr COLORREF kLine = RGB(255, 0, 0);

// Draggable rows a to e of 20 pixels in a 200 x 200 item area.
struct DragFixture
{
    explicit DragFixture(DWORD style, int count = 5)
    {
        tree->SetStyleFlags(style);
        tree->SetExtendedStyleFlags(QNTVX_USE_BACKGROUNDCOLOR);
        tree->SetBkColor(RGB(255, 255, 255));
        tagQNTLC_Layout layout = {};
        layout.size = sizeof(layout);
        layout.mask = QNTLC_LAYOUT_MARKERCOLOR | QNTLC_LAYOUT_LINECOLOR;
        layout.markerColor = kMarker;
        layout.lineColor = kLine;
        tree->SetLayoutProperties(&layout);
        tree->SetItemHeight(20);
        const RECT area{0, 0, 200, 200};
        tree->SetLayoutRect(3, &area);
        const char* texts[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p"};
        for (int i = 0; i < count; ++i)
        {
            rows.push_back(tree->InsertTextItem(texts[i % 16], nullptr, nullptr));
            tree->ModifyItemState(rows.back(), QNTE_STATE_DRAGGABLE, 0, 0);
        }
        tree.wnd->SetFocus();
    }
    std::string Order()
    {
        std::string order;
        for (const std::string& text : ChildTexts(tree.tree, nullptr))
            order += text;
        return order;
    }
    std::string Selected()
    {
        std::string texts;
        for (QNTreeElement* row : rows)
            if (tree->GetItemState(row) & QNTE_STATE_SELECTED)
                texts += row->GetText();
        return texts;
    }
    size_t Count(int code)
    {
        size_t count = 0;
        for (const Received& r : tree.parent->received)
            count += r.code == code ? 1 : 0;
        return count;
    }
    void Send(UINT message, POINT point, UINT keys = 0)
    {
        tree.wnd->SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }
    TreeFixture tree;
    std::vector<QNTreeElement*> rows;
};
} // namespace

TEST(TreeListDrag, ReorderingWithMarkersAndTheVeto)
{
    struct Case
    {
        const char* name;
        POINT to;               // where b is dragged
        const char* order;      // after the drop
        int predecessor;        // index of the row notification 21 names, -1 for the first place
        int veto;               // 0 none, 1 AllowOrderChange(0) before, 2 the host answers 30 with it
    };
    const Case cases[] = {
        {"lower half of d: before e", POINT{50, 75}, "acdbe", 3, 0},
        {"top half of a: first", POINT{50, 5}, "bacde", -1, 0},
        {"below the last row: the end", POINT{50, 150}, "acdeb", 4, 0},
        {"switched off", POINT{50, 75}, "abcde", 0, 1},
        {"refused by the host", POINT{50, 75}, "abcde", 0, 2},
    };
    for (const Case& c : cases)
    {
        DragFixture f(0);
        if (c.veto == 1)
            f.tree->AllowOrderChange(0);
        QNTreeElement* predecessor = nullptr;
        DWORD_PTR param = 0;
        f.tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_ORDERWILLBECHANGED && c.veto == 2)
                f.tree->AllowOrderChange(0);
            if (code == TLCN_ORDERCHANGED)
                param = reinterpret_cast<const TLCNINFO*>(argument)->param;
            return 0;
        };
        f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON); // selects b and holds it
        f.Send(WM_MOUSEMOVE, POINT{50, 45}, MK_LBUTTON);
        f.Send(WM_MOUSEMOVE, c.to, MK_LBUTTON);
        if (c.veto == 0 && c.predecessor == 3)
        {
            // The marker: two dotted lines at the top of e, one pixel set every second pixel.
            EXPECT_EQ(diag::DropTarget(f.tree.wnd), f.rows[4]) << c.name;
            const qntest::Image32 image = qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
            const uint32_t marker = qntest::FromColorRef(kMarker);
            for (int x = 0; x < 200; ++x)
            {
                EXPECT_EQ(image.rgb(x, 80) == marker, x % 2 == 0) << x;
                EXPECT_EQ(image.rgb(x, 81) == marker, x % 2 == 0) << x;
            }
            EXPECT_NE(image.rgb(0, 79), marker);
            EXPECT_NE(image.rgb(0, 82), marker);
        }
        if (c.predecessor == -1)
        {
            EXPECT_EQ(diag::DropTarget(f.tree.wnd), QNTE_FIRST) << c.name;
        }
        if (c.predecessor == 4)
        {
            EXPECT_EQ(diag::DropTarget(f.tree.wnd), QNTE_LAST) << c.name;
        }
        predecessor = c.predecessor < 0 ? QNTE_FIRST : f.rows[static_cast<size_t>(c.predecessor)];
        f.Send(WM_LBUTTONUP, c.to);
        EXPECT_EQ(f.Order(), c.order) << c.name;
        EXPECT_EQ(f.Count(TLCN_ORDERWILLBECHANGED), 1u) << c.name;
        EXPECT_EQ(f.Count(TLCN_ORDERCHANGED), c.veto ? 0u : 1u) << c.name;
        if (!c.veto)
        {
            EXPECT_EQ(param, reinterpret_cast<DWORD_PTR>(predecessor)) << c.name;
        }
        EXPECT_EQ(f.Count(TLCN_DODROP), 0u) << c.name;
    }
}

TEST(TreeListDrag, SeveralElementsMoveInOrderAndNeverIntoTheirOwnBranch)
{
    {
        // b and c dragged below e: both follow e in their order, and one 21 names the record.
        DragFixture f(QNTV_MULTIPLE_SELECTION | QNTV_MULTIPLEORDERDRAG);
        f.tree->SelectItem(f.rows[1]);
        f.Send(WM_LBUTTONDOWN, POINT{50, 50}, MK_LBUTTON | MK_CONTROL); // adds c
        f.Send(WM_LBUTTONUP, POINT{50, 50}, MK_CONTROL);
        ASSERT_EQ(f.Selected(), "bc");
        f.tree.parent->received.clear();
        f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON);
        f.Send(WM_MOUSEMOVE, POINT{50, 150}, MK_LBUTTON);
        f.Send(WM_LBUTTONUP, POINT{50, 150});
        EXPECT_EQ(f.Order(), "adebc");
        EXPECT_EQ(f.Count(TLCN_ORDERWILLBECHANGED), 2u);
        EXPECT_EQ(f.Count(TLCN_ORDERCHANGED), 1u);
    }
    {
        // a holds a1, which holds a11: a dropped above a11 would become its own descendant.
        DragFixture f(0, 2);
        QNTreeElement* a1 = f.tree->InsertTextItem("a1", f.rows[0], nullptr);
        QNTreeElement* a11 = f.tree->InsertTextItem("a11", a1, nullptr);
        for (QNTreeElement* element : {a1, a11})
            f.tree->ModifyItemState(element, QNTE_STATE_DRAGGABLE, 0, 0);
        f.tree->ExpandRecursive(f.rows[0], TVE_EXPAND, 1);
        // Rows: a 0, a1 20, a11 40, b 60.
        f.Send(WM_LBUTTONDOWN, POINT{50, 10}, MK_LBUTTON);
        f.Send(WM_MOUSEMOVE, POINT{50, 25}, MK_LBUTTON);
        f.Send(WM_MOUSEMOVE, POINT{50, 42}, MK_LBUTTON);
        EXPECT_EQ(diag::DropTarget(f.tree.wnd), a11);
        f.Send(WM_LBUTTONUP, POINT{50, 42});
        EXPECT_EQ(f.Order(), "ab");
        EXPECT_EQ(ChildTexts(f.tree.tree, f.rows[0]), std::vector<std::string>{"a1"});
        EXPECT_EQ(ChildTexts(f.tree.tree, a1), std::vector<std::string>{"a11"});
        EXPECT_EQ(f.Count(TLCN_ORDERCHANGED), 0u);
    }
}

TEST(TreeListDrag, TheDropOutsideComesOnlyAfterTheDragLeftTheList)
{
    struct Case
    {
        const char* name;
        POINT move;
        UINT keys;
        size_t queries;
        size_t drops;
    };
    const Case cases[] = {
        {"moved inside only", POINT{50, 75}, 0, 0, 0},
        {"moved out", POINT{50, 250}, 0, 1, 1},
        {"Shift held inside", POINT{50, 75}, MK_SHIFT, 1, 1},
    };
    for (const Case& c : cases)
    {
        DragFixture f(0);
        POINT screen = {};
        f.tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_DODROP)
                screen = reinterpret_cast<const TLCNINFO*>(argument)->point;
            return 0;
        };
        f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON);
        f.Send(WM_MOUSEMOVE, c.move, MK_LBUTTON | c.keys);
        f.Send(WM_LBUTTONUP, POINT{50, 260});
        EXPECT_EQ(f.Count(TLCN_QUERYDROP), c.queries) << c.name;
        EXPECT_EQ(f.Count(TLCN_DODROP), c.drops) << c.name;
        EXPECT_EQ(f.Order(), "abcde") << c.name;
        if (c.drops)
        {
            POINT expected{50, 260};
            f.tree.wnd->ClientToScreen(&expected);
            EXPECT_EQ(screen.x, expected.x) << c.name;
            EXPECT_EQ(screen.y, expected.y) << c.name;
        }
    }
}

TEST(TreeListDrag, CursorsFollowTheMarker)
{
    DragFixture f(0);
    f.tree->ModifyItemState(f.rows[4], 0, QNTE_STATE_DRAGGABLE, 0);
    f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON);
    f.Send(WM_MOUSEMOVE, POINT{50, 55}, MK_LBUTTON);
    const HCURSOR paste = GetCursor();
    ASSERT_NE(paste, nullptr);
    // Before e, which may not be dropped on: no marker, the other cursor.
    f.Send(WM_MOUSEMOVE, POINT{50, 75}, MK_LBUTTON);
    const HCURSOR noDrop = GetCursor();
    EXPECT_NE(noDrop, paste);
    f.Send(WM_MOUSEMOVE, POINT{50, 55}, MK_LBUTTON);
    EXPECT_EQ(GetCursor(), paste);
    f.Send(WM_LBUTTONUP, POINT{50, 55});
    EXPECT_EQ(f.Order(), "acbde");
}

TEST(TreeListDrag, InsertMarkOfTheCellLayouts)
{
    // Icon cells of 64 x 64, three to a row: a b c / d e.
    DragFixture f(0);
    f.tree->SetViewMode(QNTLC_VIEW_ICONS);
    f.tree->SetCellSpacing(SIZE{64, 64});
    struct Case
    {
        POINT point;
        QNTreeElement* target;
        int markerX;
        int markerY;
    };
    const Case cases[] = {
        {POINT{10, 10}, QNTE_FIRST, 0, 0},
        {POINT{70, 10}, f.rows[1], 64, 0},
        {POINT{70, 70}, f.rows[4], 64, 64},
        {POINT{140, 70}, QNTE_LAST, 128, 64},
    };
    const uint32_t marker = qntest::FromColorRef(kMarker);
    for (const Case& c : cases)
    {
        f.tree->ShowInsertMark(c.point);
        EXPECT_EQ(diag::DropTarget(f.tree.wnd), c.target) << c.point.x << "," << c.point.y;
        const qntest::Image32 image = qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
        // A two-pixel line one row high.
        EXPECT_TRUE(qntest::RegionIs(image, RECT{c.markerX, c.markerY, c.markerX + 2, c.markerY + 64}, marker))
            << c.point.x << "," << c.point.y;
        EXPECT_NE(image.rgb(c.markerX + 2, c.markerY + 10), marker);
    }
}

TEST(TreeListDrag, RubberBandSelectsTheRowsItMeets)
{
    DragFixture f(QNTV_MULTISELECT_MOUSE | QNTV_MULTIPLE_SELECTION);
    QNTreeElement* hidden = f.tree->InsertTextItem("hidden", f.rows[0], nullptr);
    f.tree->ModifyItemState(hidden, QNTE_STATE_SELECTED, 0, 0); // inside a collapsed branch
    f.tree->ModifyItemState(f.rows[0], QNTE_STATE_SELECTED, 0, 0);
    // Pressed below the rows, pulled up into b.
    f.Send(WM_LBUTTONDOWN, POINT{150, 150}, MK_LBUTTON);
    f.tree.parent->received.clear();
    f.Send(WM_MOUSEMOVE, POINT{100, 30}, MK_LBUTTON);
    EXPECT_EQ(f.Selected(), "bcde");
    EXPECT_EQ(f.tree->GetItemState(hidden) & QNTE_STATE_SELECTED, 0u);
    EXPECT_EQ(f.Count(TLCN_SELCHANGE), 1u);
    // The band is framed in the line colour, clipped to the item area.
    const qntest::Image32 image = qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
    const uint32_t line = qntest::FromColorRef(kLine);
    EXPECT_EQ(image.rgb(125, 30), line);
    EXPECT_EQ(image.rgb(125, 149), line);
    EXPECT_EQ(image.rgb(100, 90), line);
    EXPECT_NE(image.rgb(125, 90), line);
    // Back down: rows that left the band lose their selection.
    f.Send(WM_MOUSEMOVE, POINT{100, 70}, MK_LBUTTON);
    EXPECT_EQ(f.Selected(), "de");
    f.Send(WM_LBUTTONUP, POINT{100, 70});
    EXPECT_EQ(f.Selected(), "de");
    const qntest::Image32 after = qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
    EXPECT_NE(after.rgb(100, 90), line);
}

TEST(TreeListDrag, HoldingTheButtonBelowTheListScrollsIt)
{
    // Twenty rows in a 100-pixel area.
    DragFixture f(0, 20);
    const RECT area{0, 0, 200, 100};
    f.tree->SetLayoutRect(3, &area);
    const qntest::CursorKeeper keepCursor;
    f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON);
    POINT below{50, 125}; // 25 pixels below: two rows a tick
    f.tree.wnd->ClientToScreen(&below);
    SetCursorPos(below.x, below.y);
    f.tree.wnd->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 40);
    f.tree.wnd->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 80);
    // Released: the tick does nothing.
    f.Send(WM_LBUTTONUP, POINT{50, 125});
    f.tree.wnd->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 80);
}

TEST(TreeListScroll, HeldScrollButtonsRepeatFasterAndNotifyTheirPress)
{
    DragFixture f(QNTV_OWNERDRAW_BG, 30);
    const RECT area{0, 0, 180, 100};
    f.tree->SetLayoutRect(3, &area);
    const RECT up{180, 0, 200, 20};
    const RECT down{180, 80, 200, 100};
    f.tree->SetLayoutRect(7, &up);
    f.tree->SetLayoutRect(8, &down);
    f.Send(WM_MOUSEMOVE, POINT{190, 90});
    int held = -1;
    RECT rect = {};
    EXPECT_EQ(f.tree->GetPressedScrollButton(&held, &rect), 4);
    EXPECT_EQ(held, 0);
    EXPECT_TRUE(EqualRect(&rect, &down));
    // The hot button is drawn by the host with state 4 in its rectangle.
    bool drawnHot = false;
    f.tree.parent->answer = [&](int code, LPARAM argument) -> LRESULT {
        const auto* draw = reinterpret_cast<const tagDRAWSTRUCT*>(argument);
        if (code == TLCN_DRAWBG && draw->state == 4)
            drawnHot = EqualRect(&draw->rcSecond, &down) != FALSE;
        return 0;
    };
    qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
    EXPECT_TRUE(drawnHot);
    f.tree.parent->received.clear();
    f.Send(WM_LBUTTONDOWN, POINT{190, 90}, MK_LBUTTON);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 20);
    ASSERT_EQ(f.Count(TLCN_BTNPRESSED), 1u);
    EXPECT_EQ(f.tree.parent->received.back().argument, 4);
    EXPECT_EQ(f.tree->GetPressedScrollButton(&held, nullptr), 4);
    EXPECT_EQ(held, 1);
    std::vector<UINT> periods{diag::ScrollRepeatInterval(f.tree.wnd)};
    for (int tick = 0; tick < 8; ++tick)
    {
        f.tree.wnd->SendMessage(WM_TIMER, 2, 0);
        periods.push_back(diag::ScrollRepeatInterval(f.tree.wnd));
    }
    EXPECT_EQ(periods, (std::vector<UINT>{600, 300, 150, 100, 75, 60, 50, 42, 42}));
    EXPECT_EQ(f.tree->GetScrollOffset().y, 20 * 9);
    EXPECT_EQ(f.Count(TLCN_BTNPRESSED), 1u); // the repeats do not notify
    f.Send(WM_LBUTTONUP, POINT{190, 90});
    EXPECT_EQ(diag::ScrollRepeatInterval(f.tree.wnd), 0u);
    f.tree.wnd->SendMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(f.tree->GetScrollOffset().y, 20 * 9);
    // Up, pressed once and released.
    f.Send(WM_MOUSEMOVE, POINT{190, 10});
    f.Send(WM_LBUTTONDOWN, POINT{190, 10}, MK_LBUTTON);
    f.Send(WM_LBUTTONUP, POINT{190, 10});
    EXPECT_EQ(f.tree->GetScrollOffset().y, 20 * 8);
    EXPECT_EQ(f.Count(TLCN_BTNPRESSED), 2u);
}

TEST(TreeListScroll, AHeldScrollButtonShowsThePressedFramePicture)
{
    DragFixture f(0, 30);
    f.tree->SetExtendedStyleFlags(0);
    const RECT area{0, 0, 180, 200};
    f.tree->SetLayoutRect(3, &area);
    const RECT down{180, 80, 200, 100};
    f.tree->SetLayoutRect(8, &down);
    // Normal picture green; pressed picture red above y = 90 and blue from there, top row first.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 200;
    info.bmiHeader.biHeight = -200;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const uint32_t green = qntest::Rgb(20, 140, 60), red = qntest::Rgb(200, 0, 0), blue = qntest::Rgb(0, 0, 200);
    std::vector<uint32_t> normal(200 * 200, green);
    std::vector<uint32_t> pressed(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            pressed[static_cast<size_t>(y) * 200 + x] = y < 90 ? red : blue;
    ASSERT_EQ(f.tree->SetFrameDIB(&info, normal.data(), 0), 1);
    ASSERT_EQ(f.tree->SetFrameDIB(&info, pressed.data(), 1), 1);
    f.Send(WM_MOUSEMOVE, POINT{190, 90});
    EXPECT_EQ(qntest::RenderClient(f.tree.wnd->GetSafeHwnd()).rgb(190, 85), green); // hot, not held
    f.Send(WM_LBUTTONDOWN, POINT{190, 90}, MK_LBUTTON);
    const qntest::Image32 held = qntest::RenderClient(f.tree.wnd->GetSafeHwnd());
    EXPECT_EQ(held.rgb(190, 85), red);
    EXPECT_EQ(held.rgb(190, 95), blue);
    EXPECT_EQ(held.rgb(190, 75), green); // outside the button
    f.Send(WM_LBUTTONUP, POINT{190, 90});
    EXPECT_EQ(qntest::RenderClient(f.tree.wnd->GetSafeHwnd()).rgb(190, 85), green);
}

TEST(TreeListDrag, ADropRebuildsTheSelectionRecordOnce)
{
    // Three of 400 rows dragged below row e: the record follows the moves once, in display order,
    // without a walk over the rows for every element dropped.
    DragFixture f(QNTV_MULTIPLE_SELECTION, 400);
    for (int row : {1, 2, 300})
        f.tree->ModifyItemState(f.rows[row], QNTE_STATE_SELECTED, 0, 0);
    f.Send(WM_LBUTTONDOWN, POINT{50, 30}, MK_LBUTTON); // on b: the record is rebuilt at the press
    f.Send(WM_MOUSEMOVE, POINT{50, 105}, MK_LBUTTON);  // over the top half of f
    f.tree.parent->received.clear();
    diag::ResetSelectionWalked();
    f.Send(WM_LBUTTONUP, POINT{50, 105});
    EXPECT_LT(diag::ReadSelectionWalked(), 400) << "less than one walk over the rows";
    // Each one goes right after e, so the last one dropped comes first: m (row 300), c, b.
    EXPECT_EQ(f.Order().substr(0, 8), "ademcbfg");
    // The record a host gets with the order change names the moved rows in their new order.
    const TLCNINFO* record = nullptr;
    for (const Received& r : f.tree.parent->received)
        if (r.code == TLCN_ORDERCHANGED)
            record = reinterpret_cast<const TLCNINFO*>(r.argument);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->count, 3);
    EXPECT_EQ(record->items[0], f.rows[300]);
    EXPECT_EQ(record->items[1], f.rows[2]);
    EXPECT_EQ(record->items[2], f.rows[1]);
}
