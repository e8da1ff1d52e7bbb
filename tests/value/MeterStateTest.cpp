// The level meter's state and input: defaults, levels and peaks with their stored units, bar counts
// and indices, the recoil of bars and peaks at times set through the clock hook, the progress sweep,
// and a meter without its drawer.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include "MeterTestSupport.h"
#include "QnTestDrawingDialog.h"
#include "detail/PeakMeterGeometry.h"
#include "detail/QNControlHooks.h"

using metertest::Meter;
using metertest::TestClock;
using qntest::DrawingDialog;

namespace
{
// At range 1 one pixel of this height is one hundredth of the level, so a level of 0.5 gives a bar
// of 50 pixels.
const CRect kVertical(10, 10, 30, 110);   // 20 x 100
const CRect kHorizontal(40, 10, 140, 20); // 100 x 10

struct StateHost
{
    DrawingDialog dialog{0, 300, 200};
};

// A vertical meter of 100 pixels whose recoil timer ticks only when a test sends the tick at the time
// it has set.
class MeterTimedRecoil : public testing::Test
{
  protected:
    // Needs flags with QNP_TIMED_RECOIL, as its callers pass: KillTimer answers nonzero only for a
    // timer that exists, so the second assertion both proves the start and takes the real timer
    // away. A failed assertion leaves this helper only; the calling test runs on.
    void Make(DWORD flags)
    {
        ASSERT_TRUE(meter.Make(&host.dialog, kVertical, flags));
        ASSERT_TRUE(meter.KillTimer(CQN_PeakMeterCtrl::TimerIdRecoil)) << "Init started the recoil timer";
    }
    // SendMessage returns after the window has handled the tick, so the clock must be set before
    // the call and the results can be read straight after it.
    void Tick() { ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdRecoil, 0); }

    // Members are destroyed in reverse order: the meter goes first, then its parent dialog, and
    // the clock hook is taken back last. Keep this order when adding members.
    TestClock clock;
    StateHost host;
    Meter meter;
};
} // namespace

TEST(MeterState, AFreshMeterHasItsDefaults)
{
    // Make is not called, so there is no window, and the values below come from construction
    // alone.
    Meter meter;
    EXPECT_FLOAT_EQ(meter.Range.Get(), 1.0f);
    EXPECT_EQ(meter.NumberOfBars.Get(), 1);
    EXPECT_EQ(meter.HighLevel.Get(), -10);
    EXPECT_EQ(meter.LowLevel.Get(), -70);
    EXPECT_FLOAT_EQ(meter.MinimumDBValue.Get(), -50.0f);
    EXPECT_FLOAT_EQ(meter.MaximumDBValue.Get(), 0.0f);
    EXPECT_EQ(meter.IsRecoilFrozen(0), 0);
    EXPECT_EQ(meter.IsRecoilFrozen(1), 0);
    // The expected answer is 27 and not the 3 passed in, which is how the default gets read here.
    EXPECT_EQ(meter.SetFadeFactor(3), 27);
    EXPECT_EQ(meter.Alpha.Get(), 255);

    CQN_PeakMeterCtrlGUIBase* drawer = meter.GetDrawer();
    ASSERT_NE(drawer, nullptr);
    // The drawer exists before the window does and starts with a length of 1, not 0; Make gives it
    // the real extent.
    EXPECT_EQ(drawer->Length.Get(), 1);
    EXPECT_EQ(drawer->FullScalePos.Get(), 0);
    EXPECT_TRUE(drawer->PeakMaxGaps.Get() == CQNRect<int>(1, 1, 1, 1));
    // The default is white with alpha 0. A colour given through SetBars gets alpha 255, as the bar
    // count test checks.
    EXPECT_TRUE(drawer->SeparationColor.Get() == RGBAColor<short>(255, 255, 255, 0));
    EXPECT_EQ(meter.GetMaximumColorFromPixPos(10), RGB(255, 0, 0));
    const CQN_PeakMeterCtrlGUIBase::GenericOptionsPtr options = drawer->GenericOptions.Get();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->left, 4);
    EXPECT_EQ(options->top, 2);
    EXPECT_EQ(options->right, 4);
    EXPECT_EQ(options->bottom, 2);
    EXPECT_EQ(options->center, 1);
    EXPECT_FALSE(drawer->getIsVisualRepresentationValid());
}

