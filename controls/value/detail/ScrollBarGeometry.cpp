/*
 * Converts native scroll information into a fader's range, positions and thumb size, and computes
 * the rectangles of a scroll bar's parts, without touching any window. ScrollFaderRangeFor comes
 * first, since ScrollMapPosition needs its result to mirror vertical positions. Sums on scroll
 * values run in long long and are narrowed by ClampToLong, so extreme limits saturate instead of
 * wrapping.
 */
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>

#include "ScrollBarGeometry.h"

namespace qngui::controls::detail
{
namespace
{
long ClampToLong(long long value)
{
    return static_cast<long>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}
} // namespace

SScrollFaderRange ScrollFaderRangeFor(const SCROLLINFO& info)
{
    SScrollFaderRange range;
    range.minimum = info.nMin;
    // nPage is unsigned; widened to a signed type, a zero page gives -1 below, which max turns
    // into 0. For 0 to 99 with page 10 the maximum is 90 and the default 45.
    const long long page = static_cast<long long>(info.nPage);
    const long long maximum = static_cast<long long>(info.nMax) - std::max<long long>(page - 1, 0);
    // A page larger than the whole range would push the maximum below nMin; the fader then has a
    // single position.
    range.maximum = ClampToLong(std::max<long long>(maximum, info.nMin));
    range.defaultValue =
        ClampToLong(range.minimum + (static_cast<long long>(range.maximum) - range.minimum) / 2);
    return range;
}

long ScrollMapPosition(long value, bool vertical, const SScrollFaderRange& range)
{
    if (!vertical)
        return value;
    // With a range of 0 to 90, position 20 becomes 70, and 70 becomes 20 again.
    return ClampToLong(static_cast<long long>(range.maximum) + range.minimum - value);
}

bool ScrollThumbPercentFor(const SCROLLINFO& info, float& percent)
{
    // Both limits are included, hence the + 1: 0 to 99 is 100 units, and page 10 gives 10 percent.
    // The result is not capped, so a page larger than the range gives more than 100.
    const long long span = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (info.nPage == 0 || span == 0)
        return false;
    percent = static_cast<float>(static_cast<double>(info.nPage) * 100.0 / static_cast<double>(span));
    return true;
}

// A missing arrow leaves the bar's own edge in place. A vertical bar from 0 to 200 with arrows 16
// high leaves 16 to 184.
CRect ScrollFaderArea(const CRect& bar, const CRect* less, const CRect* more, bool vertical)
{
    CRect area = bar;
    if (vertical)
    {
        if (less)
        {
            area.left = less->left;
            area.top = less->bottom;
        }
        if (more)
        {
            area.right = more->right;
            area.bottom = more->top;
        }
        return area;
    }
    if (less)
    {
        area.left = less->right;
        area.top = less->top;
    }
    if (more)
    {
        area.right = more->left;
        area.top = more->top;
    }
    return area;
}

CPoint ScrollMoreArrowAt(const CRect& bar, CSize arrow, bool vertical)
{
    return vertical ? CPoint(bar.left, bar.bottom - arrow.cy) : CPoint(bar.right - arrow.cx, bar.top);
}

// The label's own size matters only before the less arrow, where it must end at the arrow's edge.
CPoint ScrollLabelAt(const CRect& arrow, CSize label, bool vertical, bool less)
{
    if (less)
        return vertical ? CPoint(arrow.left, arrow.top - label.cy) : CPoint(arrow.left - label.cx, arrow.top);
    return vertical ? CPoint(arrow.left, arrow.bottom) : CPoint(arrow.right, arrow.top);
}

CRect ScrollBarRectOfThickness(const CRect& window, int thickness, bool vertical)
{
    CRect r = window;
    if (vertical)
        r.right = r.left + thickness;
    else
        r.bottom = r.top + thickness;
    return r;
}

// Only the sizes of the given bars count, not their positions. The area must shrink for both
// before either is placed, so they leave the shared corner free: 200 x 100 with bars 16 thick
// gives an area of 184 x 84, a horizontal bar 184 long and a vertical one 84 long.
SScrollBarsPlacement ScrollPlaceBars(const CRect& area, const CRect* horizontal, const CRect* vertical)
{
    SScrollBarsPlacement placed;
    placed.area = area;
    if (vertical)
        placed.area.right -= vertical->Width();
    if (horizontal)
        placed.area.bottom -= horizontal->Height();
    if (horizontal)
        placed.horizontal = CRect(CPoint(placed.area.left, placed.area.bottom),
                                  CSize(placed.area.Width(), horizontal->Height()));
    if (vertical)
        placed.vertical =
            CRect(CPoint(placed.area.right, placed.area.top), CSize(vertical->Width(), placed.area.Height()));
    return placed;
}

CRect ScrollHostRegionRect(const CRect& client, int type, const RECT& margins)
{
    CRect r = client;
    r.left -= margins.left;
    r.top -= margins.top;
    // A 100 x 50 client with margins of 2 becomes 104 x 52 for type 0, 102 x 54 for type 1, 102 x
    // 52 for type 3 and 104 x 54 otherwise.
    if (type != 1 && type != 3)
        r.right += margins.right;
    if (type != 0 && type != 3)
        r.bottom += margins.bottom;
    r.OffsetRect(-r.left, -r.top);
    return r;
}
} // namespace qngui::controls::detail
