// Text on pictures: the effect kernels on synthetic blocks (exact), and RenderText with a
// non-antialiased system font, whose coverage is all or nothing, so that shadow, glow and extrusion
// are checked as sets of pixels derived from the text's own pixels, not against a stored picture.
#include <windows.h>

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "QNTextEffects.h"
#include "QN_DIB.h"

using namespace qnlibs::graphics;

namespace
{
// A grey effect block, top-down, rows in memory order.
struct Block
{
    BITMAPINFOHEADER header = {};
    std::vector<BYTE> rows;
    Block(int w, int h, BYTE fill = 0)
    {
        header.biSize = sizeof(header);
        header.biWidth = w;
        header.biHeight = -h;
        header.biPlanes = 1;
        header.biBitCount = 24;
        rows.assign(size_t((3 * w + 3) & ~3) * h, fill);
    }
    size_t stride() const { return size_t((3 * header.biWidth + 3) & ~3); }
    BYTE* at(int x, int y) { return rows.data() + y * stride() + 3 * x; }
    void Set(int x, int y, BYTE v) { at(x, y)[0] = at(x, y)[1] = at(x, y)[2] = v; }
    BYTE Get(int x, int y) { return at(x, y)[0]; }
};

TTextRenderOptions Plain()
{
    TTextRenderOptions o = {};
    o.font.lfHeight = -28;
    o.font.lfWeight = FW_BOLD;
    o.font.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyA(o.font.lfFaceName, "Arial");
    o.textColor = RGB(255, 255, 255);
    o.scaleFactor = 1;
    return o;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels of a 24-bit picture that have exactly this colour.
Pixels PixelsOf(CQN_DIB& dib, COLORREF color)
{
    Pixels out;
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            if (dib.GetColorFromPoint(CPoint(x, y)) == color)
                out.insert({x, y});
    return out;
}

Pixels Shifted(const Pixels& p, int dx, int dy)
{
    Pixels out;
    for (auto [x, y] : p)
        out.insert({x + dx, y + dy});
    return out;
}

Pixels Minus(const Pixels& a, const Pixels& b)
{
    Pixels out;
    for (const auto& p : a)
        if (!b.count(p))
            out.insert(p);
    return out;
}

// A black 24-bit picture with white text rendered by the options.
void Render(CQN_DIB& dib, const TTextRenderOptions& o, bool effects, const RECT& rect = {10, 10, 190, 70},
            const char* text = "Hi")
{
    ASSERT_TRUE(dib.Create(200, 80, 24, 0));
    ASSERT_TRUE(dib.RenderText(&rect, text, &o, effects));
}
} // namespace

TEST(TextEffectKernels, GlowFilterMaximumAndMean)
{
    Block in(6, 5), out(6, 5, 77);
    in.Set(2, 2, 100);
    in.Set(3, 2, 50);
    TextGlowFilter(&in.header, &in.header, out.rows.data(), in.rows.data(), false);
    EXPECT_EQ(255, out.Get(2, 2)); // covered
    EXPECT_EQ(255, out.Get(3, 2));
    EXPECT_EQ(100, out.Get(1, 1)); // largest neighbour
    EXPECT_EQ(100, out.Get(3, 1)); // neighbours 100 and 50
    EXPECT_EQ(50, out.Get(4, 3));
    EXPECT_EQ(0, out.Get(0, 2)); // the border is cleared
    EXPECT_EQ(0, out.Get(5, 2));
    EXPECT_EQ(0, out.Get(2, 0));
    EXPECT_EQ(0, out.Get(2, 4));
    EXPECT_EQ(out.at(1, 1)[0], out.at(1, 1)[2]);

    TextGlowFilter(&in.header, &in.header, out.rows.data(), in.rows.data(), true);
    EXPECT_EQ(75, out.Get(3, 1)); // (100 + 50) / 2 covered neighbours
    EXPECT_EQ(100, out.Get(1, 2));
    EXPECT_EQ(100, out.Get(1, 3)); // sees only the 100

    // Headers of different sizes: nothing happens.
    Block other(6, 4);
    out.Set(2, 2, 9);
    TextGlowFilter(&in.header, &other.header, out.rows.data(), in.rows.data(), true);
    EXPECT_EQ(9, out.Get(2, 2));
}

TEST(TextEffectKernels, BlendTowardColourAndCompositeOver)
{
    Block target(4, 3, 100), weights(4, 3);
    weights.Set(0, 0, 255);
    weights.Set(1, 0, 0);
    weights.Set(2, 0, 51); // 0.2
    BlendTowardColor(&target.header, target.rows.data(), 0, 0, &weights.header, weights.rows.data(), 0, 0, 3, 4,
                     RGB(200, 200, 0), false);
    EXPECT_EQ(0, target.at(0, 0)[0]);   // blue all the way to 0
    EXPECT_EQ(200, target.at(0, 0)[2]); // red all the way to 200
    EXPECT_EQ(100, target.at(1, 0)[2]); // weight 0
    EXPECT_EQ(120, target.at(2, 0)[2]); // a fifth of the way, rounded
    EXPECT_EQ(80, target.at(2, 0)[0]);
    EXPECT_EQ(100, target.at(3, 1)[0]);

    // Inverted weights, and an overlap cut at the blocks' edges: only target (3, 2) meets source (0, 0).
    Block second(4, 3, 100), none(4, 3);
    BlendTowardColor(&second.header, second.rows.data(), 2, 3, &none.header, none.rows.data(), 0, 0, 9, 9, RGB(0, 0, 0),
                     true);
    EXPECT_EQ(0, second.Get(3, 2));
    EXPECT_EQ(100, second.Get(2, 2));
    EXPECT_EQ(100, second.Get(3, 1));

    Block over(3, 1, 100), color(3, 1, 50), mask(3, 1);
    mask.Set(0, 0, 255);
    mask.Set(1, 0, 0);
    color.Set(2, 0, 100); // equal to the target: unchanged
    mask.Set(2, 0, 255);
    CompositeOver(&over.header, over.rows.data(), 0, 0, &color.header, color.rows.data(), 0, 0, &mask.header,
                  mask.rows.data(), 0, 0, 1, 3);
    EXPECT_EQ(50, over.Get(0, 0));
    EXPECT_EQ(150, over.Get(1, 0));
    EXPECT_EQ(100, over.Get(2, 0));
}

TEST(TextEffectKernels, ExtrusionLaysShiftedCopiesToTheRight)
{
    Block color(16, 5), mask(16, 5), result(16, 5);
    for (int y = 1; y < 4; ++y)
    {
        mask.Set(3, y, 255);
        color.Set(3, y, 255); // white text
    }
    TTextRenderOptions o = {};
    o.extrusion = true;
    o.extrusionColor = RGB(0, 0, 255);
    o.extrusionOffsetX = 4;
    ComposeTextEffects(&o, &color.header, &mask.header, color.rows.data(), mask.rows.data(), result.rows.data());
    for (int x = 0; x < 16; ++x)
    {
        const bool text = x == 3, trail = x >= 4 && x <= 7;
        EXPECT_EQ(text || trail ? 255 : 0, mask.Get(x, 2)) << x;
        EXPECT_EQ(text || trail ? 255 : 0, color.at(x, 2)[0]) << x; // blue: the white text and the blue trail
        EXPECT_EQ(text ? 255 : 0, color.at(x, 2)[2]) << x;          // red: the text only
    }
    EXPECT_EQ(0, mask.Get(5, 0));
}

TEST(TextEffectKernels, GlowOfOnePassIsOnePixelOfMeanCoverage)
{
    Block color(9, 9), mask(9, 9), result(9, 9);
    mask.Set(4, 4, 255);
    color.Set(4, 4, 255);
    TTextRenderOptions o = {};
    o.glow = true;
    o.glowSize = 1;
    o.glowColor = RGB(0, 255, 0);
    o.textOverGlow = true;
    ComposeTextEffects(&o, &color.header, &mask.header, color.rows.data(), mask.rows.data(), result.rows.data());
    EXPECT_EQ(255, result.Get(3, 3));
    EXPECT_EQ(0, result.Get(2, 2));
    EXPECT_EQ(255, mask.Get(5, 4));
    EXPECT_EQ(0, mask.Get(6, 4));
    EXPECT_EQ(255, color.at(5, 4)[1]); // glow green
    EXPECT_EQ(0, color.at(5, 4)[2]);
    EXPECT_EQ(255, color.at(4, 4)[2]); // the text over it
}

TEST(RenderText, RefusesWhatItCannotDraw)
{
    TTextRenderOptions o = Plain();
    const RECT r = {0, 0, 50, 20};
    CQN_DIB dib;
    ASSERT_TRUE(dib.Create(60, 30, 32, 0));
    EXPECT_FALSE(dib.RenderText(&r, "x", &o, false));
    ASSERT_TRUE(dib.Create(60, 30, 24, 0));
    EXPECT_FALSE(dib.RenderText(&r, nullptr, &o, false));
    EXPECT_FALSE(dib.RenderText(&r, "x", nullptr, false));
    EXPECT_TRUE(dib.RenderText(&r, "", &o, true));
    EXPECT_TRUE(PixelsOf(dib, RGB(0, 0, 0)).size() == 60u * 30u);
}

TEST(RenderText, TextStaysInItsPlaceAndAlignments)
{
    CQN_DIB plain;
    Render(plain, Plain(), false);
    const Pixels text = PixelsOf(plain, RGB(255, 255, 255));
    ASSERT_GT(text.size(), 30u);
    for (auto [x, y] : text)
    {
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 10);
    }

