// The point field's creation record, its names against the vocabulary, hostile records, the erase
// message, and a thousand fields made, painted, dragged and destroyed.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "PointFieldTestSupport.h"
#include "QNStringAndIntTable.h"
#include "QnTestCapture.h"
#include "QnTestHeap.h"
#include "QnTestWindow.h"

using namespace pickertest;

namespace
{
// Checks the field's constants against the string table, then feeds creation records to
// CreateDefaultPointField and looks at what became of them. The records run from incomplete ones,
// which must be refused, through one that uses nearly every option, to ones whose rectangles,
// counts and pictures contradict each other. Results are read from the return value, from the
// probe's view of the field's state and from single pixels of a rendered client area. The last
// test sends the erase message to a prepared bitmap and expects it back unchanged.
TEST(PointFieldNames, EqualTheVocabulary)
{
    struct Row
    {
        const char* name;
        long long value;
    };
    // Each name stands once as text and once as the constant, so a value changed on one side alone
    // fails with the name of its row.
    const Row rows[] = {
        {"QNPF_OPT_NONE", QNPF_OPT_NONE},
        {"QNPF_OPT_SUBCLASS", QNPF_OPT_SUBCLASS},
        {"QNPF_OPT_CREATE", QNPF_OPT_CREATE},
        {"QNPF_OPT_MOVEWINDOW", QNPF_OPT_MOVEWINDOW},
        {"QNPF_OPT_INIT", QNPF_OPT_INIT},
        {"QNPF_OPT_BKGDIB", QNPF_OPT_BKGDIB},
        {"QNPF_OPT_CLIPPING", QNPF_OPT_CLIPPING},
        {"QNPF_OPT_INITPICTURES", QNPF_OPT_INITPICTURES},
        {"QNPF_OPT_DRAGGABLERGN", QNPF_OPT_DRAGGABLERGN},
        {"QNPF_POINT_DRAWNUMBER", QNPF_POINT_DRAWNUMBER},
        {"QNPF_INFO_NOINFO", QNPF_INFO_NOINFO},
        {"QNPF_INFO_LINES1", QNPF_INFO_LINES1},
        {"QNPF_INFO_LINES2", QNPF_INFO_LINES2},
        {"QNPF_INFO_LINES3", QNPF_INFO_LINES3},
        {"QNPF_ENABLE_RIGHTCLICK", QNPF_ENABLE_RIGHTCLICK},
        {"QNPF_ENABLE_LEFTDBCLICK", QNPF_ENABLE_LEFTDBCLICK},
        {"QNPF_ENABLE_LOCK_MOVE_X", QNPF_ENABLE_LOCK_MOVE_X},
        {"QNPF_ENABLE_LOCK_MOVE_Y", QNPF_ENABLE_LOCK_MOVE_Y},
        {"QNPF_NO_BACKGROUND", QNPF_NO_BACKGROUND},
        {"QNPF_ENABLE_JOYSTICK", QNPF_ENABLE_JOYSTICK},
        {"QNPF_DISABLE_MESSAGES", QNPF_DISABLE_MESSAGES},
        {"QNPF_USE_MULTI_LAYER_MODEL", QNPF_USE_MULTI_LAYER_MODEL},
    };
    CQNStringAndIntTable vocabulary;
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), row.value) << row.name;
    CQN_PointField field;
    EXPECT_TRUE(field.IsKindOf(RUNTIME_CLASS(CQN_SimpleControl)));
    EXPECT_STREQ(CQN_PointField::GetThisClass()->m_lpszClassName, "CQN_PointField");
}

class PointFieldCreation : public FieldFixture
{
};

