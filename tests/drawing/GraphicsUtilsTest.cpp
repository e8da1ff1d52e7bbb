// The graphics utilities of the drawing: point rotation for circular controls, alpha text and
// rotated text.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "QNGUIGraphicsUtils.h"
#include "SkinSheet.h"

using qntest::Image32;
using qntest::TestDib;

namespace
{
// The ASSERT macros need a void function, so the font comes back through the reference. A failure
// ends only this helper, not the calling test.
void MakeFont(CFont& font, int height)
{
    LOGFONT lf = {};
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the cell height.
    lf.lfHeight = -height;
    lf.lfWeight = FW_BOLD;
    // The alpha text test counts partly covered pixels, so smoothing must be requested.
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpyA(lf.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
}
} // namespace

TEST(RotatePoint, TurnsClockwiseOnScreenAboutTheCentre)
{
    const float pi = 3.14159265f;
    struct
    {
        // Angles are in radians, with y growing downwards. Third case: (10, 5) lies (5, 0) from
        // the centre (5, 5); a quarter turn back makes that (0, -5), giving (5, 0).
        float center[2], point[2], angle, expected[2];
    } const cases[] = {
        {{0, 0}, {10, 0}, pi / 2, {0, 10}},  {{5, 5}, {10, 5}, pi, {0, 5}},    {{5, 5}, {10, 5}, -pi / 2, {5, 0}},
        {{-3, 2}, {-3, 2}, 1.234f, {-3, 2}}, {{0, 0}, {3, 4}, 2 * pi, {3, 4}},
    };
    for (const auto& c : cases)
    {
        // No case expects 99, so a result left unwritten fails.
        float result[2] = {99, 99};
        EXPECT_EQ(result, QNGUI_RotatePoint(result, c.center, c.point, c.angle));
        EXPECT_NEAR(c.expected[0], result[0], 1e-4f) << c.angle;
        EXPECT_NEAR(c.expected[1], result[1], 1e-4f) << c.angle;
    }
    // The result may be the point itself.
    float p[2] = {10, 0};
    const float origin[2] = {0, 0};
    // Both coordinates must be computed before either is stored: with x already overwritten by 0,
    // y would come out as 0 instead of 10.
    QNGUI_RotatePoint(p, origin, p, pi / 2);
    EXPECT_NEAR(0, p[0], 1e-4f);
    EXPECT_NEAR(10, p[1], 1e-4f);
}

TEST(AlphaText, CoverageBecomesAlphaOfTheColour)
{
    CFont font;
    MakeFont(font, 24);
    const RGBAColor<short> red(255, 0, 0, 255);
    for (uint32_t background : {0xFF000000u, 0xFFFFFFFFu})
    {
        TestDib target(160, 50, background);
        RECT rect = {10, 10, 150, 45};
        ASSERT_TRUE(QNGUI_DrawAlphaText(CDC::FromHandle(target.dc()), "Meter", &rect, nullptr, &font, DT_LEFT, &red));
        const Image32 image = target.Read();
        int covered = 0, partial = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                // The unmasked shift for red relies on rgb() leaving the top byte clear, as does
                // the comparison with the masked background below.
                const uint32_t p = image.rgb(x, y);
                const int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Red over black shows as a red level; over white as white less green and blue.
                if (background == 0xFF000000u)
                {
                    ASSERT_EQ(0, g) << x << "," << y;
                    ASSERT_EQ(0, b) << x << "," << y;
                    covered += r > 0;
                    partial += r > 0 && r < 255;
                }
                else
                {
                    // Red is full in both text and background, so blending may cost it only a
                    // rounding step, while green and blue fall together.
                    ASSERT_GE(r, 254) << x << "," << y;
                    ASSERT_NEAR(g, b, 1) << x << "," << y;
                }
                // Any changed pixel counts as text, which must not start left of or above the
                // rectangle's corner (10, 10).
                if (p != (background & 0xFFFFFF))
                {
                    EXPECT_GE(x, 10);
                    EXPECT_GE(y, 10);
                }
            }
        if (background == 0xFF000000u)
        {
            EXPECT_GT(covered, 40);
            EXPECT_GT(partial, 0); // antialiased edges carry partial alpha
        }
    }
}

