// CQNRecursiveLock: a lock that the thread holding it may take again, for objects that are made and
// destroyed by the thousand (every property and listener list of every control owns one). It sets
// nothing up with the system and has nothing to free: making and destroying one costs no more than
// its few bytes, where a critical section is registered and unregistered with the process. Taking
// and giving it back calls nobody either: the holder's thread id is exchanged into one word. The
// lists take it for a few instructions at a time (a walk once at its start and once at its end; only
// the walks of timer threads hold it across their callbacks), so a thread that finds it held yields
// until the holder is done.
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
        for (unsigned tries = 0;; ++tries)
        {
            DWORD free = 0;
            if (m_owner.compare_exchange_weak(free, self, std::memory_order_acquire, std::memory_order_relaxed))
                break;
            // A holder on another thread: a short spin, then its time slices, then a wait that
            // leaves the processor to a holder that walks a list of listeners.
            if (tries < 64)
                YieldProcessor();
            else
                ::Sleep(tries < 128 ? 0 : 1);
        }
        m_depth = 1;
    }
    void Unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(0, std::memory_order_release);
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
    std::atomic<DWORD> m_owner{0}; // the holder's thread id; 0 when free
    unsigned m_depth = 0;          // the holder's Lock calls not yet undone
};
