// What the leak loops of the control tests watch: the layer's GDI counters, the process's handles
// and the thread's windows, counted before and after a thousand cycles.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>

namespace qntest
{
struct ResourceCounts
{
    AFX_GDI_COUNTS gdi;
    DWORD handles;
    int windows;
};

// Dispatches what is pending first, so that posted clean-ups have run.
ResourceCounts CountResources();
// Every counter as it was; the failure names each one that moved.
::testing::AssertionResult SameResources(const ResourceCounts& before, const ResourceCounts& after);
} // namespace qntest
