// The level meter as a window: creation from records and settings files, its pictures, its frame,
// a window of many meters where only the changed one paints, a dialog that composes its meters, and a
// thousand meters that leave nothing behind.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "IniFile.h"
#include "MeterTestSupport.h"
#include "QNStringAndIntTable.h"
#include "QnTestCapture.h"
#include "QnTestDrawingDialog.h"
#include "QnTestLeaks.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"

using metertest::Coordinate;
using metertest::Meter;
using metertest::TestClock;
using qntest::DrawingDialog;

namespace
{
// GetWindowRect answers screen coordinates. Turned into the parent's client coordinates, they can
// be compared directly with the rectangle a meter was created with.
CRect RectInParent(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    window.GetParent()->ScreenToClient(&rect);
    return rect;
}
} // namespace

TEST(MeterCreation, TheNamesAreTheVocabularys)
{
    struct Row
    {
        const char* name;
        DWORD value;
    };
    // Each row pairs the text of a name with the constant it must yield, so a name missing from
    // the table or bound to another value is reported by itself.
    const Row rows[] = {
        {"QNPM_OPT_NONE", QNPM_OPT_NONE},
        {"QNPM_OPT_SUBCLASS", QNPM_OPT_SUBCLASS},
        {"QNPM_OPT_CREATE", QNPM_OPT_CREATE},
        {"QNPM_OPT_MOVEWINDOW", QNPM_OPT_MOVEWINDOW},
        {"QNPM_OPT_PREGENERIC", QNPM_OPT_PREGENERIC},
        {"QNPM_OPT_PREGENERICSTRUCT", QNPM_OPT_PREGENERICSTRUCT},
        {"QNPM_OPT_INIT", QNPM_OPT_INIT},
        {"QNPM_OPT_MAXCOLOR", QNPM_OPT_MAXCOLOR},
        {"QNPM_OPT_MAXCOLORS", QNPM_OPT_MAXCOLORS},
        {"QNPM_OPT_MAXGAPS", QNPM_OPT_MAXGAPS},
        {"QNPM_OPT_SETBARS", QNPM_OPT_SETBARS},
        {"QNPM_OPT_HIGHLOWPOS", QNPM_OPT_HIGHLOWPOS},
        {"QNPM_OPT_RECOILPARAMETERS", QNPM_OPT_RECOILPARAMETERS},
        {"QNPM_OPT_PROGRESSINDICATION", QNPM_OPT_PROGRESSINDICATION},
        {"QNP_FLG_NONE", QNP_FLG_NONE},
        {"QNP_HORIZONTAL", QNP_HORIZONTAL},
        {"QNP_TIMED_RECOIL", QNP_TIMED_RECOIL},
        {"QNP_LOGARITHMIC", QNP_LOGARITHMIC},
        {"QNP_REVERSE", QNP_REVERSE},
        {"QNP_VOLTMETER", QNP_VOLTMETER},
        {"QNP_QOXPEAK", QNP_QOXPEAK},
        {"QNP_NEGATIVE", QNP_NEGATIVE},
        {"QNP_DRAWPEAKMAX", QNP_DRAWPEAKMAX},
        {"QNP_BITMAP_SIZE", QNP_BITMAP_SIZE},
        {"QNP_DRAWSEPARATION", QNP_DRAWSEPARATION},
        {"QNP_REDUCTION", QNP_REDUCTION},
        {"QNP_ANALOGFADING", QNP_ANALOGFADING},
        {"QNP_USE_ALPHABLENDING", QNP_USE_ALPHABLENDING},
        {"QNP_GENERIC_GRAPHICS", QNP_GENERIC_GRAPHICS},
        {"QNP_NO_PROGRESS_FRAME", QNP_NO_PROGRESS_FRAME},
        {"QNP_DRAWPEAKMAXDIB", QNP_DRAWPEAKMAXDIB},
        {"QNP_PROGRESS_INDICATION", QNP_PROGRESS_INDICATION},
        {"QNP_GENERIC_DRAWING", QNP_GENERIC_DRAWING},
        {"QNP_GENERIC_DEFAULT", QNP_GENERIC_DEFAULT},
    };
    CQNStringAndIntTable vocabulary;
    for (const Row& row : rows)
        EXPECT_EQ(vocabulary.Lookup(row.name), int(row.value)) << row.name;
    // A fresh record applies nothing and carries the defaults templates start from.
    const tagsQNPMInitProperties record;
    EXPECT_EQ(record.options, QNPM_OPT_NONE);
    // The record's range of 100 differs from the 1 of a meter made without a record; creation from
    // a record that leaves the range alone takes over the 100.
    EXPECT_FLOAT_EQ(record.range, 100.0f);
    EXPECT_EQ(record.genericOptions.quality, 1);
    EXPECT_EQ(record.genericOptions.ROP, DWORD(SRCCOPY));
    EXPECT_EQ(record.genericOptions.transparency, RGB(255, 0, 255));
    EXPECT_EQ(record.genericOptions.alpha, 255);
    // The run-time class, for hosts that ask IsKindOf.
    CQN_PeakMeterCtrl meter;
    EXPECT_TRUE(meter.IsKindOf(RUNTIME_CLASS(CQN_PeakMeterCtrl)));
    EXPECT_TRUE(meter.IsKindOf(RUNTIME_CLASS(CQN_SimpleControl)));
    EXPECT_STREQ(CQN_PeakMeterCtrl::GetThisClass()->m_lpszClassName, "CQN_PeakMeterCtrl");
}

