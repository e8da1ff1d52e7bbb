// Rotation: every destination pixel centre is mapped back into the source with an affine step per
// pixel in 32.32 fixed point (exact for right angles, no drift across long rows) and sampled there.
#include <windows.h>

#include <cmath>

#include "QnIpl.h"
#include "detail/IplCommon.h"

namespace qnipl
{
namespace
{
constexpr double kOne = 4294967296.0; // 1.0 in 32.32 fixed point

template <int C, bool Linear>
void RotateRows(const IplImage* src, IplImage* dst, double cosA, double sinA, double xShift, double yShift)
{
    const long long limitX = (long long)src->width << 32;
    const long long limitY = (long long)src->height << 32;
    const long long stepX = std::llround(cosA * kOne);
    const long long stepY = std::llround(-sinA * kOne);
    const int lastX = src->width - 1, lastY = src->height - 1;
    for (int j = 0; j < dst->height; ++j)
    {
        // Source point of the first pixel centre of this row: R^-1 (p' - shift).
        const double qx = 0.5 - xShift, qy = j + 0.5 - yShift;
        long long px = std::llround((cosA * qx + sinA * qy) * kOne);
        long long py = std::llround((-sinA * qx + cosA * qy) * kOne);
        uint8_t* out = RowOf(dst, j);
        for (int i = 0; i < dst->width; ++i, px += stepX, py += stepY)
        {
            if (px < 0 || py < 0 || px >= limitX || py >= limitY)
                continue;
            uint8_t* o = out + i * C;
            if (!Linear)
            {
                const uint8_t* p = RowOf(src, int(py >> 32)) + int(px >> 32) * C;
                for (int c = 0; c < C; ++c)
                    o[c] = p[c];
                continue;
            }
            // Sample positions are pixel centres, half a pixel in from the pixel's corner.
            const long long sx = px - (1ll << 31), sy = py - (1ll << 31);
            int x0 = int(sx >> 32), y0 = int(sy >> 32);
            const int fx = int((sx >> 24) & 0xFF), fy = int((sy >> 24) & 0xFF);
            int x1 = x0 + 1, y1 = y0 + 1;
            x0 = x0 < 0 ? 0 : x0;
            y0 = y0 < 0 ? 0 : y0;
            x1 = x1 > lastX ? lastX : x1;
            y1 = y1 > lastY ? lastY : y1;
            const uint8_t* r0 = RowOf(src, y0);
            const uint8_t* r1 = RowOf(src, y1);
            const int w00 = (256 - fx) * (256 - fy), w01 = fx * (256 - fy), w10 = (256 - fx) * fy, w11 = fx * fy;
            for (int c = 0; c < C; ++c)
                o[c] = uint8_t((r0[x0 * C + c] * w00 + r0[x1 * C + c] * w01 + r1[x0 * C + c] * w10 +
                                r1[x1 * C + c] * w11 + 32768) >>
                               16);
        }
    }
}

template <int C>
void Rotate(const IplImage* src, IplImage* dst, double cosA, double sinA, double xShift, double yShift, bool linear)
{
    if (linear)
        RotateRows<C, true>(src, dst, cosA, sinA, xShift, yShift);
    else
        RotateRows<C, false>(src, dst, cosA, sinA, xShift, yShift);
}

void AngleOf(double degrees, double& cosA, double& sinA)
{
    // Right angles exactly, so quarter turns move pixels without resampling them.
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns) && std::fabs(turns) < 1e9)
    {
        static const double c[4] = {1, 0, -1, 0}, s[4] = {0, 1, 0, -1};
        const int q = int(((long long)turns % 4 + 4) % 4);
        cosA = c[q];
        sinA = s[q];
        return;
    }
    const double a = degrees * 3.14159265358979323846 / 180.0;
    cosA = std::cos(a);
    sinA = std::sin(a);
}
} // namespace
} // namespace qnipl

void iplRotate(const IplImage* src, IplImage* dst, double angle, double xShift, double yShift, int interpolate)
{
    using namespace qnipl;
    if (!IsWorkable8u(src) || !IsWorkable8u(dst) || src->channels != dst->channels || !std::isfinite(angle) ||
        !std::isfinite(xShift) || !std::isfinite(yShift) || src->imageData == dst->imageData)
        return;
    // Shifts beyond any picture size only make every pixel miss; keep the fixed-point sums in range.
    if (std::fabs(xShift) > 1e9 || std::fabs(yShift) > 1e9)
        return;
    double cosA, sinA;
    AngleOf(angle, cosA, sinA);
    const bool linear = interpolate != IPL_INTER_NN;
    switch (src->channels)
    {
    case 1:
        Rotate<1>(src, dst, cosA, sinA, xShift, yShift, linear);
        break;
    case 3:
        Rotate<3>(src, dst, cosA, sinA, xShift, yShift, linear);
        break;
    default:
        Rotate<4>(src, dst, cosA, sinA, xShift, yShift, linear);
        break;
    }
}

int ippiAddRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift)
{
    if (!xShift || !yShift)
        return -8; // null pointer
    double cosA, sinA;
    qnipl::AngleOf(angle, cosA, sinA);
    *xShift += xCenter - (xCenter * cosA - yCenter * sinA);
    *yShift += yCenter - (xCenter * sinA + yCenter * cosA);
    return 0;
}
