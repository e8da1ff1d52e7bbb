/*
 * Computes a knob's angles, drag and wheel positions, film frames and drawing points from plain
 * numbers, without shared state. KnobAngle supplies the degrees that KnobNeedle and
 * KnobIndicatorPolygon expect. A rotary drag reads the pointer through KnobValueFromMousePosition,
 * and KnobDialPoint is the reverse mapping, so their angle formulas must change together.
 * KnobRotaryPosition and KnobLinearPosition can return positions outside 0..range, while
 * KnobStepPosition clamps its result itself.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/KnobGeometry.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>

#include "QNGUIGraphicsUtils.h"
#include "QNGUIUtils.h"

namespace qngui::controls::detail
{
namespace
{
// The single-precision pi widened to double, as the dial's value mapping has always used it.
constexpr double kPi = 3.1415927410125732;

// Towards zero, into the range of the target type; NaN gives 0.
template <class T> T Trunc(double value)
{
    if (!(value == value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The comparison has to include equality: for long long the maximum rounds up to 2^63 as a
    // double, and casting that value would overflow.
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

long KnobClamp(long long position, long range)
{
    if (position < 0)
        position = 0;
    if (position > range)
        position = range;
    return static_cast<long>(position);
}

float KnobAngle(const SKnobDial& dial)
{
    const long long p = KnobClamp(dial.position, dial.range);
    const long long sweep = dial.fullCircle ? 360 : Trunc<int>(dial.rangeAngle);
    // The product is taken in 64 bits before the division. Position 64 of 128 with a sweep of 300
    // gives 150, and a start angle of 30 makes it 180, straight up.
    float angle = dial.range == 0 ? 0.f : static_cast<float>(p * sweep) / static_cast<float>(dial.range);
    if (!dial.fullCircle)
        angle += dial.startAngle;
    return angle;
}

SKnobNeedle KnobNeedle(float angle, int pivotX, int reduction)
{
    // 6.2832 for two pi: the needle has always been drawn with it.
    const float r = static_cast<float>(angle * 6.2832 / 360.0);
    const float px = static_cast<float>(pivotX);
    const float length = static_cast<float>(static_cast<long long>(pivotX) - reduction);
    SKnobNeedle needle;
    needle.from = POINT{pivotX, pivotX};
    // Sine is subtracted because angles run clockwise from straight down, so 90 degrees points
    // left. Pivot 50 with reduction 6 at angle 0 ends at (50, 94).
    needle.to = POINT{Trunc<int>(px - std::sin(r) * length), Trunc<int>(std::cos(r) * length + px)};
    return needle;
}

double KnobValueFromMousePosition(double dx, double dy, bool fullCircle)
{
    // Swapping the arguments and negating dy puts angle 0 straight up and pi straight down. The
    // centre needs its own case: negating a zero dy gives -0.0, for which atan2 returns pi instead
    // of 0.
    const double a = (dx == 0 && dy == 0) ? 0.0 : std::atan2(dx, -dy);
    // The factor 0.6 maps 150 degrees either side of up to 0.5, so the 300-degree dial spans
    // exactly 0 to 1.
    return fullCircle ? a * 0.5 / kPi + 0.5 : a * 0.6 / kPi + 0.5;
}

POINT KnobDialPoint(long position, long range, bool fullCircle, const RECT& client)
{
    // Half of bottom equals half the height only when the rectangle's top is 0, as in a client
    // rectangle; KnobRotaryPosition relies on the same.
    const int e = client.bottom / 2;
    const double f = range == 0 ? 0.0 : static_cast<double>(position) / static_cast<double>(range);
    // Counter-clockwise from the right with y upwards: the lower left (or straight down) for 0.
    const double g = fullCircle ? (3 - 4 * f) * kPi / 2 : (4 - 5 * f) * kPi / 3;
    const double radius = static_cast<double>(e) - 1;
    const long long x = static_cast<long long>(Trunc<int>(std::cos(g) * radius)) + client.left + e;
    const long long y = static_cast<long long>(client.top) + e - Trunc<int>(std::sin(g) * radius);
    return POINT{Saturate(x), Saturate(y)};
}

long KnobRotaryPosition(long position, long range, bool fullCircle, POINT point, const RECT& client)
{
    const int e = client.bottom / 2;
    const float f = range == 0 ? 0.f : static_cast<float>(position) / static_cast<float>(range);
    const double v = KnobValueFromMousePosition(static_cast<double>(point.x) - client.left - e,
                                                static_cast<double>(point.y) - client.top - e, fullCircle);
    // With the knob at 0.95 and the pointer at 0.05 the difference is 0.9, so the position stays.
    // A full circle accepts the jump, since its ends meet. Pointing into the gap can give 1.05,
    // about 105 for a range of 100, so the caller has to clamp.
    if (fullCircle || std::fabs(f - v) < 0.5)
        return Trunc<long>(static_cast<double>(range) * v);
    return position;
}

long KnobLinearPosition(long position, POINT last, POINT point)
{
    // Moving 3 right and 2 up gives 3 - (-2) = 5 steps, since y shrinks upwards.
    const long long moved = (static_cast<long long>(point.x) - last.x) - (static_cast<long long>(point.y) - last.y);
    return static_cast<long>(std::clamp<long long>(position + moved, LONG_MIN, LONG_MAX));
}

long KnobStepPosition(long position, long delta, long range, bool fullCircle)
{
    long long v = static_cast<long long>(position) + delta;
    if (fullCircle && range > 0)
    {
        // Whole turns at once: a hostile delta must not keep a loop of single turns running.
        if (v < 0)
            v += ((-v + range - 1) / range) * range;
        if (v > range)
            v -= ((v - 1) / range) * range;
    }
    return KnobClamp(v, range);
}

SKnobFilmPiece KnobFilmFrame(const SKnobFilm& film)
{
    SKnobFilmPiece piece = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    const unsigned long long x = film.countX, y = film.countY;
    if (x == 0 || y == 0)
        return piece;
    const long long p = KnobClamp(film.position, film.range);
    const float f = film.range == 0 ? 0.f : static_cast<float>(p) / static_cast<float>(film.range);
    long long column = 0, row = 0;
    if (x == 1 || y == 1)
    {
        // The dimension that holds a single frame contributes 0 here, so one pair of formulas
        // serves both a row and a column.
        column = Trunc<long long>(static_cast<float>(x - 1) * f);
        row = Trunc<long long>(static_cast<float>(y - 1) * f);
    }
    else
    {
        // A grid of 4 by 3 at half range gives 11 * 0.5, truncated to frame 5: column 1, row 1.
        // The last frame appears only at the full range.
        const long long n = Trunc<long long>(static_cast<float>(x * y - 1) * f);
        column = n % static_cast<long long>(x);
        row = n / static_cast<long long>(x);
    }
    // In 64 bits: a frame far out in a hostile strip must not wrap round into it.
    const long long left = column * film.frame.cx, top = row * film.frame.cy;
    const long long right = left + std::max<long>(film.control.cx, 0);
    const long long bottom = top + std::max<long>(film.control.cy, 0);
    const long long cutLeft = std::max<long long>(left, 0), cutTop = std::max<long long>(top, 0);
    const long long cutRight = std::min<long long>(right, film.strip.cx);
    const long long cutBottom = std::min<long long>(bottom, film.strip.cy);
    if (cutLeft >= cutRight || cutTop >= cutBottom)
        return piece;
    piece.source = RECT{Saturate(cutLeft), Saturate(cutTop), Saturate(cutRight), Saturate(cutBottom)};
    // Subtracting the uncut corner keeps source and target the same size, so nothing is scaled. A
    // frame at 80 in a strip 100 wide with a control of 40 copies 80..100 to 0..20.
    piece.target = RECT{Saturate(cutLeft - left), Saturate(cutTop - top), Saturate(cutRight - left),
                        Saturate(cutBottom - top)};
    return piece;
}

POINT KnobTurnPoint(POINT centre, POINT point, float degrees)
{
    const float c[2] = {static_cast<float>(centre.x), static_cast<float>(centre.y)};
    const float p[2] = {static_cast<float>(point.x), static_cast<float>(point.y)};
    float turned[2] = {0, 0};
    QNGUI_RotatePoint(turned, c, p, static_cast<float>(degrees * 3.14159265358979323846 / 180.0));
    return POINT{Saturate(CQNGUIUtils::round(turned[0])), Saturate(CQNGUIUtils::round(turned[1]))};
}

std::vector<POINT> KnobIndicatorPolygon(POINT centre, POINT start, float angle, SIZE control)
{
    std::vector<POINT> polygon;
    polygon.reserve(7);
    polygon.push_back(centre);
    if (start.x != 0)
        polygon.push_back(start);
    // Corners must be added in sweep order or the outline would cross itself. An angle of 200 adds
    // the lower left and the upper left; exactly 45 adds none, as the tests are strict.
    if (angle > 45)
        polygon.push_back(POINT{0, control.cy});
    if (angle > 135)
        polygon.push_back(POINT{0, 0});
    if (angle > 225)
        polygon.push_back(POINT{control.cx, 0});
    if (angle > 315)
        polygon.push_back(POINT{control.cx, control.cy});
    polygon.push_back(KnobTurnPoint(centre, POINT{centre.x, control.cy}, angle));
    return polygon;
}
} // namespace qngui::controls::detail
