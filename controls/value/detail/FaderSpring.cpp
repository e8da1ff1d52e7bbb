/*
 * Works out a spring fader's run speed, the rectangle of its stretched overlay and the corners of
 * its zig-zag line. The three functions share no state and can be called in any order;
 * SpringOverlayPlacement writes its result only when it returns true.
 */
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FaderSpring.h"

namespace qngui::controls::detail
{
namespace
{
// e to this power is about 1e304: finite, and far beyond any range a fader holds.
constexpr double kLargestExponent = 700.0;
} // namespace

// Speed grows exponentially with the stretch when k M exceeds 1. With k = 1, M = 1000 and 103
// track pixels, offset 3 gives 1 and offset 103 gives 1000. Offset 0 still gives a small positive
// speed.
double SpringSpeed(int offset, double valuePerPixel, double maximumSpeed, int trackPixels)
{
    const double k = valuePerPixel;
    const double n = static_cast<double>(trackPixels) - 3.0;
    const double base = k * maximumSpeed;
    if (!(k > 0.0) || !(n > 0.0) || !(base > 0.0) || !std::isfinite(base))
        return 0.0;
    const double a = std::log(base);
    const double exponent = (std::abs(static_cast<double>(offset)) * k - 3.0) * a / (n * k);
    const double speed = std::exp(std::min(exponent, kLargestExponent));
    return offset < 0 ? -speed : speed;
}

bool SpringOverlayPlacement(const CRect& thumb, CPoint pointer, int grabX, int leftWidth, int rightWidth,
                            bool layering, SSpringOverlay& placement)
{
    const int grabPoint = thumb.left + grabX;
    if (pointer.x == grabPoint)
        return false;
    int left = 0, width = 0;
    placement.pointerOnLeft = pointer.x < grabPoint;
    if (placement.pointerOnLeft)
    {
        left = pointer.x - grabX;
        // The right edge stays at thumb.left + leftWidth while the left follows the pointer:
        // thumb.left 100, grabX 5, leftWidth 8 and pointer 90 give 85..108.
        width = layering ? leftWidth + grabX + thumb.left - pointer.x : leftWidth + grabX;
    }
    else if (layering)
    {
        left = thumb.right - rightWidth;
        width = pointer.x - grabX - thumb.left + rightWidth;
    }
    else
    {
        left = pointer.x - rightWidth;
        width = rightWidth - grabX + thumb.Width();
    }
    placement.rect = CRect(CPoint(left, thumb.top), CSize(width, thumb.Height()));
    return true;
}

std::vector<CPoint> SpringZigZag(int x0, int x1, int height, int segments)
{
    std::vector<CPoint> corners;
    if (x0 >= x1 || segments < 1)
        return corners;
    const double length = static_cast<double>(x1) - x0;
    const double step = length / segments;
    corners.reserve(static_cast<size_t>(segments) + 2);
    corners.emplace_back(x0, 3);
    double s = 0.0;
    // The first step repeats x0, drawing a vertical stroke. From 0 to 30 with 3 segments the
    // corners lie at x = 0, 0, 10, 20.
    for (int i = 0; s < length; ++i, s += step)
        corners.emplace_back(x0 + static_cast<int>(s), i % 2 == 0 ? height - 3 : 3);
    return corners;
}
} // namespace qngui::controls::detail
