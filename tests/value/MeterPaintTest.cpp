// The level meter's pixels, read back from its window: the six layouts with solid colours, pictures
// placed against the meter, the marker's colour zones, the bar layout, the strip in front of the first
// bar and the blended lit part; what a level change invalidates; and what the meter does not paint.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "MeterTestSupport.h"
#include "QNGUIGraphicsUtils.h"
#include "QnTestCapture.h"
#include "QnTestDrawingDialog.h"

using metertest::Coordinate;
using metertest::Meter;
using qntest::DrawingDialog;
using qntest::Image32;
using qntest::Rgb;

namespace
{
// Five clearly different colours, so that a pixel read back tells which layer painted it: the
// unlit background, one of the two bars, the separation or the marker. The expected pictures are
// filled from the same constants.
constexpr COLORREF kBackground = RGB(20, 30, 40);
constexpr COLORREF kBar0 = RGB(200, 40, 40);
constexpr COLORREF kBar1 = RGB(40, 200, 40);
constexpr COLORREF kSeparation = RGB(250, 250, 0);
constexpr COLORREF kMarker = RGB(0, 0, 250);

// Declare it before the meter in a test: locals are destroyed in reverse order, so the meter goes
// while its parent still exists. The 300 x 200 dialog has room for both rectangles of MeterRect,
// which end at 110.
struct Host
{
    DrawingDialog dialog{0, 300, 200};
};

// The meter is 100 pixels long and 20 across either way, so at full range a level of 0.01 is one
// pixel and 0.5 lights 50. Only QNP_HORIZONTAL turns the rectangle; reversal and reduction leave
// it as it is.
CRect MeterRect(DWORD flags)
{
    return (flags & QNP_HORIZONTAL) ? CRect(10, 10, 110, 30) : CRect(10, 10, 30, 110);
}

void Fill(Image32& image, const RECT& r, COLORREF color)
{
    image.Fill(r, qntest::FromColorRef(color));
}
} // namespace

