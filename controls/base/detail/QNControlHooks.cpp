/*
 * Keeps the two test switches as plain unsynchronised globals; while no clock is set, the time
 * read falls through to timeGetTime, so normal runs see real time.
 */
#include <windows.h>

#include "QNControlHooks.h"

#include <mmsystem.h>

namespace qngui::controls::detail
{
namespace
{
ClockFn g_clock = nullptr;
bool g_failDataAllocation = false;
} // namespace

DWORD ControlClockNow()
{
    return g_clock ? g_clock() : timeGetTime();
}

void SetControlClockForTesting(ClockFn clock)
{
    g_clock = clock;
}

void FailControlDataAllocationForTesting(bool fail)
{
    g_failDataAllocation = fail;
}

bool IsControlDataAllocationFailing()
{
    return g_failDataAllocation;
}
} // namespace qngui::controls::detail
