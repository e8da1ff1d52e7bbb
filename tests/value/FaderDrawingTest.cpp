// A fader's pixels, read back from its paint path: the thumb picture for every state in both
// orientations, the flat bar's colours, tick marks and the system-colour groove, the position
// indicator from the start and from the default, the gadget thumb's halves and border, the smart
// fill, and backgrounds composed to the control's size by each composition type.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "ValueTestSupport.h"

using qntest::Image32;
using valuetest::Px;
using valuetest::RecordingParent;
using valuetest::Skin;

namespace
{
// Where the skin's thumb stands for a value of 0..100 (travel 10..190 along the axis).
CRect ThumbAt(bool horizontal, long value)
{
    // Multiplying before dividing matters in integers: for 30 it gives 10 + 5400 / 100 = 64, while
    // 30 / 100 on its own would be 0. The offset of 10 is half the thumb's length of 20.
    const int pixel = 10 + 180 * value / 100;
    // Upright faders count from the bottom, hence 200 - pixel: value 30 has its centre at row 136
    // and the thumb covers rows 126..145, while the horizontal one covers columns 54..73.
    return horizontal ? CRect(pixel - 10, 2, pixel + 10, 18) : CRect(2, 200 - pixel - 10, 18, 200 - pixel + 10);
}

// Starting point of an expected image: the bare background at the control's size. The tests paint
// over it from back to front, so a later Fill hides an earlier one just as the thumb hides what
// lies beneath it.
Image32 Expected(bool horizontal, COLORREF background)
{
    return horizontal ? Image32(200, 20, Px(background)) : Image32(20, 200, Px(background));
}
} // namespace

// Brings a skinned fader into each state and compares the whole image with a computed one. The two
// cases that lack a picture show that the thumb vanishes instead of falling back to the normal
// one.
TEST(FaderDrawing, TheThumbShowsTheFadersStateInBothOrientations)
{
    // The numeric value goes into the name given to ImagesMatch below, so reordering these entries
    // renames the images.
    enum class Look
    {
        Normal,
        AtDefault,
        AtDefaultWithoutPicture,
        Flash,
        FlashWithoutPicture,
        InputDisabled,
        Hidden
    };
    struct Case
    {
        const char* name;
        Look look;
        COLORREF thumb; // 0xFFFFFFFF: no thumb
    };
    const Case cases[] = {
        {"normal", Look::Normal, Skin::kThumb},
        {"at the default", Look::AtDefault, Skin::kDefaultThumb},
        {"at the default without picture 3", Look::AtDefaultWithoutPicture, 0xFFFFFFFF},
        {"flash phase", Look::Flash, Skin::kFlashThumb},
        {"flash phase without picture 4", Look::FlashWithoutPicture, 0xFFFFFFFF},
        {"input disabled", Look::InputDisabled, Skin::kDisabledThumb},
        {"thumb hidden", Look::Hidden, 0xFFFFFFFF},
    };
    Skin skin;
    for (bool horizontal : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (horizontal ? "horizontal, " : "vertical, ") << c.name);
            RecordingParent parent;
            CQN_Fader fader;
            // The default is 30 for all cases. Value 30 puts the thumb on it, 70 keeps it well
            // away, so the default picture cannot appear by accident in the other states.
            const bool atDefault = c.look == Look::AtDefault || c.look == Look::AtDefaultWithoutPicture;
            skin.Apply(fader, &parent, horizontal ? QNF_HORIZONTAL : 0, 100, 30, atDefault ? 30 : 70);
            CQN_FaderGUIBase& drawer = *fader.GetDrawer();
            switch (c.look)
            {
            case Look::AtDefaultWithoutPicture:
                // Emptied after the skin was applied, so everything else about the fader stays the
                // same and this one missing picture accounts for the difference.
                drawer.Bitmap3 = SmartPointer<CQN_DIB>();
                break;
            case Look::FlashWithoutPicture:
                drawer.Bitmap4 = SmartPointer<CQN_DIB>();
                // Intended: with the picture removed, the fader must still start flashing exactly
                // as in the next case.
                [[fallthrough]];
            case Look::Flash:
                fader.FlashThumb(1);
                // The timer message is sent by hand, which turns the phase at once and in step
                // with the test instead of waiting for a real period to pass.
                fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdFlash);
                break;
            case Look::InputDisabled:
                fader.EnableUserInput(0, 1);
                break;
            case Look::Hidden:
                fader.HideThumb(true);
                break;
            default:
                break;
            }
            // Pictures swapped directly in the drawer bypass the fader's own methods, so the
            // window is marked for repainting here for all cases alike.
            fader.Invalidate();
            Image32 expected = Expected(horizontal, Skin::kBackground);
            const CRect thumb = ThumbAt(horizontal, atDefault ? 30 : 70);
            // The disabled look leaves a rim of 2 pixels free on each side. For value 70 on a
            // horizontal fader the thumb is 126..145 by 2..17, and the colour fills 128..143 by
            // 4..15 with the background showing around it.
            if (c.look == Look::InputDisabled)
                expected.Fill(CRect(thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2), Px(c.thumb));
            else if (c.thumb != 0xFFFFFFFF)
                expected.Fill(thumb, Px(c.thumb));
            EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected,
                                            std::string("fader_look_") + (horizontal ? "h" : "v") + std::to_string(int(c.look))));
            if (c.look == Look::Flash || c.look == Look::FlashWithoutPicture)
            {
                // The next period shows the normal thumb again; stopping clears the phase.
                fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdFlash);
                // One pixel in the middle is enough, since the thumb's place was already compared
                // in full. Where picture 4 is missing, this also shows the thumb coming back.
                EXPECT_EQ(valuetest::Render(fader).rgb(thumb.CenterPoint().x, thumb.CenterPoint().y), Px(Skin::kThumb));
                // Turns the flash phase on again, so that flashing is stopped in the middle of it.
                // Stopping during the normal phase would prove nothing about the phase being
                // cleared.
                fader.SendMessage(WM_TIMER, CQN_Fader::TimerIdFlash);
                fader.FlashThumb(0);
                EXPECT_EQ(fader.State.Get() & QNFSTATE_FLASH, 0u);
                EXPECT_EQ(valuetest::Render(fader).rgb(thumb.CenterPoint().x, thumb.CenterPoint().y), Px(Skin::kThumb));
            }
        }
}

