// The HALFTONE stretch of a 32-bit DIB section into another, done in the library: skins stretch
// nine cells per paint, and the platform's stretch spends most of a button's paint on them. The
// sampling and rounding are the platform's own (bilinear from the first pixel's corner, source
// positions stepped in single precision, each row interpolated and rounded across first, then
// down; alpha comes out 0), so either path gives the same pixels. The conditions are those of
// OpenDIBArea: the destination unclipped, the source inside its bitmap, different bitmaps, and a
// real stretch (a copy at the same size stays the platform's, which keeps alpha). UI thread only.
#pragma once
#include <windows.h>

namespace qnlibs::graphics::detail
{
// StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY) in HALFTONE mode done here; false,
// having drawn nothing, when the conditions do not hold.
bool StretchHalftoneDirect(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh);
} // namespace qnlibs::graphics::detail
