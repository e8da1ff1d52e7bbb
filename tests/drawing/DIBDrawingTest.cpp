// Pictures drawn onto 32-bit DIB sections through their own members, checked on read-back pixels:
// plain, stretched and blended drawing, the colour-keyed variants, grey drawing and skin drawing by
// an options record; and that a thousand draws leave no GDI object behind.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "IQNMemoryRC.h"
#include "QNDCLayer.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIB.h"
#include "SkinSheet.h"

using namespace drawtest;
using qntest::Image32;
using qntest::RegionIs;
using qntest::TestDib;

namespace
{
// Writes pixel (x, y) (row 0 at the top) of an 8-, 24- or 32-bit picture; value is 0xAARRGGBB.
void Put(CQN_DIB& dib, int x, int y, uint32_t value)
{
    // Multiplying before dividing gives the byte offset: pixel 2 begins at byte 6 in a 24-bit row
    // and at byte 8 in a 32-bit row.
    BYTE* p = dib.GetLinePtr(y) + x * dib.GetBitsPerPixel() / 8;
    p[0] = BYTE(value);
    p[1] = BYTE(value >> 8);
    p[2] = BYTE(value >> 16);
    if (dib.GetBitsPerPixel() == 32)
        p[3] = BYTE(value >> 24);
}

void Fill(CQN_DIB& dib, const RECT& r, uint32_t value)
{
    // Right and bottom are exclusive, as in GDI, so an empty rectangle writes nothing. The
    // rectangle must lie inside the picture, since Put checks no bounds.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            Put(dib, x, y, value);
}

// A picture whose rows carry their own number in red (row y: red = y), green 0x40, blue 0x80.
void MakeRows(CQN_DIB& dib, int bitCount, int w = 8, int h = 100)
{
    ASSERT_TRUE(dib.Create(w, h, bitCount, 0));
    // The row number fills the red byte, so rows can be told apart up to a height of 256; a larger
    // number would run into the alpha byte.
    for (int y = 0; y < h; ++y)
        Fill(dib, {0, y, w, y + 1}, 0xFF000000u | (uint32_t(y) << 16) | 0x4080);
}

// The nine-cell sheet of the generic drawing tests as a picture.
void MakeSheet(CQN_DIB& dib, int bitCount, const RECT& s, const RECT& b)
{
    ASSERT_TRUE(dib.Create(60, 40, bitCount, 0));
    // Grey surrounds the cells, so a draw that reads outside the source rectangle shows a colour
    // that belongs to no cell.
    Fill(dib, {0, 0, 60, 40}, kGrey);
    // The four cuts bound three columns. For a source from 20 to 50 with borders of 10 they are
    // 20, 30, 40 and 50; the rows are cut in the same way, and kCells is indexed row by row.
    const LONG xs[4] = {s.left, s.left + b.left, s.right - b.right, s.right};
    const LONG ys[4] = {s.top, s.top + b.top, s.bottom - b.bottom, s.bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Fill(dib, {xs[col], ys[row], xs[col + 1], ys[row + 1]}, kCells[row * 3 + col]);
}

// GoogleTest builds a new fixture for each test, so every test starts on its own background-filled
// target. Clear() does the same between the steps of one test.
class DIBDrawing : public ::testing::Test
{
  protected:
    TestDib target{120, 120, kBackground};
    // FromHandle gives a temporary MFC wrapper that does not own the DC. It is fetched anew at
    // each use, since MFC may discard temporary wrappers.
    CDC* dc() { return CDC::FromHandle(target.dc()); }
    void Clear() { FillDib(target, {0, 0, 120, 120}, kBackground); }
};
} // namespace

TEST_F(DIBDrawing, OpaquePicturesUseTheRasterOperationPremultipliedOnesTheAlpha)
{
    CQN_DIB opaque;
    ASSERT_TRUE(opaque.Create(10, 10, 24, 0));
    Fill(opaque, {0, 0, 10, 10}, 0x00336699);
    opaque.Draw(dc(), 5, 5, SRCCOPY, 128);
    // The alpha of 128 has no effect on an opaque picture, but the raster operation does:
    // NOTSRCCOPY turns 0x336699 into 0xCC9966.
    opaque.Draw(dc(), 20, 5, NOTSRCCOPY, 128);
    Image32 image = target.Read();
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, 0x336699));
    EXPECT_TRUE(RegionIs(image, {20, 5, 30, 15}, ~0x336699u & 0xFFFFFF));

    CQN_DIB premultiplied;
    ASSERT_TRUE(premultiplied.Create(10, 10, 32, 0));
    Fill(premultiplied, {0, 0, 10, 10}, 0xFFFFFFFF);
    Fill(premultiplied, {5, 0, 10, 10}, 0x80FFFFFF);
    // This call is what switches drawing from the raster operation to blending, so it must come
    // after the pixels are filled in and before the draw.
    ASSERT_TRUE(premultiplied.PremultiplyAlpha());
    // NOTSRCCOPY is now ignored. The constant alpha multiplies the pixel's own: 0x80 at 128 of 255
    // leaves about 64, which is the weight expected for the right half.
    premultiplied.Draw(dc(), 40, 5, NOTSRCCOPY, 128);
    image = target.Read();
    EXPECT_TRUE(RegionIs(image, {40, 5, 45, 15}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {45, 5, 50, 15}, qntest::Mix(0xFFFFFF, kBackground, 64), 2));
}

