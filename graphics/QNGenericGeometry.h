// The geometry of generic skin drawing: which piece of the source goes where in the destination, in
// which order and by which mode. Pure arithmetic on rectangles, shared by the drawing routines
// (QNGUIGenericDrawing.h) and by tests. The nine-grid cells themselves come from GetNineGridCells,
// which the picture builds use as well.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"

namespace qnlibs::graphics
{
// One piece of a generic drawing.
struct SGenericPiece
{
    RECT source; // in the source DC
    RECT target; // in the destination DC
    RECT inner;  // edges and centre: the part of the source that keeps its natural size
    int mode;    // QNDIB_IMG_* bits the piece is drawn with
    bool drawn;
};

// Drawing order of the edges and of the corners.
enum EGenericEdge
{
    eGenericEdgeBottom,
    eGenericEdgeRight,
    eGenericEdgeTop,
    eGenericEdgeLeft,
    eGenericEdgeCount
};

enum EGenericCorner
{
    eGenericCornerBottomRight,
    eGenericCornerBottomLeft,
    eGenericCornerTopRight,
    eGenericCornerTopLeft,
    eGenericCornerCount
};

struct SGenericNineGrid
{
    RECT borders; // after being cut back at the inner piece
    SGenericPiece edges[eGenericEdgeCount];
    SGenericPiece corners[eGenericCornerCount]; // natural size: source and target have one size
    SGenericPiece centre;
    bool fillCentre; // the centre gets the centre colour instead of the picture
};

// Borders that reach into a non-zero inner piece are cut back so that one pixel stays between border
// and inner piece; a border is never cut below 0.
QNGUI_API RECT GetGenericBorders(const RECT& source, const RECT& inner, const RECT& borders);

// The nine-grid of an options record drawn into `target`. A strip is drawn when its border is
// positive and its mode is not exactly QNDIB_IMG_SPARE (tested before an edge mode 0 takes the centre
// mode); a corner when both of its borders are positive; the centre unless its mode is exactly
// QNDIB_IMG_SPARE.
QNGUI_API void GetGenericNineGrid(const tagsQNGUIGenericOptions& options, const RECT& target, SGenericNineGrid& grid);

// The pieces around an inner piece, in drawing order.
enum EGenericAreaPiece
{
    eGenericAreaBottomRight,
    eGenericAreaBottomLeft,
    eGenericAreaTopRight,
    eGenericAreaTopLeft,
    eGenericAreaTopMiddle,
    eGenericAreaBottomMiddle,
    eGenericAreaLeftMiddle,
    eGenericAreaRightMiddle,
    eGenericAreaPieceCount
};

struct SGenericArea
{
    bool whole;                                   // no inner piece: source to target as one cell
    SGenericPiece pieces[eGenericAreaPieceCount]; // around the inner piece (inner and mode unused)
    SGenericPiece inner;                          // the inner piece at natural size
};

// One edge or the centre: the inner piece keeps its natural size and its relative place (its middle
// is placed in proportion), the pieces around it fill the rest. False when the source has no width
// or no height: nothing is drawn.
QNGUI_API bool GetGenericArea(const RECT& target, const RECT& source, const RECT& inner, SGenericArea& area);

// How one cell of w x h source pixels fills its target by a mode. The source is laid out (tiled) in
// a zero-filled scratch area first, then the content is copied (stretched with QNDIB_IMG_STRETCH) to
// the target; without stretching, a target larger than the content shows the scratch's zeros beyond
// it, a smaller one the content's top-left part. `direct` says the result equals a copy straight from
// the source, so no scratch area is needed.
struct SGenericCell
{
    SIZE scratch; // size of the scratch area
    SIZE content; // the laid-out picture at the scratch's top-left
    bool tileAcross;
    bool tileDown;
    bool stretch;
    bool direct;
};

// False when the source or the target has no width or no height.
QNGUI_API bool GetGenericCell(SIZE source, SIZE target, int mode, SGenericCell& cell);

// Copies that repeat a tile of `tile` pixels at the start of a line until `extent` pixels are covered:
// each copy takes `length` pixels from position 0 to `position`, doubling what is there. Answers the
// number of copies (0 when the tile covers the extent).
struct SGenericTileCopy
{
    int position;
    int length;
};
constexpr int QN_MAX_TILE_COPIES = 32;
QNGUI_API int GetGenericTileCopies(int tile, int extent, SGenericTileCopy (&copies)[QN_MAX_TILE_COPIES]);
} // namespace qnlibs::graphics
