#include <windows.h>

#include "DirectAlphaBlend.h"

#include <immintrin.h>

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

// A 32-bit DIB section selected into a DC, rows addressed from the top.
struct SSurface
{
    uint8_t* bits = nullptr;
    uint8_t* top = nullptr; // first byte of the top row, once the row order is known
    ptrdiff_t stride = 0;   // bytes from one row to the one below
    ptrdiff_t rowBytes = 0;
    int width = 0;
    int height = 0;
};

// Plain RGB 32-bit DIB section, one logical unit per pixel, no mirroring.
bool SurfaceOf(HDC dc, SSurface& surface)
{
    if (!dc || GetGraphicsMode(dc) != GM_COMPATIBLE || GetMapMode(dc) != MM_TEXT || GetLayout(dc) != 0)
        return false;
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION section = {};
    if (!bitmap || GetObject(bitmap, sizeof(section), &section) != sizeof(section))
        return false;
    const BITMAPINFOHEADER& header = section.dsBmih;
    const bool plainMasks =
        header.biCompression == BI_RGB || (header.biCompression == BI_BITFIELDS && section.dsBitfields[0] == 0xFF0000 &&
                                           section.dsBitfields[1] == 0xFF00 && section.dsBitfields[2] == 0xFF);
    if (section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits || !plainMasks)
        return false;
    surface.bits = static_cast<uint8_t*>(section.dsBm.bmBits);
    surface.width = section.dsBm.bmWidth;
    surface.height = section.dsBm.bmHeight;
    surface.rowBytes = section.dsBm.bmWidthBytes;
    return true;
}

// The platform reports a positive height for top-down DIB sections too, so the row order is found
// by inverting one pixel of the area through the DC (twice, which restores it) and seeing which of
// the two rows it could be in changed. `logical` is the area's top-left in the DC's units,
// `device` in pixels; the area has h rows. False when the pixel could not be reached.
bool FindRowOrder(HDC dc, POINT logical, POINT device, int h, SSurface& surface)
{
    // The middle row of an odd height is the same row both ways: look one row further down. An
    // area that is only that row reads the same rows in either order.
    if (device.y == surface.height - 1 - device.y)
    {
        if (h == 1)
        {
            surface.top = surface.bits;
            surface.stride = surface.rowBytes;
            return true;
        }
        ++logical.y;
        ++device.y;
    }
    uint32_t* asTopDown = reinterpret_cast<uint32_t*>(surface.bits + device.y * surface.rowBytes) + device.x;
    uint32_t* asBottomUp =
        reinterpret_cast<uint32_t*>(surface.bits + (surface.height - 1 - device.y) * surface.rowBytes) + device.x;
    GdiFlush();
    const uint32_t topDownBefore = *asTopDown, bottomUpBefore = *asBottomUp;
    if (!PatBlt(dc, logical.x, logical.y, 1, 1, DSTINVERT))
        return false;
    GdiFlush();
    const bool topDown = *asTopDown != topDownBefore;
    const bool bottomUp = *asBottomUp != bottomUpBefore;
    PatBlt(dc, logical.x, logical.y, 1, 1, DSTINVERT);
    GdiFlush();
    if (topDown == bottomUp)
        return false;
    if (topDown)
    {
        surface.top = surface.bits;
        surface.stride = surface.rowBytes;
    }
    else
    {
        surface.top = surface.bits + (surface.height - 1) * surface.rowBytes;
        surface.stride = -surface.rowBytes;
    }
    return true;
}

bool Inside(const POINT& p, int w, int h, int width, int height)
{
    return p.x >= 0 && p.y >= 0 && p.x + w <= width && p.y + h <= height;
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
    SSurface to, from;
    if (w <= 0 || h <= 0 || !SurfaceOf(dst, to) || !SurfaceOf(src, from) || to.bits == from.bits)
        return false;
    // The destination must not be clipped at all: the clip box (logical units) holds the rectangle.
    RECT box;
    if (GetClipBox(dst, &box) != SIMPLEREGION || x < box.left || y < box.top || x + w > box.right || y + h > box.bottom)
        return false;
    POINT target = {x, y}, source = {sx, sy};
    if (!LPtoDP(dst, &target, 1) || !LPtoDP(src, &source, 1) || !Inside(target, w, h, to.width, to.height) ||
        !Inside(source, w, h, from.width, from.height) || !FindRowOrder(dst, {x, y}, target, h, to) ||
        !FindRowOrder(src, {sx, sy}, source, h, from))
        return false;
    for (int row = 0; row < h; ++row)
    {
        uint8_t* t = to.top + (target.y + row) * to.stride + 4 * ptrdiff_t(target.x);
        const uint8_t* s = from.top + (source.y + row) * from.stride + 4 * ptrdiff_t(source.x);
        BlendPremultipliedRow(reinterpret_cast<uint32_t*>(t), reinterpret_cast<const uint32_t*>(s), w);
    }
    return true;
}
} // namespace qnlibs::graphics::detail
