// The paint double buffer on 32-bit DIB sections: surfaces, copies, blends and composition of
// layers, checked on read-back pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNDCLayer.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIB.h"
#include "SkinSheet.h"

using namespace drawtest;
using qntest::CaptureDC;
using qntest::Image32;
using qntest::RegionIs;
using qntest::TestDib;

namespace
{
// Reads the whole surface from the origin of the memory DC, because the surface starts at (0, 0)
// wherever the layer's rectangle lies. The layer must be initialised: getRect() gives null
// otherwise and is dereferenced here.
Image32 Content(CQNDCLayer& layer)
{
    const CRect* r = layer.getRect();
    return CaptureDC(layer.getMemHDC(), {0, 0, r->Width(), r->Height()});
}

// A 24-bit picture of w x h in one colour (COLORREF).
void Make24(CQN_DIB& dib, int w, int h, COLORREF color)
{
    // A failed ASSERT leaves just this helper, so the calling test would go on with the picture as
    // it is.
    ASSERT_TRUE(dib.Create(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Pixels lie as blue, green, red in memory, while a COLORREF keeps red in its lowest
            // byte, hence the three channel macros instead of a copy of the value.
            BYTE* p = dib.GetLinePtr(y) + 3 * x;
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
}

void Set24(CQN_DIB& dib, int x, int y, COLORREF color)
{
    // Nothing checks x and y, so they must lie inside the picture, and the picture must already
    // have 24-bit storage.
    BYTE* p = dib.GetLinePtr(y) + 3 * x;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}
} // namespace

TEST(DCLayer, SurfacesFromRectanglesAndHeaders)
{
    TestDib screen(60, 40, kBackground);
    FillDib(screen, {10, 10, 20, 20}, 0xFF00FF00);
    // The area is 20 x 15 and begins at the green square's corner, so in the layer's own
    // coordinates the square covers (0, 0) to (10, 10) and the rest is background.
    const CRect area(10, 10, 30, 25);

    // With true as the last argument the layer starts with the DC's pixels under the rectangle.
    // Its alpha starts at 255.
    CQNDCLayer copied(screen.dc(), &area, true);
    ASSERT_TRUE(copied.IsInitialized());
    EXPECT_EQ(255, copied.getAlpha());
    EXPECT_TRUE(copied.getRect()->EqualRect(&area));
    Image32 image = Content(copied);
    EXPECT_TRUE(RegionIs(image, {0, 0, 10, 10}, 0x00FF00));
    EXPECT_TRUE(RegionIs(image, {10, 0, 20, 15}, Rgb(kBackground)));

    CRect same(area);
    // The BYTE cast picks the constructor that takes an alpha; a plain int would convert equally
    // well to the bool of the other form. The DC's pixels are copied here too.
    CQNDCLayer withAlpha(screen.dc(), &same, BYTE(77));
    EXPECT_EQ(77, withAlpha.getAlpha());
    EXPECT_TRUE(RegionIs(Content(withAlpha), {0, 0, 10, 10}, 0x00FF00));

    // Bottom-up and top-down headers both give a zero-filled 32-bit surface.
    for (LONG height : {12L, -12L})
    {
        // The sign of the height tells just the row order. For 12 and for -12 the layer's
        // rectangle must come out as (0, 0, 16, 12).
        BITMAPINFOHEADER header = {sizeof(header), 16, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        CQNDCLayer fromHeader(screen.dc(), &header);
        ASSERT_TRUE(fromHeader.IsInitialized());
        ASSERT_NE(nullptr, fromHeader.getMemHDC());
        EXPECT_TRUE(fromHeader.getRect()->EqualRect(CRect(0, 0, 16, 12)));
        EXPECT_EQ(32, fromHeader.getBitsPerPixel());
        image = Content(fromHeader);
        for (uint32_t p : image.pixels)
            ASSERT_EQ(0u, p);
    }
    // The cast names the pointer type, so the header constructor is the one tested with null.
    CQNDCLayer none(screen.dc(), static_cast<const BITMAPINFOHEADER*>(nullptr));
    EXPECT_FALSE(none.IsInitialized());
    EXPECT_EQ(nullptr, none.getRect());

    // No DC: nothing is made, and blits from the layer draw nothing.
    CQNDCLayer noDC(nullptr, &area, true);
    // The rectangle is valid, so the missing DC alone keeps the surface from being made. The blit
    // is then checked on the part of the area to the right of the green square.
    EXPECT_EQ(nullptr, noDC.getMemHDC());
    HDC target = screen.dc();
    noDC.bltLayerToDC(&target, &area);
    EXPECT_TRUE(RegionIs(screen.Read(), {20, 10, 30, 20}, Rgb(kBackground)));
}

TEST(DCLayer, CopiesAndInvalidation)
{
    TestDib screen(40, 40, kBackground);
    const CRect area(0, 0, 20, 20);
    CQNDCLayer layer(screen.dc(), &area, true);
    // 99 differs from the initial 255, so the copy can have it only from this layer.
    layer.setAlpha(99);
    CQNDCLayer copy(layer);
    EXPECT_TRUE(copy.IsInitialized());
    EXPECT_EQ(99, copy.getAlpha());
    EXPECT_TRUE(RegionIs(Content(copy), {0, 0, 20, 20}, Rgb(kBackground)));

    CQNDCLayer empty;
    EXPECT_FALSE(empty.IsInitialized());
    EXPECT_EQ(0, empty.getAlpha());
    CQNDCLayer copyOfEmpty(empty);
    EXPECT_FALSE(copyOfEmpty.IsInitialized());
    EXPECT_EQ(nullptr, copyOfEmpty.getRect());
    // This is the call operator on a living layer, not a constructor. Taking over an empty layer
    // makes the target empty as well, although it held a surface before.
    copy(empty);
    EXPECT_FALSE(copy.IsInitialized());

    EXPECT_TRUE(layer.invalidate());
    EXPECT_FALSE(layer.IsInitialized());
    EXPECT_EQ(nullptr, layer.getMemHDC());
    // An invalidated layer can be set up again in place. The earlier alpha of 99 does not survive:
    // it is back at 255.
    layer(screen.dc(), &area);
    EXPECT_TRUE(layer.IsInitialized());
    EXPECT_EQ(255, layer.getAlpha());
}

TEST(DCLayer, BltAndBlendToADC)
{
    TestDib screen(60, 40, kBackground);
    BITMAPINFOHEADER header = {sizeof(header), 20, -10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    CQNDCLayer layer(screen.dc(), &header);
    TestDib paint(20, 10);
    FillDib(paint, {0, 0, 10, 10}, 0xFFFFFFFF);  // opaque white
    FillDib(paint, {10, 0, 20, 10}, 0x80808080); // half-transparent white, premultiplied
    // Both sides are 32-bit, so SRCCOPY carries the fourth byte along and the layer keeps the
    // alpha that the blends below depend on.
    BitBlt(layer.getMemHDC(), 0, 0, 20, 10, paint.dc(), 0, 0, SRCCOPY);

    HDC dc = screen.dc();
    const CRect at(5, 5, 25, 15);
    // A plain copy ignores alpha: the premultiplied 0x80808080 arrives as the grey 0x808080 and no
    // background shows through.
    layer.bltLayerToDC(&dc, &at);
    Image32 image = screen.Read();
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, 0xFFFFFF));
    EXPECT_TRUE(RegionIs(image, {15, 5, 25, 15}, 0x808080));

    // A source whose left and top are negative is read from 0.
    FillDib(screen, {0, 0, 60, 40}, kBackground);
    const CRect from(-5, -5, 20, 10);
    // The source is cut to (0, 0, 20, 10), exactly the layer's size, so it lands unscaled on the
    // 20 x 10 target. Had the -5 counted, the picture would be shifted or scaled and the edge at x
    // = 15 would move.
    layer.blendLayerToDC(&dc, &at, &from, false);
    image = screen.Read();
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, 0xFFFFFF, 1));
    EXPECT_TRUE(RegionIs(image, {15, 5, 25, 15}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));

