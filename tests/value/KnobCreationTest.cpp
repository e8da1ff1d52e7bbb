// Knobs made from their init-property records: the record's steps in their order and what each
// leaves, the early returns, hostile records, and the flag and option names of the vocabulary.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

#include "KnobTestSupport.h"
#include "QNStringAndIntTable.h"
#include "QN_KnobGUIExtended.h"
#include "QN_KnobGuiBitmapCinema.h"

using namespace knobtest;

namespace
{
// The control id each knob gets when it is created. It has to come back unchanged in CtrlID and in
// the notifications the parent receives.
constexpr UINT kKnobCreationId = 1001;

// A sheet of 128 x 72 in one colour but for an indicator of 40 x 40 at (40, 0) and a knob picture of
// 20 x 20 at (80, 0); the background is cut at (0, 0), film frames from the whole sheet. And an
// indicator sheet of its own in another colour.
struct Sheet
{
    Sheet()
    {
        // The three fills use clearly different colours, so a single pixel of a cut-out picture
        // tells which part of the sheet it came from.
        MakePicture(sheet, 128, 72, RGB(10, 80, 10));
        FillPicture(sheet, RECT{40, 0, 80, 40}, RGB(200, 200, 0));
        FillPicture(sheet, RECT{80, 0, 100, 20}, RGB(120, 120, 120));
        MakePicture(ownIndicator, 40, 40, RGB(0, 0, 230));
    }
    CQN_DIB sheet;
    CQN_DIB ownIndicator;
};

// Builds a valid baseline that the cases then bend. The record keeps only the pointer to the
// sheet, so the sheet must outlive it. Position 30, default 50 and range 100 all differ, so that a
// mix-up between the fields shows in the checks.
tagsQNKInitProperties Record(DWORD options, DWORD flags, CQN_DIB* sheet)
{
    tagsQNKInitProperties record;
    record.options = options;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    record.rect = RECT{10, 10, 60, 50}; // 50 x 40
    record.flags = flags;
    record.range = 100;
    record.position = 30;
    record.defaultPosition = 50;
    record.background = sheet;
    record.placement = RECT{0, 0, 40, 40};
    record.indicatorPlacement = RECT{40, 0, 80, 40};
    record.knobPlacement = RECT{80, 0, 100, 20};
    return record;
}

constexpr DWORD kMade = QNK_OPT_CREATE | QNK_OPT_INIT;

// Answers (-1, -1) when there is no drawer. No case expects that pivot, so a missing drawer fails
// the comparison instead of dereferencing null.
CQNPoint<int> PivotOf(CQN_Knob& knob)
{
    return knob.GetDrawer() ? knob.GetDrawer()->PivotPoint.Get() : CQNPoint<int>(-1, -1);
}
} // namespace

