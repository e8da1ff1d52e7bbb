// A layer blended onto a 32-bit DIB section gives the very bytes the platform's AlphaBlend gives,
// whatever the row order of layer and target, the part blended, the target's origin and clipping.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNDCLayer.h"
#include "QnTestCapture.h"

namespace
{
// Odd heights: a middle row lies at the same place in either row order.
constexpr int kLayerWidth = 96, kLayerHeight = 81;
constexpr int kTargetWidth = 120, kTargetHeight = 101;

BITMAPINFOHEADER Header32(int width, int height, bool topDown)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

uint8_t* BitsOf(HDC dc)
{
    DIBSECTION section = {};
    if (GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof(section), &section) != sizeof(section))
        return nullptr;
    return static_cast<uint8_t*>(section.dsBm.bmBits);
}

// A target surface with a recognisable pattern; two made alike stay byte for byte alike.
class CTarget : public qntest::TestDib
{
  public:
    explicit CTarget(bool topDown) : TestDib(kTargetWidth, kTargetHeight, 0, topDown ? Rows::TopDown : Rows::BottomUp)
    {
        uint8_t* pattern = reinterpret_cast<uint8_t*>(bits());
        for (size_t i = 0; i < Bytes(); ++i)
            pattern[i] = uint8_t(i * 7 + i / 480 * 3);
    }

    const uint8_t* raw() const { return reinterpret_cast<const uint8_t*>(bits()); }
    static size_t Bytes() { return size_t(kTargetWidth) * kTargetHeight * 4; }
};

// Premultiplied pixels of every alpha, and a few brighter than their alpha, whose sums the
// platform lets wrap.
void FillLayer(CQNDCLayer& layer)
{
    uint8_t* bits = BitsOf(layer.getMemHDC());
    ASSERT_NE(nullptr, bits);
    for (int i = 0; i < kLayerWidth * kLayerHeight; ++i)
    {
        const int alpha = (i * 37 + i / kLayerWidth * 13) & 0xFF;
        uint8_t* p = bits + 4 * i;
        for (int c = 0; c < 3; ++c)
            p[c] = uint8_t(((i * (c + 3) * 29) & 0xFF) * alpha / 255);
        p[3] = uint8_t(alpha);
        if (i % 11 == 0)
            p[1] = uint8_t(alpha + 1 + i % 200);
    }
}
} // namespace

TEST(LayerBlend, GivesThePlatformBlendsBytes)
{
    struct
    {
        const char* name;
        bool layerTopDown, targetTopDown;
        RECT dst;       // where the layer's part lands (its size is the part's)
        POINT from;     // the part's top-left in the layer
        POINT viewport; // the target DC's viewport origin
        int clip;       // 0 none, 1 a rectangle cutting the part, 2 two rectangles around it
    } const cases[] = {
        {"whole layer, both top-down", true, true, {0, 0, kLayerWidth, kLayerHeight}, {0, 0}, {0, 0}, 0},
        {"whole layer, both bottom-up", false, false, {0, 0, kLayerWidth, kLayerHeight}, {0, 0}, {0, 0}, 0},
        {"top-down layer onto bottom-up target", true, false, {7, 5, 7 + 60, 5 + 41}, {3, 2}, {0, 0}, 0},
        {"bottom-up layer onto top-down target", false, true, {20, 50, 20 + 70, 50 + 33}, {11, 9}, {0, 0}, 0},
        {"the middle row of both", false, false, {4, 50, 4 + 50, 51}, {5, 40}, {0, 0}, 0},
        {"from the middle row down", true, false, {4, 50, 4 + 50, 60}, {5, 40}, {0, 0}, 0},
        {"moved viewport", true, false, {0, 0, 40, 30}, {10, 10}, {25, 17}, 0},
        {"clipped by a rectangle", false, true, {10, 10, 10 + 80, 10 + 70}, {0, 0}, {0, 0}, 1},
        {"clipped by a complex region", true, true, {10, 10, 10 + 80, 10 + 70}, {0, 0}, {0, 0}, 2},
        {"reaching past the target", true, true, {60, 60, 60 + 80, 60 + 60}, {0, 0}, {0, 0}, 0},
    };
    HDC reference = CreateCompatibleDC(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BITMAPINFOHEADER header = Header32(kLayerWidth, kLayerHeight, c.layerTopDown);
        CQNDCLayer layer(reference, &header);
        FillLayer(layer);
        GdiFlush();
        const std::vector<uint8_t> layerBefore(BitsOf(layer.getMemHDC()),
                                               BitsOf(layer.getMemHDC()) + kLayerWidth * kLayerHeight * 4);
        CTarget mine(c.targetTopDown), platform(c.targetTopDown);
        const std::vector<uint8_t> targetBefore(mine.raw(), mine.raw() + CTarget::Bytes());
        for (HDC dc : {mine.dc(), platform.dc()})
        {
            SetViewportOrgEx(dc, c.viewport.x, c.viewport.y, nullptr);
            if (c.clip == 1)
                IntersectClipRect(dc, 0, 0, 50, 60);
            if (c.clip == 2)
            {
                HRGN region = CreateRectRgn(0, 0, 40, 100);
                HRGN more = CreateRectRgn(60, 0, 120, 100);
                CombineRgn(region, region, more, RGN_OR);
                SelectClipRgn(dc, region);
                DeleteObject(more);
                DeleteObject(region);
            }
        }

        const CRect dst(c.dst);
        const CRect from(c.from.x, c.from.y, c.from.x + dst.Width(), c.from.y + dst.Height());
        HDC target = mine.dc();
        layer.blendLayerToDC(&target, &dst, &from, false);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(platform.dc(), dst.left, dst.top, dst.Width(), dst.Height(), layer.getMemHDC(), from.left, from.top,
                   from.Width(), from.Height(), blend);
        GdiFlush();

        EXPECT_NE(0, std::memcmp(targetBefore.data(), mine.raw(), CTarget::Bytes())) << "nothing was drawn";
        size_t firstDifference = CTarget::Bytes();
        for (size_t i = 0; i < CTarget::Bytes() && firstDifference == CTarget::Bytes(); ++i)
            if (mine.raw()[i] != platform.raw()[i])
                firstDifference = i;
        EXPECT_EQ(CTarget::Bytes(), firstDifference)
            << "first different byte at pixel " << firstDifference / 4 << " channel " << firstDifference % 4;
        EXPECT_EQ(0, std::memcmp(layerBefore.data(), BitsOf(layer.getMemHDC()), layerBefore.size()))
            << "the layer changed";
    }
    DeleteDC(reference);
}

