// Where the label's drawer puts its plain text, without a DC: the alignment its flags give, the
// format, rectangle and point of each kind of text and of its 3-D shadow, and the count of characters
// that fit, found by bisection, against the step-by-step rule.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>

#include "QN_StaticFlags.h"
#include "detail/StaticTextLayout.h"

using namespace qngui::statics::detail;

namespace
{
// Passed as the text format when the caller gives none, so that the plan picks the kind of text
// and its format from the flags. It can't be 0, because 0 is itself a usable DT_ format (DT_LEFT).
constexpr UINT kNone = 0xFFFFFFFFu;
} // namespace

TEST(LabelLayout, CentreBeatsLeftAndLeftBeatsRight)
{
    struct Row
    {
        unsigned int flags;
        EStaticAlignment expected;
    };
    // The eight rows are the eight combinations of the three flags, so the whole order of
    // precedence is pinned. No flag at all counts as centred, which is why the first row is not
    // left.
    const Row rows[] = {
        {0, EStaticAlignment::Center},
        {QNS_TEXTALIGN_LEFT, EStaticAlignment::Left},
        {QNS_TEXTALIGN_RIGHT, EStaticAlignment::Right},
        {QNS_TEXTALIGN_CENTER, EStaticAlignment::Center},
        {QNS_TEXTALIGN_LEFT | QNS_TEXTALIGN_RIGHT, EStaticAlignment::Left},
        {QNS_TEXTALIGN_LEFT | QNS_TEXTALIGN_CENTER, EStaticAlignment::Center},
        {QNS_TEXTALIGN_CENTER | QNS_TEXTALIGN_RIGHT, EStaticAlignment::Center},
        {QNS_TEXTALIGN_LEFT | QNS_TEXTALIGN_CENTER | QNS_TEXTALIGN_RIGHT, EStaticAlignment::Center},
    };
    for (const Row& row : rows)
        EXPECT_EQ(StaticAlignmentOf(row.flags), row.expected) << "flags 0x" << std::hex << row.flags;
}

TEST(LabelLayout, TextRectangleLeavesMarginAndOffset)
{
    // Margin and offset add up on each side, and the right and bottom sums are taken off the size:
    // left 1 + 2 = 3, top 2 + 3 = 5, right 100 - 3 - 4 = 93, bottom 20 - 4 - 5 = 11. The values
    // all differ from side to side, so swapped sides would show.
    EXPECT_EQ(StaticTextRect(CSize(100, 20), CRect(1, 2, 3, 4), CRect(2, 3, 4, 5)), CRect(3, 5, 93, 11));
    EXPECT_EQ(StaticTextRect(CSize(100, 20), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)), CRect(0, 0, 100, 20));
}

