// The layout manager: which entries exist, which are applied, against which window, and what is
// redrawn. Child windows are plain statics of a skinned dialog; positions are read back with
// GetWindowRect.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QNLayoutManager.h"
#include "SkinTestSupport.h"

namespace
{
using AlignmentEntry = CQNLayoutManager::SAlignmentEntry;

// Each test gets a new visible popup with real child windows, because the manager moves and
// invalidates actual HWNDs. Child records the handles it makes in children, but the windows belong
// to the dialog and go when it is destroyed.
struct LayoutFixture : ::testing::Test
{
    skintest::TestDialog dialog;
    std::vector<HWND> children;

    void SetUp() override { ASSERT_TRUE(dialog.Open(CRect(100, 100, 500, 400), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)); }
    // TearDown runs even when the assertion in SetUp has failed, so the handle is checked before
    // the dialog is destroyed.
    void TearDown() override
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    HWND Child(const CRect& r)
    {
        HWND h = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                                 dialog.m_hWnd, nullptr, nullptr, nullptr);
        children.push_back(h);
        return h;
    }
    // The child's rectangle in the dialog's client coordinates.
    CRect Place(HWND child) const
    {
        // GetWindowRect answers in screen coordinates. A null source window stands for the screen,
        // and the count of 2 converts both corners at once, because a RECT is laid out as two
        // POINTs.
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // SetWindowPos takes the outer size, so the difference between window and client is added. If
    // the frame took 6 pixels of the width, asking for 300 would make the window 306 wide.
    void ResizeClient(int cx, int cy)
    {
        CRect window, client;
        dialog.GetWindowRect(&window);
        dialog.GetClientRect(&client);
        dialog.SetWindowPos(nullptr, 0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

// The rows share one manager, so their order matters: set 2 is refused while sets 0 and 1 are
// unfilled and accepted in the last row, after both. The first four rows each put a code of the
// wrong axis into one of the four places. Windows are null and no dialog is set, so only the codes
// and the set number decide the answer.
TEST(LayoutManager, RefusesCodesOfTheOtherAxisAndSetsBeyondTheNext)
{
    struct Case
    {
        unsigned set;
        BYTE cH, cV, rH, rV;
        bool added;
    } cases[] = {
        {0, QNGUI_TOP, 0, 0, 0, false},       {0, 0, QNGUI_LEFT, 0, 0, false},
        {0, 0, 0, QNGUI_BOTTOM, 0, false},    {0, 0, 0, 0, QNGUI_RIGHT, false},
        {2, QNGUI_LEFT, 0, 0, 0, false},      {0, QNGUI_LEFT, QNGUI_TOP, QNGUI_RIGHT, QNGUI_BOTTOM, true},
        {1, QNGUI_PERCENT_WIDTH, 0, 0, 0, true}, {2, 0, QNGUI_PERCENT_HEIGHT, 0, 0, true},
    };
    CQNLayoutManager manager;
    for (const Case& c : cases)
        EXPECT_EQ(c.added, manager.AddAlignment(c.set, nullptr, nullptr, c.cH, c.cV, c.rH, c.rV, 0, RECT{}))
            << "set " << c.set << " codes " << int(c.cH) << int(c.cV) << int(c.rH) << int(c.rV);
    // One set for each accepted row; a refused row must not leave an empty set behind.
    EXPECT_EQ(3, manager.GetSetCount());
}

// A control code ties the control's left or top edge to the named edge of the reference, a
// reference code its right or bottom edge. Turning the pair round negates the offset and can swap
// the roles: control RIGHT with left offset 3 becomes reference LEFT with right offset -3. Percent
// codes have no mirror and give zero codes and offsets.
TEST(LayoutManager, MirrorsFollowTheTableInItsOrder)
{
    // These handles name no windows; MirrorEntry works from the entry alone and exchanges the two
    // values.
    HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x20);
    struct Case
    {
        BYTE cH, cV, rH, rV;
        RECT offsets;
        BYTE mcH, mcV, mrH, mrV;
        RECT mirrorOffsets;
    } cases[] = {
        {QNGUI_LEFT, QNGUI_TOP, 0, 0, {3, 4, 5, 6}, QNGUI_LEFT, QNGUI_TOP, 0, 0, {-3, -4, 0, 0}},
        {QNGUI_RIGHT, QNGUI_BOTTOM, 0, 0, {3, 4, 5, 6}, 0, 0, QNGUI_LEFT, QNGUI_TOP, {0, 0, -3, -4}},
        {0, 0, QNGUI_RIGHT, QNGUI_BOTTOM, {3, 4, 5, 6}, 0, 0, QNGUI_RIGHT, QNGUI_BOTTOM, {0, 0, -5, -6}},
        {0, 0, QNGUI_LEFT, QNGUI_TOP, {3, 4, 5, 6}, QNGUI_RIGHT, QNGUI_BOTTOM, 0, 0, {-5, -6, 0, 0}},
        // A later rule overwrites the code and offset an earlier one set.
        {QNGUI_LEFT, 0, QNGUI_LEFT, 0, {3, 4, 5, 6}, QNGUI_RIGHT, 0, 0, 0, {-5, 0, 0, 0}},
        {QNGUI_PERCENT_WIDTH, QNGUI_PERCENT_HEIGHT, 0, 0, {30, 40, 50, 60}, 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        AlignmentEntry e;
        e.control = a;
        e.reference = b;
        e.controlH = c.cH;
        e.controlV = c.cV;
        e.referenceH = c.rH;
        e.referenceV = c.rV;
        e.flags = QNGUI_SIZEX;
        e.offsets = c.offsets;
        const AlignmentEntry m = CQNLayoutManager::MirrorEntry(e);
        EXPECT_EQ(b, m.control);
        EXPECT_EQ(a, m.reference);
        EXPECT_EQ(QNGUI_SIZEX, m.flags);
        EXPECT_TRUE(m.mirror);
        EXPECT_EQ(c.mcH, m.controlH);
        EXPECT_EQ(c.mcV, m.controlV);
        EXPECT_EQ(c.mrH, m.referenceH);
        EXPECT_EQ(c.mrV, m.referenceV);
        EXPECT_TRUE(EqualRect(&c.mirrorOffsets, &m.offsets))
            << m.offsets.left << "," << m.offsets.top << "," << m.offsets.right << "," << m.offsets.bottom;
    }
}

TEST_F(LayoutFixture, AnAlignmentIsKeptOnceWithItsMirrorAndItsMirrorAddsNothing)
{
    HWND a = Child(CRect(10, 10, 50, 30)), r = Child(CRect(100, 10, 200, 30));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    const RECT offsets = {5, 0, 0, 0};
    ASSERT_TRUE(manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(a), QNGUI_LEFT, 0, 0, 0, 0, offsets));
    // A repeat still answers true, so the return value does not tell whether an entry was stored;
    // the count does.
    ASSERT_TRUE(manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(a), QNGUI_LEFT, 0, 0, 0, 0, offsets));
    ASSERT_EQ(2u, manager.GetEntries(0).size());
    EXPECT_FALSE(manager.GetEntries(0)[0].mirror);
    EXPECT_TRUE(manager.GetEntries(0)[1].mirror);
    // The mirror given as an alignment of its own.
    const RECT back = {-5, 0, 0, 0};
    // Control and reference are exchanged and 5 becomes -5, which equals entry 1. The match has to
    // hold although the stored entry carries the mirror flag and this one comes in as a plain
    // alignment. Its own mirror equals entry 0, so neither half is new.
    manager.AddAlignment(0, CWnd::FromHandle(a), CWnd::FromHandle(r), QNGUI_LEFT, 0, 0, 0, 0, back);
    EXPECT_EQ(2u, manager.GetEntries(0).size());
}

TEST_F(LayoutFixture, KeepsAButtonTenPixelsFromTheRightAndBottomOverResizes)
{
    HWND button = Child(CRect(10, 10, 90, 35));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    // Without size flags the button keeps its 80 x 25 pixels. At 300 x 200 its right and bottom
    // edges land on 290 and 190, which puts the top left corner at 210, 165.
    ASSERT_TRUE(manager.AddAlignment(0, nullptr, CWnd::FromHandle(button), 0, 0, QNGUI_RIGHT, QNGUI_BOTTOM, 0,
                                     RECT{0, 0, 10, 10}));
    // The sizes both grow and shrink, so a position carried over from the previous pass instead of
    // computed from the current size would show.
    for (const SIZE size : {SIZE{300, 200}, SIZE{420, 260}, SIZE{150, 90}, SIZE{640, 480}})
    {
        ResizeClient(size.cx, size.cy);
        EXPECT_TRUE(manager.Apply(size.cx, size.cy));
        EXPECT_EQ(CRect(size.cx - 90, size.cy - 35, size.cx - 10, size.cy - 10), Place(button))
            << size.cx << " x " << size.cy;
    }
}

TEST_F(LayoutFixture, PercentEntriesPlaceByPercentOfTheDialog)
{
    HWND panel = Child(CRect(0, 0, 10, 10));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    // With percent codes the offsets hold percentages: 10 and 60 percent of 400 give 40 and 240,
    // 20 and 70 percent of 200 give 40 and 140. Both edges are bound on each axis, so the panel
    // grows from 10 x 10 to 200 x 100.
    ASSERT_TRUE(manager.AddAlignment(0, nullptr, CWnd::FromHandle(panel), QNGUI_PERCENT_WIDTH, QNGUI_PERCENT_HEIGHT,
                                     QNGUI_PERCENT_WIDTH, QNGUI_PERCENT_HEIGHT, QNGUI_SIZEX | QNGUI_SIZEY,
                                     RECT{10, 20, 60, 70}));
    ResizeClient(400, 200);
    manager.Apply(400, 200);
    EXPECT_EQ(CRect(40, 40, 240, 140), Place(panel));
}

TEST_F(LayoutFixture, AppliesOnlyAlignmentsAndRedrawsEveryWindowNamed)
{
    HWND a = Child(CRect(10, 10, 30, 20)), b = Child(CRect(10, 40, 30, 50)), r = Child(CRect(100, 100, 200, 150));
    HWND bystander = Child(CRect(300, 10, 320, 20));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    // The right edge goes 5 pixels left of the reference's left edge; the left edge follows.
    manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(a), 0, 0, QNGUI_LEFT, 0, 0, RECT{0, 0, 5, 0});
    // The same on the vertical axis: the bottom edge lands on 100 - 5 = 95, and the height of 10
    // puts the top at 85.
    manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(b), 0, 0, 0, QNGUI_TOP, 0, RECT{0, 0, 0, 5});
    ASSERT_EQ(4u, manager.GetEntries(0).size());
    // New visible windows may still have regions waiting to be painted. Clearing these first means
    // that an update region found after Apply came from Apply.
    for (HWND h : children)
        ValidateRect(h, nullptr);
    manager.Apply(0, 0);
    EXPECT_EQ(CRect(75, 10, 95, 20), Place(a));
    EXPECT_EQ(CRect(10, 85, 30, 95), Place(b));
    // The two mirrors name r as their control, yet they must not move it.
    EXPECT_EQ(CRect(100, 100, 200, 150), Place(r));
    // r stands still but is redrawn all the same, because the entries name it.
    for (HWND h : {a, b, r})
        EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(bystander, nullptr, FALSE));
}