// Table test: each case starts from the baseline record, changes it through adjust, creates the
// knob and checks both the return value and the state left behind.
TEST(KnobCreation, StepsInTheirOrder)
{
    struct Case
    {
        const char* name;
        DWORD options;
        DWORD flags;
        // Runs after Record() has filled the record and before the knob is created. It gets the
        // Sheet too, so a case can point the record at another picture.
        std::function<void(tagsQNKInitProperties&, Sheet&)> adjust;
        int result;
        // Runs whatever the creation returned, so refused records are checked for what they leave
        // as well. An ASSERT inside it leaves only the lambda; the loop goes on with the rest of
        // the case.
        std::function<void(CQN_Knob&, CWnd& parent)> check;
    };
    const auto none = [](tagsQNKInitProperties&, Sheet&) {};
    const Case cases[] = {
        {"without INIT: 0, and the window stays", QNK_OPT_CREATE, 0, none, 0,
         [](CQN_Knob& k, CWnd&) {
             // A result of 0 does not mean that nothing happened: the window of the CREATE step is
             // still there, only the drawer and the initialized state are missing.
             EXPECT_TRUE(::IsWindow(k.m_hWnd));
             EXPECT_EQ(k.GetDrawer(), nullptr);
             EXPECT_FALSE(k.IsInitialized.Get());
         }},
        {"INIT: values, the parent to notify, the picture cut out", kMade, 0, none, 1,
         [](CQN_Knob& k, CWnd&) {
             EXPECT_EQ(k.GetKnobPos(), 30);
             EXPECT_EQ(k.KnobLastPosition.Get(), 30);
             EXPECT_EQ(k.GetKnobDefaultPos(), 50);
             EXPECT_EQ(k.GetKnobRange(), 100);
             EXPECT_EQ(k.CtrlID.Get(), kKnobCreationId);
             EXPECT_TRUE(k.IsInitialized.Get());
             EXPECT_EQ(k.GetDrawer()->BackgroundColor.Get(), (RGBAColor<short>(255, 0, 255, 255)));
             ASSERT_NE(k.GetBkgndDIB(), nullptr);
             // The width of the placement rectangle (0..40), not the 128 of the sheet, which shows
             // that the background was cut out.
             EXPECT_EQ(k.GetBkgndDIB()->GetWidth(), 40);
             // typeid compares the exact class. A dynamic_cast would also accept a drawer derived
             // from the base.
             EXPECT_EQ(typeid(*k.GetDrawer()), typeid(CQN_KnobGUIBase));
         }},
        {"MOVEWINDOW places the window", kMade | QNK_OPT_MOVEWINDOW, 0,
         [](tagsQNKInitProperties& r, Sheet&) { r.rect = RECT{5, 6, 45, 36}; }, 1,
         [](CQN_Knob& k, CWnd&) {
             EXPECT_EQ(k.Position.Get(), (CQNPoint<int>(5, 6)));
             // The size is the difference of the edges: 45 - 5 = 40 and 36 - 6 = 30.
             EXPECT_EQ(k.Size.Get(), (CQNSize<int>(40, 30)));
         }},
        {"the pivot defaults to half the rectangle", kMade, QNK_EXTENDEDDESIGN, none, 1,
         [](CQN_Knob& k, CWnd&) { EXPECT_EQ(PivotOf(k), (CQNPoint<int>(25, 20))); }},
        {"PIVOTPOINT takes the record's", kMade | QNK_OPT_PIVOTPOINT, 0,
         [](tagsQNKInitProperties& r, Sheet&) { r.pivot = SIZE{7, 9}; }, 1,
         [](CQN_Knob& k, CWnd&) { EXPECT_EQ(PivotOf(k), (CQNPoint<int>(7, 9))); }},
        {"a negative pivot leaves it alone", kMade | QNK_OPT_PIVOTPOINT, QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r, Sheet&) { r.pivot = SIZE{-1, 9}; }, 1,
         [](CQN_Knob& k, CWnd&) { EXPECT_EQ(PivotOf(k), (CQNPoint<int>(0, 0))); }},
        {"the indicator starts at 32 degrees", kMade, QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r, Sheet&) { r.rect = RECT{0, 0, 40, 40}; }, 1,
         [](CQN_Knob& k, CWnd&) {
             // The rectangle is 40 x 40, so the centre is (20, 20) and the radius 20. Measured
             // from straight down towards the left, 32 degrees give x = 20 - 20 sin 32 = 9.4 and y
             // = 20 + 20 cos 32 = 36.96, rounded to (9, 37). The cast to a reference throws if the
             // drawer is of another class.
             const POINT start = dynamic_cast<CQN_KnobGUIExtended&>(*k.GetDrawer()).GetIndicatorStartPoint();
             EXPECT_EQ(CPoint(start), CPoint(9, 37));
         }},
        {"a full circle's indicator starts at 0", kMade, QNK_EXTENDEDDESIGN | QNK_360DEGREES,
         [](tagsQNKInitProperties& r, Sheet&) { r.rect = RECT{0, 0, 40, 40}; }, 1,
         [](CQN_Knob& k, CWnd&) {
             const POINT start = dynamic_cast<CQN_KnobGUIExtended&>(*k.GetDrawer()).GetIndicatorStartPoint();
             // Zero degrees is straight down from the centre: (20, 20 + 20).
             EXPECT_EQ(CPoint(start), CPoint(20, 40));
         }},
        {"the design's pictures need its flag", kMade | QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB,
         QNK_EXTENDEDDESIGN, none, 1,
         [](CQN_Knob& k, CWnd&) {
             auto& design = dynamic_cast<CQN_KnobGUIExtended&>(*k.GetDrawer());
             ASSERT_TRUE(design.PositionIndicatorDIB.Get());
             // Pixel (3, 3) of the cut-out is (43, 3) of the sheet, inside the indicator's patch.
             // Without the cut it would be the sheet's base colour.
             EXPECT_EQ(design.PositionIndicatorDIB.Get()->GetColorFromPoint(CPoint(3, 3)), RGB(200, 200, 0));
             ASSERT_TRUE(design.KnobDIB.Get());
             EXPECT_EQ(design.KnobDIB.Get()->GetWidth(), 20);
         }},
        {"an indicator sheet of the record's own", kMade | QNK_OPT_POSITIONINDICATORDIB, QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r, Sheet& s) {
             r.positionIndicator = &s.ownIndicator;
             // The baseline placement starts at x = 40, which is already past the right edge of
             // this 40 pixel wide picture, so it has to be moved to the origin.
             r.indicatorPlacement = RECT{0, 0, 40, 40};
         },
         1,
         [](CQN_Knob& k, CWnd&) {
             auto& design = dynamic_cast<CQN_KnobGUIExtended&>(*k.GetDrawer());
             ASSERT_TRUE(design.PositionIndicatorDIB.Get());
             EXPECT_EQ(design.PositionIndicatorDIB.Get()->GetColorFromPoint(CPoint(3, 3)), RGB(0, 0, 230));
         }},
        {"colours and the needle's reduction", kMade | QNK_OPT_KNOBCOLOR | QNK_OPT_NEEDLEREDUCTION, 0,
         [](tagsQNKInitProperties& r, Sheet&) {
             r.penColor = RGB(1, 2, 3);
             r.defaultColor = RGB(4, 5, 6);
             r.needleReduction = 11;
         },
         1,
         [](CQN_Knob& k, CWnd&) {
             // A COLORREF carries no alpha, so the drawer's colour is expected to be opaque, with
             // 255 as its fourth part.
             EXPECT_EQ(k.GetDrawer()->PenColor.Get(), (RGBAColor<short>(1, 2, 3, 255)));
             EXPECT_EQ(k.GetDrawer()->DefaultColor.Get(), (RGBAColor<short>(4, 5, 6, 255)));
             EXPECT_EQ(k.GetNeedleReduction(), 11);
         }},
        {"QNK_BITMAPSIZE sizes the knob to its picture", kMade, QNK_BITMAPSIZE,
         [](tagsQNKInitProperties& r, Sheet&) { r.placement = RECT{0, 0, 30, 24}; }, 1,
         [](CQN_Knob& k, CWnd&) { EXPECT_EQ(k.Size.Get(), (CQNSize<int>(30, 24))); }},
        {"a film strip is one frame large", kMade | QNK_OPT_CINEMA | QNK_OPT_DIBDISABLED, QNK_CINEMA,
         [](tagsQNKInitProperties& r, Sheet& s) {
             // Four columns and two rows over the 128 x 72 sheet make frames of 128 / 4 = 32 by 72
             // / 2 = 36, the same as the placement set next.
             r.imageCount = SIZE{4, 2};
             r.placement = RECT{0, 0, 32, 36};
             r.disabled = &s.sheet;
         },
         1,
         [](CQN_Knob& k, CWnd&) {
             EXPECT_EQ(k.Size.Get(), (CQNSize<int>(32, 36)));
             auto& strip = dynamic_cast<CQN_KnobGuiBitmapCinema&>(*k.GetDrawer());
             EXPECT_EQ(strip.ImageCountX.Get(), 4u);
             EXPECT_EQ(strip.ImageCountY.Get(), 2u);
             ASSERT_NE(k.GetDIB(0), nullptr);
             // The placement gives only the size of one frame here; unlike a needle knob's
             // background, the strip itself is not cut down to it.
             EXPECT_EQ(k.GetDIB(0)->GetWidth(), 128) << "the whole sheet";
             EXPECT_NE(k.GetDIB(4), nullptr);
         }},
        {"film-strip counts of 0 are refused", kMade | QNK_OPT_CINEMA, QNK_CINEMA,
         [](tagsQNKInitProperties& r, Sheet&) { r.imageCount = SIZE{4, 0}; }, 0,
         [](CQN_Knob& k, CWnd&) {
             // The refusal comes after the drawer was made, so callers must go by the result or
             // IsInitialized and not by the presence of a drawer.
             EXPECT_NE(k.GetDrawer(), nullptr);
             EXPECT_FALSE(k.IsInitialized.Get());
         }},
        {"the rotated picture wins over the film strip", kMade, QNK_EXTENDEDDESIGN | QNK_CINEMA, none, 1,
         [](CQN_Knob& k, CWnd&) { EXPECT_EQ(typeid(*k.GetDrawer()), typeid(CQN_KnobGUIExtended)); }},
        {"without a window step the knob has none", QNK_OPT_INIT, 0, none, 1,
         [](CQN_Knob& k, CWnd&) {
             // INIT alone succeeds without a window. The notification check at the end of the loop
             // is skipped for this case because of the null handle.
             EXPECT_EQ(k.m_hWnd, nullptr);
             EXPECT_TRUE(k.IsInitialized.Get());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The order of these locals matters: they are destroyed in reverse, so the knob goes
        // before its parent window and before the pictures its record pointed to.
        Sheet sheet;
        KnobParent parent;
        CQN_Knob knob;
        tagsQNKInitProperties record = Record(c.options, c.flags, &sheet.sheet);
        c.adjust(record, sheet);
        EXPECT_EQ(knob.CreateDefaultKnob(&parent, kKnobCreationId, &record), c.result);
        c.check(knob, parent);
        // Leaves out the cases that were refused or never initialized and the one without a
        // window, since the step below needs both.
        if (knob.m_hWnd && knob.IsInitialized.Get())
        {
            knob.Step(1);
            // One step from the baseline position 30 gives 31, and exactly one notification is
            // expected. The extra parentheses keep the commas inside the braces from splitting the
            // macro's arguments.
            EXPECT_EQ(parent.Take(), (std::vector<Moved>{{kKnobCreationId, 31, true}})) << "the parent is told";
        }
    }
}

