// Pictures made from pictures: cut-outs, tiled and stretched copies, nine-grid builds with every
// edge mode, the four resize qualities on 8-, 24- and 32-bit pictures, and rotation.
#include <windows.h>

#include <cmath>
#include <gtest/gtest.h>
#include <new>

#include "QNNineGrid.h"
#include "QN_GeneratedPicture.h"
#include "TestPictures.h"

using namespace imgtest;
using namespace qnlibs::graphics;

namespace
{
// A 20 x 20 skin with borders of 4: one colour per nine-grid cell.
const uint32_t kTL = 0x110000, kT = 0x220000, kTR = 0x330000, kL = 0x004400, kC = 0x005500, kR = 0x006600,
               kBL = 0x000077, kB = 0x000088, kBR = 0x000099;

uint32_t SkinColour(int x, int y)
{
    const int col = x < 4 ? 0 : x < 16 ? 1 : 2, row = y < 4 ? 0 : y < 16 ? 1 : 2;
    const uint32_t cells[3][3] = {{kTL, kT, kTR}, {kL, kC, kR}, {kBL, kB, kBR}};
    return cells[row][col];
}

CQN_DIB Skin(int bitCount = 24)
{
    return Make(20, 20, bitCount, SkinColour);
}

std::vector<uint32_t> RowOf(const CQN_DIBBase& p, int y)
{
    std::vector<uint32_t> out;
    for (int x = 0; x < p.GetWidth(); ++x)
        out.push_back(Pixel(p, x, y));
    return out;
}

using V = std::vector<uint32_t>;
} // namespace

