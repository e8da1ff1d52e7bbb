/*
 * Works out where the pieces of a skin picture go, without drawing or keeping any state. A
 * nine-grid is made by first trimming the borders against the inner piece, then placing edges,
 * corners and centre in the target. An edge or centre can be split again around its inner piece, a
 * single cell gets its layout from its mode, and tiling is reduced to a few doubling copies. The
 * results go into structures the caller provides.
 */
#include <windows.h>

#include "QNGenericGeometry.h"

#include <algorithm>
#include <iterator>

#include "QNNineGrid.h"
#include "QN_DIBTypes.h"

namespace qnlibs::graphics
{
namespace
{
bool IsZero(const RECT& r)
{
    return !r.left && !r.top && !r.right && !r.bottom;
}

bool HasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

RECT Offset(RECT r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Part of an inner offset: (position + half) scaled from the source extent to the target extent,
// less the half, so that the inner piece's middle keeps its relative place.
LONG InnerOffset(LONG innerStart, LONG sourceStart, LONG half, LONG sourceExtent, LONG targetExtent, LONG innerExtent)
{
    // An inner piece as long as the source starts at the target's start.
    if (sourceExtent == innerExtent)
        return 0;
    // For a source of 0 to 100, an inner piece of 40 to 60 and a target of 200, (40 + 10) * 200 /
    // 100 is 100; less the half of 10 the piece starts at 90 and its middle sits at 100. The
    // product is taken in 64 bits so that it cannot overflow.
    const long long scaled = (long long)(innerStart - sourceStart + half) * targetExtent / sourceExtent;
    return LONG(scaled) - half;
}
} // namespace

RECT GetGenericBorders(const RECT& s, const RECT& i, const RECT& borders)
{
    RECT b = borders;
    if (IsZero(i))
        return b;
    // With the source at 0, a border of 10 and an inner piece starting at 8, the border becomes 7
    // and column 7 stays free. An inner piece at the very edge would give -1, hence the limit of
    // 0.
    if (s.left + b.left >= i.left)
        b.left = std::max(0L, i.left - s.left - 1);
    if (s.top + b.top >= i.top)
        b.top = std::max(0L, i.top - s.top - 1);
    if (s.right - b.right <= i.right)
        b.right = std::max(0L, s.right - i.right - 1);
    if (s.bottom - b.bottom <= i.bottom)
        b.bottom = std::max(0L, s.bottom - i.bottom - 1);
    return b;
}

void GetGenericNineGrid(const tagsQNGUIGenericOptions& options, const RECT& d, SGenericNineGrid& grid)
{
    const RECT& s = options.source;
    const RECT& i = options.inner;
    const RECT b = GetGenericBorders(s, i, options.borders);
    grid.borders = b;

    SNineGridCell cells[eNineGridPieceCount];
    GetNineGridCells(s, b, d.right - d.left, d.bottom - d.top, cells);
    // The cells are computed for a target at 0, 0, so each one is moved to the real target here.
    auto piece = [&](ENineGridPiece cell) {
        SGenericPiece p = {};
        p.source = cells[cell].source;
        p.target = Offset(cells[cell].target, d.left, d.top);
        return p;
    };

    const bool innerEmpty = !HasArea(i);
    // Entries follow EGenericEdge, since the loop index also selects the edge in the grid.
    struct
    {
        ENineGridPiece cell;
        LONG border;
        int mode;
    } const edges[eGenericEdgeCount] = {
        {eNineGridBottom, b.bottom, options.bottom},
        {eNineGridRight, b.right, options.right},
        {eNineGridTop, b.top, options.top},
        {eNineGridLeft, b.left, options.left},
    };
    for (int e = 0; e < eGenericEdgeCount; ++e)
    {
        SGenericPiece& p = grid.edges[e];
        p = piece(edges[e].cell);
        // The edge's own mode is tested, not the one it inherits: an edge of mode 0 under a centre
        // of 8 is still drawn, with mode 8, which neither stretches nor tiles.
        p.drawn = edges[e].border > 0 && edges[e].mode != QNDIB_IMG_SPARE;
        p.mode = edges[e].mode ? edges[e].mode : options.center;
        // Top and bottom strips take the inner piece's horizontal range over their full height,
        // side strips its vertical range over their full width, so a strip is divided only along
        // its length.
        if (innerEmpty)
            p.inner = i;
        else if (e == eGenericEdgeBottom || e == eGenericEdgeTop)
            p.inner = {i.left, p.source.top, i.right, p.source.bottom};
        else
            p.inner = {p.source.left, i.top, p.source.right, i.bottom};
    }

    struct
    {
        ENineGridPiece cell;
        LONG across;
        LONG down;
    } const corners[eGenericCornerCount] = {
        {eNineGridBottomRight, b.right, b.bottom},
        {eNineGridBottomLeft, b.left, b.bottom},
        {eNineGridTopRight, b.right, b.top},
        {eNineGridTopLeft, b.left, b.top},
    };
    for (int c = 0; c < eGenericCornerCount; ++c)
    {
        SGenericPiece& p = grid.corners[c];
        p = piece(corners[c].cell);
        p.mode = QNDIB_IMG_NOSTRETCH;
        p.drawn = corners[c].across > 0 && corners[c].down > 0;
    }

    grid.centre = piece(eNineGridCentre);
    grid.centre.inner = i;
    grid.centre.mode = options.center;
    grid.centre.drawn = options.center != QNDIB_IMG_SPARE;
    // Independent of drawn: a centre that is left out but has a colour gets drawn false and
    // fillCentre true.
    grid.fillCentre = options.centerColor != QNDIB_NO_CENTER_COLOR;
}

bool GetGenericArea(const RECT& d, const RECT& s, const RECT& i, SGenericArea& area)
{
    area = {};
    if (!HasArea(s))
        return false;
    // Only an inner piece with neither width nor height counts as absent. With a height but no
    // width the source is still split, and the middle column is marked as not drawn.
    area.whole = i.left == i.right && i.top == i.bottom;
    if (area.whole)
        return true;

    const LONG iw = i.right - i.left, ih = i.bottom - i.top;
    const LONG halfW = iw / 2, halfH = ih / 2;
    // In a target narrower than the inner piece the start falls outside: with the 40 to 60 piece
    // above and a target width of 10 it is 5 - 10 = -5. The pieces beside it then have negative
    // widths, which GetGenericCell refuses.
    const LONG x = d.left + InnerOffset(i.left, s.left, halfW, s.right - s.left, d.right - d.left, iw);
    const LONG y = d.top + InnerOffset(i.top, s.top, halfH, s.bottom - s.top, d.bottom - d.top, ih);

    // The order is that of EGenericAreaPiece. Neighbours share the same x and y limits, so
    // rounding leaves no gap between them.
    const SGenericPiece pieces[eGenericAreaPieceCount] = {
        {{i.right, i.bottom, s.right, s.bottom}, {x + iw, y + ih, d.right, d.bottom}, {}, 0, true},
        {{s.left, i.bottom, i.left, s.bottom}, {d.left, y + ih, x, d.bottom}, {}, 0, true},
        {{i.right, s.top, s.right, i.top}, {x + iw, d.top, d.right, y}, {}, 0, true},
        {{s.left, s.top, i.left, i.top}, {d.left, d.top, x, y}, {}, 0, true},
        {{i.left, s.top, i.right, i.top}, {x, d.top, x + iw, y}, {}, 0, iw != 0},
        {{i.left, i.bottom, i.right, s.bottom}, {x, y + ih, x + iw, d.bottom}, {}, 0, iw != 0},
        {{s.left, i.top, i.left, i.bottom}, {d.left, y, x, y + ih}, {}, 0, ih != 0},
        {{i.right, i.top, s.right, i.bottom}, {x + iw, y, d.right, y + ih}, {}, 0, ih != 0},
    };
    std::copy(std::begin(pieces), std::end(pieces), area.pieces);
    area.inner.source = i;
    area.inner.target = {x, y, x + iw, y + ih};
    area.inner.drawn = iw != 0 && ih != 0;
    return true;
}

bool GetGenericCell(SIZE source, SIZE target, int mode, SGenericCell& cell)
{
    cell = {};
    if (source.cx <= 0 || source.cy <= 0 || target.cx <= 0 || target.cy <= 0)
        return false;
    cell.tileAcross = (mode & QNDIB_IMG_TILEX) != 0;
    cell.tileDown = (mode & QNDIB_IMG_TILEY) != 0;
    cell.stretch = (mode & QNDIB_IMG_STRETCH) != 0;
    // Large enough on each axis for both source and target: a 10 x 10 source tiled across a 25 x 8
    // target needs 25 x 10, and the content is then 25 x 10 too.
    cell.scratch = {std::max(source.cx, target.cx), std::max(source.cy, target.cy)};
    cell.content = {cell.tileAcross ? cell.scratch.cx : source.cx, cell.tileDown ? cell.scratch.cy : source.cy};
    const bool fits = target.cx <= source.cx && target.cy <= source.cy;
    // At natural size a larger target needs the scratch area for the zeros beyond the picture;
    // tiling needs it for the repeats.
    cell.direct = !cell.tileAcross && !cell.tileDown && (cell.stretch || fits);
    return true;
}

int GetGenericTileCopies(int tile, int extent, SGenericTileCopy (&copies)[QN_MAX_TILE_COPIES])
{
    int count = 0;
    if (tile <= 0)
        return 0;
    // Tile 10 and extent 35 give a copy of 10 pixels to position 10, then one of 15 to position
    // 20. Doubling even from one pixel covers any int extent in 31 copies, so the array is large
    // enough.
    for (int filled = tile; filled < extent && count < QN_MAX_TILE_COPIES; ++count)
    {
        const int length = std::min(filled, extent - filled);
        copies[count] = {filled, length};
        filled += length;
    }
    return count;
}
} // namespace qnlibs::graphics
