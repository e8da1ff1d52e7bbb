// Generic skin drawing on 32-bit DIB sections, checked on the pixels read back: cells by mode,
// inner piece, centre colour, colour key, constant alpha, raster operation and the strategy fallback.
#include <windows.h>

#include <gtest/gtest.h>

#include "QNGUIGenericDrawing.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIBTypes.h"
#include "SkinSheet.h"

using namespace drawtest;
using qntest::Image32;
using qntest::RegionIs;
using qntest::TestDib;

namespace
{
// Source (20, 5, 50, 35) of a 60 x 40 sheet, 10-pixel borders, drawn into (5, 5, 105, 65) of 120 x 80.
class GenericDrawing : public ::testing::Test
{
  protected:
    // The source starts at (20, 5), not at the sheet's origin, so a draw that ignored source.left
    // or source.top would read other pixels. With 10-pixel borders the centre cell is (30, 15, 40,
    // 25) on the sheet.
    const RECT source = {20, 5, 50, 35};
    const RECT borders = {10, 10, 10, 10};
    // The 10-pixel borders keep their width here, which leaves the centre at (15, 15, 95, 55): the
    // 10 x 10 source centre has to cover 80 x 40. The expected rectangles in the tests follow from
    // these numbers.
    const CRect target = CRect(5, 5, 105, 65);
    TestDib sheet{60, 40};
    TestDib dst{120, 80, kBackground};

    // Google Test builds a new fixture for each test, so a test may repaint the sheet or the
    // target without affecting the next one. Within a single test nothing is reset, which is why
    // several of them refill dst themselves.
    void SetUp() override { PaintNineCells(sheet, source, borders, kCells); }

    // Sets only the source, the borders and the centre mode. The four edge modes keep their
    // default of 0, which means "use the centre mode", so Options(QNDIB_IMG_STRETCH) stretches the
    // edges as well.
    tagsQNGUIGenericOptions Options(int mode) const
    {
        tagsQNGUIGenericOptions o;
        o.source = source;
        o.borders = borders;
        o.center = static_cast<unsigned short>(mode);
        return o;
    }

    // Draws from the sheet into the fixed target and passes the library's result on. A non-zero
    // useAlpha asks for the alpha path, so tests that leave it out check plain or colour-keyed
    // drawing.
    bool Draw(const tagsQNGUIGenericOptions& o, BYTE useAlpha = 0)
    {
        return QNGUI_DrawGenericOptions(dst.dc(), &target, sheet.dc(), &o, useAlpha);
    }

    // Everything outside the target still shows the background.
    ::testing::AssertionResult OutsideUntouched(const Image32& image) const
    {
        // The left and right bands run the full height and so overlap the top and bottom ones.
        // Together the four cover each pixel outside (5, 5, 105, 65).
        const RECT bands[] = {{0, 0, 120, 5}, {0, 65, 120, 80}, {0, 0, 5, 80}, {105, 0, 120, 80}};
        for (const RECT& r : bands)
            if (auto result = RegionIs(image, r, Rgb(kBackground)); !result)
                return result;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult CornersDrawn(const Image32& image) const
    {
        // Corners are 10 x 10 in both source and target, so they are copied at natural size
        // whatever the edge and centre modes are. That lets every mode test reuse this check with
        // the same colours.
        const struct
        {
            RECT r;
            int cell;
        } corners[] = {{{5, 5, 15, 15}, kTopLeft},
                       {{95, 5, 105, 15}, kTopRight},
                       {{5, 55, 15, 65}, kBottomLeft},
                       {{95, 55, 105, 65}, kBottomRight}};
        for (const auto& c : corners)
            if (auto result = RegionIs(image, c.r, Rgb(kCells[c.cell])); !result)
                return result;
        return ::testing::AssertionSuccess();
    }
};

// Two colours side by side (or one above the other) in one cell make tiling visible.
void SplitCell(TestDib& dib, const RECT& cell, bool across, uint32_t first, uint32_t second)
{
    // GDI may batch drawing calls, so pending ones have to finish before the memory of a DIB
    // section is accessed directly.
    GdiFlush();
    // Both halves start as the whole cell and only the shared side moves to the middle: (30, 5,
    // 40, 15) split across gives columns 30..35 and 35..40.
    RECT a = cell, b = cell;
    if (across)
        a.right = b.left = (cell.left + cell.right) / 2;
    else
        a.bottom = b.top = (cell.top + cell.bottom) / 2;
    FillDib(dib, a, first);
    FillDib(dib, b, second);
}

} // namespace

TEST_F(GenericDrawing, StretchFillsEveryCellAndNothingOutside)
{
    // The edge modes are 0 and take over the stretch mode. Each cell is a single colour, so
    // stretching it leaves that colour exact, as long as no pixel of a neighbouring cell is
    // sampled; that is why no tolerance is given.
    ASSERT_TRUE(Draw(Options(QNDIB_IMG_STRETCH)));
    const Image32 image = dst.Read();
    EXPECT_TRUE(OutsideUntouched(image));
    EXPECT_TRUE(CornersDrawn(image));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop])));
    EXPECT_TRUE(RegionIs(image, {15, 55, 95, 65}, Rgb(kCells[kBottom])));
    EXPECT_TRUE(RegionIs(image, {5, 15, 15, 55}, Rgb(kCells[kLeft])));
    EXPECT_TRUE(RegionIs(image, {95, 15, 105, 55}, Rgb(kCells[kRight])));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, Rgb(kCells[kCentre])));
}