TEST_F(PointFieldCreation, MissingPartsOrAFailedWindowAnswerZero)
{
    tagsQNPFInitProperties record = {};
    // Subclassing is the sole option, so the third call depends entirely on the dialog having an
    // item of the given id. The first two calls must be refused although the object itself is
    // fine, and the same object is used again after each refusal.
    record.options = QNPF_OPT_SUBCLASS;
    CQN_PointField made;
    EXPECT_EQ(made.CreateDefaultPointField(nullptr, 1, &record), 0);
    EXPECT_EQ(made.CreateDefaultPointField(&host, 1, nullptr), 0);
    EXPECT_EQ(made.CreateDefaultPointField(&host, 4711, &record), 0) << "no item 4711 to subclass";
    EXPECT_EQ(made.GetSafeHwnd(), nullptr);
}

TEST_F(PointFieldCreation, TheRecordIsAppliedStepByStep)
{
    // An item of the dialog, subclassed, moved, initialised over a placement window, with a
    // background part, a clip region, pictures and a draggable region.
    const HWND item = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 10, 10,
                                      host.GetSafeHwnd(), reinterpret_cast<HMENU>(900), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    CStatic placement;
    // Created without WS_VISIBLE: the test needs its rectangle, not its picture.
    ASSERT_TRUE(placement.Create("", WS_CHILD, CRect(30, 40, 130, 90), &host, 901));
    CQN_DIB sheet, picture;
    MakePicture(sheet, 60, 40, RGB(10, 20, 30));
    // The part used as background gets a colour of its own, so a pixel tells whether that part or
    // the sheet's upper left corner was drawn.
    FillPicture(sheet, RECT{20, 10, 60, 40}, RGB(90, 180, 30));
    MakePicture(picture, 11, 9, RGB(200, 0, 0));
    CQN_DIB* list[] = {&picture};
    tagsQNPFInitProperties record = {};
    // QNPF_OPT_CREATE is left out because the window exists already as item 900.
    record.options = QNPF_OPT_SUBCLASS | QNPF_OPT_MOVEWINDOW | QNPF_OPT_INIT | QNPF_OPT_BKGDIB | QNPF_OPT_CLIPPING |
                     QNPF_OPT_INITPICTURES | QNPF_OPT_DRAGGABLERGN;
    // The item moves from the dialog's corner to (20, 30). The draw rectangle checked below
    // depends on this coming before the initialisation: the placement window at (30, 40) to (130,
    // 90), less the new origin, gives (10, 10) to (110, 60).
    record.rect = RECT{20, 30, 180, 110};
    record.flags = QNPF_INFO_NOINFO;
    record.placementWindow = &placement;
    record.alpha = -1;
    record.backgroundImage = &sheet;
    record.backgroundPlacement = RECT{20, 10, 60, 40};
    record.clipLeft = 0;
    record.clipTop = 0;
    record.clipRight = 150;
    record.clipBottom = 80;
    record.pictures = list;
    record.pictureCount = 1;
    record.draggableRegion = RECT{5, 6, 70, 50};
    ProbeField made;
    ASSERT_EQ(made.CreateDefaultPointField(&host, 900, &record), 1);
    EXPECT_EQ(made.GetSafeHwnd(), item);
    CRect window;
    made.GetWindowRect(&window);
    host.ScreenToClient(&window);
    EXPECT_EQ(window, CRect(20, 30, 180, 110));
    // The placement window's rectangle in the field's client coordinates.
    EXPECT_EQ(CRect(made.getDrawRect()), CRect(10, 10, 110, 60));
    EXPECT_EQ(CRect(*made.getDraggableRegion()), CRect(5, 6, 70, 50));
    // The width of the part, 60 - 20, and not the 60 of the whole sheet.
    EXPECT_EQ(made.Background().GetWidth(), 40);
    EXPECT_EQ(made.Pictures(), 1u);
    // The picture measures 11 by 9; the hit size equals the longer side.
    EXPECT_EQ(made.HitSize(), 11);
    made.setBackgroundColor(RGB(0, 0, 90));
    const qntest::Image32 image = Render(made);
    // Pixel (5, 5) lies outside the draw rectangle, which begins at (10, 10), so the background
    // starts at the client corner.
    EXPECT_EQ(image.rgb(5, 5), Px(RGB(90, 180, 30))) << "the background part at the corner";
    // The background part covers 40 by 30 pixels, so (100, 50) shows the plain background colour.
    EXPECT_EQ(image.rgb(100, 50), Px(RGB(0, 0, 90)));
}