TEST_F(DIBDrawing, SourceRowsCountFromTheBottomAsStretchDIBitsDoes)
{
    // A part with sy = 10 and sh = 20 of a 100-row picture is rows 70..89 from the top, whether the
    // picture is copied or blended.
    for (int bitCount : {24, 32})
    {
        Clear();
        CQN_DIB rows;
        MakeRows(rows, bitCount);
        if (bitCount == 32)
        {
            // A 32-bit picture is blended once it is premultiplied. Without this step both passes
            // would test the copying path.
            ASSERT_TRUE(rows.PremultiplyAlpha());
        }
        // Counting from the bottom, the part starts 10 rows up and is 20 high, so its top row is
        // 100 - 10 - 20 = 70. It must appear upright, with row 70 on screen row 0.
        rows.Draw(dc(), 0, 0, 8, 20, 0, 10, 255);
        rows.Draw(dc(), 20, 0, 8, 100, 0, 0, 255);
        const Image32 image = target.Read();
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(uint32_t(70 + y) << 16 | 0x4080, image.rgb(3, y)) << bitCount << " row " << y;
        // Taking the whole height with sy = 0 hides the bottom-up counting, so each row must show
        // its own number. Steps of 9 reach both row 0 and row 99.
        for (int y = 0; y < 100; y += 9)
            EXPECT_EQ(uint32_t(y) << 16 | 0x4080, image.rgb(23, y)) << bitCount << " row " << y;
    }

    // Stretched: the whole picture into half the height keeps its order.
    Clear();
    CQN_DIB rows;
    MakeRows(rows, 24);
    rows.Draw(dc(), 0, 0, 8, 50, 0, 0, 8, 100, SRCCOPY, 255);
    const Image32 image = target.Read();
    // At half height, screen rows 2 and 45 come from about rows 4 and 90. Comparing the order of
    // the reds avoids depending on how the stretch picks or averages rows.
    EXPECT_LT(image.rgb(3, 2) >> 16, image.rgb(3, 45) >> 16);
}

