#include <windows.h>

#include "detail/PointFieldGeometry.h"

#include <algorithm>

#include "QNGUIUtils.h"

namespace qngui::value::detail
{
namespace
{
// Where value lies between from and to, as a share of the way; false for an empty span.
bool ShareOf(double value, double from, double to, double& share)
{
    if (!(to != from))
        return false;
    share = (value - from) / (to - from);
    return true;
}

// Raised to low, then lowered to high; not-a-number becomes low.
double Inside(double value, long low, long high)
{
    if (!(value >= low))
        value = low;
    if (value > high)
        value = high;
    return value;
}

// Interpolated so that both ends come out exactly.
double Between(double from, double to, double share)
{
    return (1.0 - share) * from + share * to;
}
} // namespace

POINT ValueToPixel(const RECT& rect, const SPointFieldAxis& x, const SPointFieldAxis& y, const QNPF_VALUE_POINT& v)
{
    if (y.type != 1)
        return POINT{0, 0};
    double share = 0.0;
    double px = rect.left, py = rect.top;
    if (ShareOf(v.x, x.minimum, x.maximum, share))
        px = Between(rect.left, rect.right, share);
    if (ShareOf(v.y, y.maximum, y.minimum, share))
        py = Between(rect.top, rect.bottom, share);
    // Kept inside before rounding, so that values far off (or not numbers) stay integers.
    return POINT{CQNGUIUtils::round(Inside(px, rect.left, rect.right)),
                 CQNGUIUtils::round(Inside(py, rect.top, rect.bottom))};
}

QNPF_VALUE_POINT PixelToValue(const RECT& rect, const SPointFieldAxis& x, const SPointFieldAxis& y, POINT p)
{
    QNPF_VALUE_POINT v = {x.minimum, y.minimum};
    double share = 0.0;
    if (x.maximum != x.minimum && ShareOf(p.x, rect.left, rect.right, share))
        v.x = Between(x.minimum, x.maximum, share);
    if (y.maximum != y.minimum && ShareOf(p.y, rect.top, rect.bottom, share))
        v.y = Between(y.maximum, y.minimum, share);
    return v;
}

double ClampToAxis(double value, const SPointFieldAxis& axis)
{
    if (value > axis.maximum)
        value = axis.maximum;
    if (value < axis.minimum)
        value = axis.minimum;
    return value;
}

POINT ClampToRegion(POINT p, const RECT& region)
{
    p.x = std::max(std::min(p.x, region.right), region.left);
    p.y = std::max(std::min(p.y, region.bottom), region.top);
    return p;
}
} // namespace qngui::value::detail
