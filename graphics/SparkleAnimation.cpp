/*
 * Keeps three shared palette pictures alive through a count of living sparkle objects. Constructor
 * and destructor change the count and the picture slots inside a CPaletteGuard, which holds the
 * mutex for its scope. The mutex comes from PaletteLock, which makes it on first need, so objects
 * work even if CreatePaletteLock was not called before. Each object then keeps a plain pointer
 * into the shared slots.
 */
#include <windows.h>

#include "SparkleAnimation.h"

#include "QN_DIB.h"

namespace
{
const char* const kPaletteFiles[3] = {"Palette\\blend1.jpg", "Palette\\blend2.jpg", "Palette\\blend3.jpg"};

CQN_DIB* g_pPalettes[3] = {nullptr, nullptr, nullptr};
LONG g_nInstances = 0;
HANDLE volatile g_hPaletteLock = nullptr;

// The lock made at load; made here when a sparkle object comes first (the load did not run, or
// could not make it). Whoever loses the race closes its own.
HANDLE PaletteLock()
{
    HANDLE lock = g_hPaletteLock;
    if (lock)
        return lock;
    HANDLE made = CreateMutexA(nullptr, FALSE, nullptr);
    if (!made)
        return nullptr;
    lock = InterlockedCompareExchangePointer(&g_hPaletteLock, made, nullptr);
    if (lock)
    {
        CloseHandle(made);
        return lock;
    }
    return made;
}

class CPaletteGuard
{
  public:
    CPaletteGuard() : m_hLock(PaletteLock())
    {
        // Remembers whether the wait succeeded, so that the destructor releases the mutex only
        // after a successful wait.
        m_bOwned = m_hLock && WaitForSingleObject(m_hLock, INFINITE) == WAIT_OBJECT_0;
    }
    ~CPaletteGuard()
    {
        if (m_bOwned)
            ReleaseMutex(m_hLock);
    }
    CPaletteGuard(const CPaletteGuard&) = delete;
    CPaletteGuard& operator=(const CPaletteGuard&) = delete;

  private:
    HANDLE m_hLock;
    bool m_bOwned;
};
} // namespace

CSparkleAnimation::CSparkleAnimation(int palette)
{
    {
        CPaletteGuard guard;
        if (++g_nInstances == 1)
        {
            for (int i = 0; i < 3; ++i)
            {
                if (g_pPalettes[i])
                    continue;
                CQN_DIB* picture = new CQN_DIB();
                if (picture->LoadGraphics(kPaletteFiles[i], qnlibs::graphics::ePixelFormat32Premultiplied))
                    g_pPalettes[i] = picture;
                else
                    delete picture;
            }
        }
    }
    // Read after the guard is gone: this object is already counted, so another object's destructor
    // does not bring the count to 0 and free the picture.
    m_pPalette = g_pPalettes[palette == 2 ? 1 : palette == 3 ? 2 : 0];
}

CSparkleAnimation::~CSparkleAnimation()
{
    CPaletteGuard guard;
    if (--g_nInstances == 0)
    {
        for (CQN_DIB*& picture : g_pPalettes)
        {
            delete picture;
            // The constructor skips slots that are not null, so a stale pointer here would stop
            // the next first object from loading.
            picture = nullptr;
        }
    }
}

CQN_DIB* CSparkleAnimation::GetSharedPalette(int palette)
{
    return palette >= 1 && palette <= 3 ? g_pPalettes[palette - 1] : nullptr;
}

void CSparkleAnimation::CreatePaletteLock()
{
    PaletteLock();
}

void CSparkleAnimation::ClosePaletteLock()
{
    HANDLE lock = InterlockedExchangePointer(&g_hPaletteLock, nullptr);
    if (lock)
        CloseHandle(lock);
}
