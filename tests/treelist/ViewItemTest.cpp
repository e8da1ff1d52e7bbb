// The view's row object on its own (texts, column strings, the column cell, messages to its parent)
// and the pure geometry of the view's rows and cells.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QN_QNTLCViewItem.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "detail/QNTLCViewGeometry.h"

namespace view = qnlibs::treelist::view;

namespace
{
// All four edges must agree, so two empty rectangles at different places count as different.
bool SameItemRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// Copies the characters out, so that the checks compare contents and not addresses. The cast
// compiles only while CString holds char, so this test needs the multibyte character set.
std::string Text(const CString& text)
{
    return std::string(static_cast<const char*>(text));
}

// An item with texts for columns 2 and 3 and a format for each.
class CColumnItem : public CQN_QNTLCViewItem
{
  public:
    using CQN_QNTLCViewItem::GetColumnString;
    // Three kinds of answer are needed below: a text, an empty text and no text. Declaring this
    // override hides the base's three-argument GetColumnString, which copies into a buffer, hence
    // the using-declaration.
    const char* GetColumnString(int column) override
    {
        if (column == 2)
            return "abcdefgh";
        if (column == 3)
            return "";
        return nullptr;
    }
    // The column is ignored. The format comes from the field so that a test can change it between
    // two draws of the same item.
    UINT GetColumnFormatFlag(int) override { return format; }
    UINT format = DT_LEFT | DT_SINGLELINE;
};

// A window that records the messages it gets above WM_USER.
class CMessageSink : public CWnd
{
  public:
    CMessageSink() { CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    // Destroying the window here, while the object is still a CMessageSink, keeps its WindowProc
    // in force until the window is gone.
    ~CMessageSink() override { DestroyWindow(); }
    std::vector<MSG> got;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_USER itself is recorded too. Lower messages must go on to CWnd, or creating and
        // destroying the window would not work.
        if (message >= WM_USER)
        {
            got.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {}});
            // A value other than 0, so that a sender can tell this window's answer from the 0 it
            // reports when nothing was sent.
            return 77;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(TreeListViewItem, DefaultsAreWhatTheViewDrawsByWithoutADerivedClass)
{
    CQN_QNTLCViewItem item("name");
    EXPECT_EQ(Text(item.GetItemName()), "name");
    EXPECT_EQ(Text(item.GetItemComment()), "");
    EXPECT_EQ(item.GetNameFormat(), static_cast<UINT>(DT_END_ELLIPSIS));
    const SIZE thumb = item.GetPreferredThumbnailSize();
    EXPECT_EQ(thumb.cx, 16);
    EXPECT_EQ(thumb.cy, 16);
    // The start value is arbitrary but not 0, so the second check shows that the default answers 1
    // without writing to the state it was given.
    int checked = 0x20;
    EXPECT_EQ(item.HasCheckbox(checked), 1);
    EXPECT_EQ(checked, 0x20);
    EXPECT_EQ(item.CanExpand(), 1);
    EXPECT_EQ(item.SelectWhileFullscreen(), 1);
    EXPECT_TRUE(item.CanEditText());
    RECT icon{};
    EXPECT_EQ(item.DrawThumbnail(nullptr, 0, 0, 10, 10, 0, &icon), 0);
    COLORREF colour = 5;
    // The result 0 goes with an untouched colour: 5 is still there afterwards, so a caller can
    // keep the colour it had set before the call.
    EXPECT_EQ(item.ColumnBGColor(colour, 1), 0);
    EXPECT_EQ(colour, 5u);
    EXPECT_EQ(item.GetColumnString(2), nullptr);
    EXPECT_EQ(item.GetViewAnchor(), nullptr);
}

TEST(TreeListViewItem, CommentsAreOwnedCopiesAndNullClearsThem)
{
    // An array and not a pointer to a literal, because the test writes into it after the item is
    // built. If the item kept the pointer, its comment would then read "Xirst comment".
    char source[] = "first comment";
    CQN_QNTLCViewItem item("a", source);
    source[0] = 'X';
    EXPECT_EQ(Text(item.GetItemComment()), "first comment");

    // The copy is made before the original gets new texts. If both shared storage, the copy would
    // show "changed" and "b".
    CQN_QNTLCViewItem copy(item);
    item.SetItemComment("changed");
    item.SetItemName("b");
    EXPECT_EQ(Text(copy.GetItemComment()), "first comment");
    EXPECT_EQ(Text(copy.GetItemName()), "a");

    item.SetItemComment(nullptr);
    EXPECT_EQ(Text(item.GetItemComment()), "");
    item.SetItemName(nullptr);
    EXPECT_EQ(Text(item.GetItemName()), "");

    item.SetTextOffset(-12);
    item.SetIconOffset(40);
    item.SetTextRect(RECT{1, 2, 3, 4});
    // Assignment must replace what the copy already held: its "first comment" gives way to the
    // cleared comment of the source, and the offsets and the text rectangle come along.
    copy = item;
    EXPECT_EQ(copy.GetTextOffset(), -12);
    EXPECT_EQ(copy.GetIconOffset(), 40);
    EXPECT_TRUE(SameItemRect(copy.GetTextRect(), RECT{1, 2, 3, 4}));
    EXPECT_EQ(Text(copy.GetItemComment()), "");
}

TEST(TreeListViewItem, ColumnStringsAreCutToTheBufferAndRefusedWithoutTextOrBuffer)
{
    CColumnItem item;
    struct Case
    {
        int column;
        // The size the call is told, not the size of the array, which stays 16. A text added to
        // CColumnItem must therefore fit into 16 bytes with its terminator.
        int size;
        bool buffer;
        int result;
        const char* text;
    };
    // The size counts the terminator: 4 leaves room for "abc", and 1 gives an empty string that
    // still counts as success. Size 0, a column without text and a null buffer are refused with 0.
    // Column 3 shows that an empty text is a text and is copied with result 1.
    const Case cases[] = {
        {2, 260, true, 1, "abcdefgh"}, {2, 4, true, 1, "abc"}, {2, 1, true, 1, ""},
        {2, 0, true, 0, "?"},          {1, 260, true, 0, "?"},  {2, 260, false, 0, nullptr},
        {3, 260, true, 1, ""},
    };
    for (const Case& c : cases)
    {
        char buffer[16];
        // Filled so that an untouched buffer reads as "?". Without this, a refused call could not
        // be told from one that wrote an empty string.
        std::memset(buffer, '?', sizeof(buffer));
        buffer[1] = '\0';
        EXPECT_EQ(item.GetColumnString(c.column, c.buffer ? buffer : nullptr, c.size), c.result)
            << c.column << " " << c.size;
        if (c.text)
        {
            EXPECT_STREQ(buffer, c.text) << c.column << " " << c.size;
        }
    }
}

TEST(TreeListViewItem, ColumnCellKeepsTheInterspaceFreeAndEmptyTextsDrawNothing)
{
    CColumnItem item;
    qntest::TestDib dib(120, 20, qntest::Rgb(255, 255, 255));
    // FromHandle gives a temporary wrapper that MFC owns, so it is not deleted here. The device
    // context itself belongs to the bitmap object.
    CDC* dc = CDC::FromHandle(dib.dc());
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    // The cell lies well inside the 120-pixel bitmap, so text running over either side would leave
    // ink that the bounds below catch.
    const RECT cell{10, 0, 40, 20};
    // A wide text in a narrow cell with DT_MODIFYSTRING: the flag is dropped, nothing is written back.
    item.format = DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING;
    EXPECT_EQ(item.DrawColumn(dc, &cell, 2), 1);
    EXPECT_STREQ(item.GetColumnString(2), "abcdefgh");
    const RECT ink = qntest::InkBounds(dib.Read(), qntest::Rgb(255, 255, 255));
    EXPECT_GE(ink.left, cell.left + CQN_QNTLCViewItem::m_ColumnInterspace);
    EXPECT_LE(ink.right, cell.right - CQN_QNTLCViewItem::m_ColumnInterspace);
    // Needed beside the two checks above: without ink the left bound is the bitmap's width, 120,
    // as the end of this test shows, and the check on the left edge would pass for a cell that
    // drew nothing.
    EXPECT_LT(ink.left, ink.right) << "the text was drawn";

    // A second, still white bitmap, since the first one already holds the ink of the wide text.
    qntest::TestDib empty(120, 20, qntest::Rgb(255, 255, 255));
    CDC* emptyDc = CDC::FromHandle(empty.dc());
    // Three ways to draw nothing, each answered with 0: an empty text, no text at all and no
    // device context.
    EXPECT_EQ(item.DrawColumn(emptyDc, &cell, 3), 0);
    EXPECT_EQ(item.DrawColumn(emptyDc, &cell, 1), 0);
    EXPECT_EQ(item.DrawColumn(nullptr, &cell, 2), 0);
    const RECT none = qntest::InkBounds(empty.Read(), qntest::Rgb(255, 255, 255));
    EXPECT_EQ(none.left, 120);
}

TEST(TreeListViewItem, ParentMessagesNeedBothTheMessageAndTheWindow)
{
    CMessageSink sink;
    CQN_QNTLCViewItem item;
    // The message number is static and so shared by the items of all tests in the process. It has
    // to be put back before the test ends.
    const UINT saved = CQN_QNTLCViewItem::m_nViewItemMsgID;
    // With number 0 a valid window is not enough. Further down the number is set and the window is
    // null, so each half of the condition is tried alone.
    CQN_QNTLCViewItem::m_nViewItemMsgID = 0;
    item.SetParent(sink.GetSafeHwnd());
    EXPECT_EQ(item.SendParentMsg(1, 2), 0);
    EXPECT_FALSE(item.PostParentMsg(1, 2));

    CQN_QNTLCViewItem::m_nViewItemMsgID = WM_USER + 1;
    item.SetParent(nullptr);
    EXPECT_EQ(item.SendParentMsg(1, 2), 0);
    item.SetParent(sink.GetSafeHwnd());
    // The 77 comes from the window procedure, so the call waits for the window and hands its
    // result back.
    EXPECT_EQ(item.SendParentMsg(3, 4), 77);
    EXPECT_TRUE(item.PostParentMsg(5, 6));
    // The sent message is already recorded, but the posted one waits in the thread's queue until
    // messages are pumped. That fixes the order: entry 0 was sent, entry 1 was posted.
    qntest::PumpUntil([&] { return sink.got.size() >= 2; });
    // Restored before the ASSERT, which leaves the function at once when it fails and would
    // otherwise pass the changed number on to later tests.
    CQN_QNTLCViewItem::m_nViewItemMsgID = saved;
    ASSERT_EQ(sink.got.size(), 2u);
    EXPECT_EQ(sink.got[0].message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(sink.got[0].wParam, 3u);
    EXPECT_EQ(sink.got[1].wParam, 5u);
    EXPECT_EQ(sink.got[1].lParam, 6);
}

TEST(TreeListViewGeometry, BigIconCellLabelAndIconBoxAreCentredOnTheCell)
{
    struct Case
    {
        int iw, ih, border, line;
        RECT cell, label, icon;
    };
    // First case: the cell is 92 + 2 * 4 = 100 wide and 92 + 2 * 17 + 2 * 4 = 134 high, centred on
    // the origin. The icon starts one border below the top, and the label of two lines follows
    // after a gap of 2. The gap does not depend on the border, so with border 0 the label ends at
    // 23, two pixels below the cell's 21.
    const Case cases[] = {
        {92, 92, 4, 17, {-50, -67, 50, 67}, {-46, 31, 46, 65}, {-46, -63, 46, 29}},
        {32, 32, 6, 17, {-22, -39, 22, 39}, {-16, 1, 16, 35}, {-16, -33, 16, -1}},
        // Odd sizes: the halves are truncated, so the cell reaches one pixel further right and down.
        {31, 21, 0, 10, {-15, -20, 16, 21}, {-15, 3, 16, 23}, {-15, -20, 16, 1}},
    };
    for (const Case& c : cases)
    {
        const view::SBigIconRects r = view::CalcBigIconRects(c.iw, c.ih, c.border, c.line);
        EXPECT_TRUE(SameItemRect(r.cell, c.cell)) << c.iw;
        EXPECT_TRUE(SameItemRect(r.label, c.label)) << c.iw;
        EXPECT_TRUE(SameItemRect(r.icon, c.icon)) << c.iw;
    }
}

TEST(TreeListViewGeometry, CheckBoxesSitAtTheirAnchorAsTheCodeSays)
{
    const RECT row{10, 20, 110, 40};
    const SIZE box{12, 8};
    struct Case
    {
        int code;
        POINT anchor;
        RECT placed; // the box placed at (50, 50)
    };
    // Codes 0 to 2 run down the left edge, 3 to 5 down the right edge, and 6 is the centre; 7 and
    // -1 act like 0. The box is shifted by the part of its size that matches the anchor: code 4
    // takes off the full width and half the height, 50 - 12 = 38 and 50 - 8 / 2 = 46.
    const Case cases[] = {
        {0, {10, 20}, {50, 50, 62, 58}},   {1, {10, 30}, {50, 46, 62, 54}},  {2, {10, 40}, {50, 42, 62, 50}},
        {3, {110, 20}, {38, 50, 50, 58}},  {4, {110, 30}, {38, 46, 50, 54}}, {5, {110, 40}, {38, 42, 50, 50}},
        {6, {60, 30}, {44, 46, 56, 54}},   {7, {10, 20}, {50, 50, 62, 58}},  {-1, {10, 20}, {50, 50, 62, 58}},
    };
    for (const Case& c : cases)
    {
        const POINT anchor = view::CheckBoxAnchor(row, c.code);
        EXPECT_EQ(anchor.x, c.anchor.x) << c.code;
        EXPECT_EQ(anchor.y, c.anchor.y) << c.code;
        EXPECT_TRUE(SameItemRect(view::PlaceCheckBox(POINT{50, 50}, box, c.code), c.placed)) << c.code;
    }
}

TEST(TreeListViewGeometry, ParentButtonsGrowTheIndentAndSitCentredInOneStep)
{
    // The indent must hold the button and one pixel on each side: 16 + 2 = 18. A wider indent is
    // kept, and the button is centred in it: (30 - 16) / 2 = 7. Vertically the button stays at 0.
    EXPECT_EQ(view::ParentButtonIndent(15, 16), 18);
    EXPECT_EQ(view::ParentButtonIndent(18, 16), 18);
    EXPECT_EQ(view::ParentButtonIndent(30, 16), 30);
    EXPECT_TRUE(SameItemRect(view::ParentButtonRect(SIZE{16, 12}, 18), RECT{1, 0, 17, 12}));
    EXPECT_TRUE(SameItemRect(view::ParentButtonRect(SIZE{16, 12}, 30), RECT{7, 0, 23, 12}));
}

TEST(TreeListViewGeometry, DropMarksHaveTheirVertices)
{
    POINT p[view::kGapMarkPoints];
    POINT q[view::kGapMarkPoints];
    view::RowGapMark(RECT{0, 10, 200, 30}, 20, true, p);
    view::RowGapMark(RECT{0, 10, 200, 30}, 20, false, q);
    // One line drawn in a single stroke: from the left end to the arrow's tip, round the arrow,
    // back to the tip and on to the right end, which is why (27, 29) appears twice. True puts the
    // line one pixel inside the bottom edge, 30 - 1 = 29, with the arrow above it; false puts it
    // at 10 + 1 = 11 with the arrow below. The tip lies 7 right of the 20 passed in.
    const POINT beforeRow[] = {{0, 29}, {27, 29}, {22, 24}, {24, 24}, {24, 19},
                               {30, 19}, {30, 24}, {32, 24}, {27, 29}, {200, 29}};
    const POINT afterRow[] = {{0, 11}, {27, 11}, {22, 16}, {24, 16}, {24, 21},
                              {30, 21}, {30, 16}, {32, 16}, {27, 11}, {200, 11}};
    for (int i = 0; i < view::kGapMarkPoints; ++i)
    {
        EXPECT_EQ(p[i].x, beforeRow[i].x) << i;
        EXPECT_EQ(p[i].y, beforeRow[i].y) << i;
        EXPECT_EQ(q[i].x, afterRow[i].x) << i;
        EXPECT_EQ(q[i].y, afterRow[i].y) << i;
    }
    view::CellGapMark(RECT{0, 0, 100, 60}, true, p);
    // The upright form of the same stroke: it runs along the right edge from 1 to 59, one pixel
    // inside each end, with the tip at the middle height, 60 / 2 = 30.
    const POINT cellBefore[] = {{100, 1}, {100, 30}, {95, 25}, {95, 27}, {90, 27},
                                {90, 33}, {95, 33}, {95, 35}, {100, 30}, {100, 59}};
    view::CellGapMark(RECT{0, 0, 100, 60}, false, q);
    // The after mark is the before mark mirrored onto the left edge.
    for (int i = 0; i < view::kGapMarkPoints; ++i)
    {
        EXPECT_EQ(p[i].x, cellBefore[i].x) << i;
        EXPECT_EQ(p[i].y, cellBefore[i].y) << i;
        // The cell starts at 0 and is 100 wide, so mirroring is 100 - x: 95 becomes 5 and 90
        // becomes 10.
        EXPECT_EQ(q[i].x, cellBefore[i].x == 100 ? 0 : 100 - cellBefore[i].x) << i;
        EXPECT_EQ(q[i].y, cellBefore[i].y) << i;
    }
    POINT aim[view::kAimGlyphPoints];
    view::AimGlyph(POINT{5, 20}, aim);
    // The last point repeats the first, so the outline is closed even when drawn as an open line.
    const POINT glyph[] = {{5, 20}, {13, 20}, {11, 18}, {15, 14}, {11, 10}, {7, 14}, {5, 12}, {5, 20}};
    for (int i = 0; i < view::kAimGlyphPoints; ++i)
    {
        EXPECT_EQ(aim[i].x, glyph[i].x) << i;
        EXPECT_EQ(aim[i].y, glyph[i].y) << i;
    }
}

TEST(TreeListViewGeometry, PageStepsGoToThePageEdgeFirstAndByAPageFromThere)
{
    struct Case
    {
        bool forward;
        int start, end;
        int shift;
    };
    // A 100-pixel area of 20-pixel rows.
    const Case cases[] = {
        {true, 0, 20, 61},    // the first row goes to the page's last full row (top 61)
        {true, 80, 100, 81},  // the last full row moves by a page
        {true, 40, 60, 21},   // a middle row goes to the last full row
        {false, 60, 80, -60}, // back to the top of the page
        {false, 0, 20, -81},  // the first row moves up by a page
        {false, 10, 30, -81}, // a row cut at the top counts as the first
        {false, 30, 50, -30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view::PageShift(c.forward, 100, c.start, c.end), c.shift) << c.forward << " " << c.start;
    EXPECT_EQ(view::AtLeastOne(0), 1);
    EXPECT_EQ(view::AtLeastOne(-5), 1);
    EXPECT_EQ(view::AtLeastOne(7), 7);
}
