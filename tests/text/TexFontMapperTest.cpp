// Bitmap fonts: loading a glyph strip with its description (BMP and PNG), drawing exact glyph
// pictures, scaling, blending over a captured background, and failing cleanly on bad files.
#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNTexFontMapper.h"
#include "QnTestCapture.h"
#include "QnTestImage.h"
#include "QnTestPaths.h"

using qntest::Image32;
using qntest::Rgb;
using qntest::TestDib;

namespace
{
// Loads bitmap fonts from fixture files, draws with them into a test bitmap and compares the
// pixels with a picture computed here. StripPixels rebuilds the glyph strip, Blend mixes one of
// its pixels with background and text colour, and ExpectedAB puts the results into a copy of the
// earlier picture. Targets start out in the sentinel colour in most tests, so a pixel that was not
// drawn can be told from one drawn as background. The later tests write damaged files and overlong
// names and check that loading and drawing then report failure.
constexpr uint32_t kSentinel = 0xFF00FF;
// The two glyphs side by side: A is 10 wide and B is 12, so B starts at column 10.
constexpr int kStripWidth = 22;
constexpr int kStripHeight = 20;

// The glyph strip of the fixtures (see fixtures/make_font_fixtures.py): RGB, top-down.
std::vector<uint32_t> StripPixels()
{
    // Starts white, which means not covered. The shapes set below must match the fixture files
    // pixel for pixel, since exact comparisons are made against them.
    std::vector<uint32_t> p(size_t(kStripWidth) * kStripHeight, Rgb(255, 255, 255));
    auto at = [&](int x, int y) -> uint32_t& { return p[size_t(y) * kStripWidth + x]; };
    for (int y = 2; y < 18; ++y)
        at(2, y) = at(3, y) = Rgb(0, 0, 0);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 8; ++x)
            at(x, y) = Rgb(128, 128, 128);
    // Almost white, to show that only pure white counts as uncovered.
    at(8, 1) = Rgb(254, 254, 254);
    at(8, 18) = Rgb(255, 0, 0);
    for (int y = 3; y < 5; ++y)
        for (int x = 11; x < 21; ++x)
            at(x, y) = Rgb(0, 0, 0);
    for (int y = 10; y < 16; ++y)
        for (int x = 13; x < 19; ++x)
            at(x, y) = Rgb(64, 64, 64);
    at(20, 18) = Rgb(0, 0, 255);
    return p;
}

BYTE Channel(uint32_t pixel, int shift)
{
    return BYTE((pixel >> shift) & 0xFF);
}

// One glyph pixel over a background in the text colour, as the font blends it.
uint32_t Blend(uint32_t glyph, uint32_t background, uint32_t text)
{
    // Pure white needs its own branch: the formula below divides by 256, so 255 would give a
    // luminance of 255 / 256 and the pixel would still take 1/256 of the text colour.
    if ((glyph & 0xFFFFFF) == 0xFFFFFF)
        return background & 0xFFFFFF;
    const double luminance = Channel(glyph, 16) * 0.2989 * 0.00390625 + Channel(glyph, 8) * 0.5866 * 0.00390625 +
                             Channel(glyph, 0) * 0.1145 * 0.00390625;
    // Coverage is the darkness of the glyph pixel: black gives 1, grey 128 gives 1 - 128 / 256 =
    // 0.5, and 254 gives 2 / 256 = 1/128.
    const float m = 1.0f - float(luminance);
    uint32_t result = 0;
    // Each channel is cut to a byte, not rounded, so black text at half coverage over white gives
    // 127 and not 128.
    for (int shift : {16, 8, 0})
        result |= uint32_t(BYTE(float(Channel(background, shift)) * (1.0f - m) + float(Channel(text, shift)) * m))
                  << shift;
    return result;
}

// What the text "AB" drawn at its own height at (x, y) leaves in a picture that held `before`.
Image32 ExpectedAB(const Image32& before, int x, int y, uint32_t text, const Image32* background = nullptr,
                   uint32_t backgroundColor = 0xFFFFFF)
{
    Image32 expected = before;
    const std::vector<uint32_t> strip = StripPixels();
    for (int r = 0; r < kStripHeight; ++r)
        for (int k = 0; k < kStripWidth; ++k)
        {
            // The background picture is as large as the target and is read at target coordinates.
            // White glyph pixels are written too, so the whole 22 x 20 rectangle is replaced by
            // background or blend.
            const uint32_t under = background ? background->rgb(x + k, y + r) : backgroundColor;
            expected.at(x + k, y + r) = Blend(strip[size_t(r) * kStripWidth + k], under, text);
        }
    return expected;
}

