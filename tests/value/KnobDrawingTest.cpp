// The knob's three drawers, read back from knobs painted from pictures made in the test: the needle
// (its ends, its two colours, the background colour or picture, transparency, the disabled look),
// the film strip (frames of square and single-row strips, the disabled strip, refused placements)
// and the rotated picture (the indicator's pie, the knob picture's turn).
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "KnobTestSupport.h"
#include "QnTestCapture.h"
#include "QnTestWindow.h"
#include "QN_KnobGUIExtended.h"
#include "QN_KnobGuiBitmapCinema.h"
#include "detail/KnobGeometry.h"

using namespace knobtest;

namespace
{
constexpr COLORREF kBackground = RGB(20, 30, 40);
constexpr COLORREF kPen = RGB(255, 255, 255);      // the drawer's default pen colour
constexpr COLORREF kDefaultPen = RGB(160, 160, 160); // and its default-position colour
// Doubles as the key colour: set as the drawer's background colour it lets the picture show, and
// under QNK_TRANSPARENT the picture's pixels of this colour are left out.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

int Count(const qntest::Image32& image, COLORREF color)
{
    int n = 0;
    // The top byte is masked off before comparing, so pixels that differ only there count as the
    // same colour.
    for (const uint32_t p : image.pixels)
        n += (p & 0xFFFFFF) == Px(color) ? 1 : 0;
    return n;
}

// Whether a pixel of the colour lies within `reach` of (x, y).
bool Near(const qntest::Image32& image, POINT at, COLORREF color, int reach = 1)
{
    // The square is 3 x 3 at the default reach, so an end that lands one pixel off still passes.
    // Points off the image are skipped, not matched, so a spot wholly outside gives false; a check
    // that expects false needs a spot inside the image to mean anything.
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && image.rgb(x, y) == Px(color))
                return true;
    return false;
}

// A 40 x 40 needle knob (pivot at its middle, range 100, default 50) on its own parent.
struct NeedleRig
{
    // The default position here equals the knob's default of 50, so a plain rig draws its needle
    // in the default-position colour. Tests that look for kPen must pass another position.
    explicit NeedleRig(long position = 50, DWORD flags = 0)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and a
        // constructor does not allow that. A failed creation is reported and the test still runs
        // on.
        EXPECT_TRUE(MakeKnob(knob, &parent, CRect(10, 10, 50, 50), flags, 100, 50, position, 1001, kBackground));
    }
    // Declared before the knob, so it is destroyed after it: members go in reverse order, and the
    // child never outlives its parent.
    KnobParent parent;
    CQN_Knob knob;
};

// One solid colour per frame.
COLORREF FrameColor(int frame)
{
    // Sums beyond a byte wrap, since RGB keeps the low 8 bits of each part. Frame 26 gives 400,
    // -88 and 206, which become RGB(144, 168, 206). Red moves on by the odd step 15, so it does
    // not repeat within 256 frames and no two frames used here share a colour.
    return RGB(10 + 15 * frame, 250 - 13 * frame, (frame * 67) % 256);
}

// A strip of x by y frames of 32 x 32, each in its colour (offset to tell strips apart).
void MakeStrip(CQN_DIB& strip, int x, int y, int offset = 0)
{
    // Frames are numbered along the rows: with x = 4, row 1 and column 1 make frame 5, which fills
    // (32, 32) to (64, 64). The fills cover the whole strip, so none of the initial black is left,
    // and black in a render cannot come from a frame.
    MakePicture(strip, 32 * x, 32 * y, 0);
    for (int row = 0; row < y; ++row)
        for (int column = 0; column < x; ++column)
            FillPicture(strip, RECT{32 * column, 32 * row, 32 * column + 32, 32 * row + 32},
                        FrameColor(offset + row * x + column));
}