// A null parent, a null record and a missing dialog item must each give 0. The knob that failed
// for want of the item is then used again, which shows that a failed attempt does not spoil the
// object.
TEST(KnobCreation, ParentRecordAndWindowMustBeThere)
{
    Sheet sheet;
    KnobParent parent;
    tagsQNKInitProperties record = Record(kMade, 0, &sheet.sheet);
    CQN_Knob a, b, c;
    EXPECT_EQ(a.CreateDefaultKnob(nullptr, kKnobCreationId, &record), 0);
    EXPECT_EQ(b.CreateDefaultKnob(&parent, kKnobCreationId, nullptr), 0);
    EXPECT_EQ(a.GetDrawer(), nullptr);
    // Subclassing needs the dialog item.
    record.options = QNK_OPT_SUBCLASS | QNK_OPT_INIT;
    // No child with id 77 exists yet, so there is nothing to subclass.
    EXPECT_EQ(c.CreateDefaultKnob(&parent, 77, &record), 0);
    EXPECT_EQ(c.GetDrawer(), nullptr);
    CWnd item;
    ASSERT_TRUE(item.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 40, 40), &parent, 77));
    // Detach leaves the window alive but without its C++ object. Otherwise the handle would still
    // belong to item, the knob could not attach to it, and item's destructor would destroy the
    // window.
    const HWND window = item.Detach();
    EXPECT_EQ(c.CreateDefaultKnob(&parent, 77, &record), 1);
    EXPECT_EQ(c.m_hWnd, window);
    // The size is that of the existing control, 40 x 40, and not the record's 50 x 40 rectangle,
    // because no MOVEWINDOW step was asked for.
    EXPECT_EQ(c.Size.Get(), (CQNSize<int>(40, 40)));
}

