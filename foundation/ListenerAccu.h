// CListenerAccu: the listeners of one interface I that an object tells about its events, kept in
// registration order without duplicates. The accumulator never owns or deletes a listener.
//
// One recursive lock (CQNRecursiveLock: nothing to set up, as every property of every control has a
// list) guards the list: registration, removal, clearing and copying take it. The emptiness test
// reads the count of listeners without it, so that a notification nobody listens to costs nothing.
// Two kinds of walk call the listeners: control notifications walk without the lock (WalkListeners),
// timer, animation and property-destruction notifications hold it for the whole walk
// (WalkListenersLocked).
//
// Listeners are called on every mouse move and every property change, so a walk neither allocates nor
// copies the list. It stays valid while a callback changes the list: removing a listener during a walk
// only empties its entry (a removed listener that has not been called yet is skipped), a listener
// registered during a walk is appended and reached by that walk, and emptied entries are squeezed out
// when the outermost walk ends. A callback may even destroy the accumulator: the running walks learn
// it through their stack frames and stop without touching the object again. A callback may also throw:
// the walk's record ends the walk on the way out (CWalkRecord), and the exception reaches the walker's
// caller with the list, its lock and the walks sound.
#pragma once
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

#include "QNLifeToken.h"
#include "QNRecursiveLock.h"

template <class I> class CListenerAccu
{
  public:
    CListenerAccu() = default;
    CListenerAccu(const CListenerAccu& other);
    virtual ~CListenerAccu();

    // Operations
    virtual void Clear();
    // A null pointer or one already registered is ignored; otherwise the listener goes to the end.
    virtual void RegisterListener(I* listener);
    virtual void UnregisterListener(I* listener);
    // Replaces the list by the other's listeners, in the other's order. Not virtual: a virtual
    // assignment would be hidden by the implicit one of every derived class.
    CListenerAccu& operator=(const CListenerAccu& other);

    // Attributes
    bool IsAccuListEmpty() const;

  private:
    // One per running walk, on the walker's stack.
    struct WalkFrame
    {
        WalkFrame* next = nullptr;
        bool alive = true;
    };

  protected:
    // The record of one running walk, on the walker's stack. Made, it links itself into the running
    // walks (one that holds the list lock takes the lock first); gone, it unlinks itself and gives the
    // lock back, however the walk ended: a callback that throws leaves the list as sound as one that
    // returns, and the exception goes on to the walker's caller. After a callback destroyed the
    // accumulator the record touches nothing.
    template <bool HoldsLock> class CWalkRecord
    {
      public:
        explicit CWalkRecord(CListenerAccu& accu) : m_accu(accu)
        {
            if constexpr (HoldsLock)
                accu.m_csList.Lock();
            accu.BeginWalk(m_frame);
        }
        ~CWalkRecord()
        {
            if (!m_frame.alive)
                return; // the list and its lock went with the accumulator
            m_accu.EndWalk(m_frame);
            if constexpr (HoldsLock)
                m_accu.m_csList.Unlock();
        }
        CWalkRecord(const CWalkRecord&) = delete;
        CWalkRecord& operator=(const CWalkRecord&) = delete;

        // Attributes
        // False once a callback destroyed the accumulator.
        bool AccuLives() const { return m_frame.alive; }

      private:
        CListenerAccu& m_accu;
        WalkFrame m_frame;
    };
    using CWalk = CWalkRecord<false>;

    // Calls call(I*) for every listener in registration order without the list lock; call answers
    // false to end the walk, and so does ends() after a call (asked only while the accumulator
    // lives). Answers false when a callback destroyed the accumulator: the caller must then not touch
    // the object any more.
    template <class Fn, class Ends> CQNGoesOn WalkListeners(Fn&& call, Ends&& ends)
    {
        CWalk walk(*this);
        return CallListeners(walk, call, ends);
    }
    template <class Fn> CQNGoesOn WalkListeners(Fn&& call)
    {
        return WalkListeners(call, [] { return false; });
    }

    // The same walk holding the list lock throughout; nested walks on one thread take it again.
    template <class Fn> CQNGoesOn WalkListenersLocked(Fn&& call)
    {
        CWalkRecord<true> walk(*this);
        return CallListeners(walk, call, [] { return false; });
    }

    // The calls of a walk whose record the caller made (a derived accumulator's record may undo more
    // at the walk's end); answers as WalkListeners.
    template <bool HoldsLock, class Fn, class Ends>
    CQNGoesOn CallListeners(const CWalkRecord<HoldsLock>& walk, Fn&& call, Ends&& ends)
    {
        // The size and the entries are read afresh on every step: the list may grow (and move) or
        // lose entries while a listener runs.
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
        {
            I* listener = m_listeners[i];
            if (!listener)
                continue;
            const bool goOn = call(listener);
            if (!walk.AccuLives())
                return false;
            if (!goOn || ends())
                break;
        }
        return true;
    }

  private:
    // Defined apart from the class like the operations: a walk (WalkListeners) is instantiated in the
    // program that walks, which then calls these from the exported instance.
    void BeginWalk(WalkFrame& frame);
    void EndWalk(WalkFrame& frame);
    // Caller holds the list lock.
    void ClearListeners();
    void AssignListeners(const CListenerAccu& other);

    std::vector<I*> m_listeners;   // null entries are listeners removed during a walk
    std::atomic<std::size_t> m_nLive{0}; // non-null entries; written under the lock
    bool m_bHoles = false;         // null entries wait for the end of the outermost walk
    WalkFrame* m_pWalks = nullptr; // running walks, innermost first
    mutable CQNRecursiveLock m_csList;
};