TEST_F(GenericDrawing, EdgeModesStretchTileAcrossTileDownNaturalAndLeaveOut)
{
    const uint32_t a = 0xFF112233, b = 0xFF445566;
    SplitCell(sheet, {30, 5, 40, 15}, true, a, b);   // top edge: two halves across
    SplitCell(sheet, {20, 15, 30, 25}, false, a, b); // left edge: two halves down

    // topAt: colour of column x of the top strip (15..95); leftAt: of row y of the left strip (15..55);
    // kSkip where stretching blends the two halves.
    constexpr uint32_t kSkip = 0xFFFFFFFF;
    // The expectations are lambdas without captures, because only those convert to plain function
    // pointers; the two split colours are therefore passed in as parameters.
    struct
    {
        int edgeMode, centreMode;
        // x is a column of the target image, not an offset into the strip. Stretched, the halves
        // meet at 55 and one source pixel covers 8 columns, so 45..65 is skipped. At natural size,
        // a fills 15..20 and b fills 20..25.
        uint32_t (*topAt)(int x, uint32_t a, uint32_t b);
        // The same for rows. The left strip is 40 high, so one source pixel covers 4 rows, the
        // halves meet at 35 and 30..40 is skipped.
        uint32_t (*leftAt)(int y, uint32_t a, uint32_t b);
        // Already reduced by Rgb, unlike the values of topAt and leftAt, which are reduced where
        // they are compared.
        uint32_t centre;
    } const cases[] = {
        {QNDIB_IMG_STRETCH, QNDIB_IMG_STRETCH,
         [](int x, uint32_t p, uint32_t q) { return x < 45    ? p
                                                    : x >= 65 ? q
                                                              : kSkip; },
         [](int y, uint32_t p, uint32_t q) { return y < 30    ? p
                                                    : y >= 40 ? q
                                                              : kSkip; }, Rgb(kCells[kCentre])},
        {QNDIB_IMG_TILEX, QNDIB_IMG_STRETCH, [](int x, uint32_t p, uint32_t q) { return (x - 15) % 10 < 5 ? p : q; },
         // Tiling across leaves the left strip's content 10 pixels high: what is below is zero.
         [](int y, uint32_t p, uint32_t q) { return y < 20   ? p
                                                    : y < 25 ? q
                                                             : 0u; }, Rgb(kCells[kCentre])},
        {QNDIB_IMG_TILEY, QNDIB_IMG_STRETCH, [](int x, uint32_t p, uint32_t q) { return x < 20   ? p
                                                                                        : x < 25 ? q
                                                                                                 : 0u; },
         [](int y, uint32_t p, uint32_t q) { return (y - 15) % 10 < 5 ? p : q; }, Rgb(kCells[kCentre])},
        // Edge mode 0 takes the centre mode 8 after the test against 8: natural size, the centre left out.
        {QNDIB_IMG_NOSTRETCH, QNDIB_IMG_SPARE,
         [](int x, uint32_t p, uint32_t q) { return x < 20   ? p
                                                    : x < 25 ? q
                                                             : 0u; },
         [](int y, uint32_t p, uint32_t q) { return y < 20   ? p
                                                    : y < 25 ? q
                                                             : 0u; }, Rgb(kBackground)},
        {QNDIB_IMG_SPARE, QNDIB_IMG_STRETCH, [](int, uint32_t, uint32_t) { return Rgb(kBackground); },
         [](int, uint32_t, uint32_t) { return Rgb(kBackground); }, Rgb(kCells[kCentre])},
    };
    for (const auto& c : cases)
    {
        // All cases share one target. Without this refill a left-out edge or centre would still
        // show the previous case's pixels instead of the background.
        FillDib(dst, {0, 0, 120, 80}, kBackground);
        tagsQNGUIGenericOptions o = Options(c.centreMode);
        // One mode goes to all four edges, but only the top and left cells are split into two
        // colours, so only those two strips are checked pixel by pixel below.
        o.left = o.top = o.right = o.bottom = c.edgeMode;
        ASSERT_TRUE(Draw(o)) << c.edgeMode;
        const Image32 image = dst.Read();
        EXPECT_TRUE(OutsideUntouched(image)) << c.edgeMode;
        EXPECT_TRUE(CornersDrawn(image)) << c.edgeMode;
        EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, c.centre)) << c.edgeMode;
        // Every column has one colour over the strip's full height of 10, so a one-pixel-wide
        // rectangle per column is enough to find where a tile begins or ends.
        for (int x = 15; x < 95; ++x)
        {
            if (const uint32_t expected = c.topAt(x, a, b); expected != kSkip)
            {
                EXPECT_TRUE(RegionIs(image, {x, 5, x + 1, 15}, Rgb(expected))) << "mode " << c.edgeMode;
            }
        }
        for (int y = 15; y < 55; ++y)
        {
            if (const uint32_t expected = c.leftAt(y, a, b); expected != kSkip)
            {
                EXPECT_TRUE(RegionIs(image, {5, y, 15, y + 1}, Rgb(expected))) << "mode " << c.edgeMode;
            }
        }
    }
}