TEST(MeterPaint, EachLayoutShowsUnlitLitSeparationAndMarker)
{
    struct Case
    {
        const char* what;
        DWORD layout;
        // Worked for the vertical case: a peak of 0.8 puts the marker at row 100 - 80 = 20, 4 rows
        // long. The insets take 1 from each side and 2 from the bottom, which leaves columns 3..7
        // and rows 20..22.
        RECT lit0, lit1, marker0, marker1; // markers after their insets
    };
    // Reduction meters show no marker although QNP_DRAWPEAKMAX is set for all cases; filling this
    // empty rectangle leaves the expected picture as it is.
    const RECT none = {0, 0, 0, 0};
    const Case cases[] = {
        {"vertical", 0, {2, 50, 8, 100}, {10, 70, 16, 100}, {3, 20, 7, 22}, {11, 70, 15, 72}},
        {"vertical reversed", QNP_REVERSE, {2, 0, 8, 50}, {10, 0, 16, 30}, {3, 76, 7, 78}, {11, 26, 15, 28}},
        {"vertical reduction", QNP_REDUCTION, {2, 20, 8, 50}, {10, 50, 16, 70}, none, none},
        {"horizontal", QNP_HORIZONTAL, {0, 2, 50, 8}, {0, 10, 30, 16}, {77, 2, 79, 6}, {27, 10, 29, 14}},
        {"horizontal reversed", QNP_HORIZONTAL | QNP_REVERSE, {50, 2, 100, 8}, {70, 10, 100, 16}, {21, 2, 23, 6},
         {71, 10, 73, 14}},
        {"horizontal reduction", QNP_HORIZONTAL | QNP_REDUCTION, {50, 2, 80, 8}, {30, 10, 50, 16}, none, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Host host;
        Meter meter;
        const CRect rect = MeterRect(c.layout);
        auto background = metertest::SolidPicture(rect.Width(), rect.Height(), kBackground);
        ASSERT_TRUE(meter.Make(&host.dialog, rect, c.layout | QNP_DRAWPEAKMAX | QNP_DRAWSEPARATION, background.get()));
        // Two bars of 6 pixels from 2 on, 2 apart: 2..8 and 10..16.
        meter.SetBars(2, 6, 2, 2, kSeparation);
        meter.SetBarColor(0, kBar0);
        meter.SetBarColor(1, kBar1);
        meter.SetPeakMaxColor(kMarker, 4);
        // Reduction puts level 0 in the middle: 0.3 counts as 0.3 + 0.5 = 0.8 and -0.2 as 0.3. A
        // vertical meter counts from its bottom, so bar 0 lights rows 20..50 and bar 1 rows
        // 50..70.
        if (c.layout & QNP_REDUCTION)
        {
            meter.SetLevel(0.3f, 0, 0, 1);  // 0.8 from the middle: 50..80
            meter.SetLevel(-0.2f, 0, 1, 1); // 0.3: 30..50
        }
        else
        {
            meter.SetLevel(0.8f, 0, 0, 1); // the peak
            // The order matters: the first call leaves the peak at 80 pixels and this one lowers
            // only the lit part to 50, so the marker of bar 0 stands apart from its lit part. Bar
            // 1 gets a single level, so its marker lies on the end of its lit part.
            meter.SetLevel(0.5f, 0, 0, 1);
            meter.SetLevel(0.3f, 0, 1, 1);
        }
        Image32 expected(rect.Width(), rect.Height());
        // The fills go from back to front. The markers come last because the marker of bar 1
        // covers pixels that its lit part has already filled. Columns 0..2, in front of the first
        // bar, are never filled again and must stay background.
        Fill(expected, {0, 0, rect.Width(), rect.Height()}, kBackground);
        const bool horizontal = (c.layout & QNP_HORIZONTAL) != 0;
        Fill(expected, horizontal ? RECT{0, 8, 100, 10} : RECT{8, 0, 10, 100}, kSeparation);
        // There is no third bar, so the separation after the last one runs from 16 to the meter's
        // edge at 20 instead of being 2 pixels wide.
        Fill(expected, horizontal ? RECT{0, 16, 100, 20} : RECT{16, 0, 20, 100}, kSeparation);
        Fill(expected, c.lit0, kBar0);
        Fill(expected, c.lit1, kBar1);
        Fill(expected, c.marker0, kMarker);
        Fill(expected, c.marker1, kMarker);
        EXPECT_TRUE(qntest::ImagesMatch(metertest::Render(meter), expected, std::string("layout ") + c.what));
    }
}

TEST(MeterPaint, PicturesArePlacedAgainstTheMetersTopOrBottom)
{
    // Pictures 20 rows taller than the 20 x 100 meter tell which of their rows shows where.
    Host host;
    Meter meter;
    // The last argument marks the picture: a pixel made with 10 comes from the background and one
    // made with 200 from the bar picture, and its coordinates tell which row and column it was
    // taken from.
    auto background = metertest::CoordinatePicture(20, 120, 10);
    auto bar = metertest::CoordinatePicture(20, 120, 200);
    ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(0), QNP_DRAWPEAKMAX | QNP_DRAWPEAKMAXDIB));
    CRect placement(0, 0, 20, 120);
    ASSERT_EQ(meter.SetDIB(0, background.get(), &placement), 1);
    ASSERT_EQ(meter.SetDIB(1, bar.get(), &placement), 1);
    meter.SetBars(2, 6, 2, 2, 0);
    // Only bar 0 gets a level. Bar 1 stays at zero, so the expected picture has neither a lit part
    // nor a marker there.
    meter.SetLevel(0.8f, 0, 0, 1);
    meter.SetLevel(0.5f, 0, 0, 1);

    Image32 expected(20, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool bar0 = x >= 2 && x < 8, bar1 = x >= 10 && x < 16;
            const bool marker = x >= 3 && x < 7 && y >= 20 && y < 23; // 5 pixels, 2 off the bottom
            // The marker is tested together with the lit part, ahead of the unlit branch, because
            // its rows 20..23 lie above the lit part, which begins at row 50. Further down, y + 20
            // is bottom alignment: row 0 of the meter shows picture row 20 and row 99 shows row
            // 119.
            if ((bar0 && y >= 50) || marker)
                expected.at(x, y) = Coordinate(x, y, 200); // lit part and marker: bar picture, top-aligned
            else if (bar0 || bar1)
                expected.at(x, y) = Coordinate(x, y, 10); // unlit: background, top-aligned
            else
                expected.at(x, y) = Coordinate(x, y + 20, 10); // strip and separations: bottom-aligned
        }
    EXPECT_TRUE(qntest::ImagesMatch(metertest::Render(meter), expected, "pictures"));
}