TEST(MeterCreation, ARecordIsAppliedInItsOrder)
{
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(200, 170, 10);
    auto progress = metertest::SolidPicture(30, 20, RGB(1, 2, 3));
    // Each zone is a colour and the position up to which it holds: green below 40, yellow from
    // there to 70, and the record's maxColor beyond the last zone. The checks at 30, 60 and 90 hit
    // one of them each.
    tagsQNPMMaxColor zones[] = {{RGB(0, 255, 0), 40}, {RGB(255, 255, 0), 70}};
    tagsQNPMInitProperties record;
    // Each option applies its own group of fields.
    record.options = QNPM_OPT_CREATE | QNPM_OPT_MOVEWINDOW | QNPM_OPT_PREGENERIC | QNPM_OPT_PREGENERICSTRUCT |
                     QNPM_OPT_INIT | QNPM_OPT_MAXCOLOR | QNPM_OPT_MAXCOLORS | QNPM_OPT_MAXGAPS | QNPM_OPT_SETBARS |
                     QNPM_OPT_HIGHLOWPOS | QNPM_OPT_RECOILPARAMETERS | QNPM_OPT_PROGRESSINDICATION;
    record.style = WS_CHILD | WS_VISIBLE;
    record.rect = {10, 20, 30, 120};
    record.flags = QNP_DRAWPEAKMAX | QNP_PROGRESS_INDICATION;
    record.background = sheet.get();
    record.bar = sheet.get();
    record.progress = progress.get();
    record.placement = {10, 20, 30, 120};
    record.progressPlacement = {0, 0, 30, 20};
    record.genericBorder = {1, 2, 3, 4};
    // Type 3 with its border and the whole structure with type 5 are both asked for. They
    // contradict each other on purpose: the one applied last wins, which shows the order.
    record.genericType = 3;
    record.genericOptions.type = 5;
    record.genericOptions.borders = {7, 7, 7, 7};
    record.maxColor = RGB(9, 9, 9);
    record.maxThickness = 3;
    record.maxColors = zones;
    // The zones are passed as a bare pointer, so the count has to match the array.
    record.maxColorCount = 2;
    record.maxGaps = {2, 2, 2, 2};
    record.barCount = 2;
    record.barThickness = 8;
    record.barDistance = 2;
    record.barOffset = 1;
    record.barSeparationColor = RGB(4, 5, 6);
    record.headBuffer = 5;
    record.highPos = 30;
    record.lowPos = 70;
    record.highLevel = -20;
    record.lowLevel = -60;

    Meter meter;
    ASSERT_EQ(meter.CreateDefaultPeakmeter(&dialog, 600, &record), 1);
    EXPECT_EQ(RectInParent(meter), CRect(10, 20, 30, 120));
    EXPECT_EQ(meter.IsInitialized.Get(), 1);
    // The range was not set in the record, so this is the record's default.
    EXPECT_FLOAT_EQ(meter.Range.Get(), 100.0f);
    EXPECT_EQ(meter.Flags.Get(), QNP_DRAWPEAKMAX | QNP_PROGRESS_INDICATION);
    CQN_PeakMeterCtrlGUIBase& drawer = *meter.GetDrawer();
    EXPECT_EQ(drawer.GenericOptions.Get()->type, 5) << "the whole record after the type and border";
    EXPECT_EQ(drawer.GenericOptions.Get()->borders.left, 7);
    // Pixel (10, 20) of the coordinate picture has the colour RGB(10, 20, 10), so finding it at
    // the meter's (0, 0) proves where the cut began.
    EXPECT_EQ(meter.GetDIB(0, nullptr)->GetColorFromPoint(CPoint(0, 0)), RGB(10, 20, 10)) << "cut at placement";
    EXPECT_EQ(drawer.Length.Get(), 100);
    // The bars come from SETBARS after INIT laid out the first one.
    ASSERT_EQ(meter.NumberOfBars.Get(), 2);
    // The first bar starts at the offset of 1, the second at 1 + 8 + 2 = 11: thickness and
    // distance further on.
    EXPECT_EQ(drawer.Bars.Get()[0].offset, 1);
    EXPECT_EQ(drawer.Bars.Get()[0].thickness, 8);
    EXPECT_EQ(drawer.Bars.Get()[1].offset, 11);
    EXPECT_EQ(drawer.SeparationColor.Get(), RGBAColor<short>(4, 5, 6, 255));
    EXPECT_EQ(meter.GetMaximumColorFromPixPos(30), RGB(0, 255, 0));
    EXPECT_EQ(meter.GetMaximumColorFromPixPos(60), RGB(255, 255, 0));
    EXPECT_EQ(meter.GetMaximumColorFromPixPos(90), RGB(9, 9, 9));
    // The setter answers the gaps it replaces, so it serves here to read what the record has set;
    // the meter has empty gaps afterwards.
    EXPECT_EQ(meter.SetPeakMaxGaps(CRect()), CRect(2, 2, 2, 2));
    // The headBuffer of the record arrives in the drawer as the full scale position.
    EXPECT_EQ(drawer.FullScalePos.Get(), 5);
    EXPECT_EQ(drawer.HighPos.Get(), 30);
    EXPECT_EQ(drawer.LowPos.Get(), 70);
    EXPECT_EQ(meter.HighLevel.Get(), -20);
    EXPECT_EQ(meter.LowLevel.Get(), -60);
    // Index 2 is the progress picture, next to 0 for the background and 1 for the bar. It has the
    // full 30 pixels of its own placement.
    ASSERT_NE(meter.GetDIB(2, nullptr), nullptr);
    EXPECT_EQ(meter.GetDIB(2, nullptr)->GetWidth(), 30);
}