TEST_F(GenericDrawing, TilingBothWaysAndTheLastTileCut)
{
    const uint32_t a = 0xFF112233, b = 0xFF445566;
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_TILEX | QNDIB_IMG_TILEY);
    // The wider right border is matched by 5 more source columns in the next statement: 35 - 10 -
    // 15 leaves a centre of 10, while the target keeps 100 - 10 - 15 = 75.
    o.borders = {10, 10, 15, 10}; // centre 10 wide in the source...
    o.source = {20, 5, 55, 35};
    // SetUp painted the cells for the old borders, so they are painted again for the new ones.
    // This has to come before SplitCell, as it repaints the centre too.
    PaintNineCells(sheet, o.source, o.borders, kCells);
    SplitCell(sheet, {30, 15, 40, 25}, true, a, b); // the centre: two halves across
    ASSERT_TRUE(Draw(o));                           // ...and 75 wide in the target (15..90): tiles end cut at 5 pixels
    const Image32 image = dst.Read();
    // Seven whole tiles reach from 15 to 85. The eighth has room for 5 columns, so only its first
    // half, colour a, appears before the right strip starts at 90.
    for (int x = 15; x < 90; ++x)
        EXPECT_TRUE(RegionIs(image, {x, 15, x + 1, 55}, Rgb((x - 15) % 10 < 5 ? a : b))) << x;
    EXPECT_TRUE(RegionIs(image, {90, 15, 105, 55}, Rgb(kCells[kRight])));
}

TEST_F(GenericDrawing, CentreColourAndSparedCentre)
{
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    // A COLORREF holds red in its lowest byte, whereas a 32-bit DIB pixel holds blue there.
    // RGB(0x12, 0x34, 0x56) is therefore read back as 0x123456, and a fill that skipped the
    // conversion would show 0x563412.
    o.centerColor = RGB(0x12, 0x34, 0x56);
    ASSERT_TRUE(Draw(o));
    Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, 0x123456));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop])));

    // Tiling modes are filled with the colour too; a spared centre stays untouched whatever the colour.
    for (int mode : {QNDIB_IMG_TILEX, QNDIB_IMG_TILEY, QNDIB_IMG_SPARE})
    {
        FillDib(dst, {0, 0, 120, 80}, kBackground);
        o.center = static_cast<unsigned short>(mode);
        // The edges get their own mode here. Left at 0 they would follow the centre mode, which
        // changes on each pass.
        o.left = o.top = o.right = o.bottom = QNDIB_IMG_STRETCH;
        ASSERT_TRUE(Draw(o));
        image = dst.Read();
        EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, mode == QNDIB_IMG_SPARE ? Rgb(kBackground) : 0x123456)) << mode;
        EXPECT_TRUE(CornersDrawn(image));
    }
}