TEST(MeterState, SetLevelKeepsThePeakAndAnswersIt)
{
    StateHost host;
    Meter meter;
    ASSERT_TRUE(meter.Make(&host.dialog, kVertical, 0));
    // One SetLevel call on a meter of range 1. The answer is the peak after the call, which need
    // not be the level passed in.
    struct Step
    {
        float level;
        int reset;
        float answer;
        int pixels;
    };
    // The steps build on each other. After 0.8, a level of 0.2 shortens the bar to 20 pixels at
    // once, since there is no timed recoil, while the peak stays at 0.8 until reset is 1. The last
    // level lies above the range: 1.5 is kept as level and peak, but the bar ends at the full 100
    // pixels.
    const Step steps[] = {
        {0.5f, 0, 0.5f, 50}, {0.8f, 0, 0.8f, 80}, {0.2f, 0, 0.8f, 20}, {0.2f, 1, 0.2f, 20}, {1.5f, 0, 1.5f, 100},
    };
    for (const Step& s : steps)
    {
        EXPECT_FLOAT_EQ(meter.SetLevel(s.level, s.reset, 0, 1), s.answer) << s.level << (s.reset ? " reset" : "");
        EXPECT_FLOAT_EQ(meter.GetPeakMax(0), s.answer);
        EXPECT_FLOAT_EQ(meter.GetPeakLevel(0), s.level);
        EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), s.pixels) << s.level;
    }
}

TEST(MeterState, NegativeAndReductionMetersStoreShiftedLevels)
{
    struct Case
    {
        DWORD flags;
        float level;
        float stored;
        float answered;
        int pixels;
    };
    const Case cases[] = {
        {QNP_NEGATIVE, -0.25f, 0.75f, -0.25f, 75},
        {QNP_NEGATIVE, -1.0f, 0.0f, -1.0f, 0},
        {QNP_REDUCTION, 0.0f, 0.5f, 0.5f, 50},
        {QNP_REDUCTION, -0.25f, 0.25f, 0.25f, 25},
        {QNP_REDUCTION | QNP_NEGATIVE, -1.0f, 0.5f, -0.5f, 50},
    };
    for (const Case& c : cases)
    {
        // The flags are handed over in Make, so each case gets its own meter and parent.
        StateHost host;
        Meter meter;
        ASSERT_TRUE(meter.Make(&host.dialog, kVertical, c.flags));
        meter.SetLevel(c.level, 0, 0, 1);
        EXPECT_FLOAT_EQ(meter.Bars.Get()[0].level, c.stored) << "flags " << c.flags << " level " << c.level;
        EXPECT_FLOAT_EQ(meter.GetPeakLevel(0), c.answered) << "flags " << c.flags << " level " << c.level;
        EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), c.pixels) << "flags " << c.flags << " level " << c.level;
    }
}