TEST(MeterCreation, MissingPiecesFailWithoutAWindow)
{
    DrawingDialog dialog(0, 300, 200);
    tagsQNPMInitProperties create;
    create.options = QNPM_OPT_CREATE;
    create.style = WS_CHILD | WS_VISIBLE;
    create.rect = {0, 0, 20, 100};
    tagsQNPMInitProperties subclass;
    // This record creates no window; it takes over a dialog item that has to exist already. At
    // first none has the id 777, which makes the third case fail.
    subclass.options = QNPM_OPT_SUBCLASS | QNPM_OPT_INIT;
    struct Case
    {
        const char* what;
        CWnd* parent;
        tagsQNPMInitProperties* record;
        UINT id;
    };
    const Case cases[] = {
        {"no parent", nullptr, &create, 600},
        {"no record", &dialog, nullptr, 600},
        {"no item to subclass", &dialog, &subclass, 777},
    };
    for (const Case& c : cases)
    {
        // A new meter for each case, so that the window and the initialised state of one cannot
        // hide the failure of the next.
        Meter meter;
        EXPECT_EQ(meter.CreateDefaultPeakmeter(c.parent, c.id, c.record), 0) << c.what;
        EXPECT_EQ(meter.m_hWnd, nullptr) << c.what;
        EXPECT_EQ(meter.IsInitialized.Get(), 0) << c.what;
    }
    CStatic item;
    ASSERT_TRUE(item.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 85), &dialog, 777));
    // Detach takes the window away from item without destroying it. A handle can belong to only
    // one permanent CWnd, so the meter could not take it otherwise, and the destructor of item
    // would also destroy it.
    const HWND itemWindow = item.Detach();
    Meter meter;
    ASSERT_EQ(meter.CreateDefaultPeakmeter(&dialog, 777, &subclass), 1);
    EXPECT_EQ(meter.m_hWnd, itemWindow);
    EXPECT_FLOAT_EQ(meter.Range.Get(), 100.0f);
    // The length comes from the window that was taken over, 85 - 5 = 80, as the record has no
    // rectangle.
    EXPECT_EQ(meter.GetDrawer()->Length.Get(), 80);
}

