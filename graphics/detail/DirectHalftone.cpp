#include <windows.h>

#include "DirectHalftone.h"

#include <cstdint>
#include <emmintrin.h>
#include <vector>

#include "DirectDIBAccess.h"

namespace qnlibs::graphics::detail
{
namespace
{
// Where each output column or row samples: the two source samples (counted from the area's first)
// and the weight of the second. Positions are the platform's: they start at the area's first pixel
// in the bitmap (not at 0, which would round differently), grow by source / destination size in
// single precision and are clamped to the area.
struct SSamples
{
    std::vector<int> first;
    std::vector<int> second;
    std::vector<float> weight;
};

void StepSamples(int count, int start, int sourceCount, SSamples& samples)
{
    samples.first.resize(size_t(count));
    samples.second.resize(size_t(count));
    samples.weight.resize(size_t(count));
    const float step = float(sourceCount) / float(count);
    const float low = float(start), high = float(start + sourceCount - 1);
    const int last = start + sourceCount - 1;
    float position = low;
    for (int i = 0; i < count; ++i)
    {
        position = position < low ? low : position > high ? high : position;
        const int first = int(position);
        samples.first[size_t(i)] = first - start;
        samples.second[size_t(i)] = (first + 1 < last ? first + 1 : last) - start;
        samples.weight[size_t(i)] = position - float(first);
        position += step;
    }
}

// Rows in work are four ints per pixel.
inline __m128i Load(const int32_t* row, int x)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
}

inline void Store(int32_t* row, int x, __m128i value)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 4 * x), value);
}

// One source row resampled across into four ints per pixel: (int)(a + (b - a) * w + 0.5f).
void ResampleAcross(const uint8_t* row, const SSamples& across, int w, int32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128 half = _mm_set1_ps(0.5f);
    for (int x = 0; x < w; ++x)
    {
        const __m128i a = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(*reinterpret_cast<const int*>(row + 4 * across.first[size_t(x)])),
                              zero),
            zero);
        const __m128i b = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(*reinterpret_cast<const int*>(row + 4 * across.second[size_t(x)])),
                              zero),
            zero);
        const __m128 difference =
            _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(b, a)), _mm_set1_ps(across.weight[size_t(x)]));
        Store(out, x, _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_cvtepi32_ps(a), difference), half)));
    }
}

// Four ints per pixel of one pixel down to its B G R bytes with alpha 0.
inline uint32_t Packed(__m128i value)
{
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(value, value), value);
    return uint32_t(_mm_cvtsi128_si32(packed)) & 0x00FFFFFFu;
}

// Four pixels of four ints each down to B G R bytes with alpha 0.
inline void StoreFour(uint8_t* out, __m128i p0, __m128i p1, __m128i p2, __m128i p3)
{
    const __m128i colourOnly = _mm_set1_epi32(0x00FFFFFF);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_and_si128(packed, colourOnly));
}

// A resampled row as it is: four pixels a round.
void StoreRow(const int32_t* values, int w, uint8_t* out)
{
    int x = 0;
    for (; x + 4 <= w; x += 4)
        StoreFour(out + 4 * x, Load(values, x), Load(values, x + 1), Load(values, x + 2), Load(values, x + 3));
    for (; x < w; ++x)
        *reinterpret_cast<uint32_t*>(out + 4 * x) = Packed(Load(values, x));
}

// (int)(top + (bottom - top) * w + 0.5f) per channel, the pass down, stored straight into the
// output row: a row of four ints per pixel in between would be written and read again for nothing.
inline __m128i BlendOne(const int32_t* top, const int32_t* bottom, int x, __m128 factor, __m128 half)
{
    const __m128i upper = Load(top, x);
    const __m128 difference = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(Load(bottom, x), upper)), factor);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_cvtepi32_ps(upper), difference), half));
}

void BlendDownRow(const int32_t* top, const int32_t* bottom, float weight, int w, uint8_t* out)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 factor = _mm_set1_ps(weight);
    int x = 0;
    for (; x + 4 <= w; x += 4)
        StoreFour(out + 4 * x, BlendOne(top, bottom, x, factor, half), BlendOne(top, bottom, x + 1, factor, half),
                  BlendOne(top, bottom, x + 2, factor, half), BlendOne(top, bottom, x + 3, factor, half));
    for (; x < w; ++x)
        *reinterpret_cast<uint32_t*>(out + 4 * x) = Packed(BlendOne(top, bottom, x, factor, half));
}
} // namespace

bool StretchHalftoneDirect(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh)
{
    if (w == sw && h == sh)
        return false;
    SDIBArea to, from;
    if (!OpenDIBArea(dst, x, y, w, h, true, to) || !OpenDIBArea(src, sx, sy, sw, sh, false, from) ||
        to.bitmap == from.bitmap)
        return false;
    SSamples across, down;
    StepSamples(w, from.device.x, sw, across);
    StepSamples(h, from.device.y, sh, down);
    // The rows resampled across, kept for the two source rows the current output row reads.
    std::vector<int32_t> rows(size_t(w) * 8);
    int32_t* slot[2] = {rows.data(), rows.data() + 4 * size_t(w)};
    int slotRow[2] = {-1, -1};
    auto acrossRow = [&](int sourceRow) {
        for (int i = 0; i < 2; ++i)
            if (slotRow[i] == sourceRow)
                return slot[i];
        // Rows only move down: the slot with the higher row may still be needed, the other not.
        const int i = slotRow[0] < slotRow[1] ? 0 : 1;
        ResampleAcross(from.top + sourceRow * from.stride, across, w, slot[i]);
        slotRow[i] = sourceRow;
        return slot[i];
    };
    GdiFlush();
    for (int row = 0; row < h; ++row)
    {
        const float weight = down.weight[size_t(row)];
        const int32_t* top = acrossRow(down.first[size_t(row)]);
        uint8_t* out = to.top + row * to.stride;
        if (weight == 0)
        {
            // (int)(t + 0 + 0.5f) is t.
            StoreRow(top, w, out);
            continue;
        }
        const int32_t* bottom = acrossRow(down.second[size_t(row)]);
        BlendDownRow(top, bottom, weight, w, out);
    }
    return true;
}
} // namespace qnlibs::graphics::detail
