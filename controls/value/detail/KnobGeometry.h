// Where the parts of a knob go, as pure functions of numbers: the knob's angle, the needle's end
// points, the value under the mouse, the dial point a rotary drag starts from, a drag step, the wheel
// step with its wrap, the film strip's frame and the rotated-picture drawer's indicator pie. The
// drawers paint from them, the knob's input asks them, and tests call them directly.
//
// Angles of the drawings are degrees clockwise from straight down (0 down, 90 left, 180 up, 270
// right), with y growing downwards as on screen. Every result that comes from floating point is
// clamped into its integer type first, so hostile ranges, counts and sizes give large numbers, never
// undefined ones.
#pragma once
#include <windows.h>

#include <vector>

#include "QNGUIExport.h"

namespace qngui::controls::detail
{
// What the angle of a knob depends on.
struct SKnobDial
{
    long position = 0;
    long range = 0;
    bool fullCircle = false; // QNK_360DEGREES
    float startAngle = 30.f;
    float rangeAngle = 300.f;
};

// The angle of the knob's position: 0 for a range of 0; a full circle sweeps 360 degrees from
// straight down, other knobs RangeAngle (whole degrees) from StartAngle.
QNGUI_API float KnobAngle(const SKnobDial& dial);

struct SKnobNeedle
{
    POINT from;
    POINT to;
};

// The needle from the pivot (its x serving both coordinates: the dial is taken as square), shortened
// by `reduction`, at `angle` degrees.
QNGUI_API SKnobNeedle KnobNeedle(float angle, int pivotX, int reduction);

// The value under the mouse at (dx, dy) from the dial's centre: a full circle runs 0 (down), 0.25
// (left), 0.5 (up), 0.75 (right) to 1 (down); a 300-degree dial runs from 0 at its lower left to 1 at
// its lower right, and its gap gives values down to -0.1 and up to 1.1. The centre itself is 0.5.
QNGUI_API double KnobValueFromMousePosition(double dx, double dy, bool fullCircle);

// The dial a rotary drag follows: a circle of radius e - 1 about (left + e, top + e), e half the
// client height (a rotary knob is taken as square).
// The point of the dial that shows `position` (client coordinates).
QNGUI_API POINT KnobDialPoint(long position, long range, bool fullCircle, const RECT& client);
// The position a rotary drag to `point` gives: the value under the point, unless that would jump
// across the gap of a knob that is not a full circle (the position then stays).
QNGUI_API long KnobRotaryPosition(long position, long range, bool fullCircle, POINT point, const RECT& client);
// One pixel right or up is one step.
QNGUI_API long KnobLinearPosition(long position, POINT last, POINT point);
// position + delta; a full circle with a positive range wraps (0 and the range are distinct
// positions); then clamped into 0..range.
QNGUI_API long KnobStepPosition(long position, long delta, long range, bool fullCircle);
// Raised to 0, then lowered to range.
QNGUI_API long KnobClamp(long long position, long range);

// The film strip's frame for a position: frames numbered along the rows, left to right, then top to
// bottom (a single row or column runs along it); frame 0 for a range of 0. The source is `control`
// large from the frame's top-left corner, cut back to the strip; the target is where that part lands
// in the control. Both are empty when nothing of the strip is left.
struct SKnobFilm
{
    long position = 0;
    long range = 0;
    unsigned long countX = 0;
    unsigned long countY = 0;
    SIZE frame = {0, 0};
    SIZE control = {0, 0};
    SIZE strip = {0, 0};
};
struct SKnobFilmPiece
{
    RECT source;
    RECT target;
};
QNGUI_API SKnobFilmPiece KnobFilmFrame(const SKnobFilm& film);

// `point` turned about `centre` by `degrees` clockwise, each coordinate taken to the nearest integer
// (halves away from zero).
QNGUI_API POINT KnobTurnPoint(POINT centre, POINT point, float degrees);

// The polygon the indicator shows through: the centre, the start point (when its x is not 0), the
// control's corners the sweep has passed (lower left after 45 degrees, upper left after 135, upper
// right after 225, lower right after 315), and the end: the bottom middle turned by `angle`.
QNGUI_API std::vector<POINT> KnobIndicatorPolygon(POINT centre, POINT start, float angle, SIZE control);
} // namespace qngui::controls::detail