TEST(MeterCreation, ASettingsFileGivesPlaceTypeAndStyle)
{
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(200, 170, 10);
    CIniFile ini;
    const std::string path = qntest::FixturePath("meters.ini");
    ini.Init(path.c_str(), "");
    struct Case
    {
        const char* key;
        bool horizontal;
        CRect rect;
    };
    // The key selects a meter in the settings file; orientation and rectangle are what the file
    // must yield for it.
    const Case cases[] = {
        {"Left", false, {10, 20, 30, 120}},
        {"Wide", true, {40, 130, 140, 142}},
        {"Row", true, {40, 150, 140, 160}},
        {"Plain", false, {50, 20, 70, 120}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Meter meter;
        // The flags passed in name only QNP_DRAWPEAKMAX, so a horizontal meter can have got that
        // flag only from the file. The flag passed in must survive beside it.
        ASSERT_EQ(meter.CreateNormalPeakmeter("Mixer", c.key, 601, QNP_DRAWPEAKMAX, 10, ini, sheet.get(), sheet.get(),
                                              &dialog),
                  1);
        EXPECT_EQ((meter.Flags.Get() & QNP_HORIZONTAL) != 0, c.horizontal);
        EXPECT_EQ(meter.Flags.Get() & QNP_DRAWPEAKMAX, QNP_DRAWPEAKMAX);
        EXPECT_EQ(DWORD(meter.GetStyle()), DWORD(WS_CHILD | 0x10000120));
        EXPECT_EQ(RectInParent(meter), c.rect);
        EXPECT_EQ(meter.IsInitialized.Get(), 1);
        EXPECT_FLOAT_EQ(meter.Range.Get(), 10.0f);
        // The length is measured along the direction of the meter: the width of 100 for "Wide",
        // the height of 100 for "Left".
        EXPECT_EQ(meter.GetDrawer()->Length.Get(), c.horizontal ? c.rect.Width() : c.rect.Height());
        CQN_DIB* background = meter.GetDIB(0, nullptr);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetWidth(), c.rect.Width());
        // The rectangle from the file also says where to cut the sheet: "Wide" begins at (40,
        // 130), so its background starts with RGB(40, 130, 10).
        EXPECT_EQ(background->GetColorFromPoint(CPoint(0, 0)), RGB(c.rect.left, c.rect.top, 10));
    }
    Meter none;
    // The key is valid here; what makes the creation fail is the null parent.
    EXPECT_EQ(none.CreateNormalPeakmeter("Mixer", "Left", 602, 0, 10, ini, nullptr, nullptr, nullptr), 0);
}

TEST(MeterCreation, WithoutAProgressFrameTheWholeWindowIsClientArea)
{
    DrawingDialog dialog(0, 300, 200);
    // Zero is cast to DWORD because the elements of a braced list in a range-for must all have the
    // same type.
    for (DWORD flags : {DWORD(0), QNP_NO_PROGRESS_FRAME})
    {
        Meter meter;
        // Both meters have WS_BORDER. Only with the flag does the client area reach the full 20 x
        // 100 of the window.
        ASSERT_TRUE(meter.Make(&dialog, CRect(10, 10, 30, 110), flags, nullptr, nullptr, 1.0f, 1, 500,
                               WS_CHILD | WS_VISIBLE | WS_BORDER));
        CRect client;
        meter.GetClientRect(&client);
        if (flags)
        {
            EXPECT_EQ(client, CRect(0, 0, 20, 100));
        }
        else
        {
            EXPECT_LT(client.Width(), 20) << "the border takes its share";
        }
    }
}