TEST_F(GenericDrawing, InnerPieceKeepsItsNaturalSize)
{
    TestDib strip(100, 20);
    FillDib(strip, {0, 0, 40, 20}, 0xFF110000);
    FillDib(strip, {40, 0, 60, 20}, 0xFF002200);
    FillDib(strip, {60, 0, 100, 20}, 0xFF000033);
    FillDib(strip, {45, 5, 55, 15}, 0xFFFFFFFF); // a mark that stretching would widen
    TestDib wide(200, 20, kBackground);
    tagsQNGUIGenericOptions o;
    o.source = {0, 0, 100, 20};
    // The piece keeps its 20-pixel width and its middle is placed in proportion: (40 + 10) * 200 /
    // 100 - 10 = 90, so it lands at 90..110. The parts on either side stretch from 40 to 90 pixels
    // each.
    o.inner = {40, 0, 60, 20};
    o.center = QNDIB_IMG_STRETCH;
    const CRect to(0, 0, 200, 20);
    ASSERT_TRUE(QNGUI_DrawGenericOptions(wide.dc(), &to, strip.dc(), &o, 0));
    const Image32 image = wide.Read();
    EXPECT_TRUE(RegionIs(image, {0, 0, 90, 20}, 0x110000));
    EXPECT_TRUE(RegionIs(image, {90, 0, 110, 5}, 0x002200));
    // The mark starts 5 pixels into the inner piece, so it belongs at 90 + 5 = 95 and is still 10
    // wide. Stretched with the whole strip it would have covered 90..110.
    EXPECT_TRUE(RegionIs(image, {95, 5, 105, 15}, 0xFFFFFF));
    EXPECT_TRUE(RegionIs(image, {110, 0, 200, 20}, 0x000033));
}

TEST_F(GenericDrawing, ColourKeyLeavesKeyPixelsAndSparedPartsTransparent)
{
    // Fills the centre cell with the key colour. The transparency field is not set for the first
    // draw, so that draw also checks that the default key is magenta.
    FillDib(sheet, {30, 15, 40, 25}, kMagenta);
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    ASSERT_TRUE(Draw(o));
    Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, Rgb(kBackground)));
    EXPECT_TRUE(CornersDrawn(image));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop])));
    EXPECT_TRUE(OutsideUntouched(image));

    // Another key: magenta is drawn, the key colour is left out; a spared edge shows the background.
    PaintNineCells(sheet, source, borders, kCells);
    // The first draw left its edges and corners in the target. They have to go, or the keyed top
    // edge and the spared left edge could not be told from old pixels.
    FillDib(dst, {0, 0, 120, 80}, kBackground);
    o.transparency = RGB(0, 0xC0, 0); // kCells[kTop]
    o.left = QNDIB_IMG_SPARE;
    ASSERT_TRUE(Draw(o));
    image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {5, 15, 15, 55}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, Rgb(kCells[kCentre])));
}

TEST_F(GenericDrawing, ConstantAlphaAppliesOnceToEveryCell)
{
    // Opaque premultiplied pixels; the top edge tiles, the centre stretches, the corners are copied.
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    // The three modes take different routes: a tiled cell is first built up in a scratch bitmap, a
    // stretched one can go straight to the target. The alpha must end up the same in both.
    o.top = QNDIB_IMG_TILEX;
    o.bottom = QNDIB_IMG_TILEX | QNDIB_IMG_TILEY | QNDIB_IMG_STRETCH;
    // Applied once, 128 gives the skin a weight of about a half. Applied both when filling the
    // scratch bitmap and when copying it out, it would drop to 128 * 128 / 255, about 64, far
    // beyond the tolerance of 2 that allows for rounding.
    o.alpha = 128;
    ASSERT_TRUE(Draw(o, 1));
    const Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {5, 5, 15, 15}, qntest::Mix(kCells[kTopLeft], kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, qntest::Mix(kCells[kTop], kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 55, 95, 65}, qntest::Mix(kCells[kBottom], kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, qntest::Mix(kCells[kCentre], kBackground, 128), 2));
    EXPECT_TRUE(OutsideUntouched(image));
}