    // Vertical alignment 7 centres like 1; scale factors 0 and 1 are the same.
    TTextRenderOptions o = Plain();
    o.verticalAlignment = 1;
    CQN_DIB centred, seven;
    Render(centred, o, false);
    o.verticalAlignment = 7;
    Render(seven, o, false);
    EXPECT_EQ(PixelsOf(centred, RGB(255, 255, 255)), PixelsOf(seven, RGB(255, 255, 255)));
    EXPECT_NE(text, PixelsOf(centred, RGB(255, 255, 255)));
    o = Plain();
    o.scaleFactor = 0;
    CQN_DIB zero;
    Render(zero, o, false);
    EXPECT_EQ(text, PixelsOf(zero, RGB(255, 255, 255)));

    // Right alignment ends the text at the rectangle's right.
    o = Plain();
    o.horizontalAlignment = 2;
    CQN_DIB right;
    Render(right, o, false);
    int rightmost = 0;
    for (auto [x, y] : PixelsOf(right, RGB(255, 255, 255)))
        rightmost = std::max(rightmost, x);
    EXPECT_LT(rightmost, 190);
    EXPECT_GT(rightmost, 150);

    // A long text starting near the right edge is cut there.
    CQN_DIB cut;
    Render(cut, Plain(), false, {170, 10, 400, 70}, "Wide text");
    const Pixels inCut = PixelsOf(cut, RGB(255, 255, 255));
    EXPECT_FALSE(inCut.empty());
    for (auto [x, y] : inCut)
        EXPECT_GE(x, 170);
}

