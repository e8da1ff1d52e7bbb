// The point field's painting on read-back pixels: the z order, hidden points, where a picture lands,
// the information box, the order of the drawing stages, the clip region, the multi-layer model and
// the field alpha.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "PointFieldTestSupport.h"
#include "QNGUIGraphicsUtils.h"

using namespace pickertest;
using qntest::Image32;

namespace
{
// The value is 0x280000 with red, the low byte, at 0. Adding 100 to the value therefore changes
// red alone and gives RGB(100, 0, 40), the outline colour that the box test expects.
constexpr COLORREF kInfoBackground = RGB(0, 0, 40);

// Keeps the lines that start with the 11 characters "hooks drawn", in their logged order. The
// listener reports each drawn point too, so without this filter each point would appear twice
// among the stage lines.
Log Drawn(const Log& log)
{
    Log found;
    for (const std::string& line : log)
        if (line.compare(0, 11, "hooks drawn") == 0)
            found.push_back(line);
    return found;
}

// The stage hooks call this with whatever DC the field hands them; a null DC draws nothing instead
// of crashing the test.
void Fill(CDC* dc, const RECT& r, COLORREF color)
{
    if (dc)
        dc->FillSolidRect(&r, color);
}

class PointFieldPaint : public FieldFixture
{
  protected:
    Image32 Paint() { return Render(*field); }
};

// The point drawn last covers the others at the same pixel. With z 3, 1 and 2 for the indices 0, 1
// and 2, the ascending order is 1, 2, 0, which leaves type 1 on top. The inverse order is 0, 2, 1
// and leaves type 2 on top. Types count from 1, so type 1 has the colour kTypeColors[0].
TEST_F(PointFieldPaint, PointsAreDrawnInAscendingZOrInverse)
{
    MakeField();
    AddAt(1, 100, 50, 0, 3.f);
    AddAt(2, 100, 50, 0, 1.f);
    AddAt(3, 100, 50, 0, 2.f);
    log.clear();
    Image32 image = Paint();
    EXPECT_EQ(image.rgb(100, 50), Px(kTypeColors[0]));
    EXPECT_EQ(Drawn(log), (Log{"hooks drawn 1 100,50", "hooks drawn 2 100,50", "hooks drawn 0 100,50"}));

    field->setInverseDraw(true);
    // Without this the drawn lines of the first paint would stand before those of the second, and
    // the comparison would see six entries.
    log.clear();
    image = Paint();
    EXPECT_EQ(image.rgb(100, 50), Px(kTypeColors[1]));
    EXPECT_EQ(Drawn(log), (Log{"hooks drawn 0 100,50", "hooks drawn 2 100,50", "hooks drawn 1 100,50"}));
}

// All three points pass the same z, 666, yet they are drawn as 2, 1, 0. The order of adding
// decides here: the earliest point is drawn last and so stays visible.
TEST_F(PointFieldPaint, TheFirstPointAddedWithAutomaticZLiesOnTop)
{
    MakeField();
    AddAt(1, 100, 50, 0, 666.f);
    AddAt(2, 100, 50, 0, 666.f);
    AddAt(3, 100, 50, 0, 666.f);
    log.clear();
    EXPECT_EQ(Paint().rgb(100, 50), Px(kTypeColors[0]));
    EXPECT_EQ(Drawn(log), (Log{"hooks drawn 2 100,50", "hooks drawn 1 100,50", "hooks drawn 0 100,50"}));
}

TEST_F(PointFieldPaint, HiddenPointsAndPointsWithoutAPictureAreNeitherDrawnNorReported)
{
    MakeField();
    const int hidden = AddAt(1, 40, 50);
    // The fixture sets up three pictures, for the types 1 to 3, so type 9 has none. The point is
    // still added and takes index 1.
    AddAt(9, 100, 50);
    AddAt(2, 160, 50);
    field->HiddenPoint(hidden, true);
    log.clear();
    const Image32 image = Paint();
    EXPECT_EQ(image.rgb(40, 50), Px(kFieldBackground));
    EXPECT_EQ(image.rgb(100, 50), Px(kFieldBackground));
    EXPECT_EQ(image.rgb(160, 50), Px(kTypeColors[1]));
    // The last point is reported with its own index 2. Points left out of the painting do not
    // shift the numbers of those that follow.
    EXPECT_EQ(Drawn(log), (Log{"hooks drawn 2 160,50"}));
}

TEST_F(PointFieldPaint, APictureIsCentredByItsHalfSizeWithMagentaLeftOut)
{
    MakeField();
    AddAt(1, 50, 50);
    const Image32 image = Paint();
    // 21 x 15 has the half size {10, 7}: drawn from (40, 43) to (60, 57), its magenta corner left out.
    const uint32_t point = Px(kTypeColors[0]), ground = Px(kFieldBackground);
    // The probes come in pairs on both sides of an edge. The magenta corner covers the columns 40
    // and 41 in the rows 43 and 44, so (42, 43) and (40, 45) are its first coloured neighbours,
    // while (41, 44) is its last pixel. The pixels (39, 45), (42, 42), (61, 57) and (60, 58) lie
    // one step outside the picture.
    struct Probe
    {
        int x, y;
        uint32_t color;
    } probes[] = {{42, 43, point}, {40, 45, point}, {60, 57, point}, {39, 45, ground}, {42, 42, ground},
                  {61, 57, ground}, {60, 58, ground}, {40, 43, ground}, {41, 44, ground}};
    for (const Probe& p : probes)
        EXPECT_EQ(image.rgb(p.x, p.y), p.color) << p.x << "," << p.y;
}

// The box is 85 pixels wide, and 25 high or 39 with three lines. Its right edge lies at the
// point's x and its bottom 25 above the point's y: for (150, 80) that gives the right edge 150,
// the left edge 65, the bottom 55 and the top 30. For (30, 20) the same sum would give the left
// edge -55 and the top -30, so the box is moved to (0, 0) and keeps its size.
TEST_F(PointFieldPaint, TheInformationBoxShowsOnceUpAndLeftOfTheHitPoint)
{
    struct Case
    {
        const char* name;
        long flags;
        CPoint point;
        RECT box; // the box's outline
    } cases[] = {
        {"held off the corner", 0, {30, 20}, {0, 0, 85, 25}},
        {"three lines", QNPF_INFO_LINES3, {30, 20}, {0, 0, 85, 39}},
        {"up and left", 0, {150, 80}, {65, 30, 150, 55}},
    };
    for (const Case& c : cases)
    {
        MakeField(c.flags);
        const int index = AddAt(1, c.point.x, c.point.y);
        field->SetInfoText(index, "", "", "", kInfoBackground, RGB(255, 255, 0));
        // The box belongs to a pressed point, so the press has to come before the paint that is
        // examined.
        Press(c.point);
        const Image32 image = Paint();
        // The inside without the outline, which is one pixel thick. For the box (0, 0, 85, 25) it
        // is (1, 1, 84, 24), with the right and bottom edges exclusive as in any RECT.
        const RECT inner = {c.box.left + 1, c.box.top + 1, c.box.right - 1, c.box.bottom - 1};
        EXPECT_TRUE(qntest::RegionIs(image, RECT{inner.left, inner.top, inner.right, inner.top + 8}, Px(kInfoBackground)))
            << c.name;
        EXPECT_EQ(image.rgb(inner.right - 3, inner.bottom - 1), Px(kInfoBackground)) << c.name;
        // The outline is the background colour's value plus 100.
        EXPECT_EQ(image.rgb(c.box.right - 1, c.box.top + 5), Px(RGB(100, 0, 40))) << c.name;
        // The box's right and bottom are exclusive, so the row at box.bottom and the column at
        // box.right must already show the field again. A box one pixel too large fails here.
        EXPECT_EQ(image.rgb(c.box.right - 3, c.box.bottom), Px(kFieldBackground)) << c.name;
        EXPECT_EQ(image.rgb(c.box.right, c.box.top + 5), Px(kFieldBackground)) << c.name;
        // Drawn once: the box asks nothing more of the next paint.
        EXPECT_EQ(Paint().rgb(inner.right - 3, inner.top + 3), Px(kFieldBackground)) << c.name;
        Release(c.point);
    }
    // Without the box.
    MakeField(QNPF_INFO_NOINFO);
    // The same point and press as in the first case. The pixel (80, 10) would lie inside the box
    // (0, 0, 85, 25), clear of the point's picture, which ends at column 40.
    AddAt(1, 30, 20);
    Press(CPoint(30, 20));
    EXPECT_EQ(Paint().rgb(80, 10), Px(kFieldBackground));
    Release(CPoint(30, 20));
}

// The user data is the log to write to, so a field that uses this callback must be constructed
// with a Log pointer as its user data. Any other pointer would be cast wrongly.
void AppendCallback(void* userData, CDC*)
{
    static_cast<Log*>(userData)->push_back("callback");
}

// Three set-ups show who draws each stage. The listener is told of the background, function and
// foreground before the hooks or the field's own method run, but of a drawn point after the hooks.
// With hooks present, none of the field's own stages appears in the log.
TEST_F(PointFieldPaint, TheStagesRunInOrderWithHooksCallbackOrTheFieldsOwn)
{
    MakeField();
    AddAt(1, 50, 50);
    log.clear();
    Paint();
    EXPECT_EQ(log, (Log{"listener background", "listener function", "hooks background", "hooks function",
                        "hooks drawn 0 50,50", "listener drawn 0 50,50", "listener foreground", "hooks foreground"}));

    // A field with a background callback and no hooks.
    Log callbackLog;
    // The callback and the field's own stages write to callbackLog, while the listener keeps
    // writing to the fixture's log. The order is therefore checked within each log, not between
    // the two. callbackLog is declared first so that it outlives the field that points to it.
    ProbeField withCallback(&callbackLog, &AppendCallback, nullptr);
    ASSERT_TRUE(withCallback.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 120, 110, 170), &host, 701));
    withCallback.log = &callbackLog;
    withCallback.CQN_PointFieldListenerAccu::registerListener(&listener, 0);
    log.clear();
    Render(withCallback);
    EXPECT_EQ(callbackLog, (Log{"callback", "own foreground"}));
    EXPECT_EQ(log, (Log{"listener background", "listener function", "listener foreground"}));

    // Neither: the field's own stages.
    MakeField(0, -1, false);
    // The new field has no points, so no drawn lines stand between the stages.
    log.clear();
    Paint();
    EXPECT_EQ(log, (Log{"listener background", "listener function", "own background", "own function",
                        "listener foreground", "own foreground"}));
}