TEST(MeterPaint, TheStripInFrontOfAHorizontalMetersFirstBarShowsThePicturesBottomRows)
{
    Host host;
    Meter meter;
    auto background = metertest::CoordinatePicture(100, 20, 10);
    ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(QNP_HORIZONTAL), QNP_HORIZONTAL, background.get()));
    // One bar of 10 pixels that starts at 6, so rows 0..6 are the strip, 6..16 the bar.
    meter.SetBars(1, 10, 0, 6, 0);
    const Image32 shown = metertest::Render(meter);
    // The picture is exactly as high as the meter, yet the strip doesn't show its top rows: the 6
    // strip rows take picture rows 14..20, since 20 - 6 = 14. Every ninth column is enough to show
    // that x isn't shifted.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 100; x += 9)
        {
            EXPECT_EQ(shown.rgb(x, y), Coordinate(x, 14 + y, 10)) << x << ", " << y;
        }
    EXPECT_EQ(shown.rgb(50, 8), Coordinate(50, 8, 10)) << "the unlit bar, top-aligned";
}

TEST(MeterPaint, TheMarkerTakesTheColourOfItsZone)
{
    Host host;
    Meter meter;
    ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(0), QNP_DRAWPEAKMAX));
    // This colour is the fallback for positions above the highest threshold, here 81 and 95. The
    // thresholds themselves still belong to their zone: 50 is green and 51 yellow.
    meter.SetPeakMaxColor(RGB(255, 0, 0), 4);
    tagsQNPMMaxColor zones[] = {{RGB(0, 255, 0), 50}, {RGB(255, 255, 0), 80}};
    meter.SetPeakMaxColors(zones, 2);
    const std::pair<int, COLORREF> cases[] = {{30, RGB(0, 255, 0)},   {50, RGB(0, 255, 0)},
                                              {51, RGB(255, 255, 0)}, {80, RGB(255, 255, 0)},
                                              {81, RGB(255, 0, 0)},   {95, RGB(255, 0, 0)}};
    for (const auto& [peak, color] : cases)
    {
        // The half pixel keeps the level clear of a pixel border: 30.5 is cut to 30, while a float
        // just under 30 would be cut to 29. The peaks in the table only rise, so each level also
        // sets a new peak.
        const float level = (float(peak) + 0.5f) / 100.0f;
        meter.SetLevel(level, 1, 0, 1);
        ASSERT_EQ(meter.GetPixPosFromLevel(level), peak);
        EXPECT_EQ(meter.GetMaximumColorFromPixPos(peak), color) << peak;
        // The inset marker: 1 in from the sides, 2 off the bottom of its 4 pixels.
        const Image32 shown = metertest::Render(meter);
        EXPECT_TRUE(qntest::RegionIs(shown, {1, 100 - peak, 19, 102 - peak}, qntest::FromColorRef(color))) << peak;
        EXPECT_EQ(shown.rgb(10, 103 - peak), Rgb(255, 255, 255)) << peak << ": the lit bar below the inset";
    }
}

TEST(MeterPaint, SettingTheLastBarsThicknessStretchesItToTheEdge)
{
    Host host;
    Meter meter;
    auto background = metertest::SolidPicture(20, 100, kBackground);
    ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(0), QNP_DRAWSEPARATION, background.get()));
    meter.SetBars(3, 4, 2, 1, kSeparation); // 1..5, 7..11, 13..17
    const COLORREF colors[] = {kBar0, kBar1, kMarker};
    // At full level each bar is lit over its whole length, so the colour found in a column tells
    // which bar covers it.
    for (int bar = 0; bar < 3; ++bar)
    {
        meter.SetBarColor(bar, colors[bar]);
        meter.SetLevel(1.0f, 0, bar, 1);
    }
    Image32 shown = metertest::Render(meter);
    EXPECT_TRUE(qntest::RegionIs(shown, {13, 0, 17, 100}, qntest::FromColorRef(kMarker)));
    EXPECT_TRUE(qntest::RegionIs(shown, {17, 0, 20, 100}, qntest::FromColorRef(kSeparation)));
    EXPECT_TRUE(qntest::RegionIs(shown, {0, 0, 1, 100}, qntest::FromColorRef(kBackground))) << "the strip";

    // The percentage doesn't matter for the last bar: it starts at 13 and takes the 7 pixels that
    // are left up to 20.
    meter.SetBarThickness(2, 50.0f);
    shown = metertest::Render(meter);
    EXPECT_TRUE(qntest::RegionIs(shown, {13, 0, 20, 100}, qntest::FromColorRef(kMarker))) << "to the edge";
    // The last bar keeps the 7 pixels it was stretched to and now covers 7..14. It isn't stretched
    // again, so separation fills 14..20.
    meter.SetBarThickness(1, 0.0f); // hidden: the last bar moves up to 7
    shown = metertest::Render(meter);
    EXPECT_TRUE(qntest::RegionIs(shown, {7, 0, 14, 100}, qntest::FromColorRef(kMarker)));
    EXPECT_TRUE(qntest::RegionIs(shown, {14, 0, 20, 100}, qntest::FromColorRef(kSeparation)));
}