// Every alpha over every destination byte, with sources at, below and above their alpha, in rows of
// widths that send each row whole through one of the blend's row loops: sixteen pixels at a time,
// eight at a time, and one at a time.
TEST(LayerBlend, EveryAlphaOverEveryByteInEachRowLoop)
{
    std::vector<uint32_t> sources, targets;
    for (int kind = 0; kind < 8; ++kind)
        for (int pair = 0; pair < 65536; ++pair)
        {
            const uint32_t alpha = pair & 0xFF, under = uint32_t(pair >> 8);
            const uint32_t over[8] = {0, alpha / 2, alpha, std::min(255u, alpha + 1), 255, alpha * 3 / 4,
                                      std::min(255u, alpha + 17), under ^ alpha};
            sources.push_back(alpha << 24 | over[(kind + 5) % 8] << 16 | over[(kind + 3) % 8] << 8 | over[kind]);
            targets.push_back(((under * 7) & 0xFF) << 24 | (under ^ 0xA5) << 16 | (255 - under) << 8 | under);
        }
    HDC reference = CreateCompatibleDC(nullptr);
    for (const int width : {16, 8, 7})
    {
        SCOPED_TRACE("rows of " + std::to_string(width) + " pixels");
        const int height = int((sources.size() + width - 1) / width);
        const BITMAPINFOHEADER header = Header32(width, height, true);
        CQNDCLayer layer(reference, &header);
        uint8_t* layerBits = BitsOf(layer.getMemHDC());
        ASSERT_NE(nullptr, layerBits);
        std::memcpy(layerBits, sources.data(), sources.size() * 4);
        qntest::TestDib mine(width, height), platform(width, height);
        std::memcpy(mine.bits(), targets.data(), targets.size() * 4);
        std::memcpy(platform.bits(), targets.data(), targets.size() * 4);
        GdiFlush();

        const CRect whole(0, 0, width, height);
        HDC target = mine.dc();
        layer.blendLayerToDC(&target, &whole, &whole, false);
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(platform.dc(), 0, 0, width, height, layer.getMemHDC(), 0, 0, width, height, blend);
        GdiFlush();

        size_t first = sources.size();
        for (size_t i = 0; i < sources.size() && first == sources.size(); ++i)
            if (mine.bits()[i] != platform.bits()[i])
                first = i;
        EXPECT_EQ(sources.size(), first) << std::hex << "source " << sources[first] << " over " << targets[first]
                                         << " gave " << mine.bits()[first] << ", the platform "
                                         << platform.bits()[first];
    }
    DeleteDC(reference);
}
