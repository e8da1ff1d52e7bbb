// Measuring and wrapping: the window's size, the line table, the sections' heights and the text
// broken at the forced width.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <sstream>

#include "ToolTipTestSupport.h"

using namespace tiptest;

namespace
{
// Shows tips at a fixed point and checks the window's size, the tool's line table and the text
// after breaking. A test sets a text with SetTool, makes the settings it needs and then calls
// ActionToolTip; the sizes and the broken text are read only after that call. Expected sizes are
// built from BaseTextExtent plus the spacings and borders, so no measure of the font is written
// down here. WindowSize and Lines turn the window and the stored text into values that can be
// compared.
CSize WindowSize(CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r.Size();
}

// Blank lines inside the text are kept, but a line feed at its very end adds no line: "a\n\nc"
// gives three entries, "a\n" one and an empty text none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

CPoint kShowPoint(300, 300);
} // namespace

TEST(ToolTipLayout, TheWindowTakesTheSumsOfSpacingsBordersAndLines)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.SetTool("Head\nBody line\nFoot", 0));
    RECT outer = {3, 4, 5, 6}, header = {1, 2, 3, 4}, body = {2, 2, 2, 2}, footer = {4, 3, 2, 1};
    f.tip.SetSpacing(QNTT_SECTION_TIP, outer, 0);
    f.tip.SetBorderStyle(QNTT_SECTION_TIP, 0, 2, 0);
    f.tip.SetSpacing(QNTT_SECTION_HEADER, header, 0);
    f.tip.SetBorderStyle(QNTT_SECTION_HEADER, 0, 1, 0);
    f.tip.SetSpacing(QNTT_SECTION_BODY, body, 0);
    f.tip.SetSpacing(QNTT_SECTION_FOOTER, footer, 0);
    f.tip.SetBorderStyle(QNTT_SECTION_FOOTER, 0, 2, 0);
    f.tip.SetNumOfLines(QNTT_SECTION_HEADER, 1, 0);
    f.tip.SetNumOfLines(QNTT_SECTION_FOOTER, 1, 0);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));

    const int cy = BaseTextExtent("Head\nBody line\nFoot").cy;
    const int widths[] = {BaseTextExtent("Head").cx, BaseTextExtent("Body line").cx, BaseTextExtent("Foot").cx};
    const int extras[] = {1 + 3 + 2 * 1, 2 + 2, 4 + 2 + 2 * 2};
    // The running width starts at 12 and already holds the outer part when a line is compared with
    // it. A body text 60 wide has extras of 4, so 64 replaces a smaller running value by 3 + 5 + 2
    // + 64 = 74; a footer needing 40 then changes nothing. The lines must be taken in this order.
    int width = 3 + 5 + 2 * 2;
    for (int j = 0; j < 3; ++j)
        if (widths[j] + extras[j] > width)
            width = 3 + 5 + 2 + widths[j] + extras[j];
    const int headerHeight = cy + 2 + 4 + 2 * 1;
    const int footerHeight = cy + 3 + 1 + 2 * 2;
    // With cy = 16 this is 14 + 48 + 8 + 8 = 78, and the window is 82 high. Header and footer take
    // 24 each, so the body's nHeight is 30: its line plus the outer spacing and border, but not
    // the body's own spacing of 2 + 2.
    const int beforeBody = 4 + 6 + 2 * 2 + 3 * cy + (2 + 4 + 2) + (3 + 1 + 4);
    const int height = beforeBody + 2 + 2;

    EXPECT_EQ(WindowSize(f.tip), CSize(width, height));
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    ASSERT_EQ(tool.lines.size(), 3u);
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ(tool.lines[j].cx, widths[j]) << j;
        EXPECT_EQ(tool.lines[j].cy, cy) << j;
    }
    EXPECT_EQ(tool.header.nHeight, headerHeight);
    EXPECT_EQ(tool.footer.nHeight, footerHeight);
    EXPECT_EQ(tool.body.nHeight, beforeBody - headerHeight - footerHeight);
}

TEST(ToolTipLayout, TwoLinesOrMoreMakeASectionedTip)
{
    TipFixture f;
    // One tip serves all the cases, and sectioned and plain texts alternate, so a flag left over
    // from the show before would fail the next case. The empty middle line of "a\n\nc" counts as a
    // line.
    const struct
    {
        const char* text;
        bool sectioned;
    } cases[] = {{"one", false}, {"one\ntwo", true}, {"", false}, {"a\n\nc", true}};
    for (const auto& c : cases)
    {
        f.tip.SetTool(c.text, 0);
        ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));
        EXPECT_EQ((f.tip.m_dwShowFlags & QNTT_FLAG_SECTIONED) != 0, c.sectioned) << c.text;
    }
}