    // Wider or taller than the layer: nothing.
    FillDib(screen, {0, 0, 60, 40}, kBackground);
    // One column more than the layer's 20 is enough to drop the whole draw; it is not clipped to
    // the part that exists.
    const CRect tooWide(0, 0, 21, 10);
    layer.blendLayerToDC(&dc, &at, &tooWide, false);
    EXPECT_TRUE(RegionIs(screen.Read(), {0, 0, 60, 40}, Rgb(kBackground)));

    // The three-argument form goes to the layer's position, whatever the rectangle says.
    layer.setAlpha(128);
    // The 20 x 10 layer lands on (30, 20) to (50, 30), and its opaque white half ends at x = 40.
    // There the layer's constant alpha of 128 alone decides the mix.
    layer.setPosition(30, 20);
    const CRect ignored(0, 0, 1, 1);
    layer.blendLayerToDC(&dc, &ignored, true);
    image = screen.Read();
    EXPECT_TRUE(RegionIs(image, {0, 0, 60, 20}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {30, 20, 40, 30}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));
    // A null DC and a null rectangle must simply return; no pixels are read before the screen is
    // filled again.
    layer.blendLayerToDC(nullptr, &ignored, true);
    layer.blendLayerToDC(&dc, nullptr, true);

    // Without the platform's blend the layer is copied.
    FillDib(screen, {0, 0, 60, 40}, kBackground);
    // The switch belongs to no layer and outlasts the call, so it has to be turned on again before
    // other blends run. The layer's alpha is still 128 here, yet the copy shows 0x808080 unmixed.
    QNGUI_EnableAlphaBlending(0);
    layer.blendLayerToDC(&dc, &at, &from, false);
    QNGUI_EnableAlphaBlending(1);
    EXPECT_TRUE(RegionIs(screen.Read(), {15, 5, 25, 15}, 0x808080));
}

