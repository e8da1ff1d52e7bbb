// Where the button puts things and which way it decides, on numbers worked out by hand: caption
// placement, the standard look by change state, the marker, the focus frame's bars and corners, the
// dotted outline, the state to paint, the auto-repeat intervals, dialog codes and keys.
#include <windows.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "ButtonTestSupport.h"
#include "detail/UniButtonGeometry.h"

using namespace qngui::button::detail;

// Found by the comparisons of gtest through the argument's own (global) namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed comparison print the four edges. Without it gtest would show only the bytes of the
// RECT.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

// CaptionRect works in three steps: centre the text extent in the box, move it to the edges the
// placement bits name, then inset it by the offset. The rows take the steps singly first and then
// together, so a failing row points at the step that broke.
TEST(ButtonGeometry, CaptionIsCentredThenPlacedThenInset)
{
    struct Case
    {
        SIZE box;
        SIZE extent;
        // QNB_MULTILINE and QNB_MULTIPLE_FONTS switch centring and placement off: the rectangle
        // starts as the whole box and only the offset still changes it.
        DWORD flags;
        DWORD placement;
        // The offset's left and top are added and its right and bottom subtracted, so it insets
        // the rectangle and does not shift it.
        RECT offset;
        RECT expected;
    };
    const RECT none = {0, 0, 0, 0};
    // First row: (100 - 40) / 2 = 30 and (30 - 12) / 2 = 9 give the left and top, while right and
    // bottom stay on the box. Left and top placement keep one pixel from the edge; right and
    // bottom end flush with it, as in 100 - 40 = 60 and 30 - 12 = 18. Top placement also pulls the
    // bottom up to 1 + 12 = 13, which the offset {2, 3, 4, 5} turns into 4 and 8. The last row
    // goes negative: (20 - 60) / 2 = -20.
    const Case cases[] = {
        {{100, 30}, {40, 12}, 0, 0, none, {30, 9, 100, 30}},
        {{101, 31}, {41, 13}, 0, 0, none, {30, 9, 101, 31}}, // halves truncate
        {{100, 30}, {40, 12}, 0, QNB_TEXT_LEFT, none, {1, 9, 100, 30}},
        {{100, 30}, {40, 12}, 0, QNB_TEXT_RIGHT, none, {60, 9, 100, 30}},
        {{100, 30}, {40, 12}, 0, QNB_TEXT_TOP, none, {30, 1, 100, 13}},
        {{100, 30}, {40, 12}, 0, QNB_TEXT_BOTTOM, none, {30, 18, 100, 30}},
        {{100, 30}, {40, 12}, 0, QNB_TEXT_LEFT | QNB_TEXT_RIGHT, none, {60, 9, 100, 30}}, // right wins
        {{100, 30}, {40, 12}, 0, QNB_TEXT_TOP | QNB_TEXT_BOTTOM, none, {30, 18, 100, 30}},
        {{100, 30}, {40, 12}, 0, 0, {2, 3, 4, 5}, {32, 12, 96, 25}},
        {{100, 30}, {40, 12}, 0, QNB_TEXT_RIGHT | QNB_TEXT_TOP, {2, 3, 4, 5}, {62, 4, 96, 8}},
        {{100, 30}, {40, 12}, QNB_MULTILINE, QNB_TEXT_LEFT | QNB_TEXT_TOP, {2, 3, 4, 5}, {2, 3, 96, 25}},
        {{100, 30}, {40, 12}, QNB_MULTIPLE_FONTS, QNB_TEXT_RIGHT, none, {0, 0, 100, 30}},
        {{20, 10}, {60, 12}, 0, 0, none, {-20, -1, 20, 10}}, // a caption wider than the button
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionRect(c.box, c.extent, c.flags, c.placement, c.offset), c.expected)
            << "flags " << c.flags << " placement " << c.placement << " box " << c.box.cx << 'x' << c.box.cy;
}

