// The darkening overlay over a real dialog, faded by the real 30 ms animation timer (short fades,
// pumped to a deadline), and the blend effect's step counting that switches slow fades off.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "AnimationEventArgs.h"
#include "AnimationHelper.h"
#include "QNDecorationWindowBlendEffect.h"
#include "QN_DarkenWndProvider.h"
#include "QnTestWindow.h"

namespace
{
// A modeless dialog made from a template in memory, with an elliptic window region.
class TestDialog : public CDialog
{
  public:
    TestDialog()
    {
        alignas(4) static WORD templ[16] = {};
        DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(templ);
        t->style = WS_POPUP | WS_VISIBLE;
        t->cx = 100;
        t->cy = 60;
        CreateIndirect(t, nullptr);
        SetWindowPos(nullptr, 200, 150, 160, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        HRGN region = CreateEllipticRgn(0, 0, 160, 100);
        if (!SetWindowRgn(region, TRUE))
            DeleteObject(region);
    }
    ~TestDialog() override { DestroyWindow(); }
};

struct OverlayState
{
    bool visible;
    BYTE alpha;
};

OverlayState StateOf(CQN_DarkenWndProvider& provider)
{
    SmartPointer<CQN_DecorationWindow> overlay = provider.OverlayBlendWindow.Get();
    OverlayState s{false, 0};
    if (!overlay || !overlay->GetSafeHwnd())
        return s;
    s.visible = overlay->IsWindowVisible() != FALSE;
    COLORREF key = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(overlay->GetSafeHwnd(), &key, &s.alpha, &flags);
    return s;
}
} // namespace

TEST(DarkenWndProvider, DefaultsAndNothingWithoutAnOverlay)
{
    CQN_DarkenWndProvider provider;
    EXPECT_TRUE(provider.IsDarkeningEnabled());
    EXPECT_FALSE(provider.IsWndDark());
    EXPECT_FALSE(provider.IsDarkeningWndInitialized());
    provider.DarkenDialogSurface(true);
    EXPECT_FALSE(provider.IsWndDark()) << "nothing happens before the overlay exists";
    EXPECT_EQ(provider.DestroyDarkeningWnd(), 0);
    provider.HideDarkeningWnd();
    provider.MoveDarkeningWnd(CPoint(1, 1));
    EXPECT_FALSE(provider.SwitchOffBlendAnimation(0.0));
}

TEST(DarkenWndProvider, CoversTheDialogHiddenAndTakesItsShapeAndColour)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.SetOverlayBlendWndData(90, 0, 60, 0, 100, RGB(96, 64, 32)); // before the overlay exists
    provider.CreateDarkeningWnd(&dialog);
    ASSERT_TRUE(provider.IsDarkeningWndInitialized());
    SmartPointer<CQN_DecorationWindow> overlay = provider.OverlayBlendWindow.Get();
    ASSERT_TRUE(overlay && overlay->GetSafeHwnd());
    EXPECT_FALSE(overlay->IsWindowVisible());
    EXPECT_EQ(StateOf(provider).alpha, 0);
    EXPECT_EQ(overlay->Color.Get(), RGBAColor<short>(96, 64, 32, 255)) << "the colour set earlier is applied";
    EXPECT_EQ(GetWindow(overlay->GetSafeHwnd(), GW_OWNER), dialog.GetSafeHwnd());

    CRect d, o;
    dialog.GetWindowRect(&d);
    overlay->GetWindowRect(&o);
    EXPECT_EQ(o, d);
    CRgn dialogShape, overlayShape;
    dialogShape.CreateRectRgn(0, 0, 0, 0);
    overlayShape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(dialog.GetWindowRgn(dialogShape), ERROR);
    ASSERT_NE(overlay->GetWindowRgn(overlayShape), ERROR);
    EXPECT_TRUE(overlayShape.EqualRgn(&dialogShape));