// A film-strip knob made in one call from a property record. The strips are declared before the
// knob, so the pictures the record points at are still there while the knob is destroyed.
struct StripRig
{
    StripRig(int x, int y, long range, long position, bool withDisabled = false)
    {
        MakeStrip(strip, x, y);
        // The offset of 20 keeps the two strips apart: frame 6 has colour 6 in the enabled strip
        // and colour 26 in this one. A 4 x 4 strip uses colours 0 to 15 against 20 to 35.
        MakeStrip(disabled, x, y, 20);
        tagsQNKInitProperties record;
        // The option bit, not the pointer, decides whether the disabled strip is used:
        // record.disabled is filled in either way.
        record.options = QNK_OPT_CREATE | QNK_OPT_INIT | QNK_OPT_CINEMA | (withDisabled ? QNK_OPT_DIBDISABLED : 0);
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        // Larger than a frame on purpose for the size check: the knob is asked for at 50 x 50 and
        // must end up at 32 x 32.
        record.rect = RECT{10, 10, 60, 60};
        record.flags = QNK_CINEMA;
        record.range = range;
        record.position = position;
        record.imageCount = SIZE{x, y};
        record.background = &strip;
        record.disabled = &disabled;
        record.placement = RECT{0, 0, 32, 32};
        EXPECT_EQ(knob.CreateDefaultKnob(&parent, 1001, &record), 1);
    }
    KnobParent parent;
    CQN_DIB strip, disabled;
    CQN_Knob knob;
};

// The rotated-picture knob's sheet: background (0..40), indicator (40..80), and a 20 x 20 knob
// picture at (80, 0), grey with a red mark at its bottom middle.
constexpr COLORREF kDialBackground = RGB(30, 90, 30);
constexpr COLORREF kIndicator = RGB(240, 200, 20);
constexpr COLORREF kKnobBody = RGB(128, 128, 128);
constexpr COLORREF kMark = RGB(220, 20, 20);