TEST(ButtonGeometry, StandardLookByChangeState)
{
    // Each key is a change state and whether a second picture exists. State 1 is the one that
    // depends on the picture: with it the index is 1, without it 5. States 0, 2, 3 and 4 map to
    // themselves, and the states outside 0 to 4 give -1.
    const std::pair<std::pair<int, bool>, int> cases[] = {
        {{0, false}, 0}, {{0, true}, 0},  {{1, true}, 1},    {{1, false}, 5},  {{2, false}, 2},
        {{3, false}, 3}, {{4, true}, 4},  {{5, true}, -1},   {{9, true}, -1},  {{-1, true}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardPictureIndex(c.first.first, c.first.second), c.second)
            << "state " << c.first.first << (c.first.second ? " with" : " without") << " a second picture";
}

TEST(ButtonGeometry, MarkerRectangle)
{
    const RECT client = {0, 0, 20, 10};
    const SIZE picture = {8, 6};
    struct Case
    {
        RECT requested;
        UINT style;
        // May be null; centring then takes its size from the requested rectangle.
        const SIZE* picture;
        RECT expected;
    };
    // With margins the requested numbers are distances from the four edges: 20 - 2 = 18 and 10 - 2
    // = 8. Centring uses just the size of the requested rectangle, so 6 x 4 lands at (20 - 6) / 2
    // = 7 and (10 - 4) / 2 = 3, and it wins when both styles are set. Under the border style and
    // no style the rectangle comes back unchanged.
    const Case cases[] = {
        {{2, 2, 2, 2}, QNB_MST_MARGINS, nullptr, {2, 2, 18, 8}},
        {{0, 0, 6, 4}, QNB_MST_CENTERED, nullptr, {7, 3, 13, 7}},
        {{0, 0, 6, 4}, QNB_MST_CENTERED, &picture, {6, 2, 14, 8}}, // the picture's size wins
        {{0, 0, 6, 4}, QNB_MST_CENTERED | QNB_MST_MARGINS, nullptr, {7, 3, 13, 7}},
        {{3, 1, 9, 5}, QNB_MST_BORDER, nullptr, {3, 1, 9, 5}},
        {{3, 1, 9, 5}, QNB_MST_NONE, &picture, {3, 1, 9, 5}},
        {{0, 0, 7, 5}, QNB_MST_CENTERED, nullptr, {6, 2, 13, 7}}, // (20 - 7) / 2 truncates
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerRect(client, c.requested, c.style, c.picture), c.expected) << "style " << c.style;
    // A client area away from the origin shows that margins count from its own edges: 10 + 1, 20 +
    // 2, 30 - 3 and 30 - 4.
    const RECT shifted = {10, 20, 30, 30};
    EXPECT_EQ(MarkerRect(shifted, RECT{1, 2, 3, 4}, QNB_MST_MARGINS, nullptr), (RECT{11, 22, 27, 26}));
}

TEST(ButtonGeometry, MarkerFrameIsSixOnePixelLines)
{
    const std::vector<SColoredRect> lines = MarkerFrameLines(RECT{2, 3, 10, 8});
    const COLORREF dark = RGB(129, 130, 135), light = RGB(242, 242, 242);
    // The dark frame closes around {2, 3, 9, 7}, one pixel short of the rectangle at the right and
    // bottom. The two light lines fill that last column and row, starting one pixel in, which
    // gives the etched look. The order is part of the expectation, since the loop compares line by
    // line.
    const SColoredRect expected[] = {
        {{2, 3, 9, 4}, dark},  {{8, 3, 9, 7}, dark},   {{2, 6, 9, 7}, dark},
        {{2, 3, 3, 7}, dark},  {{9, 4, 10, 8}, light}, {{3, 7, 10, 8}, light},
    };
    // Must be fatal: the loop below indexes six entries.
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(lines[i].rect, expected[i].rect) << "line " << i;
        EXPECT_EQ(lines[i].color, expected[i].color) << "line " << i;
    }
}

