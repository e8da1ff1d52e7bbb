/*
 * Computes where a fader's parts lie and converts between its values and pixels, in functions that
 * keep no state. A layout goes through FaderTravel, whose start and end then feed the three
 * mappings between value and pixel; thumbPosition in the thumb rectangle and the page-click test
 * is a centre pixel of that same travel. The mappings widen to long long or double before
 * subtracting, because maximum minus minimum can exceed a long, and they narrow again through the
 * clamp helpers.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/FaderGeometry.h"

#include <climits>
#include <cmath>

namespace qngui::controls::detail
{
long FaderClampToLong(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it
    // has to be caught first.
    if (std::isnan(value))
        return 0;
    if (value >= double(LONG_MAX))
        return LONG_MAX;
    if (value <= double(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(value);
}

int FaderClampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

long FaderClampInto(long long value, long minimum, long maximum)
{
    // The minimum is tested first, which decides the result for a reversed range: with minimum 10
    // and maximum 5, a value of 7 gives 10 and 12 gives 5.
    return value < minimum ? minimum : value > maximum ? maximum : static_cast<long>(value);
}

SFaderTravel FaderTravel(const SFaderLayout& layout)
{
    SFaderTravel travel;
    if (layout.spansControl)
    {
        travel.end = layout.Length();
        return travel;
    }
    const long long length = layout.ThumbLength();
    // The end gives up the larger half of an odd thumb, matching the smaller half at the start. A
    // track of 100 with a thumb of 11 and no margins travels 5 to 94, and FaderThumbRect then
    // spans 0..11 and 89..100, flush with both ends.
    travel.end = FaderClampToInt(layout.Length() - (length + 1) / 2 - layout.MarginEnd());
    travel.start = FaderClampToInt(length / 2 + layout.MarginStart());
    return travel;
}

CRect FaderThumbRect(const SFaderLayout& layout, long thumbPosition)
{
    if (layout.spansControl)
        return CRect(0, 0, 0, 0);
    const long long w = layout.thumbWidth, h = layout.thumbHeight;
    long long left, top;
    if (layout.horizontal)
    {
        // This must halve the same way as the start in FaderTravel, or the thumb would overhang
        // the track at its ends.
        left = thumbPosition - w / 2;
        top = (layout.height - h) / 2;
    }
    else
    {
        left = (layout.width - w) / 2;
        top = thumbPosition - h / 2;
    }
    return CRect(FaderClampToInt(left), FaderClampToInt(top), FaderClampToInt(left + w), FaderClampToInt(top + h));
}

long FaderValueToPixel(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, long value)
{
    const long long range = static_cast<long long>(maximum) - minimum;
    if (range == 0)
        return travel.end;
    // |travel| < 2^32 and |value - minimum| < 2^32: the product fits a long long.
    const long long length = static_cast<long long>(travel.end) - travel.start;
    // With travel 5..94 and range 0..127, value 64 gives 89 * 64 / 127 = 44, so pixel 49 when
    // horizontal and 50 when vertical.
    const long long offset = length * (static_cast<long long>(value) - minimum) / range;
    return FaderClampToInt(horizontal ? travel.start + offset : travel.end - offset);
}

long FaderPixelToValue(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, POINT point)
{
    if (travel.end == travel.start)
        return maximum;
    const double range = static_cast<double>(maximum) - minimum;
    const double length = static_cast<double>(travel.end) - travel.start;
    // Vertical distance is measured upwards from the end, so the value grows as y shrinks. Both
    // directions truncate, so a round trip may lose a little: with travel 5..94 and range 0..127,
    // value 64 maps to x 49, which maps back to 62.
    const double along = horizontal ? static_cast<double>(point.x) - travel.start
                                    : static_cast<double>(travel.end) - point.y;
    return FaderClampToLong(along * range / length + minimum);
}

long FaderDragValue(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, double t)
{
    if (travel.end == travel.start)
        return maximum;
    const double range = static_cast<double>(maximum) - minimum;
    // t keeps its fraction, so a drag can resolve values finer than one pixel. The share is
    // measured from the travel's start, which is the maximum of a vertical fader, hence the
    // subtraction below.
    const double share = range * (t - travel.start) / (static_cast<double>(travel.end) - travel.start);
    return FaderClampToLong(horizontal ? share + minimum : maximum - share);
}

bool FaderPtInThumb(bool horizontal, const CRect& thumb, POINT point)
{
    if (thumb.PtInRect(point))
        return true;
    const int length = horizontal ? thumb.Width() : thumb.Height();
    if (length >= 7)
        return false;
    // Only the travel axis grows, and PtInRect excludes the right and bottom edges: a horizontal
    // thumb at 20..24 accepts x from 17 to 26.
    CRect widened = thumb;
    if (horizontal)
        widened.InflateRect(3, 0);
    else
        widened.InflateRect(0, 3);
    return widened.PtInRect(point) != FALSE;
}

int FaderPageSide(bool horizontal, long thumbPosition, int thumbLength, POINT point)
{
    // Both bounds count as the thumb: position 50 with length 11 gives 0 from 45 to 55.
    const long long half = thumbLength / 2;
    if (horizontal)
    {
        if (point.x > thumbPosition + half)
            return 1;
        if (point.x < thumbPosition - half)
            return -1;
        return 0;
    }
    // Upwards increases.
    if (point.y < thumbPosition - half)
        return 1;
    if (point.y > thumbPosition + half)
        return -1;
    return 0;
}

float FaderClampPercent(float percent)
{
    if (std::isnan(percent) || percent < 0.f)
        return 0.f;
    return percent > 100.f ? 100.f : percent;
}

int FaderThumbLengthForPercent(int trackLength, float percent, int minimumThumbSize)
{
    // A track of 200 at 12.5 percent gives 25, which a minimum size of 30 raises to 30.
    const long length = FaderClampToLong(static_cast<double>(trackLength) * FaderClampPercent(percent) / 100.0);
    return length < minimumThumbSize ? minimumThumbSize : static_cast<int>(length);
}

CRect FaderIndicatorRect(bool horizontal, bool fromDefault, const CRect& client, const CRect& thumb,
                         long defaultPosition, long thumbPosition)
{
    CRect r = client;
    if (horizontal)
    {
        // For a thumb at 0..11 this gives 6, an exclusive right edge that still covers middle
        // pixel 5. The vertical branch rounds to 5 instead, because there the centre is the
        // inclusive top.
        const int centre = thumb.right - thumb.Width() / 2;
        r.right = centre;
        if (fromDefault)
        {
            // Ordering the two positions keeps left at or below right. The test uses thumbPosition
            // but the edge uses the rectangle's centre, so both arguments must describe the same
            // thumb.
            if (defaultPosition < thumbPosition)
            {
                r.left = defaultPosition;
                r.right = centre;
            }
            else
            {
                r.left = centre;
                r.right = defaultPosition;
            }
        }
        return r;
    }
    const int centre = thumb.top + thumb.Height() / 2;
    r.top = centre;
    if (fromDefault)
    {
        if (defaultPosition < thumbPosition)
        {
            r.top = defaultPosition;
            r.bottom = centre;
        }
        else
        {
            r.top = centre;
            r.bottom = defaultPosition;
        }
    }
    return r;
}

int FaderDefaultMarkerTop(int height, int markerRows, long defaultValue, long minimum, long maximum)
{
    const long long free = static_cast<long long>(height) - markerRows;
    if (free <= 0)
        return 0;
    const long long range = static_cast<long long>(maximum) - minimum;
    // Height 100 with 4 marker rows leaves 96 free; a default of 32 in 0..128 lies 24 rows above
    // the bottom, so the top is 72. A default outside the range is caught by the clamp below.
    const long long above = range == 0 ? 0 : free * (static_cast<long long>(defaultValue) - minimum) / range;
    const long long top = free - above;
    return FaderClampToInt(top < 0 ? 0 : top > free ? free : top);
}

long FaderQuantisedValue(long value, long minimum, long maximum, float factor)
{
    const double range = static_cast<double>(maximum) - minimum;
    double ratio = range == 0 ? 0.0 : (static_cast<double>(value) - minimum) / range;
    if (!(ratio > 0.0)) // also NaN
        ratio = 0.0;
    if (ratio > 1.0)
        ratio = 1.0;
    const double shaped = std::pow(ratio, static_cast<double>(factor));
    // A ratio of 0 with a negative factor gives infinity and so the maximum; a NaN result fails
    // the comparison and gives the minimum.
    if (!std::isfinite(shaped))
        return shaped > 0 ? maximum : minimum;
    return FaderClampToLong(shaped * range + minimum);
}
} // namespace qngui::controls::detail
