/*
 * Checks that CCriticalSection counts its owner's locks and that CSingleLock frees the section on
 * Unlock or at the end of its scope. The owner of a section can enter it again at will, so both
 * tests ask a second thread through OtherThreadCanEnter, which hands over the section and takes
 * back the answer in a Probe.
 */
#include <windows.h>

#include <afx.h>
#include <afxmt.h>

#include <gtest/gtest.h>

namespace
{
struct Probe
{
    CCriticalSection* pSection;
    BOOL bEntered;
};

// Whether another thread can take the section right now.
BOOL OtherThreadCanEnter(CCriticalSection& section)
{
    Probe probe = {&section, FALSE};
    HANDLE hThread = CreateThread(
        NULL, 0,
        [](LPVOID pParam) -> DWORD {
            Probe* p = static_cast<Probe*>(pParam);
            // Returns at once either way, so a held section gives FALSE instead of blocking the
            // thread.
            p->bEntered = TryEnterCriticalSection(&p->pSection->m_sect);
            if (p->bEntered)
                LeaveCriticalSection(&p->pSection->m_sect);
            return 0;
        },
        &probe, 0, NULL);
    WaitForSingleObject(hThread, 10000);
    CloseHandle(hThread);
    return probe.bEntered;
}
} // namespace

TEST(CCriticalSection, IsRecursiveForItsOwner)
{
    CCriticalSection section;
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.Lock()); // the owner may lock again without blocking
    section.Unlock();
    EXPECT_FALSE(OtherThreadCanEnter(section));
    section.Unlock();
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(CSingleLock, HoldsForItsScope)
{
    CCriticalSection section;
    {
        CSingleLock outer(&section, TRUE);
        EXPECT_TRUE(outer.IsLocked());
        {
            CSingleLock inner(&section);
            EXPECT_FALSE(inner.IsLocked());
            EXPECT_TRUE(inner.Lock());
            EXPECT_TRUE(inner.Lock()); // locking a held lock again does not count twice
        }
        EXPECT_FALSE(OtherThreadCanEnter(section));
        EXPECT_TRUE(outer.Unlock());
        EXPECT_FALSE(outer.IsLocked());
        EXPECT_TRUE(OtherThreadCanEnter(section));
        // Locked again so that the destructor, not Unlock, has to free the section for the check
        // after the scope.
        outer.Lock();
    }
    EXPECT_TRUE(OtherThreadCanEnter(section));
}