// A horizontal fader with QNF_SMALLCONTROL needs no pictures: it paints a frame, a filled part up
// to the value, the rest, and a marker column at the value. The cases vary which colours are
// chosen and whether the marker is visible.
TEST(FaderDrawing, FlatBarsShowFillFrameAndMarkerInTheirColours)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        long defaultValue, value;
        // False where no separate column can be seen. At value 0 a marker would fall on the
        // frame's left column and have its colour, so those rows ask for none.
        bool marker;
        // An index into the colours below: 3 when the value is 0 and highlighting is on, otherwise
        // 2. The fill uses 1 while the value equals the default and 0 elsewhere.
        int frameColour;
        int fillColour;
    };
    const Case cases[] = {
        {"away from the default", 0, 0, 40, true, 2, 0},
        {"at the default", 0, 40, 40, false, 2, 1},
        {"at zero, highlighted", QNF_HILITE_ZERO, 50, 0, false, 3, 0},
        {"at zero, not highlighted", 0, 50, 0, false, 2, 0},
        {"away from zero, highlighted", QNF_HILITE_ZERO, 0, 40, true, 2, 0},
    };
    // Entry 2 is set by the test to a grey of its own; left at 50, 50, 50 it could not be told
    // from entry 1 in the image.
    const COLORREF colours[] = {RGB(13, 13, 128), RGB(50, 50, 50), RGB(90, 90, 90), RGB(240, 13, 13),
                                RGB(190, 190, 190), RGB(50, 50, 50)};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 110, 40), QNF_HORIZONTAL | QNF_SMALLCONTROL | c.flags,
                                         100, c.defaultValue, c.value));
        // Created 30 pixels high, so the fader itself must have reduced its height.
        EXPECT_EQ(fader.GetSize(), CSize(100, 10)) << "a flat bar is 10 pixels high";
        // The setter hands back the colour it replaced, which also pins the initial value of entry
        // 2.
        EXPECT_EQ(fader.SetFaderColor(2, colours[2]), RGB(50, 50, 50));
        // The six colours have indices 0..5. An index past them changes nothing and is answered
        // with 0xFFFFFFFF, which no RGB value equals, since RGB leaves the top byte zero.
        EXPECT_EQ(fader.SetFaderColor(6, 0), 0xFFFFFFFFu);
        fader.Invalidate();
        const uint32_t frame = Px(colours[c.frameColour]);
        const int x = int(c.value); // the thumb's pixel: the travel spans the bar
        Image32 expected(100, 10, 0);
        expected.Fill(RECT{0, 0, 99, 1}, frame);
        // Empty when the value is 0, because x is then 0 as well. The fill starts at column 0 and
        // relies on the frame's left column being painted over it later.
        expected.Fill(RECT{0, 1, x, 9}, Px(colours[c.fillColour]));
        expected.Fill(RECT{x, 1, 100, 9}, Px(colours[4]));
        expected.Fill(RECT{0, 9, 99, 10}, frame);
        expected.Fill(RECT{0, 0, 1, 10}, frame);
        // Also closes the two right corners, as the horizontal lines stop at column 98.
        expected.Fill(RECT{99, 0, 100, 10}, frame);
        if (c.marker)
            expected.Fill(RECT{x, 0, x + 1, 10}, frame);
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "flat_bar"));
    }

    // A vertical flat bar has no bar: only the dialog face.
    RecordingParent parent;
    CQN_Fader upright;
    ASSERT_TRUE(valuetest::MakeFader(upright, &parent, CRect(10, 10, 30, 110), QNF_SMALLCONTROL, 100, 0, 40));
    const Image32 image = valuetest::Render(upright);
    // The region is taken from the image itself, so this check assumes nothing about the size that
    // an upright flat fader ends up with.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, image.width, image.height}, qntest::FromColorRef(GetSysColor(COLOR_BTNFACE))));
}