TEST(MeterPaint, BlendedLitPartsShowTheUnlitLookThrough)
{
    const COLORREF barPicture = RGB(240, 240, 40);
    struct Case
    {
        const char* what;
        bool picture;
        bool blending;
        uint32_t lit;
        // Blended channels may be off by rounding; unblended ones must match exactly.
        int tolerance;
    };
    const uint32_t b = qntest::FromColorRef(kBackground);
    const Case cases[] = {
        {"colour", false, true, qntest::Mix(qntest::FromColorRef(kBar0), b, 128), 2},
        {"picture", true, true, qntest::Mix(qntest::FromColorRef(barPicture), b, 128), 2},
        {"blending switched off", false, false, qntest::FromColorRef(kBar0), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The switch takes no meter, so it isn't tied to the one made below. It is set anew for
        // each case and turned back on after the loop for the tests that follow.
        QNGUI_EnableAlphaBlending(c.blending ? 1 : 0);
        Host host;
        Meter meter;
        auto background = metertest::SolidPicture(100, 20, kBackground);
        auto bar = metertest::SolidPicture(100, 20, barPicture);
        ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(QNP_HORIZONTAL), QNP_HORIZONTAL | QNP_USE_ALPHABLENDING,
                               background.get(), c.picture ? bar.get() : nullptr));
        // Set in the picture case too, where the bar picture must win over this colour.
        meter.SetBarColor(0, kBar0);
        meter.SetAlpha(128);
        meter.SetLevel(0.5f, 0, 0, 1);
        const Image32 shown = metertest::Render(meter);
        EXPECT_TRUE(qntest::RegionIs(shown, {0, 0, 50, 20}, c.lit, c.tolerance));
        EXPECT_TRUE(qntest::RegionIs(shown, {50, 0, 100, 20}, b));
        // A second paint blends over the unlit look again, not over the last blend.
        meter.SetLevel(0.4f, 0, 0, 1);
        // The level ends where it was, but the change in between makes the meter draw again. Red
        // mixes 200 and 20 to about 110; blending over the last result would give about 155.
        meter.SetLevel(0.5f, 0, 0, 1);
        EXPECT_TRUE(qntest::RegionIs(metertest::Render(meter), {0, 0, 50, 20}, c.lit, c.tolerance));
    }
    QNGUI_EnableAlphaBlending(1);
}

