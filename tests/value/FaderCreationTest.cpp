// A fader made from its init-property record (each step in its place, the steps that fail and the
// records that try to make it read outside its pictures), from bitmap resources and from pictures
// cut side by side, and the flag and option names against the vocabulary.
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "QNControlCreation.h"
#include "QNStringAndIntTable.h"
#include "ValueTestSupport.h"

using valuetest::RecordingParent;
using valuetest::Skin;

namespace
{
// Control id given to the faders made here and asserted against both getCtrlID and GetDlgCtrlID.
// The subclassing test uses 4242 and 4243 instead, so an id taken from the wrong place would not
// match by chance.
constexpr UINT kId = 1001;

// Builds a record whose sole step is creating the window; a case adds the option bits of the
// further steps it wants to see. The maximum 100, default 30 and value 5 all differ, so two fields
// swapped on their way into the fader would show in the getters.
tagsQNFInitProperties CreatedRecord(DWORD options, DWORD flags = QNF_HORIZONTAL)
{
    tagsQNFInitProperties record;
    record.options = QNF_OPT_CREATE | options;
    record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
    // Edges, not a size: 210 - 10 gives a control 200 wide and 30 - 10 one 20 high. The composed
    // background is later expected to have exactly that width of 200.
    record.rect = {10, 10, 210, 30};
    record.flags = flags;
    record.maximum = 100;
    record.defaultValue = 30;
    record.value = 5;
    return record;
}
} // namespace