// With QNF_WINDOWSBKG the background is drawn from system colours: a two-line groove along the
// middle, plus ticks if the fader is horizontal. The sizes of 95 are deliberately no multiple of
// the tick distance of 10.
TEST(FaderDrawing, SystemColoursDrawAGrooveAndHorizontalFadersTheirTicks)
{
    // Asked from Windows at run time, so the expected image follows whatever colour scheme the
    // machine uses.
    const uint32_t face = qntest::FromColorRef(GetSysColor(COLOR_BTNFACE));
    const uint32_t shadow = qntest::FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t light = qntest::FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
    const uint32_t tick = qntest::Rgb(50, 50, 50);
    // Placement 1 puts ticks along the top, 2 along the bottom and 3 along both edges, as the two
    // conditions in the loop below spell out.
    for (unsigned placement : {1u, 2u, 3u})
    {
        SCOPED_TRACE(placement);
        RecordingParent parent;
        CQN_Fader fader;
        ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 105, 30),
                                         QNF_HORIZONTAL | QNF_WINDOWSBKG | QNF_ENABLETICKMARKS, 100, 0, 40));
        fader.SetTickFreqency(10);
        fader.SetTickPlacement(placement);
        fader.Invalidate();
        Image32 expected(95, 20, face);
        // The groove takes the two middle rows of 20, the shadow in row 9 above the highlight in
        // row 10.
        expected.Fill(RECT{0, 9, 95, 10}, shadow);
        expected.Fill(RECT{0, 10, 95, 11}, light);
        // The count is the integer quotient 95 / 10 = 9, so the last tick stands at 80. Column 90
        // would still be inside the control but gets none.
        for (int x = 0; x <= 80; x += 10) // nine ticks: 95 / 10 of them
        {
            if (placement != 2)
                expected.Fill(RECT{x, 0, x + 1, 4}, tick);
            // Ticks are 4 pixels long and keep to the edges: rows 0..3 at the top, 16..19 at the
            // bottom, clear of the groove.
            if (placement != 1)
                expected.Fill(RECT{x, 16, x + 1, 20}, tick);
        }
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "ticks"));
    }
    RecordingParent parent;
    CQN_Fader upright;
    ASSERT_TRUE(valuetest::MakeFader(upright, &parent, CRect(10, 10, 30, 105), QNF_WINDOWSBKG | QNF_ENABLETICKMARKS, 100, 0, 40));
    upright.SetTickFreqency(10);
    // Both edges are asked for, so the absence of ticks comes from the orientation and not from
    // the placement.
    upright.SetTickPlacement(3);
    upright.Invalidate();
    Image32 expected(20, 95, face);
    // The same groove turned: shadow in column 9, highlight in column 10, over the full 95 rows.
    expected.Fill(RECT{9, 0, 10, 95}, shadow);
    expected.Fill(RECT{10, 0, 11, 95}, light);
    EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(upright), expected, "groove_upright")) << "no ticks upright";
}