std::string Fixture(const char* name)
{
    return qntest::FixturePath(name);
}

bool Draw(CQNTexFontMapper& font, TestDib& dib, int x, int y, const char* text, int height)
{
    return font.DrawText(dib.dc(), x, y, reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)), height);
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps the line feeds as given; text mode on Windows would write a carriage
    // return before each.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

void CopyFixture(const char* fixture, const std::string& to)
{
    // FALSE lets the copy replace a file already there. A failed assertion leaves just this
    // helper, and the calling test carries on.
    ASSERT_TRUE(CopyFileA(Fixture(fixture).c_str(), to.c_str(), FALSE)) << to;
}
} // namespace

TEST(TexFontMapper, LoadsTheStripAndItsDescription)
{
    // Both picture formats hold the same strip and must give the same metrics. The name is passed
    // without an extension, which Load adds itself.
    for (const char* name : {"strip", "strippng"})
    {
        CQNTexFontMapper font;
        EXPECT_FALSE(font.IsLoaded());
        ASSERT_TRUE(font.Load(Fixture(name).c_str())) << name;
        EXPECT_TRUE(font.IsLoaded());
        EXPECT_EQ(font.GetTitle(), "Test strip");
        EXPECT_EQ(font.GetLowestCode(), 65);
        EXPECT_EQ(font.GetHighestCode(), 66);
        EXPECT_EQ(font.GetGlyphWidth('A'), 10);
        EXPECT_EQ(font.GetGlyphWidth('B'), 12);
        EXPECT_EQ(font.GetGlyphWidth('C'), 0);
        EXPECT_EQ(font.GetGlyphHeight(), 20);
    }
}

TEST(TexFontMapper, DrawsTheGlyphsExactly)
{
    struct Case
    {
        const char* font;
        COLORREF text;
        COLORREF background;
    };
    for (const Case& c :
         {Case{"strip", RGB(0, 0, 0), RGB(255, 255, 255)}, Case{"strippng", RGB(0, 0, 0), RGB(255, 255, 255)},
          Case{"strip", RGB(200, 30, 0), RGB(0, 40, 90)}, Case{"strippng", RGB(200, 30, 0), RGB(0, 40, 90)}})
    {
        CQNTexFontMapper font;
        ASSERT_TRUE(font.Load(Fixture(c.font).c_str()));
        font.SetTextColor(c.text);
        font.SetBackgroundColor(c.background);
        TestDib dib(40, 30, kSentinel);
        // Taken before drawing, so the comparison also covers the sentinel pixels around the text,
        // which have to stay as they were.
        Image32 before = dib.Read();
        ASSERT_TRUE(Draw(font, dib, 3, 4, "AB", 20));
        const std::string name = std::string("texfont_") + c.font + "_" + std::to_string(c.text);
        EXPECT_TRUE(qntest::ImagesMatch(
            dib.Read(),
            ExpectedAB(before, 3, 4, qntest::FromColorRef(c.text), nullptr, qntest::FromColorRef(c.background)), name))
            << c.font;
    }
}

TEST(TexFontMapper, MidGreyCoversHalf)
{
    // A glyph pixel of grey 128 over white in black: 255 * 0.5 = 127.5, truncated.
    CQNTexFontMapper font;
    ASSERT_TRUE(font.Load(Fixture("strip").c_str()));
    TestDib dib(30, 20, kSentinel);
    ASSERT_TRUE(Draw(font, dib, 0, 0, "A", 20));
    Image32 shown = dib.Read();
    // Neither colour is set in this test, so the values rest on the defaults of black text on
    // white. Column 6, row 8 lies in the grey block and column 2 in the black bar.
    EXPECT_EQ(shown.rgb(6, 8), Rgb(127, 127, 127));
    EXPECT_EQ(shown.rgb(2, 8), Rgb(0, 0, 0));
    EXPECT_EQ(shown.rgb(0, 0), Rgb(255, 255, 255));
    EXPECT_EQ(shown.rgb(8, 1), Rgb(253, 253, 253)) << "near-white 254 still covers 1/128";
    EXPECT_EQ(shown.rgb(10, 0), kSentinel) << "B was not drawn";
}

