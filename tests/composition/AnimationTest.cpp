// The property animations: the smooth curve, passes with delays and cycles, the manager's queue and
// running list under listeners that change it, and the process-wide helper with its real timer.
// Everything but the last tests is driven by synthetic ticks of 30 ms.
#include <windows.h>

#include "Animation.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AnimationBase.h"
#include "AnimationHelper.h"
#include "AnimationManager.h"
#include "Property.h"
#include "QnTestWindow.h"
#include "SmoothInterpolation.h"

using namespace qnlibs::animation;
using qnlibs::timing::TimerTickInfo;

namespace
{
// A value property with a record of every write.
class Target
{
  public:
    // Value is handed the address of m_pSelf rather than this, so it reaches the object through
    // that pointer, which the body fills in after the members are built.
    Target() : Value(&m_pSelf, &Target::GetValue, &Target::SetValue) { m_pSelf = this; }
    short GetValue() const { return value; }
    void SetValue(short v)
    {
        // Only writes made through the setter are recorded. Tests assign value directly to set a
        // start or to play another writer, and that leaves writes as it was.
        value = v;
        writes.push_back(v);
    }

    Target* m_pSelf = nullptr;
    conceptual::Property<Target, short> Value;
    short value = 0;
    std::vector<short> writes;
};

using Base = AnimationBase<short, Target>;

// Counts the two events of an animation and keeps the latest arguments. Each handler updates its
// counters before it calls its hook, so a hook that reads the log sees the current event included.
struct EventLog : IAnimationBaseEventListener
{
    void OnAnimationProgress(AnimationBaseEventSender* sender, const AnimationEventArgs* args) override
    {
        ++progress;
        // Only progress events add to elapsed, so its size equals progress; the time of the
        // finishing event is found in last.elapsed.
        elapsed.push_back(args->elapsed);
        // The arguments are copied so that a test can read them after the callback has returned.
        last = *args;
        lastSender = sender;
        if (onProgress)
            onProgress();
    }
    void OnAnimationFinished(AnimationBaseEventSender* sender, const AnimationEventArgs* args) override
    {
        ++finished;
        last = *args;
        lastSender = sender;
        if (onFinished)
            onFinished();
    }
    int progress = 0;
    int finished = 0;
    std::vector<DWORD> elapsed;
    AnimationEventArgs last{};
    AnimationBaseEventSender* lastSender = nullptr;
    std::function<void()> onProgress, onFinished;
};

// A manager ticked by hand, 30 ms at a time.
class Clock
{
  public:
    // Hands the manager count updates in a row, each 30 ms later than the one before. An
    // animation's first tick counts as elapsed 0, so a pass of 300 ms takes ten steps (0 to 270)
    // and an eleventh tick that ends it.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            TimerTickInfo tick{30, m_now, 30};
            m_now += 30;
            manager.Update(&tick);
        }
    }
    // Adds a new animation of the target and answers it (the manager holds a share).
    Base* Add(Target& target, short to, DWORD duration, const char* name = "fade", bool replace = true)
    {
        // The SmartPointer made below goes to the manager, and the caller gets only a raw pointer.
        // That pointer must not be used once the manager has dropped the animation, which happens
        // on removal, on replacement or at the update after the finish.
        Base* base = new Base(&target.Value);
        base->Name = name;
        // From is left unset, so the animation starts from whatever value the target has. Tests
        // that need a written start value build their own Base.
        base->To = to;
        base->Duration = duration;
        manager.AddAnimation(SmartPointer<IAnimation>(base), replace);
        return base;
    }

    AnimationManager manager;

  private:
    // Starting away from 0 shows that elapsed time is measured from an animation's first tick and
    // not taken from the clock itself.
    DWORD m_now = 1000;
};
} // namespace

TEST(SmoothInterpolation, FollowsTheRaisedCosineAndIsNotClamped)
{
    SmoothInterpolation<short> curve;
    curve.Init(0, 100, 300);
    // (1 - cos(pi t)) / 2 of 100, truncated, at t = 0.1 ... 0.9
    const short reached[] = {2, 9, 20, 34, 50, 65, 79, 90, 97};
    short sum = 0;
    for (short expected : reached)
    {
        // Step answers the change since the previous call, so the values in reached appear only as
        // a running sum: 2, then 7 more makes 9, then 11 more makes 20.
        sum = short(sum + curve.Step(0, 30));
        EXPECT_EQ(sum, expected);
    }
    sum = short(sum + curve.Step(0, 30));
    // At t = 1 the curve reaches 100, but a tiny rounding error before the truncation could leave
    // 99, so only a lower bound is asked.
    EXPECT_GE(sum, 99);
    sum = short(sum + curve.Step(0, 30)); // t = 1.1: the cosine falls back
    EXPECT_EQ(sum, 97);

    // Downwards, and from a start that is not 0: the steps are changes, not values.
    curve.Init(200, 100, 100);
    // Half of the way from 200 to 100 is -50. The next call reaches -85 in total and therefore
    // answers -35.
    EXPECT_EQ(curve.Step(0, 50), -50);
    EXPECT_EQ(curve.Step(0, 25), -35); // 85 of 100 reached at t = 0.75
}

