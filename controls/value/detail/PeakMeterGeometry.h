// The level meter's arithmetic without a window or a DC: the scales that turn a level into a pixel
// length, the bar layout across the meter, the rectangles a bar paints, the span a level change
// repaints, the peak-marker colour zones, the progress sweep and the recoil steps. The window and its
// drawer compute with these and nothing else, so the tests check them on numbers worked out by hand.
// Every function bounds what it is given (counts, lengths) and converts no NaN or infinity to an int.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QNPeakMeterTypes.h"
#include "QNRect.h"

namespace qngui::peakmeter::detail
{
// What a scale reads of the window (flags, range, dB bounds, zone levels) and of the drawer (length,
// full-scale, high and low positions).
struct SScale
{
    DWORD flags = 0;
    float range = 1.0f;
    float minimumDB = -50.0f;
    float maximumDB = 0.0f;
    int highLevel = -10;
    int lowLevel = -70;
    int length = 1;
    int fullScalePos = 0;
    int highPos = 0;
    int lowPos = 0;
};

// The lit length of a level in stored units, 0..length: linear, decibel (QNP_LOGARITHMIC) or three
// zones (QNP_QOXPEAK). A level at Range reaches length - fullScalePos exactly; a level above it reaches
// into the full-scale pixels on the linear and three-zone scales. A zero denominator gives 0.
QNGUI_API int PixelLengthFromLevel(const SScale& scale, float level);

// Sets bar's thickness to `percent` of the free cross size and lays out the first `count` bars from
// `start` on, `gap` apart; setting the last bar stretches the last visible one to the far edge.
QNGUI_API void LayOutBarThickness(tagsQNPMBARDrawing* bars, int count, int bar, float percent, int cross, int start,
                                  int gap);

struct SBarInput
{
    DWORD flags = 0;
    int cx = 0; // the meter's size
    int cy = 0;
    int lit = 0;  // the bar's pixel length
    int peak = 0; // the peak marker's pixel position
    int markerWidth = 0;
    int offset = 0;
    int thickness = 0;
    int separationEnd = 0; // the next bar's offset, or the far edge after the last bar
};

// What one bar paints, each clipped to the meter; the marker is empty with QNP_REDUCTION.
struct SBarRects
{
    RECT unlit;
    RECT lit;
    RECT marker;
    RECT separation;
};

QNGUI_API SBarRects BarRects(const SBarInput& bar);
// The marker inset by the gaps: left and right by theirs, the bottom by twice the bottom gap; never
// inverted.
QNGUI_API RECT InsetPeakMarker(const RECT& marker, const CQNRect<int>& gaps);
// The strip in front of bar 0 (empty when bar 0 starts at 0 or before).
QNGUI_API RECT BackgroundStrip(DWORD flags, int cx, int cy, int firstOffset);

// The part of `client` a bar's change between pixel lengths a and b repaints: the bar's own cross
// extent, and along the scale the span between a and b (the whole length when peaks are drawn).
QNGUI_API RECT UpdateRect(DWORD flags, int cx, int cy, int offset, int thickness, int a, int b, const RECT& client);

// The entry of the colour table a marker at `position` takes: the smallest threshold at or above the
// position (the later of equal ones), entry 0 beyond every threshold; -1 for an empty table.
QNGUI_API int MaximumColorIndex(const tagsQNPMMaxColor* entries, int count, int position);

// Where the progress picture (imageWidth wide) shows on a horizontal meter cx wide at a sweep
// position: its right edge at cx x position, sliding in at the left and out at the right.
struct SProgressSlice
{
    int x = 0;       // destination left
    int sourceX = 0; // first picture column shown
    int width = 0;   // columns shown; 0 shows nothing
};
QNGUI_API SProgressSlice ProgressSlice(int cx, int imageWidth, float position);
// One step of the sweep: 0.02 further, back to 0 once the picture has left the meter.
QNGUI_API float NextProgressPosition(float position, int cx, int imageWidth);

// A falling bar `elapsed` milliseconds after its hold ended: a tenth of its length per 80 ms, never
// below the target.
QNGUI_API int RecoilPixelLength(int pixels, int target, DWORD elapsed);
// A dropping peak `elapsed` milliseconds after its hold ended, accelerated by `fall` thousandths of
// range per second squared, never below the level.
QNGUI_API double FallenPeak(float peak, float level, DWORD elapsed, DWORD fall, float range);
} // namespace qngui::peakmeter::detail