TEST_F(GenericDrawing, PerPixelAlphaOfPremultipliedSkin)
{
    // Half-transparent premultiplied white in the centre, fully transparent on the right edge.
    FillDib(sheet, {30, 15, 40, 25}, 0x80808080);
    // With zero colour and zero alpha a premultiplied blend adds nothing and keeps the whole
    // destination, so the right edge is compared with the background exactly.
    FillDib(sheet, {40, 15, 50, 25}, 0x00000000);
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.flags = QNDIB_IMG_FLAG_TRANSPARENT; // the alpha path wins: no colour key
    ASSERT_TRUE(Draw(o, 1));
    const Image32 image = dst.Read();
    // White at alpha 128 is stored premultiplied as 0x80 per channel. The blend adds it as it is
    // to 127/255 of the background, which equals mixing pure white at 128. Multiplying by the
    // alpha again would come out darker.
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));
    EXPECT_TRUE(RegionIs(image, {95, 15, 105, 55}, Rgb(kBackground)));
    EXPECT_TRUE(CornersDrawn(image));
}

TEST_F(GenericDrawing, WithBlendingSwitchedOffTheBitBltStrategyDrawsOpaque)
{
    FillDib(sheet, {30, 15, 40, 25}, 0x80808080);
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.alpha = 100;
    // The switch takes no DC or options, so it outlasts this draw. The result is kept in a
    // variable and asserted only after blending is on again, because a failing ASSERT_TRUE leaves
    // the test at once and would skip the restoring call.
    QNGUI_EnableAlphaBlending(0);
    const bool drawn = Draw(o, 1);
    QNGUI_EnableAlphaBlending(1);
    ASSERT_TRUE(drawn);
    const Image32 image = dst.Read();
    // The stored bytes arrive unchanged: neither the pixels' own alpha of 0x80 nor the constant
    // alpha of 100 has any effect on this path.
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, 0x808080));
    EXPECT_TRUE(CornersDrawn(image));
    EXPECT_TRUE(RegionIs(image, {15, 5, 95, 15}, Rgb(kCells[kTop])));
}

// The copies a control makes itself go through the strategy the last draw chose; the blending one
// fails while the host has blending off, and the plain copy takes over.
TEST_F(GenericDrawing, DirectCopiesFallBackToThePlainStrategyWhenBlendingIsOff)
{
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.alpha = 100;
    // This draw has to run while blending is still on, since it selects the strategy that the
    // direct copies below use. It also paints the target, hence the refill before them.
    ASSERT_TRUE(Draw(o, 1)); // leaves the blending strategy current
    FillDib(sheet, {30, 15, 40, 25}, 0x80808080);
    FillDib(dst, {0, 0, 120, 80}, kBackground);
    QNGUI_EnableAlphaBlending(0);
    const bool copied = QNGUI_GenericBlt(dst.dc(), 0, 0, 10, 10, sheet.dc(), 30, 15, &o);
    // The same 10 x 10 cell at double size, placed 10 pixels to the right of the first copy. The
    // gap at 10..20 shows that neither copy spills over its rectangle.
    const bool stretched = QNGUI_GenericStretchBlt(dst.dc(), 20, 0, 20, 20, sheet.dc(), 30, 15, 10, 10, &o);
    QNGUI_EnableAlphaBlending(1);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(stretched);
    const Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {0, 0, 10, 10}, 0x808080));
    EXPECT_TRUE(RegionIs(image, {20, 0, 40, 20}, 0x808080));
    EXPECT_TRUE(RegionIs(image, {10, 0, 20, 20}, Rgb(kBackground)));
}