// For each case a fresh record is filled, the fader is made from it and the end state is read. An
// order of steps is proved by its result: when two steps write the same property, the value left
// over tells which of them ran last.
TEST(FaderCreation, TheRecordsStepsRunInTheirOrder)
{
    Skin skin;
    // At 40 columns the picture is much narrower than the 200 wide control, so its width alone
    // tells whether a background was composed to the control or merely cut out.
    CQN_DIB column;
    valuetest::MakePicture(column, 40, 20, RGB(10, 20, 30));
    struct Case
    {
        const char* name;
        // Held as std::function because some of the lambdas capture the skin and the column by
        // reference. Both are locals of the test declared before the cases, so they outlive every
        // call.
        std::function<void(tagsQNFInitProperties&)> fill;
        std::function<void(CQN_Fader&)> check;
    };
    const Case cases[] = {
        {"create and initialise",
         [](tagsQNFInitProperties& r) { r.options |= QNF_OPT_INIT; },
         [](CQN_Fader& f) {
             EXPECT_NE(f.m_hWnd, nullptr);
             EXPECT_EQ(f.IsInitialized.Get(), 1);
             EXPECT_EQ(f.getValue(), 5);
             EXPECT_EQ(f.getMaximum(), 100);
             EXPECT_EQ(f.getDefaultValue(), 30);
             EXPECT_EQ(f.getCtrlID(), kId);
             EXPECT_EQ(f.GetDlgCtrlID(), int(kId));
         }},
        {"the range after Init: the default clamped, the value not",
         [](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_SETRANGE;
             r.rangeMinimum = 10;
             r.rangeMaximum = 20;
             // Lies within the 0..100 that Init sets up but above the new maximum of 20, so the 20
             // read back later can come from nothing but the range step clamping it.
             r.defaultValue = 50;
         },
         [](CQN_Fader& f) {
             EXPECT_EQ(f.getMinimum(), 10) << "Init, which sets the minimum to 0, came first";
             // Had Init run after the range step, this would read the record's maximum of 100
             // again.
             EXPECT_EQ(f.getMaximum(), 20);
             EXPECT_EQ(f.getDefaultValue(), 20);
             // The value 5 is now below the minimum of 10 and stays there: setting a range through
             // the record moves the default into it but leaves the value as it was.
             EXPECT_EQ(f.getValue(), 5);
         }},
        {"the minimum thumb size of a default record",
         [](tagsQNFInitProperties& r) { r.options |= QNF_OPT_INIT | QNF_OPT_MINTHUMBSIZE; },
         [](CQN_Fader& f) { EXPECT_EQ(f.GetMinThumbSize(), 0) << "after Init's 25"; }},
        {"pictures shaped by the record's flags after Init and the options before it",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_PREGENERIC | QNF_OPT_INIT | QNF_OPT_BKGDIB;
             r.flags = QNF_HORIZONTAL | QNF_GENERIC_GRAPHICS;
             // Ten columns at the left and right stay as caps. The border and type have to be
             // known before the background arrives, because composing happens while the picture is
             // being set.
             r.genericBorder = CRect(10, 0, 10, 0);
             r.genericType = QNF_GENERIC_HORIZONTAL;
             r.background = &column;
             r.backgroundPlacement = CRect(0, 0, 40, 20);
         },
         [](CQN_Fader& f) {
             ASSERT_NE(f.GetDIB(0), nullptr);
             EXPECT_EQ(f.GetDIB(0)->GetWidth(), 200) << "composed to the control's width";
         }},
        {"without INIT the fader's own flags shape the pictures",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_PREGENERIC | QNF_OPT_BKGDIB;
             // Without the INIT option these flags never reach the fader, so it does not know that
             // it should compose. The background keeps the 40 columns of its placement although a
             // generic type was given.
             r.flags = QNF_HORIZONTAL | QNF_GENERIC_GRAPHICS;
             r.genericType = QNF_GENERIC_HORIZONTAL;
             r.background = &column;
             r.backgroundPlacement = CRect(0, 0, 40, 20);
         },
         [](CQN_Fader& f) {
             ASSERT_NE(f.GetDIB(0), nullptr);
             EXPECT_EQ(f.GetDIB(0)->GetWidth(), 40) << "cut, not composed";
         }},
        {"move, then the background's size",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_MOVEWINDOW | QNF_OPT_INIT | QNF_OPT_BKGDIB;
             r.flags = QNF_HORIZONTAL | QNF_BACKBITMAPSIZE;
             // A rectangle of 70 x 20 at (30, 40). The position must survive while the width is
             // replaced by the background's 40, which holds only if the background is set after
             // the move.
             r.rect = {30, 40, 100, 60};
             r.background = &column;
             r.backgroundPlacement = CRect(0, 0, 40, 20);
         },
         [](CQN_Fader& f) {
             EXPECT_EQ(CPoint(f.Position.Get().x, f.Position.Get().y), CPoint(30, 40));
             EXPECT_EQ(f.GetSize(), CSize(40, 20));
         }},
        {"thumb pictures, margins, zones",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS | QNF_OPT_BKGDEF |
                          QNF_OPT_THUMBMARGINS | QNF_OPT_THUMBAREAS | QNF_OPT_POSITIONINDICATORDIB;
             // One strip serves both pictures: the placements below pick columns 0..19 for the
             // normal thumb and 20..39 for the one shown at the default.
             r.thumb = r.defaultThumb = &skin.thumbs;
             r.thumbPlacement = CRect(0, 0, 20, 16);
             r.defaultThumbPlacement = CRect(20, 0, 40, 16);
             r.disabledThumb = &skin.disabled;
             r.disabledThumbPlacement = CRect(0, 0, 20, 16);
             r.defaultMarker = r.positionIndicator = &column;
             r.defaultMarkerPlacement = CRect(0, 0, 4, 4);
             r.positionIndicatorPlacement = CRect(0, 0, 40, 20);
             r.thumbMargins = CRect(3, 0, 4, 0);
             r.thumbAreas = CRect(5, 0, 5, 0);
         },
         [&](CQN_Fader& f) {
             // The record supplies the default marker (1), thumb (2), default thumb (3), disabled
             // thumb (5) and position indicator (6). Picture 4, the flash thumb, is not among the
             // pictures filled in here, hence the null check that follows.
             for (int index : {1, 2, 3, 5, 6})
                 EXPECT_NE(f.GetDIB(index), nullptr) << index;
             EXPECT_EQ(f.GetDIB(4), nullptr);
             // Reading a pixel shows that the placement was honoured: a cut from the strip's left
             // end would give the normal thumb's colour instead.
             EXPECT_EQ(valuetest::PixelOf(*f.GetDIB(3), 5, 5), Skin::kDefaultThumb);
             int cx = 0, cy = 0;
             f.GetFaderThumbRect(cx, cy);
             EXPECT_EQ(CSize(cx, cy), CSize(20, 16)) << "picture 2 sets the thumb size";
             EXPECT_EQ(f.GetThumbMargins(), CRect(3, 0, 4, 0));
             EXPECT_EQ(f.GetThumbAreas(), CRect(5, 0, 5, 0));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        // Declared after its parent and therefore destroyed before it, so the child window is gone
        // by the time the parent goes.
        CQN_Fader fader;
        tagsQNFInitProperties record = CreatedRecord(0);
        c.fill(record);
        // Must stop the case on failure, since the checks go on to use the window and dereference
        // pictures.
        ASSERT_EQ(fader.CreateDefaultFader(&parent, kId, &record), 1);
        EXPECT_EQ(fader.IsInitialized.Get(), 1) << "told it is initialised";
        c.check(fader);
    }
}