// Compares the lit stretch for both orientations, with the default below and above the value.
// Counting from the start, it reaches from the zero end to the thumb's centre; counting from the
// default, it spans the two positions whichever of them is larger.
TEST(FaderDrawing, ThePositionIndicatorRunsFromTheStartOrFromTheDefault)
{
    constexpr COLORREF kIndicator = RGB(250, 160, 20);
    struct Case
    {
        bool horizontal;
        bool fromDefault;
        long defaultValue;
        // With a travel of 10..190, default 20 lies at 10 + 36 = 46 and default 80 at 10 + 144 =
        // 154. Upright the axis is mirrored, so they lie at 154 and 46, and the stretch from the
        // start is the lower half, rows 100..199.
        RECT lit; // indicator pixels outside the thumb
    };
    // Value 50: the thumb's centre at 100 along the axis.
    const Case cases[] = {
        {true, false, 20, {0, 0, 100, 20}},  {true, true, 20, {46, 0, 100, 20}},   {true, true, 80, {100, 0, 154, 20}},
        {false, false, 20, {0, 100, 20, 200}}, {false, true, 20, {0, 100, 20, 154}}, {false, true, 80, {0, 46, 20, 100}},
    };
    Skin skin;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal" : "vertical") << (c.fromDefault ? " from " : " ")
                                        << c.defaultValue);
        RecordingParent parent;
        CQN_Fader fader;
        const DWORD flags = (c.horizontal ? QNF_HORIZONTAL : 0) | QNF_POSITIONINDICATOR |
                            (c.fromDefault ? QNF_POSITIONINDICATOR_FROM_DEF_VAL : 0);
        skin.Apply(fader, &parent, flags, 100, c.defaultValue, 50);
        CQN_DIB indicator;
        // As large as the control, so a pixel of the indicator could appear anywhere and the edges
        // of the lit part come from the fader, not from the picture running out.
        valuetest::MakePicture(indicator, c.horizontal ? 200 : 20, c.horizontal ? 20 : 200, kIndicator);
        CRect whole(0, 0, indicator.GetWidth(), indicator.GetHeight());
        ASSERT_EQ(fader.SetDIB(6, &indicator, &whole), 1);
        fader.Invalidate();
        Image32 expected = Expected(c.horizontal, Skin::kBackground);
        expected.Fill(c.lit, Px(kIndicator));
        // Painted after the indicator because the thumb lies on top. It covers 90..109 along the
        // axis but leaves two pixels free at either side, where the indicator stays visible right
        // up to 100.
        expected.Fill(ThumbAt(c.horizontal, 50), Px(Skin::kThumb));
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "indicator"));
        // Only enabled faders show it.
        fader.EnableWindow(FALSE);
        // Starts again from the plain background: once the window is disabled the indicator has to
        // vanish entirely, not merely change colour.
        Image32 disabled = Expected(c.horizontal, Skin::kBackground);
        const CRect thumb = ThumbAt(c.horizontal, 50);
        // Disabling the window gives the same picture and the same 2 pixel rim as switching off
        // user input does in the state test.
        disabled.Fill(CRect(thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2), Px(Skin::kDisabledThumb));
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), disabled, "indicator_disabled"));
    }
}

