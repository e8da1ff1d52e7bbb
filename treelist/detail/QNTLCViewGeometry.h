// The geometry of the tree-list view's rows and cells: big-icon cells, check-box anchors, parent
// buttons, drop marks and page steps. Pure arithmetic on rectangles and points, shared by the view's
// drawing and hit tests (QN_QNTLCViewDraw.cpp, QN_QNTLCViewItems.cpp) and by tests.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qnlibs::treelist::view
{
// A big-icon cell, its label and its icon box, all centred on (0, 0).
struct SBigIconRects
{
    RECT cell;
    RECT label;
    RECT icon;
};
QNGUI_API SBigIconRects CalcBigIconRects(int iconWidth, int iconHeight, int border, int lineHeight);

// The point of a rectangle a check box is placed against, by anchor code: 1 left edge, vertical
// centre; 2 left bottom; 3 right top; 4 right edge, vertical centre; 5 right bottom; 6 centre; any
// other code left top.
QNGUI_API POINT CheckBoxAnchor(const RECT& rect, int code);
// A box of the given size placed at a point, so that it sits at the point as the anchor code says.
QNGUI_API RECT PlaceCheckBox(POINT point, SIZE box, int code);

// The expand button of a row for images of the given size: the indent the view grows to (image width
// + 2 when smaller), and the button rectangle inside one indent step.
QNGUI_API int ParentButtonIndent(int indent, int imageWidth);
QNGUI_API RECT ParentButtonRect(SIZE image, int indent);

// Drop marks. The insertion gap of a row: a line along the row's bottom edge (before) or top edge
// (after) with an arrow at x. Of a cell: a line along its right (before) or left (after) edge with an
// arrow at mid height. The aim glyph: a small arrow pointing up and right from its base point.
constexpr int kGapMarkPoints = 10;
constexpr int kAimGlyphPoints = 8;
QNGUI_API void RowGapMark(const RECT& row, int x, bool before, POINT (&points)[kGapMarkPoints]);
QNGUI_API void CellGapMark(const RECT& cell, bool before, POINT (&points)[kGapMarkPoints]);
QNGUI_API void AimGlyph(POINT base, POINT (&points)[kAimGlyphPoints]);

// How far a page step moves a row's rectangle along one axis, from the row's start and end in
// item-area coordinates and the item area's extent: forward to the page's last full row (a whole
// page when the row is there already), back to its first (a whole page from the first).
QNGUI_API int PageShift(bool forward, int extent, int start, int end);

// A divisor taken from a cell or area size: 1 below 1.
inline int AtLeastOne(int value)
{
    return value < 1 ? 1 : value;
}
} // namespace qnlibs::treelist::view