    provider.SetOverlayBlendWndData(90, 0, 60, 0, 100, RGB(1, 2, 3));
    EXPECT_EQ(overlay->Color.Get(), RGBAColor<short>(1, 2, 3, 255));

    provider.MoveDarkeningWnd(CPoint(10, 20));
    provider.ResizeDarkeningWnd(CSize(30, 40));
    overlay->GetWindowRect(&o);
    EXPECT_EQ(o, CRect(10, 20, 40, 60));

    EXPECT_NE(provider.DestroyDarkeningWnd(), 0);
    EXPECT_FALSE(provider.IsDarkeningWndInitialized());
    EXPECT_EQ(overlay->GetSafeHwnd(), nullptr);
}

namespace
{
// The overlay's opacity after every tick of the animation timer during a fade, and the longest time
// a tick measured since the one before. A fade steps by the time its ticks measure, so when the
// timer falls far behind (on a loaded machine), a fade ends in one tick and its run tells nothing
// about the steps in between.
struct FadeRecord
{
    std::vector<BYTE> alphas;
    DWORD longestTick = 0;
};

class TickRecorder : public qnlibs::timing::ITimerListener
{
  public:
    explicit TickRecorder(CQN_DarkenWndProvider& provider)
        : m_provider(provider), m_timer(qnlibs::animation::AnimationHelper::GetInstance()->GetTimer())
    {
        m_timer->RegisterListener(this);
    }
    ~TickRecorder() override { m_timer->UnregisterListener(this); }

    void OnTimer(const qnlibs::timing::TimerTickInfo* tick) override
    {
        record.alphas.push_back(StateOf(m_provider).alpha);
        record.longestTick = std::max(record.longestTick, tick->elapsed);
    }

    FadeRecord record;

  private:
    CQN_DarkenWndProvider& m_provider;
    SmartPointer<qnlibs::timing::WindowsTimer> m_timer;
};

// Records the ticks of `fade`, starting right after a tick so that the fade's first tick measures
// the fade alone.
template <class Fade> FadeRecord RecordFade(CQN_DarkenWndProvider& provider, Fade fade)
{
    TickRecorder ticks(provider);
    EXPECT_TRUE(qntest::PumpUntil([&] { return !ticks.record.alphas.empty(); }, 3000));
    ticks.record = FadeRecord();
    fade();
    return ticks.record;
}

// Runs `run` until `observed` holds, at most ten times, with `undo` in between: a loaded machine may
// keep a run from seeing what the test is about. Answers `observed` of the last run.
template <class Run, class Observed, class Undo> bool RunUntilObserved(Run run, Observed observed, Undo undo)
{
    for (int attempt = 1;; ++attempt)
    {
        run();
        if (observed() || attempt == 10)
            return observed();
        undo();
    }
}
} // namespace

TEST(DarkenWndProvider, DarkensAndLightensADialogOnTheAnimationTimer)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.SetOverlayBlendWndData(150, 0, 90, 30, 100, RGB(0, 0, 0));

    FadeRecord fadeIn;
    const bool keptPace = RunUntilObserved(
        [&] {
            fadeIn = RecordFade(provider, [&] {
                provider.DarkenDialogSurface(true);
                EXPECT_TRUE(provider.IsWndDark());
                EXPECT_TRUE(StateOf(provider).visible) << "shown at once";
                EXPECT_TRUE(qntest::PumpUntil(
                    [&] {
                        return StateOf(provider).alpha == 100 && provider.GetBlendEffect()->ExpectedSteps.Get() != 0;
                    },
                    3000));
            });
        },
        [&] { return fadeIn.longestTick < 150; },
        [&] {
            provider.DarkenDialogSurface(false);
            EXPECT_TRUE(qntest::PumpUntil([&] { return !StateOf(provider).visible; }, 3000));
        });
    ASSERT_TRUE(keptPace) << "no tick of the timer may measure a whole fade";
    EXPECT_EQ(StateOf(provider).alpha, 100);
    EXPECT_EQ(provider.GetBlendEffect()->ExpectedSteps.Get(), 5.0) << "150 ms at 30 ms";
    EXPECT_GE(provider.GetBlendEffect()->ProgressSteps.Get(), 2.0);
    bool between = false;
    for (BYTE a : fadeIn.alphas)
        between = between || (a > 0 && a < 100);
    EXPECT_TRUE(between) << "it faded through intermediate opacities";
    EXPECT_TRUE(StateOf(provider).visible);

    provider.DarkenDialogSurface(false);
    EXPECT_FALSE(provider.IsWndDark());
    EXPECT_TRUE(StateOf(provider).visible) << "hidden only when the fade ends";
    ASSERT_TRUE(qntest::PumpUntil([&] { return !StateOf(provider).visible; }, 3000));
    EXPECT_EQ(StateOf(provider).alpha, 0);
}

