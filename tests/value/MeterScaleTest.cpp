// The level meter's arithmetic on numbers worked out by hand: the three scales, their ends, the bar
// layout, what a bar paints and repaints, the marker's colour zones, the progress sweep and the
// recoil steps.
#include <windows.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "MeterTestSupport.h"
#include "detail/PeakMeterGeometry.h"

using namespace qngui::peakmeter::detail;

// Compares the four edges, so two empty rectangles at different places count as different; tests
// that only mean "empty" have to bring them to one form first. It stands outside the unnamed
// namespace, next to the global RECT, where argument-dependent lookup finds it.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace
{
// Sets only what most cases vary. The decibel bounds, zone levels and zone positions keep the
// defaults of SScale, and a test that needs others changes them in the returned copy.
SScale Scale(DWORD flags, int length, int fullScalePos, float range)
{
    SScale s;
    s.flags = flags;
    s.length = length;
    s.fullScalePos = fullScalePos;
    s.range = range;
    return s;
}
} // namespace

TEST(MeterScale, LevelsBecomePixelLengthsOnEachScale)
{
    struct Case
    {
        const char* what;
        SScale scale;
        float level;
        int expected;
    };
    // The last 10 pixels are kept for levels over range, so full scale is at 90: 0.5 gives 45,
    // 1.05 gives 94.5 cut to 94, and 2.0 would give 180 and is clamped to the length of 100.
    const SScale linear = Scale(0, 100, 10, 1.0f);
    // 0.1 is 20 x log10(0.1) = -20 dB, which is 30 of the 50 dB above the bottom, so 60 pixels.
    // 0.001 is -60 dB, under the bottom bound, and gives 0.
    const SScale decibel = Scale(QNP_LOGARITHMIC, 100, 0, 1.0f);
    // With the default borders level 30 is at pixel 10 and level 90 at pixel 70, and each zone is
    // linear between its ends. 60 is halfway through the middle zone: 10 + 60 / 2 = 40. 95 is
    // halfway through the top zone: 70 + 30 / 2 = 85.
    const SScale zones = Scale(QNP_QOXPEAK, 100, 0, 100.0f);
    SScale zonesPlaced = zones;
    // Positions count back from the full-scale end: 100 - 20 = 80 for the high border and 100 - 60
    // = 40 for the low one.
    zonesPlaced.highPos = 20; // the high border 20 pixels from the end, the low one 60
    zonesPlaced.lowPos = 60;
    const Case cases[] = {
        {"linear, half", linear, 0.5f, 45},
        {"linear, full scale", linear, 1.0f, 90},
        {"linear, over range reaches into the full-scale pixels", linear, 1.05f, 94},
        {"linear, far over range is clamped", linear, 2.0f, 100},
        {"linear, negative", linear, -1.0f, 0},
        {"linear, at the default range 0.1 is 10 %", Scale(0, 100, 0, 1.0f), 0.1f, 10},
        {"decibel, 0.1 is -20 dB of -50..0", decibel, 0.1f, 60},
        {"decibel, silence", decibel, 0.0f, 0},
        {"decibel, full scale", decibel, 1.0f, 100},
        {"decibel, over range does not extend", Scale(QNP_LOGARITHMIC, 100, 10, 1.0f), 3.0f, 90},
        {"decibel, below the bottom bound", decibel, 0.001f, 0},
        {"three zones, the low border", zones, 30.0f, 10},
        {"three zones, inside the lowest zone", zones, 15.0f, 5},
        {"three zones, the high border", zones, 90.0f, 70},
        {"three zones, inside the middle zone", zones, 60.0f, 40},
        {"three zones, inside the top zone", zones, 95.0f, 85},
        {"three zones, full scale", zones, 100.0f, 100},
        {"three zones, placed borders", zonesPlaced, 90.0f, 80},
        {"three zones, placed low border", zonesPlaced, 30.0f, 40},
        {"three zones, over range", Scale(QNP_QOXPEAK, 100, 10, 100.0f), 105.0f, 94},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PixelLengthFromLevel(c.scale, c.level), c.expected) << c.what;
    }
}

