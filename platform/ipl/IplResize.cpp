// Resizing: nearest sample by index tables; linear, cubic and area by a separable pass with weights
// built once per call. Each source row is resampled across once into a small ring of float rows,
// and each output row is a weighted sum of ring rows; the inner loops run along rows and carry no
// calls, so the compiler vectorises them.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "QnIpl.h"
#include "detail/IplCommon.h"
#include "detail/ResampleWeights.h"

namespace qnipl
{
namespace
{
// (left, top): where the destination lies in the whole resized picture (a part of it, or all).
template <int C>
void NearestResize(const IplImage* src, IplImage* dst, double xScale, double yScale, int left, int top)
{
    std::vector<int> srcOffset(size_t(dst->width));
    for (int x = 0; x < dst->width; ++x)
        srcOffset[size_t(x)] = C * std::clamp(int((double(left) + x + 0.5) * xScale), 0, src->width - 1);
    for (int y = 0; y < dst->height; ++y)
    {
        const uint8_t* in = RowOf(src, std::clamp(int((double(top) + y + 0.5) * yScale), 0, src->height - 1));
        uint8_t* out = RowOf(dst, y);
        const int* offset = srcOffset.data();
        for (int x = 0; x < dst->width; ++x)
        {
            const uint8_t* p = in + offset[x];
            for (int c = 0; c < C; ++c)
                out[C * x + c] = p[c];
        }
    }
}

// One source row resampled across: widened to floats, then weighted sums per output sample. Colour
// pixels are widened to four floats each, so that one vector operation weighs a whole pixel.
typedef float Pixel4 __attribute__((vector_size(16)));

template <int C>
void ResampleAcross(const uint8_t* in, int srcWidth, const AxisWeights& across, int dstWidth, float* widened,
                    float* out)
{
    const int taps = across.taps;
    if constexpr (C == 1)
    {
        for (int i = 0; i < srcWidth; ++i)
            widened[i] = in[i];
        for (int x = 0; x < dstWidth; ++x)
        {
            const float* w = &across.weight[size_t(x) * taps];
            const float* p = widened + across.first[size_t(x)];
            const int count = across.count[size_t(x)];
            float acc = 0;
            for (int k = 0; k < count; ++k)
                acc += w[k] * p[k];
            out[x] = acc;
        }
    }
    else
    {
        Pixel4* wide = reinterpret_cast<Pixel4*>(widened);
        for (int i = 0; i < srcWidth; ++i)
        {
            if constexpr (C == 4)
                wide[i] = Pixel4{float(in[4 * i]), float(in[4 * i + 1]), float(in[4 * i + 2]), float(in[4 * i + 3])};
            else
                wide[i] = Pixel4{float(in[3 * i]), float(in[3 * i + 1]), float(in[3 * i + 2]), 0.0f};
        }
        for (int x = 0; x < dstWidth; ++x)
        {
            const float* w = &across.weight[size_t(x) * taps];
            const Pixel4* p = wide + across.first[size_t(x)];
            const int count = across.count[size_t(x)];
            Pixel4 acc = p[0] * w[0];
            for (int k = 1; k < count; ++k)
                acc += p[k] * w[k];
            for (int c = 0; c < C; ++c)
                out[x * C + c] = acc[c];
        }
    }
}

void StoreRow(const float* acc, int n, uint8_t* out)
{
    for (int i = 0; i < n; ++i)
    {
        int v = int(acc[i] + 0.5f);
        v = v < 0 ? 0 : v;
        v = v > 255 ? 255 : v;
        out[i] = uint8_t(v);
    }
}

template <int C>
void SeparableResize(const IplImage* src, IplImage* dst, double xScale, double yScale, Filter filter, int left, int top)
{
    const AxisWeights across = BuildAxisWeights(src->width, dst->width, xScale, filter, left);
    const AxisWeights down = BuildAxisWeights(src->height, dst->height, yScale, filter, top);
    if (across.taps == 0 || down.taps == 0)
        return;
    const int n = dst->width * C;
    // The ring holds the resampled source rows of the current output row; the first rows that an
    // output row reads never decrease, so a slot is reused only once no later row needs it.
    const int ringSize = down.taps;
    std::vector<float> ring(size_t(ringSize) * n);
    std::vector<int> ringRow(size_t(ringSize), -1);
    // Room for four floats per pixel, aligned for the vector type.
    std::vector<Pixel4> widened(size_t(src->width));
    std::vector<float> acc(static_cast<size_t>(n));

    for (int y = 0; y < dst->height; ++y)
    {
        const int first = down.first[size_t(y)];
        const int count = down.count[size_t(y)];
        const float* w = &down.weight[size_t(y) * down.taps];
        for (int k = 0; k < count; ++k)
        {
            const int row = first + k;
            const int slot = row % ringSize;
            if (ringRow[size_t(slot)] != row)
            {
                ResampleAcross<C>(RowOf(src, row), src->width, across, dst->width,
                                  reinterpret_cast<float*>(widened.data()), &ring[size_t(slot) * n]);
                ringRow[size_t(slot)] = row;
            }
        }
        float* a = acc.data();
        const float* r0 = &ring[size_t(first % ringSize) * n];
        const float w0 = w[0];
        for (int i = 0; i < n; ++i)
            a[i] = w0 * r0[i];
        for (int k = 1; k < count; ++k)
        {
            const float* r = &ring[size_t((first + k) % ringSize) * n];
            const float wk = w[k];
            for (int i = 0; i < n; ++i)
                a[i] += wk * r[i];
        }
        StoreRow(a, n, RowOf(dst, y));
    }
}

template <int C>
void Resize(const IplImage* src, IplImage* dst, double xScale, double yScale, int interpolate, int left, int top)
{
    switch (interpolate)
    {
    case IPL_INTER_NN:
        NearestResize<C>(src, dst, xScale, yScale, left, top);
        break;
    case IPL_INTER_CUBIC:
        SeparableResize<C>(src, dst, xScale, yScale, Filter::Cubic, left, top);
        break;
    case IPL_INTER_SUPER:
        SeparableResize<C>(src, dst, xScale, yScale, Filter::Area, left, top);
        break;
    default:
        SeparableResize<C>(src, dst, xScale, yScale, Filter::Linear, left, top);
        break;
    }
}
} // namespace
} // namespace qnipl

void iplResize(const IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate)
{
    iplResizePart(src, dst, xDst, xSrc, yDst, ySrc, interpolate, 0, 0);
}

void iplResizePart(const IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate,
                   int left, int top)
{
    using namespace qnipl;
    if (!IsWorkable8u(src) || !IsWorkable8u(dst) || src->channels != dst->channels || xDst <= 0 || xSrc <= 0 ||
        yDst <= 0 || ySrc <= 0)
        return;
    // Source samples per destination sample.
    const double xScale = double(xSrc) / xDst;
    const double yScale = double(ySrc) / yDst;
    try
    {
        switch (src->channels)
        {
        case 1:
            Resize<1>(src, dst, xScale, yScale, interpolate, left, top);
            break;
        case 3:
            Resize<3>(src, dst, xScale, yScale, interpolate, left, top);
            break;
        default:
            Resize<4>(src, dst, xScale, yScale, interpolate, left, top);
            break;
        }
    }
    catch (...)
    {
        // Out of memory for the work rows: the destination is left as it was, as for any refusal.
    }
}