TEST(ToolTipLayout, ATextWiderThanTheForcedWidthBreaksAtBlanks)
{
    TipFixture f;
    const std::string sentence = "the quick brown fox jumps over the lazy dog and again over the fence";
    ASSERT_TRUE(f.tip.SetTool(sentence.c_str(), 0));
    f.tip.Tool(0).nForcedWidth = 100;
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));

    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    // Space for a line: the forced width less both borders and the section's spacing.
    const int available =
        100 - 2 * (tool.body.nBorderSize + tool.nBorderSize) - tool.body.rcSpacing.left - tool.body.rcSpacing.right;
    const std::vector<std::string> lines = Lines(f.tip.Text(0));
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines)
    {
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << "blanks at a break go";
        // A line may pass the space by its last word only.
        const std::string shorter = line.substr(0, line.rfind(' '));
        // On a line of one word rfind finds no blank and substr returns the whole line, so that
        // word must fit by itself.
        EXPECT_LT(BaseTextExtent(shorter).cx, available) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining with single blanks gives the sentence back only if each break replaced exactly one
    // blank and no word was lost, doubled or moved.
    EXPECT_EQ(joined, sentence);
    EXPECT_EQ(tool.lines.size(), lines.size()) << "measured again after breaking";
    // The window keeps the text as it was set.
    CString shown;
    f.tip.GetWindowText(shown);
    EXPECT_EQ(std::string(shown), sentence);
}

TEST(ToolTipLayout, AWordLongerThanTheSpaceStaysWhole)
{
    TipFixture f;
    const std::string word(40, 'W');
    const std::string text = "short " + word + " end";
    ASSERT_TRUE(f.tip.SetTool(text.c_str(), 0));
    f.tip.Tool(0).nForcedWidth = 100;
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));
    const std::vector<std::string> lines = Lines(f.tip.Text(0));
    // The word gets a line to itself: one break replaces the blank before it, another the blank
    // after it.
    ASSERT_EQ(lines.size(), 3u) << f.tip.Text(0);
    EXPECT_EQ(lines[0], "short");
    EXPECT_EQ(lines[1], word);
    EXPECT_EQ(lines[2], "end");
    EXPECT_GT(WindowSize(f.tip).cx, 100) << "the window is as wide as the word";
}

TEST(ToolTipLayout, ATextThatFitsIsNotBroken)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.SetTool("fits well", 0));
    f.tip.Tool(0).nForcedWidth = 400;
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));
    EXPECT_EQ(f.tip.Text(0), "fits well");
}

// On a single line a line feed is a blank: one line, as wide as the text with blanks.
TEST(ToolTipLayout, SingleLineModeShowsLineFeedsAsBlanks)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.SetTool("left\nmiddle\nright", 0));
    f.tip.SetBorderStyle(QNTT_SECTION_TIP, RGB(0, 0, 255), 2, 0);
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, QNTT_FLAG_SINGLELINE));
    const CQN_ToolTip::ToolEntry& tool = f.tip.Tool(0);
    ASSERT_EQ(tool.lines.size(), 1u);
    const SIZE extent = BaseTextExtent("left middle right");
    EXPECT_EQ(tool.lines[0].cx, extent.cx);
    EXPECT_FALSE(f.tip.m_dwShowFlags & QNTT_FLAG_SECTIONED);
    EXPECT_EQ(WindowSize(f.tip).cy, 3 + 3 + 2 * 2 + extent.cy + 3 + 3);
    // All the text is drawn on that one line.
    const RECT ink = BoundsOf(Capture(f.tip), IsDark);
    // The height shows that the ink is on one row, the width that the third word was drawn too.
    // The blue frame must not count as dark here, or the bounds would be those of the window.
    EXPECT_LE(ink.bottom - ink.top, extent.cy);
    EXPECT_GT(ink.right - ink.left, BaseTextExtent("left middle").cx);
}

TEST(ToolTipLayout, GrowOnlyKeepsTheWindowAtLeastAsLarge)
{
    TipFixture f;
    ASSERT_TRUE(f.tip.SetTool("a rather long line of text", 0));
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));
    const CSize large = WindowSize(f.tip);
    ASSERT_TRUE(f.tip.SetTool("x", 0));
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, QNTT_FLAG_GROWONLY));
    EXPECT_EQ(WindowSize(f.tip), large);
    // The flag is already gone after the show that used it, so the next show, made without it, can
    // shrink the window again.
    EXPECT_FALSE(f.tip.m_dwShowFlags & QNTT_FLAG_GROWONLY) << "used once";
    ASSERT_TRUE(f.tip.ActionToolTip(0, &kShowPoint, 0));
    EXPECT_LT(WindowSize(f.tip).cx, large.cx);
}