// Covers the two ends of the record's use: no option at all, which still succeeds, and a call
// whose parent, record or dialog item is missing, which returns 0.
TEST(FaderCreation, ADefaultRecordOnlyInitialisesAndMissingPiecesFail)
{
    RecordingParent parent;
    CQN_Fader windowless;
    // Left exactly as its constructor made it, so the checks below pin the defaults a caller gets
    // for fields it never touches.
    tagsQNFInitProperties record;
    EXPECT_EQ(record.options, QNF_OPT_NONE);
    EXPECT_EQ(record.backgroundOptions.quality, 1);
    EXPECT_EQ(record.thumbOptions.transparency, 0xFF00FFu);
    EXPECT_EQ(record.indicatorOptions.alpha, 255);
    EXPECT_EQ(windowless.CreateDefaultFader(&parent, kId, &record), 1);
    // No window was created, yet the call succeeded and the fader was told it is initialised: that
    // last notice does not depend on any option.
    EXPECT_EQ(windowless.m_hWnd, nullptr);
    EXPECT_EQ(windowless.IsInitialized.Get(), 1);

    CQN_Fader fader;
    EXPECT_EQ(fader.CreateDefaultFader(nullptr, kId, &record), 0);
    EXPECT_EQ(fader.CreateDefaultFader(&parent, kId, nullptr), 0);
    // No CREATE bit, so the window must already exist as a child of the parent under the id passed
    // in the call. The record still asks for INIT, to show that a failed subclassing ends the
    // sequence before it.
    record.options = QNF_OPT_SUBCLASS | QNF_OPT_INIT;
    EXPECT_EQ(fader.CreateDefaultFader(&parent, 4242, &record), 0) << "no such dialog item";
    EXPECT_EQ(fader.IsInitialized.Get(), 0) << "nothing after the failing step";

    // Subclassing an existing item.
    CWnd item;
    ASSERT_TRUE(item.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 100, 20), &parent, 4243));
    // Detach takes the handle away from the CWnd. Otherwise its destructor would destroy the
    // window, and MFC would still have the handle mapped to that object when the fader tries to
    // attach.
    const HWND handle = item.Detach();
    // Same fader and same record as in the failed attempt, so a failure leaves the object fit for
    // another try.
    EXPECT_EQ(fader.CreateDefaultFader(&parent, 4243, &record), 1);
    // The very handle made above, which shows that the existing window was taken over and no
    // second one was created.
    EXPECT_EQ(fader.m_hWnd, handle);
    EXPECT_EQ(fader.getCtrlID(), 4243u);
}