TEST(AlphaText, NothingForEmptyTextOrRectangle)
{
    CFont font;
    MakeFont(font, 12);
    const RGBAColor<short> white(255, 255, 255, 255);
    TestDib target(40, 20, 0xFF102030);
    CDC* dc = CDC::FromHandle(target.dc());
    // The second rectangle is 15 high but has no width, which is enough to count as empty.
    RECT rect = {0, 0, 40, 20}, empty = {5, 5, 5, 20};
    EXPECT_FALSE(QNGUI_DrawAlphaText(dc, "", &rect, nullptr, &font, 0, &white));
    EXPECT_FALSE(QNGUI_DrawAlphaText(dc, "x", &empty, nullptr, &font, 0, &white));
    EXPECT_FALSE(QNGUI_DrawAlphaText(dc, "x", &rect, nullptr, nullptr, 0, &white));
    EXPECT_FALSE(QNGUI_DrawAlphaText(nullptr, "x", &rect, nullptr, &font, 0, &white));
    EXPECT_FALSE(QNGUI_DrawAlphaText(dc, "x", &rect, nullptr, &font, 0, nullptr));
    // The refused calls must also leave the background untouched.
    EXPECT_TRUE(qntest::RegionIs(target.Read(), {0, 0, 40, 20}, 0x102030));
}

TEST(RotatedText, DrawnThroughGdiPlusTurnedAboutTheOrigin)
{
    CFont font;
    MakeFont(font, 20);
    const RGBAColor<short> black(0, 0, 0, 255);
    // Unturned, the layout is shifted left by half its width: (100, 20) lands at (50, 20).
    TestDib flat(200, 200, 0xFFFFFFFF);
    const CRect across(100, 20, 200, 50);
    ASSERT_TRUE(QNGUI_DrawRotatedText(CDC::FromHandle(flat.dc()), "Level", &across, nullptr, &font, 0, &black));
    const RECT a = qntest::InkBounds(flat.Read(), 0xFFFFFFFF);
    ASSERT_LT(a.left, a.right);
    EXPECT_GE(a.left, 50);
    EXPECT_LT(a.right, 150);
    EXPECT_GE(a.top, 20);
    EXPECT_GT(a.right - a.left, a.bottom - a.top);

    // Turned by 90 degrees clockwise about the origin: (x, y) goes to (-y, x).
    TestDib turned(200, 200, 0xFFFFFFFF);
    // The half-width shift gives x 50 to 150 with y -60 to -30; the turn makes that x 30 to 60 and
    // y 50 to 150. The negative y keeps the turned text on the surface.
    const CRect down(100, -60, 200, -30);
    // This angle is in degrees, unlike the radians of QNGUI_RotatePoint.
    ASSERT_TRUE(QNGUI_DrawRotatedText(CDC::FromHandle(turned.dc()), "Level", &down, nullptr, &font, 90, &black));
    const RECT b = qntest::InkBounds(turned.Read(), 0xFFFFFFFF);
    ASSERT_LT(b.left, b.right);
    EXPECT_GE(b.left, 30);
    EXPECT_LE(b.right, 61);
    EXPECT_GE(b.top, 50);
    EXPECT_LT(b.bottom, 151);
    // Upright text is taller than wide, the reverse of the unturned check.
    EXPECT_GT(b.bottom - b.top, b.right - b.left);

    EXPECT_FALSE(QNGUI_DrawRotatedText(nullptr, "x", &down, nullptr, &font, 0, &black));
    EXPECT_FALSE(QNGUI_DrawRotatedText(CDC::FromHandle(turned.dc()), "x", nullptr, nullptr, &font, 0, &black));
}
