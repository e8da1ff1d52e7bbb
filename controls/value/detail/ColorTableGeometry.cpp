/*
 * Maps linearly between a pixel span and an integer range, in double, and back; both directions
 * end in ToInt, which rounds and saturates.
 */
#include <windows.h>

#include "detail/ColorTableGeometry.h"

#include <climits>

#include "QNGUIUtils.h"

namespace qngui::value::detail
{
namespace
{
// Pixels far outside the table give values far outside the range; they stay integers.
int ToInt(double value)
{
    if (value < double(INT_MIN))
        return INT_MIN;
    if (value > double(INT_MAX))
        return INT_MAX;
    return static_cast<int>(CQNGUIUtils::round(value));
}
} // namespace

bool TableValueAt(int pixel, int first, int last, int from, int to, int& value)
{
    if (last <= first || to == from)
        return false;
    // Subtracting as double keeps a range such as INT_MIN..INT_MAX from overflowing. Span 0..100
    // onto 0..200: pixel 25 gives 50.
    value = ToInt(double(from) + double(to - double(from)) * (double(pixel) - first) / (double(last) - first));
    return true;
}

int TablePixelOf(int value, int first, int last, int from, int to)
{
    if (last <= first || to == from)
        return first;
    return ToInt(double(first) + (double(value) - from) * (double(last) - first) / (double(to) - from));
}
} // namespace qngui::value::detail
