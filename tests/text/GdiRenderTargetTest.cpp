// The GDI render target: measuring and drawing with a font made from the format, judged by where
// ink lands rather than by exact glyphs (the platform's rasteriser varies).
#include <windows.h>

#include <afxwin.h>

#include "GDIRenderTarget.h"

#include <gtest/gtest.h>
#include <string>

#include "QnTestCapture.h"
#include "QnTestImage.h"

using qntest::Image32;
using qntest::Rgb;
using qntest::TestDib;

namespace
{
constexpr uint32_t kWhite = 0xFFFFFF;

EntityFormat Format(int height, BYTE r, BYTE g, BYTE b)
{
    EntityFormat format;
    format.height = height;
    format.SetColor(r, g, b);
    // Without antialiasing a glyph pixel is either the full text colour or untouched, which the
    // exact colour comparison further down relies on. Tests that need soft edges set another
    // quality themselves.
    format.quality = NONANTIALIASED_QUALITY;
    return format;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
} // namespace

TEST(GdiRenderTarget, MeasuresWithTheFormatsFont)
{
    TestDib dib(10, 10);
    GDIRenderTarget target(dib.dc(), false);
    // Starts at -1, so the check for a positive descent holds only if DrawText has written it.
    int descent = -1;
    RECT small = {0, 0, 0, 0};
    SIZE s = target.DrawText("Wide text", Format(-12, 0, 0, 0), small, descent, DT_CALCRECT);
    EXPECT_GT(s.cx, 20);
    // A negative height asks for the character height without internal leading, so the line itself
    // comes out at least 12 high.
    EXPECT_GE(s.cy, 12);
    // The rectangle starts empty at 0, so after DT_CALCRECT its right edge is the measured width.
    EXPECT_EQ(s.cx, small.right);
    EXPECT_GT(descent, 0);

    RECT large = {0, 0, 0, 0};
    SIZE l = target.DrawText("Wide text", Format(-24, 0, 0, 0), large, descent, DT_CALCRECT);
    EXPECT_GT(l.cx, s.cx);
    EXPECT_GT(l.cy, s.cy);

    // The prefix character is text, not an accelerator mark.
    RECT amp = {0, 0, 0, 0};
    RECT plain = {0, 0, 0, 0};
    target.DrawText("&&", Format(-12, 0, 0, 0), amp, descent, DT_CALCRECT);
    target.DrawText("&", Format(-12, 0, 0, 0), plain, descent, DT_CALCRECT);
    // With prefix processing "&&" would shrink to a single ampersand; taken literally it is two
    // glyphs and so wider than one.
    EXPECT_GT(amp.right, plain.right);

    // Measuring draws nothing and leaves the DC's font as it was.
    HGDIOBJ font = GetCurrentObject(dib.dc(), OBJ_FONT);
    target.DrawText("x", Format(-12, 0, 0, 0), small, descent, DT_CALCRECT);
    EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_FONT), font);
    Image32 shown = dib.Read();
    EXPECT_EQ(qntest::InkBounds(shown, 0).right, 0);
}

TEST(GdiRenderTarget, DrawsInTheFormatsColourInsideTheRectangle)
{
    // The text is measured first and then drawn into a rectangle of exactly that size, moved to
    // 10,5, so ink that strays outside the measured box fails the containment check.
    TestDib dib(120, 40, kWhite);
    GDIRenderTarget target(dib.dc(), false);
    int descent = 0;
    RECT measure = {0, 0, 0, 0};
    target.DrawText("Hello", Format(-16, 200, 0, 0), measure, descent, DT_CALCRECT);
    RECT rect = {10, 5, 10 + measure.right, 5 + measure.bottom};
    target.DrawText("Hello", Format(-16, 200, 0, 0), rect, descent, 0);

    Image32 shown = dib.Read();
    RECT ink = qntest::InkBounds(shown, kWhite);
    // Without ink the pixel loop below would compare nothing and pass, so the test stops here.
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    EXPECT_TRUE(Contains(rect, ink));
    // Aliased glyphs: every inked pixel is the text colour, the background stays (transparent mode).
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            if (shown.rgb(x, y) != kWhite)
            {
                ASSERT_EQ(shown.rgb(x, y), Rgb(200, 0, 0)) << x << "," << y;
            }
        }
    EXPECT_EQ(GetBkMode(dib.dc()), TRANSPARENT);
}

TEST(GdiRenderTarget, FillRect)
{
    TestDib dib(20, 20, kWhite);
    GDIRenderTarget target(dib.dc(), false);
    // The four numbers are edges, not a corner and a size: 2, 3, 12, 8 fills x from 2 to 11 and y
    // from 3 to 7.
    target.FillRect(2, 3, 12, 8, 0, 128, 255);
    Image32 shown = dib.Read();
    EXPECT_TRUE(qntest::RegionIs(shown, RECT{2, 3, 12, 8}, Rgb(0, 128, 255)));
    EXPECT_EQ(qntest::InkBounds(shown, kWhite).right, 12);
    EXPECT_EQ(qntest::InkBounds(shown, kWhite).bottom, 8);

    // With no DC there is no surface to look at; the call only has to return.
    GDIRenderTarget none(nullptr, false);
    none.FillRect(0, 0, 5, 5, 1, 2, 3);
}

