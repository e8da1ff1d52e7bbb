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

// Four pixels in 16-bit lanes (eight with AVX2, the same steps in each 128-bit half); 255 - alpha
// is the complement of the alpha byte. The sums are made in bytes, and a byte that wrapped passes
// its carry on as BlendPixel says. Rows go eight (sixteen) pixels a round in two independent
// chains; blocks are not tested for being opaque or empty, as those tests cost more than they
// save on layers whose alpha varies, and the blend is exact for such blocks too.
int BlendRowSse2(uint32_t* dst, const uint32_t* src, int count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i scale = _mm_set1_epi16(257);
    const __m128i lowBits = _mm_set1_epi8(1);
    auto blend = [&](const __m128i s, const __m128i d) {
        const __m128i n = _mm_xor_si128(s, ones);
        const __m128i keepLow = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi8(n, zero), 0xFF), 0xFF);
        const __m128i keepHigh = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi8(n, zero), 0xFF), 0xFF);
        const __m128i tLow = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLow), half);
        const __m128i tHigh = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHigh), half);
        const __m128i kept = _mm_packus_epi16(_mm_mulhi_epu16(tLow, scale), _mm_mulhi_epu16(tHigh, scale));
        const __m128i sum = _mm_add_epi8(s, kept);
        const __m128i wrapped = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_adds_epu8(s, kept), sum), lowBits);
        return _mm_or_si128(sum, _mm_slli_epi32(wrapped, 8));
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

__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* dst, const uint32_t* src, int count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i scale = _mm256_set1_epi16(257);
    const __m256i lowBits = _mm256_set1_epi8(1);
    auto blend = [&](const __m256i s, const __m256i d) __attribute__((target("avx2")))
    {
        const __m256i n = _mm256_xor_si256(s, ones);
        const __m256i keepLow =
            _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(_mm256_unpacklo_epi8(n, zero), 0xFF), 0xFF);
        const __m256i keepHigh =
            _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(_mm256_unpackhi_epi8(n, zero), 0xFF), 0xFF);
        const __m256i tLow = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keepLow), half);
        const __m256i tHigh = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keepHigh), half);
        const __m256i kept = _mm256_packus_epi16(_mm256_mulhi_epu16(tLow, scale), _mm256_mulhi_epu16(tHigh, scale));
        const __m256i sum = _mm256_add_epi8(s, kept);
        const __m256i wrapped = _mm256_andnot_si256(_mm256_cmpeq_epi8(_mm256_adds_epu8(s, kept), sum), lowBits);
        return _mm256_or_si256(sum, _mm256_slli_epi32(wrapped, 8));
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