TEST(DIBCutOut, PlainCutOutsCheckTheirRectangle)
{
    CQN_DIB skin = Skin();
    CQN_DIB piece;
    const RECT all = {0, 0, 20, 20};
    ASSERT_TRUE(piece.Create(&skin, &all));
    EXPECT_TRUE(SamePixels(piece, skin));
    const RECT centre = {4, 4, 16, 16};
    ASSERT_TRUE(piece.Create(&skin, &centre));
    EXPECT_EQ(piece.GetWidth(), 12);
    EXPECT_TRUE(RegionIs(piece, RECT{0, 0, 12, 12}, kC));
    const RECT bad[] = {{0, 0, 21, 20}, {-1, 0, 5, 5}, {5, 5, 5, 9}, {6, 5, 5, 9}, {0, 3, 4, 3}};
    for (const RECT& r : bad)
    {
        EXPECT_FALSE(piece.Create(&skin, &r)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_EQ(piece.GetWidth(), 12);
    }
    EXPECT_FALSE(piece.Create(&skin, nullptr));
    EXPECT_FALSE(piece.Create(nullptr, &all));
    // A cut-out records its source path and rectangle.
    EXPECT_EQ(piece.GetGraphicsSourceRect().left, 4);
}

TEST(DIBCutOut, ScaledCutOutsTileAndStretch)
{
    CQN_DIB strip = Make(10, 2, 24, [](int x, int) { return uint32_t(x + 1); });
    const RECT all = {0, 0, 10, 2};
    CQN_DIB out;
    // Same size: a plain cut-out whatever the mode.
    ASSERT_TRUE(out.Create(&strip, &all, 10, 2, QNDIB_IMG_TILEX | QNDIB_IMG_STRETCH, eStretchCubic));
    EXPECT_TRUE(SamePixels(out, strip));
    // Tiles at x = 0, 10, 20, the last one cut to 5 pixels.
    ASSERT_TRUE(out.Create(&strip, &all, 25, 2, QNDIB_IMG_TILEX, eStretchLinear));
    EXPECT_EQ(RowOf(out, 1), V({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5}));
    // Tiling down repeats rows; what no tile covers stays zero.
    ASSERT_TRUE(out.Create(&strip, &all, 12, 5, QNDIB_IMG_TILEY, eStretchLinear));
    EXPECT_TRUE(RegionIs(out, RECT{10, 0, 12, 5}, 0));
    EXPECT_EQ(Pixel(out, 3, 4), 4u);
    // Natural size into a larger target: right and bottom stay zero (transparent black in 32 bits).
    CQN_DIB quad = Solid(2, 2, 32, 0xFFFFFF);
    const RECT two = {0, 0, 2, 2};
    ASSERT_TRUE(out.Create(&quad, &two, 3, 3, QNDIB_IMG_NOSTRETCH, eStretchLinear));
    EXPECT_EQ(Pixel(out, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(out, 2, 2), 0u);
    EXPECT_EQ(Alpha(out, 2, 0), 0u);
    // Stretching a solid piece keeps its colour at every quality.
    for (TStretchQuality q : {eStretchNearest, eStretchLinear, eStretchCubic, eStretchSuper})
    {
        CQN_DIB solid = Solid(3, 3, 24, 0x405060);
        const RECT r = {0, 0, 3, 3};
        ASSERT_TRUE(out.Create(&solid, &r, 7, 1, QNDIB_IMG_STRETCH, q));
        EXPECT_TRUE(RegionIs(out, RECT{0, 0, 7, 1}, 0x405060)) << q;
    }
}

TEST(DIBNineGrid, CellsFollowTheGeometry)
{
    SNineGridCell cells[eNineGridPieceCount];
    GetNineGridCells(RECT{0, 0, 20, 20}, RECT{4, 4, 4, 4}, 100, 30, cells);
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(cells[eNineGridCentre].source, RECT{4, 4, 16, 16}));
    EXPECT_TRUE(same(cells[eNineGridCentre].target, RECT{4, 4, 96, 26}));
    EXPECT_TRUE(same(cells[eNineGridTop].target, RECT{4, 0, 96, 4}));
    EXPECT_TRUE(same(cells[eNineGridRight].source, RECT{16, 4, 20, 16}));
    EXPECT_TRUE(same(cells[eNineGridBottomLeft].target, RECT{0, 26, 4, 30}));
    for (const SNineGridCell& c : cells)
        EXPECT_TRUE(c.painted);
    // No room for the centre and the top and bottom edges in a 6-wide target.
    GetNineGridCells(RECT{0, 0, 20, 20}, RECT{4, 4, 4, 4}, 6, 30, cells);
    EXPECT_FALSE(cells[eNineGridCentre].painted);
    EXPECT_FALSE(cells[eNineGridTop].painted);
    EXPECT_TRUE(cells[eNineGridRight].painted);
    // A zero border leaves its edge and corners out.
    GetNineGridCells(RECT{0, 0, 20, 20}, RECT{0, 4, 4, 4}, 50, 30, cells);
    EXPECT_FALSE(cells[eNineGridLeft].painted);
    EXPECT_FALSE(cells[eNineGridTopLeft].painted);
    EXPECT_TRUE(cells[eNineGridTopRight].painted);
}

TEST(DIBNineGrid, BordersKeepTheirSizeAndTheRestStretches)
{
    CQN_DIB skin = Skin();
    CQN_DIB out;
    ASSERT_TRUE(out.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 100, 30, QNDIB_IMG_STRETCH, nullptr,
                                eStretchLinear));
    EXPECT_EQ(out.GetWidth(), 100);
    EXPECT_TRUE(RegionIs(out, RECT{0, 0, 4, 4}, kTL));
    EXPECT_TRUE(RegionIs(out, RECT{4, 0, 96, 4}, kT));
    EXPECT_TRUE(RegionIs(out, RECT{96, 0, 100, 4}, kTR));
    EXPECT_TRUE(RegionIs(out, RECT{0, 4, 4, 26}, kL));
    EXPECT_TRUE(RegionIs(out, RECT{4, 4, 96, 26}, kC));
    EXPECT_TRUE(RegionIs(out, RECT{96, 4, 100, 26}, kR));
    EXPECT_TRUE(RegionIs(out, RECT{0, 26, 4, 30}, kBL));
    EXPECT_TRUE(RegionIs(out, RECT{4, 26, 96, 30}, kB));
    EXPECT_TRUE(RegionIs(out, RECT{96, 26, 100, 30}, kBR));
    EXPECT_EQ(out.GetGraphicsSourceRect().right, 20);

    // Zero borders: the scaled cut-out with the centre mode.
    CQN_DIB whole;
    ASSERT_TRUE(whole.GenerateDIB(&skin, CRect(4, 4, 16, 16), CRect(0, 0, 0, 0), 30, 10, QNDIB_IMG_STRETCH, nullptr,
                                  eStretchNearest));
    EXPECT_TRUE(RegionIs(whole, RECT{0, 0, 30, 10}, kC));
    EXPECT_FALSE(
        whole.GenerateDIB(nullptr, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 10, 10, 1, nullptr, eStretchLinear));
    EXPECT_EQ(whole.GetWidth(), 30);
}