TEST(GdiRenderTarget, TheAlphaPathGivesTheInkAlpha)
{
    // A surface of transparent black, as a render context holding per-pixel alpha starts.
    for (bool alphaText : {false, true})
    {
        TestDib dib(80, 30, 0);
        GDIRenderTarget target(dib.dc(), alphaText);
        int descent = 0;
        RECT rect = {5, 5, 75, 25};
        EntityFormat format = Format(-16, 255, 255, 255);
        // Antialiasing gives glyph edges partial coverage, so the premultiplied check meets alpha
        // values between 0 and 255 as well as the extremes.
        format.quality = ANTIALIASED_QUALITY;
        target.DrawText("Alpha", format, rect, descent, 0);
        Image32 shown = dib.Read();
        int inked = 0;
        int withAlpha = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
            {
                const uint32_t p = shown.at(x, y);
                // Ink is counted by the colour channels alone and alpha by the top byte alone, so
                // comparing the two totals tells the paths apart: equal on the alpha path, no
                // alpha at all on the plain one.
                if (p & 0xFFFFFF)
                    ++inked;
                if (p >> 24)
                {
                    ++withAlpha;
                    // Premultiplied white: every channel equals the alpha.
                    EXPECT_NEAR(int(p & 0xFF), int(p >> 24), 1) << x << "," << y;
                    EXPECT_TRUE(x >= 5 && x < 75 && y >= 5 && y < 25) << x << "," << y;
                }
            }
        EXPECT_GT(inked, 20) << alphaText;
        if (alphaText)
            EXPECT_EQ(withAlpha, inked) << "every inked pixel carries its coverage as alpha";
        else
            EXPECT_EQ(withAlpha, 0) << "plain GDI text leaves the alpha alone";
    }
}

TEST(GdiRenderTarget, HoldsOneFontPerFormatUntilItGoes)
{
    TestDib dib(120, 40, kWhite);
    // Later checks use the difference from this value, so fonts already counted here do not
    // disturb them.
    const LONG before = AfxGetGdiObjectCounts().nFonts;
    {
        // The inner scope destroys the target before the last check, which wants the count back at
        // its starting value.
        GDIRenderTarget target(dib.dc(), false);
        int descent = 0;
        RECT first = {0, 0, 0, 0};
        target.DrawText("Wide text", Format(-12, 0, 0, 0), first, descent, DT_CALCRECT);
        // A format that differs only in colour shares the font; another size makes a second one.
        for (int round = 0; round < 3; ++round)
        {
            // Three formats need two fonts: -12 in black and -12 in red share one, and -20 takes
            // the second. The second and third rounds must add none.
            for (const EntityFormat& format : {Format(-12, 0, 0, 0), Format(-12, 200, 0, 0), Format(-20, 0, 0, 0)})
            {
                RECT measure = {0, 0, 0, 0};
                // The text differs from round to round, "word 0" to "word 2", so a remembered
                // measurement of one string cannot answer for the next.
                target.DrawText("word " + std::to_string(round), format, measure, descent, DT_CALCRECT);
                RECT rect = {0, 0, 100, 30};
                target.DrawText("word", format, rect, descent, 0);
            }
        }
        EXPECT_EQ(AfxGetGdiObjectCounts().nFonts - before, 2);

        // Many formats: a bounded number of fonts, and what is measured after the first ones went
        // is measured again in a font of their own.
        for (int height = 5; height < 60; ++height)
        {
            RECT measure = {0, 0, 0, 0};
            target.DrawText("w", Format(-height, 0, 0, 0), measure, descent, DT_CALCRECT);
        }
        EXPECT_LE(AfxGetGdiObjectCounts().nFonts - before, 32);
        RECT again = {0, 0, 0, 0};
        target.DrawText("Wide text", Format(-12, 0, 0, 0), again, descent, DT_CALCRECT);
        // The text from the start of the test must measure the same after the flood of other
        // sizes, whether its font was kept or made again.
        EXPECT_EQ(again.right, first.right);
        EXPECT_EQ(again.bottom, first.bottom);
    }
    EXPECT_EQ(AfxGetGdiObjectCounts().nFonts, before);
}

TEST(GdiRenderTarget, SpacesShowOnlyTheirLines)
{
    struct Case
    {
        const char* text;
        bool underline;
        bool strikeOut;
        bool inked;
    };
    // Blanks leave no ink until underline or strike-out draws a line across them. An empty string
    // has no width to underline, so the last case stays without ink even with underline set.
    const Case cases[] = {
        {"    ", false, false, false}, {"    ", true, false, true}, {"    ", false, true, true},
        {"  x ", false, false, true},  {"", true, false, false},
    };
    for (bool alphaText : {false, true})
    {
        for (const Case& c : cases)
        {
            TestDib dib(80, 30, alphaText ? 0 : kWhite);
            GDIRenderTarget target(dib.dc(), alphaText);
            EntityFormat format = Format(-16, 255, 255, 255);
            // White text on transparent black for the alpha path, black text on white for the
            // plain one: ink differs from the fill either way.
            if (!alphaText)
                format.SetColor(0, 0, 0);
            format.underline = c.underline;
            format.strikeOut = c.strikeOut;
            int descent = 0;
            RECT rect = {5, 5, 75, 25};
            target.DrawText(c.text, format, rect, descent, 0);
            EXPECT_EQ(qntest::InkBounds(dib.Read(), alphaText ? 0 : kWhite).right > 0, c.inked)
                << "\"" << c.text << "\" underline " << c.underline << " strike-out " << c.strikeOut << " alpha "
                << alphaText;
        }
    }
}
