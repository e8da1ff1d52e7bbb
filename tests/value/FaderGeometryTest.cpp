// Where the parts of a fader go: travel, thumb rectangle and page side for normal, flat and smart
// faders in both orientations over many lengths and ranges; value <-> pixel with exact ends; the
// widened hit zone of short thumbs; the gadget thumb's length; the quantised value; and the same
// numbers asked of a real fader's drawer.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "ValueTestSupport.h"
#include "detail/FaderGeometry.h"

using namespace qngui::controls::detail;

namespace
{
// Only Normal changes the geometry on its own: Flat and Smart both set spansControl in Layout and
// so get identical numbers, differing here just in the name a failure prints.
enum class Kind
{
    Normal,
    Flat,
    Smart
};

const char* Name(Kind kind)
{
    return kind == Kind::Normal ? "normal" : kind == Kind::Flat ? "flat" : "smart";
}

// Builds a fader that is length pixels along its axis and 24 across, with a thumb 14 along and 9
// across. The four margins all differ, so a calculation that picks the wrong side gives a wrong
// number instead of passing by luck.
SFaderLayout Layout(Kind kind, bool horizontal, int length)
{
    SFaderLayout layout;
    layout.horizontal = horizontal;
    layout.spansControl = kind != Kind::Normal;
    layout.width = horizontal ? length : 24;
    layout.height = horizontal ? 24 : length;
    layout.thumbWidth = horizontal ? 14 : 9;
    layout.thumbHeight = horizontal ? 9 : 14;
    layout.margins = CRect(3, 2, 4, 1);
    return layout;
}
} // namespace