TEST(TexFontMapper, ScalesToTheRequestedHeightAndSkipsCodesWithoutGlyphs)
{
    CQNTexFontMapper font;
    ASSERT_TRUE(font.Load(Fixture("strip").c_str()));
    const unsigned char ab[] = "AB";
    // Widths scale with the height: at 10 of 20 the glyphs become 5 and 6 wide, at 30 they become
    // 15 and 18.
    EXPECT_EQ(font.MeasureText(ab, 2, 10), 11) << "5 and 6";
    EXPECT_EQ(font.MeasureText(ab, 2, 20), 22);
    EXPECT_EQ(font.MeasureText(ab, 2, 30), 33) << "15 and 18";

    TestDib dib(40, 30, kSentinel);
    ASSERT_TRUE(Draw(font, dib, 5, 6, "AB", 10));
    Image32 shown = dib.Read();
    // Exactly the text's 11 x 10 pixels changed.
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            // The text starts at (5, 6), so it covers columns 5 to 15 and rows 6 to 15. Uncovered
            // glyph pixels count as changed too, because they are painted in the background
            // colour.
            const bool inside = x >= 5 && x < 16 && y >= 6 && y < 16;
            EXPECT_EQ(shown.rgb(x, y) != kSentinel, inside) << x << "," << y;
        }

    TestDib withC(40, 30, kSentinel);
    // C has no width in the description. It takes no room, so B lands where it did without it.
    ASSERT_TRUE(Draw(font, withC, 5, 6, "ACB", 10));
    EXPECT_TRUE(qntest::ImagesMatch(withC.Read(), shown, "texfont_skipped_code"));

    TestDib nothing(10, 10, kSentinel);
    EXPECT_FALSE(Draw(font, nothing, 0, 0, "xyz", 10)) << "no drawable character";
    EXPECT_FALSE(Draw(font, nothing, 0, 0, "A", 0));
    // A null text is refused even though the length says 1. The check below confirms that the
    // three refused calls left the target untouched.
    EXPECT_FALSE(font.DrawText(nothing.dc(), 0, 0, nullptr, 1, 10));
    EXPECT_TRUE(qntest::RegionIs(nothing.Read(), RECT{0, 0, 10, 10}, kSentinel));
}