// The result of the creation is not checked here, as a bad record may be accepted or refused. What
// counts is that creating the knob and painting it over its whole range get through.
TEST(KnobCreation, HostileRecordsReadNothingOutsideAPicture)
{
    struct Case
    {
        const char* name;
        DWORD flags;
        std::function<void(tagsQNKInitProperties&)> adjust;
    };
    const Case cases[] = {
        {"needle, placement beyond the sheet", 0, [](tagsQNKInitProperties& r) { r.placement = RECT{100, 50, 200, 90}; }},
        {"needle, placement reversed", 0, [](tagsQNKInitProperties& r) { r.placement = RECT{40, 40, 0, 0}; }},
        {"needle, placement negative", 0, [](tagsQNKInitProperties& r) { r.placement = RECT{-20, -20, 20, 20}; }},
        {"design, indicator and knob beyond the sheet", QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r) {
             // Only 8 x 12 pixels of this rectangle lie on the 128 x 72 sheet; the rest reaches
             // past its right and bottom edges.
             r.indicatorPlacement = RECT{120, 60, 200, 100};
             r.knobPlacement = RECT{-5, 0, 10, 10};
         }},
        {"design, a pivot far away", QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r) {
             r.options |= QNK_OPT_PIVOTPOINT;
             r.pivot = SIZE{100000, -100000};
         }},
        {"design, empty pictures", QNK_EXTENDEDDESIGN,
         [](tagsQNKInitProperties& r) {
             r.indicatorPlacement = RECT{0, 0, 0, 0};
             r.knobPlacement = RECT{5, 5, 5, 5};
         }},
        {"film, counts larger than the strip", QNK_CINEMA,
         [](tagsQNKInitProperties& r) {
             // With frames of 32 x 32 the sheet holds 4 columns and 2 whole rows, so nearly all of
             // the million frames claimed lie outside it.
             r.imageCount = SIZE{1000, 1000};
             r.placement = RECT{0, 0, 32, 32};
         }},
        {"film, counts near the limit", QNK_CINEMA,
         [](tagsQNKInitProperties& r) {
             // Taken as unsigned 32-bit numbers these counts are 4294967295 each, so they pass a
             // test for zero while their product overflows.
             r.imageCount = SIZE{-1, -1};
             r.placement = RECT{0, 0, 32, 32};
         }},
        {"film, a frame of no size", QNK_CINEMA,
         [](tagsQNKInitProperties& r) {
             // Valid counts with a 0 x 0 frame: a division by the frame's width or height would
             // fail here.
             r.imageCount = SIZE{4, 4};
             r.placement = RECT{0, 0, 0, 0};
         }},
        {"film, a frame larger than the strip", QNK_CINEMA,
         [](tagsQNKInitProperties& r) {
             r.imageCount = SIZE{2, 2};
             r.placement = RECT{0, 0, 300, 300};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        KnobParent parent;
        CQN_Knob knob;
        tagsQNKInitProperties record =
            Record(kMade | QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB | QNK_OPT_CINEMA, c.flags, &sheet.sheet);
        // Only the film cases set imageCount, so the other cases leave the film step out.
        if ((c.flags & QNK_CINEMA) == 0)
            record.options &= ~QNK_OPT_CINEMA;
        // Comes after the options are set, because an adjustment may add to them, as the far-away
        // pivot does.
        c.adjust(record);
        knob.CreateDefaultKnob(&parent, kKnobCreationId, &record);
        // A record may have left the knob with any size, even none. A fixed 64 x 64 gives the
        // painting a real area and the width check below a known value.
        if (knob.GetDrawer())
            knob.Size = CQNSize<int>(64, 64);
        // Visits 0, 25, 50, 75 and 100, so both ends of the record's range are painted, where an
        // angle or frame number reaches furthest.
        for (long position = 0; position <= 100; position += 25)
        {
            knob.SetKnobAbs(position, 1);
            const qntest::Image32 image = Render(knob);
            // Only the width is compared, since what a hostile record should look like is not
            // defined.
            EXPECT_EQ(image.width, 64);
        }
    }
}