TEST_F(PointFieldPaint, TheClipRegionCutsEverythingAfterTheBackground)
{
    MakeField();
    AddAt(1, 50, 50);
    // The band runs from x 30 to 89, across the clip edge at 50, so one paint shows the clipping
    // of the foreground stage as well as of the point.
    hooks.onStage = [](const char* stage, CDC* dc) {
        if (std::string(stage) == "foreground")
            Fill(dc, RECT{30, 80, 90, 90}, RGB(200, 200, 0));
    };
    // The right edge is exclusive: column 49 is still drawn and column 50 is not, although 50 is
    // the centre of the point's picture. The background at (150, 5) is painted all the same, far
    // outside the region.
    field->setClippingRegion(0, 0, 50, 100);
    const Image32 image = Paint();
    EXPECT_EQ(image.rgb(49, 50), Px(kTypeColors[0]));
    EXPECT_EQ(image.rgb(50, 50), Px(kFieldBackground));
    EXPECT_EQ(image.rgb(49, 85), Px(RGB(200, 200, 0)));
    EXPECT_EQ(image.rgb(50, 85), Px(kFieldBackground));
    EXPECT_EQ(image.rgb(150, 5), Px(kFieldBackground));
}

// The multi-layer model: the hooks draw the background (layer 2), the function (layer 4) and the
// foreground (layer 16), each a band of its own colour, over a point (layer 8).
class PointFieldLayers : public PointFieldPaint
{
  protected:
    // The three bands differ from each other, from the field's background and from the point
    // colours, so a pixel's colour tells which layer lies on top there.
    static constexpr COLORREF kBackgroundBand = RGB(200, 60, 60);
    static constexpr COLORREF kFunctionBand = RGB(60, 200, 60);
    static constexpr COLORREF kForegroundBand = RGB(60, 60, 200);