TEST(MeterScale, BothEndsAreExactOnEveryScaleLengthAndRange)
{
    // 0.3 and 0.7 have no exact float value, so a result that falls just short of a whole pixel
    // would be cut to one pixel less and show up here.
    const float ranges[] = {0.3f, 0.7f, 1.0f, 3.0f, 100.0f, 127.0f, 32768.0f};
    const DWORD scales[] = {0, QNP_LOGARITHMIC, QNP_QOXPEAK};
    for (DWORD flags : scales)
        for (float range : ranges)
            for (int length = 1; length <= 400; ++length)
                for (int fullScalePos : {0, 7})
                {
                    // Integer zone levels above -1 truncate to 0 below a range of 1: no top zone then.
                    if (fullScalePos >= length || (flags == QNP_QOXPEAK && range < 1.0f))
                        continue;
                    SScale s = Scale(flags, length, fullScalePos, range);
                    // Zone levels are negative distances from full scale. For a range of 100 these
                    // are -11 and -71, which puts the borders at 89 and 29.
                    s.highLevel = -int(range / 10) - 1; // zone borders inside the range
                    s.lowLevel = -int(range * 7 / 10) - 1;
                    // A fatal assertion, so that one mistake in the formula stops the test at the
                    // first combination instead of reporting thousands.
                    ASSERT_EQ(PixelLengthFromLevel(s, range), length - fullScalePos)
                        << "flags " << flags << " range " << range << " length " << length;
                    ASSERT_EQ(PixelLengthFromLevel(s, 0.0f), 0)
                        << "flags " << flags << " range " << range << " length " << length;
                }
}

TEST(MeterScale, ZeroDenominatorsAndBadLevelsGiveZero)
{
    SScale equalBounds = Scale(QNP_LOGARITHMIC, 100, 0, 1.0f);
    // Both bounds are equal, so the span that the level is divided by is 0; silence and full scale
    // must both give 0 pixels.
    equalBounds.minimumDB = equalBounds.maximumDB = -20.0f;
    SScale equalZones = Scale(QNP_QOXPEAK, 100, 0, 100.0f);
    // Both borders fall on level 60. A level of exactly 60 still belongs to the low border at
    // pixel 10, while anything above starts from pixel 70: 80 is 20 of the remaining 40 levels, so
    // 70 + 15 = 85.
    equalZones.highLevel = equalZones.lowLevel = -40; // no middle zone left
    SScale topAtZero = Scale(QNP_QOXPEAK, 100, 0, 100.0f);
    // The high border coincides with full scale, which leaves the top zone no levels. Level 100
    // therefore ends at the high border's pixel 70, not at 100.
    topAtZero.highLevel = 0;
    topAtZero.lowLevel = -50;
    // Comparisons with a NaN are false, so a clamp alone may not catch it; it has to come out as
    // 0. Infinity and 1e30 have no int value and must end at the meter's length.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        SScale scale;
        float level;
        int expected;
    };
    const Case cases[] = {
        {"equal dB bounds, silence", equalBounds, 0.0f, 0},
        {"equal dB bounds, full scale", equalBounds, 1.0f, 0},
        {"equal zone levels, below them", equalZones, 60.0f, 10},
        {"equal zone levels, above them", equalZones, 80.0f, 70 + 30 * 20 / 40},
        {"silence at the default range: l + R is 0", Scale(QNP_QOXPEAK, 100, 0, 1.0f), 0.0f, 0},
        {"high level 0, the middle zone reaches to full scale", topAtZero, 100.0f, 70},
        {"not a number", Scale(0, 100, 0, 1.0f), nan, 0},
        {"infinite", Scale(0, 100, 0, 1.0f), inf, 100},
        {"huge over range", Scale(QNP_QOXPEAK, 100, 0, 1.0f), 1e30f, 100},
        {"range 0 counts as 1 but levels stay at 0", Scale(0, 100, 0, 0.0f), 0.5f, 50},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PixelLengthFromLevel(c.scale, c.level), c.expected) << c.what;
    }
}