// Records with impossible geometry must neither make the creation fail nor trip the later painting
// and mouse handling. The table is run through whole first; then the first record is used again to
// see which pictures were left out.
TEST(FaderCreation, HostileRecordsFailCleanlyWithoutReadingOutsideAPicture)
{
    Skin skin;
    struct Case
    {
        const char* name;
        std::function<void(tagsQNFInitProperties&)> fill;
    };
    const Case cases[] = {
        {"placements outside their pictures",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB | QNF_OPT_THUMBDEF | QNF_OPT_THUMBDIS;
             r.background = &skin.background;
             // Reaches columns 150..249, beyond the right edge of the background.
             r.backgroundPlacement = CRect(150, 0, 250, 20);
             r.thumb = &skin.thumbs;
             // The width of 20 is ordinary, but it starts five columns left of the picture, so a
             // check of the size alone would let it through.
             r.thumbPlacement = CRect(-5, 0, 15, 16);
             r.defaultThumb = &skin.thumbs;
             // One row too many: the same columns with 16 rows are accepted in the ordered-steps
             // test, while 17 are refused.
             r.defaultThumbPlacement = CRect(20, 0, 40, 17);
             r.disabledThumb = &skin.disabled;
             r.disabledThumbPlacement = CRect(0, 0, 20, 16); // this one fits
         }},
        {"empty and turned placements",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB;
             r.background = &skin.background;
             r.backgroundPlacement = CRect(10, 10, 10, 10);
             r.thumb = &skin.thumbs;
             // Right and bottom lie before left and top, which makes the width -20 and the height
             // -16.
             r.thumbPlacement = CRect(20, 16, 0, 0);
         }},
        {"negative and zero sizes",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_MOVEWINDOW | QNF_OPT_MINTHUMBSIZE;
             // Gives a width of 20 - 50 = -30 and a height of 40 - 50 = -10, used both for
             // creating the window and for moving it.
             r.rect = {50, 50, 20, 40};
             r.minThumbSize = -30;
         }},
        {"a minimum above the maximum",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_SETRANGE | QNF_OPT_THUMBDIB;
             r.rangeMinimum = 90;
             // The span, maximum minus minimum, becomes -180. A thumb is set as well, so the
             // drawing and dragging below have to turn values into pixels with that span.
             r.rangeMaximum = -90;
             r.thumb = &skin.thumbs;
             r.thumbPlacement = CRect(0, 0, 20, 16);
         }},
        {"margins larger than the control",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_THUMBDIB | QNF_OPT_THUMBMARGINS | QNF_OPT_BKGDIB;
             r.flags = QNF_HORIZONTAL | QNF_GADGETFADER | QNF_POSITIONINDICATOR | QNF_GENERIC_GRAPHICS;
             r.thumb = &skin.thumbs;
             r.thumbPlacement = CRect(0, 0, 60, 16);
             r.background = &skin.background;
             r.backgroundPlacement = CRect(0, 0, 200, 20);
             // Left and right margins add up to 900 on a control 200 wide, top and bottom to 180
             // on one 20 high, leaving a negative space for the thumb to travel in.
             r.thumbMargins = CRect(400, 90, 500, 90);
         }},
        {"composition borders beyond the picture",
         [&](tagsQNFInitProperties& r) {
             r.options |= QNF_OPT_INIT | QNF_OPT_PREGENERIC | QNF_OPT_BKGDIB;
             r.flags = QNF_GENERIC_GRAPHICS;
             r.rect = {10, 10, 30, 110};
             // Mixes negative borders with ones far larger than the 20 x 20 cut, and the control
             // is 20 x 100. The caps cannot fit, and what remains between them is negative as
             // well.
             r.genericBorder = CRect(-7, 500, 900, -3);
             r.genericType = QNF_GENERIC_VDEFAULT;
             r.background = &skin.background;
             r.backgroundPlacement = CRect(0, 0, 20, 20);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        CQN_Fader fader;
        tagsQNFInitProperties record = CreatedRecord(0);
        c.fill(record);
        // The return value says that the steps were gone through, not that each picture was
        // accepted. A caller who needs to know must look at GetDIB.
        EXPECT_EQ(fader.CreateDefaultFader(&parent, kId, &record), 1) << "a refused picture does not stop the rest";
        EXPECT_EQ(fader.IsInitialized.Get(), 1);
        // Drawing, dragging and clicking what came of it.
        fader.SetFaderThumbRect(30.f);
        const qntest::Image32 image = valuetest::Render(fader);
        // Zero is accepted because a record such as the one with negative sizes may leave nothing
        // to draw. What counts is that painting returns.
        EXPECT_GE(image.width, 0);
        // A whole drag, from 5 to 60 along the control, so pressing, moving and releasing each
        // work with the odd geometry left by the record.
        valuetest::Press(fader, POINT{5, 5});
        valuetest::Move(fader, POINT{60, 5});
        valuetest::Release(fader, POINT{60, 5});
        fader.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        fader.SendMessage(QNWM_MOUSEWHEEL_REFLECT, 120);
    }
    // The refused placements left those pictures out and kept the one that fits.
    RecordingParent parent;
    CQN_Fader fader;
    tagsQNFInitProperties record = CreatedRecord(0);
    // The first record again, this time to look at the pictures one by one instead of using the
    // fader.
    cases[0].fill(record);
    ASSERT_EQ(fader.CreateDefaultFader(&parent, kId, &record), 1);
    EXPECT_EQ(fader.GetDIB(0), nullptr);
    EXPECT_EQ(fader.GetDIB(2), nullptr);
    EXPECT_EQ(fader.GetDIB(3), nullptr);
    // This picture fits and was kept although three others were refused, so a refused picture does
    // not end the record's sequence.
    EXPECT_NE(fader.GetDIB(5), nullptr);
    CRect outside(0, 0, 999, 16);
    // Called directly, SetDIB does report a refused placement with 0. That is the result which
    // CreateDefaultFader above does not pass on to its caller.
    EXPECT_EQ(fader.SetDIB(2, &skin.thumbs, &outside), 0);
    // Indices outside the fader's pictures are refused above and below the range, for a picture
    // object as well as for a resource id.
    EXPECT_EQ(fader.SetDIB(8, &skin.thumbs, nullptr), 0);
    EXPECT_EQ(fader.SetDIB(-1, 4701), 0);
}

