// Seams through which tests reach what the controls otherwise take from the system: the clock that
// timed control behaviour reads (scrolling pauses, level-meter recoil, spring faders), and a failing
// allocation of the control data block. Not part of the documented interface; hosts leave them alone.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qngui::controls::detail
{
using ClockFn = DWORD (*)();

// Milliseconds as timeGetTime counts them, or as the clock set for a test answers.
QNGUI_API DWORD ControlClockNow();
// A null clock restores timeGetTime.
QNGUI_API void SetControlClockForTesting(ClockFn clock);

// While set, every control constructed gets no data block, as when its allocation fails.
QNGUI_API void FailControlDataAllocationForTesting(bool fail);
QNGUI_API bool IsControlDataAllocationFailing();
} // namespace qngui::controls::detail