TEST_F(DIBDrawing, WholePictureAtItsOwnSizeThroughOptions)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(12, 8, 24, 0));
    Fill(picture, {0, 0, 12, 8}, 0x00102030);
    Fill(picture, {0, 0, 6, 8}, 0x00FF00FF);
    tagsQNGUIGenericOptions o; // zero source: the whole picture
    // The target is exactly 12 x 8, so the picture is drawn unscaled and the colour edge falls at
    // 33 + 6 = 39. Without a key, magenta is an ordinary colour.
    picture.DrawGenericStruct(dc(), CRect(33, 44, 45, 52), o);
    Image32 image = target.Read();
    EXPECT_TRUE(RegionIs(image, {33, 44, 39, 52}, 0xFF00FF));
    EXPECT_TRUE(RegionIs(image, {39, 44, 45, 52}, 0x102030));
    EXPECT_TRUE(RegionIs(image, {45, 44, 60, 60}, Rgb(kBackground)));

    Clear();
    picture.DrawGenericStructTransparent(dc(), CRect(33, 44, 45, 52), o);
    image = target.Read();
    EXPECT_TRUE(RegionIs(image, {33, 44, 39, 52}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {39, 44, 45, 52}, 0x102030));

    // The record's own key, also for a 32-bit picture.
    Clear();
    CQN_DIB wide;
    ASSERT_TRUE(wide.Create(12, 8, 32, 0));
    Fill(wide, {0, 0, 12, 8}, 0xFF102030);
    Fill(wide, {6, 0, 12, 8}, 0xFF00FF00);
    // This picture is 32-bit but not premultiplied, so it is keyed and not blended. The key is now
    // green, taken from the record.
    o.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    o.transparency = RGB(0, 255, 0);
    wide.DrawGenericStruct(dc(), CRect(10, 10, 22, 18), o);
    image = target.Read();
    EXPECT_TRUE(RegionIs(image, {10, 10, 16, 18}, 0x102030));
    EXPECT_TRUE(RegionIs(image, {16, 10, 22, 18}, Rgb(kBackground)));
}

TEST_F(DIBDrawing, SkinSheetsThroughTheNineGrid)
{
    const RECT source = {20, 5, 50, 35}, borders = {10, 10, 10, 10};
    for (int bitCount : {24, 32})
    {
        Clear();
        CQN_DIB sheet;
        MakeSheet(sheet, bitCount, source, borders);
        tagsQNGUIGenericOptions o;
        o.source = source;
        o.borders = borders;
        o.center = 1;
        o.ROP = 0; // taken as SRCCOPY
        // The 30 x 30 source is spread over 100 x 60. Corners keep their 10 pixels, the top edge
        // stretches from 10 to 80 columns and the left edge from 10 to 40 rows.
        sheet.DrawGenericStruct(dc(), CRect(5, 5, 105, 65), o);
        const Image32 image = target.Read();
        EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, Rgb(kCells[kTopLeft]))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {95, 55, 105, 65}, Rgb(kCells[kBottomRight]))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop]))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {5, 15, 15, 55}, Rgb(kCells[kLeft]))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, Rgb(kCells[kCentre]))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {0, 65, 120, 120}, Rgb(kBackground))) << bitCount;
        EXPECT_TRUE(RegionIs(image, {105, 0, 120, 120}, Rgb(kBackground))) << bitCount;
    }

    // The record-building form: edge modes default to the centre mode; centre colour.
    Clear();
    CQN_DIB sheet;
    MakeSheet(sheet, 24, source, borders);
    CRect inner(0, 0, 0, 0);
    // The given centre colour replaces the centre cell, while the top edge still shows its own
    // cell although no edge modes are passed.
    sheet.DrawGeneric(dc(), CRect(5, 5, 105, 65), CRect(source), CRect(borders), 1, nullptr, &inner, RGB(1, 2, 3));
    Image32 image = target.Read();
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop])));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, 0x010203));
    CRect edges(8, 8, 8, 8); // every edge left out
    Clear();
    // DWORD(-1) stands for no centre colour, so the centre cell itself is back. The corners are
    // drawn even though each edge is left out.
    sheet.DrawGeneric(dc(), CRect(5, 5, 105, 65), CRect(source), CRect(borders), 1, &edges, nullptr, DWORD(-1));
    image = target.Read();
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, Rgb(kCells[kTopLeft])));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, Rgb(kCells[kCentre])));
}

TEST_F(DIBDrawing, PremultipliedSkinBlendsWithTheRecordsAlpha)
{
    const RECT source = {20, 5, 50, 35}, borders = {10, 10, 10, 10};
    CQN_DIB sheet;
    MakeSheet(sheet, 32, source, borders);
    ASSERT_TRUE(sheet.PremultiplyAlpha());
    tagsQNGUIGenericOptions o;
    o.source = source;
    o.borders = borders;
    o.center = 1;
    // The top edge has a mode different from the centre's. Its cell is one flat colour, so the
    // check tells that it is blended, not how it is repeated.
    o.top = 2;
    o.alpha = 128;
    o.flags = QNDIB_IMG_FLAG_TRANSPARENT; // blending wins over the key
    sheet.DrawGenericStruct(dc(), CRect(5, 5, 105, 65), o);
    Image32 image = target.Read();
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, qntest::Mix(kCells[kTopLeft], kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, qntest::Mix(kCells[kTop], kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, qntest::Mix(kCells[kCentre], kBackground, 128), 2));

    // The whole premultiplied picture at its own size blends the same way.
    Clear();
    // Resetting the record clears the source and borders, so the sheet is drawn whole and the top
    // left cell appears at its place in the sheet, (20, 5).
    o = tagsQNGUIGenericOptions();
    o.alpha = 128;
    sheet.DrawGenericStruct(dc(), CRect(0, 0, 60, 40), o);
    image = target.Read();
    EXPECT_TRUE(RegionIs(image, {20, 5, 30, 15}, qntest::Mix(kCells[kTopLeft], kBackground, 128), 2));
}

