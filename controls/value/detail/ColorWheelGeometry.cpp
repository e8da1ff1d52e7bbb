/*
 * Converts between pixels, normalised points and HSV colours, and paints the disc. RenderWheelDisc
 * and WheelColorAt both pass pixel offsets through WheelColor and Channel, so a colour looked up
 * matches the one painted only while the two compute their inputs by the same operations. The
 * reticle functions convert a top-left corner to a centre and back by way of pixels, and
 * ClampReticleToDisc chains them. Nothing is kept between calls.
 */
#include <windows.h>

#include "detail/ColorWheelGeometry.h"

#include <cmath>
#include <cstdlib>

#include "QNGUIUtils.h"
#include "QN_DIBBase.h"

namespace qngui::value::detail
{
namespace
{
constexpr double kDegreesPerRadian = 57.29577791868205;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

struct SRgb
{
    float r, g, b;
};

// The HSV colour at an offset (dx, dy) from the middle pixel, u and v its normalised coordinates.
inline SRgb WheelColor(float dx, float dy, float u, float v, float scale, float value)
{
    const float us = u / scale, vs = v / scale;
    // The rim lies at distance 0.5, so with scale 1 the factor 2 gives saturation 1 there; a
    // larger scale leaves the rim paler.
    const float saturation = 2.f * std::sqrt(us * us + vs * vs);
    // dx comes first and dy grows downwards, so straight down gives 0 + 180 = 180 and straight
    // left gives -90 + 180 = 90. At the middle the angle means nothing, but saturation 0 makes p,
    // q and t all equal to value.
    const double angle = std::atan2(double(dx), double(dy)) * kDegreesPerRadian + 180.0;
    const int n = static_cast<int>(angle / 60.0);
    const float f = static_cast<float>(angle / 60.0 - n);
    const float p = (1.f - saturation) * value;
    const float q = (1.f - f * saturation) * value;
    const float t = (1.f - (1.f - f) * saturation) * value;
    // Each 60-degree sector holds one channel at value, one at p, and moves the third by f. Near
    // the left rim, angle 90 gives n = 1 and f = 0.5, so with value 1 the colour is about (0.5, 1,
    // 0).
    switch (n % 6)
    {
    case 0:
        return {value, t, p};
    case 1:
        return {q, value, p};
    case 2:
        return {p, value, t};
    case 3:
        return {p, q, value};
    case 4:
        return {t, p, value};
    default:
        return {value, p, q};
    }
}

inline BYTE Channel(float c)
{
    // Truncates instead of rounding: 0.5 gives 127, and only a full 1 gives 255.
    return static_cast<BYTE>(c * 255.f);
}
} // namespace

SWheelPoint NormaliseWheelPoint(int width, int height, float x, float y)
{
    if (width <= 0 || height <= 0)
        return SWheelPoint{};
    // The halves are integer divisions: y is 0 at pixel row 2 for height 4, but at row 3 for
    // height 5.
    return SWheelPoint{(x - float(width / 2)) / float(width), (float(height) - y - float(height / 2)) / float(height)};
}

bool IsOnWheelDisc(int x, int y, int width, int height)
{
    const SWheelPoint p = NormaliseWheelPoint(width, height, float(x), float(y));
    // The size has to be tested here too, since an empty wheel normalises to (0, 0), which would
    // count as on the disc. The rim itself is outside.
    return width > 0 && height > 0 && p.x * p.x + p.y * p.y < 0.25f;
}

COLORREF WheelColorAt(int x, int y, int width, int height, float scale, float value)
{
    if (width <= 0 || height <= 0)
        return 0;
    // The same arithmetic as the rendering loop, to the last bit: a truncated channel shows any
    // difference in rounding.
    const float dx = float(x) - float(width / 2), dy = float(y) - float(height / 2);
    // Multiplies by the reciprocal as the loop does; the division in NormaliseWheelPoint can round
    // differently.
    const float u = dx * (1.f / float(width));
    const float v = (float(height) - float(y) - float(height / 2)) * (1.f / float(height));
    const SRgb c = WheelColor(dx, dy, u, v, scale, value);
    return RGB(Channel(c.r), Channel(c.g), Channel(c.b));
}

bool RenderWheelDisc(CQN_DIBBase& picture, float scale, float value, COLORREF background)
{
    return RenderWheelDisc(picture, picture.GetWidth(), std::abs(picture.GetHeight()), 0, 0, scale, value, background);
}

bool RenderWheelDisc(CQN_DIBBase& picture, int width, int height, int left, int top, float scale, float value,
                     COLORREF background)
{
    // A DIB's height may be negative to give its row order, so only its magnitude counts rows.
    const int rows = std::abs(picture.GetHeight()), columns = picture.GetWidth();
    if (picture.IsEmpty() || picture.GetBitsPerPixel() != 24 || width <= 0 || height <= 0 || columns <= 0 || rows <= 0)
        return false;
    const BYTE backB = GetBValue(background), backG = GetGValue(background), backR = GetRValue(background);
    const float halfWidth = float(width / 2), halfHeight = float(height / 2);
    const float invWidth = 1.f / float(width), invHeight = 1.f / float(height);
    for (int line = 0; line < rows; ++line)
    {
        BYTE* out = picture.GetLinePtr(line);
        const int row = top + line;
        const float v = (float(height) - float(row) - halfHeight) * invHeight;
        const float dy = float(row) - halfHeight;
        for (int column = left; column < left + columns; ++column, out += 3)
        {
            const float dx = float(column) - halfWidth;
            const float u = dx * invWidth;
            if (u * u + v * v < 0.25f)
            {
                const SRgb c = WheelColor(dx, dy, u, v, scale, value);
                // 24-bit pixels are stored blue, green, red.
                out[0] = Channel(c.b);
                out[1] = Channel(c.g);
                out[2] = Channel(c.r);
            }
            else
            {
                out[0] = backB;
                out[1] = backG;
                out[2] = backR;
            }
        }
    }
    return true;
}

std::array<SWheelMark, 6> FundamentalColorMarks(int width, int height)
{
    std::array<SWheelMark, 6> marks = {};
    const double w = width, h = height;
    const double halfWidth = width / 2, halfHeight = height / 2;
    for (int i = 0; i < 6; ++i)
    {
        const int hue = 60 * i;
        const double a = (hue - 90) * kRadiansPerDegree;
        const double inner = hue % 120 == 0 ? 0.48 : 0.45;
        const double c = std::cos(a), s = std::sin(a);
        // Lines run inwards from the rim: at 200 x 200 the first goes from (100, 200) to (100,
        // 196).
        marks[size_t(i)].from = POINT{CQNGUIUtils::round(w * 0.5 * c + halfWidth), CQNGUIUtils::round(halfHeight - h * 0.5 * s)};
        marks[size_t(i)].to = POINT{CQNGUIUtils::round(w * inner * c + halfWidth), CQNGUIUtils::round(halfHeight - h * inner * s)};
    }
    return marks;
}

SWheelPoint ReticleCentre(const SWheelFrame& frame, SWheelPoint position)
{
    if (frame.IsEmpty())
        return SWheelPoint{};
    const float w = float(frame.width), h = float(frame.height);
    // With a 200 x 200 wheel and half sizes of 5, position (0, 0) puts the centre at pixel (105,
    // 105), normalised (0.025, -0.025).
    const float x = w * position.x + float(frame.width / 2) + frame.halfReticleWidth;
    const float y = float(frame.height / 2) - h * position.y + frame.halfReticleHeight;
    return NormaliseWheelPoint(frame.width, frame.height, x, y);
}

SWheelPoint ReticlePositionAtPixel(const SWheelFrame& frame, float x, float y)
{
    if (frame.IsEmpty())
        return SWheelPoint{};
    return SWheelPoint{(x - frame.halfReticleWidth - float(frame.width / 2)) / float(frame.width),
                       (float(frame.height / 2) - (y - frame.halfReticleHeight)) / float(frame.height)};
}

SWheelPoint ReticlePositionFor(const SWheelFrame& frame, SWheelPoint centre)
{
    const float x = centre.x * float(frame.width) + float(frame.width / 2);
    // Exact inverse of NormaliseWheelPoint; height - height / 2 differs from height / 2 when the
    // height is odd.
    const float y = float(frame.height) - float(frame.height / 2) - centre.y * float(frame.height);
    return ReticlePositionAtPixel(frame, x, y);
}

SWheelPoint ClampReticleToDisc(SWheelFrame frame, SWheelPoint position)
{
    // The frame is a copy, so the rounded half sizes stay local and serve both conversions below.
    frame.halfReticleWidth = float(CQNGUIUtils::round(frame.halfReticleWidth));
    frame.halfReticleHeight = float(CQNGUIUtils::round(frame.halfReticleHeight));
    const SWheelPoint centre = ReticleCentre(frame, position);
    const float distance = std::sqrt(centre.x * centre.x + centre.y * centre.y);
    // A centre exactly on the rim is kept, and a position that needs no move comes back unchanged,
    // without rounding from a round trip.
    if (frame.IsEmpty() || !(distance > 0.5f))
        return position;
    // Pulls the centre straight towards the middle, keeping its hue direction: (0.6, 0.8) at
    // distance 1 becomes (0.3, 0.4).
    return ReticlePositionFor(frame, SWheelPoint{centre.x / distance * 0.5f, centre.y / distance * 0.5f});
}
} // namespace qngui::value::detail
