// The alignment arithmetic: edges to reference edges, percentages of the reference, centring.
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>

#include "QNDialogSupport.h"

namespace
{
// AlignEdge subtracts the offset from the reference edge: 100 - 5 = 95. The edge has moved by 85,
// so without stretching the opposite edge also moves by 85, from 30 to 115, which keeps the length
// of 20.
TEST(AlignEdge, MovesTheOppositeEdgeAlongUnlessStretching)
{
    long edge = 10, opposite = 30;
    CQNDialogSupport::AlignEdge(edge, 100, opposite, false, 5);
    EXPECT_EQ(95, edge);
    EXPECT_EQ(115, opposite);

    // Both values are changed in place, so they are reset first. With stretching only the aligned
    // edge moves, and 95 ends up beyond 30: the pair is not put back in order.
    edge = 10, opposite = 30;
    CQNDialogSupport::AlignEdge(edge, 100, opposite, true, 5);
    EXPECT_EQ(95, edge);
    EXPECT_EQ(30, opposite);
}

// The code selects one reference edge, for instance right: 300 - 5 = 295, a move of 285 that takes
// 30 to 315. Each stretch flag counts just for the codes of its own axis. A percentage code, 3 or
// 0 leaves both values as they were.
TEST(AlignEdge, CodesPickTheReferenceEdgeAndTheStretchFlagOfTheirAxis)
{
    const CRect ref(100, 200, 300, 400);
    struct Case
    {
        long code;
        long flags;
        long edge, opposite; // expected, from edge 10 and opposite 30, offset 5
    } cases[] = {
        {QNDS_EDGE_REF_LEFT, 0, 95, 115},
        {QNDS_EDGE_REF_RIGHT, 0, 295, 315},
        {QNDS_EDGE_REF_TOP, 0, 195, 215},
        {QNDS_EDGE_REF_BOTTOM, 0, 395, 415},
        {QNDS_EDGE_REF_LEFT, QNDS_ALIGN_STRETCH_HORZ, 95, 30},
        {QNDS_EDGE_REF_LEFT, QNDS_ALIGN_STRETCH_VERT, 95, 115},
        {QNDS_EDGE_REF_BOTTOM, QNDS_ALIGN_STRETCH_VERT, 395, 30},
        {QNDS_EDGE_REF_BOTTOM, QNDS_ALIGN_STRETCH_HORZ, 395, 415},
        {QNDS_EDGE_PERCENT_WIDTH, 0, 10, 30},
        {3, 0, 10, 30},
        {0, 0, 10, 30},
    };
    for (const Case& c : cases)
    {
        long edge = 10, opposite = 30;
        CQNDialogSupport::AlignEdge(c.code, edge, ref, opposite, c.flags, 5);
        EXPECT_EQ(c.edge, edge) << "code " << c.code << " flags " << c.flags;
        EXPECT_EQ(c.opposite, opposite) << "code " << c.code << " flags " << c.flags;
    }
}

// The shift is the difference of the two centres: 50 - 5 = 45 across and 25 - 5 = 20 down. An axis
// without its flag keeps its position.
TEST(CenterRects, CentresOnTheAxesAskedForWithHalvesTruncated)
{
    const CRect ref(0, 0, 101, 51);
    struct Case
    {
        long flags;
        const CSize* offset;
        CRect expected;
    } cases[] = {
        // Centres: ref 50 and 25 (halves truncated), rect 5 and 5.
        {0, nullptr, CRect(0, 0, 10, 10)},
        {QNDS_ALIGN_CENTER_HORZ, nullptr, CRect(45, 0, 55, 10)},
        {QNDS_ALIGN_CENTER_VERT, nullptr, CRect(0, 20, 10, 30)},
        {QNDS_ALIGN_CENTER_HORZ | QNDS_ALIGN_CENTER_VERT, nullptr, CRect(45, 20, 55, 30)},
    };
    for (const Case& c : cases)
    {
        CRect rect(0, 0, 10, 10);
        CQNDialogSupport::CenterRects(rect, ref, c.flags, c.offset);
        EXPECT_EQ(c.expected, rect) << "flags " << c.flags;
    }
    // Here the offset is added, while AlignEdge subtracts it: 45 + 3 = 48 and 20 - 4 = 16.
    const CSize offset(3, -4);
    CRect rect(0, 0, 10, 10);
    CQNDialogSupport::CenterRects(rect, ref, QNDS_ALIGN_CENTER_HORZ | QNDS_ALIGN_CENTER_VERT, &offset);
    EXPECT_EQ(CRect(48, 16, 58, 26), rect);

    // Negative sums truncate toward zero: (-3 + 0) / 2 is -1.
    rect = CRect(-3, 0, 0, 2);
    // The centre -1 needs a shift of 1, so left goes from -3 to -2. Rounding down would give the
    // centre -2 and a shift of 2.
    CQNDialogSupport::CenterRects(rect, CRect(0, 0, 0, 0), QNDS_ALIGN_CENTER_HORZ, nullptr);
    EXPECT_EQ(CRect(-2, 0, 1, 2), rect);
}

struct AlignCase
{
    const char* what;
    // Four separate codes, one for each edge of the moved rectangle.
    CRect codes;
    long flags;
    // A percentage of the reference size where a percentage rule applies, otherwise a distance
    // subtracted from the chosen reference edge.
    CRect offsets;
    CRect expected;
};

TEST(AlignRects, FollowsPercentageRulesEdgeCodesAndCentring)
{
    const CRect ref(0, 0, 200, 100);
    const CRect start(10, 20, 40, 60); // 30 wide, 40 high
    // A single horizontal percentage stretches when the flags are exactly 0x80: 10% of 200 puts
    // left at 20 and right stays at 40. With 0xC0 the rectangle moves instead, to 20 and 50. For
    // the codes 16, 1, 2 no percentage rule matches, so 16 does nothing, top becomes 0 - 5 = -5
    // and right becomes 200.
    const AlignCase cases[] = {
        {"both percentages with horizontal stretch", CRect(16, 0, 16, 0), 0x80, CRect(25, 0, 75, 0),
         CRect(50, 20, 150, 60)},
        {"the stretch bit among others still takes rule 1", CRect(16, 0, 16, 0), 0xC0, CRect(25, 0, 75, 0),
         CRect(50, 20, 150, 60)},
        {"only the stretch flag: left from the right edge", CRect(16, 0, 0, 0), 0x80, CRect(10, 0, 0, 0),
         CRect(20, 20, 40, 60)},
        {"only the stretch flag: right from the left edge", CRect(0, 0, 16, 0), 0x80, CRect(0, 0, 50, 0),
         CRect(10, 20, 110, 60)},
        // Codes 1 and 2 go with the horizontal stretch bit on whichever edge they stand.
        {"only the stretch flag, other codes: no percentage, the edge codes apply", CRect(16, 1, 2, 0), 0x80,
         CRect(10, 5, 0, 0), CRect(10, -5, 200, 60)},
        {"left percentage keeps the width", CRect(16, 0, 0, 0), 0xC0, CRect(10, 0, 0, 0), CRect(20, 20, 50, 60)},
        {"right percentage keeps the width", CRect(0, 0, 16, 0), 0, CRect(0, 0, 50, 0), CRect(70, 20, 100, 60)},
        {"vertical percentages with vertical stretch", CRect(0, 32, 0, 32), 0x100, CRect(0, 10, 0, 90),
         CRect(10, 10, 40, 90)},
        {"top percentage keeps the height", CRect(0, 32, 0, 0), 0, CRect(0, 50, 0, 0), CRect(10, 50, 40, 90)},
        {"a percentage on one axis switches the edge codes of both off", CRect(16, 8, 0, 0), 0, CRect(50, 10, 0, 0),
         CRect(100, 20, 130, 60)},
        {"edge codes in the order left, top, right, bottom", CRect(1, 4, 0, 0), 0, CRect(-5, -6, 0, 0),
         CRect(5, 6, 35, 46)},
        {"right edge to the right with stretch", CRect(0, 0, 2, 0), 0x80, CRect(0, 0, 10, 0), CRect(10, 20, 190, 60)},
        {"both horizontal codes with stretch: right wins after left", CRect(1, 0, 2, 0), 0x80, CRect(-10, 0, 10, 0),
         CRect(10, 20, 190, 60)},
        {"bottom edge without stretch moves the rectangle", CRect(0, 0, 0, 8), 0, CRect(0, 0, 0, 0),
         CRect(10, 60, 40, 100)},
        {"centring after the edge codes", CRect(0, 8, 0, 0), 0x200, CRect(0, 0, 0, 0), CRect(85, 100, 115, 140)},
        {"negative percentages lie before the reference", CRect(16, 0, 16, 0), 0x80, CRect(-25, 0, 1, 0),
         CRect(-50, 20, 2, 60)},
    };
    for (const AlignCase& c : cases)
    {
        CRect rect = start;
        CQNDialogSupport::AlignRects(rect, ref, c.codes, c.flags, c.offsets, nullptr);
        EXPECT_EQ(c.expected, rect) << c.what;
    }
}

TEST(AlignRects, PercentagesOfOddLengthsRound)
{
    // 1% of 250 is 2.5, which rounds to 3; 1% of 150 is 1.5, which rounds to 2.
    CRect rect(0, 0, 10, 10);
    // 0x180 holds both stretch bits, so each edge is set from its own percentage and the result is
    // an empty rectangle. CRect compares all four coordinates, so 3 is still told apart from the 2
    // that truncation would give.
    CQNDialogSupport::AlignRects(rect, CRect(0, 0, 250, 150), CRect(16, 32, 16, 32), 0x180, CRect(1, 1, 1, 1), nullptr);
    EXPECT_EQ(CRect(3, 2, 3, 2), rect);
}
} // namespace