TEST_F(DIBDrawing, ColourKeysAndTolerances)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(4, 1, 24, 0));
    Put(picture, 0, 0, 0xFF00FF); // the key
    Put(picture, 1, 0, 0xFE00FF); // squared distance 1
    Put(picture, 2, 0, 0xFD00FF); // squared distance 4
    Put(picture, 3, 0, 0x00FF00);

    struct
    {
        // The measure is the squared colour distance: 0xFF to 0xFD in red gives 2 * 2 = 4. At
        // tolerance 0 the key itself still drops out, although its distance of 0 is not below 0.
        UINT tolerance;
        // Selects between two ways of drawing that differ at the limit: with tolerance 4, the
        // pixel at distance 4 is drawn when this is false and left out when it is true.
        bool noBlt;
        bool drawn[4];
    } const cases[] = {
        {0, false, {false, true, true, true}},
        {0, true, {false, true, true, true}},
        {4, false, {false, false, true, true}}, // below the tolerance is left out, at it drawn
        {4, true, {false, false, false, true}}, // at the tolerance is left out, beyond it drawn
    };
    for (const auto& c : cases)
    {
        Clear();
        picture.DrawTransparent(dc(), 10, 10, RGB(255, 0, 255), c.tolerance, c.noBlt);
        const Image32 image = target.Read();
        for (int x = 0; x < 4; ++x)
        {
            // Drawn means different from the background, so this check does not compare the colour
            // that arrived.
            const uint32_t shown = image.rgb(10 + x, 10);
            EXPECT_EQ(c.drawn[x], shown != Rgb(kBackground)) << c.tolerance << " " << c.noBlt << " " << x;
        }
        // The shared picture keeps its colours.
        EXPECT_EQ(RGB(254, 0, 255), picture.GetColorFromPoint(CPoint(1, 0)));
    }

    // The magenta form; a 32-bit picture is drawn opaque.
    Clear();
    // Without a key argument, exact magenta is left out and 0xFE00FF stays.
    picture.DrawTransparent(dc(), 10, 10);
    Image32 image = target.Read();
    EXPECT_EQ(Rgb(kBackground), image.rgb(10, 10));
    EXPECT_EQ(0xFE00FFu, image.rgb(11, 10));
    CQN_DIB wide;
    ASSERT_TRUE(wide.Create(2, 1, 32, 0));
    // Magenta in a 32-bit picture is no key for this form, even with its alpha byte at 255, so it
    // must show.
    Fill(wide, {0, 0, 2, 1}, 0xFFFF00FF);
    wide.DrawTransparent(dc(), 30, 30);
    EXPECT_EQ(0xFF00FFu, target.Read().rgb(30, 30));
}

