// The periodic timer on its message-only window, the process-wide timer token, the stopwatch and the
// exception they share.
#include <windows.h>

#include <gtest/gtest.h>
#include <mmsystem.h>
#include <optional>
#include <string>
#include <vector>

#include "QNHighPerformanceTimer.h"
#include "QNTextException.h"
#include "QNTimerObject.h"
#include "QnTestWindow.h"
#include "WindowsTimer.h"

using qnlibs::timing::ITimerListener;
using qnlibs::timing::TimerTickInfo;
using qnlibs::timing::WindowsTimer;

namespace
{
class TickRecorder : public ITimerListener
{
  public:
    void OnTimer(const TimerTickInfo* tick) override
    {
        ticks.push_back(*tick);
        records.push_back(tick);
        if (then)
            then();
    }
    std::vector<TimerTickInfo> ticks;
    std::vector<const TimerTickInfo*> records;
    std::function<void()> then;
};
} // namespace

TEST(WindowsTimer, StartsIdleOnAMessageOnlyWindow)
{
    WindowsTimer timer;
    EXPECT_EQ(timer.GetPeriod(), 40u);
    EXPECT_FALSE(timer.IsRunning());
    ASSERT_NE(timer.GetSafeHwnd(), nullptr);
    bool messageOnly = false;
    for (HWND h = nullptr; (h = FindWindowExA(HWND_MESSAGE, h, nullptr, "CQN_MessageWindow")) != nullptr;)
        messageOnly = messageOnly || h == timer.GetSafeHwnd();
    EXPECT_TRUE(messageOnly);
    EXPECT_FALSE(IsWindowVisible(timer.GetSafeHwnd()));
    // A window of the MFC-compatible layer, of the layer's plain class: no class of the library's own
    // outlives it when it unloads.
    EXPECT_EQ(CWnd::FromHandlePermanent(timer.GetSafeHwnd()), static_cast<CWnd*>(&timer));
    char className[128] = {};
    GetClassNameA(timer.GetSafeHwnd(), className, sizeof(className));
    EXPECT_STREQ(className, AfxRegisterWndClass(0, NULL, NULL, NULL));
    EXPECT_FALSE(timer.Stop()) << "nothing to stop";
}

TEST(WindowsTimer, TicksListenersAtThePeriodWithChainedRecords)
{
    WindowsTimer timer;
    TickRecorder first, second;
    timer.RegisterListener(&first);
    timer.RegisterListener(&second);
    timer.SetPeriod(30);
    const DWORD before = timeGetTime();
    ASSERT_NE(timer.Start(1), 0u);
    const DWORD after = timeGetTime();
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(qntest::PumpUntil([&] { return second.ticks.size() >= 5; }, 5000));
    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.IsRunning());

    // Both listeners saw the same record object, in registration order.
    ASSERT_EQ(first.ticks.size(), second.ticks.size());
    for (size_t i = 0; i < first.records.size(); ++i)
        EXPECT_EQ(first.records[i], second.records[i]);

    // The first tick counts from Start; each later one from its predecessor.
    const std::vector<TimerTickInfo>& t = first.ticks;
    EXPECT_GE(t[0].previousTick, before);
    EXPECT_LE(t[0].previousTick, after);
    for (size_t i = 0; i < t.size(); ++i)
    {
        EXPECT_EQ(t[i].period, 30u);
        if (i > 0)
        {
            EXPECT_EQ(t[i].previousTick, t[i - 1].previousTick + t[i - 1].elapsed) << "tick " << i;
        }
    }

    // Nothing arrives once stopped.
    const size_t count = first.ticks.size();
    qntest::PumpMessages(100);
    EXPECT_EQ(first.ticks.size(), count);
}

