// The nine-grid geometry: where each of the nine pieces of a skin picture comes from and where it
// goes in a target of a given size. Pure arithmetic, shared by the picture builds and tests.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qnlibs::graphics
{
// The pieces in painting order: later pieces win where a small target makes them overlap.
enum ENineGridPiece
{
    eNineGridCentre,
    eNineGridLeft,
    eNineGridTop,
    eNineGridRight,
    eNineGridBottom,
    eNineGridTopLeft,
    eNineGridTopRight,
    eNineGridBottomRight,
    eNineGridBottomLeft,
    eNineGridPieceCount
};

struct SNineGridCell
{
    RECT source;  // in the source picture
    RECT target;  // in the target picture
    int edge;     // 0..3 left, top, right, bottom edge; -1 centre; -2 corner (natural size)
    bool painted; // both rectangles have room and the piece's borders are not zero
};

// `borders` holds the left, top, right and bottom strip widths; the target is width x height.
QNGUI_API void GetNineGridCells(const RECT& source, const RECT& borders, int width, int height,
                                SNineGridCell (&cells)[eNineGridPieceCount]);
} // namespace qnlibs::graphics
