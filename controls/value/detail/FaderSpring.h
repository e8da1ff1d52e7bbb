// The spring fader's numbers as pure functions: how fast the value runs for a stretch, where the
// overlay window goes for a pointer, and the corners of the drawn zig-zag. The fader applies them;
// tests call them directly.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNGUIExport.h"

namespace qngui::controls::detail
{
// Value units per second for a stretch of `offset` pixels: with k the value per pixel, M the
// maximum speed and n = trackPixels - 3, (k M) raised to (|offset| k - 3) / (n k), negative for a
// negative offset. 0 where that has no finite value: k <= 0, n <= 0 or k M <= 0. Very long
// stretches are capped at a finite speed.
QNGUI_API double SpringSpeed(int offset, double valuePerPixel, double maximumSpeed, int trackPixels);

struct SSpringOverlay
{
    CRect rect;         // screen coordinates
    bool pointerOnLeft; // the grabbed edge is the thumb's left one, pulled left
};
// Where the overlay goes for the thumb (screen), the pointer (screen), the grab offset's x and the
// widths of the left and right slices (-1 for an empty slice). False when the pointer is at the grab
// point: the overlay keeps its place. Without layering the overlay holds only the grabbed slice.
QNGUI_API bool SpringOverlayPlacement(const CRect& thumb, CPoint pointer, int grabX, int leftWidth, int rightWidth,
                                      bool layering, SSpringOverlay& placement);

// The corners of the spring line from x0 to x1 in a band `height` high: first (x0, 3), then one
// corner per segment step alternating between height - 3 and 3. Empty when x0 >= x1 or segments < 1.
QNGUI_API std::vector<CPoint> SpringZigZag(int x0, int x1, int height, int segments);
} // namespace qngui::controls::detail