// A gadget thumb can have a length other than its picture's. The first half is taken from the
// picture's start, the second half from its end, and whatever lies between is dropped; an optional
// border is drawn around the result.
TEST(FaderDrawing, AGadgetThumbIsDrawnFromBothEndsOfItsPictureWithItsBorder)
{
    constexpr COLORREF kStart = RGB(20, 180, 220), kEnd = RGB(220, 180, 20), kMiddle = RGB(255, 255, 255),
                       kBorder = RGB(0, 0, 0);
    for (bool horizontal : {true, false})
    {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        Skin skin;
        RecordingParent parent;
        CQN_Fader fader;
        skin.Apply(fader, &parent, (horizontal ? QNF_HORIZONTAL : 0) | QNF_GADGETFADER, 100, 0, 50, false);
        // 60 pixels along: 0..19 the start, 20..39 a middle no thumb of 40 shows, 40..59 the end.
        CQN_DIB picture;
        // Filled with white first, so any white in the rendered thumb means that the middle of the
        // picture was used.
        valuetest::MakePicture(picture, horizontal ? 60 : 16, horizontal ? 16 : 60, kMiddle);
        valuetest::FillPicture(picture, horizontal ? RECT{0, 0, 20, 16} : RECT{0, 0, 16, 20}, kStart);
        valuetest::FillPicture(picture, horizontal ? RECT{40, 0, 60, 16} : RECT{0, 40, 16, 60}, kEnd);
        CRect whole(0, 0, picture.GetWidth(), picture.GetHeight());
        ASSERT_EQ(fader.SetDIB(2, &picture, &whole), 1);
        // A percentage of the control's length: 20 percent of 200 makes the thumb 40 long, shorter
        // than the picture's 60. Its thickness stays at the picture's 16.
        fader.SetFaderThumbRect(20.f);
        int cx = 0, cy = 0;
        fader.GetFaderThumbRect(cx, cy);
        // The sides are swapped for the upright case, so that one expected size of length by
        // thickness serves both orientations.
        EXPECT_EQ(horizontal ? CSize(cx, cy) : CSize(cy, cx), CSize(40, 16)) << "the length from the percentage";
        fader.Invalidate();
        // Travel 20..180: value 50 at 100, the thumb 80..120 along the axis.
        const CRect thumb = horizontal ? CRect(80, 2, 120, 18) : CRect(2, 80, 18, 120);
        Image32 expected = Expected(horizontal, Skin::kBackground);
        // The halves meet at the thumb's centre of 100. In the upright case the picture's start is
        // at the top, so unlike the value axis the picture is not mirrored.
        const CRect first = horizontal ? CRect(80, 2, 100, 18) : CRect(2, 80, 18, 100);
        const CRect second = horizontal ? CRect(100, 2, 120, 18) : CRect(2, 100, 18, 120);
        expected.Fill(first, Px(kStart));
        expected.Fill(second, Px(kEnd));
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "gadget"));

        fader.SetThumbBorder(true, PS_SOLID, 1, kBorder);
        long style = -1, width = -1;
        // Seeded with 1 because the border colour black is 0 as a COLORREF: a getter that left
        // this variable untouched would be caught.
        COLORREF colour = 1;
        EXPECT_TRUE(fader.GetThumbBorder(&style, &width, &colour));
        EXPECT_EQ(colour, kBorder);
        fader.Invalidate();
        // The border lies inside the thumb's rectangle, one pixel on each side, so the thumb keeps
        // its size of 40 x 16 and loses its outermost pixels to the border. Both halves are still
        // in the expected image from above.
        expected.Fill(CRect(thumb.left, thumb.top, thumb.right, thumb.top + 1), Px(kBorder));
        expected.Fill(CRect(thumb.left, thumb.bottom - 1, thumb.right, thumb.bottom), Px(kBorder));
        expected.Fill(CRect(thumb.left, thumb.top, thumb.left + 1, thumb.bottom), Px(kBorder));
        expected.Fill(CRect(thumb.right - 1, thumb.top, thumb.right, thumb.bottom), Px(kBorder));
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "gadget_border"));
    }
}