TEST(MeterScale, TheThreeZoneScaleAtTheDefaultRangeKeepsItsLowestAndTopZones)
{
    // Range 1.0 raises both zone levels to -1: l + R is 0, h - l is 0, and only the top zone is left.
    const SScale s = Scale(QNP_QOXPEAK, 100, 0, 1.0f);
    EXPECT_EQ(PixelLengthFromLevel(s, 0.0f), 0);
    // A quarter of the 30 top-zone pixels is 7.5, cut to 7.
    EXPECT_EQ(PixelLengthFromLevel(s, 0.25f), 70 + 7); // from the high border (70) over the top zone (30)
    EXPECT_EQ(PixelLengthFromLevel(s, 0.5f), 85);
    EXPECT_EQ(PixelLengthFromLevel(s, 1.0f), 100);
}

TEST(MeterLayout, SettingAThicknessLaysTheBarsOutAgain)
{
    struct Case
    {
        const char* what;
        int count;
        int bar;
        float percent;
        // The bars beyond the count are listed too, to show that they stay untouched: with a count
        // of 1 the first bar takes 20 - 1 = 19 pixels and the others keep offsets 7 and 13.
        std::vector<int> offsets, thicknesses;
    };
    // Three bars of 4 from start 1, gap 2, across 20 pixels: offsets 1, 7, 13.
    const Case cases[] = {
        {"the last bar stretches to the edge", 3, 2, 50.0f, {1, 7, 13}, {4, 4, 7}},
        {"a middle bar: (13 + 2) x 50 %", 3, 1, 50.0f, {1, 7, 16}, {4, 7, 4}},
        {"0 % hides a bar, the others close up", 3, 1, 0.0f, {1, 7, 7}, {4, 0, 4}},
        {"a tiny percentage keeps one pixel", 3, 0, 0.1f, {1, 4, 10}, {1, 4, 4}},
        {"the only bar takes the whole cross size", 1, 0, 30.0f, {1, 7, 13}, {19, 4, 4}},
        {"a bar outside the count changes nothing", 2, 2, 50.0f, {1, 7, 13}, {4, 4, 4}},
    };
    for (const Case& c : cases)
    {
        // A fresh array for each case, because the layout is changed in place.
        tagsQNPMBARDrawing bars[QNP_MAX_BARS] = {};
        for (int i = 0; i < 3; ++i)
        {
            bars[i].offset = 1 + i * 6;
            bars[i].thickness = 4;
        }
        LayOutBarThickness(bars, c.count, c.bar, c.percent, 20, 1, 2);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(bars[i].offset, c.offsets[size_t(i)]) << c.what << ", bar " << i;
            EXPECT_EQ(bars[i].thickness, c.thicknesses[size_t(i)]) << c.what << ", bar " << i;
        }
    }
    tagsQNPMBARDrawing many[QNP_MAX_BARS] = {};
    // Cut to the array, the count makes the bar at QNP_MAX_BARS - 1 the last one, so it takes the
    // whole 200 pixels whatever the percentage says.
    LayOutBarThickness(many, 1000, QNP_MAX_BARS - 1, 50.0f, 200, 0, 1); // a count beyond the array is cut to it
    EXPECT_EQ(many[QNP_MAX_BARS - 1].thickness, 200);
}