TEST(FaderGeometry, TravelThumbAndMappingOverLengthsAndRanges)
{
    struct Range
    {
        long minimum, maximum;
    };
    // The ranges cover negative minimums, an empty range (5..5), far more values than pixels
    // (0..100000) and far fewer (-3..0).
    const Range ranges[] = {{0, 100}, {-50, 50}, {0, 39}, {-1000, 7}, {5, 5}, {0, 100000}, {-3, 0}};
    // A length of 10 is too short for a normal thumb and its margins, so the travel runs
    // backwards: horizontally from 10 to 10 - 11 = -1, vertically from 9 to 2. The mapping must
    // hold there too.
    const int lengths[] = {10, 37, 100, 180, 200, 263, 1000};
    for (Kind kind : {Kind::Normal, Kind::Flat, Kind::Smart})
        for (bool horizontal : {true, false})
            for (int length : lengths)
            {
                const SFaderLayout layout = Layout(kind, horizontal, length);
                const SFaderTravel travel = FaderTravel(layout);
                SCOPED_TRACE(testing::Message() << Name(kind) << (horizontal ? " horizontal " : " vertical ") << length
                                                << " px, travel " << travel.start << ".." << travel.end);
                if (kind == Kind::Normal)
                {
                    // The thumb's centre stops half a thumb and a margin short of either end.
                    EXPECT_EQ(travel.start, (horizontal ? 7 + 3 : 7 + 2));
                    EXPECT_EQ(travel.end, length - (horizontal ? 7 + 4 : 7 + 1));
                    const CRect thumb = FaderThumbRect(layout, 50);
                    EXPECT_EQ(thumb.Width(), layout.thumbWidth);
                    EXPECT_EQ(thumb.Height(), layout.thumbHeight);
                    // The position given to FaderThumbRect is the thumb's centre, so the 14-pixel
                    // thumb begins 7 before it.
                    EXPECT_EQ(horizontal ? thumb.left : thumb.top, 50 - 7);
                    // Integer division gives 7, leaving 7 pixels on one side and 8 on the other.
                    // The unequal margins do not shift the thumb across the axis.
                    EXPECT_EQ(horizontal ? thumb.top : thumb.left, (24 - 9) / 2) << "centred across";
                }
                else
                {
                    // A layout that spans the control has no thumb of its own to keep inside, so
                    // neither half a thumb nor a margin shortens its travel.
                    EXPECT_EQ(travel.start, 0);
                    EXPECT_EQ(travel.end, length);
                    EXPECT_TRUE(FaderThumbRect(layout, 50).IsRectEmpty());
                }
                // Window y grows downwards, so a vertical fader has its minimum at travel.end, the
                // bottom, and its maximum at travel.start.
                const long low = horizontal ? travel.start : travel.end;  // where the minimum goes
                const long high = horizontal ? travel.end : travel.start; // and the maximum
                for (const Range& r : ranges)
                {
                    SCOPED_TRACE(testing::Message() << "range " << r.minimum << ".." << r.maximum);
                    if (r.minimum == r.maximum)
                    {
                        // With minimum equal to maximum there is no ratio to form. The answer is
                        // travel.end in both orientations, which for a vertical fader is the place
                        // where the minimum normally goes.
                        EXPECT_EQ(FaderValueToPixel(horizontal, travel, r.minimum, r.maximum, r.minimum), travel.end);
                        continue;
                    }
                    EXPECT_EQ(FaderValueToPixel(horizontal, travel, r.minimum, r.maximum, r.minimum), low);
                    EXPECT_EQ(FaderValueToPixel(horizontal, travel, r.minimum, r.maximum, r.maximum), high);
                    const POINT atLow = horizontal ? POINT{low, 0} : POINT{0, low};
                    const POINT atHigh = horizontal ? POINT{high, 0} : POINT{0, high};
                    if (travel.end == travel.start)
                    {
                        EXPECT_EQ(FaderPixelToValue(horizontal, travel, r.minimum, r.maximum, atLow), r.maximum);
                        continue;
                    }
                    EXPECT_EQ(FaderPixelToValue(horizontal, travel, r.minimum, r.maximum, atLow), r.minimum);
                    EXPECT_EQ(FaderPixelToValue(horizontal, travel, r.minimum, r.maximum, atHigh), r.maximum);
                    // Every value comes back no higher than it went, and short of it by less than the
                    // values one pixel stands for.
                    const double perPixel = double(r.maximum - r.minimum) / std::abs(double(travel.end - travel.start));
                    // Samples about a hundred values however wide the range is, and at least 1
                    // keeps the loop moving for short ranges. The steps can miss the maximum (1030
                    // at a time ends at 99910 of 100000), which is why both ends are checked
                    // separately above.
                    const long step = std::max(1L, (r.maximum - r.minimum) / 97);
                    long previous = LONG_MIN;
                    for (long v = r.minimum; v <= r.maximum; v += step)
                    {
                        const long p = FaderValueToPixel(horizontal, travel, r.minimum, r.maximum, v);
                        const long back = FaderPixelToValue(horizontal, travel, r.minimum, r.maximum,
                                                            horizontal ? POINT{p, 0} : POINT{0, p});
                        ASSERT_LE(back, v) << "value " << v << " at pixel " << p;
                        ASSERT_LT(v - back, perPixel + 1) << "value " << v << " at pixel " << p;
                        // Flips the sign where pixels fall as values rise: on a vertical fader
                        // with a forward travel and on a horizontal one whose travel runs
                        // backwards. Equal neighbours are allowed below, since several values can
                        // share a pixel.
                        const long along = (travel.end >= travel.start) == horizontal ? p : -p;
                        ASSERT_GE(along, previous) << "pixels follow the values in one direction";
                        previous = along;
                    }
                }
            }
}

TEST(FaderGeometry, TheMaximumLandsOnTheTravelEndForEveryLengthAndRange)
{
    // Dividing first put the maximum a pixel short for some pairs (a 180-pixel travel over 39).
    for (long travelLength = 1; travelLength <= 1000; ++travelLength)
        for (long range : {3L, 7L, 39L, 49L, 99L, 127L, 1000L, 65535L})
        {
            // Starting at 10 rather than 0 means the offset has to be added correctly as well as
            // the scaled length.
            const SFaderTravel travel{10, 10 + travelLength};
            ASSERT_EQ(FaderValueToPixel(true, travel, 0, range, range), travel.end) << travelLength << " / " << range;
            // The vertical case uses -range..0, so the maximum is the value 0 and has to land on
            // the start of the travel, the top.
            ASSERT_EQ(FaderValueToPixel(false, travel, -range, 0, 0), travel.start) << travelLength << " / " << range;
        }
}

