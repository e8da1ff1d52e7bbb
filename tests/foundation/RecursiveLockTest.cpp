// The recursive lock under the listener lists: its holder takes it again, and another thread waits
// until the holder's last Unlock.
#include <windows.h>

#include <atomic>
#include <gtest/gtest.h>

#include "QNRecursiveLock.h"

namespace
{
struct SContender
{
    CQNRecursiveLock* lock = nullptr;
    std::atomic<bool> entered{false};

    static DWORD WINAPI Run(void* parameter)
    {
        auto* self = static_cast<SContender*>(parameter);
        CQNRecursiveLock::CScope held(*self->lock);
        self->entered = true;
        return 0;
    }
};
} // namespace

TEST(RecursiveLock, TheHolderTakesItAgainAndAnotherThreadWaitsForItsLastUnlock)
{
    CQNRecursiveLock lock;
    lock.Lock();
    lock.Lock(); // the holder again: no deadlock
    SContender contender;
    contender.lock = &lock;
    HANDLE thread = ::CreateThread(nullptr, 0, &SContender::Run, &contender, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The other thread cannot have it while the holder holds it at any depth.
    EXPECT_EQ(::WaitForSingleObject(thread, 200), DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(contender.entered);
    lock.Unlock();
    EXPECT_EQ(::WaitForSingleObject(thread, 200), DWORD(WAIT_TIMEOUT));
    EXPECT_FALSE(contender.entered);
    lock.Unlock();
    EXPECT_EQ(::WaitForSingleObject(thread, 10000), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(contender.entered);
    ::CloseHandle(thread);
    // Free again: the holder's thread takes it at once and gives it back.
    CQNRecursiveLock::CScope again(lock);
}