TEST(MeterState, BarCountsAreBoundedAndIndicesOutsideAreRefused)
{
    StateHost host;
    Meter meter;
    ASSERT_TRUE(meter.Make(&host.dialog, kVertical, 0));
    // These are the values next to the allowed range of 1 to 14 and two far from it. A refused
    // count leaves the old one, through the method as well as through the property.
    for (int refused : {0, 15, -1, 1000})
    {
        meter.SetBars(refused, 2, 1, 0, RGB(1, 2, 3));
        meter.NumberOfBars = refused;
        EXPECT_EQ(meter.NumberOfBars.Get(), 1) << refused;
    }
    meter.NumberOfBars = 14;
    EXPECT_EQ(meter.NumberOfBars.Get(), 14);
    // Three bars of thickness 4 with a distance of 2 and a first offset of 1 begin at 1, 7 and 13,
    // so bar 2 is at 1 + 2 x (4 + 2) = 13.
    meter.SetBars(3, 4, 2, 1, RGB(1, 2, 3));
    EXPECT_EQ(meter.NumberOfBars.Get(), 3);
    EXPECT_EQ(meter.GetBarOffset(2), 13);
    EXPECT_TRUE(meter.GetDrawer()->SeparationColor.Get() == RGBAColor<short>(1, 2, 3, 255));

    EXPECT_FLOAT_EQ(meter.SetLevel(0.7f, 0, 2, 1), 0.7f);
    // Index 3 is the first beyond the current count, though the meter can hold 14 bars: the check
    // goes by the count in use, not by the capacity.
    for (int outside : {-1, 3, 14, 10000})
    {
        EXPECT_FLOAT_EQ(meter.SetLevel(0.9f, 0, outside, 1), 0.0f) << outside;
        EXPECT_FLOAT_EQ(meter.GetPeakLevel(short(outside)), 0.0f) << outside;
        EXPECT_FLOAT_EQ(meter.GetPeakMax(short(outside)), 0.0f) << outside;
        // RGB leaves the top byte zero, so 0xFFFFFFFF cannot be mistaken for a colour that was set
        // before.
        EXPECT_EQ(meter.SetBarColor(outside, RGB(9, 9, 9)), 0xFFFFFFFFu) << outside;
        EXPECT_EQ(meter.GetBarOffset(outside), 0) << outside;
    }
    // The setter answers the colour it replaces: white to begin with, then the one from the line
    // above.
    EXPECT_EQ(meter.SetBarColor(1, RGB(9, 8, 7)), RGB(255, 255, 255));
    EXPECT_EQ(meter.SetBarColor(1, RGB(1, 1, 1)), RGB(9, 8, 7));

    // Every loop over the bars runs with the largest count.
    meter.NumberOfBars = 14;
    // Gives each bar the same level so that the last one, bar 13, can stand for them after the
    // resize.
    for (int bar = 0; bar < 14; ++bar)
        meter.SetLevel(0.5f, 1, bar, 1);
    // The height goes from 100 to 60 with no new SetLevel, so the stored level of 0.5 must be
    // scaled again: 0.5 x 60 = 30 pixels.
    meter.SetWindowPos(nullptr, 0, 0, 30, 60, SWP_NOMOVE | SWP_NOZORDER);
    meter.UpdateWindow();
    ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdRecoil, 0);
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(13), 30) << "rescaled to the new length";
}

// The update region tells whether a setter asked for a repaint. It gathers until it is painted or
// validated, so it has to be emptied before each check that expects nothing.
TEST(MeterState, RangeAndScaleSettersStoreAndRepaintOnlyWhatTheySay)
{
    StateHost host;
    Meter meter;
    ASSERT_TRUE(meter.Make(&host.dialog, kVertical, 0));
    meter.UpdateWindow();
    // SetRange stores the absolute value. The Range property further down takes -3 as it is.
    meter.SetRange(-2.0f);
    EXPECT_FLOAT_EQ(meter.Range.Get(), 2.0f);
    EXPECT_FALSE(meter.UpdateBox().IsRectEmpty());
    meter.ValidateRect(nullptr);
    meter.SetRange(2.0f);
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty()) << "the same range does not repaint";

    meter.SetDBRange(-40.0f, -6.0f);
    EXPECT_FLOAT_EQ(meter.MinimumDBValue.Get(), -40.0f);
    EXPECT_FLOAT_EQ(meter.MaximumDBValue.Get(), -6.0f);
    // A new decibel range invalidates the whole client area, not a strip of it.
    EXPECT_EQ(meter.UpdateBox(), CRect(0, 0, 20, 100));
    meter.ValidateRect(nullptr);

    // The property setters store silently.
    meter.Range = -3.0f;
    // 5 lies above the maximum of -6 set before: the property does not compare the two ends.
    meter.MinimumDBValue = 5.0f;
    EXPECT_FLOAT_EQ(meter.Range.Get(), -3.0f);
    EXPECT_FLOAT_EQ(meter.MinimumDBValue.Get(), 5.0f);
    tagsQNPMBAR other[QNP_MAX_BARS];
    meter.Bars = other;
    EXPECT_NE(meter.Bars.Get(), other) << "the bar array cannot be replaced";
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty());

    // The first three arguments are pixel positions kept by the drawer; the last two are the
    // levels that the meter itself answers.
    meter.SetHighLowPos(10, 20, 60, -12, -48);
    EXPECT_EQ(meter.GetDrawer()->FullScalePos.Get(), 10);
    EXPECT_EQ(meter.GetDrawer()->HighPos.Get(), 20);
    EXPECT_EQ(meter.GetDrawer()->LowPos.Get(), 60);
    EXPECT_EQ(meter.HighLevel.Get(), -12);
    EXPECT_EQ(meter.LowLevel.Get(), -48);
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty()) << "no repaint";

    EXPECT_EQ(meter.SetSeparationColor(RGB(10, 20, 30)), RGB(255, 255, 255));
    // The call answers the current colour without storing anything, which the next line proves by
    // getting the same answer again.
    EXPECT_EQ(meter.SetSeparationColor(0xFFFFFFFFu), RGB(10, 20, 30)) << "-1 keeps the colour";
    EXPECT_EQ(meter.SetSeparationColor(RGB(1, 1, 1)), RGB(10, 20, 30));
    // Like the colour setters, this answers the gaps that were in force before, so each call
    // checks the one before it.
    EXPECT_EQ(meter.SetPeakMaxGaps(CRect(2, 3, 4, 5)), CRect(1, 1, 1, 1));
    EXPECT_EQ(meter.SetPeakMaxGaps(CRect(0, 0, 0, 0)), CRect(2, 3, 4, 5));
    EXPECT_EQ(meter.SetAlpha(100), 255);
    EXPECT_EQ(meter.SetAlpha(90), 100);
    EXPECT_EQ(meter.Alpha.Get(), 90);
    // The property writes through to the drawer, so meter and drawer cannot disagree about the
    // alpha.
    meter.Alpha = 70;
    EXPECT_EQ(meter.GetDrawer()->getAlpha(), 70);
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty());
}