TEST(FaderGeometry, ValuesFarOutsideTheRangeStayFinite)
{
    const SFaderTravel travel{10, 190};
    // One unit of this range is 180 pixels, so LONG_MAX maps far beyond what an int holds. The
    // result has to stop at the int limit, because converting an out-of-range floating value to an
    // integer is undefined.
    EXPECT_EQ(FaderValueToPixel(true, travel, 0, 1, LONG_MAX), INT_MAX);
    EXPECT_EQ(FaderValueToPixel(true, travel, 0, 1, LONG_MIN), INT_MIN);
    // The width of LONG_MIN..LONG_MAX does not fit in a long, so subtracting the ends as longs
    // would overflow.
    EXPECT_EQ(FaderPixelToValue(true, travel, LONG_MIN, LONG_MAX, POINT{INT_MAX, 0}), LONG_MAX);
    EXPECT_EQ(FaderDragValue(true, travel, LONG_MIN, LONG_MAX, 1e300), LONG_MAX);
    // NaN compares false with any bound, so a plain minimum and maximum check would let it through
    // to the conversion; it is expected to become 0.
    EXPECT_EQ(FaderClampToLong(std::nan("")), 0);
}

TEST(FaderGeometry, ShortThumbsAreHitThreePixelsBeyondTheirEnds)
{
    struct Case
    {
        int length;
        int beyond; // pixels past either end along the axis
        bool hit;
    };
    // Thumbs of 5 and 6 pixels are widened, those of 7 and 8 are not. For 5 pixels at 40..44 the
    // zone is 37..47, so 4 beyond, at 36 or 48, misses.
    const Case cases[] = {{5, 0, true}, {5, 3, true}, {5, 4, false}, {6, 3, true}, {7, 0, true},
                          {7, 1, false}, {8, 1, false}};
    for (bool horizontal : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal " : "vertical ") << c.length << " px, "
                                            << c.beyond << " beyond");
            const CRect thumb = horizontal ? CRect(40, 5, 40 + c.length, 15) : CRect(5, 40, 15, 40 + c.length);
            // "Beyond" the start is before the first pixel, beyond the end past the last one.
            const int before = 40 - c.beyond, after = 40 + c.length - 1 + c.beyond;
            EXPECT_EQ(FaderPtInThumb(horizontal, thumb, horizontal ? POINT{before, 10} : POINT{10, before}), c.hit);
            EXPECT_EQ(FaderPtInThumb(horizontal, thumb, horizontal ? POINT{after, 10} : POINT{10, after}), c.hit);
            // Across the axis nothing is widened.
            EXPECT_FALSE(FaderPtInThumb(horizontal, thumb, horizontal ? POINT{42, 4} : POINT{4, 42}));
        }
}

TEST(FaderGeometry, PageClicksGoTowardsTheMaximumOnTheRightAndAbove)
{
    struct Case
    {
        bool horizontal;
        LONG along;
        // 1 pages towards the maximum, -1 towards the minimum, and 0 means the click is on the
        // thumb and does not page.
        int side;
    };
    // Thumb centre at 100, 21 pixels long: it covers 90..110 as the page rule sees it.
    const Case cases[] = {{true, 111, 1}, {true, 110, 0}, {true, 90, 0}, {true, 89, -1},
                          {false, 89, 1}, {false, 90, 0}, {false, 110, 0}, {false, 111, -1}};
    for (const Case& c : cases)
    {
        const POINT point = c.horizontal ? POINT{c.along, 3} : POINT{3, c.along};
        EXPECT_EQ(FaderPageSide(c.horizontal, 100, 21, point), c.side) << c.horizontal << " at " << c.along;
    }
}