// The operations are defined apart from the class, not inline, so that an exported instance (the one
// over CQN_Listener, in the library) exports them.
template <class I> void CListenerAccu<I>::BeginWalk(WalkFrame& frame)
{
    CQNRecursiveLock::CScope lock(m_csList);
    frame.next = m_pWalks;
    m_pWalks = &frame;
}

template <class I> void CListenerAccu<I>::EndWalk(WalkFrame& frame)
{
    CQNRecursiveLock::CScope lock(m_csList);
    for (WalkFrame** link = &m_pWalks; *link; link = &(*link)->next)
    {
        if (*link == &frame)
        {
            *link = frame.next;
            break;
        }
    }
    if (!m_pWalks && m_bHoles)
    {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
        m_bHoles = false;
    }
}

template <class I> void CListenerAccu<I>::ClearListeners()
{
    if (m_pWalks)
    {
        std::fill(m_listeners.begin(), m_listeners.end(), nullptr);
        m_bHoles = !m_listeners.empty();
    }
    else
        m_listeners.clear();
    m_nLive.store(0, std::memory_order_relaxed);
}

template <class I> void CListenerAccu<I>::AssignListeners(const CListenerAccu& other)
{
    if (&other == this)
        return;
    // Own lock first, then the other's.
    CQNRecursiveLock::CScope own(m_csList);
    CQNRecursiveLock::CScope theirs(other.m_csList);
    ClearListeners();
    for (I* listener : other.m_listeners)
    {
        if (listener)
        {
            m_listeners.push_back(listener);
            m_nLive.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

template <class I> CListenerAccu<I>::CListenerAccu(const CListenerAccu& other)
{
    AssignListeners(other);
}

template <class I> CListenerAccu<I>::~CListenerAccu()
{
    CQNRecursiveLock::CScope lock(m_csList);
    for (WalkFrame* frame = m_pWalks; frame; frame = frame->next)
        frame->alive = false;
    m_pWalks = nullptr;
    m_listeners.clear();
    m_nLive.store(0, std::memory_order_relaxed);
}

template <class I> void CListenerAccu<I>::Clear()
{
    CQNRecursiveLock::CScope lock(m_csList);
    ClearListeners();
}

template <class I> void CListenerAccu<I>::RegisterListener(I* listener)
{
    if (!listener)
        return;
    CQNRecursiveLock::CScope lock(m_csList);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    m_nLive.fetch_add(1, std::memory_order_relaxed);
}

template <class I> void CListenerAccu<I>::UnregisterListener(I* listener)
{
    if (!listener)
        return;
    CQNRecursiveLock::CScope lock(m_csList);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_nLive.fetch_sub(1, std::memory_order_relaxed);
    if (m_pWalks)
    {
        *it = nullptr;
        m_bHoles = true;
    }
    else
        m_listeners.erase(it);
}

template <class I> CListenerAccu<I>& CListenerAccu<I>::operator=(const CListenerAccu& other)
{
    AssignListeners(other);
    return *this;
}

template <class I> bool CListenerAccu<I>::IsAccuListEmpty() const
{
    return m_nLive.load(std::memory_order_relaxed) == 0;
}