TEST(MeterState, WithoutItsDrawerTheMeterAnswersItsFailureValues)
{
    // The hook has to be on while the constructors run, because that is where the state gets
    // allocated. It goes off again right after the two objects, so that the dialog and the
    // pictures below are made normally.
    qngui::controls::detail::FailControlDataAllocationForTesting(true);
    Meter meter;
    CQN_PeakMeterCtrlGUIBase drawer;
    qngui::controls::detail::FailControlDataAllocationForTesting(false);
    ASSERT_EQ(meter.GetDrawer(), nullptr);
    StateHost host;
    // Make still succeeds without a drawer. Both timer flags are set so that the ticks sent below
    // reach a meter that was asked to recoil and to sweep.
    ASSERT_TRUE(meter.Make(&host.dialog, kVertical, QNP_TIMED_RECOIL | QNP_PROGRESS_INDICATION));
    // A valid picture and placement, so that a refusal below comes from the absent drawer and not
    // from bad input.
    auto picture = metertest::SolidPicture(20, 100, RGB(1, 2, 3));
    CRect placement(0, 0, 20, 100);
    meter.SetHighLowPos(1, 2, 3, -5, -6);
    EXPECT_EQ(meter.HighLevel.Get(), -10) << "nothing at all without a drawer";
    EXPECT_FLOAT_EQ(meter.SetLevel(0.5f, 0, 0, 1), 0.0f);
    EXPECT_EQ(meter.SetDIB(0, picture.get(), &placement), 0);
    EXPECT_EQ(meter.GetDIB(0, nullptr), nullptr);
    EXPECT_EQ(meter.SetSeparationColor(RGB(1, 1, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(meter.SetBarColor(0, RGB(1, 1, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(meter.SetPeakMaxGaps(CRect(1, 1, 1, 1)), CRect(0, 0, 0, 0));
    EXPECT_EQ(meter.GetMaximumColorFromPixPos(3), 0u);
    EXPECT_EQ(meter.GetPixPosFromLevel(0.5f), 0);
    EXPECT_EQ(meter.SetAlpha(3), 255);
    EXPECT_EQ(meter.Alpha.Get(), 255);
    // A count of 2 would be accepted by a complete meter; here it stays at 1.
    meter.SetBars(2, 3, 1, 0, 0);
    EXPECT_EQ(meter.NumberOfBars.Get(), 1);
    // These calls have no answer to compare. The check is that they and the two ticks return with
    // no drawer behind them.
    meter.SetBarThickness(0, 50.0f);
    meter.SetPeakMaxColor(RGB(1, 1, 1), 3);
    meter.PreInitGenericOptions(1, &placement);
    meter.StartProgressIndication();
    ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdRecoil, 0);
    ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
    meter.StopProgressIndication();
    EXPECT_EQ(metertest::Render(meter).width, 20) << "paints nothing, but survives";

    // A drawer without its state record answers neutral values.
    EXPECT_EQ(drawer.Length.Get(), 0);
    EXPECT_EQ(drawer.Bars.Get(), nullptr);
    EXPECT_EQ(drawer.GetMaximumColorFromPixPos(3), nullptr);
    EXPECT_EQ(drawer.SetDIB(0, picture.get(), &placement, &meter), 0);
    EXPECT_EQ(drawer.GetPixPosFromLevel(0.5f, &meter), 0);
    EXPECT_EQ(drawer.getAlpha(), 255);
}

// After the hold, the n-th step of 80 ms takes n times a tenth of the current length, and the
// fraction is dropped: 100 - 1 x 10 = 90, 90 - 2 x 9 = 72, 72 - 3 x 7.2 = 50.4, so 50. The fall
// speeds up with n and slows as the bar gets short.
TEST_F(MeterTimedRecoil, ABarFallsTenPercentPerTickAfterItsHold)
{
    Make(QNP_TIMED_RECOIL);
    const DWORD t0 = clock.Now();
    meter.SetLevel(1.0f, 0, 0, 1);
    ASSERT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 100);
    // Paints the full bar first, so that the empty update region checked below speaks only of the
    // lower level.
    meter.UpdateWindow();
    meter.SetLevel(0.0f, 0, 0, 1);
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 100) << "a lower level does not shorten the bar at once";
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty());

    struct Step
    {
        DWORD at; // after t0
        int pixels;
        // The strip the bar has left. The bar grows from the bottom, so it runs from 100 - old
        // length to 100 - new length: from 90 to 72 pixels that is y 10 to 28.
        CRect repainted;
    };
    const Step steps[] = {
        {80, 100, CRect()},               // the hold (80 ms by default) is not over yet
        {160, 90, CRect(0, 0, 20, 10)},   // 80 ms after the hold
        {240, 72, CRect(0, 10, 20, 28)},  // 160 ms
        {320, 50, CRect(0, 28, 20, 50)},  // 240 ms
        {400, 30, CRect(0, 50, 20, 70)},  // 50 - 4 x 5
        {480, 15, CRect(0, 70, 20, 85)},
        {560, 6, CRect(0, 85, 20, 94)},
        {640, 1, CRect(0, 94, 20, 99)},
        {720, 0, CRect(0, 99, 20, 100)},  // down to the level: the fall has ended
        {1000, 0, CRect()},
    };
    for (const Step& t : steps)
    {
        clock.Set(t0 + t.at);
        Tick();
        EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), t.pixels) << "at " << t.at;
        EXPECT_EQ(meter.UpdateBox(), t.repainted) << "at " << t.at;
        // Empties the region so that the next step sees its own strip and not the union with this
        // one.
        meter.ValidateRect(nullptr);
    }
    EXPECT_FLOAT_EQ(meter.GetPeakMax(0), 1.0f) << "peaks do not drop by default";

    // A rising level shows at once and restarts the hold.
    clock.Set(t0 + 2000);
    // 60 pixels with a fresh hold from this moment. 160 ms later the hold of 80 ms is over and one
    // step has passed: 60 - 1 x 6 = 54.
    meter.SetLevel(0.6f, 0, 0, 1);
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 60);
    meter.SetLevel(0.1f, 0, 0, 1);
    clock.Set(t0 + 2000 + 160);
    Tick();
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 54);
}