TEST(LabelLayout, EachKindOfTextGetsItsFormat)
{
    const CRect area(0, 0, 100, 20);
    const SIZE extent = {40, 16};
    struct Row
    {
        const char* name;
        unsigned int flags;
        // The SS_ style of the item. It decides the alignment only for multi-line text with
        // QNS_GETTEXT and no alignment flag; the rows that pass SS_RIGHT without QNS_GETTEXT, or
        // with QNS_TEXTALIGN_LEFT, show it being ignored.
        unsigned int style;
        UINT textFormat;
        EStaticTextKind kind;
        UINT format;
    };
    // The base of the multi-line formats. DT_LEFT is 0, so a left-aligned row expects this value
    // alone.
    const UINT multi = DT_WORDBREAK | DT_EXPANDTABS;
    // The rows also fix which kind wins when several apply: scrolling beats an explicit format, an
    // explicit format beats path and multi-line, and path beats multi-line. The path formats
    // differ only by alignment: 0x4024 for left, plus DT_CENTER (1) or DT_RIGHT (2).
    const Row rows[] = {
        {"explicit", QNS_MULTILINE | QNS_DRAW_PATH_TEXT, 0, DT_RIGHT | DT_BOTTOM, EStaticTextKind::ExplicitFormat,
         DT_RIGHT | DT_BOTTOM},
        {"explicit while scrolling", QNS_SCROLL_STRING, 0, DT_RIGHT, EStaticTextKind::SingleLine, 0},
        {"path left", QNS_DRAW_PATH_TEXT | QNS_TEXTALIGN_LEFT, 0, kNone, EStaticTextKind::Path, 0x4024},
        {"path centre", QNS_DRAW_PATH_TEXT, 0, kNone, EStaticTextKind::Path, 0x4025},
        {"path right", QNS_DRAW_PATH_TEXT | QNS_TEXTALIGN_RIGHT, 0, kNone, EStaticTextKind::Path, 0x4026},
        {"path before multi-line", QNS_DRAW_PATH_TEXT | QNS_MULTILINE, 0, kNone, EStaticTextKind::Path, 0x4025},
        {"multi-line left", QNS_MULTILINE | QNS_TEXTALIGN_LEFT, SS_RIGHT, kNone, EStaticTextKind::MultiLine, multi},
        {"multi-line right", QNS_MULTILINE | QNS_TEXTALIGN_RIGHT, 0, kNone, EStaticTextKind::MultiLine,
         multi | DT_RIGHT},
        {"multi-line centre", QNS_MULTILINE, SS_RIGHT, kNone, EStaticTextKind::MultiLine, multi | DT_CENTER},
        {"multi-line no prefix", QNS_MULTILINE | QNS_NO_PREFIX, 0, kNone, EStaticTextKind::MultiLine, 0x851},
        {"multi-line from an SS_RIGHT item", QNS_MULTILINE | QNS_GETTEXT, SS_RIGHT, kNone, EStaticTextKind::MultiLine,
         multi | DT_RIGHT},
        {"multi-line from an SS_CENTER item", QNS_MULTILINE | QNS_GETTEXT, SS_CENTER, kNone, EStaticTextKind::MultiLine,
         multi | DT_CENTER},
        {"multi-line from an SS_LEFT item", QNS_MULTILINE | QNS_GETTEXT, SS_LEFT, kNone, EStaticTextKind::MultiLine,
         multi},
        {"multi-line from a centred-image item", QNS_MULTILINE | QNS_GETTEXT | QNS_NO_PREFIX, SS_RIGHT | SS_CENTERIMAGE,
         kNone, EStaticTextKind::MultiLine, 0x850 | DT_RIGHT | DT_SINGLELINE | DT_VCENTER},
        {"multi-line left ignores the item", QNS_MULTILINE | QNS_GETTEXT | QNS_TEXTALIGN_LEFT, SS_RIGHT, kNone,
         EStaticTextKind::MultiLine, multi},
        {"single line centre", 0, 0, kNone, EStaticTextKind::SingleLine, DT_CENTER},
        {"single line left", QNS_TEXTALIGN_LEFT, 0, kNone, EStaticTextKind::SingleLine, DT_LEFT},
        {"single line right, no prefix", QNS_TEXTALIGN_RIGHT | QNS_NO_PREFIX, 0, kNone, EStaticTextKind::SingleLine,
         DT_RIGHT | DT_NOPREFIX},
        {"scrolling ignores the alignment", QNS_SCROLL_STRING | QNS_TEXTALIGN_RIGHT, 0, kNone,
         EStaticTextKind::SingleLine, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const SStaticTextPlan plan = PlanStaticText(row.flags, row.style, area, extent, row.textFormat, 0);
        EXPECT_EQ(plan.kind, row.kind);
        EXPECT_EQ(plan.textOutput.format, row.format);
        EXPECT_FALSE(plan.textOutput.atPoint);
        EXPECT_FALSE(plan.shadow);
        // A single line has its rectangle's top moved down to centre the text, here to 0 + 10 - 8
        // + 1 = 3, so it would not equal the area. The next two tests check that rectangle.
        if (row.kind != EStaticTextKind::SingleLine)
        {
            EXPECT_EQ(plan.textOutput.rect, area);
        }
    }
}

TEST(LabelLayout, SingleLineSitsWhereItsShadowSays)
{
    // 100 x 20, no margin or offset, a text of 40 x 16: y = 0 + 10 - 8 + 1 = 3.
    const SStaticTextPlan plan = PlanStaticText(QNS_3DTEXT, 0, CRect(0, 0, 100, 20), SIZE{40, 16}, kNone, 0);
    EXPECT_TRUE(plan.shadow);
    EXPECT_EQ(plan.textOutput.rect, CRect(0, 3, 100, 20));
    EXPECT_EQ(plan.textOutput.format, UINT(DT_CENTER));
    EXPECT_FALSE(plan.shadowOutput.atPoint);
    // The shadow rectangle is the text rectangle moved one pixel right and one down, with its size
    // kept, so both are aligned alike by the same format.
    EXPECT_EQ(plan.shadowOutput.rect, CRect(1, 4, 101, 21));
    EXPECT_EQ(plan.shadowOutput.format, plan.textOutput.format);

    // Offsets move the rectangle; odd heights round as the integer halves do.
    const SStaticTextPlan inset =
        PlanStaticText(QNS_3DTEXT | QNS_TEXTALIGN_RIGHT, 0, CRect(3, 5, 93, 16), SIZE{40, 7}, kNone, 0);
    // The area is 11 high and the text 7; they halve to 5 and 3, which puts the top at 8. The
    // bottom stays at the area's 16.
    EXPECT_EQ(inset.textOutput.rect, CRect(3, 5 + 5 - 3 + 1, 93, 16));
    EXPECT_EQ(inset.shadowOutput.rect, CRect(4, 9, 94, 17));
}

TEST(LabelLayout, ScrollingTextFollowsItsOffset)
{
    // Margins and offsets count twice for a scrolling text: its rectangle starts at left + x.
    const CRect area(2, 1, 98, 19);
    struct Row
    {
        long offset;
        CRect rect;
        // The shadow is placed by a point that counts the area's left and top once, plus one
        // pixel: x = 2 - 10 + 1 = -7 for offset 10. The text rectangle counts them twice, so its
        // left is 2 + 2 - 10 = -6, and the shadow lies one pixel to the left of the text at the
        // same height.
        POINT shadow;
    };
    // y = 1 + 9 - 8 + 1 = 3; x = 2 - offset; the right edge grows by the offset.
    const Row rows[] = {
        {0, CRect(4, 4, 100, 22), {3, 4}},
        {10, CRect(-6, 4, 100, 22), {-7, 4}},
        {-96, CRect(100, 4, 100, 22), {99, 4}}, // entering from the right edge
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.offset);
        const SStaticTextPlan plan =
            PlanStaticText(QNS_SCROLL_STRING | QNS_3DTEXT, 0, area, SIZE{300, 16}, kNone, row.offset);
        // The right edge stays at 100 for each offset, since the offset added to it cancels the
        // one taken off x: 98 + (2 - 10) + 10 = 100. At -96 the left edge reaches it too and the
        // rectangle is empty.
        EXPECT_EQ(plan.textOutput.rect, row.rect);
        EXPECT_TRUE(plan.shadowOutput.atPoint);
        EXPECT_EQ(plan.shadowOutput.point.x, row.shadow.x);
        EXPECT_EQ(plan.shadowOutput.point.y, row.shadow.y);
    }
}