TEST_F(DIBDrawing, ColourKeyedPartsReadStorageRows)
{
    CQN_DIB rows;
    MakeRows(rows, 24, 8, 10);
    Put(rows, 2, 9, 0x0B0B0B); // the key, in the bottom row
    // Storage rows 0..3 of a bottom-up picture are its bottom four rows; they show upright.
    rows.DrawTransparent(dc(), 50, 50, 0, 0, 8, 4, RGB(11, 11, 11));
    Image32 image = target.Read();
    // Screen row 50 + i shows picture row 6 + i: the bottom four of ten rows are 6 to 9, and they
    // are not turned upside down.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint32_t(6 + i) << 16 | 0x4080, image.rgb(0 + 50, 50 + i)) << i;
    // The key pixel sits at column 2 of picture row 9, which is the fourth row shown, so the gap
    // is at (52, 53).
    EXPECT_EQ(Rgb(kBackground), image.rgb(52, 53));

    // Reaching past the picture, or starting before it, draws nothing.
    Clear();
    // Three ways out of an 8 x 10 picture: 4 + 5 = 9 columns, 7 + 4 = 11 rows, and a start at -1.
    // Each drops the whole draw instead of clipping it.
    rows.DrawTransparent(dc(), 50, 50, 4, 0, 5, 4, RGB(11, 11, 11));
    rows.DrawTransparent(dc(), 50, 50, 0, 7, 8, 4, RGB(11, 11, 11));
    rows.DrawTransparent(dc(), 50, 50, -1, 0, 4, 4, RGB(11, 11, 11));
    EXPECT_TRUE(RegionIs(target.Read(), {0, 0, 120, 120}, Rgb(kBackground)));

    // -1 takes the picture's size.
    rows.DrawTransparent(dc(), 50, 50, 0, 0, -1, -1, RGB(11, 11, 11));
    image = target.Read();
    // The full height is drawn upright: row 0 with red 0 is at the top, and the key pixel of row 9
    // leaves its gap ten rows down, at y = 59.
    EXPECT_EQ(0x004080u, image.rgb(57, 50));
    EXPECT_EQ(Rgb(kBackground), image.rgb(52, 59));
}

TEST_F(DIBDrawing, KeyedDrawingWithConstantAlpha)
{
    CQN_DIB rows;
    MakeRows(rows, 24, 4, 6);
    Put(rows, 1, 0, 0x0A0B0C);
    // This form takes a raw HDC and a constant alpha. At 255 the picture's colours must arrive
    // exactly.
    rows.DrawTransparent24Bit(target.dc(), 10, 10, RGB(0x0A, 0x0B, 0x0C), 255);
    Image32 image = target.Read();
    EXPECT_EQ(0x004080u, image.rgb(10, 10)); // top row upright
    EXPECT_EQ(Rgb(kBackground), image.rgb(11, 10));
    EXPECT_EQ(uint32_t(5) << 16 | 0x4080, image.rgb(13, 15));

    Clear();
    rows.DrawTransparent24Bit(target.dc(), 10, 10, RGB(0x0A, 0x0B, 0x0C), 128);
    image = target.Read();
    const uint32_t bg = Rgb(kBackground);
    // The weights are 127 and 128 but the divisor is 256, so the result is slightly darker than a
    // true average: a picture value of 0x40 over 0 gives 64 * 128 / 256 = 32. The comparison is
    // exact, so the rounding here must match the drawing code.
    auto mix = [](int device, int picture) { return (device * 127 + picture * 128) / 256; };
    EXPECT_EQ(uint32_t(mix((bg >> 16) & 0xFF, 0) << 16 | mix((bg >> 8) & 0xFF, 0x40) << 8 | mix(bg & 0xFF, 0x80)),
              image.rgb(10, 10));
    EXPECT_EQ(bg, image.rgb(11, 10));
    EXPECT_EQ(bg, image.rgb(20, 20));

    Clear();
    // An alpha of 0 draws nothing, whatever the key.
    rows.DrawTransparent24Bit(target.dc(), 10, 10, 0, 0);
    EXPECT_TRUE(RegionIs(target.Read(), {0, 0, 120, 120}, bg));
}

TEST_F(DIBDrawing, GreyDrawing)
{
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(3, 1, 24, 0));
    Put(picture, 0, 0, 0x906030); // grey (0x90 + 0x60 + 0x30) / 3 = 0x60
    Put(picture, 1, 0, 0xFF0000); // grey 0x55
    Put(picture, 2, 0, 0x000000);
    struct
    {
        // 0 keeps the colours, a negative factor gives plain grey whatever its size, and 1
        // averages colour and grey: (0x90 + 0x60) / 2 = 0x78, and (0 + 0x55) / 2 = 0x2A.
        float factor;
        uint32_t first, second;
    } const cases[] = {
        {0.f, 0x906030, 0xFF0000},
        {-1.f, 0x606060, 0x555555},
        {-5.f, 0x606060, 0x555555},
        {1.f, 0x786048, 0xAA2A2A}, // (c + g) / 2
    };
    for (const auto& c : cases)
    {
        // The target is not cleared between cases because the picture overwrites the same three
        // pixels each time.
        picture.DrawGrayed(dc(), 0, 0, c.factor);
        const Image32 image = target.Read();
        EXPECT_EQ(c.first, image.rgb(0, 0)) << c.factor;
        EXPECT_EQ(c.second, image.rgb(1, 0)) << c.factor;
        EXPECT_EQ(0u, image.rgb(2, 0)) << c.factor;
    }
}

