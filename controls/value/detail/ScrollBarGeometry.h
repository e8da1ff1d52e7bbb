// The skinned scroll bar's numbers as pure functions: the fader's range, value and thumb size for a
// native bar's scroll information and back, where its children go between and beyond the arrows,
// and the rectangles of two bars laid along an area and of a host's window region. CQN_ScrollBar
// applies them; tests call them directly.
//
// Vertical bars turn the fader round: the fader's maximum sits at the top, where the native position
// is at its minimum, so position = fader maximum + fader minimum - fader value (and back the same way).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

namespace qngui::controls::detail
{
struct SScrollFaderRange
{
    long minimum = 0;
    long maximum = 0;
    long defaultValue = 0;
};

// minimum nMin; maximum nMax - max(nPage - 1, 0), not below nMin (the largest position a native bar
// reaches); default halfway.
QNGUI_API SScrollFaderRange ScrollFaderRangeFor(const SCROLLINFO& info);
// The fader value of a native position, and the native position of a fader value (one formula: it
// is its own inverse).
QNGUI_API long ScrollMapPosition(long value, bool vertical, const SScrollFaderRange& range);
// The thumb's length in percent of the track: nPage * 100 / (nMax - nMin + 1). False when the page
// or the range is 0, which leaves the thumb alone.
QNGUI_API bool ScrollThumbPercentFor(const SCROLLINFO& info, float& percent);

// The room between the arrows for the fader, from the bar's rectangle and the arrows' rectangles
// (null: no such arrow), all in the parent's client coordinates; empty (not positive along the axis)
// when there is no room.
QNGUI_API CRect ScrollFaderArea(const CRect& bar, const CRect* less, const CRect* more, bool vertical);
// The top-left corner of the more arrow of a given size at the end of the bar.
QNGUI_API CPoint ScrollMoreArrowAt(const CRect& bar, CSize arrow, bool vertical);
// The top-left corner of an end label of a given size before the less arrow (less) or after the
// more arrow.
QNGUI_API CPoint ScrollLabelAt(const CRect& arrow, CSize label, bool vertical, bool less);
// The bar's rectangle thinned to the thickest child: thickness 0 along the bar, widened to `thickness`.
QNGUI_API CRect ScrollBarRectOfThickness(const CRect& window, int thickness, bool vertical);

// Two bars laid along the bottom and the right of an area: the area shrinks by the vertical bar's
// width and the horizontal bar's height; a bar that is absent takes no room.
struct SScrollBarsPlacement
{
    CRect area;
    CRect horizontal;
    CRect vertical;
};
QNGUI_API SScrollBarsPlacement ScrollPlaceBars(const CRect& area, const CRect* horizontal, const CRect* vertical);
// The window region of a host: its client rectangle widened by the margins, without the bottom
// margin for types 0 and 3 and without the right margin for types 1 and 3, moved to (0, 0).
QNGUI_API CRect ScrollHostRegionRect(const CRect& client, int type, const RECT& margins);
} // namespace qngui::controls::detail