TEST(MeterCreation, PicturesAreCutCheckedAndShared)
{
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(200, 170, 10);
    auto other = metertest::CoordinatePicture(200, 170, 99);
    Meter meter;
    ASSERT_TRUE(meter.Make(&dialog, CRect(10, 10, 30, 110), QNP_BITMAP_SIZE));
    // 30 wide and 80 high, unlike the 20 x 100 of the window. With QNP_BITMAP_SIZE the window
    // keeps its corner at (10, 10) and ends at (40, 90), and the bar length follows to 80.
    CRect placement(5, 6, 35, 86);
    ASSERT_EQ(meter.SetDIB(0, sheet.get(), &placement), 1);
    EXPECT_EQ(RectInParent(meter), CRect(10, 10, 40, 90)) << "sized to the picture";
    EXPECT_EQ(meter.GetDrawer()->Length.Get(), 80);
    CQN_DIB* first = meter.GetDIB(0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColorFromPoint(CPoint(0, 0)), RGB(5, 6, 10));

    struct Refused
    {
        const char* what;
        int index;
        CRect placement;
    };
    // The first rectangle begins inside the sheet but ends at 210, beyond its width of 200: a
    // placement must fit completely and is not clipped. The last two have a good placement and a
    // bad index.
    const Refused refused[] = {
        {"outside the picture", 0, CRect(190, 0, 210, 10)},
        {"empty", 0, CRect(5, 5, 5, 50)},
        {"inverted", 1, CRect(30, 30, 10, 10)},
        {"no such picture", 3, CRect(0, 0, 10, 10)},
        {"negative index", -1, CRect(0, 0, 10, 10)},
    };
    for (const Refused& r : refused)
    {
        CRect p = r.placement;
        EXPECT_EQ(meter.SetDIB(r.index, other.get(), &p), 0) << r.what;
        // Comparing the pointer shows more than equal pixels would: the background object itself
        // has not been replaced by a refused call.
        EXPECT_EQ(meter.GetDIB(0, nullptr), first) << r.what;
    }
    EXPECT_EQ(meter.GetDIB(3, nullptr), nullptr);
    // A null source counts as success and leaves the picture alone, unlike a bad placement or
    // index, which answers 0.
    EXPECT_EQ(meter.SetDIB(0, nullptr, &placement), 1) << "no source: nothing to change";
    EXPECT_EQ(meter.GetDIB(0, nullptr), first);

    // A host holding the picture keeps it whole after the meter has replaced it.
    const CQN_PeakMeterCtrlGUIBase::DIBPtr held = meter.GetDrawer()->BackgroundDIB.Get();
    // Without a placement the cut at (5, 6) is used again, so the new background begins with
    // RGB(5, 6, 99).
    ASSERT_EQ(meter.SetDIB(0, other.get(), nullptr), 1) << "the last placement again";
    EXPECT_NE(meter.GetDIB(0, nullptr), first);
    EXPECT_EQ(meter.GetDIB(0, nullptr)->GetColorFromPoint(CPoint(0, 0)), RGB(5, 6, 99));
    EXPECT_FALSE(held->IsEmpty());
    // Pixel (1, 1) of the old cut is (6, 7) of the first sheet, still with its blue of 10.
    EXPECT_EQ(held->GetColorFromPoint(CPoint(1, 1)), RGB(6, 7, 10));
}

TEST(MeterCreation, GenericGraphicsBuildThePicturesAtTheMetersLength)
{
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(60, 40, 10);
    Meter meter;
    ASSERT_TRUE(meter.Make(&dialog, CRect(10, 10, 30, 110), QNP_GENERIC_GRAPHICS));
    tagsQNGUIGenericOptions host;
    meter.PreInitGenericOptions(&host);
    // A border of two rows at the top and two at the bottom. Only the rows between them are
    // repeated when the picture is built.
    CRect border(0, 2, 0, 2);
    meter.PreInitGenericOptions(1, &border);
    EXPECT_EQ(host.type, 0) << "the host's record is copied, not changed";
    EXPECT_EQ(meter.GetDrawer()->GenericOptions.Get()->type, 1);
    EXPECT_EQ(meter.GetDrawer()->GenericOptions.Get()->borders.top, 2);
    CRect placement(0, 0, 20, 30);
    ASSERT_EQ(meter.SetDIB(1, sheet.get(), &placement), 1);
    CQN_DIB* bar = meter.GetDIB(1, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetWidth(), 20);
    // The cut is 30 rows high. Its 2 + 2 border rows are kept once, and the 26 rows between them
    // repeat to fill the other 96.
    EXPECT_EQ(bar->GetHeight(), 100) << "tiled down the meter";

    meter.PreInitGenericOptions(4, nullptr); // not a type the meter builds pictures for
    CRect again(0, 0, 20, 20);
    // The call answers 1 although no picture is built, so the answer alone does not tell that the
    // picture has changed.
    EXPECT_EQ(meter.SetDIB(1, sheet.get(), &again), 1);
    EXPECT_EQ(meter.GetDIB(1, nullptr), bar) << "the old picture stays";
}