    void SetUp() override
    {
        MakeField(QNPF_USE_MULTI_LAYER_MODEL);
        AddAt(3, 100, 50);
        // The bands overlap on purpose. The background covers x 0 to 119, the function 40 to 159
        // and the foreground 140 to 199, and the point's picture covers 90 to 110. Thus x 20 shows
        // the background band alone, 60 the function over it, 100 the point over both, 130 the
        // function alone, 150 the foreground over the function and 180 the foreground alone.
        hooks.onStage = [](const char* stage, CDC* dc) {
            const std::string name = stage;
            if (name == "background")
                Fill(dc, RECT{0, 0, 120, 100}, kBackgroundBand);
            else if (name == "function")
                Fill(dc, RECT{40, 0, 160, 100}, kFunctionBand);
            else if (name == "foreground")
                Fill(dc, RECT{140, 0, 200, 100}, kForegroundBand);
        };
    }
};

TEST_F(PointFieldLayers, LayersComposeInTheirOrder)
{
    ASSERT_NE(field->getLayer(QNPF_LAYER_POINTS), nullptr);
    // Layer types are single bits, so 3 names no layer and the lookup answers null.
    EXPECT_EQ(field->getLayer(3), nullptr);
    Image32 image = Paint();
    struct Probe
    {
        int x, y;
        COLORREF color;
    } natural[] = {{20, 50, kBackgroundBand}, {60, 50, kFunctionBand}, {100, 50, kTypeColors[2]},
                   {150, 50, kForegroundBand}, {180, 50, kForegroundBand}};
    for (const Probe& p : natural)
        EXPECT_EQ(image.rgb(p.x, p.y), Px(p.color)) << "natural order at " << p.x;

    // The first entry is always the background: 1, 8, 4, 2, 16.
    field->setLayerOrder(16, 8, 4, 2, 16);
    image = Paint();
    // Now the points lie lowest, then the function, then the background band. At x 100 that band
    // hides both the function and the point, and at 60 it hides the function. At 130 it does not
    // reach, so the function shows; the foreground is still last and wins at 150.
    const Probe reordered[] = {{20, 50, kBackgroundBand}, {60, 50, kBackgroundBand}, {100, 50, kBackgroundBand},
                               {130, 50, kFunctionBand}, {150, 50, kForegroundBand}};
    for (const Probe& p : reordered)
        EXPECT_EQ(image.rgb(p.x, p.y), Px(p.color)) << "reordered at " << p.x;

    // Entries that name no layer put nothing.
    field->setLayerOrder(1, 3, 8, 0, 0);
    image = Paint();
    EXPECT_EQ(image.rgb(20, 50), Px(kFieldBackground));
    EXPECT_EQ(image.rgb(100, 50), Px(kTypeColors[2]));
}