TEST(RenderText, ScaledRenderingIsAveragedDown)
{
    TTextRenderOptions o = Plain();
    o.scaleFactor = 4;
    CQN_DIB scaled;
    Render(scaled, o, false);
    int covered = 0, partial = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const BYTE v = GetRValue(scaled.GetColorFromPoint(CPoint(x, y)));
            covered += v == 255;
            partial += v > 0 && v < 255;
            if (v)
            {
                EXPECT_GE(x, 10);
                EXPECT_GE(y, 10);
            }
        }
    EXPECT_GT(covered, 20);
    EXPECT_GT(partial, 10); // the averaging smooths the edges
}

TEST(RenderText, ShadowFallsTwoRightThreeDown)
{
    TTextRenderOptions o = Plain();
    CQN_DIB plain;
    Render(plain, o, false);
    const Pixels text = PixelsOf(plain, RGB(255, 255, 255));
    o.shadow = true;
    o.shadowColor = RGB(255, 0, 0);
    o.shadowOffsetX = 2;
    o.shadowOffsetY = 3;
    CQN_DIB shadowed;
    Render(shadowed, o, false);
    EXPECT_EQ(text, PixelsOf(shadowed, RGB(255, 255, 255)));
    EXPECT_EQ(Minus(Shifted(text, 2, 3), text), PixelsOf(shadowed, RGB(255, 0, 0)));
}

TEST(RenderText, ExtrusionAddsShiftedCopies)
{
    TTextRenderOptions o = Plain();
    CQN_DIB plain;
    Render(plain, o, false);
    const Pixels text = PixelsOf(plain, RGB(255, 255, 255));
    o.extrusion = true;
    o.extrusionColor = RGB(0, 0, 255);
    o.extrusionOffsetX = 4;
    CQN_DIB extruded;
    Render(extruded, o, true);
    Pixels trail;
    for (int dx = 1; dx <= 4; ++dx)
        for (const auto& p : Shifted(text, dx, 0))
            trail.insert(p);
    // With effects the text is centred in a larger canvas and moved back: it lands where it did.
    EXPECT_EQ(text, PixelsOf(extruded, RGB(255, 255, 255)));
    EXPECT_EQ(Minus(trail, text), PixelsOf(extruded, RGB(0, 0, 255)));
}

TEST(RenderText, GlowSurroundsTheTextOrOnlyOutlinesIt)
{
    TTextRenderOptions o = Plain();
    CQN_DIB plain;
    ASSERT_TRUE(plain.Create(200, 80, 24, 0));
    const RECT rect = {10, 10, 190, 70};
    ASSERT_TRUE(plain.RenderText(&rect, "Hi", &o, false));
    const Pixels text = PixelsOf(plain, RGB(255, 255, 255));
    // Two passes reach two pixels in all eight directions.
    Pixels ring;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            for (const auto& p : Shifted(text, dx, dy))
                ring.insert(p);
    ring = Minus(ring, text);

    o.glow = true;
    o.glowSize = 2;
    o.glowColor = RGB(0, 255, 0);
    for (bool over : {true, false})
    {
        o.textOverGlow = over;
        CQN_DIB glowing;
        ASSERT_TRUE(glowing.Create(200, 80, 24, 0));
        // A grey picture underneath shows where the outline leaves the text out.
        for (int y = 0; y < 80; ++y)
            memset(glowing.GetLinePtr(y), 0x40, 3 * 200);
        ASSERT_TRUE(glowing.RenderText(&rect, "Hi", &o, true));
        EXPECT_EQ(ring, PixelsOf(glowing, RGB(0, 255, 0))) << over;
        EXPECT_EQ(over ? text : Pixels(), PixelsOf(glowing, RGB(255, 255, 255))) << over;
        if (!over)
        {
            for (const auto& [x, y] : text)
                ASSERT_EQ(RGB(0x40, 0x40, 0x40), glowing.GetColorFromPoint(CPoint(x, y)));
        }
    }
}
