// The geometry of generic skin drawing, without any DC: borders cut at the inner piece, nine-grid
// strips and their modes, the inner piece's place in a stretched area, cells and tiling copies.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNGenericGeometry.h"
#include "QN_DIBTypes.h"

using namespace qnlibs::graphics;

namespace
{
::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected)
{
    if (EqualRect(&actual, &expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

tagsQNGUIGenericOptions Options(RECT source, RECT borders, unsigned short centre)
{
    tagsQNGUIGenericOptions o;
    o.source = source;
    o.borders = borders;
    o.center = centre;
    return o;
}
} // namespace

TEST(GenericGeometry, BordersAreCutBackAtTheInnerPiece)
{
    struct
    {
        RECT source, inner, borders, expected;
    } const cases[] = {
        // No inner piece: borders stay whatever they are.
        {{0, 0, 100, 20}, {0, 0, 0, 0}, {12, 3, 50, 4}, {12, 3, 50, 4}},
        // Left border 12 reaches the inner piece at 10: one pixel stays between, so 9.
        {{0, 0, 100, 20}, {10, 5, 60, 15}, {12, 0, 0, 0}, {9, 0, 0, 0}},
        // Every side reaching in, with a source that does not start at 0.
        {{20, 10, 120, 50}, {40, 20, 100, 40}, {30, 15, 30, 15}, {19, 9, 19, 9}},
        // Borders short of the inner piece are kept.
        {{0, 0, 100, 20}, {40, 5, 60, 15}, {10, 2, 10, 2}, {10, 2, 10, 2}},
        // An inner piece at the source's edge would make -1: clamped at 0.
        {{0, 0, 100, 20}, {0, 0, 100, 20}, {5, 5, 5, 5}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameRect(GetGenericBorders(c.source, c.inner, c.borders), c.expected));
}

TEST(GenericGeometry, NineGridStripsCornersAndCentre)
{
    // Source (20, 5, 50, 35) with 10-pixel borders into target (5, 5, 105, 65).
    tagsQNGUIGenericOptions o = Options({20, 5, 50, 35}, {10, 10, 10, 10}, QNDIB_IMG_STRETCH);
    SGenericNineGrid g;
    GetGenericNineGrid(o, {5, 5, 105, 65}, g);

    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeBottom].source, {30, 25, 40, 35}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeBottom].target, {15, 55, 95, 65}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeRight].source, {40, 15, 50, 25}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeRight].target, {95, 15, 105, 55}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeTop].source, {30, 5, 40, 15}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeTop].target, {15, 5, 95, 15}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeLeft].source, {20, 15, 30, 25}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeLeft].target, {5, 15, 15, 55}));
    EXPECT_TRUE(SameRect(g.corners[eGenericCornerBottomRight].source, {40, 25, 50, 35}));
    EXPECT_TRUE(SameRect(g.corners[eGenericCornerBottomRight].target, {95, 55, 105, 65}));
    EXPECT_TRUE(SameRect(g.corners[eGenericCornerTopLeft].target, {5, 5, 15, 15}));
    EXPECT_TRUE(SameRect(g.centre.source, {30, 15, 40, 25}));
    EXPECT_TRUE(SameRect(g.centre.target, {15, 15, 95, 55}));
    for (const auto& e : g.edges)
    {
        EXPECT_TRUE(e.drawn);
        EXPECT_EQ(QNDIB_IMG_STRETCH, e.mode); // 0 takes the centre mode
    }
    for (const auto& c : g.corners)
        EXPECT_TRUE(c.drawn);
    EXPECT_TRUE(g.centre.drawn);
    EXPECT_FALSE(g.fillCentre);
}

TEST(GenericGeometry, EdgeAndCentreModes)
{
    struct
    {
        int edgeMode;
        unsigned short centre;
        bool edgeDrawn;
        int drawnMode;
        bool centreDrawn;
    } const cases[] = {
        // Edge 0 with centre 8: the centre is left out, the edge drawn by mode 8 (natural size).
        {0, QNDIB_IMG_SPARE, true, QNDIB_IMG_SPARE, false},
        {QNDIB_IMG_SPARE, QNDIB_IMG_STRETCH, false, QNDIB_IMG_SPARE, true},
        // 9 = 8 | 1 is stretched, not left out.
        {QNDIB_IMG_SPARE | QNDIB_IMG_STRETCH, 0, true, QNDIB_IMG_SPARE | QNDIB_IMG_STRETCH, true},
        {QNDIB_IMG_TILEX, QNDIB_IMG_TILEY, true, QNDIB_IMG_TILEX, true},
    };
    for (const auto& c : cases)
    {
        tagsQNGUIGenericOptions o = Options({0, 0, 30, 30}, {10, 10, 10, 10}, c.centre);
        o.left = o.top = o.right = o.bottom = c.edgeMode;
        SGenericNineGrid g;
        GetGenericNineGrid(o, {0, 0, 60, 60}, g);
        for (const auto& e : g.edges)
        {
            EXPECT_EQ(c.edgeDrawn, e.drawn) << c.edgeMode;
            if (e.drawn)
            {
                EXPECT_EQ(c.drawnMode, e.mode) << c.edgeMode;
            }
        }
        EXPECT_EQ(c.centreDrawn, g.centre.drawn) << c.centre;
    }
}