TEST(DCLayer, ComposingLayersOfEqualRectangles)
{
    TestDib screen(40, 40, kBackground);
    const CRect area(0, 0, 20, 20);
    TestDib white(20, 20, 0xFFFFFFFF);

    struct
    {
        // Both alphas matter. The receiving layer's 0 keeps its content unchanged even though the
        // other layer has 128.
        BYTE thisAlpha, otherAlpha;
        POINT otherPosition;
        bool blending;
        uint32_t expected;
    } const cases[] = {
        {255, 255, {0, 0}, true, 0xFFFFFF},
        {255, 128, {0, 0}, true, qntest::Mix(0xFFFFFF, kBackground, 128)},
        {255, 128, {0, 0}, false, qntest::Mix(0xFFFFFF, kBackground, 128)}, // the software blend
        {0, 128, {0, 0}, true, Rgb(kBackground)},
        {255, 255, {3, 0}, true, Rgb(kBackground)}, // a position off the origin: nothing at all
    };
    for (const auto& c : cases)
    {
        // The receiver starts with the background from the screen; the other layer is made without
        // that copy and gets its white pixels from the blit below.
        CQNDCLayer mine(screen.dc(), &area, true);
        CQNDCLayer other(screen.dc(), &area, false);
        BitBlt(other.getMemHDC(), 0, 0, 20, 20, white.dc(), 0, 0, SRCCOPY);
        mine.setAlpha(c.thisAlpha);
        other.setAlpha(c.otherAlpha);
        other.setPosition(c.otherPosition.x, c.otherPosition.y);
        // The switch is set around the composition alone, so each row picks its own blend path and
        // the next one starts from the normal setting.
        QNGUI_EnableAlphaBlending(c.blending ? 1 : 0);
        mine << other;
        QNGUI_EnableAlphaBlending(1);
        // The alphas are cast to int because a BYTE would be printed as a character.
        EXPECT_TRUE(RegionIs(Content(mine), {0, 0, 20, 20}, c.expected, 2))
            << int(c.thisAlpha) << " " << int(c.otherAlpha) << " " << c.blending;
    }
}

TEST(DCLayer, ComposingASmallerLayerAtItsPosition)
{
    TestDib screen(40, 40, kBackground);
    // Rectangles of different size take another path than equal ones: here the position places the
    // smaller layer, whereas with equal rectangles a position off the origin draws nothing.
    const CRect big(0, 0, 30, 30), small(0, 0, 10, 10);
    TestDib paint(10, 10, 0xFFFFFFFF);
    FillDib(paint, {0, 0, 5, 10}, kMagenta);

    for (BYTE alpha : {BYTE(255), BYTE(128)})
    {
        CQNDCLayer mine(screen.dc(), &big, true);
        CQNDCLayer other(screen.dc(), &small, false);
        BitBlt(other.getMemHDC(), 0, 0, 10, 10, paint.dc(), 0, 0, SRCCOPY);
        other.setAlpha(alpha);
        // The 10 x 10 layer covers (12, 8) to (22, 18). Its magenta half is 5 columns wide, so the
        // colours change at x = 17.
        other.setPosition(12, 8);
        mine << other;
        const Image32 image = Content(mine);
        EXPECT_TRUE(RegionIs(image, {0, 0, 30, 8}, Rgb(kBackground)));
        EXPECT_TRUE(RegionIs(image, {0, 0, 12, 30}, Rgb(kBackground)));
        if (alpha == 255)
        {
            // A plain copy: magenta too.
            EXPECT_TRUE(RegionIs(image, {12, 8, 17, 18}, 0xFF00FF));
            EXPECT_TRUE(RegionIs(image, {17, 8, 22, 18}, 0xFFFFFF));
        }
        else
        {
            // At an alpha below 255 magenta acts as a key and the receiver shows through, unlike
            // in the plain copy above.
            EXPECT_TRUE(RegionIs(image, {12, 8, 17, 18}, Rgb(kBackground), 1));
            EXPECT_TRUE(RegionIs(image, {17, 8, 22, 18}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));
        }
        EXPECT_TRUE(RegionIs(image, {22, 0, 30, 30}, Rgb(kBackground)));
    }

    // A position beyond this layer: nothing.
    CQNDCLayer mine(screen.dc(), &big, true);
    CQNDCLayer other(screen.dc(), &small, false);
    // The receiver's columns are 0 to 29, so x = 30 is the first position wholly outside it.
    other.setPosition(30, 0);
    mine << other;
    EXPECT_TRUE(RegionIs(Content(mine), {0, 0, 30, 30}, Rgb(kBackground)));
}