TEST(MeterWindow, OnlyTheChangedMeterPaintsAndOnlyItsSpan)
{
    TestClock clock;
    DrawingDialog dialog(0, 660, 220);
    std::vector<std::unique_ptr<Meter>> meters;
    auto background = metertest::SolidPicture(20, 100, RGB(20, 30, 40));
    for (int i = 0; i < 64; ++i)
    {
        meters.push_back(std::make_unique<Meter>());
        // Two rows of 32 meters that touch but do not overlap, so invalidating one cannot expose a
        // neighbour. Meter 33, for example, lies at x 22 to 42 and y 110 to 210.
        const CRect rect(2 + (i % 32) * 20, 5 + (i / 32) * 105, 22 + (i % 32) * 20, 105 + (i / 32) * 105);
        ASSERT_TRUE(meters.back()->Make(&dialog, rect, QNP_TIMED_RECOIL, background.get(), nullptr, 1.0f, 1,
                                        500 + UINT(i)));
        // Without the real timer, nothing but the ticks sent below can move a bar.
        meters.back()->KillTimer(CQN_PeakMeterCtrl::TimerIdRecoil);
        // The levels repeat every eight meters from 0 to 0.7; meter 5 starts at 0.5, or 50 pixels.
        meters.back()->SetLevel(0.1f * float(i % 8), 0, 0, 1);
    }
    // Paints what is already invalid, without invalidating anything itself, then answers how often
    // each meter has painted and sets the counters back to 0.
    auto flush = [&] {
        dialog.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::vector<int> paints;
        for (auto& meter : meters)
        {
            paints.push_back(meter->paints);
            meter->paints = 0;
        }
        return paints;
    };
    // Gets the first paint of the new meters out of the way; its counts are dropped.
    flush();
    // The update boxes have to be read before flush, because painting empties them. With -1 as the
    // changed meter, none may have anything to paint.
    auto expectOnly = [&](int changed, const CRect& span, const char* what) {
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ(meters[size_t(i)]->UpdateBox(), i == changed ? span : CRect()) << what << ", meter " << i;
        }
        const std::vector<int> paints = flush();
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ(paints[size_t(i)], i == changed ? 1 : 0) << what << ", meter " << i;
        }
    };

    // 0.875 x 100 is cut to 87 pixels, so the bar has gained the rows from 100 - 87 = 13 to 100 -
    // 50 = 50.
    meters[5]->SetLevel(0.875f, 0, 0, 1); // from 50 pixels to 87
    expectOnly(5, CRect(0, 13, 20, 50), "a new level");
    meters[5]->SetLevel(0.875f, 0, 0, 1);
    expectOnly(-1, CRect(), "the same level again");
    meters[5]->SetLevel(0.875f, 1, 0, 1);
    expectOnly(-1, CRect(), "the same level with a reset peak that is not drawn");
    clock.Advance(1000);
    // Ticks go to the eight meters at level 0 and to meter 5, whose bars already stand at their
    // level. The hold is over, so a needless repaint would show.
    for (int i = 0; i < 64; ++i)
        if (i % 8 == 0 || i == 5)
            ::SendMessageA(meters[size_t(i)]->m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdRecoil, 0);
    expectOnly(-1, CRect(), "recoil ticks of idle meters");
}