namespace
{
// The rule as it counts, one length at a time: the full run, then ever shorter runs.
long StepByStep(int clientWidth, const std::function<int(int)>& widthOf)
{
    // A full run that exactly fills the client width counts as fitting here, while the loop below
    // wants a run strictly narrower than it.
    int width = widthOf(kStaticMaxTextLength);
    if (width <= clientWidth)
        return kStaticMaxTextLength;
    long length = kStaticMaxTextLength;
    // The length drops after each measurement, so the result is one less than the last length
    // measured. With 7 pixels a character and a client width of 71, ten characters measure 70, the
    // loop ends and 9 is returned; at 70 the tenth no longer passes and the result is 8. The floor
    // of 3 ends the loop when nothing fits, also for a zero or negative client width.
    while (!(width < clientWidth || width == 0 || length <= 3))
    {
        width = widthOf(static_cast<int>(length));
        --length;
    }
    return length;
}
} // namespace

TEST(LabelLayout, BisectionAgreesWithTheStepByStepRule)
{
    struct Font
    {
        const char* name;
        std::function<int(int)> widthOf;
    };
    // Bisection relies on widths that grow with the length. The kerned font grows unevenly, by 8
    // or 9 pixels a character, but never shrinks.
    const Font fonts[] = {
        {"one pixel", [](int n) { return n; }},
        {"seven pixels", [](int n) { return 7 * n; }},
        {"eleven and a lead of three", [](int n) { return 3 + 11 * n; }},
        {"kerned pairs", [](int n) { return 9 * n - n / 2; }},
    };
    for (const Font& font : fonts)
    {
        SCOPED_TRACE(font.name);
        std::vector<int> widths = {-5, 0, 1, 2, 3, 20, 21, 22, 27, 28, 29, 35};
        // One pixel below, at and above the width of a run tells strict from non-strict
        // comparison. The lengths crowd near the floor of 3 and near the full 2047, where the rule
        // changes.
        for (int n : {4, 5, 6, 10, 11, 100, 1000, 2045, 2046, 2047, 2048})
            for (int d : {-1, 0, 1})
                widths.push_back(font.widthOf(n) + d);
        // The widest full run among the fonts is 3 + 11 * 2047 = 22520, so the sweep goes past the
        // point where everything fits in each of them.
        for (int w = 0; w < 25000; w += 97)
            widths.push_back(w);
        for (int w : widths)
            ASSERT_EQ(MatchingCharacters(w, font.widthOf), StepByStep(w, font.widthOf)) << "client width " << w;
    }
    // Exactly ten fit (the eleventh would not): nine. All fit: 2047. None: 3.
    const auto seven = [](int n) { return 7 * n; };
    EXPECT_EQ(MatchingCharacters(71, seven), 9);
    // Only the full run may fill the width exactly. One pixel less, 14328, would give 2045: 2046
    // characters measure 14322, and one is then taken off.
    EXPECT_EQ(MatchingCharacters(7 * 2047, seven), 2047);
    EXPECT_EQ(MatchingCharacters(5, seven), 3);
}
