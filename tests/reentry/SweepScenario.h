// A scenario of the sweep: a control family on a host dialog, made once per option set, given the
// shared battery of input (SweepBattery) by a host that destroys at every one of its calls in turn.
//
// A family's file makes its control on the subject's scene, tells the host where to listen (the
// control, its children and drawers are found by themselves; a host class that overrides the
// control's virtual notifiers calls Host::Call in each), names the points over the control's parts
// where the pointer goes besides a grid over its window, and lists the host's own operations on it.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Faults.h"
#include "ReentryRows.h"
#include "SweepHost.h"

namespace sweep
{
struct Subject;

// An operation of the host's own on the control (a setter, an insertion, a removal), given the
// subject; it answers whether the control reported success, where it reports any. An operation must
// not touch the control once the host destroyed it (Host::Killed).
struct HostOp
{
    std::string name;
    std::function<std::optional<bool>(Subject&)> run;
};

// What a scenario made.
struct Subject
{
    Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // The host's dialog and the controls deleted with it (last made first).
    reentry::Scene scene;
    // The control under test: Kill::Object deletes it, Kill::Window destroys its window. Null once
    // deleted.
    CWnd* control = nullptr;
    // The window that takes the focus away from the control: a plain button of the platform, on the
    // dialog; its messages are no host calls.
    HWND focusTarget = nullptr;
    // Points in the dialog's client area over the parts of the control (a thumb, an arrow, a drop
    // button, a row) where the battery's pointer goes, besides a grid over the control's window.
    std::vector<POINT> parts;
    // Whether the pointer goes to the thread's topmost window at a part, also a window of its own
    // (the control itself when it is a top-level window, a popup it opened) rather than only to the
    // dialog's children. Parts stay in the dialog's client coordinates, and may lie outside it.
    bool pointerOverPopups = false;
    // The host's own operations, run by the battery in turn.
    std::vector<HostOp> ops;
    // The host's kills where the scene's do not fit (Kill::Item always, a control that is a dialog).
    std::function<void(Kill)> kill;
    // What ends the scenario where the scene's Finish does not fit (run with the host disarmed).
    std::function<void()> finish;
    // What the host reads of a message to its dialog before it hears it (the item a tree list's
    // notification names, for Kill::Item).
    std::function<void(UINT, WPARAM, LPARAM)> reports;
    // The host's own handling of a message to its dialog once it heard it and destroyed nothing (the
    // notifications a host forwards to the tree list's view); true when it answered the message.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> handles;

    // The scene's kill, for a scenario's own kill to fall back on.
    void DestroyAsScene(Kill how);
};

// A run the sample always makes: the host destroys at the `occurrence`th call named `call` (in a
// step whose name begins with `step`, when given). A fault the long mode found stays fixed this way,
// wherever the battery's changes move the call.
struct Pin
{
    std::string call;
    Kill kill;
    std::string step;
    int occurrence = 1;
};

// A call at which the platform's own control faults by itself when the host kills there (it goes on
// over the state the kill freed): no run kills at that call in a step whose name begins with `step`.
struct PlatformFault
{
    std::string call;
    std::string step;
};

// The control id a scenario's control takes.
constexpr UINT kSubjectId = 501;

// The subject's control as its class.
template <class Control> Control* As(Subject& subject)
{
    return static_cast<Control*>(subject.control);
}

struct Scenario
{
    std::string family;             // "Edit", "Fader", ... (letters and digits)
    std::vector<std::string> sets;  // the option sets, by name (letters and digits); one at least
    std::vector<Kill> kills = {Kill::Window, Kill::Object, Kill::Dialog};
    // Which access violations fail a run (see FaultsCounted).
    reentry::FaultsCounted faults = reentry::FaultsCounted::All;
    // Makes the control on the subject's scene with the option set of that index; the host listens
    // to every library window of the thread by itself afterwards.
    std::function<void(Subject&, int set)> make;
    // Runs the sample always makes, per option set (by its index).
    std::vector<std::pair<int, Pin>> pins;
    // Calls no run of any option set kills at (the scenario says why).
    std::vector<PlatformFault> platformFaults = {};
};

// The families, by group, each group from its own file (Sweep<Group>Scenarios.cpp).
void AddValueScenarios(std::vector<Scenario>& scenarios); // buttons, labels, tool tips, value controls
void AddPickerScenarios(std::vector<Scenario>& scenarios); // point field, colour wheel, table and frame
void AddInputScenarios(std::vector<Scenario>& scenarios); // input, list and menu controls
// the controls built on the platform's list view, rich edit, tabs and status bar; the combined fader
void AddPlatformScenarios(std::vector<Scenario>& scenarios);
void AddTreeScenarios(std::vector<Scenario>& scenarios);  // the tree list
void AddSkinScenarios(std::vector<Scenario>& scenarios);  // skinned dialogs, drop-downs, the factory
} // namespace sweep
