// The colour table's mapping between its pixels and its integer values, pure so that tests and the
// table share one answer. A pixel span first..last maps onto from..to with both ends exact (the
// table's x span L..R - 1 onto x minimum..x maximum, its y span T..B - 1 onto y maximum..y minimum),
// rounding to the nearest value and pixel, so that values round-trip through the cross-hair.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qngui::value::detail
{
// The value at pixel; false, leaving value as it was, for a span of fewer than two pixels or an
// empty range.
QNGUI_API bool TableValueAt(int pixel, int first, int last, int from, int to, int& value);
// The pixel of value; first for a span of fewer than two pixels or an empty range.
QNGUI_API int TablePixelOf(int value, int first, int last, int from, int to);
} // namespace qngui::value::detail