TEST_F(PointFieldLayers, EachLayerTypeHasItsOwnAlpha)
{
    field->setAlphaForLayer(QNPF_LAYER_FUNCTION, 128);
    field->setAlphaForLayer(QNPF_LAYER_FOREGROUND, 64);
    const Image32 image = Paint();
    const uint32_t background = Px(kFieldBackground);
    // The probes stand where a single band lies over the field's background: x 130 for the
    // function and 180 for the foreground. For the function the green value 200 over 30 at alpha
    // 128 gives about 115. The tolerance of 2 allows for rounding in the blend. The shift binds
    // tighter than the mask, so each expression picks one byte.
    EXPECT_NEAR(int(image.rgb(130, 50) >> 8 & 0xFF), int(qntest::Mix(Px(kFunctionBand), background, 128) >> 8 & 0xFF), 2);
    EXPECT_NEAR(int(image.rgb(180, 50) & 0xFF), int(qntest::Mix(Px(kForegroundBand), background, 64) & 0xFF), 2);
    EXPECT_EQ(image.rgb(20, 50), Px(kBackgroundBand));
}

TEST_F(PointFieldLayers, TheInformationBoxGoesIntoTheForegroundLayer)
{
    field->SetInfoText(0, "", "", "", kInfoBackground, RGB(255, 255, 0));
    // A fully opaque layer lets the box colour be compared exactly, without a tolerance.
    field->setAlphaForLayer(QNPF_LAYER_FOREGROUND, 255);
    Press(CPoint(100, 50));
    const Image32 image = Paint();
    // The box of the point at (100, 50) spans (15, 0) to (100, 25), over the bands.
    EXPECT_EQ(image.rgb(50, 10), Px(kInfoBackground));
    // Just below the box the function band shows again. The foreground layer covers only where
    // something was drawn into it.
    EXPECT_EQ(image.rgb(50, 40), Px(kFunctionBand));
    Release(CPoint(100, 50));
}