TEST(DIBNineGrid, EveryEdgeModeFillsItsEdge)
{
    // A skin whose edges carry a pattern: columns of the top and bottom edges and rows of the left
    // and right edges alternate every 6 pixels between two colours.
    const uint32_t P = 0x0000F0, Q = 0x00F000;
    CQN_DIB skin = Make(20, 20, 24, [&](int x, int y) {
        if ((y < 4 || y >= 16) && x >= 4 && x < 16)
            return (x - 4) < 6 ? P : Q;
        if ((x < 4 || x >= 16) && y >= 4 && y < 16)
            return (y - 4) < 6 ? P : Q;
        return SkinColour(x, y);
    });
    struct Case
    {
        unsigned mode;
        std::function<uint32_t(int)> expectedAlong; // colour at position i along the 36-pixel edge
    };
    const Case cases[] = {
        {QNDIB_IMG_STRETCH, [&](int i) { return i < 18 ? P : Q; }},
        {QNDIB_IMG_TILEX | QNDIB_IMG_TILEY, [&](int i) { return (i % 12) < 6 ? P : Q; }},
        {QNDIB_IMG_NOSTRETCH, [&](int i) { return i < 12 ? ((i < 6) ? P : Q) : 0u; }},
        {QNDIB_IMG_SPARE, [&](int i) { return i < 12 ? ((i < 6) ? P : Q) : 0u; }}, // 8 acts as 0
    };
    for (const Case& c : cases)
    {
        const CRect modes(c.mode, c.mode, c.mode, c.mode);
        CQN_DIB out;
        ASSERT_TRUE(out.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 44, 44, QNDIB_IMG_STRETCH, &modes,
                                    eStretchNearest));
        for (int i = 0; i < 36; ++i)
        {
            const uint32_t want = c.expectedAlong(i);
            ASSERT_EQ(Pixel(out, 4 + i, 1), want) << "top, mode " << c.mode << ", i " << i;
            ASSERT_EQ(Pixel(out, 4 + i, 42), want) << "bottom, mode " << c.mode << ", i " << i;
            ASSERT_EQ(Pixel(out, 1, 4 + i), want) << "left, mode " << c.mode << ", i " << i;
            ASSERT_EQ(Pixel(out, 42, 4 + i), want) << "right, mode " << c.mode << ", i " << i;
        }
        EXPECT_TRUE(RegionIs(out, RECT{4, 4, 40, 40}, kC));
        EXPECT_TRUE(RegionIs(out, RECT{40, 40, 44, 44}, kBR));
    }
    // Tiling across only: the top edge repeats across and stretches nothing down.
    const CRect across(QNDIB_IMG_TILEX, QNDIB_IMG_TILEX, QNDIB_IMG_TILEX, QNDIB_IMG_TILEX);
    CQN_DIB out;
    ASSERT_TRUE(out.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 44, 44, QNDIB_IMG_STRETCH, &across,
                                eStretchNearest));
    EXPECT_EQ(Pixel(out, 4 + 13, 0), P);
    EXPECT_EQ(Pixel(out, 4 + 19, 0), Q);
    EXPECT_EQ(Pixel(out, 1, 4 + 13), 0u); // the left edge is 4 wide already: its rows do not repeat
}