TEST_F(LayoutFixture, AlignmentsWhoseMirrorsArePresentStillMoveOnlyTheirControls)
{
    // Left edge to the reference's left and right edge to the reference's left: the mirror of the
    // mirror is another entry, so an alignment can find its mirror present and is added alone.
    HWND a = Child(CRect(10, 10, 30, 20)), b = Child(CRect(10, 40, 30, 50)), r = Child(CRect(100, 100, 200, 150));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    AlignmentEntry first;
    first.control = a;
    first.reference = r;
    first.controlH = QNGUI_LEFT;
    first.referenceH = QNGUI_LEFT;
    first.offsets = RECT{-10, 0, -40, 0};
    // The first mirror is control RIGHT with left offset 40, since the reference rule overwrites
    // what the control rule set. Mirroring that gives reference LEFT with right offset -40 and no
    // control code, so twice keeps only the right edge of first.
    const AlignmentEntry twice = CQNLayoutManager::MirrorEntry(CQNLayoutManager::MirrorEntry(first));
    // The mirror flag is not passed on, so twice enters as a plain alignment although MirrorEntry
    // marked it.
    auto add = [&](const AlignmentEntry& e) {
        return manager.AddAlignment(0, CWnd::FromHandle(e.reference), CWnd::FromHandle(e.control), e.controlH,
                                    e.controlV, e.referenceH, e.referenceV, e.flags, e.offsets);
    };
    add(first);
    add(twice); // its mirror is the first alignment's mirror: one entry, no mirror
    manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(b), 0, QNGUI_TOP, 0, 0, 0, RECT{0, -3, 0, 0});
    // These are first and its mirror, twice alone, and the alignment of b with its mirror.
    ASSERT_EQ(5u, manager.GetEntries(0).size());
    manager.Apply(0, 0);
    EXPECT_EQ(CRect(100, 100, 200, 150), Place(r));
    // An offset is subtracted from the reference's edge: 100 - (-3) = 103.
    EXPECT_EQ(103, Place(b).top);
    EXPECT_NE(10, Place(a).left);
}