TEST_F(MeterTimedRecoil, PeaksDropAfterTheirHoldAndFreezingStopsBoth)
{
    Make(QNP_TIMED_RECOIL | QNP_DRAWPEAKMAX);
    // The third argument is the hold of the peak, 100 ms; it returns as the 100 in the times
    // below.
    meter.SetTimedRecoilParameters(80, 1, 100, 1000);
    const DWORD t0 = clock.Now();
    meter.SetLevel(1.0f, 0, 0, 1);
    meter.SetLevel(0.0f, 0, 0, 1);

    // The first argument switches freezing on or off, the second picks one of the two recoils;
    // each has its own state.
    meter.FreezeRecoil(1, 0);
    meter.FreezeRecoil(1, 1);
    EXPECT_EQ(meter.IsRecoilFrozen(0), 1);
    EXPECT_EQ(meter.IsRecoilFrozen(1), 1);
    // Both holds would be long over by now, so bar and peak stand still only because they are
    // frozen.
    clock.Set(t0 + 600);
    Tick();
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 100);
    EXPECT_FLOAT_EQ(meter.GetPeakMax(0), 1.0f);

    // Unfreezing restarts both holds from now.
    const DWORD t1 = t0 + 1000;
    clock.Set(t1);
    meter.FreezeRecoil(0, 0);
    meter.FreezeRecoil(0, 1);
    meter.UpdateWindow();
    clock.Set(t1 + 100 + 500);
    Tick();
    EXPECT_FLOAT_EQ(meter.GetPeakMax(0), 0.875f) << "1.0 - 1.0 x 0.5 x 0.5 s squared";
    EXPECT_EQ(meter.UpdateBox(), CRect(0, 0, 20, 100)) << "the marker moved";
    // Two seconds of fall would give 1.0 - 0.5 x 4 = -1.0, so the peak is held at the level of 0.
    clock.Set(t1 + 100 + 2000);
    Tick();
    EXPECT_FLOAT_EQ(meter.GetPeakMax(0), 0.0f) << "down to the level";
    meter.ValidateRect(nullptr);
    Tick();
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty()) << "an ended fall repaints nothing";
}

