// CQN_ListenerAccu: the listener accumulator of every notifying class of the library. Listeners are
// held as CQN_Listener pointers with a message mask each (0, or no mask at all, selects every
// notification) and a busy flag that keeps a notification from being re-entered.
//
// Derived accumulators add one notifier per event, all built the same way: nothing happens while the
// event is busy or no listener is registered; otherwise the event is marked busy, every listener whose
// mask selects the event and that implements the event's interface is called in registration order,
// and the mark is cleared (also when a listener throws: the exception reaches the notifier's caller
// and the event is delivered again next time). Every notifier answers whether its caller may go on
// (QNLifeToken.h states the rule): false once a listener deleted the object or destroyed the window
// it named with EndNotificationsWithWindow. "Shared" accumulators mark every event busy through the
// one flag here; others keep a busy bit per event. The walk holds no lock (see CListenerAccu for what callbacks may
// do to the list meanwhile); masks are kept apart from the list and survive unregistration.
//
// Thread: the user-interface thread. Registering from another thread while a notification runs is
// not supported.
#pragma once
#include <windows.h>

#include <vector>

#include "ListenerAccu.h"
#include "QNGUIExport.h"
#include "QN_Listener.h"

// The list over CQN_Listener is compiled once, in the library, and exported with it: hosts that derive
// their own accumulators or hold the base use the library's code.
extern template class QNGUI_API CListenerAccu<CQN_Listener>;

class QNGUI_API CQN_ListenerAccu : public CListenerAccu<CQN_Listener>
{
  public:
    CQN_ListenerAccu();
    CQN_ListenerAccu(const CQN_ListenerAccu& other);
    ~CQN_ListenerAccu() override;

    // Copies the listeners and the message masks. The busy state is not copied: a copy made inside a
    // notification would otherwise drop that event forever.
    CQN_ListenerAccu& operator=(const CQN_ListenerAccu& other);

    // Operations
    // Records the mask, then registers; registering again only updates the mask.
    void registerListener(CQN_Listener* listener, long mask);
    // Unregisters; the listener's mask stays recorded.
    void unregisterListener(CQN_Listener* listener);
    // Updates an existing entry (also to 0); a new entry is made only for a non-zero mask.
    void setMessageMask(CQN_Listener* listener, long mask);
    // The recorded mask; 0 for a null pointer or a listener without an entry.
    long getMessageMask(CQN_Listener* listener) const;

    // A control that is a window names its handle: a notification that began while the window was
    // there ends when a listener destroys the window, and answers false like one whose listener
    // deleted the control. Without a name only the accumulator's end ends a notification. A drawer's
    // lists are named by the control that owns the drawer (the handle must outlive the list).
    void EndNotificationsWithWindow(const HWND& window) { m_phWnd = &window; }

  protected:

    // Calls call(Iface*) for every listener whose mask is 0 or holds `bit` and that implements Iface,
    // in registration order; call answers false to end the walk. Answers whether the caller may go
    // on: false when a callback destroyed the accumulator or the named window.
    template <class Iface, class Fn> CQNGoesOn ForEachListener(long bit, Fn&& call)
    {
        const HWND* window = WatchedWindow();
        CWalk walk(*this);
        return Walk<Iface>(walk, bit, window, call) && !Lost(window);
    }

    // ForEachListener with `busyBit` of `busy` set while the walk runs. The walk's end clears it,
    // however the walk ends (a callback that throws included), unless the busy word went with the
    // accumulator. A busy bit of 0 marks nothing (a nested walk that leaves the bit to the walk it
    // runs inside).
    template <class Iface, class Word, class Fn>
    CQNGoesOn ForEachListenerMarked(Word& busy, Word busyBit, long maskBit, Fn&& call)
    {
        const HWND* window = WatchedWindow();
        CWalk walk(*this);
        const CBusyMark<Word> mark(walk, busy, busyBit);
        return Walk<Iface>(walk, maskBit, window, call) && !Lost(window);
    }

    // The notifier pattern over a busy word: `busyBit` of `busy` marks the event as running; while it
    // is busy, or no listener is registered, nobody is called. Answers whether the caller may go on,
    // as ForEachListener.
    template <class Iface, class Word, class Fn> CQNGoesOn Notify(Word& busy, Word busyBit, long maskBit, Fn&& call)
    {
        if ((busy & busyBit) != 0 || IsAccuListEmpty())
            return true;
        return ForEachListenerMarked<Iface>(busy, busyBit, maskBit, call);
    }

    // Implementation
    BYTE m_bBusy; // the flag of accumulators whose events share one busy state

  private:
    // The named window when it is there now; null otherwise.
    const HWND* WatchedWindow() const { return m_phWnd && *m_phWnd ? m_phWnd : nullptr; }
    static bool Lost(const HWND* window) { return window && !*window; }
    // The busy mark of a walk: sets the bit as the walk begins and clears it as the walk ends, while
    // the accumulator (and with it the busy word) lives. An object apart from the walk's record, whose
    // address the list keeps: this one stays in registers.
    template <class Word> class CBusyMark
    {
      public:
        CBusyMark(const CWalk& walk, Word& busy, Word bit) : m_walk(walk), m_busy(busy), m_bit(bit) { busy |= bit; }
        ~CBusyMark()
        {
            if (m_walk.AccuLives())
                m_busy &= static_cast<Word>(~m_bit);
        }
        CBusyMark(const CBusyMark&) = delete;
        CBusyMark& operator=(const CBusyMark&) = delete;

      private:
        const CWalk& m_walk;
        Word& m_busy;
        Word m_bit;
    };

    // Answers false only when a callback destroyed the accumulator.
    template <class Iface, class Fn> bool Walk(const CWalk& walk, long bit, const HWND* window, Fn&& call)
    {
        return CallListeners(
            walk,
            [&](CQN_Listener* listener) {
                const long mask = getMessageMask(listener);
                if (mask != 0 && (mask & bit) == 0)
                    return true;
                Iface* target = dynamic_cast<Iface*>(listener);
                return target ? call(target) : true;
            },
            [window] { return Lost(window); });
    }

    struct SMessageMask
    {
        CQN_Listener* listener;
        long mask;
    };
    std::vector<SMessageMask> m_messageMasks;
    const HWND* m_phWnd = nullptr; // the owner's window handle; never copied
};
