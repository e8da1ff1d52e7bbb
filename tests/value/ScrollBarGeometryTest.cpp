// The skinned scroll bar's numbers: the fader's range, value and thumb for a native bar's scroll
// information and back, where the children go, two bars laid along an area, and a host's region.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <gtest/gtest.h>

#include "detail/ScrollBarGeometry.h"

using namespace qngui::controls::detail;

namespace
{
SCROLLINFO Info(int minimum, int maximum, UINT page, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = minimum;
    info.nMax = maximum;
    info.nPage = page;
    info.nPos = position;
    return info;
}
} // namespace

TEST(ScrollBarGeometry, TheFaderTakesTheReachablePositionsAndVerticalBarsTurnItRound)
{
    struct Case
    {
        int nMin, nMax;
        UINT nPage;
        long minimum, maximum, defaultValue;
        bool hasPercent;
        float percent;
    };
    const Case cases[] = {
        {0, 100, 10, 0, 91, 45, true, 1000.f / 101.f},   // the example: thumb 9.9 %
        {20, 120, 10, 20, 111, 65, true, 1000.f / 101.f}, // a minimum of 20
        {0, 100, 0, 0, 100, 50, false, 0.f},              // no page: every position up to nMax
        {0, 100, 1, 0, 100, 50, true, 100.f / 101.f},
        {0, 9, 10, 0, 0, 0, true, 100.f},                 // the page covers the range
        {0, 9, 50, 0, 0, 0, true, 500.f},                 // larger than the range: not below nMin
        {-50, 50, 11, -50, 40, -5, true, 1100.f / 101.f},
        {INT_MIN, INT_MAX, 0, INT_MIN, INT_MAX, -1, false, 0.f}, // no overflow
        {5, 5, 1, 5, 5, 5, true, 100.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nMin << ".." << c.nMax << " page " << c.nPage);
        const SCROLLINFO info = Info(c.nMin, c.nMax, c.nPage, c.nMin);
        const SScrollFaderRange range = ScrollFaderRangeFor(info);
        EXPECT_EQ(range.minimum, c.minimum);
        EXPECT_EQ(range.maximum, c.maximum);
        EXPECT_EQ(range.defaultValue, c.defaultValue);
        float percent = -1.f;
        EXPECT_EQ(ScrollThumbPercentFor(info, percent), c.hasPercent);
        if (c.hasPercent)
        {
            EXPECT_NEAR(percent, c.percent, 1e-3);
        }
        // Every reachable position round-trips in both orientations, and vertical bars put the
        // first position at the fader's maximum (the top) and the last at its minimum.
        for (bool vertical : {false, true})
        {
            const long first = ScrollMapPosition(range.minimum, vertical, range);
            const long last = ScrollMapPosition(range.maximum, vertical, range);
            EXPECT_EQ(vertical ? last : first, c.minimum);
            EXPECT_EQ(vertical ? first : last, c.maximum);
            for (long position : {range.minimum, range.defaultValue, range.maximum})
                EXPECT_EQ(ScrollMapPosition(ScrollMapPosition(position, vertical, range), vertical, range), position);
        }
    }
    // The example: position 0 on a vertical bar is the fader's 91; the fader's 41 is position 50.
    const SScrollFaderRange example = ScrollFaderRangeFor(Info(0, 100, 10, 0));
    EXPECT_EQ(ScrollMapPosition(0, true, example), 91);
    EXPECT_EQ(ScrollMapPosition(41, true, example), 50);
    const SScrollFaderRange shifted = ScrollFaderRangeFor(Info(20, 120, 10, 20));
    EXPECT_EQ(ScrollMapPosition(20, true, shifted), 111) << "the top of a bar over 20..120 is 20, not 0";
}

TEST(ScrollBarGeometry, ChildrenStandBetweenAndBeyondTheArrows)
{
    const CRect bar(10, 20, 30, 220); // vertical, 20 wide
    const CRect less(10, 20, 30, 40), more(10, 200, 30, 220);
    EXPECT_EQ(ScrollFaderArea(bar, &less, &more, true), CRect(10, 40, 30, 200));
    EXPECT_EQ(ScrollFaderArea(bar, nullptr, &more, true), CRect(10, 20, 30, 200));
    EXPECT_EQ(ScrollFaderArea(bar, &less, nullptr, true), CRect(10, 40, 30, 220));
    EXPECT_EQ(ScrollFaderArea(bar, nullptr, nullptr, true), bar);
    const CRect hbar(10, 20, 210, 36); // horizontal, 16 high; the arrows' tops set the area's top
    const CRect hless(10, 20, 26, 36), hmore(194, 22, 210, 36);
    EXPECT_EQ(ScrollFaderArea(hbar, &hless, &hmore, false), CRect(26, 22, 194, 36));
    EXPECT_EQ(ScrollFaderArea(hbar, &hless, nullptr, false), CRect(26, 20, 210, 36));
    const CRect tallLess(0, 0, 20, 20), tallMore(0, 10, 20, 30);
    EXPECT_LE(ScrollFaderArea(CRect(0, 0, 20, 30), &tallLess, &tallMore, true).Height(), 0) << "no room";

    EXPECT_EQ(ScrollMoreArrowAt(bar, CSize(20, 18), true), CPoint(10, 202));
    EXPECT_EQ(ScrollMoreArrowAt(hbar, CSize(14, 16), false), CPoint(196, 20));
    EXPECT_EQ(ScrollLabelAt(less, CSize(20, 6), true, true), CPoint(10, 14));
    EXPECT_EQ(ScrollLabelAt(more, CSize(20, 6), true, false), CPoint(10, 220));
    EXPECT_EQ(ScrollLabelAt(hless, CSize(5, 16), false, true), CPoint(5, 20));
    EXPECT_EQ(ScrollLabelAt(hmore, CSize(5, 16), false, false), CPoint(210, 22));

    EXPECT_EQ(ScrollBarRectOfThickness(CRect(10, 20, 12, 220), 24, true), CRect(10, 20, 34, 220));
    EXPECT_EQ(ScrollBarRectOfThickness(CRect(10, 20, 210, 21), 16, false), CRect(10, 20, 210, 36));
}

TEST(ScrollBarGeometry, TwoBarsTakeTheBottomAndRightOfAnAreaAndAHostsRegionLeavesMarginsOut)
{
    const CRect area(5, 5, 205, 105);
    const CRect h(0, 0, 50, 16), v(0, 0, 18, 50);
    SScrollBarsPlacement both = ScrollPlaceBars(area, &h, &v);
    EXPECT_EQ(both.area, CRect(5, 5, 187, 89));
    EXPECT_EQ(both.horizontal, CRect(5, 89, 187, 105));
    EXPECT_EQ(both.vertical, CRect(187, 5, 205, 89));
    SScrollBarsPlacement onlyV = ScrollPlaceBars(area, nullptr, &v);
    EXPECT_EQ(onlyV.area, CRect(5, 5, 187, 105));
    EXPECT_EQ(onlyV.vertical, CRect(187, 5, 205, 105));
    EXPECT_EQ(ScrollPlaceBars(area, nullptr, nullptr).area, area);

    const CRect client(0, 0, 100, 50);
    const RECT margins = {2, 3, 4, 5};
    struct Case
    {
        int type;
        CRect region;
    };
    const Case cases[] = {{0, CRect(0, 0, 106, 53)}, {1, CRect(0, 0, 102, 58)}, {2, CRect(0, 0, 106, 58)},
                          {3, CRect(0, 0, 102, 53)}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrollHostRegionRect(client, c.type, margins), c.region) << "type " << c.type;
}