TEST(ButtonGeometry, FocusFrameBars)
{
    struct Case
    {
        WORD style;
        // Pixels with QNB_BST_ABSOLUTE, divisors of the frame's size with QNB_BST_RELATIVE. A
        // complete frame with neither ignores it, as the 6 x 6 row shows.
        SIZE corner;
        std::vector<RECT> bars;
    };
    // Every corner gives two bars, the horizontal one first, both two pixels thick. In the first
    // row the bottom-left corner is 5 wide at y 8 to 10 and 3 high at y 7 to 10. QNB_BST_COMPLETE
    // lays out just the bottom-right and top-left corners. In the relative row 20 / 4 = 5 and 10 /
    // 2 = 5 are the arm lengths, so the right arms start at x 15 and y 5. Without
    // QNB_BST_FILLSOLID there are no bars.
    const Case cases[] = {
        // Corners of 5 x 3, bottom-left, bottom-right, top-right, top-left.
        {QNB_BST_FILLSOLID | QNB_BST_ABSOLUTE,
         {5, 3},
         {{0, 8, 5, 10}, {0, 7, 2, 10}, {15, 8, 20, 10}, {18, 7, 20, 10}, {15, 0, 20, 2}, {18, 0, 20, 3},
          {0, 0, 5, 2}, {0, 0, 2, 3}}},
        // Full lengths: the bottom-right and top-left pieces close the frame.
        {QNB_BST_FILLSOLID | QNB_BST_COMPLETE, {6, 6}, {{0, 8, 20, 10}, {18, 0, 20, 10}, {0, 0, 20, 2}, {0, 0, 2, 10}}},
        // A quarter across and half down.
        {QNB_BST_FILLSOLID | QNB_BST_COMPLETE | QNB_BST_RELATIVE,
         {4, 2},
         {{15, 8, 20, 10}, {18, 5, 20, 10}, {0, 0, 5, 2}, {0, 0, 2, 5}}},
        // A divisor of 0 keeps the full length in its direction.
        {QNB_BST_FILLSOLID | QNB_BST_COMPLETE | QNB_BST_RELATIVE,
         {0, 2},
         {{0, 8, 20, 10}, {18, 5, 20, 10}, {0, 0, 20, 2}, {0, 0, 2, 5}}},
        // Absolute wins over relative.
        {QNB_BST_FILLSOLID | QNB_BST_COMPLETE | QNB_BST_RELATIVE | QNB_BST_ABSOLUTE,
         {3, 4},
         {{17, 8, 20, 10}, {18, 6, 20, 10}, {0, 0, 3, 2}, {0, 0, 2, 4}}},
        {QNB_BST_PENCORNERS, {5, 3}, {}},
    };
    for (const Case& c : cases)
    {
        tagsQNBBorderStyle style;
        style.style = c.style;
        style.lineWidth = 2;
        style.cornerSize = c.corner;
        const SFocusFrame frame = LayOutFocusFrame(style, SIZE{20, 10});
        EXPECT_FALSE(frame.dotted);
        // The insets keep their defaults here, so the frame covers the whole button.
        EXPECT_EQ(frame.frame, (RECT{0, 0, 20, 10}));
        ASSERT_EQ(frame.bars.size(), c.bars.size()) << "style " << c.style;
        for (size_t i = 0; i < c.bars.size(); ++i)
            EXPECT_EQ(frame.bars[i], c.bars[i]) << "style " << c.style << " bar " << i;
    }
}