TEST(Animation, OnePassStepsOnTopOfTheTargetAndEndsWithTheAbsoluteValue)
{
    Target target;
    target.value = 10;
    Clock clock;
    EventLog log;
    Base* a = clock.Add(target, 110, 300);
    a->RegisterListener(&log);
    EXPECT_TRUE(target.writes.empty()) << "without From the start is the target's value";

    clock.Tick(3);
    // The range is 110 - 10 = 100, so the curve's 2, 9 and 20 land on top of the start value 10.
    EXPECT_EQ(target.writes, (std::vector<short>{12, 19, 30}));
    // Another writer moves the target: the pass goes on from there.
    target.value = 0;
    clock.Tick(7);
    // The three earlier steps used up 20 of the curve's 100, so the seven left add 80 to the 0
    // written from outside. The target stands at 80, not at 110, until the closing tick.
    EXPECT_EQ(target.value, 0 + (110 - 10) - 20 + 0) << "steps add the curve's changes";
    EXPECT_EQ(log.progress, 10);
    EXPECT_EQ(log.elapsed.front(), 0u);
    EXPECT_EQ(log.elapsed.back(), 270u);
    EXPECT_EQ(log.finished, 0);

    clock.Tick();
    EXPECT_EQ(target.value, 110) << "the end of the pass writes To";
    EXPECT_EQ(log.progress, 10);
    EXPECT_EQ(log.finished, 1);
    EXPECT_EQ(log.lastSender, static_cast<AnimationBaseEventSender*>(a));
    EXPECT_EQ(log.last.name, "fade");
    EXPECT_EQ(log.last.text, "<empty>");
    EXPECT_EQ(log.last.elapsed, 300u);
    EXPECT_EQ(log.last.duration, 300u);
    // The animation is still listed after its finish, so a may be read here; the next tick drops
    // it.
    EXPECT_TRUE(a->IsFinished());
    // The explicit std::string selects the lookup by name, as ContainsAnimation also takes a
    // SmartPointer.
    EXPECT_TRUE(clock.manager.ContainsAnimation(std::string("fade")));
    clock.Tick();
    EXPECT_FALSE(clock.manager.ContainsAnimation(std::string("fade"))) << "dropped at the next update";
    // Ten steps and the closing write of To make 11; the tick that drops the animation writes
    // nothing.
    EXPECT_EQ(target.writes.size(), 11u);
}

TEST(Animation, StartWritesAGivenStartValue)
{
    Target target;
    target.value = 77;
    Clock clock;
    Base* a = new Base(&target.Value);
    a->From = 40;
    a->To = 50;
    a->Duration = 60;
    clock.manager.AddAnimation(SmartPointer<IAnimation>(a), false);
    // From is written while the animation is being added, before any tick has run.
    EXPECT_EQ(target.writes, std::vector<short>{40});
    clock.Tick(3);
    EXPECT_EQ(target.value, 50);
}

TEST(Animation, DelayOnlyAddsTimeAndDurationZeroEndsAtOnce)
{
    Target target;
    Clock clock;
    EventLog log;
    Base* a = clock.Add(target, 100, 300);
    // Setting the delay after adding still works, because the animation is only queued until the
    // first tick.
    a->Delay = 100;
    a->RegisterListener(&log);
    clock.Tick(4); // elapsed 0, 30, 60, 90
    EXPECT_TRUE(target.writes.empty());
    clock.Tick();
    ASSERT_EQ(target.writes.size(), 1u);
    // Ticks inside the delay report no progress, so the first event comes with elapsed 120, the
    // first multiple of 30 past 100. The time told to listeners includes the delay.
    EXPECT_EQ(log.elapsed, std::vector<DWORD>{120u});

    Target other;
    EventLog otherLog;
    Base* b = clock.Add(other, -5, 0, "instant");
    b->Delay = 40;
    b->RegisterListener(&otherLog);
    // The second animation counts from its own first tick, so these two are elapsed 0 and 30, both
    // below its delay of 40.
    clock.Tick(2);
    EXPECT_TRUE(other.writes.empty());
    clock.Tick(); // elapsed 60 >= 40
    EXPECT_EQ(other.writes, std::vector<short>{-5});
    EXPECT_EQ(otherLog.progress, 0);
    EXPECT_EQ(otherLog.finished, 1);
}

