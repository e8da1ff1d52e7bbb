// Pixel operations between pictures, clipped at all four edges, and the line copy kernel.
#include <windows.h>

#include <gtest/gtest.h>

#include "CopyAlongLine24.h"
#include "TestPictures.h"

using namespace imgtest;

TEST(DIBCopy, WrapsThePositionAndClipsAtEveryEdge)
{
    CQN_DIB small = Solid(10, 10, 24, 0xFF0000);
    CQN_DIB big = Solid(100, 100, 24, 0);
    small.Copy(&big, 105, 0);
    EXPECT_TRUE(RegionIs(big, RECT{5, 0, 15, 10}, 0xFF0000));
    EXPECT_TRUE(RegionIs(big, RECT{0, 0, 5, 10}, 0));

    // Negative positions skip what falls left of and above the target.
    CQN_DIB patch = Make(4, 4, 24, [](int x, int y) { return uint32_t(1 + x + 4 * y); });
    CQN_DIB target = Solid(6, 6, 24, 0);
    patch.Copy(&target, -2, -1);
    EXPECT_EQ(Pixel(target, 0, 0), 3u + 4);
    EXPECT_EQ(Pixel(target, 1, 2), 4u + 12);
    EXPECT_TRUE(RegionIs(target, RECT{2, 0, 6, 6}, 0));
    EXPECT_TRUE(RegionIs(target, RECT{0, 3, 2, 6}, 0));
    // And what falls right of and below it.
    CQN_DIB edge = Solid(3, 3, 24, 0);
    patch.Copy(&edge, 2, 2);
    EXPECT_EQ(Pixel(edge, 2, 2), 1u);
    EXPECT_EQ(Pixel(edge, 1, 1), 0u);
}