// Records that name parts outside their pictures, no pictures, short or holey picture arrays and
// empty rectangles: the field reads nothing outside a picture and paints without dividing by zero.
TEST_F(PointFieldCreation, HostileRecordsAreRefusedOrCutToWhatExists)
{
    CQN_DIB sheet, tiny, empty;
    MakePicture(sheet, 16, 16, RGB(1, 2, 3));
    MakePicture(tiny, 3, 2, RGB(200, 0, 0));
    // A usable picture at each end, a null pointer and a picture without content between them. The
    // last case starts at the second entry with a count of two and so gets nothing usable.
    CQN_DIB* holes[] = {&sheet, nullptr, &empty, &tiny};
    // The count is independent of the array: one case announces three pictures with a null array,
    // another passes the array with a count of zero.
    struct Case
    {
        const char* name;
        RECT rect;
        RECT part;
        CQN_DIB* background;
        CQN_DIB** pictures;
        long count;
    } cases[] = {
        {"part beyond the sheet", {0, 0, 50, 50}, {8, 8, 40, 40}, &sheet, holes, 4},
        {"inverted part", {0, 0, 50, 50}, {12, 12, 4, 4}, &sheet, holes, 4},
        {"no background picture", {0, 0, 50, 50}, {0, 0, 4, 4}, nullptr, nullptr, 3},
        {"empty background picture", {0, 0, 50, 50}, {0, 0, 4, 4}, &empty, holes, 0},
        {"empty window", {0, 0, 0, 0}, {0, 0, 16, 16}, &sheet, holes + 1, 2},
    };
    for (const Case& c : cases)
    {
        tagsQNPFInitProperties record = {};
        record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_BKGDIB | QNPF_OPT_CLIPPING | QNPF_OPT_INITPICTURES;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = c.rect;
        record.alpha = 77;
        record.backgroundImage = c.background;
        record.backgroundPlacement = c.part;
        // With left and top at zero this makes an inverted clip rectangle.
        record.clipRight = -5;
        record.clipBottom = -5;
        record.pictures = c.pictures;
        record.pictureCount = c.count;
        ProbeField made;
        // An axis from 3 to 3 has no length, so a scale computed from it would divide by zero. It
        // is set before creation, so that the first use of the window already meets it.
        made.SetAxesX(3, 3, 1, false);
        ASSERT_EQ(made.CreateDefaultPointField(&host, 910, &record), 1) << c.name;
        // Initialises a second time, now with the field as its own placement window; the record
        // named none.
        made.Init(&made, 0, record.flags, record.alpha);
        QNPF_VALUE_POINT value = {1, 1};
        // Types 0 to 3 are added in every case, also where the record brought no picture for them.
        for (long type = 0; type < 4; ++type)
            made.AddPoint(type, &value, 0, 0.f);
        const qntest::Image32 image = Render(made);
        EXPECT_EQ(image.width, c.rect.right - c.rect.left) << c.name;
        // The answer of the search does not matter, and neither does where the drag ends; in the
        // empty window each of these positions lies outside the client area. The calls merely have
        // to return.
        POINT at = {0, 0};
        made.FindPoint(&at);
        made.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        made.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 30));
        made.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    }
}

TEST_F(PointFieldCreation, EraseBackgroundChangesNoPixel)
{
    MakeField();
    AddAt(1, 50, 50);
    qntest::TestDib dib(200, 100, 0x00123456);
    // TRUE tells Windows that the background is dealt with. The bitmap is as large as the field
    // and the field holds a point, so a background fill or a drawn point would both show as
    // changed pixels.
    EXPECT_EQ(field->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dib.dc()), 0), TRUE);
    EXPECT_TRUE(qntest::RegionIs(dib.Read(), RECT{0, 0, 200, 100}, 0x123456));
}
} // namespace
