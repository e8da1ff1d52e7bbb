// The sweep's one battery of input, the same for every family: the pointer moves, clicks, double
// clicks, right clicks, turns the wheel and drags over each part of the control; the keyboard gives
// the control arrows, pages, Home, End, Return, Escape, Tab, Space, Delete and a letter; the focus
// comes and goes; the dialog is deactivated and activated again; the host sizes, moves, hides, shows,
// disables, enables, repaints and prints the control and runs its own operations on it; timers run.
//
// A step gives its input through the window system and the layer's pump, as a user and a host give it.
// Once the host destroyed, a step stops where it is and the battery gives nothing more. Popup menus
// and dialog boxes the input opens are answered by the battery's guard (an item chosen, then the menu
// or box ended), so that no step blocks.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SweepScenario.h"

namespace sweep
{
struct Step
{
    std::string name;
    // Answers whether the control reported success, for the host's operations that report any.
    std::function<std::optional<bool>(Subject&)> run;
};

// The battery for the subject: its parts (a grid over the control's window and the scenario's own
// points) fix the pointer's steps, its operations the host's.
std::vector<Step> Battery(Subject& subject);

// Pumps the thread's messages (through the layer's pump) for the time.
void PumpFor(DWORD milliseconds);

// Answers what would block the battery: while it lives, a popup menu of the thread gets Down and
// Return (an item chosen) and is ended if it stays, and a dialog box of the thread that the subject
// did not make is cancelled.
class ModalGuard
{
  public:
    explicit ModalGuard(HWND dialog);
    ~ModalGuard();
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR m_timer;
};
} // namespace sweep