TEST(FaderGeometry, GadgetThumbLengthFollowsItsClampedPercentage)
{
    EXPECT_EQ(FaderClampPercent(150.f), 100.f);
    EXPECT_EQ(FaderClampPercent(-3.f), 0.f);
    // NaN counts as 0 percent, so it cannot spread into the length calculation.
    EXPECT_EQ(FaderClampPercent(std::nanf("")), 0.f);
    EXPECT_EQ(FaderThumbLengthForPercent(180, 50.f, 10), 90);
    EXPECT_EQ(FaderThumbLengthForPercent(180, 100.f, 10), 180);
    // 2 percent of 180 is 3.6 pixels, which is raised to the minimum of 10.
    EXPECT_EQ(FaderThumbLengthForPercent(180, 2.f, 10), 10) << "never below the minimum thumb size";
    EXPECT_EQ(FaderThumbLengthForPercent(-40, 50.f, 10), 10) << "margins wider than the control";
}

TEST(FaderGeometry, QuantisedValuesStayInsideTheRange)
{
    struct Case
    {
        long value, minimum, maximum;
        float factor;
        long expected;
    };
    // The results follow minimum + width * ratio ^ factor. For 60 in 10..110 the ratio is 0.5,
    // squared 0.25, giving 10 + 25 = 35. A ratio of 0 with factor -1 grows without limit and is
    // held at the maximum, while the empty range 7..7 gives back 7 instead of dividing by zero.
    const Case cases[] = {
        {50, 0, 100, 2.f, 25},    {50, 0, 100, 1.f, 50},       {100, 0, 100, 0.5f, 100},
        {25, 0, 100, 0.5f, 50},   {7, 7, 7, 2.f, 7},           {-10, 0, 100, 0.5f, 0}, // below: ratio 0, not NaN
        {150, 0, 100, 2.f, 100},  {60, 10, 110, 2.f, 35},      {0, 0, 100, -1.f, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaderQuantisedValue(c.value, c.minimum, c.maximum, c.factor), c.expected)
            << c.value << " in " << c.minimum << ".." << c.maximum << " ^" << c.factor;
}

TEST(FaderGeometry, TheDefaultMarkerOfAComposedBackgroundFollowsTheDefault)
{
    // A marker 10 high in a picture of 100 can have its top at 0..90. A default halfway through
    // the range gives 45, and the maximum is at the top.
    EXPECT_EQ(FaderDefaultMarkerTop(100, 10, 50, 0, 100), 45);
    EXPECT_EQ(FaderDefaultMarkerTop(100, 10, 0, 0, 100), 90);
    EXPECT_EQ(FaderDefaultMarkerTop(100, 10, 100, 0, 100), 0);
    EXPECT_EQ(FaderDefaultMarkerTop(100, 10, 30, 30, 30), 90) << "an empty range puts it at the bottom";
    EXPECT_EQ(FaderDefaultMarkerTop(100, 10, 500, 0, 100), 0) << "kept inside the picture";
    // The marker is taller than the picture, which leaves -2 pixels of room; the top stays at 0
    // instead of going negative.
    EXPECT_EQ(FaderDefaultMarkerTop(8, 10, 50, 0, 100), 0);
}

TEST(FaderGeometry, TheIndicatorRunsFromTheStartOrTheDefaultToTheThumb)
{
    const CRect client(0, 0, 200, 20);
    const CRect thumb(90, 2, 110, 18); // centre 100
    EXPECT_EQ(FaderIndicatorRect(true, false, client, thumb, 40, 100), CRect(0, 0, 100, 20));
    EXPECT_EQ(FaderIndicatorRect(true, true, client, thumb, 40, 100), CRect(40, 0, 100, 20));
    // The default now lies beyond the thumb, so the edges change places and the rectangle keeps
    // left below right.
    EXPECT_EQ(FaderIndicatorRect(true, true, client, thumb, 150, 100), CRect(100, 0, 150, 20));
    const CRect column(0, 0, 20, 200);
    const CRect upright(2, 60, 18, 80); // centre 70
    // A vertical indicator without a default starts at the bottom, where the minimum is, and so
    // covers 70..200.
    EXPECT_EQ(FaderIndicatorRect(false, false, column, upright, 150, 70), CRect(0, 70, 20, 200));
    EXPECT_EQ(FaderIndicatorRect(false, true, column, upright, 150, 70), CRect(0, 70, 20, 150));
    EXPECT_EQ(FaderIndicatorRect(false, true, column, upright, 30, 70), CRect(0, 30, 20, 70));
}

TEST(FaderGeometry, ARealFadersDrawerAnswersTheSameNumbers)
{
    // Declared before both faders, so it is destroyed after them and outlives the children created
    // on it.
    valuetest::RecordingParent parent;
    CQN_Fader fader;
    ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 210, 30), QNF_HORIZONTAL, 100, 0, 50));
    fader.SetFaderThumbRect(20, 16);
    CQN_FaderGUIBase& drawer = *fader.GetDrawer();
    // The travel ends are kept in the drawer, so they are calculated before being read. A 20-pixel
    // thumb on a 200-pixel control leaves 10..190, and the value 50 falls midway at 100.
    drawer.CalcThumbTravel(&fader);
    EXPECT_EQ(drawer.ThumbTravelStart.Get(), 10);
    EXPECT_EQ(drawer.ThumbTravelEnd.Get(), 190);
    EXPECT_EQ(drawer.ValueToPixel(50, &fader), 100);
    EXPECT_EQ(drawer.PixelToValue(CPoint(190, 10), &fader), 100);
    drawer.UpdateGeometry(&fader);
    EXPECT_EQ(CRect(drawer.ThumbRect.Get()), CRect(90, 2, 110, 18));
    EXPECT_TRUE(drawer.PtInThumb(CPoint(90, 2), &fader));
    // The right edge of a rectangle is exclusive, so 110 is already outside; at 20 pixels the
    // thumb is too long to be widened.
    EXPECT_FALSE(drawer.PtInThumb(CPoint(110, 10), &fader));
    long step = 10;
    EXPECT_TRUE(drawer.GetPageDirection(CPoint(60, 10), step, &fader));
    // The step is passed by reference and takes the sign of the direction: 60 is left of the
    // thumb, so 10 becomes -10. The next click, at 105, is on the thumb and gives no direction.
    EXPECT_EQ(step, -10);
    EXPECT_FALSE(drawer.GetPageDirection(CPoint(105, 10), step, &fader));

    // A gadget thumb: 150 percent is stored as 100; the length never goes below the minimum size.
    CQN_Fader gadget;
    ASSERT_TRUE(valuetest::MakeFader(gadget, &parent, CRect(10, 40, 210, 60), QNF_HORIZONTAL | QNF_GADGETFADER, 100,
                                     0, 50, 1002));
    CRect margins(5, 1, 5, 1);
    gadget.SetThumbMargins(&margins);
    gadget.SetFaderThumbRect(150.f);
    EXPECT_EQ(gadget.GetFaderThumbRect(), 100.f);
    int cx = 0, cy = 0;
    ASSERT_TRUE(gadget.GetFaderThumbRect(cx, cy));
    // 200 less the margins of 5 and 5 is 190, and 20 less 1 and 1 is 18.
    EXPECT_EQ(CSize(cx, cy), CSize(190, 18)) << "the track between the margins; across, the control less its margins";
    gadget.SetFaderThumbRect(1.f);
    ASSERT_TRUE(gadget.GetFaderThumbRect(cx, cy));
    // 1 percent of the 190-pixel track would be under 2 pixels, so the minimum size takes over.
    EXPECT_EQ(cx, 25) << "the minimum thumb size Init gives";
    // A plain fader has no proportional thumb.
    fader.SetFaderThumbRect(50.f);
    // -1 lies outside 0..100, so it cannot be mistaken for a real percentage, and the 50 just
    // passed is not reported back.
    EXPECT_EQ(fader.GetFaderThumbRect(), -1.f);
}
