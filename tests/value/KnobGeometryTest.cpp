// The knob's geometry as pure functions: angles, needle ends, the value under the mouse, the rotary
// drag's dial point and gap rule, the wheel's wrap, film frames and the indicator pie.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <gtest/gtest.h>
#include <vector>

#include "detail/KnobGeometry.h"

using namespace qngui::controls::detail;

namespace
{
// Polygons as pairs, which compare and print.
using Points = std::vector<std::pair<long, long>>;
Points AsPairs(const std::vector<POINT>& polygon)
{
    Points points;
    for (const POINT& p : polygon)
        points.emplace_back(p.x, p.y);
    return points;
}

SKnobDial Dial(long position, long range, bool fullCircle = false)
{
    SKnobDial dial;
    dial.position = position;
    dial.range = range;
    dial.fullCircle = fullCircle;
    return dial;
}
} // namespace

TEST(KnobGeometry, ValueUnderTheMouse)
{
    struct Case
    {
        double dx, dy;
        bool full;
        double value;
    };
    const Case cases[] = {
        {0, 0, false, 0.5},  // the centre itself
        {0, -10, true, 0.5}, // straight up
        {10, 0, true, 0.75}, // right
        {0, 10, false, 1.1}, // straight down, into the gap of a 300-degree dial
        {-10, 0, true, 0.25},
        {-10, 0, false, 0.2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KnobValueFromMousePosition(c.dx, c.dy, c.full), c.value, 1e-7)
            << "(" << c.dx << ", " << c.dy << ") full " << c.full;
}

TEST(KnobGeometry, AngleRunsClockwiseFromStraightDown)
{
    struct Case
    {
        SKnobDial dial;
        float angle;
    };
    SKnobDial turned = Dial(50, 100);
    turned.startAngle = 10;
    turned.rangeAngle = 270.9f; // whole degrees of the sweep
    const Case cases[] = {
        {Dial(0, 100), 30},   {Dial(50, 100), 180},       {Dial(100, 100), 330},
        {Dial(-5, 100), 30},  {Dial(140, 100), 330},      {Dial(0, 100, true), 0},
        {Dial(25, 100, true), 90}, {Dial(100, 100, true), 360}, {Dial(7, 0), 30},
        {Dial(7, 0, true), 0}, {turned, 145},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(KnobAngle(c.dial), c.angle) << c.dial.position << " of " << c.dial.range;
}

TEST(KnobGeometry, NeedleEndsOfAFortyPixelKnob)
{
    // Pivot (20, 20), reduction 6, range 100, the 300-degree defaults.
    struct Case
    {
        long position;
        POINT end;
    };
    const Case cases[] = {{0, {12, 32}}, {50, {20, 6}}, {100, {26, 32}}};
    for (const Case& c : cases)
    {
        const SKnobNeedle needle = KnobNeedle(KnobAngle(Dial(c.position, 100)), 20, 6);
        EXPECT_EQ(CPoint(needle.from), CPoint(20, 20));
        EXPECT_EQ(CPoint(needle.to), CPoint(c.end)) << "position " << c.position;
    }
    // A full circle points down at both ends and left at a quarter; 6.2832 is a little more than two
    // pi, and the ends are truncated, so they land a pixel short of the axes.
    EXPECT_EQ(CPoint(KnobNeedle(KnobAngle(Dial(0, 100, true)), 20, 6).to), CPoint(20, 34));
    EXPECT_EQ(CPoint(KnobNeedle(KnobAngle(Dial(100, 100, true)), 20, 6).to), CPoint(19, 34));
    EXPECT_EQ(CPoint(KnobNeedle(KnobAngle(Dial(25, 100, true)), 20, 6).to), CPoint(6, 19));
}

TEST(KnobGeometry, DialPointShowsThePositionOnTheCircle)
{
    // Radius 19 about (20, 20); the pi of the dial is a little more than pi, so a sine or cosine of
    // one truncates to 18.
    const RECT client = {0, 0, 40, 40};
    struct Case
    {
        long position, range;
        bool full;
        POINT point;
    };
    const Case cases[] = {
        {0, 100, false, {11, 36}},  // lower left, 150 degrees left of the top
        {50, 100, false, {20, 2}},  // the top
        {100, 100, false, {29, 36}},
        {0, 100, true, {20, 38}},   // straight down
        {25, 100, true, {2, 20}},   // left
        {75, 100, true, {39, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPoint(KnobDialPoint(c.position, c.range, c.full, client)), CPoint(c.point)) << c.position;
    // The point follows the client rectangle's corner.
    EXPECT_EQ(CPoint(KnobDialPoint(50, 100, false, RECT{5, 7, 45, 40})), CPoint(25, 9));
}

TEST(KnobGeometry, RotaryDragFollowsTheMouseButNeverJumpsTheGap)
{
    const RECT client = {0, 0, 40, 40};
    struct Case
    {
        const char* name;
        long position;
        bool full;
        POINT point;
        long result;
    };
    const Case cases[] = {
        {"at 0, straight up is half a turn away: stays", 0, false, {20, 0}, 0},
        {"at 0, a little clockwise follows", 0, false, {0, 20}, 20},
        {"at 40, the top is near enough", 40, false, {20, 0}, 50},
        {"at 100, the lower left would jump the gap", 100, false, {5, 35}, 100},
        {"a full circle has no gap", 0, true, {20, 0}, 50},
        {"a full circle follows to the right", 10, true, {40, 20}, 74}, // 74.99999 truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnobRotaryPosition(c.position, 100, c.full, c.point, client), c.result) << c.name;
}

TEST(KnobGeometry, LinearDragCountsRightAndUp)
{
    EXPECT_EQ(KnobLinearPosition(50, POINT{10, 10}, POINT{13, 8}), 55);
    EXPECT_EQ(KnobLinearPosition(50, POINT{10, 10}, POINT{4, 12}), 42);
    EXPECT_EQ(KnobLinearPosition(LONG_MAX - 1, POINT{0, 0}, POINT{INT_MAX, INT_MIN}), LONG_MAX);
    EXPECT_EQ(KnobClamp(-3, 100), 0);
    EXPECT_EQ(KnobClamp(140, 100), 100);
}

TEST(KnobGeometry, WheelStepsWrapRoundFullCircles)
{
    struct Case
    {
        long position, delta, range;
        bool full;
        long result;
    };
    const Case cases[] = {
        {9, 3, 10, true, 2},        // 12 - 10
        {2, -12, 10, true, 0},      // -10 + 10
        {9, 3, 10, false, 10},      // clamped
        {0, -1, 10, true, 9},
        {10, 10, 10, true, 10},     // 0 and the range are distinct positions
        {5, 25, 10, true, 10},
        {5, -2000000000, 10, true, 5}, // whole turns at once
        {5, 2000000000, 7, true, 3},   // 2000000005 = 7 x 285714286 + 3
        {5, -3, 0, true, 0},        // no range: nothing to wrap
        {5, -30, 100, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnobStepPosition(c.position, c.delta, c.range, c.full), c.result)
            << c.position << " + " << c.delta << " of " << c.range;
}

TEST(KnobGeometry, FilmFramesRunAlongTheRows)
{
    struct Case
    {
        const char* name;
        long position, range;
        unsigned long x, y;
        RECT source;
    };
    const Case cases[] = {
        {"4x4, range 15, position 5", 5, 15, 4, 4, {32, 32, 64, 64}},
        {"4x4, position 15", 15, 15, 4, 4, {96, 96, 128, 128}},
        {"4x4, position 0", 0, 15, 4, 4, {0, 0, 32, 32}},
        {"4x4, above the range", 40, 15, 4, 4, {96, 96, 128, 128}},
        {"8x1, range 100, position 50", 50, 100, 8, 1, {96, 0, 128, 32}},
        {"1x8 runs down", 100, 100, 1, 8, {0, 224, 32, 256}},
        {"range 0 shows frame 0", 7, 0, 4, 4, {0, 0, 32, 32}},
    };
    for (const Case& c : cases)
    {
        SKnobFilm film;
        film.position = c.position;
        film.range = c.range;
        film.countX = c.x;
        film.countY = c.y;
        film.frame = SIZE{32, 32};
        film.control = SIZE{32, 32};
        film.strip = SIZE{LONG(32 * c.x), LONG(32 * c.y)};
        const SKnobFilmPiece piece = KnobFilmFrame(film);
        EXPECT_EQ(CRect(piece.source), CRect(c.source)) << c.name;
        EXPECT_EQ(CRect(piece.target), CRect(0, 0, 32, 32)) << c.name;
    }
}

TEST(KnobGeometry, FilmFramesNeverReachOutsideTheStrip)
{
    struct Case
    {
        const char* name;
        unsigned long x, y;
        SIZE control, strip;
        long position;
        RECT source, target;
    };
    const RECT none = {0, 0, 0, 0};
    const Case cases[] = {
        {"a knob larger than a frame, last frame", 4, 1, {48, 40}, {128, 32}, 100, {96, 0, 128, 32}, {0, 0, 32, 32}},
        {"larger, first frame takes the next", 4, 1, {48, 40}, {128, 32}, 0, {0, 0, 48, 32}, {0, 0, 48, 32}},
        {"more frames than the strip holds", 16, 1, {32, 32}, {128, 32}, 100, none, none},
        {"counts far beyond the strip", 4000000000UL, 4000000000UL, {32, 32}, {128, 32}, 100, none, none},
        {"no frames", 0, 4, {32, 32}, {128, 128}, 50, none, none},
        {"a control of no size", 4, 1, {0, 0}, {128, 32}, 50, none, none},
    };
    for (const Case& c : cases)
    {
        SKnobFilm film;
        film.position = c.position;
        film.range = 100;
        film.countX = c.x;
        film.countY = c.y;
        film.frame = SIZE{32, 32};
        film.control = c.control;
        film.strip = c.strip;
        const SKnobFilmPiece piece = KnobFilmFrame(film);
        EXPECT_EQ(CRect(piece.source), CRect(c.source)) << c.name;
        EXPECT_EQ(CRect(piece.target), CRect(c.target)) << c.name;
    }
}

TEST(KnobGeometry, IndicatorPieGrowsWithTheSweep)
{
    const POINT centre = {20, 20};
    const SIZE control = {40, 40};
    const POINT start = KnobTurnPoint(centre, POINT{20, 40}, 32);
    EXPECT_EQ(CPoint(start), CPoint(9, 37));
    // Position 0 of a 300-degree knob: the narrow triangle from 32 back to 30 degrees.
    EXPECT_EQ(AsPairs(KnobIndicatorPolygon(centre, start, 30, control)), (Points{{20, 20}, {9, 37}, {10, 37}}));
    // 200 degrees: the lower-left and upper-left corners have joined.
    EXPECT_EQ(AsPairs(KnobIndicatorPolygon(centre, start, 200, control)),
              (Points{{20, 20}, {9, 37}, {0, 40}, {0, 0}, {27, 1}}));
    // Past every corner, and without a start point.
    EXPECT_EQ(AsPairs(KnobIndicatorPolygon(centre, POINT{0, 5}, 330, control)),
              (Points{{20, 20}, {0, 40}, {0, 0}, {40, 0}, {40, 40}, {30, 37}}));
}