TEST(WindowsTimer, UsesThePeriodSetBeforeStart)
{
    // Three ticks at 150 ms take clearly longer than three at the default 40 ms would.
    WindowsTimer timer;
    TickRecorder recorder;
    timer.RegisterListener(&recorder);
    timer.SetPeriod(150);
    timer.Start(7);
    timer.SetPeriod(10); // a running timer keeps its period
    ASSERT_TRUE(qntest::PumpUntil([&] { return recorder.ticks.size() >= 3; }, 5000));
    timer.Stop();
    DWORD total = 0;
    for (const TimerTickInfo& tick : recorder.ticks)
        total += tick.elapsed;
    EXPECT_GE(total, 3u * 150u * 8u / 10u);
    EXPECT_EQ(timer.GetPeriod(), 10u);
}

TEST(WindowsTimer, RestartReplacesTheRunningTimer)
{
    WindowsTimer timer;
    TickRecorder recorder;
    timer.RegisterListener(&recorder);
    timer.SetPeriod(20);
    ASSERT_NE(timer.Start(1), 0u);
    ASSERT_NE(timer.Start(2), 0u);
    // Had the first timer survived, the window would tick for id 1 as well.
    std::vector<UINT_PTR> ids;
    MSG msg;
    const DWORD end = GetTickCount() + 300;
    while (int(end - GetTickCount()) > 0)
    {
        while (PeekMessageA(&msg, timer.GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_REMOVE))
        {
            ids.push_back(msg.wParam);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    ASSERT_FALSE(ids.empty());
    for (UINT_PTR id : ids)
        EXPECT_EQ(id, 2u);
    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.Stop());
}

TEST(WindowsTimer, ListenerMayStopAndDestroyTheTimerWhileTicking)
{
    auto* timer = new WindowsTimer;
    TickRecorder stopper, later;
    timer->RegisterListener(&stopper);
    timer->RegisterListener(&later);
    stopper.then = [&] {
        timer->Stop();
        delete timer;
        timer = nullptr;
    };
    timer->SetPeriod(10);
    timer->Start(3);
    ASSERT_TRUE(qntest::PumpUntil([&] { return timer == nullptr; }, 5000));
    qntest::PumpMessages(50);
    EXPECT_EQ(stopper.ticks.size(), 1u);
    EXPECT_TRUE(later.ticks.empty());
}

TEST(TimerObject, OnlyOneLivesAtATime)
{
    const std::string text = "CQNTimerObject::CQNTimerObject (): More than one instance requested. \n";
    // The library's own set-up may already hold the one instance.
    std::optional<CQNTimerObject> mine;
    try
    {
        mine.emplace();
    }
    catch (const CQNTextException& e)
    {
        EXPECT_EQ(e.GetText(), text);
    }
    try
    {
        CQNTimerObject second;
        FAIL() << "a second instance was created";
    }
    catch (const CQNTextException& e)
    {
        EXPECT_EQ(e.GetText(), text);
    }
    if (mine)
    {
        mine.reset();
        EXPECT_NO_THROW(CQNTimerObject again);
    }
}

TEST(TextException, FormatsAndCutsAt511Characters)
{
    CQNTextException formatted("%s %d of %03d", "tick", 7, 9);
    EXPECT_STREQ(formatted.GetText(), "tick 7 of 009");
    const std::string longText(600, 'x');
    CQNTextException cut("%s!", longText.c_str());
    EXPECT_EQ(std::string(cut.GetText()), std::string(511, 'x'));
    CQNTextException copy(cut);
    EXPECT_EQ(std::string(copy.GetText()).size(), 511u);
}

TEST(HighPerformanceTimer, MeasuresFromThePreviousCall)
{
    CQNHighPerformanceTimer watch;
    ASSERT_GT(watch.m_dSecondsPerCount, 0.0);
    // Waited by the performance counter itself: the tick count a message pump waits by moves in
    // steps of several milliseconds and may end the wait short of 30 ms.
    LARGE_INTEGER frequency = {}, start = {}, now = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do
    {
        Sleep(5);
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < frequency.QuadPart * 3 / 100);
    const double first = watch.GetElapsedSecondsAndRestart();
    const double second = watch.GetElapsedSecondsAndRestart();
    EXPECT_GE(first, 0.02);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(second, first);

    // Without a counter it answers 0 instead of garbage.
    watch.m_dSecondsPerCount = 0.0;
    EXPECT_EQ(watch.GetElapsedSecondsAndRestart(), 0.0);
}