// With QNF_SMART_CONTROL, picture 2 does not act as a thumb moving along the control but as a
// fill, visible between the default's position and the value's.
TEST(FaderDrawing, ASmartFaderFillsFromTheDefaultToTheValue)
{
    constexpr COLORREF kFill = RGB(90, 220, 120);
    Skin skin;
    for (bool horizontal : {true, false})
    {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        RecordingParent parent;
        CQN_Fader fader;
        skin.Apply(fader, &parent, (horizontal ? QNF_HORIZONTAL : 0) | QNF_SMART_CONTROL, 100, 20, 70, false);
        CQN_DIB fill;
        // The fill picture covers the whole control, so where the colour starts and stops is
        // decided by the fader alone.
        valuetest::MakePicture(fill, horizontal ? 200 : 20, horizontal ? 20 : 200, kFill);
        CRect whole(0, 0, fill.GetWidth(), fill.GetHeight());
        ASSERT_EQ(fader.SetDIB(2, &fill, &whole), 1);
        fader.Invalidate();
        // The travel spans the control: default 20 at 40, value 70 at 140 (60 and 160 upright).
        Image32 expected = Expected(horizontal, Skin::kBackground);
        // With no thumb length to subtract, a value of 0..100 maps to 200 pixels: 20 gives 40 and
        // 70 gives 140. Upright these become 200 - 40 = 160 and 200 - 140 = 60, so the fill runs
        // from row 60 to row 159.
        expected.Fill(horizontal ? RECT{40, 0, 140, 20} : RECT{0, 60, 20, 160}, Px(kFill));
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), expected, "smart"));
        // The value now equals the default, the stretch between them has no length, and nothing
        // but the background may remain.
        fader.SetThumbPos(20, 0, 0);
        EXPECT_TRUE(qntest::ImagesMatch(valuetest::Render(fader), Expected(horizontal, Skin::kBackground), "smart_none"));
    }
}