TEST_F(PointFieldPaint, TheFieldAlphaBlendsThePointsOverWhatLiesBeneath)
{
    // Blending needs this function; without it the expected mix could not come about, so the test
    // stops here.
    ASSERT_NE(QNGUI_GetProcAlphaBlend(), nullptr);
    MakeField(0, 128);
    AddAt(1, 100, 50);
    const Image32 image = Paint();
    // At alpha 128 the red value 220 over 20 gives about 120. The pixel (10, 10), away from the
    // point, must keep the plain background.
    const uint32_t expected = qntest::Mix(Px(kTypeColors[0]), Px(kFieldBackground), 128);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(image.rgb(100, 50) >> shift & 0xFF), int(expected >> shift & 0xFF), 2) << shift;
    EXPECT_EQ(image.rgb(10, 10), Px(kFieldBackground));

    // At 255 the point's colour must come out exactly, with nothing of the background mixed in.
    MakeField(0, 255);
    AddAt(1, 100, 50);
    EXPECT_EQ(Paint().rgb(100, 50), Px(kTypeColors[0]));
}

// Without axes the value (30, 70) has no scale, and the point lands at pixel (0, 0). Its picture
// of 21 x 15 is centred there, so the field shows its columns 0 to 10 and rows 0 to 7; (11, 8) is
// the first pixel diagonally past it.
TEST_F(PointFieldPaint, AFieldNeverInitialisedPaintsItsPointsOpaqueAtTheCorner)
{
    ProbeField bare;
    ASSERT_TRUE(bare.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 120, 60, 160), &host, 702));
    CQN_DIB picture;
    MakePicture(picture, 21, 15, kTypeColors[0]);
    CQN_DIB* list[] = {&picture};
    ASSERT_TRUE(bare.InitPictures(list, 1));
    QNPF_VALUE_POINT value = {30, 70};
    bare.AddPoint(1, &value, 0, 0.f);
    const Image32 image = Render(bare);
    ASSERT_EQ(image.width, 50);
    EXPECT_EQ(image.rgb(0, 0), Px(kTypeColors[0]));
    EXPECT_EQ(image.rgb(10, 7), Px(kTypeColors[0]));
    EXPECT_EQ(image.rgb(11, 8), 0u);
}
} // namespace

