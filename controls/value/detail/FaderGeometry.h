// Where the parts of a fader go, as pure functions of numbers: the pixel range the thumb's centre
// travels, the thumb rectangle, value <-> pixel, the thumb hit test, the side of a page click, the
// gadget thumb's length, the drag step's value, the position indicator's rectangle and the quantised
// value. The drawer (CQN_FaderGUIBase) keeps the results and paints from them; the fader's input asks
// the drawer, and tests call these directly.
//
// Axis: a horizontal fader runs from its minimum at the left to its maximum at the right; a vertical
// one from its maximum at the top to its minimum at the bottom. Halves truncate towards zero. Every
// result that comes from floating point is clamped into its integer type first, so a value far
// outside the range, an empty range or a hostile size gives a large number, never an undefined one.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

namespace qngui::controls::detail
{
// What a fader's geometry depends on.
struct SFaderLayout
{
    bool horizontal = true;
    bool spansControl = false; // flat bar or smart fader: no thumb, the travel covers the control
    int width = 0;             // the control's size
    int height = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    CRect margins; // room left free at the ends of the track (left, top, right, bottom)

    int Length() const { return horizontal ? width : height; }
    int ThumbLength() const { return horizontal ? thumbWidth : thumbHeight; }
    int MarginStart() const { return horizontal ? margins.left : margins.top; }
    int MarginEnd() const { return horizontal ? margins.right : margins.bottom; }
};

// Pixels of the thumb's centre at the left (top) and at the right (bottom) end.
struct SFaderTravel
{
    long start = 0;
    long end = 0;
};

QNGUI_API SFaderTravel FaderTravel(const SFaderLayout& layout);
// Empty for faders that span the control.
QNGUI_API CRect FaderThumbRect(const SFaderLayout& layout, long thumbPosition);

// The end of the travel for an empty range. The product comes before the quotient, so the minimum
// lands exactly on the travel's start and the maximum on its end for every length and range.
QNGUI_API long FaderValueToPixel(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, long value);
// The maximum when the travel has no length; not clamped into the range.
QNGUI_API long FaderPixelToValue(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, POINT point);
// The value of a drag position t (pixels along the axis, inside the travel); the maximum when the
// travel has no length.
QNGUI_API long FaderDragValue(bool horizontal, const SFaderTravel& travel, long minimum, long maximum, double t);

// Inside the thumb (left and top inclusive); a thumb shorter than 7 pixels along the axis also takes
// 3 pixels beyond both of its ends.
QNGUI_API bool FaderPtInThumb(bool horizontal, const CRect& thumb, POINT point);
// +1 when a click at point pages towards the maximum, -1 towards the minimum, 0 on the thumb.
QNGUI_API int FaderPageSide(bool horizontal, long thumbPosition, int thumbLength, POINT point);

// The percentage clamped into [0, 100] (NaN counts as 0).
QNGUI_API float FaderClampPercent(float percent);
// The gadget thumb's length for a percentage of the track (the control less both margins), at least
// the minimum thumb size.
QNGUI_API int FaderThumbLengthForPercent(int trackLength, float percent, int minimumThumbSize);

// The position indicator's rectangle inside client: from the track's start (or from the default
// position) to the thumb's centre.
QNGUI_API CRect FaderIndicatorRect(bool horizontal, bool fromDefault, const CRect& client, const CRect& thumb,
                         long defaultPosition, long thumbPosition);

// Top row of the default marker of a composed vertical background: the bottom for an empty range,
// kept inside the picture.
QNGUI_API int FaderDefaultMarkerTop(int height, int markerRows, long defaultValue, long minimum, long maximum);

// ((value - minimum) / range)^factor * range + minimum with the ratio kept in [0, 1]; the minimum
// for an empty range.
QNGUI_API long FaderQuantisedValue(long value, long minimum, long maximum, float factor);

// A double into a long: NaN gives 0, values beyond the ends give the ends, others truncate.
QNGUI_API long FaderClampToLong(double value);
// A long long into an int the same way.
QNGUI_API int FaderClampToInt(long long value);
// Into [minimum, maximum]; a range turned round (minimum above maximum) gives one of its ends.
QNGUI_API long FaderClampInto(long long value, long minimum, long maximum);
} // namespace qngui::controls::detail