TEST_F(MeterTimedRecoil, AResetPeakShowsAlsoWhenTheBarIsLeftToTheTimer)
{
    Make(QNP_TIMED_RECOIL | QNP_DRAWPEAKMAX);
    meter.SetLevel(0.9f, 0, 0, 1);
    meter.SetLevel(0.3f, 0, 0, 1);
    // Long past the hold, so a single tick brings the bar from 90 pixels down to 30. The peak
    // stays at 0.9, as peaks do not drop by default.
    clock.Advance(5000);
    Tick();
    ASSERT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 30);
    meter.UpdateWindow();
    meter.SetLevel(0.3f, 1, 0, 1); // the bar stays, the peak goes from 0.9 to 0.3
    EXPECT_FLOAT_EQ(meter.GetPeakMax(0), 0.3f);
    EXPECT_FALSE(meter.UpdateBox().IsRectEmpty());
    meter.UpdateWindow();
    meter.SetLevel(0.3f, 1, 0, 1); // nothing changes any more
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty());
}

// The level and its peak are stored as usual, but the bar length stays 0 both right after SetLevel
// and after a recoil tick.
TEST_F(MeterTimedRecoil, AVoltmeterKeepsLevelsAndPeaksButNoLengths)
{
    Make(QNP_VOLTMETER | QNP_TIMED_RECOIL);
    EXPECT_FLOAT_EQ(meter.SetLevel(0.7f, 0, 0, 1), 0.7f);
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 0);
    clock.Advance(1000);
    Tick();
    EXPECT_FLOAT_EQ(meter.GetPeakLevel(0), 0.7f);
    EXPECT_EQ(meter.GetDrawer()->GetBarPixelLevel(0), 0);
}