TEST_F(DIBDrawing, NothingWithoutDCOrPixels)
{
    CQN_DIB empty, picture;
    ASSERT_TRUE(picture.Create(4, 4, 24, 0));
    tagsQNGUIGenericOptions o;
    empty.Draw(dc(), 0, 0, SRCCOPY, 255);
    empty.DrawGenericStruct(dc(), CRect(0, 0, 50, 50), o);
    empty.DrawTransparent(dc(), 0, 0);
    empty.DrawGrayed(dc(), 0, 0, -1);
    picture.Draw(nullptr, 0, 0, SRCCOPY, 255);
    // The cast chooses the CDC form; a bare null would also fit the form that takes a render
    // context.
    picture.DrawGenericStruct(static_cast<CDC*>(nullptr), CRect(0, 0, 50, 50), o);
    picture.DrawTransparent(nullptr, 0, 0, RGB(0, 0, 0), 10, false);
    picture.DrawTransparent(nullptr, 0, 0, 0, 0, 4, 4, 0);
    picture.DrawPerPixelAlpha(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, 255);
    picture.DrawGrayed(nullptr, 0, 0, -1);
    picture.DrawTransparent24Bit(nullptr, 0, 0, 0, 255);
    // An opaque picture is not blended as if it had alpha.
    picture.DrawPerPixelAlpha(dc(), 0, 0, 4, 4, 0, 0, 4, 4, 255);
    // One read at the end serves for the whole list, since a single pixel drawn by any call with a
    // DC would show here.
    EXPECT_TRUE(RegionIs(target.Read(), {0, 0, 120, 120}, Rgb(kBackground)));
}

TEST_F(DIBDrawing, AThousandDrawsLeaveNoGdiObjectBehind)
{
    const RECT source = {20, 5, 50, 35}, borders = {10, 10, 10, 10};
    CQN_DIB opaque, blended;
    MakeSheet(opaque, 24, source, borders);
    MakeSheet(blended, 32, source, borders);
    ASSERT_TRUE(blended.PremultiplyAlpha());
    tagsQNGUIGenericOptions o;
    o.source = source;
    o.borders = borders;
    o.center = 2 | 4;
    o.left = 1;
    o.top = 0;
    o.inner = {32, 17, 38, 23};
    auto paint = [&](int i) {
        // Sizes run from 40 x 30 to 89 x 69 and repeat after 200 calls, so the loop meets many
        // surface sizes, among them larger ones than the two warm-up calls used.
        const CRect rect(0, 0, 40 + i % 50, 30 + i % 40);
        CQNDCLayer layer(target.dc(), &rect, true);
        CDC* layerDC = CDC::FromHandle(layer.getMemHDC());
        // Odd and even calls differ in the key flag, so both ways of drawing the opaque sheet are
        // exercised.
        o.flags = i % 2 ? QNDIB_IMG_FLAG_TRANSPARENT : 0;
        opaque.DrawGenericStruct(layerDC, rect, o);
        blended.DrawGenericStruct(layerDC, rect, o);
        opaque.DrawTransparent(layerDC, 0, 0, RGB(0, 0, 0), 10, false);
        blended.Draw(layerDC, 0, 0, SRCCOPY, 100);
        HDC out = target.dc();
        layer.bltLayerToDC(&out, &rect);
        CQNDCLayer copy(layer);
        // Composing with a copy of equal rectangle adds the layer's copy construction and
        // composition to what must release its objects.
        layer << copy;
    };
    // One even and one odd call, so both flag settings have run before the first count and their
    // lasting objects are not taken for leaks.
    paint(0); // the scratch pool fills on first use
    paint(1);
    // FromHandle leaves temporary CDC wrappers behind. They are dropped before both counts, so the
    // two compare like with like.
    CDC::DeleteTempMap();
    const AFX_GDI_COUNTS before = AfxGetGdiObjectCounts();
    for (int i = 0; i < 1000; ++i)
        paint(i);
    CDC::DeleteTempMap();
    const AFX_GDI_COUNTS after = AfxGetGdiObjectCounts();
    EXPECT_EQ(before.nBitmaps, after.nBitmaps);
    EXPECT_EQ(before.nDCs, after.nDCs);
    EXPECT_EQ(before.nBrushes, after.nBrushes);
    EXPECT_EQ(before.nFonts, after.nFonts);
    EXPECT_EQ(before.nOthers, after.nOthers);
    // If the counters stayed at zero, the equalities above would pass without proving anything.
    EXPECT_GT(before.nDCs, 0); // the pool's surfaces are counted
}

