/*
 * Computes rectangles, outlines and step lengths from integer sizes, with no window, DC or stored
 * state. The two check-box functions read the same codes, so the point CheckBoxAnchor picks on a
 * rectangle can go straight to PlaceCheckBox, which puts the box against it from the inside. The
 * mark functions fill the caller's array with points in drawing order.
 */
#include "detail/QNTLCViewGeometry.h"

namespace qnlibs::treelist::view
{
SBigIconRects CalcBigIconRects(int iconWidth, int iconHeight, int border, int lineHeight)
{
    SBigIconRects rects{};
    const int width = iconWidth + 2 * border;
    const int height = 2 * (border + lineHeight) + iconHeight;
    // Integer division truncates toward zero, as the centring must for odd and negative sizes.
    rects.cell = RECT{0, 0, width, height};
    OffsetRect(&rects.cell, -(width / 2), -(height / 2));
    // The label is two lines high and starts 2 below the icon box. With a 32 x 32 icon, border 4
    // and line height 13 the cell is (-20, -33, 20, 33), the icon (-16, -29, 16, 3) and the label
    // (-16, 5, 16, 31).
    rects.label = RECT{rects.cell.left + border, rects.cell.bottom - 2 * lineHeight - border + 2,
                       rects.cell.right - border, rects.cell.bottom - border + 2};
    rects.icon = RECT{rects.cell.left + border, rects.cell.top + border, rects.cell.right - border,
                      rects.cell.top + border + iconHeight};
    return rects;
}

POINT CheckBoxAnchor(const RECT& rect, int code)
{
    const int middle = (rect.top + rect.bottom) / 2;
    switch (code)
    {
    case 1:
        return POINT{rect.left, middle};
    case 2:
        return POINT{rect.left, rect.bottom};
    case 3:
        return POINT{rect.right, rect.top};
    case 4:
        return POINT{rect.right, middle};
    case 5:
        return POINT{rect.right, rect.bottom};
    case 6:
        return POINT{(rect.left + rect.right) / 2, middle};
    default:
        return POINT{rect.left, rect.top};
    }
}

RECT PlaceCheckBox(POINT point, SIZE box, int code)
{
    // The box starts with its left top corner at the point and is then shifted. Code 4 with point
    // (100, 20) and a 13 x 13 box shifts by (-13, -6), giving (87, 14, 100, 27).
    RECT rect{point.x, point.y, point.x + box.cx, point.y + box.cy};
    int dx = 0;
    int dy = 0;
    switch (code)
    {
    case 1:
        dy = -box.cy / 2;
        break;
    case 2:
        dy = -box.cy;
        break;
    case 3:
        dx = -box.cx;
        break;
    case 4:
        dx = -box.cx;
        dy = -box.cy / 2;
        break;
    case 5:
        dx = -box.cx;
        dy = -box.cy;
        break;
    case 6:
        dx = -box.cx / 2;
        dy = -box.cy / 2;
        break;
    default:
        break;
    }
    OffsetRect(&rect, dx, dy);
    return rect;
}

int ParentButtonIndent(int indent, int imageWidth)
{
    return indent < imageWidth + 2 ? imageWidth + 2 : indent;
}

RECT ParentButtonRect(SIZE image, int indent)
{
    RECT rect{0, 0, image.cx, image.cy};
    // An indent from ParentButtonIndent exceeds the image width by at least 2, which keeps this
    // offset at 1 or more.
    OffsetRect(&rect, (indent - image.cx) / 2, 0);
    return rect;
}

void RowGapMark(const RECT& row, int x, bool before, POINT (&points)[kGapMarkPoints])
{
    // The arrow points away from the row: down below it, up above it.
    const int base = before ? row.bottom - 1 : row.top + 1;
    const int s = before ? -1 : 1;
    // The path meets the tip (x + 7, base) twice, so one open polyline draws both the edge line
    // and the arrow. The shaft lies on the row's side of base: for a row from 0 to 20, before
    // gives base 19 and a shaft reaching up to 9.
    const POINT shape[kGapMarkPoints] = {
        {row.left, base},         {x + 7, base},            {x + 2, base + s * 5},  {x + 4, base + s * 5},
        {x + 4, base + s * 10},   {x + 10, base + s * 10},  {x + 10, base + s * 5}, {x + 12, base + s * 5},
        {x + 7, base},            {row.right, base},
    };
    for (int i = 0; i < kGapMarkPoints; ++i)
        points[i] = shape[i];
}

void CellGapMark(const RECT& cell, bool before, POINT (&points)[kGapMarkPoints])
{
    const int edge = before ? cell.right : cell.left;
    const int s = before ? -1 : 1;
    const int m = cell.top + (cell.bottom - cell.top) / 2;
    // The same path turned sideways: the tip (edge, m) is passed twice and the shaft reaches 10
    // into the cell.
    const POINT shape[kGapMarkPoints] = {
        {edge, cell.top + 1},      {edge, m},          {edge + s * 5, m - 5},  {edge + s * 5, m - 3},
        {edge + s * 10, m - 3},    {edge + s * 10, m + 3}, {edge + s * 5, m + 3}, {edge + s * 5, m + 5},
        {edge, m},                 {edge, cell.bottom - 1},
    };
    for (int i = 0; i < kGapMarkPoints; ++i)
        points[i] = shape[i];
}

void AimGlyph(POINT base, POINT (&points)[kAimGlyphPoints])
{
    const int p = base.x;
    const int q = base.y;
    // The last point repeats the first, so the outline is closed without a separate closing step.
    const POINT shape[kAimGlyphPoints] = {{p, q},         {p + 8, q},     {p + 6, q - 2}, {p + 10, q - 6},
                                          {p + 6, q - 10}, {p + 2, q - 6}, {p, q - 8},     {p, q}};
    for (int i = 0; i < kAimGlyphPoints; ++i)
        points[i] = shape[i];
}

int PageShift(bool forward, int extent, int start, int end)
{
    // With extent 100 and a row from 20 to 35, forward gives 51: the row ends at 86, and the 14
    // left below cannot hold another of its size. From 85 to 100 it gives a whole page, 86. Back
    // gives -40 from a start of 40, and -86 from a start of 10.
    const int size = end - start;
    if (forward)
        return extent - end < size ? extent - size + 1 : extent - 2 * end + start + 1;
    return start < size ? size - extent - 1 : -start;
}
} // namespace qnlibs::treelist::view
