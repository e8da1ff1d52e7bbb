// qnlibs::animation::AnimationHelper: the process-wide animation driver. It owns the animation
// manager and one 30 ms window timer (id 1, on a message-only window of the thread that first asks
// for the helper) whose every tick updates the manager. The timer starts when the helper is created,
// on the first fade, and runs until the library unloads, whether or not animations exist; an idle
// tick only finds the manager's lists empty.
//
// GetInstance creates the helper on first use under a process-wide lock; both the helper and the
// lock are counted with interlocked operations and released at unload (ReleaseCreationLock, then
// ReleaseInstance).
// Thread: the user-interface thread (the timer's ticks arrive through its message loop).
#pragma once
#include <windows.h>

#include <afxmt.h>

#include "AnimationManager.h"
#include "ITimerListener.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"
#include "WindowsTimer.h"

namespace qnlibs::animation
{
class QNGUI_API AnimationHelper : public qnlibs::timing::ITimerListener
{
  public:
    enum
    {
        TimerID = 1,
        TimerPeriod = 30, // ms
    };

    AnimationHelper();
    AnimationHelper(const AnimationHelper&) = delete;
    AnimationHelper& operator=(const AnimationHelper&) = delete;
    ~AnimationHelper() override;

    // The process-wide helper, created on first use.
    static InterlockedSmartPointer<AnimationHelper> GetInstance();

    // Attributes
    SmartPointer<AnimationManager> GetManager() const { return m_spManager; }
    SmartPointer<qnlibs::timing::WindowsTimer> GetTimer() const { return m_spTimer; }

    // Overrides
    void OnTimer(const qnlibs::timing::TimerTickInfo* tick) override;

    // Load: creates the lock that guards the creation of the helper.
    static void InitProcessState();
    // Unload: releases the lock, then the helper (stopping its timer and destroying its window).
    static void ReleaseCreationLock();
    static void ReleaseInstance();

  private:
    SmartPointer<AnimationManager> m_spManager;
    SmartPointer<qnlibs::timing::WindowsTimer> m_spTimer;
};
} // namespace qnlibs::animation