TEST_F(LayoutFixture, AGoneReferenceAlignsAgainstTheDialogAndAGoneControlIsSkipped)
{
    HWND a = Child(CRect(10, 10, 30, 20)), r = Child(CRect(100, 100, 200, 150)), gone = Child(CRect(0, 0, 5, 5));
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    manager.AddAlignment(0, CWnd::FromHandle(r), CWnd::FromHandle(a), 0, 0, QNGUI_RIGHT, 0, 0, RECT{0, 0, 10, 0});
    manager.AddAlignment(0, nullptr, CWnd::FromHandle(gone), QNGUI_LEFT, 0, 0, 0, 0, RECT{-50, 0, 0, 0});
    ::DestroyWindow(r);
    ::DestroyWindow(gone);
    ResizeClient(300, 200);
    // A control that no longer exists does not turn the answer to false.
    EXPECT_TRUE(manager.Apply(300, 200));
    // The right edge is 300 - 10 = 290, measured from the dialog's width; against r's old right
    // edge of 200 it would have been 190.
    EXPECT_EQ(CRect(270, 10, 290, 20), Place(a));
}

TEST_F(LayoutFixture, AnItemGivenAsATemporaryObjectStillMovesAfterTheTemporariesGo)
{
    // For a child window the menu argument carries the control id, which GetDlgItem looks up
    // below.
    HWND item = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 10, 10, 40, 20, dialog.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(301)), nullptr, nullptr);
    ASSERT_NE(nullptr, item);
    CQNLayoutManager manager;
    manager.SetDialog(&dialog);
    // GetDlgItem hands out a temporary CWnd, which AfxDeleteTempObjects then deletes. The entry
    // must therefore hold the HWND and not the object's pointer.
    manager.AddAlignment(0, nullptr, dialog.GetDlgItem(301), QNGUI_LEFT, QNGUI_TOP, 0, 0, 0, RECT{-20, -30, 0, 0});
    AfxDeleteTempObjects();
    manager.Apply(0, 0);
    // Left and top edges are measured from the dialog's origin, so the zero size passed to Apply
    // does not enter the numbers: 0 - (-20) = 20 and 0 - (-30) = 30, with the size of 40 x 20
    // kept.
    EXPECT_EQ(CRect(20, 30, 60, 50), Place(item));
}
} // namespace
