// The sweep's host: one that listens wherever a control lets it and may destroy at any of its calls.
//
// Every call into host code the host can see counts: each listener interface that the control, its
// child controls, their drawers and the windows that come up for them accept (the host registers one
// listener that implements them all), the messages its dialog receives from them (WM_COMMAND,
// WM_NOTIFY, WM_*SCROLL, WM_CTLCOLOR*, the owner-drawing and menu messages, registered messages and
// everything from WM_USER on), and the virtual notifiers a scenario's host classes override (they call
// Call themselves). A run arms the host, gives the control the battery's input, and at the Nth call
// the host destroys as the run's kill says; anything the control tells after that is late.
//
// What the platform's own control sends after its window went (Wine's edit sends EN_CHANGE after the
// EN_UPDATE in which the host destroyed it) is not late either: the nearest sender on the stack is the
// platform control's window procedure, not the library. The same holds for a menu loop that finishes
// after the kill (the platform's menu code runs outside the stack the host sees): the items of the
// paint it began and its last messages to its owner come after the host's handler returned, whoever
// ended the loop; what the library's own menu object tells is late all the same.
//
// A message the control posted before the kill and that arrives after it is not late: the queue keeps
// it, as it keeps the platform's own controls' posted notifications. The host marks the queue at the
// kill and counts as late only what was queued after the mark, or sent.
//
// What the host frees from its kill on is held with the reentry pattern (HeldFrees) until the run
// ends, also what a reference count drops later, so that a read of it faults and a write shows.
// Thread: the test's user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HeldFrees.h"
#include "ReentryRows.h"

class CQN_ListenerAccu;

namespace sweep
{
// What the host destroys at its Nth call.
enum class Kill
{
    Window, // DestroyWindow on the control; the object stays until the run ends
    Object, // delete the control
    Dialog, // delete the dialog with the controls it holds
    Item,   // the tree list: delete the item the call reported
};
const char* KillName(Kill kill);
std::optional<Kill> KillByName(const std::string& name);

class AllListener;

class Host
{
  public:
    // One per program: the listener stays registered with whatever a run leaves behind.
    static Host& Get();

    // --- A run
    // Begins a run that destroys at call killAt (0: a run that only counts) by calling killer.
    void Begin(int killAt, Kill kill, std::function<void(Kill)> killer);
    // Calls (by name and the step they come in) at which the run does not kill even when they are
    // call killAt: the platform's own control faults by itself there. A run whose call killAt is
    // one of them ends without its kill.
    void Spare(std::function<bool(const std::string& call, const std::string& step)> spared) { m_spared = std::move(spared); }
    // From here on calls count (the set-up's calls do not).
    void Arm() { m_armed = true; }
    // Ends counting; what the kill held is released by Release.
    void Disarm() { m_armed = false; }
    // Frees what was held since the kill (failing the test for every block written meanwhile).
    void Release();

    bool Killed() const { return m_killed; }
    Kill KillKind() const { return m_kill; }
    bool Destroying() const { return m_destroying; }
    int Calls() const { return m_calls; }
    int Late() const { return m_late; }
    const std::string& FirstLate() const { return m_firstLate; }
    // Where the first late call came from (reentry::StackHere).
    const std::string& FirstLateStack() const { return m_firstLateStack; }
    const std::string& KilledAt() const { return m_killedAt; }
    // The names of the calls of a counting run, in order, and the battery's step each came in.
    const std::vector<std::string>& Names() const { return m_names; }
    const std::vector<std::string>& Steps() const { return m_steps; }
    // The battery's step that runs now.
    void SetStep(const std::string& step) { m_step = step; }

    // --- Calls into host code
    // A call the host sees; at the chosen one the host destroys. Answers whether the host still takes
    // calls (false while it destroys and after).
    bool Call(const std::string& what);
    // The item the next call reports (the tree list's notifications), for Kill::Item: an element of
    // the engine or a row object of the list box and view.
    struct Item
    {
        enum class Kind
        {
            None,
            Element, // QNTreeElement
            Row,     // CQN_QNTLCViewItem
        } kind = Kind::None;
        void* item = nullptr;
    };
    void Report(Item item) { m_reported = item; }
    const Item& Reported() const { return m_reported; }
    // Kill::Item: what the host deleted (the reported item, its subtree, their rows and elements). The
    // control lives on and its calls go on counting as the host's; only a call that reports one of
    // these afterwards is late.
    void ItemGone(const void* item) { m_goneItems.insert(item); }

    // --- Where the host listens
    // Every listener list of the object (a window object of the library) and of its drawer.
    void ListenTo(CWnd* object);
    // Every library window of the thread, children included: what came up since the last look.
    void ListenToWindows();
    // Registers with one list.
    void ListenTo(CQN_ListenerAccu* accu);

    // The dialog's hook: counts the messages that are host calls. Messages about `ignored` (a window
    // of the scenario that is not under test, such as the focus target) do not count.
    reentry::HostDialog::Hook MessageHook(HWND dialog, std::vector<HWND> ignored);
    // Whether the message to a host window is a call of the control's: the notification and drawing
    // messages, and the library's own.
    static bool IsHostCall(UINT message, WPARAM wParam, LPARAM lParam, HWND dialog,
                           const std::vector<HWND>& ignored);
    static std::string Describe(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    Host();
    // Whether the dialog's message came from the queue (posted) rather than sent.
    static bool Posted(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MarkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TakenFromQueue(int code, WPARAM wParam, LPARAM lParam);
    // Whether the message is one with which the platform's menu loop finishes: the selection and the
    // items of the paint it was making (drawn and measured for the owner), and what tells the owner the
    // loop ends, and the start of a loop the host ended as it began (killedAt WM_ENTERMENULOOP: the
    // owner's WM_INITMENU and the first popup; WM_INITMENU: the first popup). A loop the
    // control ended as the host destroyed it still finishes so; a loop that goes on idles and opens
    // popups, which stay late, and the library's menu object draws and tells.
    static bool MenuLoopWindsDown(UINT message, WPARAM wParam, LPARAM lParam, const std::string& killedAt);
    // Whether the nearest sender of the call being made is a window procedure of one of the platform's
    // controls (or a subclass one of them put on another window, as the up-down's on its buddy) rather
    // than code of the library.
    static bool SentByPlatformControl();

    std::unique_ptr<AllListener> m_listener;
    std::set<CQN_ListenerAccu*> m_registered; // in this run
    bool m_armed = false;
    bool m_destroying = false;
    bool m_killed = false;
    int m_killAt = 0;
    std::function<bool(const std::string&, const std::string&)> m_spared;
    Kill m_kill = Kill::Window;
    std::function<void(Kill)> m_killer;
    int m_calls = 0;
    int m_late = 0;
    std::string m_firstLate;
    std::string m_firstLateStack;
    std::string m_killedAt;
    std::vector<std::string> m_names;
    std::vector<std::string> m_steps;
    std::string m_step;
    Item m_reported;
    std::set<const void*> m_goneItems;
    HWND m_mark = nullptr;         // a message-only window: the queue's mark at the kill
    bool m_queuedBeforeKill = false; // the mark has not come back yet
    std::optional<reentry::HeldFrees> m_held;
};
} // namespace sweep