// Looks at the two Init forms, one taking bitmap resource ids and one taking ready pictures with a
// thumb size, and at what each does when a picture is not to be had.
TEST(FaderCreation, InitLoadsResourcesAndCutsThumbsSideBySide)
{
    RecordingParent parent;
    {
        CQN_Fader fader;
        ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 50, 30), &parent, kId));
        // Pictures are named by resource id here. The checks below find pictures 0, 2 and 5 loaded
        // and picture 3 empty, because an id of 0 means that no picture is wanted.
        fader.Init(kId, 100, 0, 50, &parent, 4701, 0, 4702, QNF_HORIZONTAL | QNF_BACKBITMAPSIZE, 0, 4701, 0, 1);
        EXPECT_EQ(fader.IsInitialized.Get(), 1);
        ASSERT_NE(fader.GetDIB(0), nullptr) << "loaded on a new fader";
        EXPECT_EQ(fader.GetDIB(0)->GetWidth(), 40);
        ASSERT_NE(fader.GetDIB(2), nullptr);
        EXPECT_EQ(fader.GetDIB(3), nullptr) << "an id of 0 is skipped";
        EXPECT_NE(fader.GetDIB(5), nullptr);
        EXPECT_EQ(valuetest::PixelOf(*fader.GetDIB(2), 3, 3), Skin::kThumb);
        EXPECT_EQ(fader.GetSize(), CSize(40, 20)) << "the background's size";
        int cx = 0, cy = 0;
        fader.GetFaderThumbRect(cx, cy);
        EXPECT_EQ(CSize(cx, cy), CSize(20, 16)) << "the thumb's size";
        // A missing resource keeps the picture.
        CQN_DIB* before = fader.GetDIB(2);
        // Returns 1 although nothing was loaded, unlike a refused placement or index, which gives
        // 0. The result therefore cannot tell a caller that the resource was missing.
        EXPECT_EQ(fader.SetDIB(2, 4799), 1);
        // Comparing pointers is stricter than comparing pixels: even an identical reload would be
        // noticed.
        EXPECT_EQ(fader.GetDIB(2), before);
    }
    Skin skin;
    for (bool horizontal : {true, false})
    {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        CQN_Fader fader;
        skin.Apply(fader, &parent, horizontal ? QNF_HORIZONTAL : 0, 100, 0, 50, false);
        // Listed in the order in which the thumbs lie in the strip, which becomes pictures 2, 3
        // and 4. The loop index thus serves both the colour and the picture.
        const COLORREF expected[] = {Skin::kThumb, Skin::kDefaultThumb, Skin::kFlashThumb};
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NE(fader.GetDIB(2 + i), nullptr);
            EXPECT_EQ(valuetest::PixelOf(*fader.GetDIB(2 + i), 3, 3), expected[i]) << "picture " << 2 + i;
        }
    }
    // A background that does not fit ends the picture steps; the fader is still told it is initialised.
    CQN_Fader fader;
    ASSERT_TRUE(fader.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 40, 210, 60), &parent, kId));
    // The placement asks for 300 columns, more than the background has. Here the refused
    // background also keeps the thumbs from being set, whereas a record goes on with its remaining
    // pictures.
    fader.Init(kId, 100, 0, 50, &parent, &skin.background, &skin.thumbs, QNF_HORIZONTAL, CRect(0, 0, 300, 20),
               CSize(20, 16), 0, 1);
    EXPECT_EQ(fader.GetDIB(0), nullptr);
    EXPECT_EQ(fader.GetDIB(2), nullptr);
    EXPECT_EQ(fader.IsInitialized.Get(), 1);
}