TEST(DIBCopy, ConvertsBitCountsThroughTheSystemAndCarriesThePremultipliedFlag)
{
    CQN_DIB colour = Solid(2, 2, 24, 0x336699);
    CQN_DIB quad = Solid(3, 3, 32, 0);
    colour.Copy(&quad, 1, 1);
    EXPECT_EQ(Pixel(quad, 2, 2), 0x336699u);
    EXPECT_EQ(Pixel(quad, 0, 0), 0u);
    EXPECT_FALSE(quad.IsPremultiplied());

    CQN_DIB premultiplied = Solid(1, 1, 32, 0x102030);
    ASSERT_TRUE(premultiplied.PremultiplyAlpha());
    premultiplied.Copy(&quad, 0, 0);
    EXPECT_TRUE(quad.IsPremultiplied());

    CQN_DIB empty;
    colour.Copy(&empty, 0, 0);
    empty.Copy(&quad, 0, 0);
    colour.Copy(nullptr, 0, 0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(DIBCopy, TransparentCopySkipsTheKeyWithinTheTolerance)
{
    CQN_DIB sprite = Make(3, 1, 24, [](int x, int) { return x == 0 ? 0xFF00FFu : x == 1 ? 0xFE00FFu : 0x00FF00u; });
    CQN_DIB target = Solid(4, 2, 24, 0x111111);
    sprite.CopyTransparent(&target, 1, 1, RGB(255, 0, 255), 1); // exact key only
    EXPECT_EQ(Pixel(target, 1, 1), 0x111111u);
    EXPECT_EQ(Pixel(target, 2, 1), 0xFE00FFu);
    EXPECT_EQ(Pixel(target, 3, 1), 0x00FF00u);
    CQN_DIB again = Solid(4, 2, 24, 0x111111);
    sprite.CopyTransparent(&again, -1, 0, RGB(255, 0, 255), 2); // distance 1 is below 2
    EXPECT_EQ(Pixel(again, 0, 0), 0x111111u);
    EXPECT_EQ(Pixel(again, 1, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(again, 2, 0), 0x111111u);
}

TEST(DIBCopy, AlphaCopyMixesThroughAnEightBitPicture)
{
    CQN_DIB source = Solid(2, 1, 24, 0xC8C8C8);
    CQN_DIB alpha = Make(2, 1, 8, [](int x, int) { return x ? 255u : 0u; });
    CQN_DIB target = Solid(3, 1, 24, 0x646464);
    source.CopyAlpha(&target, 1, 0, &alpha);
    EXPECT_EQ(Pixel(target, 1, 0), 0xC7C7C7u); // v = 0 takes the source: 200 * 255 >> 8
    EXPECT_EQ(Pixel(target, 2, 0), 0x636363u); // v = 255 keeps the target almost
    EXPECT_EQ(Pixel(target, 0, 0), 0x646464u);
    // Negative positions are clipped.
    source.CopyAlpha(&target, -1, 0, &alpha);
    EXPECT_EQ(Pixel(target, 0, 0), 0x636363u);
    // An alpha picture of another size falls back to a plain copy.
    CQN_DIB wrong = Solid(3, 1, 8, 0);
    source.CopyAlpha(&target, 0, 0, &wrong);
    EXPECT_EQ(Pixel(target, 1, 0), 0xC8C8C8u);
    // All three 8-bit.
    CQN_DIB g = Solid(1, 1, 8, 200), gt = Solid(1, 1, 8, 100), ga = Solid(1, 1, 8, 128);
    g.CopyAlpha(&gt, 0, 0, &ga);
    EXPECT_EQ(Pixel(gt, 0, 0), (128u * 100 + 127 * 200) >> 8);
}

TEST(DIBFill, FillsFramesAndLines)
{
    CQN_DIB picture = Solid(10, 10, 24, 0);
    picture.ColorFill(RGB(1, 2, 3));
    EXPECT_TRUE(RegionIs(picture, RECT{0, 0, 10, 10}, 0x010203));
    picture.ColorFill(RGB(9, 9, 9));
    EXPECT_TRUE(RegionIs(picture, RECT{0, 0, 10, 10}, 0x090909));

    const RECT frame = {0, 0, 9, 9};
    picture.FrameRect(&frame, RGB(255, 0, 0));
    int painted = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            painted += Pixel(picture, x, y) == 0xFF0000;
    EXPECT_EQ(painted, 36);
    const RECT outside = {-5, -5, 50, 50}; // clipped to the picture's edge pixels
    picture.FrameRect(&outside, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(picture, 9, 9), 0x0000FFu);

    const RECT fill = {-3, 8, 3, 20};
    picture.FillRect(&fill, RGB(0, 255, 0));
    EXPECT_TRUE(RegionIs(picture, RECT{0, 8, 3, 10}, 0x00FF00));
    EXPECT_EQ(Pixel(picture, 3, 8), 0x090909u);
    CQN_DIB grey = Solid(2, 2, 8, 0);
    const RECT all = {0, 0, 2, 2};
    grey.FillRect(&all, RGB(255, 0, 0));
    EXPECT_TRUE(RegionIs(grey, all, 85));
    grey.FillRect(nullptr, 0);
    picture.ZeroOutPixel();
    EXPECT_TRUE(RegionIs(picture, RECT{0, 0, 10, 10}, 0));
}

TEST(DIBFill, DrawLineWorksInStorageRowsAndClips)
{
    CQN_DIB picture = Solid(6, 5, 24, 0);
    picture.DrawLine(0, 2, 3, 2, 0x00AABBCC); // 0x00RRGGBB
    // Storage row 2 of a bottom-up 5-row picture is picture row 2.
    EXPECT_TRUE(RegionIs(picture, RECT{0, 2, 4, 3}, 0xAABBCC));
    EXPECT_EQ(Pixel(picture, 4, 2), 0u);
    // Storage row 0 is the bottom row.
    picture.DrawLine(5, 0, 5, 0, 0x00010203);
    EXPECT_EQ(Pixel(picture, 5, 4), 0x010203u);
    // Lines leaving the picture are clipped.
    picture.DrawLine(-10, 1, 100, 1, 0x00FFFFFF);
    EXPECT_TRUE(RegionIs(picture, RECT{0, 3, 6, 4}, 0xFFFFFF));
    picture.DrawLine(-100000, -100000, 100000, 100000, 0x00FFFFFF);
    CQN_DIB grey = Solid(3, 3, 8, 0);
    grey.DrawLine(0, 0, 2, 0, 0xFF);
    EXPECT_TRUE(RegionIs(grey, RECT{0, 0, 3, 3}, 0));
}

TEST(DIBMasks, MasksComeFromKeysAndGreyLevels)
{
    CQN_DIB sprite = Make(3, 1, 24, [](int x, int) { return x == 1 ? 0xFF00FFu : 0x123456u; });
    CQN_DIB mask = Solid(4, 1, 8, 9);
    sprite.FillMask8FromTransparent(&mask, 1, 0, 200, RGB(255, 0, 255), 1);
    EXPECT_EQ(Pixel(mask, 2, 0), 200u);
    EXPECT_EQ(Pixel(mask, 1, 0), 9u);
    sprite.AddToAlphaFromTransparent(&mask, -1, 0, RGB(255, 0, 255), 1);
    EXPECT_EQ(Pixel(mask, 0, 0), 9u);   // under the key pixel: kept
    EXPECT_EQ(Pixel(mask, 1, 0), 0u);   // under a coloured pixel: cleared
    EXPECT_EQ(Pixel(mask, 2, 0), 200u); // under nothing
    CQN_DIB levels = Make(3, 1, 8, [](int x, int) { return uint32_t(x * 100); });
    CQN_DIB marks = Solid(3, 1, 8, 0);
    levels.FillMask8FromAlpha(&marks, 0, 0, 77, 100);
    EXPECT_EQ(Pixel(marks, 0, 0), 77u);
    EXPECT_EQ(Pixel(marks, 1, 0), 77u);
    EXPECT_EQ(Pixel(marks, 2, 0), 0u);
}

TEST(DIBMasks, CompositingThroughMasks)
{
    CQN_DIB white = Solid(4, 1, 24, 0xFFFFFF);
    CQN_DIB target = Solid(4, 1, 24, 0x102030);
    target.SetBitsFromMask24(&white, 0.0f, 0, 0, RGB(255, 0, 0));
    EXPECT_TRUE(RegionIs(target, RECT{0, 0, 4, 1}, 0x102030));
    target.SetBitsFromMask24(&white, 1.0f, 0, 0, RGB(255, 0, 0));
    EXPECT_TRUE(RegionIs(target, RECT{0, 0, 4, 1}, 0xFF0000));

    // At x = -3 the first three mask columns are skipped.
    CQN_DIB ramp = Make(4, 1, 24, [](int x, int) { return x == 3 ? 0xFFFFFFu : 0u; });
    CQN_DIB t2 = Solid(2, 1, 24, 0);
    t2.SetBitsFromMask24(&ramp, 1.0f, -3, 0, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(t2, 0, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(t2, 1, 0), 0u);

    CQN_DIB grey = Solid(2, 1, 8, 0);
    CQN_DIB half = Solid(2, 1, 24, 0x808080);
    grey.SetBitsFromMask8(&half, 1.0f, 0, 0, 255);
    EXPECT_EQ(Pixel(grey, 0, 0), 128u);

    // A picture through a mask; the picture's size also bounds the columns.
    CQN_DIB picture = Solid(1, 1, 24, 0x0000FF);
    CQN_DIB t3 = Solid(3, 1, 24, 0);
    t3.SetDIBitsWithMask24(&white, &picture, 1.0f, 1, 0);
    EXPECT_EQ(Pixel(t3, 1, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(t3, 2, 0), 0u);
    CQN_DIB g3 = Solid(3, 1, 8, 0);
    g3.SetDIBitsWithMask8(&white, &picture, 1.0f, -1, 0);
    EXPECT_EQ(Pixel(g3, 0, 0), 0u); // the picture has only one column, which lands left of the target
    g3.SetDIBitsWithMask8(&white, &picture, 0.5f, 0, 0);
    EXPECT_EQ(Pixel(g3, 0, 0), 43u); // grey 85 at t = 127.5
}

TEST(LineKernel, WalksFourConnectedPaths)
{
    struct Case
    {
        int dx, dy, length;
        std::vector<std::pair<int, int>> path; // (column, row) of each written pixel
        std::vector<int> sources;              // source pixel used at each
    } cases[] = {
        {0, 0, 0, {{0, 0}}, {0}},
        {2, 1, 0, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {0, 0, 0, 0}},
        {1, 1, 0, {{0, 0}, {0, 1}, {1, 1}}, {0, 0, 0}},
        {-3, 0, 0, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}, {0, 0, 0, 0}},
        {3, 0, 8, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 3, 6, 8}},
        {0, -2, -2, {{0, 0}, {0, -1}, {0, -2}}, {0, -1, -2}},
    };
    for (const Case& c : cases)
    {
        // A 9 x 9 field of 3-byte pixels, starting in the middle; source pixel k holds k + 10.
        BYTE field[9 * 9 * 3] = {};
        BYTE source[3 * 20];
        for (int k = 0; k < 20; ++k)
            source[3 * k] = source[3 * k + 1] = source[3 * k + 2] = BYTE(k + 10);
        const BYTE* start = c.length < 0 ? source + 3 * 9 : source;
        CopyAlongLine24(field + (4 * 9 + 4) * 3, c.dx, c.dy, start, c.length, 9 * 3);
        int written = 0;
        for (int i = 0; i < 81; ++i)
            written += field[3 * i] != 0;
        EXPECT_EQ(written, int(c.path.size())) << c.dx << "," << c.dy;
        for (size_t i = 0; i < c.path.size(); ++i)
        {
            const int at = ((4 + c.path[i].second) * 9 + 4 + c.path[i].first) * 3;
            const int base = c.length < 0 ? 9 : 0;
            EXPECT_EQ(field[at], base + c.sources[i] + 10) << c.dx << "," << c.dy << " point " << i;
        }
    }
}