namespace
{
// A render context over a test DIB that records what it was told.
class RecordingRC : public IQNMemoryRC
{
  public:
    // Keeps a reference, so the DIB must outlive the context.
    explicit RecordingRC(TestDib& dib) : m_dib(dib) {}
    void BeginDrawing(CDC*) override {}
    void EndDrawing() override {}
    bool Blt(CDC*, const CRect*, const BltParams*) override { return false; }
    bool Blt(CDC*, const CRect*, EBltMode) override { return false; }
    // Drawing reaches the test DIB through this DC, which lets the results be read back as in the
    // other tests.
    CDC* GetDC() override { return CDC::FromHandle(m_dib.dc()); }
    bool IsBuffered() override { return true; }
    // Together with the initial -1 this gives three states, so a picture that never reports its
    // alpha can be told from one that reports false.
    void SetAlphaChannelUsed(bool used) override { alpha = used ? 1 : 0; }
    bool IsAlphaChannelUsed() override { return alpha == 1; }
    void Clear() override {}
    int alpha = -1; // not told yet

  private:
    TestDib& m_dib;
};
} // namespace

TEST_F(DIBDrawing, IntoAMemoryRenderContext)
{
    RecordingRC rc(target);
    // Set to 1 beforehand, so the 0 checked below can come just from the draw itself.
    rc.alpha = 1;
    CQN_DIB opaque;
    ASSERT_TRUE(opaque.Create(10, 10, 24, 0));
    Fill(opaque, {0, 0, 10, 10}, 0x00336699);
    opaque.Draw(&rc, 5, 5, SRCCOPY);
    EXPECT_EQ(0, rc.alpha); // an opaque picture: the context holds no alpha
    EXPECT_TRUE(RegionIs(target.Read(), {5, 5, 15, 15}, 0x336699));

    CQN_DIB premultiplied;
    ASSERT_TRUE(premultiplied.Create(10, 10, 32, 0));
    Fill(premultiplied, {0, 0, 10, 10}, 0xFFFFFFFF);
    ASSERT_TRUE(premultiplied.PremultiplyAlpha());
    // The previous draw left 0, so the 1 checked next shows that a premultiplied picture reports
    // its alpha again.
    premultiplied.Draw(&rc, 20, 5, 10, 10, 0, 0, 128);
    EXPECT_EQ(1, rc.alpha);
    EXPECT_TRUE(RegionIs(target.Read(), {20, 5, 30, 15}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));

    tagsQNGUIGenericOptions o;
    o.center = 1;
    // The source is zero, so the whole 10 x 10 picture is stretched over 40 x 20, and the options
    // form reports alpha just as Draw does.
    opaque.DrawGenericStruct(&rc, CRect(40, 40, 80, 60), o);
    EXPECT_EQ(0, rc.alpha);
    EXPECT_TRUE(RegionIs(target.Read(), {40, 40, 80, 60}, 0x336699));
    premultiplied.Draw(&rc, 0, 70, 20, 20, 0, 0, 10, 10, SRCCOPY, 255);
    EXPECT_EQ(1, rc.alpha);
    EXPECT_TRUE(RegionIs(target.Read(), {0, 70, 20, 90}, 0xFFFFFF, 1));

    // A null context must simply return. The cast selects this overload over the CDC one.
    premultiplied.Draw(static_cast<IQNMemoryRC*>(nullptr), 0, 0, SRCCOPY);
}