TEST(GenericGeometry, ZeroBordersLeaveOnlyTheCentreOverTheWholeTarget)
{
    SGenericNineGrid g;
    GetGenericNineGrid(Options({0, 0, 30, 30}, {0, 0, 0, 0}, QNDIB_IMG_STRETCH), {3, 4, 50, 60}, g);
    for (const auto& e : g.edges)
        EXPECT_FALSE(e.drawn);
    for (const auto& c : g.corners)
        EXPECT_FALSE(c.drawn);
    EXPECT_TRUE(g.centre.drawn);
    EXPECT_TRUE(SameRect(g.centre.target, {3, 4, 50, 60}));
    EXPECT_TRUE(SameRect(g.centre.source, {0, 0, 30, 30}));
}

TEST(GenericGeometry, NegativeBordersDrawNoStrips)
{
    SGenericNineGrid g;
    GetGenericNineGrid(Options({0, 0, 30, 30}, {-4, 0, -1, 5}, QNDIB_IMG_STRETCH), {0, 0, 50, 50}, g);
    EXPECT_FALSE(g.edges[eGenericEdgeLeft].drawn);
    EXPECT_FALSE(g.edges[eGenericEdgeRight].drawn);
    EXPECT_TRUE(g.edges[eGenericEdgeBottom].drawn);
    for (const auto& c : g.corners)
        EXPECT_FALSE(c.drawn);
}

TEST(GenericGeometry, CentreColourAndEdgeInnerPieces)
{
    tagsQNGUIGenericOptions o = Options({0, 0, 100, 40}, {10, 10, 10, 10}, QNDIB_IMG_STRETCH);
    o.inner = {40, 15, 60, 25};
    o.centerColor = RGB(1, 2, 3);
    SGenericNineGrid g;
    GetGenericNineGrid(o, {0, 0, 200, 80}, g);
    EXPECT_TRUE(g.fillCentre);
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeBottom].inner, {40, 30, 60, 40}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeTop].inner, {40, 0, 60, 10}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeRight].inner, {90, 15, 100, 25}));
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeLeft].inner, {0, 15, 10, 25}));
    EXPECT_TRUE(SameRect(g.centre.inner, {40, 15, 60, 25}));

    // A non-zero inner piece without area is handed to the edges unchanged.
    o.inner = {40, 0, 60, 0};
    GetGenericNineGrid(o, {0, 0, 200, 80}, g);
    EXPECT_TRUE(SameRect(g.edges[eGenericEdgeTop].inner, {40, 0, 60, 0}));
}

TEST(GenericGeometry, InnerPieceKeepsItsSizeAndRelativePlace)
{
    SGenericArea a;
    ASSERT_TRUE(GetGenericArea({0, 0, 200, 20}, {0, 0, 100, 20}, {40, 0, 60, 20}, a));
    EXPECT_FALSE(a.whole);
    // halfW = 10, x = (40 + 10) * 200 / 100 - 10 = 90.
    EXPECT_TRUE(SameRect(a.inner.target, {90, 0, 110, 20}));
    EXPECT_TRUE(SameRect(a.inner.source, {40, 0, 60, 20}));
    EXPECT_TRUE(a.inner.drawn);
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaLeftMiddle].source, {0, 0, 40, 20}));
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaLeftMiddle].target, {0, 0, 90, 20}));
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaRightMiddle].source, {60, 0, 100, 20}));
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaRightMiddle].target, {110, 0, 200, 20}));
    EXPECT_TRUE(a.pieces[eGenericAreaTopMiddle].drawn); // zero height: the cell draws nothing
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaTopLeft].target, {0, 0, 90, 0}));

    // Offsets in both directions with a source away from the origin and a target away from it.
    ASSERT_TRUE(GetGenericArea({10, 20, 110, 80}, {50, 50, 80, 80}, {60, 60, 70, 70}, a));
    // x = (60 - 50 + 5) * 100 / 30 - 5 = 45; y = (60 - 50 + 5) * 60 / 30 - 5 = 25.
    EXPECT_TRUE(SameRect(a.inner.target, {55, 45, 65, 55}));
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaBottomRight].target, {65, 55, 110, 80}));
    EXPECT_TRUE(SameRect(a.pieces[eGenericAreaBottomRight].source, {70, 70, 80, 80}));

    // Inner as wide as the source: no offset.
    ASSERT_TRUE(GetGenericArea({0, 0, 300, 20}, {0, 0, 20, 20}, {0, 5, 20, 10}, a));
    EXPECT_EQ(0, a.inner.target.left);
}