// A knob whose background, indicator and knob picture are all cut from one sheet by three
// placements. The options passed in choose which of the indicator and the knob picture take part,
// so a test can look at one without the other.
struct DesignRig
{
    DesignRig(DWORD flags, long range, long position, DWORD options)
    {
        MakePicture(sheet, 100, 40, kDialBackground);
        FillPicture(sheet, RECT{40, 0, 80, 40}, kIndicator);
        FillPicture(sheet, RECT{80, 0, 100, 20}, kKnobBody);
        // Within the 20 x 20 knob picture this is x 8 to 11 and y 16 to 19. Centred on the pivot
        // (20, 20), the picture starts at (10, 10), so unturned the mark covers x 18 to 21 and y
        // 26 to 29 of the knob.
        FillPicture(sheet, RECT{88, 16, 92, 20}, kMark);
        tagsQNKInitProperties record;
        record.options = QNK_OPT_CREATE | QNK_OPT_INIT | options;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{10, 10, 50, 50};
        record.flags = QNK_EXTENDEDDESIGN | flags;
        record.range = range;
        record.position = position;
        record.background = &sheet;
        record.placement = RECT{0, 0, 40, 40};
        record.indicatorPlacement = RECT{40, 0, 80, 40};
        record.knobPlacement = RECT{80, 0, 100, 20};
        EXPECT_EQ(knob.CreateDefaultKnob(&parent, 1001, &record), 1);
    }
    KnobParent parent;
    CQN_DIB sheet;
    CQN_Knob knob;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Needle

TEST(KnobNeedle, EndsWhereTheDialSaysOnTheBackgroundColour)
{
    struct Case
    {
        long position;
        POINT end;
    };
    // The positions stand for 30, 105 and 330 degrees, clockwise from straight down. The needle is
    // 14 long, so at 105 degrees it ends near (20 - 13.5, 20 - 3.6), truncated to (6, 16).
    // Position 50 is left out because it would be drawn in the default colour.
    const Case cases[] = {{0, {12, 32}}, {25, {6, 16}}, {100, {26, 32}}};
    for (const Case& c : cases)
    {
        NeedleRig rig(c.position);
        const qntest::Image32 image = Render(rig.knob);
        SCOPED_TRACE("position " + std::to_string(c.position));
        EXPECT_TRUE(Near(image, POINT{20, 20}, kPen)) << "the pivot";
        EXPECT_TRUE(Near(image, c.end, kPen)) << "the end";
        // A third further out than the end, with each division truncated towards zero: for (12,
        // 32) that is (12 - 2, 32 + 4) = (10, 36). All three spots stay inside the 40 x 40 image,
        // so the check looks at real pixels.
        const POINT beyond = {c.end.x + (c.end.x - 20) / 3, c.end.y + (c.end.y - 20) / 3};
        EXPECT_FALSE(Near(image, beyond, kPen)) << "past the end";
        const POINT opposite = {40 - c.end.x, 40 - c.end.y};
        EXPECT_FALSE(Near(image, opposite, kPen)) << "the other way";
        // The two counts must fill the image, so a blended edge pixel on the needle would fail the
        // test.
        EXPECT_EQ(Count(image, kBackground) + Count(image, kPen), 40 * 40) << "background and needle only";
    }
}

TEST(KnobNeedle, TakesTheDefaultColourOnlyAtExactlyTheDefaultPosition)
{
    struct Case
    {
        long position;
        bool atDefault;
    };
    // The neighbours 49 and 51 show that there is no tolerance round the default position.
    const Case cases[] = {{50, true}, {49, false}, {51, false}, {0, false}};
    for (const Case& c : cases)
    {
        NeedleRig rig(c.position);
        const qntest::Image32 image = Render(rig.knob);
        EXPECT_EQ(Count(image, kDefaultPen) > 0, c.atDefault) << c.position;
        EXPECT_EQ(Count(image, kPen) > 0, !c.atDefault) << c.position;
    }
    // Colours set through the knob.
    NeedleRig rig(50);
    // The first colour is the ordinary pen and the second the one for the default position. The
    // knob stands at 50, so the second shows first, and the move to 60 brings out the other.
    rig.knob.SetKnobColor(RGB(1, 2, 3), RGB(4, 5, 6));
    rig.knob.Invalidate();
    EXPECT_GT(Count(Render(rig.knob), RGB(4, 5, 6)), 0);
    rig.knob.SetKnobAbs(60, 0);
    EXPECT_GT(Count(Render(rig.knob), RGB(1, 2, 3)), 0);
}

TEST(KnobNeedle, ABackgroundColourHidesThePictureAndMagentaShowsIt)
{
    CQN_DIB picture;
    MakePicture(picture, 40, 40, RGB(0, 160, 0));
    FillPicture(picture, RECT{0, 0, 20, 20}, kMagenta);
    struct Case
    {
        const char* name;
        DWORD flags;
        RGBAColor<short> background;
        COLORREF atTopLeft, atBottom;
    };
    const Case cases[] = {
        {"a colour fills the knob", 0, RGBAColor<short>(90, 0, 0, 255), RGB(90, 0, 0), RGB(90, 0, 0)},
        {"magenta draws the picture", 0, RGBAColor<short>(255, 0, 255, 255), kMagenta, RGB(0, 160, 0)},
        {"transparent leaves magenta out: the parent shows", QNK_TRANSPARENT, RGBAColor<short>(255, 0, 255, 255),
         RGB(40, 50, 60), RGB(0, 160, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KnobParent parent;
        CQN_Knob knob;
        ASSERT_TRUE(knob.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 50, 50), &parent, 1001));
        // Position 85 is 285 degrees, so the needle runs right, to about (33, 23), and stays clear
        // of both sampled points. One of them lies in the magenta quarter, the other in the green
        // part.
        knob.Init(1001, 100, 50, &picture, 85, &parent, static_cast<long>(c.flags), CRect(0, 0, 40, 40), 1);
        knob.GetDrawer()->BackgroundColor = c.background;
        knob.Invalidate();
        const qntest::Image32 image = Render(knob);
        EXPECT_EQ(image.rgb(3, 3), Px(c.atTopLeft));
        EXPECT_EQ(image.rgb(5, 36), Px(c.atBottom));
    }
}

TEST(KnobNeedle, TransparentPartsShowNoNeedleOfAnEarlierPaint)
{
    CQN_DIB picture;
    MakePicture(picture, 40, 40, RGB(0, 160, 0));
    FillPicture(picture, RECT{0, 0, 20, 20}, kMagenta);
    KnobParent parent;
    CQN_Knob knob;
    ASSERT_TRUE(knob.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 50, 50), &parent, 1001));
    knob.Init(1001, 100, 50, &picture, 35, &parent, QNK_TRANSPARENT, CRect(0, 0, 40, 40), 1);
    // 135 degrees: the needle runs up to the left, through the transparent quarter.
    EXPECT_TRUE(Near(Render(knob), POINT{13, 13}, kPen));
    knob.SetKnobAbs(85, 0); // 285 degrees: to the right
    const qntest::Image32 image = Render(knob);
    // The reach is wider than in the first check, so leftovers beside the old line are caught too.
    // The old needle ran down the diagonal through (13, 13), which must now have the parent's
    // colour again.
    EXPECT_FALSE(Near(image, POINT{13, 13}, kPen, 2));
    EXPECT_EQ(image.rgb(13, 13), Px(parent.background));
}