TEST(MeterWindow, OnADialogThatComposesItsMetersOnlyTheChangedOneDraws)
{
    DrawingDialog dialog(DrawingDialog::UseControlBlitting, 200, 120);
    std::vector<std::unique_ptr<Meter>> meters;
    auto background = metertest::SolidPicture(20, 100, RGB(20, 30, 40));
    for (int i = 0; i < 8; ++i)
    {
        meters.push_back(std::make_unique<Meter>());
        ASSERT_TRUE(meters.back()->Make(&dialog, CRect(5 + i * 24, 10, 25 + i * 24, 110), 0, background.get(),
                                        nullptr, 1.0f, 1, 500 + UINT(i)));
        // The meter has taken up the dialog's way of drawing. This is checked first because the
        // counts below are about that mode.
        EXPECT_EQ(meters.back()->GetDrawingMode(), 1);
    }
    dialog.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The first complete drawing went through DrawToMemoryRC too, so the counters start again from
    // 0 after it.
    for (auto& meter : meters)
        meter->memoryDrawings = 0;
    meters[3]->SetBarColor(0, RGB(250, 250, 250));
    meters[3]->SetLevel(0.7f, 0, 0, 1);
    // Queued messages and pending paints are both dealt with before the counters are read.
    qntest::PumpMessages(0);
    dialog.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (int i = 0; i < 8; ++i)
        if (i == 3)
        {
            // At least one, since both the colour and the level were changed. How many drawings
            // that takes is left open; what counts is that the other meters have none.
            EXPECT_GE(meters[size_t(i)]->memoryDrawings, 1);
        }
        else
        {
            EXPECT_EQ(meters[size_t(i)]->memoryDrawings, 0) << "meter " << i;
        }
    qntest::TestDib composite(200, 120);
    dialog.ReadComposite(composite.dc());
    const qntest::Image32 shown = composite.Read();
    // Meter 3 begins at x = 5 + 3 x 24 = 77 and its bar of 70 pixels covers y 40 to 110. The point
    // (87, 105) lies in the bar, and (87, 30) in the next check lies above it, on the background.
    EXPECT_EQ(shown.rgb(5 + 3 * 24 + 10, 10 + 95), qntest::Rgb(250, 250, 250)) << "the new level in the composite";
    EXPECT_EQ(shown.rgb(5 + 3 * 24 + 10, 10 + 20), qntest::Rgb(20, 30, 40));
    EXPECT_EQ(shown.rgb(5 + 2 * 24 + 10, 10 + 95), qntest::Rgb(20, 30, 40)) << "the neighbour at level 0";
}

TEST(MeterLeaks, AThousandMetersLeaveNothingBehind)
{
    TestClock clock;
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(100, 120, 10);
    auto progress = metertest::SolidPicture(20, 20, RGB(250, 0, 250));
    // Four sets of flags, so that recoil with peaks, blending with separation, the progress sweep
    // and generic drawing each create and release their resources.
    const DWORD kinds[] = {QNP_TIMED_RECOIL | QNP_DRAWPEAKMAX, QNP_USE_ALPHABLENDING | QNP_DRAWSEPARATION,
                           QNP_HORIZONTAL | QNP_PROGRESS_INDICATION, QNP_LOGARITHMIC | QNP_GENERIC_DRAWING};
    // One full life of a meter. It is destroyed when the lambda returns, with a sweep possibly
    // still running, as no stop is called. A failed ASSERT ends this round only.
    auto round = [&](int i) {
        const DWORD flags = kinds[i % 4];
        const bool horizontal = (flags & QNP_HORIZONTAL) != 0;
        tagsQNPMInitProperties record;
        record.options = QNPM_OPT_CREATE | QNPM_OPT_INIT | QNPM_OPT_SETBARS | QNPM_OPT_PROGRESSINDICATION;
        record.style = WS_CHILD | WS_VISIBLE;
        record.rect = horizontal ? RECT{10, 10, 110, 30} : RECT{10, 10, 30, 110};
        record.flags = flags;
        record.range = 1.0f;
        record.background = sheet.get();
        record.bar = sheet.get();
        record.progress = progress.get();
        // The cut has the size of the window, 100 x 20 or 20 x 100, and fits the sheet of 100 x
        // 120 in both directions.
        record.placement = {0, 0, horizontal ? 100 : 20, horizontal ? 20 : 100};
        record.progressPlacement = {0, 0, 20, 20};
        record.barCount = 2;
        record.barThickness = 9;
        record.barDistance = 1;
        Meter meter;
        ASSERT_EQ(meter.CreateDefaultPeakmeter(&dialog, 700, &record), 1);
        meter.SetLevel(0.9f, 0, 0, 1);
        meter.SetLevel(0.4f, 0, 1, 1);
        meter.UpdateWindow();
        meter.SetLevel(0.2f, 0, 0, 1);
        // Well past the default hold of 80 ms, so the recoil tick that follows finds a bar with
        // some way to fall.
        clock.Advance(500);
        ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdRecoil, 0);
        meter.StartProgressIndication();
        ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
        meter.UpdateWindow();
    };
    // Two rounds of each kind before the first count, so that what is allocated once on first use
    // does not look like a leak.
    for (int i = 0; i < 8; ++i)
        round(i);
    // Clock, dialog and sheets are alive at both counts, so they cancel out and a difference comes
    // from the rounds.
    const qntest::ResourceCounts before = qntest::CountResources();
    for (int i = 0; i < 1000; ++i)
        round(i);
    EXPECT_TRUE(qntest::SameResources(before, qntest::CountResources()));
}

