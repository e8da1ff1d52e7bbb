// Conversion of a floating-point result into an int range, limited while it is still a floating-point
// number: a huge or infinite value (a text such as "1e30" read with "%f") cannot overflow the
// conversion. Used where a value from outside is mapped onto pixels or positions.
#pragma once
#include <cmath>

namespace qnlibs::detail
{
// value truncated towards zero and limited to minimum ... maximum; not a number gives ifNotANumber.
inline int TruncateInto(double value, int minimum, int maximum, int ifNotANumber)
{
    if (std::isnan(value))
        return ifNotANumber;
    if (value <= minimum)
        return minimum;
    if (value >= maximum)
        return maximum;
    return static_cast<int>(value);
}
} // namespace qnlibs::detail
