// qnlibs::animation::Animation: a short-lived handle through which a client sets up an animation of a
// value property and hands it to the animation manager. The handle creates the animation; letting
// the handle go does not end it, the manager's share keeps a playing animation alive.
//
//     Animation<short, CQN_LayeredWindow> fade(&window.Alpha);
//     fade.SetName("opacityanimation"); fade.SetDuration(300); fade.SetTo(0);
//     fade.Play(true);
//     fade.GetAnimation()->RegisterListener(&listener);
//
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "AnimationBase.h"
#include "AnimationHelper.h"
#include "AnimationManager.h"
#include "Property.h"
#include "SmartPointer.h"

namespace qnlibs::animation
{
template <class T, class W> class Animation
{
  public:
    using Base = AnimationBase<T, W>;
    using InterpolationPtr = typename Base::InterpolationPtr;

    explicit Animation(typename Base::TargetProperty* target)
        : From(&m_pSelf, &Animation::GetFrom, &Animation::SetFrom), To(&m_pSelf, &Animation::GetTo, &Animation::SetTo),
          Duration(&m_pSelf, &Animation::GetDuration, &Animation::SetDuration),
          Delay(&m_pSelf, &Animation::GetDelay, &Animation::SetDelay),
          CyclingBehavior(&m_pSelf, &Animation::GetCyclingBehavior, &Animation::SetCyclingBehavior),
          Cycles(&m_pSelf, &Animation::GetCycles, &Animation::SetCycles),
          Name(&m_pSelf, &Animation::GetName, &Animation::SetName),
          Interpolation(&m_pSelf, &Animation::GetInterpolation, &Animation::SetInterpolation),
          m_pBase(new Base(target)), m_spAnimation(m_pBase)
    {
        m_pSelf = this;
    }

    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    // Attributes
    conceptual::Property<Animation, T> From;
    conceptual::Property<Animation, T> To;
    conceptual::Property<Animation, DWORD> Duration;
    conceptual::Property<Animation, DWORD> Delay;
    conceptual::Property<Animation, ECyclingBehavior> CyclingBehavior;
    conceptual::Property<Animation, DWORD> Cycles;
    conceptual::Property<Animation, std::string> Name;
    conceptual::Property<Animation, InterpolationPtr> Interpolation;

    // The animation itself, to register event listeners on; it outlives the handle while it plays.
    Base* GetAnimation() const { return m_pBase; }
    const SmartPointer<IAnimation>& GetAnimationPtr() const { return m_spAnimation; }

    // Operations
    // Hands the animation to the helper's manager, which starts it; replaceByName first removes an
    // animation of the same name.
    virtual void Play(AnimationHelper* helper, bool replaceByName)
    {
        if (!helper)
            return;
        SmartPointer<AnimationManager> manager = helper->GetManager();
        if (manager)
            manager->AddAnimation(m_spAnimation, replaceByName);
    }
    // Plays on the process-wide helper.
    virtual void Play(bool replaceByName)
    {
        InterlockedSmartPointer<AnimationHelper> helper = AnimationHelper::GetInstance();
        if (helper)
            Play(helper.GetPtr(), replaceByName);
    }
    virtual void Stop()
    {
        if (m_pBase)
            m_pBase->Stop();
    }

    virtual T GetFrom() const { return m_pBase ? m_pBase->From.Get() : T(); }
    virtual void SetFrom(T value)
    {
        if (m_pBase)
            m_pBase->From = value;
    }
    virtual T GetTo() const { return m_pBase ? m_pBase->To.Get() : T(); }
    virtual void SetTo(T value)
    {
        if (m_pBase)
            m_pBase->To = value;
    }
    virtual DWORD GetDuration() const { return m_pBase ? m_pBase->Duration.Get() : 0; }
    virtual void SetDuration(DWORD ms)
    {
        if (m_pBase)
            m_pBase->Duration = ms;
    }
    virtual DWORD GetDelay() const { return m_pBase ? m_pBase->Delay.Get() : 0; }
    virtual void SetDelay(DWORD ms)
    {
        if (m_pBase)
            m_pBase->Delay = ms;
    }
    virtual DWORD GetCycles() const { return m_pBase ? m_pBase->Cycles.Get() : 1; }
    virtual void SetCycles(DWORD cycles)
    {
        if (m_pBase)
            m_pBase->Cycles = cycles;
    }
    virtual ECyclingBehavior GetCyclingBehavior() const { return m_pBase ? m_pBase->CyclingBehavior.Get() : CycleOnce; }
    virtual void SetCyclingBehavior(ECyclingBehavior behavior)
    {
        if (m_pBase)
            m_pBase->CyclingBehavior = behavior;
    }
    virtual std::string GetName() const { return m_pBase ? m_pBase->Name.Get() : std::string(); }
    virtual void SetName(std::string name)
    {
        if (m_pBase)
            m_pBase->Name = std::move(name);
    }
    virtual InterpolationPtr GetInterpolation() const
    {
        return m_pBase ? m_pBase->Interpolation.Get() : InterpolationPtr();
    }
    virtual void SetInterpolation(InterpolationPtr interpolation)
    {
        if (m_pBase)
            m_pBase->Interpolation = interpolation;
    }

  private:
    Animation* m_pSelf = nullptr;
    Base* m_pBase;                          // owned through m_spAnimation
    SmartPointer<IAnimation> m_spAnimation; // the manager takes its own share
};
} // namespace qnlibs::animation