TEST(Animation, CyclesRunTwoPassesEachAndEndAsSpecified)
{
    struct Case
    {
        ECyclingBehavior behavior;
        short endValue;
        std::vector<short> passEnds; // the absolute writes at the ends of the passes
    };
    // A restarting pass ends with two writes, To and then the start value again, which gives 12
    // for six passes. Ping-pong ends each pass with one write, at alternating ends, which gives 6.
    const Case cases[] = {
        {CycleRestart, 0, {100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 100, 0}},
        {CyclePingPong, 0, {100, 0, 100, 0, 100, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.behavior);
        Target target;
        Clock clock;
        EventLog log;
        Base* a = clock.Add(target, 100, 90);
        a->CyclingBehavior = c.behavior;
        a->Cycles = 3;
        // The property counts in passes: assigning 3 cycles reads back as 6.
        EXPECT_EQ(a->Cycles.Get(), 6u);
        a->RegisterListener(&log);

        std::vector<short> ends;
        int ticks = 0;
        // The limit keeps an animation that never finishes from hanging the test; 24 ticks are
        // expected.
        while (log.finished == 0 && ticks < 100)
        {
            const size_t before = target.writes.size();
            const int progressBefore = log.progress;
            clock.Tick();
            ++ticks;
            // A closing tick reports no progress, which tells it apart from a step. Everything
            // written in it is kept, so the second write of a restart is caught too.
            if (log.progress == progressBefore) // a pass ended in this tick
                ends.insert(ends.end(), target.writes.begin() + long(before), target.writes.end());
        }
        EXPECT_EQ(ends, c.passEnds);
        EXPECT_EQ(log.finished, 1);
        EXPECT_EQ(target.value, c.endValue);
        // Every pass takes three steps and one closing tick; the next pass starts at once.
        EXPECT_EQ(ticks, 6 * 4);
        EXPECT_EQ(log.progress, 6 * 3);
    }
}

TEST(Animation, PingPongWithoutCyclesAndCyclesZeroRunOnUntilRemoved)
{
    // Here -1 means that Cycles is not assigned at all, while 0 is really assigned.
    for (int cycles : {-1, 0})
    {
        SCOPED_TRACE(cycles);
        Target target;
        Clock clock;
        EventLog log;
        Base* a = clock.Add(target, 100, 60);
        a->CyclingBehavior = cycles < 0 ? CyclePingPong : CycleRestart;
        if (cycles == 0)
            a->Cycles = 0;
        a->RegisterListener(&log);
        clock.Tick(300);
        EXPECT_EQ(log.finished, 0);
        EXPECT_FALSE(a->IsFinished());
        // A pass of 60 ms takes two steps and a closing tick, so 300 ticks make 100 passes and 200
        // progress events.
        EXPECT_EQ(log.progress, 200);
        EXPECT_TRUE(clock.manager.RemoveAnimation(std::string("fade")));
        EXPECT_FALSE(clock.manager.ContainsAnimation(std::string("fade")));
    }
}

TEST(Animation, StopCyclingTurnsAForwardPingPongBackToItsStart)
{
    Target target;
    target.value = 0;
    Clock clock;
    EventLog log;
    Base* a = clock.Add(target, 100, 300);
    a->CyclingBehavior = CyclePingPong;
    a->RegisterListener(&log);
    clock.Tick(3);
    // Three of the ten steps of the forward pass are done, at 2, 9 and 20.
    EXPECT_EQ(target.value, 20);
    EXPECT_TRUE(clock.manager.StopCycling("fade"));
    // The result tells whether an animation of that name was found.
    EXPECT_FALSE(clock.manager.StopCycling("nothing"));
    // Turning back does not restart the pass's time. Seven steps remain to bring 20 down to 0, and
    // the eleventh tick overall ends the animation.
    clock.Tick(6);
    EXPECT_LT(target.value, 20) << "turned back at once";
    EXPECT_GT(target.value, 0);
    clock.Tick();
    EXPECT_EQ(log.finished, 0);
    clock.Tick();
    EXPECT_EQ(log.finished, 1) << "at the end of the first pass's time";
    EXPECT_EQ(target.value, 0);

    // During a backward pass it simply ends with that pass.
    Target back;
    EventLog backLog;
    Base* b = clock.Add(back, 100, 90, "bounce");
    b->CyclingBehavior = CyclePingPong;
    b->RegisterListener(&backLog);
    clock.Tick(4 + 1); // first pass over, one step into the way back
    EXPECT_LT(back.value, 100);
    clock.manager.StopCycling("bounce");
    // Two steps are left of the way back, and the third tick closes it.
    clock.Tick(3);
    EXPECT_EQ(backLog.finished, 1);
    EXPECT_EQ(back.value, 0);
}

TEST(Animation, StopHaltsAndStartBeginsAnew)
{
    Target target;
    Clock clock;
    Base* a = clock.Add(target, 100, 300);
    clock.Tick(2);
    a->Stop();
    const size_t writes = target.writes.size();
    clock.Tick(20);
    EXPECT_EQ(target.writes.size(), writes);
    // A stopped animation is neither finished nor dropped; it stays in the manager, which is why
    // Start can revive it without adding it again.
    EXPECT_FALSE(a->IsFinished());
    EXPECT_TRUE(clock.manager.ContainsAnimation(std::string("fade")));
    // Without From, Start takes the current value as its start, so the reset gives the full range
    // of 100 and a first step of 2.
    target.value = 0;
    a->Start();
    clock.Tick();
    EXPECT_EQ(target.value, 2) << "elapsed and curve start again";
    // GetElapsed has already moved on by the tick, whereas a listener is told 0 for the first
    // step.
    EXPECT_EQ(a->GetElapsed(), 30u);
}

TEST(Animation, TargetDestroyedWhileRunningEndsSilently)
{
    Clock clock;
    EventLog log;
    // The target is held by pointer so that it can be destroyed while the manager still has its
    // animation.
    auto target = std::make_unique<Target>();
    Base* a = clock.Add(*target, 100, 300);
    a->RegisterListener(&log);
    clock.Tick(2);
    target.reset();
    clock.Tick(20);
    EXPECT_EQ(log.progress, 2);
    // The animation leaves the manager without a finishing event, so code that waits for one would
    // not hear of this end.
    EXPECT_EQ(log.finished, 0);
    EXPECT_FALSE(clock.manager.ContainsAnimation(std::string("fade")));
}

TEST(AnimationManager, QueuesRemovesAndReplacesByName)
{
    Target one, two;
    Clock clock;
    Base* first = clock.Add(one, 100, 300, "same");
    Base* second = clock.Add(two, 100, 300, "same");
    (void)first;
    EXPECT_TRUE(clock.manager.ContainsAnimation(std::string("same")));
    clock.Tick();
    EXPECT_TRUE(one.writes.empty()) << "the first was replaced while still queued";
    EXPECT_EQ(two.writes.size(), 1u);

    // Without replacing, both run; removal by name takes one per call, the running ones first.
    clock.Add(one, 100, 300, "same", false);
    // The name now stands for one running and one queued animation, and this call removes only the
    // running one.
    EXPECT_TRUE(clock.manager.RemoveAnimation(std::string("same")));
    clock.Tick();
    EXPECT_EQ(one.writes.size(), 1u) << "the queued one stayed";
    EXPECT_EQ(two.writes.size(), 1u) << "the running one went";
    (void)second;

    clock.manager.Clear();
    EXPECT_FALSE(clock.manager.ContainsAnimation(std::string("same")));
    EXPECT_FALSE(clock.manager.RemoveAnimation(std::string("same")));
    clock.manager.AddAnimation(SmartPointer<IAnimation>(), true); // ignored
    // A further update shows that the empty pointer did not get into the queue.
    clock.Tick();
}

TEST(AnimationManager, RemovalByPointerLooksAtTheRunningListOnly)
{
    Target target;
    Clock clock;
    SmartPointer<IAnimation> a(new Base(&target.Value));
    clock.manager.AddAnimation(a, false);
    // Lookup by name does find queued animations, but lookup by pointer does not, so a queued one
    // cannot be removed this way before its first tick.
    EXPECT_FALSE(clock.manager.ContainsAnimation(a)) << "queued";
    EXPECT_FALSE(clock.manager.RemoveAnimation(a));
    clock.Tick();
    EXPECT_TRUE(clock.manager.ContainsAnimation(a));
    EXPECT_TRUE(clock.manager.RemoveAnimation(a));
    EXPECT_FALSE(clock.manager.ContainsAnimation(a));
    // Only the test's own share is left: the manager has given back all of its shares.
    EXPECT_EQ(a.GetRefCount(), 1);
}

TEST(AnimationManager, ListenersMayChangeTheListsDuringAnUpdate)
{
    Target t1, t2, t3;
    Clock clock;
    EventLog l1, l2, l3;
    Base* a1 = clock.Add(t1, 100, 300, "one");
    Base* a2 = clock.Add(t2, 100, 300, "two");
    Base* a3 = clock.Add(t3, 100, 300, "three");
    a1->RegisterListener(&l1);
    a2->RegisterListener(&l2);
    a3->RegisterListener(&l3);

    // The first removes itself and a later one while the walk runs: the ticking animation lives on
    // to the end of its tick, and the removed later one is not ticked.
    l1.onProgress = [&] {
        clock.manager.RemoveAnimation(std::string("one"));
        clock.manager.RemoveAnimation(std::string("three"));
        // The manager no longer lists the animation here, so reading its name relies on the update
        // holding a share for the length of the tick. After the tick a1 must not be used.
        EXPECT_EQ(a1->GetName(), "one");
    };
    clock.Tick();
    EXPECT_EQ(l1.progress, 1);
    EXPECT_EQ(l2.progress, 1);
    EXPECT_EQ(l3.progress, 0);
    l1.onProgress = nullptr;

    // Replacing by name from inside the tick of the replaced one, then clearing everything.
    Target t4;
    bool replaced = false;
    l2.onProgress = [&] {
        // The flag limits the hook to one replacement, however often it is called.
        if (!replaced)
            clock.Add(t4, 50, 60, "two");
        replaced = true;
    };
    clock.Tick();
    EXPECT_EQ(l2.progress, 2);
    EXPECT_TRUE(t4.writes.empty()) << "queued: ticked from the next update on";
    clock.Tick();
    EXPECT_EQ(l2.progress, 2);
    EXPECT_EQ(t4.writes.size(), 1u);

    EventLog l4;
    Base* a4 = clock.Add(t4, 50, 0, "instant", false);
    a4->RegisterListener(&l4);
    // Clears both lists from inside the update that is walking them. The 60 ms animation named two
    // is only at elapsed 30 in this tick, so its absence afterwards comes from Clear and not from
    // its own end.
    l4.onFinished = [&] { clock.manager.Clear(); };
    clock.Tick();
    EXPECT_EQ(l4.finished, 1);
    EXPECT_FALSE(clock.manager.ContainsAnimation(std::string("two")));
    // One more update shows that the manager still works after being cleared in mid-walk.
    clock.Tick();
}

TEST(AnimationHandle, SetsUpTheAnimationAndPlaysItOnAHelper)
{
    Target target;
    auto handle = std::make_unique<Animation<short, Target>>(&target.Value);
    EXPECT_EQ(handle->GetCycles(), 1u);
    EXPECT_EQ(handle->GetCyclingBehavior(), CycleOnce);
    handle->Name = "handled";
    handle->To = 30;
    handle->Duration = 90;
    handle->From = 3;
    handle->Cycles = 2;
    // What is set on the handle is read back from the animation behind it, which is the object
    // that the manager will run.
    EXPECT_EQ(handle->GetAnimation()->Name.Get(), "handled");
    EXPECT_EQ(handle->GetAnimation()->To.Get(), 30);
    EXPECT_EQ(handle->Cycles.Get(), 4u);
    EXPECT_FALSE(handle->Interpolation.Get().IsNull());
    // CycleOnce is set again after the count, and the single finish awaited below shows that it
    // ends after one pass even with Cycles at 0.
    handle->Cycles = 0;
    handle->CyclingBehavior = CycleOnce;

    // The process-wide helper runs its 30 ms timer; the animation outlives its handle.
    InterlockedSmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance();
    ASSERT_TRUE(helper);
    EXPECT_EQ(AnimationHelper::GetInstance().GetPtr(), helper.GetPtr());
    EXPECT_TRUE(helper->GetTimer()->IsRunning());
    EXPECT_EQ(helper->GetTimer()->GetPeriod(), 30u);
    EventLog log;
    // The listener goes on the animation itself and before the handle is destroyed, as the test
    // has no other way to reach it later.
    handle->GetAnimation()->RegisterListener(&log);
    handle->Play(true);
    // Play writes From at once, without waiting for the timer.
    EXPECT_EQ(target.value, 3);
    handle.reset();
    // The ticks come from the real timer, so the wait is far longer than the 90 ms the animation
    // needs.
    ASSERT_TRUE(qntest::PumpUntil([&] { return log.finished == 1; }, 3000));
    EXPECT_EQ(target.value, 30);
    // The manager drops a finished animation only at its next update. Waiting for that keeps the
    // process-wide manager from still holding it when log and target go out of scope.
    EXPECT_TRUE(
        qntest::PumpUntil([&] { return !helper->GetManager()->ContainsAnimation(std::string("handled")); }, 1000));
}
