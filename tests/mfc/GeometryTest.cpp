/*
 * Checks the arithmetic of CRect, CPoint and CSize on plain numbers, without a window or device
 * context. The table test first works out its results, the in-place operations on copies of one
 * base rectangle, and then compares them in a single loop through RectIs. The other tests mostly
 * change one object step by step, so their expectations depend on the order of the statements.
 */
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult RectIs(const CRect& actual, int l, int t, int r, int b)
{
    if (actual == CRect(l, t, r, b))
        return ::testing::AssertionSuccess();
    // The actual edges go into the message; the table loop adds the name of the case after them.
    return ::testing::AssertionFailure() << "got (" << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom << ")";
}
} // namespace

TEST(CRectArithmetic, Table)
{
    // 40 wide and 60 high, with four different edges so that a mixed-up side shows in the result.
    const CRect base(10, 20, 50, 80);
    struct Case
    {
        const char* what;
        CRect result;
        CRect expected;
    };
    // Both pairs of edges are the wrong way round; normalizing swaps left with right and top with
    // bottom.
    CRect normalized(50, 80, 10, 20);
    normalized.NormalizeRect();
    CRect inflated(base);
    inflated.InflateRect(2, 3);
    CRect inflatedSides(base);
    inflatedSides.InflateRect(1, 2, 3, 4);
    CRect deflated(base);
    // The rectangle is read as one amount for each side: left 10 + 1 = 11, top 20 + 2 = 22, right
    // 50 - 3 = 47, bottom 80 - 4 = 76.
    deflated.DeflateRect(CRect(1, 2, 3, 4));
    CRect offset(base);
    offset.OffsetRect(CPoint(-10, 5));
    CRect moved(base);
    moved.MoveToXY(0, 0);
    CRect intersection;
    const BOOL bIntersects = intersection.IntersectRect(base, CRect(40, 0, 100, 30));
    // Starts with non-zero edges, so the expected zeros prove that a failed intersection clears
    // the target.
    CRect disjoint(1, 2, 3, 4);
    const BOOL bDisjoint = disjoint.IntersectRect(base, CRect(100, 100, 200, 200));
    CRect unionRect;
    unionRect.UnionRect(base, CRect(0, 0, 5, 5));
    CRect unionWithEmpty;
    // If the empty rectangle counted, its corner at 0,0 would pull the union out to the origin.
    unionWithEmpty.UnionRect(base, CRect(0, 0, 0, 0));
    CRect andAssign(base);
    andAssign &= CRect(0, 0, 30, 30);
    CRect orAssign(base);
    orAssign |= CRect(60, 90, 70, 100);
    CRect plusAssign(base);
    plusAssign += CSize(1, 1);
    CRect minusAssign(base);
    minusAssign -= CPoint(10, 20);

    // Adding or subtracting a rectangle changes the size instead of moving: base + (1, 1, 1, 1)
    // takes left from 10 to 9 and right from 50 to 51. MulDiv scales each edge, so 50 * 3 / 2
    // gives a right edge of 75.
    const Case cases[] = {
        {"normalize", normalized, CRect(10, 20, 50, 80)},
        {"inflate x y", inflated, CRect(8, 17, 52, 83)},
        {"inflate sides", inflatedSides, CRect(9, 18, 53, 84)},
        {"deflate rect", deflated, CRect(11, 22, 47, 76)},
        {"offset", offset, CRect(0, 25, 40, 85)},
        {"move to", moved, CRect(0, 0, 40, 60)},
        {"intersect", intersection, CRect(40, 20, 50, 30)},
        {"no intersection is empty", disjoint, CRect(0, 0, 0, 0)},
        {"union", unionRect, CRect(0, 0, 50, 80)},
        {"union ignores empty", unionWithEmpty, base},
        {"&=", andAssign, CRect(10, 20, 30, 30)},
        {"|=", orAssign, CRect(10, 20, 70, 100)},
        {"+= size", plusAssign, CRect(11, 21, 51, 81)},
        {"-= point", minusAssign, CRect(0, 0, 40, 60)},
        {"+ point", base + CPoint(1, 2), CRect(11, 22, 51, 82)},
        {"- size", base - CSize(1, 2), CRect(9, 18, 49, 78)},
        {"+ rect inflates", base + CRect(1, 1, 1, 1), CRect(9, 19, 51, 81)},
        {"- rect deflates", base - CRect(1, 1, 1, 1), CRect(11, 21, 49, 79)},
        {"&", base & CRect(0, 0, 20, 100), CRect(10, 20, 20, 80)},
        {"|", base | CRect(0, 0, 1, 1), CRect(0, 0, 50, 80)},
        {"MulDiv", base.MulDiv(3, 2), CRect(15, 30, 75, 120)},
        {"point + size", CRect(CPoint(5, 6), CSize(10, 20)), CRect(5, 6, 15, 26)},
        {"two points", CRect(CPoint(1, 2), CPoint(3, 4)), CRect(1, 2, 3, 4)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RectIs(c.result, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom)) << c.what;
    EXPECT_TRUE(bIntersects);
    EXPECT_FALSE(bDisjoint);
}

TEST(CRectAttributes, SizesCornersAndTests)
{
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(40, r.Width());
    EXPECT_EQ(60, r.Height());
    EXPECT_EQ(CSize(40, 60), r.Size());
    EXPECT_EQ(CPoint(30, 50), r.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(50, 80), r.BottomRight());
    r.TopLeft() = CPoint(0, 0); // the corner views write through
    // The corner is at 50,80 here, because the line before moved only the top left one; the offset
    // makes it 51,81.
    r.BottomRight().Offset(1, 1);
    EXPECT_TRUE(RectIs(r, 0, 0, 51, 81));

    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(r.PtInRect(CPoint(51, 10))); // right and bottom edges are outside
    EXPECT_FALSE(r.PtInRect(CPoint(10, 81)));
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
    // Empty only needs a width or height of zero or less, while null needs all four edges to be
    // zero.
    EXPECT_FALSE(CRect(5, 5, 4, 10).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(r.EqualRect(CRect(0, 0, 51, 81)));
    EXPECT_TRUE(r != CRect(0, 0, 51, 80));

    RECT plain = {1, 2, 3, 4};
    // The conversion yields a pointer to r itself, so CopyRect writes straight into it.
    LPRECT pRect = r;
    ::CopyRect(pRect, &plain);
    EXPECT_TRUE(RectIs(r, 1, 2, 3, 4));
    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
}

TEST(CPointSize, Arithmetic)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(CPoint(4, 5), p);
    p -= CPoint(4, 5);
    EXPECT_EQ(CPoint(0, 0), p);
    EXPECT_EQ(CSize(2, 2), CPoint(5, 5) - CPoint(3, 3));
    EXPECT_EQ(CPoint(-1, -2), -CPoint(1, 2));
    EXPECT_EQ(CPoint(7, 9), CSize(2, 3) + CPoint(5, 6));
    // The coordinates are packed into 16-bit words, and the x word must be sign-extended: 0xFFFD
    // has to come back as -3, not as 65533.
    EXPECT_EQ(CPoint(-3, 2), CPoint(MAKELPARAM(static_cast<WORD>(-3), 2)));
    CSize s(10, 20);
    s += CSize(1, 2);
    EXPECT_EQ(CSize(11, 22), s);
    EXPECT_EQ(CSize(-11, -22), -s);
    EXPECT_TRUE(RectIs(CPoint(1, 1) + CRect(0, 0, 2, 2), 1, 1, 3, 3));
}