TEST(ButtonGeometry, FocusFrameInsetsDottedStyleAndPenCorners)
{
    tagsQNBBorderStyle style;
    style.style = QNB_BST_DOTTED | QNB_BST_FILLSOLID | QNB_BST_PENCORNERS;
    style.insets = RECT{1, 2, 3, 4};
    SFocusFrame frame = LayOutFocusFrame(style, SIZE{20, 10});
    EXPECT_TRUE(frame.dotted) << "dotted draws nothing else";
    EXPECT_TRUE(frame.bars.empty());
    EXPECT_TRUE(frame.corners.empty());
    // The insets shrink the frame from each side: 20 - 3 = 17 and 10 - 4 = 6.
    EXPECT_EQ(frame.frame, (RECT{1, 2, 17, 6}));

    struct Case
    {
        WORD style;
        std::vector<std::vector<POINT>> corners;
    };
    // A corner is three points with the corner itself in the middle. The top-right one starts with
    // its vertical arm, the others with the horizontal one. The pen runs along x 1 and 19 and y 1
    // and 9, so arms of 4 and 3 end at 1 + 4 = 5 and 9 - 3 = 6. A complete frame ignores the
    // corner size and uses half the button, 10 and 5, so opposite arms overlap: 1 + 10 = 11
    // against 19 - 10 = 9.
    const Case cases[] = {
        {QNB_BST_PENCORNERS | QNB_BST_ABSOLUTE,
         {{{5, 9}, {1, 9}, {1, 6}}, {{15, 9}, {19, 9}, {19, 6}}, {{19, 4}, {19, 1}, {15, 1}}, {{5, 1}, {1, 1}, {1, 4}}}},
        // Complete: the corners meet in the middle.
        {QNB_BST_PENCORNERS | QNB_BST_COMPLETE | QNB_BST_ABSOLUTE,
         {{{11, 9}, {1, 9}, {1, 4}}, {{9, 9}, {19, 9}, {19, 4}}, {{19, 6}, {19, 1}, {9, 1}}, {{11, 1}, {1, 1}, {1, 6}}}},
    };
    for (const Case& c : cases)
    {
        // A fresh style drops the insets and the dotted bit of the first part, which would
        // otherwise change these rows.
        style = tagsQNBBorderStyle();
        style.style = c.style;
        style.lineWidth = 2; // the pen's middle is one pixel in
        style.cornerSize = SIZE{4, 3};
        frame = LayOutFocusFrame(style, SIZE{20, 10});
        ASSERT_EQ(frame.corners.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < 3; ++j)
            {
                EXPECT_EQ(frame.corners[i].points[j].x, c.corners[i][j].x) << "style " << c.style << " corner " << i;
                EXPECT_EQ(frame.corners[i].points[j].y, c.corners[i][j].y) << "style " << c.style << " corner " << i;
            }
    }
}

TEST(ButtonGeometry, DottedOutlineOfAFourByThreeRectangle)
{
    const std::vector<POINT> points = DottedOutline(RECT{0, 0, 4, 3});
    std::set<std::pair<LONG, LONG>> set;
    for (const POINT& p : points)
        set.insert({p.x, p.y});
    // A dot sits on each border pixel whose x + y is odd: (1, 0) gives 1 and (3, 2) gives 5, while
    // (3, 1) gives 4 and stays blank.
    const std::set<std::pair<LONG, LONG>> expected = {{1, 0}, {3, 0}, {0, 1}, {3, 2}, {1, 2}};
    EXPECT_EQ(set, expected);
    // (3, 0) and (3, 2) lie on two edges each.
    EXPECT_EQ(points.size(), 7u);
    // An empty or inverted rectangle gives no dots.
    EXPECT_TRUE(DottedOutline(RECT{0, 0, 0, 3}).empty());
    EXPECT_TRUE(DottedOutline(RECT{5, 5, 4, 9}).empty());
}