// Where the picture leaves magenta out, a transparent knob shows its parent's background at its own
// place in the parent, not black and not the parent's top-left corner.
TEST(KnobNeedle, TransparentPartsShowTheParentUnderTheKnob)
{
    CQN_DIB picture;
    MakePicture(picture, 40, 40, RGB(0, 160, 0));
    FillPicture(picture, RECT{0, 0, 20, 20}, kMagenta);
    // A parent whose every pixel tells where it is.
    qntest::TestWindow parent(200, 120, [](HDC dc, const RECT& all) {
        for (int y = all.top; y < all.bottom; ++y)
            for (int x = all.left; x < all.right; ++x)
                ::SetPixelV(dc, x, y, RGB(x, y, 100));
    });
    CQN_Knob knob;
    ASSERT_TRUE(knob.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(70, 30, 110, 70),
                            CWnd::FromHandle(parent.hwnd()), 1001));
    knob.Init(1001, 100, 50, &picture, 85, CWnd::FromHandle(parent.hwnd()), QNK_TRANSPARENT, CRect(0, 0, 40, 40), 1);
    const qntest::Image32 image = Render(knob);
    // The knob sits at (70, 30), so its (3, 3) is the parent's (73, 33). Taking the parent's
    // top-left corner instead would give (3, 3, 100).
    EXPECT_EQ(image.rgb(3, 3), qntest::Rgb(73, 33, 100));
    EXPECT_EQ(image.rgb(15, 6), qntest::Rgb(85, 36, 100));
    EXPECT_EQ(image.rgb(5, 36), Px(RGB(0, 160, 0))) << "the picture covers the rest";
    // Shown on screen, the knob's place shows the same.
    knob.UpdateWindow();
    EXPECT_EQ(qntest::CaptureWindow(knob.m_hWnd).rgb(3, 3), qntest::Rgb(73, 33, 100));
    knob.DestroyWindow();
}

TEST(KnobNeedle, ADisabledKnobHasNoNeedle)
{
    NeedleRig rig(30);
    EXPECT_GT(Count(Render(rig.knob), kPen), 0);
    rig.knob.EnableWindow(FALSE);
    const qntest::Image32 image = Render(rig.knob);
    // All 1600 pixels must be background, which rules out a needle in either colour. Position 30
    // is not the default, so the checks before and after look for kPen.
    EXPECT_EQ(Count(image, kBackground), 40 * 40);
    rig.knob.EnableWindow(TRUE);
    EXPECT_GT(Count(Render(rig.knob), kPen), 0);
}

TEST(KnobNeedle, PicturesAreRefusedWhenTheyDoNotFit)
{
    CQN_DIB picture;
    MakePicture(picture, 40, 40, RGB(0, 160, 0));
    NeedleRig rig;
    // The second has the picture's size but is shifted, so it runs to 50 where the picture ends at
    // 40. The third has a height but no width.
    CRect inside(0, 0, 40, 40), outside(10, 10, 50, 50), empty(5, 5, 5, 20);
    EXPECT_EQ(rig.knob.SetDIB(0, &picture, &outside), 0);
    EXPECT_EQ(rig.knob.SetDIB(0, &picture, &empty), 0);
    EXPECT_EQ(rig.knob.SetDIB(1, &picture, &inside), 0) << "the needle drawer has one picture";
    EXPECT_EQ(rig.knob.SetDIB(0, nullptr, &inside), 0);
    EXPECT_EQ(rig.knob.GetBkgndDIB(), nullptr);
    EXPECT_EQ(rig.knob.SetDIB(0, &picture, &inside), 1);
    CQN_DIB* kept = rig.knob.GetBkgndDIB();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &picture) << "a copy";
    EXPECT_EQ(rig.knob.GetDIB(0), kept);
    // A refusal after a success must leave the earlier copy in place, so the rectangle has to be
    // checked before the old picture is given up.
    EXPECT_EQ(rig.knob.SetDIB(0, &picture, &outside), 0);
    EXPECT_EQ(rig.knob.GetBkgndDIB(), kept);
}

// ---------------------------------------------------------------------------------------------
// Film strip