TEST(DIBNineGrid, SmallTargetsLetTheLaterPiecesWin)
{
    CQN_DIB skin = Skin();
    CQN_DIB out;
    ASSERT_TRUE(out.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 6, 30, QNDIB_IMG_STRETCH, nullptr,
                                eStretchLinear));
    EXPECT_TRUE(RegionIs(out, RECT{0, 0, 2, 4}, kTL));
    EXPECT_TRUE(RegionIs(out, RECT{2, 0, 6, 4}, kTR));
    EXPECT_TRUE(RegionIs(out, RECT{0, 4, 2, 26}, kL));
    EXPECT_TRUE(RegionIs(out, RECT{2, 4, 6, 26}, kR));
    // The corners go top-left, top-right, bottom-right, bottom-left: at the bottom the left one wins.
    EXPECT_TRUE(RegionIs(out, RECT{0, 26, 4, 30}, kBL));
    EXPECT_TRUE(RegionIs(out, RECT{4, 26, 6, 30}, kBR));
    // Narrower than one border: the right pieces start left of the target and are clipped.
    ASSERT_TRUE(out.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 3, 30, QNDIB_IMG_STRETCH, nullptr,
                                eStretchLinear));
    EXPECT_TRUE(RegionIs(out, RECT{0, 0, 3, 4}, kTR));
    EXPECT_TRUE(RegionIs(out, RECT{0, 26, 3, 30}, kBL));
}

TEST(DIBNineGrid, OnePixelBordersAndStripsStretch)
{
    CQN_DIB tiny = Make(3, 3, 24, [](int x, int y) { return uint32_t(1 + x + 3 * y); });
    CQN_DIB out;
    ASSERT_TRUE(
        out.GenerateDIB(&tiny, CRect(0, 0, 3, 3), CRect(1, 1, 1, 1), 5, 4, QNDIB_IMG_STRETCH, nullptr, eStretchLinear));
    EXPECT_EQ(RowOf(out, 0), V({1, 2, 2, 2, 3}));
    EXPECT_EQ(RowOf(out, 1), V({4, 5, 5, 5, 6}));
    EXPECT_EQ(RowOf(out, 2), V({4, 5, 5, 5, 6}));
    EXPECT_EQ(RowOf(out, 3), V({7, 8, 8, 8, 9}));
}

TEST(DIBNineGrid, PremultipliedSourcesGivePremultipliedPictures)
{
    CQN_DIB skin = Skin(32);
    ASSERT_TRUE(skin.PremultiplyAlpha());
    CQN_DIB cut, scaled, grid, rotated;
    const RECT r = {0, 0, 8, 8};
    ASSERT_TRUE(cut.Create(&skin, &r));
    ASSERT_TRUE(scaled.Create(&skin, &r, 16, 16, QNDIB_IMG_STRETCH, eStretchLinear));
    ASSERT_TRUE(grid.GenerateDIB(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 30, 30, 1, nullptr, eStretchLinear));
    EXPECT_TRUE(cut.IsPremultiplied());
    EXPECT_TRUE(scaled.IsPremultiplied());
    EXPECT_TRUE(grid.IsPremultiplied());
    ASSERT_TRUE(rotated.Create(20, 20, 32, 0));
    rotated.Rotate(&skin, 10, 10, 30);
    EXPECT_TRUE(rotated.IsPremultiplied());
    // The flag only lands on 32-bit pictures.
    CQN_DIB colour = Solid(4, 4, 24, 0);
    rotated.Copy(&colour, 0, 0);
    EXPECT_FALSE(colour.IsPremultiplied());
}

TEST(DIBStretch, FourQualitiesOnEveryWorkingBitCount)
{
    struct Case
    {
        TStretchQuality quality;
        V source;
        int width;
        V expected;
    } cases[] = {
        {eStretchNearest, {10, 20, 30, 40}, 2, {20, 40}},     {eStretchLinear, {0, 200}, 4, {0, 50, 150, 200}},
        {eStretchCubic, {0, 200}, 4, {0, 41, 159, 214}},      {eStretchSuper, {0, 40, 80, 120}, 2, {20, 100}},
        {TStretchQuality(9), {0, 200}, 4, {0, 50, 150, 200}}, // anything else is linear
    };
    for (int bitCount : {8, 24, 32})
        for (const Case& c : cases)
        {
            const uint32_t spread = bitCount == 8 ? 1 : 0x010101;
            CQN_DIB src = Make(int(c.source.size()), 2, bitCount, [&](int x, int) { return c.source[x] * spread; });
            CQN_DIB dst = Solid(c.width, 2, bitCount, 0x5A);
            src.Stretch(&dst, c.quality);
            V got = RowOf(dst, 1);
            for (uint32_t& v : got)
                v = v & 0xFF;
            EXPECT_EQ(got, c.expected) << "bits " << bitCount << ", quality " << c.quality;
            if (bitCount != 8)
            {
                EXPECT_EQ(Pixel(dst, 0, 0) >> 16, Pixel(dst, 0, 0) & 0xFF);
            }
        }
}

