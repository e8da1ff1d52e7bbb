// Reaching the pixels of the 32-bit DIB section behind a DC, for the drawing paths that do in the
// library what a GDI call would do (blending, stretching), where nothing can make the two differ:
// the bitmap is a plain RGB 32-bit DIB section, the DC maps one logical unit to one pixel without
// mirroring, and the area lies inside the bitmap (and, for a destination, inside the clip box, so
// that nothing is clipped). UI thread only.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qnlibs::graphics::detail
{
struct SDIBArea
{
    uint8_t* top = nullptr; // the area's top-left pixel
    ptrdiff_t stride = 0;   // bytes from one row of the area to the one below
    HGDIOBJ bitmap = nullptr;
    POINT device = {0, 0}; // the area's top-left in pixels of the bitmap, counted from its top row
};

// The area (x, y, w, h) in the DC's logical units; unclipped asks that the DC's clip box hold it.
// The platform reports a positive height for top-down DIB sections too, so the row order is read
// from one pixel of the area: GetPixel against the two rows it could be in, and where both hold
// that colour, the pixel is inverted through the DC twice (which leaves it as it was). False when
// any condition fails.
bool OpenDIBArea(HDC dc, int x, int y, int w, int h, bool unclipped, SDIBArea& area);
} // namespace qnlibs::graphics::detail