TEST(GenericGeometry, AreaWithoutInnerPieceOrWithoutSource)
{
    SGenericArea a;
    ASSERT_TRUE(GetGenericArea({0, 0, 50, 50}, {0, 0, 10, 10}, {0, 0, 0, 0}, a));
    EXPECT_TRUE(a.whole);
    ASSERT_TRUE(GetGenericArea({0, 0, 50, 50}, {0, 0, 10, 10}, {5, 5, 5, 5}, a));
    EXPECT_TRUE(a.whole);
    // A source without width cannot be scaled from: skipped rather than divided by.
    EXPECT_FALSE(GetGenericArea({0, 0, 50, 50}, {10, 0, 10, 10}, {2, 2, 8, 8}, a));
    EXPECT_FALSE(GetGenericArea({0, 0, 50, 50}, {0, 10, 10, 10}, {2, 2, 8, 8}, a));
}

TEST(GenericGeometry, CellLayout)
{
    struct
    {
        SIZE source, target;
        int mode;
        SIZE scratch, content;
        bool direct;
    } const cases[] = {
        {{10, 10}, {40, 30}, QNDIB_IMG_STRETCH, {40, 30}, {10, 10}, true},
        {{10, 10}, {40, 30}, QNDIB_IMG_TILEX, {40, 30}, {40, 10}, false},
        {{10, 10}, {40, 30}, QNDIB_IMG_TILEY, {40, 30}, {10, 30}, false},
        {{10, 10}, {40, 30}, QNDIB_IMG_TILEX | QNDIB_IMG_TILEY | QNDIB_IMG_STRETCH, {40, 30}, {40, 30}, false},
        // Natural size into a larger cell shows the scratch's zeros; into a smaller one the top-left part.
        {{10, 10}, {40, 30}, QNDIB_IMG_NOSTRETCH, {40, 30}, {10, 10}, false},
        {{10, 10}, {4, 3}, QNDIB_IMG_NOSTRETCH, {10, 10}, {10, 10}, true},
        {{10, 10}, {4, 3}, QNDIB_IMG_SPARE, {10, 10}, {10, 10}, true},
        // Tiling a cell smaller than its tile keeps the tile.
        {{10, 10}, {4, 30}, QNDIB_IMG_TILEX, {10, 30}, {10, 10}, false},
    };
    for (const auto& c : cases)
    {
        SGenericCell cell;
        ASSERT_TRUE(GetGenericCell(c.source, c.target, c.mode, cell));
        EXPECT_EQ(c.scratch.cx, cell.scratch.cx) << c.mode;
        EXPECT_EQ(c.scratch.cy, cell.scratch.cy) << c.mode;
        EXPECT_EQ(c.content.cx, cell.content.cx) << c.mode;
        EXPECT_EQ(c.content.cy, cell.content.cy) << c.mode;
        EXPECT_EQ(c.direct, cell.direct) << c.mode;
    }
    SGenericCell cell;
    EXPECT_FALSE(GetGenericCell({0, 10}, {10, 10}, QNDIB_IMG_STRETCH, cell));
    EXPECT_FALSE(GetGenericCell({10, 10}, {10, -1}, QNDIB_IMG_STRETCH, cell));
}

TEST(GenericGeometry, TileCopiesDoubleUntilTheExtentIsCovered)
{
    SGenericTileCopy copies[QN_MAX_TILE_COPIES];
    // A 10-pixel tile into 25 pixels: tiles at 10 and 20, the last one cut at 25.
    ASSERT_EQ(2, GetGenericTileCopies(10, 25, copies));
    EXPECT_EQ(10, copies[0].position);
    EXPECT_EQ(10, copies[0].length);
    EXPECT_EQ(20, copies[1].position);
    EXPECT_EQ(5, copies[1].length);

    EXPECT_EQ(0, GetGenericTileCopies(10, 10, copies));
    EXPECT_EQ(0, GetGenericTileCopies(10, 4, copies));
    EXPECT_EQ(0, GetGenericTileCopies(0, 40, copies));

    // Every position is a whole number of tiles and the copies cover the extent without gaps.
    const int n = GetGenericTileCopies(3, 1000, copies);
    int covered = 3;
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(covered, copies[i].position);
        EXPECT_EQ(0, copies[i].position % 3);
        EXPECT_LE(copies[i].length, copies[i].position);
        covered += copies[i].length;
    }
    EXPECT_EQ(1000, covered);
    EXPECT_LE(n, 10);
}