TEST(DIBStretch, WorksFromOnePixelAndForTopDownPictures)
{
    CQN_DIB line = Make(2, 1, 24, [](int x, int) { return x ? 0xC8C8C8u : 0u; });
    CQN_DIB wide = Solid(4, 1, 24, 0x5A5A5A);
    line.Stretch(&wide, eStretchLinear);
    EXPECT_EQ(RowOf(wide, 0), V({0, 0x323232, 0x969696, 0xC8C8C8}));
    CQN_DIB dot = Solid(1, 1, 24, 0x123456);
    CQN_DIB big = Solid(3, 3, 24, 0);
    dot.Stretch(&big, eStretchCubic);
    EXPECT_TRUE(RegionIs(big, RECT{0, 0, 3, 3}, 0x123456));

    // A top-down destination keeps row 0 at the top.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER), 0), bits(4 * 2, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    CQN_DIB topDown;
    ASSERT_TRUE(topDown.CreateFromWinDIB(info, bits.data()));
    CQN_DIB column = Make(1, 2, 24, [](int, int y) { return y ? 0x222222u : 0x111111u; });
    column.Stretch(&topDown, eStretchNearest);
    EXPECT_EQ(bits[0], 0x11);
    EXPECT_EQ(bits[4], 0x22);
    // Different channel counts are left alone.
    CQN_DIB grey = Solid(2, 2, 8, 7);
    column.Stretch(&grey, eStretchLinear);
    EXPECT_EQ(Pixel(grey, 0, 0), 7u);
}

TEST(DIBRotate, PositiveAnglesTurnLikeThePointRotation)
{
    // The point rotation of the graphics utilities: x' = (x - cx) cos a - (y - cy) sin a + cx,
    // y' = (x - cx) sin a + (y - cy) cos a + cy, with y pointing down.
    CQN_DIB source = Make(5, 5, 24, [](int x, int y) { return x == 3 && y == 1 ? 0xFF0000u : 0x000010u; });
    for (float degrees : {90.0f, 180.0f, 270.0f, -90.0f})
    {
        CQN_DIB out = Solid(5, 5, 24, 0);
        out.Rotate(&source, 2.5f, 2.5f, degrees);
        const double a = degrees * 3.14159265358979 / 180, px = 3.5 - 2.5, py = 1.5 - 2.5;
        const int x = int(std::floor(px * std::cos(a) - py * std::sin(a) + 2.5));
        const int y = int(std::floor(px * std::sin(a) + py * std::cos(a) + 2.5));
        EXPECT_EQ(Pixel(out, x, y), 0xFF0000u) << degrees;
        EXPECT_EQ(Pixel(out, 2, 2), 0x000010u) << degrees;
    }
    // Pixels the turned picture does not cover keep their value.
    CQN_DIB out = Solid(5, 5, 24, 0x777777);
    CQN_DIB bar = Solid(5, 1, 24, 0x101010);
    out.Rotate(&bar, 2.5f, 0.5f, 90);
    EXPECT_EQ(Pixel(out, 0, 0), 0x777777u);
    EXPECT_EQ(Pixel(out, 2, 0), 0x101010u);
    out.Rotate(nullptr, 0, 0, 10);
    EXPECT_EQ(Pixel(out, 0, 0), 0x777777u);
}

