// The point field's mapping between axis values and pixels of its draw rectangle, pure so that tests
// and the field's painting, hit test, drags and joystick share one answer. Each edge of the rectangle
// maps exactly onto its axis end (right edge: x maximum, top edge: y maximum); an empty axis or an
// empty rectangle maps onto the rectangle's top-left corner or the axis minimum.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

#include "QNPointFieldTypes.h"

namespace qngui::value::detail
{
struct SPointFieldAxis
{
    double minimum = 0.0;
    double maximum = 100.0;
    long type = 1; // 1 is the only y type that maps values to pixels
    bool flag = false;
};

// The pixel of a value, inside the rectangle (raised to its left and top, then lowered to its right
// and bottom); (0, 0) when the y axis type is not 1.
QNGUI_API POINT ValueToPixel(const RECT& rect, const SPointFieldAxis& x, const SPointFieldAxis& y, const QNPF_VALUE_POINT& v);
// The value of a pixel, not clamped; no type test.
QNGUI_API QNPF_VALUE_POINT PixelToValue(const RECT& rect, const SPointFieldAxis& x, const SPointFieldAxis& y, POINT p);
// Lowered to the maximum, then raised to the minimum: an axis whose minimum exceeds its maximum
// gives the minimum.
QNGUI_API double ClampToAxis(double value, const SPointFieldAxis& axis);
// Lowered to the right and bottom edges, then raised to the left and top ones.
QNGUI_API POINT ClampToRegion(POINT p, const RECT& region);
} // namespace qngui::value::detail