TEST(MeterLayout, EachLayoutPaintsItsOwnRectangles)
{
    struct Case
    {
        const char* what;
        DWORD flags;
        RECT unlit, lit, marker, separation;
    };
    // A 20 x 100 vertical or 100 x 20 horizontal meter; the bar at 2..8, lit 50, peak 80, marker 4,
    // the next bar at 10.
    const Case cases[] = {
        {"vertical", 0, {2, 0, 8, 50}, {2, 50, 8, 100}, {2, 20, 8, 24}, {8, 0, 10, 100}},
        {"vertical reversed", QNP_REVERSE, {2, 50, 8, 100}, {2, 0, 8, 50}, {2, 76, 8, 80}, {8, 0, 10, 100}},
        {"vertical reduction", QNP_REDUCTION | QNP_REVERSE, {2, 0, 8, 100}, {2, 50, 8, 50}, {0, 0, 0, 0},
         {8, 0, 10, 100}},
        {"horizontal", QNP_HORIZONTAL, {50, 2, 100, 8}, {0, 2, 50, 8}, {76, 2, 80, 8}, {0, 8, 100, 10}},
        {"horizontal reversed", QNP_HORIZONTAL | QNP_REVERSE, {0, 2, 50, 8}, {50, 2, 100, 8}, {20, 2, 24, 8},
         {0, 8, 100, 10}},
        {"horizontal reduction", QNP_HORIZONTAL | QNP_REDUCTION, {0, 2, 100, 8}, {50, 2, 50, 8}, {0, 0, 0, 0},
         {0, 8, 100, 10}},
    };
    for (const Case& c : cases)
    {
        SBarInput in;
        in.flags = c.flags;
        const bool horizontal = (c.flags & QNP_HORIZONTAL) != 0;
        in.cx = horizontal ? 100 : 20;
        in.cy = horizontal ? 20 : 100;
        in.lit = 50;
        in.peak = 80;
        in.markerWidth = 4;
        in.offset = 2;
        in.thickness = 6;
        // Where the next bar starts; the separation fills the space from this bar's end at 2 + 6 =
        // 8 up to here.
        in.separationEnd = 10;
        const SBarRects r = BarRects(in);
        const RECT empty = {0, 0, 0, 0};
        // In reduction a length of 50 is exactly the middle, so nothing is lit. The table writes
        // that as a rectangle without height or width, but BarRects returns all zeros, and the
        // comparison looks at each edge.
        const RECT lit = IsRectEmpty(&c.lit) ? empty : c.lit;
        EXPECT_TRUE(r.unlit == c.unlit) << c.what << ": unlit " << r.unlit;
        EXPECT_TRUE(r.lit == lit) << c.what << ": lit " << r.lit;
        EXPECT_TRUE(r.marker == c.marker) << c.what << ": marker " << r.marker;
        EXPECT_TRUE(r.separation == c.separation) << c.what << ": separation " << r.separation;
    }
    SBarInput reduction;
    reduction.flags = QNP_REDUCTION;
    reduction.cx = 20;
    // An odd length rounds the half up, so the middle row is 101 - 51 = 50. A lit length of 20
    // then fills rows 50..81, and 90 fills rows 11..50.
    reduction.cy = 101; // half (101 + 1) / 2 = 51
    reduction.lit = 20;
    reduction.offset = 0;
    reduction.thickness = 20;
    EXPECT_TRUE(BarRects(reduction).lit == (RECT{0, 50, 20, 81})) << "below the middle";
    reduction.lit = 90;
    EXPECT_TRUE(BarRects(reduction).lit == (RECT{0, 11, 20, 50})) << "above the middle";
    SBarInput outside = reduction;
    outside.flags = 0;
    outside.lit = 140; // a peak or a length past the meter is clipped to it
    outside.peak = 140;
    outside.markerWidth = 5;
    EXPECT_TRUE(BarRects(outside).lit == (RECT{0, 0, 20, 101}));
    // A peak beyond the meter gives no marker at all rather than one moved to the edge, while the
    // lit part is cut to the full 101 rows.
    EXPECT_TRUE(BarRects(outside).marker == (RECT{0, 0, 0, 0}));
}