// A part of a generated picture has exactly the pixels the whole picture has there, for every mode,
// quality and bit count, and never more pixels than the part; so a control far larger than what
// can be seen of it builds only that.
TEST(DIBGeneratedPart, EqualsTheSameRectangleOfTheWholePicture)
{
    // A skin whose every pixel differs from its neighbours, so that a resample off by one shows.
    const auto pattern = [](int x, int y) {
        return uint32_t((((x * 37 + y * 11) & 0xFF) << 16) | ((x * 13 + y * 29) & 0xFF));
    };
    struct Case
    {
        int bitCount;
        CRect borders;
        unsigned centre;
        TStretchQuality quality;
        int width, height;
        CRect part;
    };
    const CRect b4(4, 4, 4, 4), none(0, 0, 0, 0);
    const Case cases[] = {
        {24, b4, QNDIB_IMG_STRETCH, eStretchLinear, 300, 90, CRect(37, 5, 211, 77)},
        {24, b4, QNDIB_IMG_STRETCH, eStretchCubic, 300, 90, CRect(290, 80, 300, 90)},
        {24, b4, QNDIB_IMG_STRETCH, eStretchSuper, 61, 333, CRect(0, 100, 61, 200)},
        {32, b4, QNDIB_IMG_STRETCH, eStretchNearest, 250, 250, CRect(3, 3, 247, 9)},
        {8, b4, QNDIB_IMG_STRETCH, eStretchLinear, 120, 40, CRect(50, 0, 121, 41)}, // reaches past: cut
        {24, b4, QNDIB_IMG_TILEX | QNDIB_IMG_TILEY, eStretchLinear, 300, 90, CRect(33, 7, 101, 88)},
        {24, b4, QNDIB_IMG_TILEX | QNDIB_IMG_STRETCH, eStretchLinear, 300, 90, CRect(29, 10, 300, 60)},
        {24, b4, QNDIB_IMG_TILEY | QNDIB_IMG_STRETCH, eStretchCubic, 90, 300, CRect(10, 29, 60, 300)},
        {24, b4, QNDIB_IMG_NOSTRETCH, eStretchLinear, 300, 90, CRect(2, 2, 50, 50)},
        {24, none, QNDIB_IMG_STRETCH, eStretchLinear, 77, 45, CRect(20, 10, 70, 30)},
        {24, none, QNDIB_IMG_TILEX, eStretchLinear, 77, 45, CRect(21, 1, 70, 44)},
        {24, none, QNDIB_IMG_STRETCH, eStretchLinear, 20, 20, CRect(5, 6, 15, 17)}, // natural size
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", mode " << c.centre << ", part "
                                        << c.part.left << "," << c.part.top);
        CQN_DIB skin = Make(20, 20, c.bitCount, pattern);
        CQN_DIB whole, part;
        ASSERT_TRUE(whole.GenerateDIB(&skin, CRect(0, 0, 20, 20), c.borders, c.width, c.height, WORD(c.centre),
                                      nullptr, c.quality));
        ASSERT_TRUE(part.GenerateDIBPart(&skin, CRect(0, 0, 20, 20), c.borders, c.width, c.height, WORD(c.centre),
                                         nullptr, c.quality, c.part));
        CRect shown;
        shown.IntersectRect(&c.part, CRect(0, 0, c.width, c.height));
        ASSERT_EQ(part.GetWidth(), shown.Width());
        ASSERT_EQ(part.GetHeight(), shown.Height());
        ASSERT_EQ(part.GetBitsPerPixel(), c.bitCount);
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                ASSERT_EQ(Pixel(part, x, y), Pixel(whole, shown.left + x, shown.top + y)) << x << "," << y;
    }
}

// Pixels narrower than a byte are not cut by column: a part built from such a source is refused
// (the picture stays as it was) in every layout, rather than made blank.
TEST(DIBGeneratedPart, SourcesOfLessThanAByteAPixelMakeNoPart)
{
    for (int bitCount : {1, 4})
        for (const CRect& borders : {CRect(4, 4, 4, 4), CRect(0, 0, 0, 0)})
            for (unsigned mode : {unsigned(QNDIB_IMG_STRETCH), unsigned(QNDIB_IMG_TILEX | QNDIB_IMG_TILEY)})
            {
                SCOPED_TRACE(testing::Message() << bitCount << " bits, borders " << borders.left << ", mode " << mode);
                CQN_DIB sheet;
                ASSERT_TRUE(sheet.Create(20, 20, bitCount, 0));
                CQN_DIB part = Solid(3, 2, 24, 0x123456);
                EXPECT_FALSE(part.GenerateDIBPart(&sheet, CRect(0, 0, 20, 20), borders, 300, 90, WORD(mode), nullptr,
                                                  eStretchLinear, CRect(10, 10, 60, 40)));
                EXPECT_EQ(part.GetWidth(), 3);
                EXPECT_EQ(part.GetHeight(), 2);
                EXPECT_EQ(Pixel(part, 2, 1), 0x123456u);
            }
}