TEST(KnobCreation, TheNamesEqualTheirVocabularyRows)
{
    struct Row
    {
        const char* name;
        DWORD value;
    };
    // The table is kept by hand: a new option or flag is covered only once its row is added here.
    const Row rows[] = {
        {"QNK_OPT_NONE", QNK_OPT_NONE},
        {"QNK_OPT_SUBCLASS", QNK_OPT_SUBCLASS},
        {"QNK_OPT_CREATE", QNK_OPT_CREATE},
        {"QNK_OPT_MOVEWINDOW", QNK_OPT_MOVEWINDOW},
        {"QNK_OPT_INIT", QNK_OPT_INIT},
        {"QNK_OPT_KNOBCOLOR", QNK_OPT_KNOBCOLOR},
        {"QNK_OPT_NEEDLEREDUCTION", QNK_OPT_NEEDLEREDUCTION},
        {"QNK_OPT_POSITIONINDICATORDIB", QNK_OPT_POSITIONINDICATORDIB},
        {"QNK_OPT_KNOBDIB", QNK_OPT_KNOBDIB},
        {"QNK_OPT_PIVOTPOINT", QNK_OPT_PIVOTPOINT},
        {"QNK_OPT_CINEMA", QNK_OPT_CINEMA},
        {"QNK_OPT_DIBDISABLED", QNK_OPT_DIBDISABLED},
        {"QNK_FLG_NONE", QNK_FLG_NONE},
        {"QNK_TRANSPARENT", QNK_TRANSPARENT},
        {"QNK_360DEGREES", QNK_360DEGREES},
        {"QNK_MOUSEROTATE", QNK_MOUSEROTATE},
        {"QNK_BITMAPSIZE", QNK_BITMAPSIZE},
        {"QNK_EXTENDEDDESIGN", QNK_EXTENDEDDESIGN},
        {"QNK_CINEMA", QNK_CINEMA},
        {"QNK_DEFAULT_FLAGS", QNK_DEFAULT_FLAGS},
        {"QNK_QOXDEFAULT_FLAGS", QNK_QOXDEFAULT_FLAGS},
    };
    CQNStringAndIntTable vocabulary;
    // EXPECT rather than ASSERT, so one run reports every name that differs. The cast matches the
    // int that Lookup is compared as.
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), static_cast<int>(row.value)) << row.name;
}