TEST(MeterLayout, TheMarkerInsetAndTheStripInFront)
{
    // The top edge stays on the peak and the bottom gives way for both vertical insets: 24 - 1 - 1
    // = 22. Insets larger than the marker collapse it onto its left and top edges.
    EXPECT_TRUE(InsetPeakMarker({2, 20, 8, 24}, CQNRect<int>(1, 1, 1, 1)) == (RECT{3, 20, 7, 22}));
    EXPECT_TRUE(InsetPeakMarker({2, 20, 8, 24}, CQNRect<int>(3, 9, 4, 5)) == (RECT{5, 20, 5, 20}))
        << "never inverted";
    EXPECT_TRUE(BackgroundStrip(0, 20, 100, 6) == (RECT{0, 0, 6, 100}));
    EXPECT_TRUE(BackgroundStrip(QNP_HORIZONTAL, 100, 20, 6) == (RECT{0, 0, 100, 6}));
    // A start beyond the meter is cut to its height of 20.
    EXPECT_TRUE(BackgroundStrip(QNP_HORIZONTAL, 100, 20, 60) == (RECT{0, 0, 100, 20}));
    const RECT none = BackgroundStrip(0, 20, 100, 0);
    EXPECT_TRUE(IsRectEmpty(&none));
}

TEST(MeterLayout, AChangeRepaintsTheSpanBetweenTheTwoLengths)
{
    struct Case
    {
        const char* what;
        DWORD flags;
        RECT expected;
    };
    // A bar at 2..8 going from 20 to 50 pixels on a 20 x 100 (vertical) or 100 x 20 meter.
    const Case cases[] = {
        {"vertical", 0, {2, 50, 8, 80}},
        {"vertical reversed", QNP_REVERSE, {2, 20, 8, 50}},
        {"vertical reduction", QNP_REDUCTION, {2, 50, 8, 80}},
        {"vertical reduction reversed: painted unreversed", QNP_REDUCTION | QNP_REVERSE, {2, 50, 8, 80}},
        {"horizontal", QNP_HORIZONTAL, {20, 2, 50, 8}},
        {"horizontal reversed", QNP_HORIZONTAL | QNP_REVERSE, {50, 2, 80, 8}},
        {"horizontal reduction reversed", QNP_HORIZONTAL | QNP_REDUCTION | QNP_REVERSE, {20, 2, 50, 8}},
        {"peaks drawn: the bar's whole length", QNP_DRAWPEAKMAX, {2, 0, 8, 100}},
        {"analog fading: the whole meter", QNP_ANALOGFADING, {0, 0, 20, 100}},
    };
    for (const Case& c : cases)
    {
        const bool horizontal = (c.flags & QNP_HORIZONTAL) != 0;
        const int cx = horizontal ? 100 : 20, cy = horizontal ? 20 : 100;
        // The new and the old length can come in either order: falling from 50 to 20 and rising
        // from 20 to 50 repaint the same span. On a vertical meter that is rows 100 - 50 = 50 to
        // 100 - 20 = 80.
        EXPECT_TRUE(UpdateRect(c.flags, cx, cy, 2, 6, 50, 20, {0, 0, cx, cy}) == c.expected) << c.what;
        EXPECT_TRUE(UpdateRect(c.flags, cx, cy, 2, 6, 20, 50, {0, 0, cx, cy}) == c.expected) << c.what << ", rising";
    }
}

TEST(MeterLayout, MarkerColoursFollowTheirZones)
{
    // Entry 0 is the fallback, and its threshold of 0 isn't looked at: position 0 already takes
    // entry 1. The others cover positions up to and including their threshold, so 80 gives entry 2
    // and 81 falls back to entry 0.
    const tagsQNPMMaxColor table[] = {{RGB(255, 0, 0), 0}, {RGB(0, 255, 0), 50}, {RGB(255, 255, 0), 80}};
    const std::pair<int, int> cases[] = {{0, 1}, {30, 1}, {50, 1}, {51, 2}, {80, 2}, {81, 0}, {100, 0}};
    for (const auto& [position, index] : cases)
    {
        EXPECT_EQ(MaximumColorIndex(table, 3, position), index) << "position " << position;
    }
    // The zones needn't be sorted. For position 40 the thresholds 50 and 80 both qualify; 50 is
    // closer and is there twice, so the later entry 3 wins. With no zones the fallback is used,
    // and with no entries at all there is no index, hence -1.
    const tagsQNPMMaxColor unordered[] = {{RGB(255, 0, 0), 0}, {1, 80}, {2, 50}, {3, 50}};
    EXPECT_EQ(MaximumColorIndex(unordered, 4, 40), 3) << "the smallest threshold, the later of equal ones";
    EXPECT_EQ(MaximumColorIndex(unordered, 4, 60), 1);
    EXPECT_EQ(MaximumColorIndex(table, 1, 30), 0);
    EXPECT_EQ(MaximumColorIndex(table, 0, 30), -1);
}

