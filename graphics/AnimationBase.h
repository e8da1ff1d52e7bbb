// qnlibs::animation::AnimationBase: one animation of a value property (of type T) of an owner of
// type W: from a start value to an end value over a duration, after a delay, along an interpolation,
// once or repeated (restart or ping-pong). The manager ticks it; every tick adds the curve's change
// on top of what the target holds at that moment, and only the end of a pass writes an absolute
// value, so other writers of the target are not overruled during a pass.
//
// Ownership: the target property is not owned; the animation registers on it and stops touching it
// when the property is destroyed (the window went away). The interpolation is shared.
// Events: progress after every step, finished when the last pass ends (AnimationBaseEventSender).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "AnimationBaseEventSender.h"
#include "IAnimation.h"
#include "IInterpolation.h"
#include "IPropertyListener.h"
#include "Property.h"
#include "SmartPointer.h"
#include "SmoothInterpolation.h"

namespace qnlibs::animation
{
template <class T, class W>
class AnimationBase : public IAnimation, public AnimationBaseEventSender, public IPropertyListener
{
  public:
    using TargetProperty = conceptual::Property<W, T>;
    using InterpolationPtr = SmartPointer<IInterpolation<T>>;

    explicit AnimationBase(TargetProperty* target)
        : From(&m_pSelf, &AnimationBase::GetFrom, &AnimationBase::SetFrom),
          To(&m_pSelf, &AnimationBase::GetTo, &AnimationBase::SetTo),
          Duration(&m_pSelf, &AnimationBase::GetDuration, &AnimationBase::SetDuration),
          Delay(&m_pSelf, &AnimationBase::GetDelay, &AnimationBase::SetDelay),
          CyclingBehavior(&m_pSelf, &AnimationBase::GetCyclingBehavior, &AnimationBase::SetCyclingBehavior),
          Cycles(&m_pSelf, &AnimationBase::GetCycles, &AnimationBase::SetCycles),
          Name(&m_pSelf, &AnimationBase::GetName, &AnimationBase::SetName),
          Interpolation(&m_pSelf, &AnimationBase::GetInterpolation, &AnimationBase::SetInterpolation),
          m_pTarget(target), m_spInterpolation(new SmoothInterpolation<T>())
    {
        if (m_pTarget)
            m_pTarget->RegisterListener(static_cast<IPropertyListener*>(this));
        m_pSelf = this;
    }

    AnimationBase(const AnimationBase&) = delete;
    AnimationBase& operator=(const AnimationBase&) = delete;

    ~AnimationBase() override
    {
        if (m_pTarget)
            m_pTarget->UnregisterListener(static_cast<IPropertyListener*>(this));
    }

    // Attributes
    conceptual::Property<AnimationBase, T> From;
    conceptual::Property<AnimationBase, T> To;
    conceptual::Property<AnimationBase, DWORD> Duration; // ms
    conceptual::Property<AnimationBase, DWORD> Delay;    // ms
    conceptual::Property<AnimationBase, ECyclingBehavior> CyclingBehavior;
    // Set with the number of round trips; reads the number of passes still to go.
    conceptual::Property<AnimationBase, DWORD> Cycles;
    conceptual::Property<AnimationBase, std::string> Name;
    conceptual::Property<AnimationBase, InterpolationPtr> Interpolation;

    // Setting a start value makes Start write it to the target; without one, Start begins at the
    // target's current value.
    void SetFrom(T value)
    {
        m_start = value;
        m_bStartGiven = true;
    }
    T GetFrom() const { return m_start; }
    void SetTo(T value) { m_end = value; }
    T GetTo() const { return m_end; }
    void SetDuration(DWORD ms) { m_dwDuration = ms; }
    DWORD GetDuration() const { return m_dwDuration; }
    void SetDelay(DWORD ms) { m_dwDelay = ms; }
    DWORD GetDelay() const { return m_dwDelay; }
    ECyclingBehavior GetCyclingBehavior() const { return m_eBehavior; }
    // Every cycle is two passes (there and back, or twice from the start).
    void SetCycles(DWORD cycles)
    {
        m_dwCycles = cycles * 2;
        m_bCyclesLimited = true;
    }
    DWORD GetCycles() const { return m_dwCycles; }
    void SetName(std::string name) { m_strName = std::move(name); }
    void SetInterpolation(InterpolationPtr interpolation) { m_spInterpolation = interpolation; }
    InterpolationPtr GetInterpolation() const { return m_spInterpolation; }
    DWORD GetElapsed() const { return m_dwElapsed; }

