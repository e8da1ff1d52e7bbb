// The colour wheel's arithmetic, pure so that tests and the wheel share one answer: the HSV colour of
// a client pixel, the rendering of the disc into a picture, the fundamental-colour marks, and the
// reticle's placement in normalised units (x to the right in units of the width W, y upwards in units
// of the height H, the middle at the integer halves W/2 and H/2).
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

#include <array>

class CQN_DIBBase;

namespace qngui::value::detail
{
// The wheel's size and the reticle's half size (half width and height, in pixels).
struct SWheelFrame
{
    int width = 0;
    int height = 0;
    float halfReticleWidth = 0.f;
    float halfReticleHeight = 0.f;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

struct SWheelPoint
{
    float x = 0.f;
    float y = 0.f;
};

// Normalised coordinates of a client point: u = (x - W/2) / W, v = (H - y - H/2) / H.
QNGUI_API SWheelPoint NormaliseWheelPoint(int width, int height, float x, float y);
// Whether the pixel lies on the disc (u² + v² < 0.25, whatever the scale).
QNGUI_API bool IsOnWheelDisc(int x, int y, int width, int height);
// The colour of the disc at a client pixel: hue around the middle (0 straight up, 90 to the left),
// saturation twice the distance divided by scale, the value component given.
QNGUI_API COLORREF WheelColorAt(int x, int y, int width, int height, float scale, float value);
// Fills a 24-bit picture of width x height: the disc's colours, the background colour around it.
// False when the picture is not that.
QNGUI_API bool RenderWheelDisc(CQN_DIBBase& picture, float scale, float value, COLORREF background);
// The same for a part of a disc of discWidth x discHeight: the picture's first pixel is the disc's
// pixel (left, top), so that only what can be seen of a large wheel is worked out.
QNGUI_API bool RenderWheelDisc(CQN_DIBBase& picture, int discWidth, int discHeight, int left, int top, float scale,
                               float value, COLORREF background);

// The six rim marks of the primary and secondary hues, as line ends in pixels.
struct SWheelMark
{
    POINT from;
    POINT to;
};
QNGUI_API std::array<SWheelMark, 6> FundamentalColorMarks(int width, int height);

// The reticle's centre, normalised, for its top-left corner at position.
QNGUI_API SWheelPoint ReticleCentre(const SWheelFrame& frame, SWheelPoint position);
// The position (top-left corner) that puts the reticle's centre at the normalised point.
QNGUI_API SWheelPoint ReticlePositionFor(const SWheelFrame& frame, SWheelPoint centre);
// The position that puts the reticle's centre at the pixel (x, y).
QNGUI_API SWheelPoint ReticlePositionAtPixel(const SWheelFrame& frame, float x, float y);
// The position moved so that the centre lies on the disc (normalised distance at most 0.5); the
// half sizes are taken to whole pixels first.
QNGUI_API SWheelPoint ClampReticleToDisc(SWheelFrame frame, SWheelPoint position);
} // namespace qngui::value::detail