TEST(MeterProgress, ThePictureSlidesInAndOut)
{
    struct Case
    {
        float position;
        int x, sourceX, width;
    };
    // A 20-pixel picture on a 100-pixel meter.
    const Case cases[] = {
        {0.0f, 0, 20, 0}, {0.05f, 0, 15, 5},  {0.2f, 0, 0, 20},  {0.5f, 30, 0, 20},
        {1.0f, 80, 0, 20}, {1.1f, 90, 0, 10}, {1.2f, 100, 0, 0}, {5.0f, 100, 0, 0},
    };
    for (const Case& c : cases)
    {
        const SProgressSlice s = ProgressSlice(100, 20, c.position);
        EXPECT_EQ(s.x, c.x) << "position " << c.position;
        EXPECT_EQ(s.width, c.width) << "position " << c.position;
        // With no width nothing is drawn, so the source column has no meaning there.
        if (c.width > 0)
        {
            EXPECT_EQ(s.sourceX, c.sourceX) << "position " << c.position;
        }
    }
    EXPECT_EQ(ProgressSlice(10, 30, 0.5f).width, 5) << "a picture wider than the meter shows its right end";
    EXPECT_EQ(ProgressSlice(10, 30, 0.5f).sourceX, 25);

    float position = 0.0f;
    int steps = 0;
    // The sweep begins at 0 and also ends at 0, so a step must be taken before the test. The limit
    // of 1000 keeps a position that never returns from hanging the test.
    do
    {
        position = NextProgressPosition(position, 100, 20);
        ++steps;
    } while (position != 0.0f && steps < 1000);
    // The picture has left at 1 + 20 / 100 = 1.2; steps of 0.02 make 60, and one more goes back to
    // 0. Adding up floats may shift that by one step.
    EXPECT_NEAR(steps, (1.0 + 20.0 / 100.0) / 0.02 + 1, 1.0) << "one sweep, then back to the start";
    EXPECT_FLOAT_EQ(NextProgressPosition(1.0f, 0, 20), 0.0f) << "a meter without width: the picture is gone at 1";
}

TEST(MeterRecoil, BarsFallFasterAndPeaksDropWithTheSquareOfTime)
{
    // A bar loses elapsed / 800 of its current length: 80 takes a tenth of 100, 160 a fifth of 90,
    // and 240 three tenths of 72, which leaves 50.4, cut to 50.
    EXPECT_EQ(RecoilPixelLength(100, 0, 80), 90);
    EXPECT_EQ(RecoilPixelLength(90, 0, 160), 72);
    EXPECT_EQ(RecoilPixelLength(72, 0, 240), 50);
    EXPECT_EQ(RecoilPixelLength(72, 60, 240), 60) << "never below the level";
    EXPECT_EQ(RecoilPixelLength(72, 0, 0xFFFFFFF0u), 0) << "a start reset to 0 falls straight to the level";
    // The drop is half the range times the square of 500 / 1000: 0.5 x 0.25 = 0.125, and twice
    // that for a range of 2.
    EXPECT_DOUBLE_EQ(FallenPeak(1.0f, 0.0f, 500, 1000, 1.0f), 0.875);
    EXPECT_DOUBLE_EQ(FallenPeak(1.0f, 0.0f, 500, 1000, 2.0f), 0.75) << "the fall scales with the range";
    // The fall alone would reach 0.875, so the level takes over. The expected value is the float
    // 0.9f widened, because the double 0.9 is a different number.
    EXPECT_DOUBLE_EQ(FallenPeak(1.0f, 0.9f, 500, 1000, 1.0f), double(0.9f)) << "never below the level";
}