TEST(MeterProgress, TheSweepStartsStepsAndStops)
{
    StateHost host;
    Meter meter;
    auto progress = metertest::SolidPicture(20, 10, RGB(250, 0, 250));
    auto background = metertest::SolidPicture(100, 10, RGB(20, 30, 40));
    ASSERT_TRUE(
        meter.Make(&host.dialog, kHorizontal, QNP_HORIZONTAL | QNP_PROGRESS_INDICATION, background.get()));
    CRect placement(0, 0, 20, 10);
    meter.SetProgressIndicationParameters(progress.get(), &placement);
    // A level other than 0, so that the check after the start can see that the sweep has reset it.
    meter.SetLevel(0.7f, 0, 0, 1);
    meter.StartProgressIndication();
    EXPECT_FLOAT_EQ(meter.GetPeakLevel(0), 0.0f) << "the sweep starts from level 0";
    float expected = 0.0f;
    // Adds up the same float step as many times as ticks are sent, so that rounding gathers in the
    // expected value too; 10 x 0.02f in one product could differ in the last bits.
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i)
        {
            ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
            expected += 0.02f;
        }
    };
    const uint32_t magenta = qntest::Rgb(250, 0, 250);
    // The picture shows where the sweep puts it (the slice arithmetic has its own test) and nowhere else.
    auto expectPicture = [&](const char* when) {
        EXPECT_FLOAT_EQ(meter.GetDrawer()->GetProgressPosition(), expected) << when;
        const qngui::peakmeter::detail::SProgressSlice slice =
            qngui::peakmeter::detail::ProgressSlice(100, 20, expected);
        ASSERT_GT(slice.width, 0) << when;
        const qntest::Image32 shown = metertest::Render(meter);
        EXPECT_TRUE(qntest::RegionIs(shown, {slice.x, 0, slice.x + slice.width, 10}, magenta)) << when;
        if (slice.x > 0)
        {
            EXPECT_NE(shown.rgb(slice.x - 1, 5), magenta) << when;
        }
        if (slice.x + slice.width < 100)
        {
            EXPECT_NE(shown.rgb(slice.x + slice.width, 5), magenta) << when;
        }
    };
    step(10);
    expectPicture("at 0.2");
    step(30);
    expectPicture("at 0.8");
    int more = 0;
    // The comparison with 0 is exact because a finished sweep starts again at 0 itself. The limit
    // of 100 ends the loop if that does not happen.
    while (meter.GetDrawer()->GetProgressPosition() != 0.0f && more < 100)
    {
        ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
        ++more;
    }
    // The position runs to 1.2, so that the 20 pixel picture can leave the 100 pixel meter
    // entirely. That takes 60 steps, and rounding decides whether one more is needed.
    EXPECT_NEAR(40 + more, 61, 1) << "a sweep takes (1 + 20 / 100) / 0.02 steps, then starts again";
    // Moves the sweep away from 0 again, or the position check after the stop would prove nothing.
    step(10);
    meter.StopProgressIndication();
    EXPECT_FLOAT_EQ(meter.GetDrawer()->GetProgressPosition(), 0.0f);
    EXPECT_FALSE(meter.KillTimer(CQN_PeakMeterCtrl::TimerIdProgress)) << "the timer is gone";
    EXPECT_EQ(metertest::Render(meter).rgb(5, 5), qntest::Rgb(20, 30, 40)) << "the picture is gone";
}

TEST(MeterProgress, WithoutItsFlagNothingRuns)
{
    StateHost host;
    Meter meter;
    auto progress = metertest::SolidPicture(20, 10, RGB(250, 0, 250));
    ASSERT_TRUE(meter.Make(&host.dialog, kHorizontal, QNP_HORIZONTAL));
    CRect placement(0, 0, 20, 10);
    meter.SetProgressIndicationParameters(progress.get(), &placement);
    meter.SetLevel(0.7f, 0, 0, 1);
    // Paints what Make and SetLevel left invalid, so that the last check sees only what the
    // progress calls do.
    meter.UpdateWindow();
    meter.StartProgressIndication();
    EXPECT_FLOAT_EQ(meter.GetPeakLevel(0), 0.7f);
    // KillTimer fails because no timer was started. The tick sent next must be ignored too, and
    // the position stays 0.
    EXPECT_FALSE(meter.KillTimer(CQN_PeakMeterCtrl::TimerIdProgress));
    ::SendMessageA(meter.m_hWnd, WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
    EXPECT_FLOAT_EQ(meter.GetDrawer()->GetProgressPosition(), 0.0f);
    meter.StopProgressIndication();
    EXPECT_TRUE(meter.UpdateBox().IsRectEmpty());
}