// The delays hold a fade back: the overlay keeps its opacity for at least the delay after the call,
// then fades. Checked as lower bounds on the clock, which a slow machine can only lengthen.
TEST(DarkenWndProvider, DelaysHoldEachFadeBack)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    const ULONGLONG inDelay = 300, outDelay = 250;
    provider.SetOverlayBlendWndData(60, static_cast<int>(inDelay), 60, static_cast<int>(outDelay), 120, RGB(0, 0, 0));

    ULONGLONG started = GetTickCount64(), firstChange = 0;
    provider.DarkenDialogSurface(true);
    ASSERT_TRUE(qntest::PumpUntil(
        [&] {
            const BYTE alpha = StateOf(provider).alpha;
            if (alpha != 0 && !firstChange)
                firstChange = GetTickCount64();
            return alpha == 120;
        },
        5000));
    // The animations count time from the animation timer's last tick, up to one period (30 ms) before
    // the call, and the clock has steps of its own: 50 ms less than the delay is still the delay.
    EXPECT_GE(firstChange - started, inDelay - 50) << "the fade-in started before its delay";

    started = GetTickCount64();
    firstChange = 0;
    provider.DarkenDialogSurface(false);
    ASSERT_TRUE(qntest::PumpUntil(
        [&] {
            const OverlayState s = StateOf(provider);
            if ((s.alpha != 120 || !s.visible) && !firstChange)
                firstChange = GetTickCount64();
            return !s.visible;
        },
        5000));
    EXPECT_GE(firstChange - started, outDelay - 50) << "the fade-out started before its delay";
}

TEST(DarkenWndProvider, LighteningDuringTheFadeInStartsFromTheOpacityReached)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.SetOverlayBlendWndData(900, 0, 120, 0, 200, RGB(0, 0, 0));
    BYTE reached = 0;
    const bool stillFadingIn = RunUntilObserved(
        [&] {
            provider.DarkenDialogSurface(true);
            EXPECT_TRUE(qntest::PumpUntil([&] { return StateOf(provider).alpha >= 10; }, 3000));
            reached = StateOf(provider).alpha;
        },
        [&] { return reached < 200; }, [&] { provider.HideDarkeningWnd(); });
    ASSERT_TRUE(stillFadingIn) << "the test never got to lighten during the fade-in; reached " << int(reached);

    provider.DarkenDialogSurface(false);
    BYTE highest = 0;
    ASSERT_TRUE(qntest::PumpUntil(
        [&] {
            const OverlayState s = StateOf(provider);
            if (s.visible && s.alpha > highest)
                highest = s.alpha;
            return !s.visible;
        },
        3000));
    EXPECT_LE(highest, reached + 40) << "the fade-in was replaced, not finished";
    EXPECT_EQ(StateOf(provider).alpha, 0);
}