TEST(KnobFilmStrip, ShowsTheFrameOfThePosition)
{
    struct Case
    {
        const char* name;
        int x, y;
        long range, position;
        int frame;
    };
    // With 16 frames and range 15 each position has its own frame. Eight frames over range 100 fit
    // position x 7 / 100, truncated: 50 gives 3.5 and so frame 3, and 100 gives the last frame, 7.
    // Range 0 leaves nothing to divide by and shows frame 0.
    const Case cases[] = {
        {"4x4, position 5", 4, 4, 15, 5, 5},     {"4x4, position 15", 4, 4, 15, 15, 15},
        {"4x4, position 0", 4, 4, 15, 0, 0},     {"8x1, range 100, position 50", 8, 1, 100, 50, 3},
        {"8x1, the range", 8, 1, 100, 100, 7}, {"range 0 shows frame 0", 4, 4, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StripRig rig(c.x, c.y, c.range, c.position);
        EXPECT_EQ(rig.knob.Size.Get(), (CQNSize<int>(32, 32))) << "one frame large";
        EXPECT_TRUE(qntest::RegionIs(Render(rig.knob), RECT{0, 0, 32, 32}, Px(FrameColor(c.frame))));
    }
}

TEST(KnobFilmStrip, FollowsTheKnobAsItTurns)
{
    StripRig rig(4, 4, 15, 0);
    for (const long position : {3L, 9L, 14L})
    {
        rig.knob.SetKnobAbs(position, 0);
        EXPECT_TRUE(qntest::RegionIs(Render(rig.knob), RECT{0, 0, 32, 32}, Px(FrameColor(int(position)))));
    }
}

TEST(KnobFilmStrip, TheDisabledStripIsUsedWhenSet)
{
    for (const bool withDisabled : {true, false})
    {
        StripRig rig(4, 4, 15, 6, withDisabled);
        rig.knob.EnableWindow(FALSE);
        EXPECT_TRUE(qntest::RegionIs(Render(rig.knob), RECT{0, 0, 32, 32}, Px(FrameColor(withDisabled ? 26 : 6))))
            << (withDisabled ? "the disabled strip" : "no disabled strip: the enabled one");
        EXPECT_EQ(rig.knob.GetDIB(4) != nullptr, withDisabled);
    }
}

TEST(KnobFilmStrip, APlacementLargerThanThePictureIsRefusedAndKeepsTheOldStrip)
{
    StripRig rig(4, 4, 15, 5);
    CQN_DIB* before = rig.knob.GetDIB(0);
    ASSERT_NE(before, nullptr);
    CQN_DIB other;
    // Smaller than the 32 x 32 placement, so no whole frame could be cut from it.
    MakePicture(other, 20, 20, RGB(1, 1, 1));
    CRect larger(0, 0, 32, 32);
    EXPECT_EQ(rig.knob.SetDIB(0, &other, &larger), 0);
    EXPECT_EQ(rig.knob.GetDIB(0), before);
    rig.knob.Invalidate();
    EXPECT_TRUE(qntest::RegionIs(Render(rig.knob), RECT{0, 0, 32, 32}, Px(FrameColor(5))));
}

TEST(KnobFilmStrip, AKnobLargerThanAFrameShowsNothingFromBeyondTheStrip)
{
    StripRig rig(4, 1, 100, 0);
    // Set after creation, because creation shrinks the knob to one frame. It is now 16 pixels
    // wider and 8 taller than a frame, so at frame 0 the extra width falls on frame 1 and the
    // extra height on nothing.
    rig.knob.Size = CQNSize<int>(48, 40);
    const qntest::Image32 first = Render(rig.knob);
    EXPECT_TRUE(qntest::RegionIs(first, RECT{0, 0, 32, 32}, Px(FrameColor(0))));
    EXPECT_TRUE(qntest::RegionIs(first, RECT{32, 0, 48, 32}, Px(FrameColor(1)))) << "the next frame";
    EXPECT_TRUE(qntest::RegionIs(first, RECT{0, 32, 48, 40}, Px(RGB(0, 0, 0)))) << "below the strip";
    rig.knob.SetKnobAbs(100, 0);
    // Position 100 picks frame 3, the strip's last, at x 96 to 128. There is no further frame to
    // its right, so that part stays black.
    const qntest::Image32 last = Render(rig.knob);
    EXPECT_TRUE(qntest::RegionIs(last, RECT{0, 0, 32, 32}, Px(FrameColor(3))));
    EXPECT_TRUE(qntest::RegionIs(last, RECT{32, 0, 48, 40}, Px(RGB(0, 0, 0)))) << "right of the strip";
}

// ---------------------------------------------------------------------------------------------
// Rotated picture

TEST(KnobDesign, TheIndicatorShowsInsideItsPie)
{
    // Range 300: the angle is 30 + the position.
    struct Case
    {
        const char* name;
        long position;
        std::vector<POINT> inside, outside;
        int most; // indicator pixels at most
    };
    // The first pie is too thin to name a pixel surely inside it, so only an upper limit of 20 is
    // checked. For the second the limit is the whole image and so no limit; its listed points do
    // the work.
    const Case cases[] = {
        {"30 degrees: the narrow triangle between 32 and 30", 0, {}, {{5, 20}, {35, 20}, {20, 35}, {15, 5}}, 20},
        {"200 degrees: the lower-left and upper-left corners joined",
         170,
         {{5, 20}, {3, 37}, {15, 5}, {2, 2}, {18, 15}},
         {{35, 20}, {30, 35}, {35, 5}, {20, 36}},
         40 * 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignRig rig(0, 300, c.position, QNK_OPT_POSITIONINDICATORDIB);
        const qntest::Image32 image = Render(rig.knob);
        for (const POINT& p : c.inside)
            EXPECT_EQ(image.rgb(p.x, p.y), Px(kIndicator)) << "(" << p.x << ", " << p.y << ")";
        for (const POINT& p : c.outside)
            EXPECT_EQ(image.rgb(p.x, p.y), Px(kDialBackground)) << "(" << p.x << ", " << p.y << ")";
        EXPECT_LE(Count(image, kIndicator), c.most);
        // No third colour may appear, so the indicator is copied unblended, and no knob picture is
        // drawn when its option is not given.
        EXPECT_EQ(Count(image, kIndicator) + Count(image, kDialBackground), 40 * 40);
    }
}

TEST(KnobDesign, TheKnobPictureTurnsClockwise)
{
    // A full circle at a quarter of its range: 90 degrees, so the mark at the picture's bottom ends
    // at its left. The picture (20 x 20) sits about the pivot (20, 20).
    DesignRig rig(QNK_360DEGREES, 100, 25, QNK_OPT_KNOBDIB);
    // The quarter turn takes the mark to x 10 to 13 and y 18 to 21, which holds (11, 20). The
    // other sampled points are where it would be if unturned, turned the other way or turned by
    // half.
    const qntest::Image32 image = Render(rig.knob);
    EXPECT_EQ(image.rgb(11, 20), Px(kMark)) << "left";
    EXPECT_EQ(image.rgb(20, 28), Px(kKnobBody)) << "not left at the bottom";
    EXPECT_EQ(image.rgb(28, 20), Px(kKnobBody)) << "not turned the other way";
    EXPECT_EQ(image.rgb(20, 11), Px(kKnobBody));
    EXPECT_EQ(image.rgb(5, 5), Px(kDialBackground)) << "the background round it";
    // Back at 0 the mark is at the bottom again.
    rig.knob.SetKnobAbs(0, 0);
    const qntest::Image32 down = Render(rig.knob);
    EXPECT_EQ(down.rgb(20, 28), Px(kMark));
    EXPECT_EQ(down.rgb(11, 20), Px(kKnobBody));
}

TEST(KnobDesign, GetDIBIsAlwaysNull)
{
    DesignRig rig(0, 300, 0, QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB);
    for (const int index : {0, 1, 2, 4})
        EXPECT_EQ(rig.knob.GetDIB(index), nullptr) << index;
    // GetDIB gives null even with both pictures loaded, so the drawer's own type is needed to see
    // that they were taken in. The background is still reached through GetBkgndDIB, although
    // GetDIB(0) is null here, unlike with the needle drawer.
    auto* design = dynamic_cast<CQN_KnobGUIExtended*>(rig.knob.GetDrawer());
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->PositionIndicatorDIB.Get());
    EXPECT_TRUE(design->KnobDIB.Get());
    EXPECT_NE(rig.knob.GetBkgndDIB(), nullptr);
}