TEST(TexFontMapper, BlendsOverACapturedBackground)
{
    CQNTexFontMapper font;
    ASSERT_TRUE(font.Load(Fixture("strippng").c_str()));
    font.SetTextColor(RGB(255, 255, 0));
    TestDib dib(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            dib.bits()[y * 40 + x] = Rgb(x * 6, y * 8, 128);
    Image32 before = dib.Read();

    // The same 22 x 20 rectangle the text will cover, at the same place, so captured and drawn
    // pixels line up one to one.
    CRect area(7, 5, 7 + 22, 5 + 20);
    EXPECT_TRUE(font.CaptureBackground(dib.dc(), &area));
    // The capture is a copy: changing the DC afterwards changes nothing.
    for (int i = 0; i < 40 * 30; ++i)
        dib.bits()[i] = 0;
    Image32 cleared = dib.Read();
    font.SetBlendOverBackground(true);
    // The text is expected over the gradient although the target is black by now. Outside the
    // rectangle the cleared pixels must remain, which is why the expected picture starts from
    // them.
    ASSERT_TRUE(Draw(font, dib, 7, 5, "AB", 20));
    EXPECT_TRUE(qntest::ImagesMatch(dib.Read(), ExpectedAB(cleared, 7, 5, Rgb(255, 255, 0), &before, 0),
                                    "texfont_blend_captured"));

    // Switched off, the background colour counts again.
    font.SetBlendOverBackground(false);
    font.SetBackgroundColor(RGB(10, 20, 30));
    // Draws over the earlier text. The cleared picture still works as the starting point, because
    // drawing replaces the whole rectangle.
    ASSERT_TRUE(Draw(font, dib, 7, 5, "AB", 20));
    EXPECT_TRUE(qntest::ImagesMatch(dib.Read(), ExpectedAB(cleared, 7, 5, Rgb(255, 255, 0), nullptr, Rgb(10, 20, 30)),
                                    "texfont_blend_off"));
}

TEST(TexFontMapper, FailsCleanlyOnMissingAndHostileFiles)
{
    const std::string folder = qntest::FreshOutputFolder("texfonts");
    const std::string description = "Font\n0\n0\n0\n0\n";
    struct Case
    {
        const char* name;
        const char* picture; // fixture copied as <name>.bmp / .png, or null
        const char* extension;
        const char* glyphLines; // description written beside it, or null
        bool loads;
    };
    // The codes must be consecutive and the widths positive, and their sum must fit the strip: 10
    // + 12 fills its 22 columns, 10 + 13 does not. Two widths of 2147483647 would overflow an int
    // when added. The description of onlyempty has no glyph lines; it loads, but nothing can be
    // drawn with it.
    const Case cases[] = {
        {"good", "strip.bmp", ".bmp", ". 65: 10\n. 66: 12\n", true},
        {"goodpng", "strippng.png", ".png", ". 65: 10\n. 66: 12\n", true},
        {"onlyempty", "strip.bmp", ".bmp", "", true},
        {"nopicture", nullptr, ".bmp", ". 65: 10\n", false},
        {"nodescription", "strip.bmp", ".bmp", nullptr, false},
        {"gap", "strip.bmp", ".bmp", ". 65: 10\n. 67: 12\n", false},
        {"toowide", "strip.bmp", ".bmp", ". 65: 10\n. 66: 13\n", false},
        {"zerowidth", "strip.bmp", ".bmp", ". 65: 0\n", false},
        {"negativewidth", "strip.bmp", ".bmp", ". 65: -4\n", false},
        {"hugewidth", "strip.bmp", ".bmp", ". 65: 2147483647\n. 66: 2147483647\n", false},
        {"codezero", "strip.bmp", ".bmp", ". 0: 10\n", false},
        {"stopatend", "strip.bmp", ".bmp", ". 65: 10\n.", false},
        {"colonatend", "strip.bmp", ".bmp", ". 65: 10\n. 66:", false},
        {"blankline", "strip.bmp", ".bmp", ". 65: 10\n\n. 66: 12\n", false},
        {"notapicture", nullptr, ".bmp", ". 65: 10\n", false},
    };
    for (const Case& c : cases)
    {
        const std::string base = folder + "\\" + c.name;
        if (c.picture)
            CopyFixture(c.picture, base + c.extension);
        // Begins with the two letters of a bitmap file's signature, so the content after them has
        // to be rejected as well.
        if (std::string(c.name) == "notapicture")
            WriteFile(base + ".bmp", "BM this is not a bitmap");
        // Null writes no file at all, whereas an empty string writes a description consisting of
        // the header alone. Its name is that of the picture, extension included, plus a suffix.
        if (c.glyphLines)
            WriteFile(base + c.extension + ".description.txt", description + c.glyphLines);
        CQNTexFontMapper font;
        EXPECT_EQ(font.Load(base.c_str()), c.loads) << c.name;
        EXPECT_EQ(font.IsLoaded(), c.loads) << c.name;
        TestDib dib(30, 30, kSentinel);
        // Drawing is also tried after a failed load, where it must return false.
        const bool drawn = Draw(font, dib, 0, 0, "AB", 20);
        EXPECT_EQ(drawn, c.loads && std::string(c.name) != "onlyempty") << c.name;
    }
    CQNTexFontMapper font;
    EXPECT_FALSE(font.Load(nullptr));
}

TEST(TexFontMapper, NamesLongerThanTheLimitAreRefused)
{
    const std::string folder = qntest::FreshOutputFolder("texfontnames");
    for (size_t length : {CQNTexFontMapper::kMaxNameLength, CQNTexFontMapper::kMaxNameLength + 1})
    {
        // The limit applies to the path as passed to Load, folder included and extension not. The
        // folder must be shorter than the limit, since the subtraction below is unsigned and would
        // wrap around.
        std::string base = folder + "\\";
        base += std::string(length - base.size(), 'n');
        ASSERT_EQ(base.size(), length);
        CopyFixture("strip.bmp", base + ".bmp");
        CopyFixture("strip.bmp.description.txt", base + ".bmp.description.txt");
        CQNTexFontMapper font;
        // The limit itself is still accepted; one character more is refused, although both files
        // exist for either length.
        EXPECT_EQ(font.Load(base.c_str()), length <= CQNTexFontMapper::kMaxNameLength) << length;
    }
}

TEST(TexFontMapper, NothingIsDrawnBeforeALoad)
{
    CQNTexFontMapper font;
    TestDib dib(10, 10, kSentinel);
    // A font without a loaded strip refuses to draw, and the pixels keep their sentinel colour.
    EXPECT_FALSE(Draw(font, dib, 0, 0, "AB", 10));
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), RECT{0, 0, 10, 10}, kSentinel));
}
