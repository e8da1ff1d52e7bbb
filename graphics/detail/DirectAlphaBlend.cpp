#include <windows.h>

#include "DirectAlphaBlend.h"

#include <immintrin.h>

#include "DirectDIBAccess.h"

namespace qnlibs::graphics::detail
{
namespace
{
// The platform's blend, per channel: s + (d * (255 - a) + 127) / 255, where (x + 127) / 255 equals
// ((x + 128) * 257) >> 16 over the whole range (a high multiply in SSE2). A channel brighter than
// its alpha can pass 255; the platform then keeps the low byte and ORs the ninth bit into the next
// channel of the pixel (blue into green, green into red, red into alpha; alpha's is lost). Such
// pixels are common: GDI leaves alpha 0 under whatever it draws into a layer.
inline uint32_t BlendPixel(uint32_t d, uint32_t s)
{
    const unsigned keep = 255u - (s >> 24);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const unsigned t = ((d >> shift) & 0xFFu) * keep + 128u;
        result |= (((s >> shift) & 0xFFu) + ((t * 257u) >> 16)) << shift;
    }
    return result;
}

// The channels of four pixels (eight with AVX2) in two sets of 16-bit lanes: blue and red as they
// lie, green and alpha shifted down a byte, so no unpacking and packing is needed and each lane has
// room for the ninth bit of its sum. Put back together, a ninth bit lands on the lowest bit of the
// next channel up, which is where BlendPixel ORs it (alpha's falls out of the pixel). Rows go eight
// (sixteen) pixels a round in two independent chains; blocks are not tested for being opaque or
// empty, as those tests cost more than they save on layers whose alpha varies, and the blend is
// exact for such blocks too.
int BlendRowSse2(uint32_t* dst, const uint32_t* src, int count)
{
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i scale = _mm_set1_epi16(257);
    auto blend = [&](const __m128i s, const __m128i d) {
        const __m128i alphaLeft = _mm_srli_epi32(_mm_xor_si128(s, ones), 24);
        const __m128i keep = _mm_or_si128(alphaLeft, _mm_slli_epi32(alphaLeft, 16));
        const __m128i keptEven =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, lowBytes), keep), half), scale);
        const __m128i keptOdd =
            _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 8), keep), half), scale);
        const __m128i even = _mm_add_epi16(_mm_and_si128(s, lowBytes), keptEven);
        const __m128i odd = _mm_add_epi16(_mm_srli_epi16(s, 8), keptOdd);
        return _mm_or_si128(even, _mm_slli_epi32(odd, 8));
    };
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blend(s0, d0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), blend(s1, d1));
    }
    return i;
}

// As above; one byte shuffle puts each pixel's alpha in both of its 16-bit lanes.
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* dst, const uint32_t* src, int count)
{
    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i scale = _mm256_set1_epi16(257);
    // Byte 3 of each pixel to bytes 0 and 2, zeros (-128) to bytes 1 and 3; the same in both halves.
    const __m256i alphaBytes = _mm256_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15,
                                                -128, 3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128,
                                                15, -128);
    auto blend = [&](const __m256i s, const __m256i d) __attribute__((target("avx2")))
    {
        const __m256i keep = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphaBytes), lowBytes);
        const __m256i keptEven = _mm256_mulhi_epu16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, lowBytes), keep), half), scale);
        const __m256i keptOdd =
            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), keep), half), scale);
        const __m256i even = _mm256_add_epi16(_mm256_and_si256(s, lowBytes), keptEven);
        const __m256i odd = _mm256_add_epi16(_mm256_srli_epi16(s, 8), keptOdd);
        return _mm256_or_si256(even, _mm256_slli_epi32(odd, 8));
    };
    int i = 0;
    for (; i + 16 <= count; i += 16)
    {
        const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + 8));
        const __m256i d0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i d1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), blend(s0, d0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), blend(s1, d1));
    }
    return i;
}
} // namespace

void BlendPremultipliedRow(uint32_t* dst, const uint32_t* src, int count)
{
    int i = __builtin_cpu_supports("avx2") ? BlendRowAvx2(dst, src, count) : 0;
    i += BlendRowSse2(dst + i, src + i, count - i);
    for (; i < count; ++i)
        dst[i] = BlendPixel(dst[i], src[i]);
}

bool AlphaBlendDirect(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy)
{
    SDIBArea to, from;
    if (!OpenDIBArea(dst, x, y, w, h, true, to) || !OpenDIBArea(src, sx, sy, w, h, false, from) ||
        to.bitmap == from.bitmap)
        return false;
    GdiFlush();
    for (int row = 0; row < h; ++row)
        BlendPremultipliedRow(reinterpret_cast<uint32_t*>(to.top + row * to.stride),
                              reinterpret_cast<const uint32_t*>(from.top + row * from.stride), w);
    return true;
}
} // namespace qnlibs::graphics::detail