TEST(DarkenWndProvider, DarkeningDisabledFadesOut)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.SetOverlayBlendWndData(60, 0, 60, 0, 120, RGB(0, 0, 0));
    provider.EnableDarkening(false);
    EXPECT_FALSE(provider.IsDarkeningEnabled());
    provider.DarkenDialogSurface(true);
    EXPECT_FALSE(provider.IsWndDark());
    EXPECT_FALSE(StateOf(provider).visible);
    qntest::PumpMessages(200);
    EXPECT_EQ(StateOf(provider).alpha, 0);
}

TEST(DarkenWndProvider, SwitchingTheFadesOffMakesChangesImmediate)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.SetOverlayBlendWndData(30, 0, 30, 0, 90, RGB(0, 0, 0));
    EXPECT_FALSE(provider.SwitchOffBlendAnimation(0.0)) << "no fade-in yet";
    provider.DarkenDialogSurface(true);
    EXPECT_FALSE(provider.SwitchOffBlendAnimation(0.0)) << "the first fade-in is ignored";
    provider.DarkenDialogSurface(true);
    EXPECT_TRUE(provider.SwitchOffBlendAnimation(0.0));
    EXPECT_FALSE(provider.GetBlendEffect()->AnimationEnabled.Get());

    provider.DarkenDialogSurface(true);
    EXPECT_EQ(StateOf(provider).alpha, 90) << "at once";
    provider.DarkenDialogSurface(false);
    EXPECT_EQ(StateOf(provider).alpha, 0);
    EXPECT_TRUE(StateOf(provider).visible) << "only the end of a fade hides the overlay";

    provider.HideDarkeningWnd();
    EXPECT_FALSE(StateOf(provider).visible);
    provider.SetIgnoreBlendAnimationCount(1);
    EXPECT_FALSE(provider.SwitchOffBlendAnimation(0.0));
}

TEST(DecorationWindowBlendEffect, ComparesCountedWithExpectedSteps)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.DarkenDialogSurface(true);
    provider.DarkenDialogSurface(true);
    CQNDecorationWindowBlendEffect* effect = provider.GetBlendEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->TargetAlpha.Get(), 130);
    EXPECT_EQ(effect->BlendInDuration.Get(), 600u);
    EXPECT_EQ(effect->BlendOutDuration.Get(), 200u) << "the provider's 300 comes with the next lightening";

    // 20 expected steps (600 ms at 30 ms) against 8 counted: a ratio of 0.4.
    qnlibs::animation::AnimationEventArgs args{"opacityanimation", "<empty>", 600, 600, 0, nullptr};
    for (int i = 0; i < 8; ++i)
        effect->OnAnimationProgress(nullptr, &args);
    effect->OnAnimationFinished(nullptr, &args);
    EXPECT_EQ(effect->ExpectedSteps.Get(), 20.0);
    ASSERT_EQ(effect->ProgressSteps.Get(), 8.0) << "no timer tick ran: nothing was pumped";
    EXPECT_FALSE(provider.SwitchOffBlendAnimation(0.3));
    EXPECT_TRUE(effect->AnimationEnabled.Get());
    EXPECT_TRUE(provider.SwitchOffBlendAnimation(0.5));
    EXPECT_FALSE(effect->AnimationEnabled.Get());
}

TEST(DecorationWindowBlendEffect, AnEffectDeletedDuringItsFadeHearsNothingMore)
{
    TestDialog dialog;
    CQN_DarkenWndProvider provider;
    provider.CreateDarkeningWnd(&dialog);
    provider.SetOverlayBlendWndData(120, 0, 60, 0, 80, RGB(0, 0, 0));
    // Someone else keeps the first overlay, so its fade runs on after the effect is replaced.
    SmartPointer<CQN_DecorationWindow> first = provider.OverlayBlendWindow.Get();
    provider.DarkenDialogSurface(true);
    provider.CreateDarkeningWnd(&dialog);
    ASSERT_TRUE(qntest::PumpUntil([&] { return first->Alpha.Get() == 80; }, 3000));
    qntest::PumpMessages(100);
    EXPECT_TRUE(first->IsWindowVisible()) << "no effect was told to hide it";
}
