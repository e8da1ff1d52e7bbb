// The point field's model: the value/pixel mapping, the hit test, the point store and its ordering
// operations, the bounded info texts, and the set-up operations with their bounds.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "PointFieldTestSupport.h"
#include "detail/PointFieldGeometry.h"

using namespace pickertest;
using qngui::value::detail::SPointFieldAxis;

namespace
{
// One mapping example: the drawing rectangle, the two axes, the value that goes in and the pixel
// expected. The axis fields are minimum, maximum, a type number and a flag.
struct MappingCase
{
    const char* name;
    RECT rect;
    SPointFieldAxis x;
    SPointFieldAxis y;
    QNPF_VALUE_POINT value;
    POINT pixel;
};

// The y axis runs upward, so its maximum lies at the top of the rectangle. In the first case x
// gives 10 + 25 = 35 and y gives 110 - 75 = 35. Values outside an axis are clamped before they are
// mapped, so (150, -20) acts as (100, 0) and lands on the corner (110, 110).
TEST(PointFieldMapping, ValuesToPixels)
{
    const SPointFieldAxis percent{0.0, 100.0, 1, false};
    // The degenerate cases fix the fallbacks: an axis of no length gives the left or top edge, NaN
    // gives the left edge, and axes of different type numbers give (0, 0) whatever the rectangle.
    // In the halves case both pixels are 0.5 and become 1; for y, rounding the offset before
    // taking it from the bottom would give 1 - 1 = 0 instead.
    const MappingCase cases[] = {
        {"inside", {10, 10, 110, 110}, percent, percent, {25, 75}, {35, 35}},
        {"beyond both ends", {10, 10, 110, 110}, percent, percent, {150, -20}, {110, 110}},
        {"below both ends", {10, 10, 110, 110}, percent, percent, {-5, 130}, {10, 10}},
        {"maxima on the right and top edges", {10, 10, 110, 110}, percent, percent, {100, 100}, {110, 10}},
        {"halves away from zero", {0, 0, 1, 1}, {0, 2, 1, false}, {0, 2, 1, false}, {1, 1}, {1, 1}},
        {"y of another type", {10, 10, 110, 110}, percent, {0, 100, 2, false}, {25, 75}, {0, 0}},
        {"empty x axis", {10, 20, 110, 120}, {5, 5, 1, false}, percent, {5, 50}, {10, 70}},
        {"empty y axis", {10, 20, 110, 120}, percent, {5, 5, 1, false}, {50, 5}, {60, 20}},
        {"empty rectangle", {0, 0, 0, 0}, percent, percent, {50, 50}, {0, 0}},
        {"not a number", {10, 10, 110, 110}, percent, percent, {NAN, 1e300}, {10, 10}},
    };
    for (const MappingCase& c : cases)
    {
        const POINT p = qngui::value::detail::ValueToPixel(c.rect, c.x, c.y, c.value);
        EXPECT_EQ(p.x, c.pixel.x) << c.name;
        EXPECT_EQ(p.y, c.pixel.y) << c.name;
    }
}

// The reverse mapping must return the exact minimum and maximum at the edges. Unlike ValueToPixel
// it does not clamp: pixel (210, 160) in the rectangle 10 .. 110 gives x = 200 and y = 110 - 160 =
// -50. An axis or a rectangle of no length gives the axis minimum, so nothing is divided by zero.
TEST(PointFieldMapping, PixelsToValuesWithExactEnds)
{
    // The axis 0.2 .. 0.9 over 11 pixels: scaling the step and adding the minimum misses both ends.
    const SPointFieldAxis odd{0.2, 0.9, 1, false};
    const SPointFieldAxis percent{0.0, 100.0, 1, false};
    const RECT rect = {10, 10, 21, 21};
    struct Case
    {
        const char* name;
        RECT rect;
        SPointFieldAxis x, y;
        POINT pixel;
        double vx, vy;
    } cases[] = {
        {"right and top edges", rect, odd, odd, {21, 10}, 0.9, 0.9},
        {"left and bottom edges", rect, odd, odd, {10, 21}, 0.2, 0.2},
        {"inside", {10, 10, 110, 110}, percent, percent, {35, 35}, 25, 75},
        {"outside is not clamped", {10, 10, 110, 110}, percent, percent, {210, 160}, 200, 50 - 100},
        {"empty axes", rect, {4, 4, 1, false}, {7, 7, 1, false}, {15, 15}, 4, 7},
        {"empty rectangle", {5, 5, 5, 5}, percent, percent, {5, 5}, 0, 0},
    };
    for (const Case& c : cases)
    {
        const QNPF_VALUE_POINT v = qngui::value::detail::PixelToValue(c.rect, c.x, c.y, c.pixel);
        // EXPECT_EQ compares the doubles exactly, not within a tolerance, since a result that is
        // only close to 0.9 at the edge is the very error this test looks for.
        EXPECT_EQ(v.x, c.vx) << c.name;
        EXPECT_EQ(v.y, c.vy) << c.name;
    }
}

TEST(PointFieldMapping, ClampLowersFirstSoTheMinimumWins)
{
    const SPointFieldAxis axis{0, 10, 1, false};
    // With minimum 10 and maximum 0 the order of the two steps shows: 4 is first lowered to 0,
    // then raised to 10. Raising first would end at 0.
    const SPointFieldAxis crossed{10, 0, 1, false};
    EXPECT_EQ(qngui::value::detail::ClampToAxis(-3, axis), 0);
    EXPECT_EQ(qngui::value::detail::ClampToAxis(13, axis), 10);
    EXPECT_EQ(qngui::value::detail::ClampToAxis(4, crossed), 10);
    // The right and bottom edges belong to the region, so y = 90 is kept at 40 and not at 39.
    const POINT kept = qngui::value::detail::ClampToRegion(POINT{-4, 90}, RECT{0, 0, 50, 40});
    EXPECT_EQ(kept.x, 0);
    EXPECT_EQ(kept.y, 40);
}

// ---------------------------------------------------------------------------------------------

class PointFieldModel : public FieldFixture
{
};

TEST_F(PointFieldModel, ANewFieldHasNoPoints)
{
    // This field gets neither Init nor pictures, so the queries below must cope with an empty
    // store. They answer -1 or a zero point, and AddPoint must work in this state too.
    ProbeField fresh;
    EXPECT_EQ(fresh.Count(), -1);
    const QNPF_VALUE_POINT none = fresh.GetPoint(0);
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
    POINT at = {0, 0};
    EXPECT_EQ(fresh.FindPoint(&at), -1);
    EXPECT_EQ(fresh.GetNumber(0), -1);
    QNPF_VALUE_POINT value = {1, 2};
    EXPECT_EQ(fresh.AddPoint(1, &value, 0, 0.f), 0);
    // The answer for index 0 turns from -1 to 1 with the first point. It is not the number kept in
    // the record, which starts at 0 in AddPointStoresItsDefaults.
    EXPECT_EQ(fresh.GetNumber(0), 1);
    EXPECT_EQ(fresh.GetNumber(1), -1);
}

TEST_F(PointFieldModel, InitTakesTheDrawRectangleAndTheAxisMaxima)
{
    MakeField(QNPF_ENABLE_RIGHTCLICK, 200);
    const RECT draw = field->getDrawRect();
    EXPECT_EQ(draw.left, 0);
    EXPECT_EQ(draw.top, 0);
    EXPECT_EQ(draw.right, 200);
    EXPECT_EQ(draw.bottom, 100);
    EXPECT_EQ(field->getBlendingRect().right, 200);
    EXPECT_EQ(field->getDraggableRegion()->bottom, 100);
    // No axis has been set here, so the clamp to (200, 100) shows that Init took the maxima from
    // the size of the drawing rectangle.
    QNPF_VALUE_POINT distant = {1000, 1000};
    const int index = field->AddPoint(1, &distant, 0, 0.f);
    EXPECT_EQ(field->GetPoint(index).x, 200.0);
    EXPECT_EQ(field->GetPoint(index).y, 100.0);
    // A null placement window changes nothing.
    field->Init(static_cast<CWnd*>(nullptr), 0, 0, 0);
    EXPECT_EQ(field->getDrawRect().right, 200);
}

// A z of 666 asks for a default, the negated index, so points 0, 1 and 2 get 0, -1 and -2, while
// 2.5 is stored as given. The bit 0x4 is added to the caller's flags: 0x100 becomes 0x104, and
// QNPF_POINT_NOHIT, which is 0x2, becomes 0x6. The type is stored unchecked, even 9.
TEST_F(PointFieldModel, AddPointStoresItsDefaults)
{
    MakeField();
    const int first = AddAt(1, 10, 10, 0x100, 666.f);
    const int second = AddAt(2, 20, 10, 0, 666.f);
    const int third = AddAt(3, 30, 10, QNPF_POINT_NOHIT, 666.f);
    const int fourth = AddAt(9, 40, 10, 0, 2.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(fourth, 3);
    struct Expect
    {
        int index;
        float z;
        long flags;
        int type;
    } expected[] = {{first, -0.f, 0x104, 1}, {second, -1.f, 0x4, 2}, {third, -2.f, 0x6, 3}, {fourth, 2.5f, 0x4, 9}};
    for (const Expect& e : expected)
    {
        const QNPF_DialogPointStructure& r = field->Record(e.index);
        EXPECT_EQ(r.z, e.z) << e.index;
        EXPECT_EQ(r.flags, e.flags) << e.index;
        EXPECT_EQ(r.type, e.type) << e.index;
        EXPECT_EQ(r.priority, 1u) << e.index;
        EXPECT_EQ(r.number, e.index) << e.index;
        EXPECT_EQ(r.hidden, 0) << e.index;
        EXPECT_EQ(r.infoRequested, 0) << e.index;
    }
    EXPECT_EQ(field->Count(), 4);
}

TEST_F(PointFieldModel, SetPointClampsAndGetPointStoresTheClampedValue)
{
    MakeField();
    field->SetAxesX(10, 50, 1, false);
    field->SetAxesY(-5, 5, 1, false);
    QNPF_VALUE_POINT low = {-100, -100};
    const int index = field->AddPoint(1, &low, 0, 0.f);
    EXPECT_EQ(field->GetPoint(index).x, 10.0);
    EXPECT_EQ(field->GetPoint(index).y, -5.0);

    // setValue stores outside the range; the next GetPoint brings it back and stores that.
    field->setValue(80.f, index, 0);
    // The last argument picks the coordinate: 0 is x, 1 is y. With 2 nothing is stored and the
    // matching read gives 0.
    field->setValue(-9.f, index, 1);
    field->setValue(1.f, index, 2);
    EXPECT_EQ(field->getValue(index, 0), 80.f);
    EXPECT_EQ(field->getValue(index, 1), -9.f);
    EXPECT_EQ(field->getValue(index, 2), 0.f);
    // Reading the point through the index operator clamps it and writes the result back, so the
    // two getValue calls after it see 50 and -5 where those before it saw 80 and -9. The order of
    // these checks matters.
    EXPECT_EQ((*field)[index].x, 50.0);
    EXPECT_EQ(field->getValue(index, 0), 50.f);
    EXPECT_EQ(field->getValue(index, 1), -5.f);

    // An axis whose minimum exceeds its maximum gives the minimum.
    field->SetAxesX(30, 20, 1, false);
    // On the crossed axis 25 is lowered to 20 and then raised to 30, the same order of steps as in
    // ClampToAxis.
    QNPF_VALUE_POINT inside = {25, 0};
    field->SetPoint(index, &inside);
    EXPECT_EQ(field->GetPoint(index).x, 30.0);

    // Invalid indices change and read nothing.
    field->SetPoint(7, &inside);
    field->SetPoint(-1, &inside);
    EXPECT_EQ(field->GetPoint(7).x, 0.0);
    EXPECT_EQ(field->getPriority(7), 0u);
    EXPECT_EQ(field->getFlags(-1), 0);
}

TEST_F(PointFieldModel, PointAccessorsAndTheirBounds)
{
    MakeField();
    const int index = AddAt(1, 50, 50);
    // A priority of 0 never shows up: the point still reads 1, the value a new point starts with.
    field->setPriority(index, 0);
    EXPECT_EQ(field->getPriority(index), 1u);
    field->setPriority(index, 4);
    EXPECT_EQ(field->getPriority(index), 4u);
    // setFlags replaces the whole set, the other two calls change single bits: 0x30, then 0x31,
    // then 0x21.
    field->setFlags(index, 0x30);
    field->addFlags(index, 0x1);
    field->removeFlags(index, 0x10);
    EXPECT_EQ(field->getFlags(index), 0x21);
    // Dragging is bit 0x4 and dragging by joystick is bit 0x8, both in the same flags word: 0x21
    // becomes 0x2D, and clearing 0x4 leaves 0x29. AddPoint sets 0x4 by itself, so new points start
    // out draggable.
    field->setBallDraggable(index, true);
    field->setBallDraggableByJoystick(index, true);
    EXPECT_EQ(field->getFlags(index), 0x2D);
    field->setBallDraggable(index, false);
    EXPECT_EQ(field->getFlags(index), 0x29);
    field->HiddenPoint(index, true);
    EXPECT_TRUE(field->Hidden(index));
    EXPECT_FALSE(field->Hidden(9));
    field->SetMouseWheel(index, 360);
    EXPECT_EQ(field->GetMouseWheel_zDeltaAdd(index), 360);

    // changeType takes only existing pictures (1 .. 3).
    const UINT types[] = {0, 1, 3, 4, 99};
    const int expectedType[] = {1, 1, 3, 3, 3};
    for (size_t i = 0; i < std::size(types); ++i)
    {
        field->changeType(index, types[i]);
        EXPECT_EQ(field->Record(index).type, expectedType[i]) << types[i];
    }
}

TEST_F(PointFieldModel, SetPointToActualPointNeedsAVisiblePointWithoutTheMaskBits)
{
    MakeField();
    const int plain = AddAt(1, 10, 10);
    const int noHit = AddAt(1, 20, 10, QNPF_POINT_NOHIT);
    const int hidden = AddAt(1, 30, 10);
    field->HiddenPoint(hidden, true);
    // The field keeps its current point from one case to the next, so the order counts. A refused
    // call must leave that point alone: after noHit is taken with mask 0x8, which its flags 0x6 do
    // not meet, the three last cases all still expect noHit.
    struct Case
    {
        long index, mask;
        bool enable, result;
        long current;
    } cases[] = {
        {plain, 0x2, true, true, plain},    {noHit, 0x2, true, false, plain}, {noHit, 0x8, true, true, noHit},
        {hidden, 0x0, true, false, noHit},  {plain, 0x0, false, false, noHit}, {12, 0x0, true, false, noHit},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(field->SetPointToActualPoint(c.index, c.mask, c.enable), c.result) << c.index << " " << c.mask;
        EXPECT_EQ(field->Current(), c.current) << c.index << " " << c.mask;
    }
}

// The rank is the number of points that sort before the given one. AddAt takes pixels, so y is
// turned over: pixel 60 in a field 100 high is the value 40. That puts b (50, 20) before a (50,
// 40), while d comes last by its x although its y is the lowest.
TEST_F(PointFieldModel, SortbyValueRanksByXThenY)
{
    MakeField();
    const int a = AddAt(1, 50, 60);  // (50, 40)
    const int b = AddAt(1, 50, 80);  // (50, 20)
    const int c = AddAt(1, 10, 10);  // (10, 90)
    const int d = AddAt(1, 120, 90); // (120, 10)
    EXPECT_EQ(field->SortbyValue(c), 0);
    EXPECT_EQ(field->SortbyValue(b), 1);
    EXPECT_EQ(field->SortbyValue(a), 2);
    EXPECT_EQ(field->SortbyValue(d), 3);
    // An unknown index also gives 0, the same as the first point in order, so the result cannot
    // tell the two apart.
    EXPECT_EQ(field->SortbyValue(17), 0);
}

// The walk takes every visible point that lies beyond the point and not beyond the last one taken,
// and among points of the point's own x only those between its y and the last y taken; the last
// point taken in index order answers. Points of equal x therefore answer by index order.
TEST_F(PointFieldModel, NextPointWalksVisiblePointsInIndexOrder)
{
    MakeField();
    const int left = AddAt(1, 10, 50);   // (10, 50)
    const int low = AddAt(1, 50, 80);    // (50, 20)
    const int high = AddAt(1, 50, 30);   // (50, 70)
    const int right = AddAt(1, 150, 50); // (150, 50)
    const int hidden = AddAt(1, 30, 50); // (30, 50)
    // At x = 30 this point would be the last one taken on the way from left to high, and so the
    // answer, if it were not hidden.
    field->HiddenPoint(hidden, true);
    // From left going forward, low is taken first, then high, which has the same x and a later
    // index; right lies beyond them. From high going back, left is taken with y = 50, and low is
    // passed over because its 20 is not between 70 and 50. An unknown index gives -1, like the end
    // of the row.
    struct Case
    {
        long index;
        bool forward;
        long next;
    } cases[] = {
        {left, true, high}, {low, true, high}, {high, true, right}, {right, true, -1},
        {right, false, high}, {high, false, left}, {low, false, left}, {left, false, -1}, {9, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field->NextPoint(c.index, c.forward), c.next) << c.index << (c.forward ? " forward" : " back");
}

TEST_F(PointFieldModel, InfoTextsAndValuesAreCutToTheirFields)
{
    MakeField();
    const int index = AddAt(1, 50, 50);
    const std::string longText(200, 'x');
    field->SetInfoText(index, longText.c_str(), nullptr, "third", RGB(1, 2, 3), RGB(4, 5, 6));
    // This reference looks into the stored record, so the checks further down see what each later
    // call writes.
    const QNPF_DialogPointStructure& r = field->Record(index);
    // One character of each field is kept for the terminating zero. A null text is stored as an
    // empty string.
    EXPECT_EQ(std::string(r.infoText1), std::string(QNPF_INFO_TEXT_SIZE - 1, 'x'));
    EXPECT_STREQ(r.infoText2, "");
    EXPECT_STREQ(r.infoText3, "third");

    // Numbers are written with one decimal, so -0.05 becomes -0.1.
    field->SetInfoValues(index, 12.345, -0.05);
    EXPECT_STREQ(r.infoValue1, "12.3");
    EXPECT_STREQ(r.infoValue2, "-0.1");
    // Written out, 1e300 has 301 digits before the decimal point, far more than a field holds. The
    // text must be cut with its terminator in place and must not run into the next field.
    field->SetInfoValues(index, 1e300, -1e300);
    EXPECT_EQ(std::strlen(r.infoValue1), QNPF_INFO_TEXT_SIZE - 1);
    EXPECT_EQ(std::string(r.infoValue1, 3), "100");
    EXPECT_EQ(r.infoValue2[0], '-');
    field->SetInfoValues(index, longText.c_str(), nullptr);
    EXPECT_EQ(std::strlen(r.infoValue1), QNPF_INFO_TEXT_SIZE - 1);
    EXPECT_STREQ(r.infoValue2, "");
    // The texts of the neighbouring fields stay whole.
    EXPECT_STREQ(r.infoText3, "third");
}

// ---------------------------------------------------------------------------------------------
// Hit test

TEST_F(PointFieldModel, HitTestWeighsPriorityAndDistanceWithinTheLimit)
{
    MakeField();
    ASSERT_EQ(field->HitSize(), 21);
    // Two sizes squared: a point 1.4 sizes away on one axis is within, one size on both axes is not.
    struct Case
    {
        const char* name;
        int dx, dy;
        bool hit;
    } distances[] = {
        {"on the point", 0, 0, true},
        {"1.4 sizes across", 29, 0, true},
        {"one size on both axes", 21, 21, false},
        {"just inside the limit", 21, 20, true},
    };
    const int index = AddAt(1, 100, 50);
    for (const auto& c : distances)
    {
        POINT at = {100 + c.dx, 50 + c.dy};
        EXPECT_EQ(field->FindPoint(&at), c.hit ? index : -1) << c.name;
        // A miss also clears the current point to -1, so each case shows its own result and not
        // that of the one before.
        EXPECT_EQ(field->Current(), c.hit ? index : -1) << c.name;
    }
}

TEST_F(PointFieldModel, HitTestPrefersHigherPrioritiesAndSkipsWhatCannotBeHit)
{
    MakeField();
    const int closest = AddAt(1, 100, 50);    // 2 pixels from the cursor
    const int heavy = AddAt(1, 105, 50);   // 3 pixels away, priority 3
    const int heavier = AddAt(1, 108, 50); // first of priority 2 or more wins: not this
    field->setPriority(heavy, 3);
    field->setPriority(heavier, 9);
    POINT at = {102, 50};
    EXPECT_EQ(field->FindPoint(&at), heavy);

    field->HiddenPoint(heavy, true);
    // A hit overwrites the point passed in with a screen position, so the client position has to
    // be set again before the next search.
    at = POINT{102, 50};
    EXPECT_EQ(field->FindPoint(&at), heavier);
    field->addFlags(heavier, QNPF_POINT_NOHIT);
    at = POINT{102, 50};
    EXPECT_EQ(field->FindPoint(&at), closest);
    // A point whose type names no picture shows nothing to grab.
    field->setFlags(closest, 0);
    QNPF_VALUE_POINT value = {102, 50};
    // This point lies exactly under the cursor and would win by distance, but type 7 has no
    // picture among the three of the field, so the search goes on to closest, 2 pixels away.
    const int pictureless = field->AddPoint(7, &value, 0, 0.f);
    at = POINT{102, 50};
    EXPECT_EQ(field->FindPoint(&at), closest);
    EXPECT_NE(field->FindPoint(&at), pictureless);
}

TEST_F(PointFieldModel, AHitMovesTheCursorOntoThePointAndAnswersItsScreenPosition)
{
    MakeField();
    const int index = AddAt(1, 60, 40);
    POINT screenPoint = {60, 40};
    field->ClientToScreen(&screenPoint);
    ::SetCursorPos(screenPoint.x + 5, screenPoint.y + 5);
    // The position is 3 and 4 pixels off, a distance of 5 and well within the limit. The real
    // cursor was put elsewhere first, so its later position can only come from the hit.
    POINT at = {63, 44};
    ASSERT_EQ(field->FindPoint(&at), index);
    EXPECT_EQ(at.x, screenPoint.x);
    EXPECT_EQ(at.y, screenPoint.y);
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, screenPoint.x);
    EXPECT_EQ(cursor.y, screenPoint.y);

    // A miss leaves both alone.
    at = POINT{190, 90};
    EXPECT_EQ(field->FindPoint(&at), -1);
    EXPECT_EQ(at.x, 190);
}

// ---------------------------------------------------------------------------------------------
// Pictures and background

TEST_F(PointFieldModel, PicturesAreCutToTheFirstSizeAndWithinTheirOwn)
{
    MakeField();
    ProbeField other;
    CQN_DIB big, small, empty;
    MakePicture(big, 30, 20, RGB(1, 1, 1));
    MakePicture(small, 8, 40, RGB(2, 2, 2));
    // Null entries and empty pictures are left out and the rest move up, so five entries give two
    // pictures. The first sets the largest size: 8 x 40 is cut to 8 x 20, and its smaller width
    // stays.
    CQN_DIB* list[] = {nullptr, &big, &small, &empty, nullptr};
    EXPECT_TRUE(other.InitPictures(list, 5));
    ASSERT_EQ(other.Pictures(), 2u);
    EXPECT_EQ(other.Picture(0).GetWidth(), 30);
    EXPECT_EQ(other.Picture(1).GetWidth(), 8);
    EXPECT_EQ(other.Picture(1).GetHeight(), 20);
    EXPECT_EQ(other.HalfSize(1).cx, 4);
    EXPECT_EQ(other.HalfSize(1).cy, 10);
    EXPECT_EQ(other.HitSize(), 20);
    // The casts choose between the two overloads, as a bare nullptr would fit both. Each must
    // refuse a null list even with a count of 3.
    EXPECT_FALSE(other.InitPictures(static_cast<CQN_DIB**>(nullptr), 3));
    EXPECT_FALSE(other.InitPictures(static_cast<CQN_DIB*>(nullptr), 3));

    // The array form copies each element at the first one's size.
    CQN_DIB array[2];
    MakePicture(array[0], 21, 15, RGB(3, 3, 3));
    MakePicture(array[1], 40, 40, RGB(4, 4, 4));
    ProbeField third;
    EXPECT_TRUE(third.InitPictures(array, 2));
    ASSERT_EQ(third.Pictures(), 2u);
    EXPECT_EQ(third.Picture(1).GetWidth(), 21);
    // Halves are whole numbers rounded down: 21 x 15 gives 10 and 7.
    EXPECT_EQ(third.HalfSize(0).cx, 10);
    EXPECT_EQ(third.HalfSize(0).cy, 7);
}

TEST_F(PointFieldModel, ChangePictureForTypeKeepsTheHitSize)
{
    MakeField();
    CQN_DIB wide;
    MakePicture(wide, 41, 9, RGB(9, 9, 9));
    // The index counts from 0 here, so 3 is already past the last of three pictures, whereas
    // changeType counts from 1.
    EXPECT_FALSE(field->changePictureForType(3, &wide));
    EXPECT_FALSE(field->changePictureForType(0, nullptr));
    EXPECT_TRUE(field->changePictureForType(2, &wide));
    // The new picture is not cut to the first one's size, as InitPictures would do. Its half size
    // follows it, but the hit size stays at 21, so swapping a picture does not change how far a
    // point can be grabbed.
    EXPECT_EQ(field->Picture(2).GetWidth(), 41);
    EXPECT_EQ(field->HalfSize(2).cx, 20);
    EXPECT_EQ(field->HalfSize(2).cy, 4);
    EXPECT_EQ(field->HitSize(), 21);
}

TEST_F(PointFieldModel, BackgroundImagePartMustLieInsideThePicture)
{
    MakeField();
    CQN_DIB sheet;
    MakePicture(sheet, 40, 30, RGB(7, 8, 9));
    // Right and bottom are exclusive, so 40 and 30 still fit and 41 or 31 do not. A refused part
    // also drops the background set before: the inner part leaves a width of 25 - 5 = 20, and the
    // next case reads -1.
    struct Case
    {
        const char* name;
        RECT part;
        bool ok;
        int width;
    } cases[] = {
        {"whole", {0, 0, 40, 30}, true, 40},       {"inner part", {5, 5, 25, 15}, true, 20},
        {"beyond the right", {0, 0, 41, 30}, false, -1}, {"beyond the bottom", {0, 0, 40, 31}, false, -1},
        {"left of it", {-1, 0, 10, 10}, false, -1}, {"above it", {0, -2, 10, 10}, false, -1},
    };
    for (const Case& c : cases)
    {
        RECT part = c.part;
        EXPECT_EQ(field->setBackgroundImage(&sheet, &part), c.ok) << c.name;
        EXPECT_EQ(field->Background().GetWidth(), c.width) << c.name;
    }
    EXPECT_TRUE(field->setBackgroundImage(&sheet, nullptr));
    EXPECT_EQ(field->Background().GetWidth(), 40);
    // A null picture is refused too, but unlike a bad part it leaves the present background in
    // place.
    EXPECT_FALSE(field->setBackgroundImage(nullptr, nullptr));
    EXPECT_EQ(field->Background().GetWidth(), 40);
}
} // namespace