TEST(ButtonGeometry, StateToPaintFollowsTheOrderOfChoices)
{
    const DWORD onFocus = QNB_XFLG_DRAWMOUSEOVERONFOCUS, stateDIBs = QNB_XFLG_USESTATEDIBS;
    struct Case
    {
        SDrawStateInputs in;
        EDrawState expected;
    };
    // Without bit 0x01 the result is Disabled whatever else is set. Then 0x02, 0x40 or the pushed
    // mark gives Pressed, ahead of both ways to Hilite. Bit 0x04 needs the fifth input, the hover
    // picture. The hover look is held back only when QNB_XFLG_USESTATEDIBS, a non-zero sixth input
    // and the seventh input come together; the three rows after that one each take one of them
    // away.
    const Case cases[] = {
        {{0x00, false, 0, false, false, 0, false}, EDrawState::Disabled},
        {{0x02 | 0x40 | 0x04, true, onFocus, true, true, 0, true}, EDrawState::Disabled}, // disabled wins
        {{0x01 | 0x02, false, 0, false, false, 0, false}, EDrawState::Pressed},
        {{0x01 | 0x40, false, 0, false, false, 0, false}, EDrawState::Pressed},
        {{0x01, true, 0, false, false, 0, false}, EDrawState::Pressed}, // the pushed mark
        {{0x01, false, onFocus, true, false, 0, false}, EDrawState::Hilite},
        {{0x01, false, onFocus, false, false, 0, false}, EDrawState::Standard},
        {{0x01, false, 0, true, false, 0, false}, EDrawState::Standard},
        {{0x01 | 0x04, false, 0, false, true, 0, false}, EDrawState::Hilite},
        {{0x01 | 0x04, false, 0, false, false, 0, false}, EDrawState::Standard}, // no hover picture
        {{0x01 | 0x04, false, stateDIBs, false, true, 2, true}, EDrawState::Standard},
        {{0x01 | 0x04, false, stateDIBs, false, true, 0, true}, EDrawState::Hilite},
        {{0x01 | 0x04, false, stateDIBs, false, true, 2, false}, EDrawState::Hilite},
        {{0x01 | 0x04, false, 0, false, true, 2, true}, EDrawState::Hilite},
        {{0x01, false, 0, false, true, 0, true}, EDrawState::Standard},
    };
    int row = 0;
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDrawState(c.in), c.expected) << "row " << row++;
}

TEST(ButtonGeometry, AutoRepeatIntervalSeries)
{
    const std::vector<int> expected = btntest::RepeatIntervals(75);
    std::vector<int> series = {kFirstRepeatInterval};
    // Each interval depends only on the one before, so feeding the result back in must give the
    // whole series. Starting from the constant also checks the first value.
    while (series.size() < expected.size())
        series.push_back(NextRepeatInterval(series.back()));
    EXPECT_EQ(series, expected);
}

TEST(ButtonGeometry, DialogCodesAndKeys)
{
    // The bool says whether the button has the focus. With shortcuts the focus chooses between
    // 0x10 and 0x20 on top of 0x2000, and QNB_STATUS drops both. QNB_RADIO adds 0x40 on its own,
    // so the last row is 0x2000 | 0x40.
    const std::pair<std::pair<DWORD, bool>, UINT> codes[] = {
        {{0, true}, 0},
        {{QNB_HANDLE_SHORTCUTS, true}, 0x2010},
        {{QNB_HANDLE_SHORTCUTS, false}, 0x2020},
        {{QNB_HANDLE_SHORTCUTS | QNB_STATUS, true}, 0x2000},
        {{QNB_RADIO, false}, 0x40},
        {{QNB_RADIO | QNB_STATUS | QNB_HANDLE_SHORTCUTS, false}, 0x2040},
    };
    for (const auto& c : codes)
        EXPECT_EQ(DialogCode(c.first.first, c.first.second), c.second) << std::hex << c.first.first;
    EXPECT_EQ(KeyBit(VK_RETURN), QNB_HANDLE_RETURN);
    EXPECT_EQ(KeyBit(VK_PRIOR), QNB_HANDLE_PRIOR);
    EXPECT_EQ(KeyBit(VK_NEXT), QNB_HANDLE_NEXT);
    EXPECT_EQ(KeyBit(VK_SPACE), QNB_HANDLE_SPACE);
    // Keys without a bit of their own give 0, so a caller can test the result against its flags
    // directly.
    EXPECT_EQ(KeyBit(VK_ESCAPE), 0u);
    EXPECT_EQ(KeyBit('A'), 0u);
}