// Small source pictures are extended to the control's size, first down a column and then along a
// row. Each part of a source has a colour of its own, so a list of the composed rows or columns
// tells where each pixel was taken from.
TEST(FaderDrawing, BackgroundsAreComposedToTheControlsSize)
{
    constexpr COLORREF kCapTop = RGB(200, 0, 0), kUpper = RGB(0, 200, 0), kMarker = RGB(0, 0, 200),
                       kLower = RGB(200, 200, 0), kCapBottom = RGB(0, 200, 200), kOther = RGB(99, 99, 99);
    // A column of 20 x 30: caps of 5 rows, fill rows at 5 and 24, the marker in rows 10..19.
    CQN_DIB column;
    // Grey marks the source rows that the column types must not use, here 6..9 and 20..23. If it
    // turns up in a result, a fill was taken from the wrong row.
    valuetest::MakePicture(column, 20, 30, kOther);
    valuetest::FillPicture(column, RECT{0, 0, 20, 5}, kCapTop);
    valuetest::FillPicture(column, RECT{0, 5, 20, 6}, kUpper);
    valuetest::FillPicture(column, RECT{0, 10, 20, 20}, kMarker);
    valuetest::FillPicture(column, RECT{0, 24, 20, 25}, kLower);
    valuetest::FillPicture(column, RECT{0, 25, 20, 30}, kCapBottom);
    // Samples one column, number 10, which suffices because the source is uniform across its
    // width.
    auto rowsOf = [](const CQN_DIB& picture) {
        std::vector<COLORREF> rows;
        for (int y = 0; y < picture.GetHeight(); ++y)
            rows.push_back(valuetest::PixelOf(picture, 10, y));
        return rows;
    };
    // Expands run lengths into one entry per row: {5, cap}, {90, fill}, {5, cap} becomes 100
    // entries, the control's height, ready to be compared with the sampled rows in one step.
    auto expectRows = [](std::initializer_list<std::pair<int, COLORREF>> bands) {
        std::vector<COLORREF> rows;
        for (const auto& band : bands)
            rows.insert(rows.end(), size_t(band.first), band.second);
        return rows;
    };
    struct Case
    {
        const char* name;
        unsigned type;
        long minimum, maximum, defaultValue;
        std::vector<COLORREF> rows;
    };
    // The marker is 10 rows high and centred on the default: for 50 in 0..100 it covers rows
    // 45..54, with the upper fill before it and the lower one after. In the range 7..7 there is no
    // span to divide by; the marker goes to the bottom, rows 90..99, and covers the cap there.
    const Case cases[] = {
        {"a repeated row", QNF_GENERIC_VERTICAL, 0, 100, 50,
         expectRows({{5, kCapTop}, {90, kUpper}, {5, kCapBottom}})},
        {"the default marker at 45", QNF_GENERIC_VDEFAULT, 0, 100, 50,
         expectRows({{5, kCapTop}, {40, kUpper}, {10, kMarker}, {40, kLower}, {5, kCapBottom}})},
        {"the default marker of an empty range", QNF_GENERIC_VDEFAULT, 7, 7, 7,
         expectRows({{5, kCapTop}, {85, kUpper}, {10, kMarker}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        CQN_Fader fader;
        ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 30, 110), &parent, 1001));
        fader.Init(1001, c.maximum, c.defaultValue, c.minimum, &parent, QNF_GENERIC_GRAPHICS, 0, 0);
        // Has to come before the picture is set, because the marker's place is worked out from the
        // range while the background is being composed.
        fader.SetRange(int(c.minimum), int(c.maximum), int(c.defaultValue));
        // Top and bottom borders of 5 are the caps. These options only prepare; the composition
        // itself is done by the SetDIB call that follows.
        fader.PreInitGenericOptions(CRect(10, 5, 10, 5), c.type);
        CRect placement(0, 0, 20, 30);
        ASSERT_EQ(fader.SetDIB(0, &column, &placement), 1);
        const CQN_DIB* composed = fader.GetDIB(0);
        ASSERT_NE(composed, nullptr);
        EXPECT_EQ(composed->GetWidth(), 20);
        EXPECT_EQ(rowsOf(*composed), c.rows);
        // The fader is told that it is ready once its background is in place; the rendering below
        // then goes through the ordinary paint path.
        fader.OnControlInitialized();
        // Row 50 is the upper fill in the first and last case and the marker in the second, so the
        // painted window is compared with the composed picture and not just with a constant.
        EXPECT_EQ(valuetest::Render(fader).rgb(10, 50), Px(c.rows[50])) << "drawn as composed";
    }

    // A row: caps of 10 columns, the column at 10 repeated between them.
    CQN_DIB row;
    // As high as the control and a fifth of its width, so the composition has to extend the
    // picture in one direction only.
    valuetest::MakePicture(row, 40, 20, kOther);
    valuetest::FillPicture(row, RECT{0, 0, 10, 20}, kCapTop);
    valuetest::FillPicture(row, RECT{10, 0, 11, 20}, kUpper);
    valuetest::FillPicture(row, RECT{30, 0, 40, 20}, kCapBottom);
    // Stripes of 5 in the centre show tiling: 10..14 one colour, 15..19 another, and so on.
    valuetest::FillPicture(row, RECT{15, 0, 20, 20}, kMarker);
    // Leaves the centre, columns 10..29, as four stripes of 5 that alternate between grey and the
    // marker colour, with its first column in the fill colour. That one column tells where a tile
    // begins.
    valuetest::FillPicture(row, RECT{25, 0, 30, 20}, kMarker);
    auto columnsOf = [](const CQN_DIB& picture) {
        std::vector<COLORREF> columns;
        for (int x = 0; x < picture.GetWidth(); ++x)
            columns.push_back(valuetest::PixelOf(picture, x, 10));
        return columns;
    };
    RecordingParent parent;
    CQN_Fader fader;
    ASSERT_TRUE(valuetest::MakeFader(fader, &parent, CRect(10, 10, 210, 30), QNF_HORIZONTAL | QNF_GENERIC_GRAPHICS, 100, 0, 0));
    CRect placement(0, 0, 40, 20);
    // This type repeats a single column, the first after the left cap. The stripes further right
    // must not appear in the 180 columns between the caps.
    fader.PreInitGenericOptions(CRect(10, 0, 10, 0), QNF_GENERIC_HORIZONTAL);
    ASSERT_EQ(fader.SetDIB(0, &row, &placement), 1);
    EXPECT_EQ(columnsOf(*fader.GetDIB(0)), expectRows({{10, kCapTop}, {180, kUpper}, {10, kCapBottom}}));

    // The options are read each time a picture is set, so the same source is given again to have
    // it composed in another way.
    fader.PreInitGenericOptions(CRect(10, 0, 10, 0), QNF_GENERIC_GENERATETILED);
    ASSERT_EQ(fader.SetDIB(0, &row, &placement), 1);
    std::vector<COLORREF> tiled = columnsOf(*fader.GetDIB(0));
    ASSERT_EQ(tiled.size(), 200u);
    EXPECT_EQ(tiled[0], kCapTop);
    EXPECT_EQ(tiled[199], kCapBottom);
    for (int x = 10; x < 190; ++x)
    {
        // The centre of 20 fits nine times into 180. For x = 45, k is 15, which is source column
        // 25 and therefore in a stripe of the marker colour; for x = 30, k is 0 and the fill
        // colour starts the second tile.
        const int k = (x - 10) % 20; // the centre (columns 10..29) repeats every 20
        // ASSERT ends the test at the first wrong column, where EXPECT could report up to 180
        // failures with a single cause.
        ASSERT_EQ(tiled[size_t(x)], (k / 5) % 2 ? kMarker : k == 0 ? kUpper : kOther) << "tiled at " << x;
    }

    fader.PreInitGenericOptions(CRect(10, 0, 10, 0), QNF_GENERIC_GENERATE);
    ASSERT_EQ(fader.SetDIB(0, &row, &placement), 1);
    const CQN_DIB* stretched = fader.GetDIB(0);
    EXPECT_EQ(CSize(stretched->GetWidth(), stretched->GetHeight()), CSize(200, 20));
    // Columns 5 and 195 lie in the middle of the two caps of 10, which keep their colour and
    // place. The generated centre is left unchecked apart from the overall size.
    EXPECT_EQ(valuetest::PixelOf(*stretched, 5, 10), kCapTop);
    EXPECT_EQ(valuetest::PixelOf(*stretched, 195, 10), kCapBottom);

    // Another type fails and keeps the picture; a host holding the old one keeps its pixels.
    SmartPointer<CQN_DIB> held = fader.GetDrawer()->Bitmap0.Get();
    const CQN_DIB* before = fader.GetDIB(0);
    fader.PreInitGenericOptions(CRect(10, 0, 10, 0), 0);
    // Sets the type directly in the drawer's options, so the next SetDIB meets a type for which
    // there is nothing to compose.
    fader.GetDrawer()->BackgroundOptions.Get()->type = QNF_GENERIC_NONE;
    // Again 1 without a new picture, as with a missing resource, so the pointer comparison below
    // is what shows that the old one was kept.
    EXPECT_EQ(fader.SetDIB(0, &row, &placement), 1);
    EXPECT_EQ(fader.GetDIB(0), before);
    // Just the type is put back; the borders of 10 still stand from the last PreInitGenericOptions
    // call.
    fader.GetDrawer()->BackgroundOptions.Get()->type = QNF_GENERIC_HORIZONTAL;
    ASSERT_EQ(fader.SetDIB(0, &row, &placement), 1);
    // Comparing addresses is sound here because the held pointer keeps the old picture alive. Had
    // it been freed, the new one might have been given the same address.
    EXPECT_NE(fader.GetDIB(0), before);
    EXPECT_EQ(held.GetPtr(), before);
    EXPECT_EQ(valuetest::PixelOf(*held, 5, 10), kCapTop) << "the replaced picture lives while held";
}
