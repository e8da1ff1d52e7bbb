// Per-pixel alpha blending between 32-bit DIB sections without a trip through the platform's
// AlphaBlend: full-window layers are blended on every paint, and the platform's blend runs at a
// fraction of memory speed. The arithmetic is the platform's own, byte for byte (see the kernel),
// so a caller may take either path and get the same pixels.
//
// The direct path only runs where it cannot differ from AlphaBlend: both DCs hold 32-bit DIB
// sections with plain RGB layout, both map one logical unit to one pixel without mirroring, source
// and destination have the same size, the source lies inside its bitmap and the destination inside
// its clip box. Everything else is left to the caller's AlphaBlend. The platform does not tell a
// DIB section's row order, so one pixel of each area is inverted twice through its DC to find it
// (the pixel ends as it was). UI thread only.
#pragma once
#include <windows.h>

#include <cstdint>

namespace qnlibs::graphics::detail
{
// dst = src + dst * (255 - src alpha) / 255 per byte (alpha too), rounded to nearest, with the
// platform's handling of colours brighter than their alpha (see BlendPixel).
void BlendPremultipliedRow(uint32_t* dst, const uint32_t* src, int count);

// AlphaBlend(dst, x, y, w, h, src, sx, sy, w, h, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}) done here;
// false, having drawn nothing, when the conditions above do not hold.
bool AlphaBlendDirect(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy);
} // namespace qnlibs::graphics::detail
