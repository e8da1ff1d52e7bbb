/*
 * Turns levels, bar settings and elapsed times into pixel lengths and rectangles for a level
 * meter, holding no state between calls. A level goes through PixelLengthFromLevel, and the
 * resulting length then serves as the lit or peak input of BarRects and as the a and b of
 * UpdateRect. LayOutBarThickness supplies the offsets and thicknesses that place those rectangles
 * across the meter. Values computed in floating point become integers through TruncToInt, and the
 * rectangles of a bar are cut to the meter by Clip. The remaining functions derive a colour, a
 * sweep position or a fall from their arguments alone.
 */
#include <windows.h>

#include "PeakMeterGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qngui::peakmeter::detail
{
namespace
{
// Toward zero, within the range of int; NaN gives 0.
int TruncToInt(double value)
{
    // NaN fails every comparison, so it must be caught before the range tests; converting it, or a
    // value beyond int, would be undefined behaviour.
    if (!(value == value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

// num / den of a zone times its pixel span, the quotient first so that a zone's far end lands on its
// border exactly; false for a zero denominator.
bool Zone(double num, double den, double span, double& out)
{
    if (den == 0.0)
        return false;
    out = std::trunc(num / den * span);
    return true;
}

// A rectangle that is inverted or wholly outside becomes all zeros, so BarRects may build its
// edges without checking their order first.
RECT Clip(const RECT& r, int cx, int cy)
{
    RECT out = {std::max(r.left, LONG(0)), std::max(r.top, LONG(0)), std::min(r.right, LONG(cx)),
                std::min(r.bottom, LONG(cy))};
    if (out.right <= out.left || out.bottom <= out.top)
        out = RECT{0, 0, 0, 0};
    return out;
}

void Normalise(RECT& r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}
} // namespace

// Linear example: range 1, length 200, fullScalePos 20 leaves a span of 180. Level 0.5 gives 90;
// level 1.25 gives 180 for the range plus 45 for the excess, 225, which the final clamp cuts to
// 200. A zero range divides by 1 instead.
int PixelLengthFromLevel(const SScale& s, float level)
{
    const double range = s.range;
    const double r = range != 0.0 ? range : 1.0;
    double a = level;
    if (a < 0.0)
        a = 0.0;
    if (a > range)
        a = range;
    const double span = double(s.length) - s.fullScalePos;
    double p = 0.0;
    if (s.flags & QNP_LOGARITHMIC)
    {
        // Silence has no logarithm and takes the minimum directly. With -50 to 0 dB, range 1 and a
        // span of 100, level 0.1 is -20 dB, 30/50 of the way, so 60 pixels.
        float dB = a > 0.0 ? float(20.0 * std::log10(a / r)) : s.minimumDB;
        if (dB > s.maximumDB)
            dB = s.maximumDB;
        if (dB < s.minimumDB)
            dB = s.minimumDB;
        if (!Zone(double(dB) - s.minimumDB, double(s.maximumDB) - s.minimumDB, span, p))
            return 0;
        return std::clamp(TruncToInt(p), 0, std::max(s.length, 0));
    }
    if (s.flags & QNP_QOXPEAK)
    {
        const double rel = a - r; // -r at silence, 0 at full scale
        // highPos and lowPos count back from the far end; 0 selects 70 and 10 percent of the span
        // instead.
        const double high = s.highPos != 0 ? double(s.length) - s.highPos : std::trunc(span * 0.7);
        const double low = s.lowPos != 0 ? double(s.length) - s.lowPos : std::trunc(span * 0.1);
        const double h = std::trunc(std::max(double(s.highLevel), -r));
        const double l = std::trunc(std::max(double(s.lowLevel), -r));
        // The zone the level falls in: its part of the zone, times the zone's pixels, from its border.
        struct
        {
            double num, den, pixels, border;
        } zone = {rel + r, l + r, low, 0.0};
        // With range 100, levels -10 and -70 and a span of 100, the borders are 10 and 70 pixels.
        // Level 60 has rel -40, in the middle zone: 30/60 of its 60 pixels plus the border 10
        // gives 40.
        if (rel > h)
            zone = {rel - h, -h, span - high, high};
        else if (rel > l)
            zone = {rel - l, h - l, high - low, low};
        if (!Zone(zone.num, zone.den, zone.pixels, p))
            return 0;
        p += zone.border;
    }
    else
    {
        p = std::trunc(a / r * span);
    }
    if (level > a)
        p += std::trunc((double(level) - a) / r * span);
    return std::clamp(TruncToInt(p), 0, std::max(s.length, 0));
}

// A thickness of 0 marks a hidden bar, which takes neither room nor gap. Shares are computed from
// the thicknesses found on entry, so the bars are meant to be set one by one with the last bar
// last.
void LayOutBarThickness(tagsQNPMBARDrawing* bars, int count, int bar, float percent, int cross, int start, int gap)
{
    count = std::min(count, QNP_MAX_BARS);
    if (!bars || bar < 0 || bar >= count)
        return;
    long long free = (long long)cross - start;
    for (int j = 0; j < count; ++j)
        if (bars[j].thickness != 0)
            free -= gap;
    // One gap is added back because no gap follows the last visible bar: cross 100, start 0, gap 2
    // and two visible bars leave 98, so 50 percent is 49.
    int thickness = TruncToInt(double(free + gap) * percent / 100.0);
    // A positive share must not truncate to 0, which would hide the bar.
    if (percent > 0.0f && thickness == 0)
        thickness = 1;
    bars[bar].thickness = thickness;
    int last = -1;
    for (int j = 0; j < count; ++j)
        if (bars[j].thickness != 0)
            last = j;
    long long pos = start;
    for (int j = 0; j < count; ++j)
    {
        bars[j].offset = TruncToInt(double(pos));
        // The last visible bar takes up the pixels lost to truncation, and keeps at least one when
        // the others have used up the room.
        if (bar == count - 1 && j == last)
            bars[j].thickness = std::max(cross - bars[j].offset, 1);
        pos += bars[j].thickness;
        if (bars[j].thickness != 0)
            pos += gap;
    }
}

SBarRects BarRects(const SBarInput& b)
{
    const int o = b.offset, t = b.offset + b.thickness, cx = b.cx, cy = b.cy, lvl = b.lit, peak = b.peak,
              w = b.markerWidth;
    SBarRects r = {};
    if (b.flags & QNP_HORIZONTAL)
    {
        const int half = (cx + 1) / 2;
        if (b.flags & QNP_REDUCTION)
        {
            // Reduction lights the span between the middle and the level, on whichever side the
            // level lies: cx 100 and level 30 light 30 to 50. The unlit rectangle spans the whole
            // length here and overlaps the lit one.
            r.unlit = {0, o, cx, t};
            r.lit = {std::min(lvl, half), o, std::max(lvl, half), t};
        }
        else if (b.flags & QNP_REVERSE)
        {
            r.unlit = {0, o, cx - lvl, t};
            r.lit = {cx - lvl, o, cx, t};
            r.marker = {cx - peak, o, cx - peak + w, t};
        }
        else
        {
            r.unlit = {lvl, o, cx, t};
            r.lit = {0, o, lvl, t};
            // In all four layouts the marker ends at the peak and extends back towards the scale's
            // start: cx 100, peak 60 and width 3 give 57 to 60, or 40 to 43 reversed.
            r.marker = {peak - w, o, peak, t};
        }
        r.separation = {0, t, cx, b.separationEnd};
    }
    else
    {
        const int half = (cy + 1) / 2;
        if (b.flags & QNP_REDUCTION)
        {
            r.unlit = {o, 0, t, cy};
            r.lit = {o, cy - std::max(lvl, half), t, cy - std::min(lvl, half)};
        }
        else if (b.flags & QNP_REVERSE)
        {
            r.unlit = {o, lvl, t, cy};
            r.lit = {o, 0, t, lvl};
            r.marker = {o, peak - w, t, peak};
        }
        else
        {
            r.unlit = {o, 0, t, cy - lvl};
            r.lit = {o, cy - lvl, t, cy};
            r.marker = {o, cy - peak, t, cy - peak + w};
        }
        r.separation = {t, 0, b.separationEnd, cy};
    }
    r.unlit = Clip(r.unlit, cx, cy);
    r.lit = Clip(r.lit, cx, cy);
    r.marker = Clip(r.marker, cx, cy);
    r.separation = Clip(r.separation, cx, cy);
    return r;
}

RECT InsetPeakMarker(const RECT& m, const CQNRect<int>& gaps)
{
    RECT r = m;
    r.left += gaps.left;
    // Bounded by the left edge already moved, so gaps wider than the marker leave zero width.
    r.right = std::max(r.right - gaps.right, r.left);
    r.bottom = std::max(r.bottom - 2 * gaps.bottom, r.top);
    return r;
}

RECT BackgroundStrip(DWORD flags, int cx, int cy, int firstOffset)
{
    if (firstOffset <= 0)
        return RECT{0, 0, 0, 0};
    if (flags & QNP_HORIZONTAL)
        return RECT{0, 0, cx, std::min(cy, firstOffset)};
    return RECT{0, 0, std::min(cx, firstOffset), cy};
}

RECT UpdateRect(DWORD flags, int cx, int cy, int offset, int thickness, int a, int b, const RECT& client)
{
    RECT r = client;
    if (flags & QNP_ANALOGFADING)
        return r;
    const bool horizontal = (flags & QNP_HORIZONTAL) != 0;
    // A reduction meter ignores the reverse flag when it paints; so does its repaint.
    const bool reverse = (flags & QNP_REVERSE) != 0 && (flags & QNP_REDUCTION) == 0;
    // These references write straight into r; whatever is not assigned below keeps the client's
    // extent.
    LONG& crossStart = horizontal ? r.top : r.left;
    LONG& crossEnd = horizontal ? r.bottom : r.right;
    crossStart = offset;
    crossEnd = offset + thickness;
    if ((flags & QNP_DRAWPEAKMAX) == 0)
    {
        // Pixel lengths count from the scale's start: the left, the right (reversed), the bottom or
        // the top (reversed) edge.
        LONG& along = horizontal ? r.left : r.top;
        LONG& alongEnd = horizontal ? r.right : r.bottom;
        const int extent = horizontal ? cx : cy;
        // True for horizontal reversed and vertical unreversed meters, whose scales start at the
        // right or bottom. Vertical with cy 100, a 30 and b 50 gives 50 to 70.
        const bool fromFarEdge = horizontal == reverse;
        along = fromFarEdge ? extent - b : a;
        alongEnd = fromFarEdge ? extent - a : b;
    }
    // a and b may come in either order, for a rising or a falling level.
    Normalise(r);
    return r;
}

int MaximumColorIndex(const tagsQNPMMaxColor* entries, int count, int position)
{
    if (!entries || count <= 0)
        return -1;
    int result = 0;
    // A zero threshold in entry 0 yields to any entry that qualifies. With thresholds 0, 50, 80,
    // position 30 takes entry 1, position 60 entry 2 and position 90 entry 0.
    for (int i = 1; i < count; ++i)
        if (entries[i].threshold >= position &&
            (entries[result].threshold == 0 || entries[result].threshold >= entries[i].threshold))
            result = i;
    return result;
}

SProgressSlice ProgressSlice(int cx, int imageWidth, float position)
{
    SProgressSlice s;
    const int w = std::max(imageWidth, 0);
    cx = std::max(cx, 0);
    // d is the picture's right edge before clipping. With cx 100 and width 20, position 0.1 shows
    // the last 10 columns at x 0, and position 1.1 the first 10 at x 90.
    const int d = std::min(TruncToInt(double(cx) * position), cx + w);
    const int e = std::min(d, cx);
    s.x = std::max(d - w, 0);
    if (e < w)
    {
        s.sourceX = w - e;
        s.width = e;
    }
    else
    {
        s.sourceX = 0;
        s.width = w + e - d;
    }
    // A negative position yields a negative width, which becomes nothing to show.
    if (s.width < 0)
        s.width = 0;
    return s;
}

float NextProgressPosition(float position, int cx, int imageWidth)
{
    const float travel = cx > 0 ? float(imageWidth) / float(cx) : 0.0f;
    // The right edge must travel the meter plus the picture: width 20 on cx 100 restarts at 1.2.
    return position < travel + 1.0f ? position + 0.02f : 0.0f;
}

// Computed from the starting length and the total time, not step by step: 200 pixels after 160 ms
// are 200 - 2 * 20 = 160.
int RecoilPixelLength(int pixels, int target, DWORD elapsed)
{
    const float ticks = float(elapsed) / 80.0f;
    const double c = pixels - double(ticks) * (pixels * 0.1);
    return TruncToInt(std::trunc(std::max(double(target), c)));
}

double FallenPeak(float peak, float level, DWORD elapsed, DWORD fall, float range)
{
    const float t = float(elapsed) / 1000.0f;
    const float a = float(fall) / 1000.0f * range;
    const double u = peak - double(a) * 0.5 * t * t;
    return u < level ? double(level) : u;
}
} // namespace qngui::peakmeter::detail