TEST_F(GenericDrawing, RasterOperationAppliesOnceToTiledCells)
{
    const uint32_t a = 0xFF112233, b = 0xFF445566;
    SplitCell(sheet, {30, 5, 40, 15}, true, a, b);
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.top = QNDIB_IMG_TILEX;
    // An inverting operation exposes a second application, since inverting twice gives the
    // original back: 0x112233 must read 0xEEDDCC, and would read 0x112233 again if the operation
    // ran both into the scratch bitmap and onto the target.
    o.ROP = NOTSRCCOPY;
    ASSERT_TRUE(Draw(o));
    const Image32 image = dst.Read();
    for (int x = 15; x < 95; ++x)
        EXPECT_TRUE(RegionIs(image, {x, 5, x + 1, 15}, ~((x - 15) % 10 < 5 ? a : b) & 0xFFFFFF)) << x;
    EXPECT_TRUE(RegionIs(image, {15, 15, 95, 55}, ~kCells[kCentre] & 0xFFFFFF));
}

TEST_F(GenericDrawing, MissingOrEmptyInputsDrawNothing)
{
    tagsQNGUIGenericOptions o = Options(QNDIB_IMG_STRETCH);
    o.source = {20, 5, 20, 35};
    EXPECT_FALSE(Draw(o));
    // Restores a usable source, so that in each of the next calls the null argument is the only
    // reason to fail.
    o = Options(QNDIB_IMG_STRETCH);
    EXPECT_FALSE(QNGUI_DrawGenericOptions(dst.dc(), &target, sheet.dc(), nullptr, 0));
    EXPECT_FALSE(QNGUI_DrawGenericOptions(nullptr, &target, sheet.dc(), &o, 0));
    EXPECT_FALSE(QNGUI_DrawGenericOptions(dst.dc(), nullptr, sheet.dc(), &o, 0));
    EXPECT_FALSE(QNGUI_DrawGenericOptions(dst.dc(), &target, nullptr, &o, 0));
    // The colour key takes a different path through the drawing code, so the null target DC is
    // tried there as well. The flag stays set for the small draw at the end of the test.
    o.flags = QNDIB_IMG_FLAG_TRANSPARENT;
    EXPECT_FALSE(QNGUI_DrawGenericOptions(nullptr, &target, sheet.dc(), &o, 0));
    const CRect cell(0, 0, 10, 10);
    EXPECT_FALSE(QNGUI_DrawGenericCell(dst.dc(), &cell, sheet.dc(), nullptr, QNDIB_IMG_STRETCH, &o));
    EXPECT_FALSE(QNGUI_GenericTransparentBlt(nullptr, &cell, sheet.dc(), &cell, 0));
    // A false result alone would not show that nothing was painted before the call gave up, so the
    // whole target is compared once after all the failing calls.
    EXPECT_TRUE(RegionIs(dst.Read(), {0, 0, 120, 80}, Rgb(kBackground)));

    // A destination smaller than the borders: the later pieces win, nothing leaves the target.
    const CRect small(50, 50, 56, 80);
    // Only 6 pixels wide, the target cannot hold two 10-pixel borders. The top-left corner would
    // reach 60 and the top-right one would start at 46, so both are cut to 50..56 and overlap
    // there; the top-left colour is the one left on top.
    ASSERT_TRUE(QNGUI_DrawGenericOptions(dst.dc(), &small, sheet.dc(), &o, 0));
    const Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {0, 0, 120, 50}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {0, 0, 50, 80}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {56, 0, 120, 80}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {50, 50, 56, 60}, Rgb(kCells[kTopLeft])));
}

