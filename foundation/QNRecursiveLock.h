// CQNRecursiveLock: a lock that the thread holding it may take again, for objects that are made and
// destroyed by the thousand (every property and listener list of every control owns one). It sets
// nothing up with the system and has nothing to free: making and destroying one costs no more than
// its few bytes, where a critical section is registered and unregistered with the process.
//
// Lock and Unlock pair up; a thread that took the lock n times holds it until its n-th Unlock.
// CQNRecursiveLock::CScope holds it for a scope. Not copyable: a copy of an object that owns a lock
// makes a new, free one.
#pragma once
#include <windows.h>

#include <atomic>

class CQNRecursiveLock
{
  public:
    CQNRecursiveLock() = default;
    CQNRecursiveLock(const CQNRecursiveLock&) = delete;
    CQNRecursiveLock& operator=(const CQNRecursiveLock&) = delete;

    // Operations
    void Lock()
    {
        const DWORD self = ::GetCurrentThreadId();
        // Only the holder can find its own id here, so the relaxed read cannot misjudge.
        if (m_owner.load(std::memory_order_relaxed) == self)
        {
            ++m_depth;
            return;
        }
        ::AcquireSRWLockExclusive(&m_lock);
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }
    void Unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(0, std::memory_order_relaxed);
        ::ReleaseSRWLockExclusive(&m_lock);
    }

    // Holds the lock from construction to destruction.
    class CScope
    {
      public:
        explicit CScope(CQNRecursiveLock& lock) : m_lock(lock) { m_lock.Lock(); }
        ~CScope() { m_lock.Unlock(); }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

      private:
        CQNRecursiveLock& m_lock;
    };

  private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::atomic<DWORD> m_owner{0}; // the holder's thread id; 0 when free
    unsigned m_depth = 0;          // the holder's Lock calls not yet undone
};
