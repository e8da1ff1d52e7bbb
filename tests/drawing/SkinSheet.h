// Synthetic skin pictures for the drawing tests: solid colours per nine-grid cell, made in code.
#pragma once
#include <windows.h>

#include <cstdint>

#include "QnTestCapture.h"

namespace drawtest
{
// Pixel values 0xAARRGGBB as they sit in a 32-bit DIB.
constexpr uint32_t kGrey = 0xFF808080; // outside the skin piece, so stray reads show
constexpr uint32_t kBackground = 0xFF203040;
// The platform's colour keys compare all four bytes of a 32-bit pixel: a key colour carries alpha 0,
// as the library's own opaque layers do.
constexpr uint32_t kMagenta = 0x00FF00FF;
// One colour per nine-grid cell, rows from the top: corners, edges and centre all differ.
constexpr uint32_t kCells[9] = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000, 0xFF00C0C0,
                                0xFFC000C0, 0xFF600000, 0xFF006000, 0xFF000060};
enum
{
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCentre,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight
};

inline void FillDib(qntest::TestDib& dib, const RECT& r, uint32_t value)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            dib.bits()[size_t(y) * dib.width() + x] = value;
}

// Paints the nine cells of `source` cut by `borders` with `colors` (grey around the piece).
inline void PaintNineCells(qntest::TestDib& dib, const RECT& s, const RECT& b, const uint32_t (&colors)[9])
{
    GdiFlush();
    FillDib(dib, {0, 0, dib.width(), dib.height()}, kGrey);
    const LONG xs[4] = {s.left, s.left + b.left, s.right - b.right, s.right};
    const LONG ys[4] = {s.top, s.top + b.top, s.bottom - b.bottom, s.bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            FillDib(dib, {xs[col], ys[row], xs[col + 1], ys[row + 1]}, colors[row * 3 + col]);
}

inline uint32_t Rgb(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}
} // namespace drawtest