// A layer stands for a rectangle of its DC anywhere, not only at the origin: its copies and its
// compositions take the rectangle's size, never its right and bottom edges.
TEST(DCLayer, LayersOfARectangleAwayFromTheOrigin)
{
    TestDib screen(400, 300, kBackground);
    // The edges are far larger than the size. Code that took right and bottom for width and height
    // would make a 320 x 220 surface instead of 20 x 20.
    const CRect area(300, 200, 320, 220);
    FillDib(screen, area, 0xFF00FF00);
    // Asks GDI for the bitmap selected into the memory DC, so the real surface is measured and not
    // the rectangle the layer reports. The zeroed record makes a failed query give 0 x 0.
    const auto surface = [](const CQNDCLayer& layer) {
        BITMAP described = {};
        ::GetObject(::GetCurrentObject(layer.getMemHDC(), OBJ_BITMAP), sizeof(described), &described);
        return CSize(described.bmWidth, described.bmHeight);
    };
    CQNDCLayer layer(screen.dc(), &area, true);
    ASSERT_EQ(surface(layer), CSize(20, 20));
    CQNDCLayer copy(layer);
    EXPECT_EQ(surface(copy), CSize(20, 20));
    EXPECT_TRUE(RegionIs(Content(copy), {0, 0, 20, 20}, 0x00FF00));

    // Composed whole, through the platform's blend and in software; and with magenta left out.
    TestDib white(20, 20, 0xFFFFFFFF);
    FillDib(white, {0, 0, 20, 10}, kMagenta);
    for (const bool blending : {true, false})
    {
        // A fresh copy for each pass keeps the first blend out of the second pass's result.
        CQNDCLayer mine(layer);
        CQNDCLayer other(screen.dc(), &area, false);
        BitBlt(other.getMemHDC(), 0, 0, 20, 20, white.dc(), 0, 0, SRCCOPY);
        other.setAlpha(128);
        QNGUI_EnableAlphaBlending(blending ? 1 : 0);
        mine << other;
        QNGUI_EnableAlphaBlending(1);
        // Just the white lower half is compared; the magenta half is left to the keyed copy below.
        EXPECT_TRUE(RegionIs(Content(mine), {0, 10, 20, 20}, qntest::Mix(0xFFFFFF, 0x00FF00, 128), 2)) << blending;
    }
    CQNDCLayer mine(layer);
    CQNDCLayer other(screen.dc(), &area, false);
    BitBlt(other.getMemHDC(), 0, 0, 20, 20, white.dc(), 0, 0, SRCCOPY);
    mine <<= other;
    EXPECT_TRUE(RegionIs(Content(mine), {0, 0, 20, 10}, 0x00FF00));
    EXPECT_TRUE(RegionIs(Content(mine), {0, 10, 20, 20}, 0xFFFFFF));

    // A smaller layer away from the origin, blended at its position.
    const CRect corner(390, 290, 400, 300);
    CQNDCLayer small(screen.dc(), &corner, false);
    TestDib paint(10, 10, 0xFFFFFFFF);
    BitBlt(small.getMemHDC(), 0, 0, 10, 10, paint.dc(), 0, 0, SRCCOPY);
    small.setAlpha(128);
    // The position counts inside the target layer. The small layer's own rectangle at (390, 290)
    // gives its size and must not shift it, so it covers (5, 5) to (15, 15).
    small.setPosition(5, 5);
    CQNDCLayer target(layer);
    target << small;
    const Image32 image = Content(target);
    EXPECT_TRUE(RegionIs(image, {0, 0, 20, 5}, 0x00FF00));
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, qntest::Mix(0xFFFFFF, 0x00FF00, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 5, 20, 20}, 0x00FF00));
}

