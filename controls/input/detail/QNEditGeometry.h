// Where the edit field's frame pieces go: the client area inside the frame, the frame offset, the
// window grown around a border indent, the level band and bar, and the active frame's corner bars.
// Pure functions, so tests check them without windows; CQN_Edit's handlers only apply them.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <array>

#include "QNGUIExport.h"

namespace qngui::input::detail
{
// The rectangle less the widths on each side; it never turns inside out (a too small rectangle
// keeps zero width or height at its far edges).
QNGUI_API CRect Shrink(const CRect& rect, const CRect& widths);
// Distances from the window's edges to the client area's (left, top, right, bottom).
QNGUI_API CRect FrameOffset(const CRect& window, const CRect& client);
// The window moved out by the growth of each side of the indent, so the area inside stays put.
QNGUI_API CRect GrowByIndentChange(const CRect& window, const CRect& oldIndent, const CRect& newIndent);

// The level band in window coordinates (a window of width x height): from the lower edge of the
// client area down by offset + barHeight, between the frame's left and right widths.
QNGUI_API CRect LevelBand(int width, int height, const CRect& frameOffset, int offset, int barHeight);
// The bar's width in a band: the fraction numerator / denominator, limited to 0 ... 1, of the band
// width, truncated as the band width times the numerator truncated, then divided and truncated
// again; 0 for a denominator of 0 or a fraction that is not a number.
QNGUI_API int LevelBarWidth(int bandWidth, double numerator, double denominator);

// The strip of a skinned scroll bar in the edit's frame, in the parent's client coordinates: from
// the window rectangle (parent coordinates), the frame offset and the client size, less the insets.
// Horizontal: below the client area, across the frame; vertical: right of the client area, down to
// the bottom of the frame below it.
QNGUI_API CRect ScrollBarStrip(const CRect& window, const CRect& frameOffset, const CSize& client, const RECT& inset,
                               bool vertical);

// The active frame's eight bars in `rect`, two per corner, each `width` thick and corner.cx long
// across and corner.cy long down: top left, top right, bottom right, bottom left.
QNGUI_API std::array<CRect, 8> ActiveFrameBars(const CRect& rect, int width, const CSize& corner);
} // namespace qngui::input::detail
