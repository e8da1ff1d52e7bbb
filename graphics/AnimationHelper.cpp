#include <windows.h>

#include "AnimationHelper.h"

namespace qnlibs::animation
{
namespace
{
// Held on the heap so that no static destructor touches windows while the DLL detaches: unload
// releases them explicitly (ReleaseCreationLock, ReleaseInstance).
InterlockedSmartPointer<AnimationHelper>& Instance()
{
    static auto* instance = new InterlockedSmartPointer<AnimationHelper>();
    return *instance;
}

InterlockedSmartPointer<CCriticalSection>& CreationLock()
{
    static auto* lock = new InterlockedSmartPointer<CCriticalSection>();
    return *lock;
}
} // namespace

AnimationHelper::AnimationHelper() : m_spManager(new AnimationManager()), m_spTimer(new qnlibs::timing::WindowsTimer())
{
    m_spTimer->RegisterListener(this);
    m_spTimer->SetPeriod(TimerPeriod);
    m_spTimer->Start(TimerID);
}

AnimationHelper::~AnimationHelper()
{
    if (m_spTimer)
    {
        m_spTimer->Stop();
        m_spTimer->UnregisterListener(this);
    }
    // The timer's window goes with the timer; then every animation still held goes with the manager.
    m_spTimer = SmartPointer<qnlibs::timing::WindowsTimer>();
    m_spManager = SmartPointer<AnimationManager>();
}

InterlockedSmartPointer<AnimationHelper> AnimationHelper::GetInstance()
{
    if (Instance())
        return Instance();
    if (!CreationLock())
        CreationLock() = InterlockedSmartPointer<CCriticalSection>(new CCriticalSection());
    InterlockedSmartPointer<CCriticalSection> lock = CreationLock();
    lock->Lock();
    if (!Instance())
        Instance() = InterlockedSmartPointer<AnimationHelper>(new AnimationHelper());
    lock->Unlock();
    return Instance();
}

void AnimationHelper::OnTimer(const qnlibs::timing::TimerTickInfo* tick)
{
    // The helper may be released by an animation's listener during the update.
    SmartPointer<AnimationManager> manager = m_spManager;
    if (manager)
        manager->Update(tick);
}

void AnimationHelper::InitProcessState()
{
    if (!CreationLock())
        CreationLock() = InterlockedSmartPointer<CCriticalSection>(new CCriticalSection());
}

void AnimationHelper::ReleaseCreationLock()
{
    CreationLock() = InterlockedSmartPointer<CCriticalSection>();
}

void AnimationHelper::ReleaseInstance()
{
    Instance() = InterlockedSmartPointer<AnimationHelper>();
}
} // namespace qnlibs::animation
