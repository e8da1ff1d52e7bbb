#include <windows.h>

#include "AnimationHelper.h"

namespace qnlibs::animation
{
namespace
{
// Held on the heap so that no static destructor touches windows while the DLL detaches: unload
// releases them explicitly (ReleaseCreationLock, ReleaseInstance), holders and all, so that a host
// that loads and frees the library again and again does not collect them.
InterlockedSmartPointer<AnimationHelper>* g_instance = nullptr;
InterlockedSmartPointer<CCriticalSection>* g_creationLock = nullptr;

InterlockedSmartPointer<AnimationHelper>& Instance()
{
    if (!g_instance)
        g_instance = new InterlockedSmartPointer<AnimationHelper>();
    return *g_instance;
}

InterlockedSmartPointer<CCriticalSection>& CreationLock()
{
    if (!g_creationLock)
        g_creationLock = new InterlockedSmartPointer<CCriticalSection>();
    return *g_creationLock;
}

// Empties the holder first: what the release runs may still look at it.
template <class T> void ReleaseHolder(InterlockedSmartPointer<T>*& holder)
{
    if (!holder)
        return;
    *holder = InterlockedSmartPointer<T>();
    delete holder;
    holder = nullptr;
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
    ReleaseHolder(g_creationLock);
}

void AnimationHelper::ReleaseInstance()
{
    ReleaseHolder(g_instance);
}
} // namespace qnlibs::animation