TEST(DIBGeneratedPart, AHugePictureMakesOnlyItsPart)
{
    // 40,000 x 40,000 at 24 bits would be 4.8 GB; its bottom-right corner is 300 x 200.
    CQN_DIB skin = Skin();
    CQN_DIB part;
    ASSERT_TRUE(part.GenerateDIBPart(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 40000, 40000, QNDIB_IMG_STRETCH,
                                     nullptr, eStretchLinear, CRect(39700, 39800, 40000, 40000)));
    ASSERT_EQ(part.GetWidth(), 300);
    ASSERT_EQ(part.GetHeight(), 200);
    EXPECT_TRUE(RegionIs(part, RECT{0, 0, 296, 196}, kC));
    EXPECT_TRUE(RegionIs(part, RECT{296, 0, 300, 196}, kR));
    EXPECT_TRUE(RegionIs(part, RECT{0, 196, 296, 200}, kB));
    EXPECT_TRUE(RegionIs(part, RECT{296, 196, 300, 200}, kBR));
    // A part that misses the picture, and a picture of no size, make nothing.
    CQN_DIB none;
    EXPECT_FALSE(none.GenerateDIBPart(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 100, 100, QNDIB_IMG_STRETCH,
                                      nullptr, eStretchLinear, CRect(100, 0, 200, 50)));
    EXPECT_FALSE(none.GenerateDIBPart(&skin, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4), 0, 100, QNDIB_IMG_STRETCH,
                                      nullptr, eStretchLinear, CRect(0, 0, 50, 50)));
}

// A picture made at the address of the one a generator built (the built one gone) is a picture of its
// own: it holds no part, has its own size and is never rebuilt with the old layout, so that a control
// does not take a new background for the one it generated.
TEST(GeneratedPicture, APictureMadeWhereTheBuiltOneLayIsNotTakenForIt)
{
    CQN_DIB sheet = Skin();
    CQN_GeneratedPicture generated;
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = CRect(0, 0, 20, 20);
    layout.borders = CRect(4, 4, 4, 4);
    layout.centre = QNDIB_IMG_STRETCH;
    layout.whole = CSize(100000, 50); // wider than any screen: only a part is built
    alignas(CQN_DIB) unsigned char place[sizeof(CQN_DIB)];
    CQN_DIB* built = new (place) CQN_DIB();
    ASSERT_TRUE(generated.Build(built, &sheet, layout, nullptr));
    ASSERT_TRUE(generated.HoldsPart(built));
    ASSERT_EQ(generated.Extent(built), CSize(100000, 50));
    built->~CQN_DIB();

    CQN_DIB* other = new (place) CQN_DIB();
    *other = Solid(32, 16, 24, 0x123456);
    EXPECT_FALSE(generated.HoldsPart(other));
    EXPECT_EQ(generated.Extent(other), CSize(32, 16));
    EXPECT_TRUE(generated.Cover(other, CRect(0, 0, 32, 16)).IsRectEmpty());
    EXPECT_EQ(other->GetWidth(), 32);
    EXPECT_EQ(Pixel(*other, 31, 15), 0x123456u);
    other->~CQN_DIB();

    // The picture the generator built stays the one it covers with other parts: the new part is
    // assigned into it.
    CQN_DIB kept;
    ASSERT_TRUE(generated.Build(&kept, &sheet, layout, nullptr));
    EXPECT_EQ(generated.Cover(&kept, CRect(50000, 0, 50100, 50)), CRect(50000, 0, 50100, 50));
    EXPECT_EQ(kept.GetWidth(), 100);
    EXPECT_TRUE(generated.HoldsPart(&kept));
    EXPECT_EQ(generated.Extent(&kept), CSize(100000, 50));
}