TEST(MeterPaint, ALevelChangeInvalidatesOnlyTheSpanThatChanged)
{
    struct Case
    {
        const char* what;
        DWORD flags;
        float from, to;
        CRect expected;
    };
    // One bar across the whole meter, from 20 (25 from the middle) to 50 pixels.
    const Case cases[] = {
        {"vertical", 0, 0.2f, 0.5f, {0, 50, 20, 80}},
        {"vertical reversed", QNP_REVERSE, 0.2f, 0.5f, {0, 20, 20, 50}},
        {"vertical reduction", QNP_REDUCTION, -0.25f, 0.0f, {0, 50, 20, 75}},
        {"vertical reduction reversed", QNP_REDUCTION | QNP_REVERSE, -0.25f, 0.0f, {0, 50, 20, 75}},
        {"vertical, peak drawn", QNP_DRAWPEAKMAX, 0.2f, 0.5f, {0, 0, 20, 100}},
        {"vertical, falling", 0, 0.5f, 0.2f, {0, 50, 20, 80}},
        {"horizontal", QNP_HORIZONTAL, 0.2f, 0.5f, {20, 0, 50, 20}},
        {"horizontal reversed", QNP_HORIZONTAL | QNP_REVERSE, 0.2f, 0.5f, {50, 0, 80, 20}},
        {"horizontal reduction", QNP_HORIZONTAL | QNP_REDUCTION, -0.25f, 0.0f, {25, 0, 50, 20}},
        {"horizontal reduction reversed", QNP_HORIZONTAL | QNP_REDUCTION | QNP_REVERSE, -0.25f, 0.0f,
         {25, 0, 50, 20}},
        {"horizontal, peak drawn", QNP_HORIZONTAL | QNP_DRAWPEAKMAX, 0.2f, 0.5f, {0, 0, 100, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Host host;
        Meter meter;
        const CRect rect = MeterRect(c.flags);
        // A background that varies from pixel to pixel, so that lit pixels differ from the unlit
        // look they replace.
        auto background = metertest::CoordinatePicture(rect.Width(), rect.Height(), 10);
        ASSERT_TRUE(meter.Make(&host.dialog, rect, c.flags, background.get()));
        meter.SetLevel(c.from, 0, 0, 1);
        // Paints what creation and the first level invalidated, so that the box read later comes
        // from the second level alone.
        meter.UpdateWindow();
        ASSERT_TRUE(meter.UpdateBox().IsRectEmpty());
        const Image32 before = metertest::Render(meter);
        meter.SetLevel(c.to, 0, 0, 1);
        const CRect box = meter.UpdateBox();
        EXPECT_EQ(box, c.expected);
        const CRect changed = metertest::DifferenceBox(before, metertest::Render(meter));
        // Without this check two equal pictures would pass the comparison below, because an empty
        // box lies inside any other.
        ASSERT_FALSE(changed.IsRectEmpty());
        CRect common;
        common.IntersectRect(&changed, &box);
        EXPECT_EQ(common, changed) << "every changed pixel is repainted";
    }
}

TEST(MeterPaint, EraseChangesNoPixelAndAValidDrawingIsNotRedrawn)
{
    Host host;
    Meter meter;
    auto background = metertest::SolidPicture(20, 100, kBackground);
    ASSERT_TRUE(meter.Make(&host.dialog, MeterRect(0), 0, background.get()));
    meter.SetLevel(0.5f, 0, 0, 1);
    metertest::Render(meter);

    qntest::TestDib dib(20, 100, 0xFF123456u);
    // The meter must report the erase as done and leave the given DC alone, so the fill colour has
    // to survive in the whole bitmap.
    EXPECT_NE(::SendMessageA(meter.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), 0);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), {0, 0, 20, 100}, 0x123456));

    // What the render context holds is shown as long as the drawing is valid.
    meter.FillRenderContext(RGB(255, 0, 255));
    EXPECT_TRUE(qntest::RegionIs(metertest::Render(meter), {0, 0, 20, 100}, Rgb(255, 0, 255)));
    meter.SetLevel(0.5f, 0, 0, 1); // no change
    EXPECT_TRUE(qntest::RegionIs(metertest::Render(meter), {0, 0, 20, 100}, Rgb(255, 0, 255)));
    meter.SetLevel(0.6f, 0, 0, 1);
    const Image32 redrawn = metertest::Render(meter);
    EXPECT_EQ(redrawn.rgb(5, 10), qntest::FromColorRef(kBackground));
    EXPECT_EQ(redrawn.rgb(5, 90), Rgb(255, 255, 255));

    // These run in order on the same meter, so the height of 90 set by the first one still holds
    // for the rest. The pixel checked at (5, 5) stays in the unlit part, because a level of 0.6
    // leaves the upper 40 % dark.
    const std::function<void()> invalidators[] = {
        [&] { meter.SetWindowPos(nullptr, 0, 0, 20, 90, SWP_NOMOVE | SWP_NOZORDER); },
        [&] {
            CRect placement(0, 0, 20, 100);
            meter.SetDIB(0, background.get(), &placement);
        },
        [&] { meter.PreInitGenericOptions(2, nullptr); },
        [&] { meter.SetBars(1, 20, 0, 0, 0); },
    };
    for (const auto& invalidate : invalidators)
    {
        meter.FillRenderContext(RGB(255, 0, 255));
        invalidate();
        EXPECT_EQ(metertest::Render(meter).rgb(5, 5), qntest::FromColorRef(kBackground));
    }
}
