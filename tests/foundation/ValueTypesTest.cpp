// Colours, points, sizes and rectangles, and the interpolating value buffer.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "QNPoint.h"
#include "QNRect.h"
#include "QNSize.h"
#include "QNValueBuffer.h"
#include "RGBAColor.h"

TEST(ValueTypes, ColourClampsComponentsAndConvertsToColorRef)
{
    struct Case
    {
        int r, g, b, a;
        short er, eg, eb, ea;
        // Takes the low byte of each clamped component: -255 is 0xFF01 in 16 bits and gives 0x01.
        // Alpha does not reach it, since RGB leaves the top byte zero.
        COLORREF colorRef;
    };
    const Case cases[] = {
        {300, -300, 12, 255, 255, -255, 12, 255, RGB(0xFF, 0x01, 0x0C)},
        {0, 0, 0, 0, 0, 0, 0, 0, RGB(0, 0, 0)},
        {-255, 255, 256, -256, -255, 255, 255, -255, RGB(0x01, 0xFF, 0xFF)},
        {70000, -70000, 128, 1000, 255, -255, 128, 255, RGB(0xFF, 0x01, 0x80)},
    };
    for (const Case& c : cases)
    {
        RGBAColor<short> colour(c.r, c.g, c.b, c.a);
        EXPECT_EQ(colour.r, c.er);
        EXPECT_EQ(colour.g, c.eg);
        EXPECT_EQ(colour.b, c.eb);
        EXPECT_EQ(colour.a, c.ea);
        EXPECT_EQ(static_cast<COLORREF>(colour), c.colorRef) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ValueTypes, GeometryConvertsToMfcTypes)
{
    const CRect rect = CQNRect<int>(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    // Non-integer edges go to the nearest integer, halves away from zero.
    const CRect rounded = CQNRect<double>(1.5, -1.5, 2.4, -2.6);
    EXPECT_EQ(rounded, CRect(2, -2, 2, -3));
    const CPoint point = CQNPoint<float>(0.5f, -0.49f);
    EXPECT_EQ(point, CPoint(1, 0));
    const CSize size = CQNSize<int>(7, -8);
    EXPECT_EQ(size, CSize(7, -8));

    const CQNRect<int> r(10, 20, 40, 60);
    // The size is the difference of the edges, 40 - 10 by 60 - 20, with no extra pixel for the far
    // edge.
    EXPECT_EQ(r.Size(), CQNSize<int>(30, 40));
    EXPECT_EQ(r.TopLeft(), CQNPoint<int>(10, 20));
}

namespace
{
struct Entry
{
    unsigned index;
    float value;
};

std::vector<Entry> Contents(const CQNValueBuffer& buffer)
{
    std::vector<Entry> out;
    for (unsigned i = 0; i < buffer.getNumberOfValues(); ++i)
    {
        const TVS v = buffer.getValueAt(i);
        out.push_back({v.index, v.value});
    }
    return out;
}

::testing::AssertionResult Holds(const CQNValueBuffer& buffer, const std::vector<Entry>& expected)
{
    // Values are compared exactly, so expected values must be ones a float holds without rounding,
    // such as 1.75 or 0.25. The sizes are compared first, which keeps the loop's index valid for
    // both vectors.
    const std::vector<Entry> actual = Contents(buffer);
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].index == expected[i].index && actual[i].value == expected[i].value;
    if (same)
        return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure() << "holds";
    for (const Entry& e : actual)
        result << " (" << e.index << ", " << e.value << ")";
    return result;
}
} // namespace

TEST(ValueBuffer, InterpolatesBetweenEntries)
{
    struct Case
    {
        const char* name;
        std::vector<Entry> added;
        bool result;
        std::vector<Entry> expected;
    };
    // In the first case the value falls from 2 at index 1 to 1 at index 5, so each index between
    // loses 0.25, and the entry at 5 itself is dropped. A false result may still have sorted the
    // buffer, as the last case shows.
    const Case cases[] = {
        {"out of order, sorted first", {{5, 1.0f}, {1, 2.0f}}, true, {{1, 2.0f}, {2, 1.75f}, {3, 1.5f}, {4, 1.25f}}},
        {"adjacent indices; the last entry is dropped",
         {{0, 0.0f}, {1, 5.0f}, {2, 7.0f}},
         true,
         {{0, 0.0f}, {1, 5.0f}}},
        {"equal indices restart from the second",
         {{0, 0.0f}, {0, 4.0f}, {2, 8.0f}},
         true,
         {{0, 0.0f}, {0, 4.0f}, {1, 6.0f}}},
        {"a single entry stays", {{3, 1.0f}}, false, {{3, 1.0f}}},
        {"nothing", {}, false, {}},
        {"a gap too wide to fill is refused, sorted",
         {{0xFFFFFFF0u, 1.0f}, {0, 0.0f}},
         false,
         {{0, 0.0f}, {0xFFFFFFF0u, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CQNValueBuffer buffer;
        for (const Entry& e : c.added)
            buffer.addValue(e.index, e.value);
        EXPECT_EQ(buffer.interpolate(), c.result);
        EXPECT_TRUE(Holds(buffer, c.expected));
    }
}

TEST(ValueBuffer, RestrictionsClampNewEntries)
{
    CQNValueBuffer byIndex;
    byIndex.setXRestriction(10, 20);
    byIndex.addValue(3, 1.0f);
    byIndex.addValue(25, 1.0f);
    // The largest unsigned index goes to the upper bound 20; read as a signed -1 it would end at
    // 10. Two entries at index 20 then stand side by side: clamping merges nothing.
    byIndex.addValue(0xFFFFFFFFu, -9.0f);
    EXPECT_TRUE(Holds(byIndex, {{10, 1.0f}, {20, 1.0f}, {20, -9.0f}}));

    CQNValueBuffer byValue;
    // Here the values are clamped and the indices stay: 7.5 becomes 1, -7.5 becomes 0 and 0.25 is
    // within the range.
    byValue.setYRestriction(0, 1);
    byValue.addValue(3, 7.5f);
    byValue.addValue(4, -7.5f);
    byValue.addValue(5, 0.25f);
    EXPECT_TRUE(Holds(byValue, {{3, 1.0f}, {4, 0.0f}, {5, 0.25f}}));
}

TEST(ValueBuffer, PositionsEmptyingAndCopies)
{
    CQNValueBuffer buffer;
    buffer.addValue(4, 1.0f);
    buffer.addValue(8, 2.0f);
    // Positions run from 0 to 1 here, so 2 is the first one past the end and yields a zero entry.
    const TVS beyond = buffer.getValueAt(2);
    EXPECT_EQ(beyond.index, 0u);
    EXPECT_EQ(beyond.value, 0.0f);

    // The copy has its own entries: emptying the source must not reach them.
    CQNValueBuffer copy(buffer);
    buffer.emptyBuffer();
    EXPECT_EQ(buffer.getNumberOfValues(), 0u);
    EXPECT_TRUE(Holds(copy, {{4, 1.0f}, {8, 2.0f}}));

    // The last index survives emptying: a lower index afterwards counts as out of order.
    buffer.addValue(6, 3.0f);
    buffer.addValue(9, 0.0f);
    buffer.addValue(2, 1.0f);
    // Sorted, the entries are 2, 6 and 9. From 2 to 6 the value climbs by 0.5 an index, from 6 to
    // 9 it falls by 1, and the entry at 9 is dropped, which leaves seven.
    EXPECT_TRUE(buffer.interpolate());
    EXPECT_TRUE(Holds(buffer, {{2, 1.0f}, {3, 1.5f}, {4, 2.0f}, {5, 2.5f}, {6, 3.0f}, {7, 2.0f}, {8, 1.0f}}));

    // Assignment replaces the two entries the copy held instead of adding to them: 7, not 9.
    copy = buffer;
    EXPECT_EQ(copy.getNumberOfValues(), 7u);
}
