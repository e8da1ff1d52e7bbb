// DesktopWindowManager: what a program needs to know about desktop composition before it sizes a
// window whose frame the composition draws: whether the desktop is composed, and the rectangle the
// window's visible frame covers on the screen (larger than the window rectangle under composition,
// which leaves room for shadows).
//
// Both answers come from the system's desktop window manager library, looked up at every call in the
// system folder, so the answers follow a composition switched on or off while the program runs. No
// such library, or a call that fails, answers false.
// Thread: any.
#pragma once
#include <windows.h>

#ifdef GLAZIER_BUILDING
#define GLAZIER_API __declspec(dllexport)
#else
#define GLAZIER_API __declspec(dllimport)
#endif

class GLAZIER_API DesktopWindowManager
{
  public:
    // true only when the system says the desktop is composed right now.
    static bool IsDesktopWindowManagerAvailable();
    // The window's extended frame bounds in screen coordinates; false, with *bounds unchanged, for a
    // null argument or when the system cannot tell (no composition library, no such window, the
    // attribute not supported).
    static bool GetExtendedFrameBounds(HWND window, RECT* bounds);
};