// A field that a host or a dialog file makes far larger than its dialog (32,000 pixels and more), at
// the dialog's corner and placed so that only its lower right part shows: its paint buffer holds no
// more than the dialog shows, and the points (opaque and blended with the field alpha), the clip
// region and the background show where they fall, on the screen and printed into a picture of the
// dialog's size. With the multi-layer model, its layers hold no more than the buffer.
TEST(PointFieldLarge, AFieldFarLargerThanItsDialogBuffersAndPaintsOnlyWhatShows)
{
    HostDialog host(0, 300, 200);
    CQN_DIB pictures[2];
    for (int i = 0; i < 2; ++i)
        MakePicture(pictures[i], 21, 15, kTypeColors[i]);
    CQN_DIB* list[] = {&pictures[0], &pictures[1]};
    // Dialog coordinates: two points, and a clip region that holds the first and not the second.
    const CPoint inside(40, 50), outside(100, 50);
    const CRect clip(0, 0, 70, 200);
    ASSERT_NE(QNGUI_GetProcAlphaBlend(), nullptr);
    // Eight combinations: with and without layers, opaque and blended, and both placements. The
    // second placement leaves the field's last 200 x 100 pixels visible in the dialog.
    for (const bool layers : {false, true})
    for (const long alpha : {-1L, 128L})
        for (const CRect rect : {CRect(0, 0, 40000, 40000), CRect(-31800, -31900, 200, 100)})
        {
            SCOPED_TRACE(testing::Message() << rect.left << ", " << rect.top << ", " << rect.right << ", "
                                            << rect.bottom << " alpha " << alpha << (layers ? " in layers" : ""));
            const uint32_t point =
                alpha == 128 ? qntest::Mix(Px(kTypeColors[0]), Px(kFieldBackground), 128) : Px(kTypeColors[0]);
            ProbeField field;
            tagsQNPFInitProperties record = {};
            record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES | QNPF_OPT_CLIPPING;
            record.style = WS_CHILD | WS_VISIBLE;
            record.rect = rect;
            record.flags = QNPF_INFO_NOINFO | (layers ? QNPF_USE_MULTI_LAYER_MODEL : 0);
            record.placementWindow = &field;
            record.alpha = alpha;
            record.pictures = list;
            record.pictureCount = 2;
            const CPoint origin = rect.TopLeft();
            CRect clipped = clip;
            // The record takes the clip region in field coordinates. With the origin (-31800,
            // -31900) the region (0, 0, 70, 200) becomes (31800, 31900, 31870, 32100).
            clipped.OffsetRect(-origin.x, -origin.y);
            record.clipLeft = clipped.left;
            record.clipTop = clipped.top;
            record.clipRight = clipped.right;
            record.clipBottom = clipped.bottom;
            ASSERT_EQ(field.CreateDefaultPointField(&host, 700, &record), 1);
            field.setBackgroundColor(kFieldBackground);
            CRect client;
            field.GetClientRect(&client);
            // The platform may hold a window to 32,767 pixels.
            ASSERT_GT(client.Width(), 30000);
            ASSERT_GT(client.Height(), 30000);
            for (const CPoint at : {inside, outside})
            {
                const CPoint pixel(at.x - origin.x, at.y - origin.y);
                // Values count y upwards from the bottom of the real client area, whose height may
                // be less than the one requested. In the second placement the dialog point (40,
                // 50) is the field pixel (31840, 31950), and at a height of 32000 its value is
                // (31840, 50). Reading the point back proves that such large coordinates survive
                // the conversion.
                QNPF_VALUE_POINT value = {double(pixel.x), double(client.Height() - pixel.y)};
                const long index = field.AddPoint(at == inside ? 1 : 2, &value, 0, 0.f);
                value = field.GetPoint(index);
                ASSERT_EQ(CPoint(field.ValueToPixel(&value)), pixel);
            }
            // Runs once for the screen and once for the printed picture, both in dialog
            // coordinates. The offset (9, 6) reaches nearly to the picture's lower right corner,
            // while 12 to the right is past its edge but still inside the clip. An ASSERT in here
            // leaves the lambda, not the test.
            const auto expectShown = [&](const qntest::Image32& shown, const char* what) {
                for (const CPoint at : {inside, inside + CSize(9, 6)})
                    for (int shift : {0, 8, 16})
                        EXPECT_NEAR(int(shown.rgb(at.x, at.y) >> shift & 0xFF), int(point >> shift & 0xFF), 2)
                            << what << " at " << at.x << ", " << at.y;
                EXPECT_EQ(shown.rgb(outside.x, outside.y), Px(kFieldBackground)) << what << ": clipped";
                EXPECT_EQ(shown.rgb(inside.x + 12, inside.y), Px(kFieldBackground)) << what;
                EXPECT_EQ(shown.rgb(150, 90), Px(kFieldBackground)) << what;
                EXPECT_EQ(shown.rgb(195, 95), Px(kFieldBackground)) << what;
                const CSize buffer = field.PaintBuffer();
                EXPECT_GT(buffer.cx, 0) << what;
                EXPECT_LE(buffer.cx, 300) << what;
                EXPECT_LE(buffer.cy, 200) << what;
                // The layers hold what the buffer holds of the blending rectangle.
                for (const long type : {QNPF_LAYER_BACKGROUND, QNPF_LAYER_BACKGROUND_DRAWING, QNPF_LAYER_FUNCTION,
                                        QNPF_LAYER_POINTS, QNPF_LAYER_FOREGROUND})
                {
                    const CQNDCLayer* layer = field.getLayer(type);
                    ASSERT_EQ(layer != nullptr, layers) << what;
                    if (!layer)
                        continue;
                    ASSERT_NE(layer->getRect(), nullptr) << what << ", layer " << type;
                    EXPECT_GT(layer->getRect()->Width(), 0) << what << ", layer " << type;
                    EXPECT_LE(layer->getRect()->Width(), 300) << what << ", layer " << type;
                    EXPECT_LE(layer->getRect()->Height(), 200) << what << ", layer " << type;
                }
            };
            // RDW_UPDATENOW paints before the call returns, so the capture that follows sees the
            // finished field.
            host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            expectShown(qntest::CaptureWindow(host.m_hWnd), "on the screen");
            qntest::TestDib picture(300, 200, 0x123456);
            ::SetViewportOrgEx(picture.dc(), origin.x, origin.y, nullptr);
            // The viewport origin set before this moves field coordinates to dialog coordinates:
            // field pixel (31840, 31950) lands at (40, 50) of the picture. Without it the visible
            // part would fall outside the small bitmap.
            field.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT);
            expectShown(picture.Read(), "printed");
            // The window goes before the next round creates another with the same control number
            // on the same host.
            field.DestroyWindow();
        }
}