// A meter with generated pictures far longer than its parent (as a host or a dialog file may make it)
// holds pictures no larger than what shows, and shows the whole picture's pixels where they fall:
// the ends' rows (or columns) at the ends, the middle tiled from the first end on.
TEST(MeterWindow, AHugeGeneratedPictureIsBuiltOnlyWhereItShows)
{
    DrawingDialog dialog(0, 300, 200);
    auto sheet = metertest::CoordinatePicture(20, 30, 10);
    struct Case
    {
        const char* what;
        DWORD flags;
        CRect rect;
        CRect borders;
        CRect placement;
        // The sheet's pixel the meter's pixel (x, y) shows.
        std::function<POINT(int x, int y)> source;
    };
    // Both meters are 40000 pixels long, and the dialog shows only a piece from their middle. The
    // formulas cover the repeated part, with the border of 2 left out: 30 - 4 = 26 rows down, 20 -
    // 4 = 16 columns across.
    const Case cases[] = {
        {"down", 0, CRect(10, -20000, 30, 20000), CRect(0, 2, 0, 2), CRect(0, 0, 20, 30),
         [](int x, int y) { return POINT{x, 2 + (y - 2) % 26}; }},
        {"across", QNP_HORIZONTAL, CRect(-20000, 50, 20000, 80), CRect(2, 0, 2, 0), CRect(0, 0, 20, 30),
         [](int x, int y) { return POINT{2 + (x - 2) % 16, y}; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Meter meter;
        ASSERT_TRUE(meter.Make(&dialog, c.rect, QNP_GENERIC_GRAPHICS | c.flags));
        CRect border = c.borders;
        meter.PreInitGenericOptions(1, &border);
        CRect placement = c.placement;
        ASSERT_EQ(meter.SetDIB(0, sheet.get(), &placement), 1);
        // At level 0 no bar covers the background whose pixels are compared.
        meter.SetLevel(0.0f, 0, 0, 1);
        const CQN_DIB* background = meter.GetDIB(0, nullptr);
        ASSERT_NE(background, nullptr);
        // The limits are the size of the dialog, not the 40000 pixels of the meter.
        EXPECT_LE(background->GetWidth(), 300);
        EXPECT_LE(background->GetHeight(), 200);
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const qntest::Image32 shown = qntest::CaptureWindow(dialog.m_hWnd);
        const CRect rect = RectInParent(meter);
        // The first two points lie in the vertical meter and the other three in the horizontal
        // one; each case skips those outside its window.
        for (const POINT at : {POINT{15, 20}, POINT{25, 190}, POINT{150, 60}, POINT{290, 75}, POINT{1, 51}})
        {
            if (!rect.PtInRect(at))
                continue;
            // For the vertical meter, (15, 20) is its own pixel (5, 20020). 20018 % 26 is 24, so
            // it shows row 26 of the sheet: RGB(5, 26, 10). A repetition that started at the
            // visible edge instead of the meter's own end would be out of step here.
            const POINT from = c.source(at.x - rect.left, at.y - rect.top);
            EXPECT_EQ(shown.rgb(at.x, at.y), Coordinate(from.x, from.y, 10)) << at.x << ", " << at.y;
        }
        meter.DestroyWindow();
    }
}