TEST(DCLayer, TransparentCopyLeavesMagentaOut)
{
    TestDib screen(40, 40, kBackground);
    const CRect area(0, 0, 20, 20);
    CQNDCLayer mine(screen.dc(), &area, true);
    CQNDCLayer other(screen.dc(), &area, false);
    TestDib paint(20, 20, 0xFF00FF00);
    FillDib(paint, {0, 0, 20, 10}, kMagenta);
    BitBlt(other.getMemHDC(), 0, 0, 20, 20, paint.dc(), 0, 0, SRCCOPY);
    // The keyed copy skips magenta source pixels, so the receiver keeps its background in the
    // upper half.
    mine <<= other;
    const Image32 image = Content(mine);
    EXPECT_TRUE(RegionIs(image, {0, 0, 20, 10}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {0, 10, 20, 20}, 0x00FF00));
}

TEST(DCLayer, LayersFromPictures)
{
    TestDib screen(10, 10);
    CQN_DIB picture;
    Make24(picture, 8, 6, RGB(10, 20, 30));
    Set24(picture, 1, 1, RGB(255, 0, 255));
    Set24(picture, 2, 1, RGB(254, 0, 255)); // near the key: kept, the key is matched exactly

    CQNDCLayer keyed(screen.dc(), picture);
    ASSERT_TRUE(keyed.IsInitialized());
    EXPECT_TRUE(keyed.getRect()->EqualRect(CRect(0, 0, 8, 6)));
    Image32 image = Content(keyed);
    // The exact key colour becomes a zero pixel in the surface, while its neighbour, one step away
    // in red, stays as it was.
    EXPECT_EQ(0u, image.rgb(1, 1));
    EXPECT_EQ(0xFE00FFu, image.rgb(2, 1));
    EXPECT_EQ(0x0A141Eu, image.rgb(0, 0));
    EXPECT_EQ(0x0A141Eu, image.rgb(7, 5));

    // The form with an alpha applies no key, so the magenta pixel stays magenta.
    CQNDCLayer opaque(screen.dc(), picture, BYTE(40));
    EXPECT_EQ(40, opaque.getAlpha());
    image = Content(opaque);
    EXPECT_EQ(0xFF00FFu, image.rgb(1, 1));

    // Re-initialised from a picture passed by value.
    opaque(screen.dc(), picture);
    EXPECT_EQ(255, opaque.getAlpha());
    EXPECT_EQ(0u, Content(opaque).rgb(1, 1));

    // A picture without pixels: no surface, but the layer counts as initialised.
    CQN_DIB empty;
    // Being initialised therefore does not promise a surface: code that draws must look at the
    // memory DC as well.
    CQNDCLayer fromEmpty(screen.dc(), empty);
    EXPECT_TRUE(fromEmpty.IsInitialized());
    EXPECT_EQ(nullptr, fromEmpty.getMemHDC());
}

TEST(DCLayer, ContentAsPicture)
{
    TestDib screen(10, 10);
    BITMAPINFOHEADER header = {sizeof(header), 6, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    CQNDCLayer layer(screen.dc(), &header);
    TestDib paint(6, 4, 0x11223344);
    FillDib(paint, {0, 0, 6, 1}, 0x55667788); // the top row
    BitBlt(layer.getMemHDC(), 0, 0, 6, 4, paint.dc(), 0, 0, SRCCOPY);
    CQN_DIB picture;
    ASSERT_TRUE(layer.getContentAsDIB(picture, 32));
    ASSERT_EQ(6, picture.GetWidth());
    ASSERT_EQ(4, picture.GetHeight());
    EXPECT_EQ(0x55667788u, *reinterpret_cast<const uint32_t*>(picture.GetLinePtr(0)));
    // Byte 20 is the sixth 4-byte pixel, so this is the last pixel of the bottom row. Together
    // with the top row it shows that rows are not flipped and that the alpha byte survives.
    EXPECT_EQ(0x11223344u, *reinterpret_cast<const uint32_t*>(picture.GetLinePtr(3) + 20));
    // The layer still draws after the read.
    HDC dc = screen.dc();
    const CRect at(0, 0, 6, 4);
    layer.bltLayerToDC(&dc, &at);
    EXPECT_EQ(0x667788u, screen.Read().rgb(0, 0));

    CQNDCLayer empty;
    EXPECT_FALSE(empty.getContentAsDIB(picture, 32));
}