// Ties the constants to the texts under which CQNStringAndIntTable knows them. Giving a flag
// another number without changing its vocabulary row makes the lookup disagree.
TEST(FaderCreation, FlagAndOptionNamesEqualTheirVocabularyRows)
{
    struct Row
    {
        const char* name;
        DWORD value;
    };
    // Each name stands as text beside the constant itself, so the compiler supplies the number and
    // no value is written out here that could go stale.
    const Row rows[] = {
        {"QNF_OPT_NONE", QNF_OPT_NONE},
        {"QNF_OPT_SUBCLASS", QNF_OPT_SUBCLASS},
        {"QNF_OPT_CREATE", QNF_OPT_CREATE},
        {"QNF_OPT_STYLEEX", QNF_OPT_STYLEEX},
        {"QNF_OPT_MOVEWINDOW", QNF_OPT_MOVEWINDOW},
        {"QNF_OPT_PREGENERIC", QNF_OPT_PREGENERIC},
        {"QNF_OPT_PREGENERICSTRUCT", QNF_OPT_PREGENERICSTRUCT},
        {"QNF_OPT_INIT", QNF_OPT_INIT},
        {"QNF_OPT_SETRANGE", QNF_OPT_SETRANGE},
        {"QNF_OPT_BKGDIB", QNF_OPT_BKGDIB},
        {"QNF_OPT_BKGDEF", QNF_OPT_BKGDEF},
        {"QNF_OPT_THUMBDIB", QNF_OPT_THUMBDIB},
        {"QNF_OPT_THUMBDEF", QNF_OPT_THUMBDEF},
        {"QNF_OPT_THUMBDIS", QNF_OPT_THUMBDIS},
        {"QNF_OPT_THUMBMARGINS", QNF_OPT_THUMBMARGINS},
        {"QNF_OPT_PREGENERICSTRUCT_THUMB", QNF_OPT_PREGENERICSTRUCT_THUMB},
        {"QNF_OPT_POSITIONINDICATORDIB", QNF_OPT_POSITIONINDICATORDIB},
        {"QNF_OPT_PREGENERICSTRUCT_INDICATOR", QNF_OPT_PREGENERICSTRUCT_INDICATOR},
        {"QNF_OPT_THUMBAREAS", QNF_OPT_THUMBAREAS},
        {"QNF_OPT_MINTHUMBSIZE", QNF_OPT_MINTHUMBSIZE},
        {"QNF_HORIZONTAL", QNF_HORIZONTAL},
        {"QNF_BACKBITMAPSIZE", QNF_BACKBITMAPSIZE},
        {"QNF_SIZEFROMBITMAP", QNF_SIZEFROMBITMAP},
        {"QNF_GADGETFADER", QNF_GADGETFADER},
        {"QNF_DISABLE_USERINPUT", QNF_DISABLE_USERINPUT},
        {"QNF_SYNCHRONDRAWING", QNF_SYNCHRONDRAWING},
        {"QNF_WINDOWSBKG", QNF_WINDOWSBKG},
        {"QNF_SMALLCONTROL", QNF_SMALLCONTROL},
        {"QNF_HILITE_ZERO", QNF_HILITE_ZERO},
        {"QNF_ALWAYS_VSCROLL", QNF_ALWAYS_VSCROLL},
        {"QNF_SHIFTACCURACY", QNF_SHIFTACCURACY},
        {"QNF_SMART_CONTROL", QNF_SMART_CONTROL},
        {"QNF_INPUT_NOTIFICATION", QNF_INPUT_NOTIFICATION},
        {"QNF_DISABLE_MESSAGES", QNF_DISABLE_MESSAGES},
        {"QNF_GENERIC_GRAPHICS", QNF_GENERIC_GRAPHICS},
        {"QNF_SEND_MESSAGES", QNF_SEND_MESSAGES},
        {"QNF_ZEMBER_FADER", QNF_ZEMBER_FADER},
        {"QNF_ACCEPT_TBMESSAGES", QNF_ACCEPT_TBMESSAGES},
        {"QNF_ENABLE_RESIZE", QNF_ENABLE_RESIZE},
        {"QNF_TRANSPARENT_THUMB", QNF_TRANSPARENT_THUMB},
        {"QNF_INERT_FADER", QNF_INERT_FADER},
        {"QNF_GENERIC_DRAWING", QNF_GENERIC_DRAWING},
        {"QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK", QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK},
        {"QNF_POSITIONINDICATOR", QNF_POSITIONINDICATOR},
        {"QNF_POSITIONINDICATOR_FROM_DEF_VAL", QNF_POSITIONINDICATOR_FROM_DEF_VAL},
        {"QNF_ZOOMFADER", QNF_ZOOMFADER},
        {"QNF_POSITIONFADER", QNF_POSITIONFADER},
        {"QNF_ENABLETICKMARKS", QNF_ENABLETICKMARKS},
        {"QNF_DEFAULT_FLAGS", QNF_DEFAULT_FLAGS},
        {"QNF_QOXDEFAULT_FLAGS", QNF_QOXDEFAULT_FLAGS},
        {"QNF_RIVODEFAULT_FLAGS", QNF_RIVODEFAULT_FLAGS},
        {"QNF_XFLG_NONE", QNF_XFLG_NONE},
        {"QNF_DEFAULT_XFLAGS", QNF_DEFAULT_XFLAGS},
        {"QNF_GENERIC_NONE", QNF_GENERIC_NONE},
        {"QNF_GENERIC_VERTICAL", QNF_GENERIC_VERTICAL},
        {"QNF_GENERIC_VDEFAULT", QNF_GENERIC_VDEFAULT},
        {"QNF_GENERIC_HORIZONTAL", QNF_GENERIC_HORIZONTAL},
        {"QNF_GENERIC_GENERATE", QNF_GENERIC_GENERATE},
        {"QNF_GENERIC_GENERATETILED", QNF_GENERIC_GENERATETILED},
    };
    CQNStringAndIntTable vocabulary;
    // Lookup returns an int, so the DWORD is converted before comparing; a flag using the top bit
    // then has the same sign on both sides. EXPECT lets one run list all rows that differ.
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), int(row.value)) << row.name;
    // The creation steps also exist as bits in qngui::creation::Fader. These two checks hold that
    // table to the public option constants.
    EXPECT_EQ(QNF_OPT_SUBCLASS, qngui::creation::Fader.subclass);
    EXPECT_EQ(QNF_OPT_MOVEWINDOW, qngui::creation::Fader.moveWindow);
}