    // Overrides
    std::string GetName() override { return m_strName; }
    bool IsFinished() override { return !m_bAlive; }
    void Stop() override { m_bRunning = false; }

    void Start() override
    {
        m_dwElapsed = 0;
        m_dwStartTime = timeGetTime();
        m_bFirstTick = true;
        if (m_bStartGiven)
            WriteTarget(m_start);
        else
            m_start = ReadTarget();
        InitInterpolation();
        m_bRunning = true;
    }

    // Leaving ping-pong during a pass away from the first start value turns the animation back
    // towards that value for the rest of the pass, so that it comes to rest where it began.
    void SetCyclingBehavior(ECyclingBehavior behavior) override
    {
        if (m_bForward && m_eBehavior == CyclePingPong)
        {
            m_bForward = false;
            m_end = m_start;
            m_start = ReadTarget();
            InitInterpolation();
        }
        m_eBehavior = behavior;
    }

    void Tick(const qnlibs::timing::TimerTickInfo* tick) override
    {
        DWORD delta = tick->elapsed;
        if (m_bFirstTick)
        {
            // The first tick measures from the tick before it, which may lie well before the start
            // (a busy thread delays ticks): only the time since the start counts, or a delay would
            // be over before it began.
            m_bFirstTick = false;
            const DWORD sinceStart = tick->previousTick + tick->elapsed - m_dwStartTime;
            if (sinceStart < delta)
                delta = sinceStart;
        }
        if (m_bRunning && m_dwElapsed >= m_dwDelay)
        {
            if (m_dwElapsed < m_dwDelay + m_dwDuration)
            {
                const T change = m_spInterpolation ? m_spInterpolation->Step(tick->previousTick, delta) : T();
                WriteTarget(T(ReadTarget() + change));
                const AnimationEventArgs args = MakeEventArgs(tick);
                if (!NotifyAnimationProgress(&args))
                    return;
            }
            else
            {
                WriteTarget(m_end);
                if (m_bCyclesLimited)
                    --m_dwCycles;
                switch (m_eBehavior)
                {
                case CycleRestart:
                    // Leaves the elapsed time at the delay: the next pass starts at once.
                    delta = m_dwDelay - m_dwElapsed;
                    WriteTarget(m_start);
                    InitInterpolation();
                    break;
                case CyclePingPong:
                    m_bForward = !m_bForward;
                    delta = m_dwDelay - m_dwElapsed;
                    m_end = m_start;
                    m_start = ReadTarget();
                    InitInterpolation();
                    break;
                default:
                    m_dwCycles = 0;
                    break;
                }
                if (m_dwCycles == 0)
                {
                    m_bRunning = false;
                    m_bAlive = false;
                    const AnimationEventArgs args = MakeEventArgs(tick);
                    if (!NotifyAnimationFinished(&args))
                        return;
                }
            }
        }
        m_dwElapsed += delta;
    }

    // The target property is going away: finish silently and never touch it again.
    void OnPropertyDestroyed() override
    {
        m_bRunning = false;
        m_bAlive = false;
        m_pTarget = nullptr;
    }

  private:
    T ReadTarget() const { return m_pTarget ? m_pTarget->Get() : T(); }
    void WriteTarget(T value)
    {
        if (m_pTarget)
            *m_pTarget = value;
    }
    void InitInterpolation()
    {
        if (m_spInterpolation)
            m_spInterpolation->Init(m_start, m_end, m_dwDuration);
    }
    AnimationEventArgs MakeEventArgs(const qnlibs::timing::TimerTickInfo* tick) const
    {
        return AnimationEventArgs{m_strName, "<empty>", m_dwElapsed, m_dwDuration, m_dwDelay, tick};
    }

    AnimationBase* m_pSelf = nullptr; // what the properties read; set last in the constructor
    TargetProperty* m_pTarget;        // null once the property is gone
    T m_start = T();
    T m_end = T();
    DWORD m_dwDuration = 0;
    DWORD m_dwDelay = 0;
    DWORD m_dwElapsed = 0;
    DWORD m_dwStartTime = 0; // timeGetTime at Start
    bool m_bFirstTick = false;
    DWORD m_dwCycles = 1; // passes still to go, counted only when limited
    ECyclingBehavior m_eBehavior = CycleOnce;
    bool m_bRunning = false;
    bool m_bAlive = true;
    bool m_bStartGiven = false;
    bool m_bForward = true; // set during the passes away from the first start value
    bool m_bCyclesLimited = false;
    std::string m_strName;
    InterpolationPtr m_spInterpolation;
};
} // namespace qnlibs::animation