TEST_F(GenericDrawing, ColourKeyedCopies)
{
    FillDib(sheet, {0, 0, 10, 10}, kMagenta);
    FillDib(sheet, {10, 0, 20, 10}, 0xFF00FF00);
    // Both rectangles are 20 x 10, so nothing is scaled and no blended pixel can miss the exact
    // key colour.
    const CRect from(0, 0, 20, 10), to(30, 30, 50, 40);
    ASSERT_TRUE(QNGUI_GenericTransparentBlt(dst.dc(), &to, sheet.dc(), &from, RGB(255, 0, 255)));
    Image32 image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {30, 30, 40, 40}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {40, 30, 50, 40}, 0x00FF00));

    // The mask form reads the source from its origin and restores it.
    FillDib(dst, {0, 0, 120, 80}, kBackground);
    // The offset 99, 99 lies outside the 60 x 40 sheet. The expected colours can only appear if it
    // is ignored and columns 0..20 are read.
    ASSERT_TRUE(QNGUI_MaskedTransparentBlt(dst.dc(), 60, 10, 0, 0, sheet.dc(), 99, 99, 20, 10, RGB(255, 0, 255)));
    image = dst.Read();
    EXPECT_TRUE(RegionIs(image, {60, 10, 70, 20}, Rgb(kBackground)));
    EXPECT_TRUE(RegionIs(image, {70, 10, 80, 20}, 0x00FF00));
    const Image32 restored = sheet.Read();
    EXPECT_TRUE(RegionIs(restored, {0, 0, 10, 10}, 0xFF00FF));
    EXPECT_TRUE(RegionIs(restored, {10, 0, 20, 10}, 0x00FF00));

    // Without the platform's colour key the copy is opaque.
    FillDib(dst, {0, 0, 120, 80}, kBackground);
    // The copy still reports success in this state, but the key pixels are drawn. The result is
    // again held back until blending is on, so that a failed check cannot leave it off.
    QNGUI_EnableAlphaBlending(0);
    const bool copied = QNGUI_GenericTransparentBlt(dst.dc(), &to, sheet.dc(), &from, RGB(255, 0, 255));
    QNGUI_EnableAlphaBlending(1);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(RegionIs(dst.Read(), {30, 30, 40, 40}, 0xFF00FF));
}

TEST_F(GenericDrawing, AlphaCopyOfADCArea)
{
    FillDib(sheet, {0, 0, 10, 10}, 0x80808080);
    const CRect from(0, 0, 10, 10), to(20, 20, 30, 30);
    // A constant alpha of 255 changes nothing, which leaves the pixels' own alpha of 128 as the
    // only weight.
    ASSERT_TRUE(QNGUI_GenericAlphaBlt(dst.dc(), &to, sheet.dc(), &from, 255));
    EXPECT_TRUE(RegionIs(dst.Read(), {20, 20, 30, 30}, qntest::Mix(0xFFFFFF, kBackground, 128), 2));
}

TEST_F(GenericDrawing, BordersReachingTheInnerPieceAreCut)
{
    // Columns: A up to 9, one pixel B, the inner piece C (10..30), one pixel B, D from 31.
    const uint32_t a = 0xFF110000, b = 0xFF002200, c = 0xFF000033, d = 0xFF444444;
    TestDib strip(40, 20);
    FillDib(strip, {0, 0, 9, 20}, a);
    FillDib(strip, {9, 0, 10, 20}, b);
    FillDib(strip, {10, 0, 30, 20}, c);
    FillDib(strip, {30, 0, 31, 20}, b);
    FillDib(strip, {31, 0, 40, 20}, d);
    tagsQNGUIGenericOptions o;
    o.source = {0, 0, 40, 20};
    o.inner = {10, 5, 30, 15};
    // The cut leaves one pixel before the inner piece: 10 - 0 - 1 = 9 on the left and 40 - 30 - 1
    // = 9 on the right. Uncut, the 12-pixel strips would carry colours b and c into the outer 12
    // columns.
    o.borders = {12, 0, 12, 0}; // both reach the inner piece: cut to 9
    o.center = QNDIB_IMG_STRETCH;
    TestDib wide(80, 20, kBackground);
    const CRect to(0, 0, 80, 20);
    ASSERT_TRUE(QNGUI_DrawGenericOptions(wide.dc(), &to, strip.dc(), &o, 0));
    const Image32 image = wide.Read();
    EXPECT_TRUE(RegionIs(image, {0, 0, 9, 20}, Rgb(a)));
    EXPECT_TRUE(RegionIs(image, {71, 0, 80, 20}, Rgb(d)));
    // The centre (9..71) keeps the inner piece at natural size, its middle placed in proportion:
    // x = (10 - 9 + 10) * 62 / 22 - 10 = 21.
    EXPECT_TRUE(RegionIs(image, {9, 5, 30, 15}, Rgb(b)));
    // The offset 21 counts from the centre's left edge at 9, so the piece sits at 30..50. The
    // single b columns on both sides are each stretched to 21 pixels, 9..30 and 50..71.
    EXPECT_TRUE(RegionIs(image, {30, 5, 50, 15}, Rgb(c)));
    EXPECT_TRUE(RegionIs(image, {50, 5, 71, 15}, Rgb(b)));
}
