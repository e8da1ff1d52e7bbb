// The running test program started again as a child process that runs only the tests a filter names,
// for tests that need a process of their own (one that ends with a library loaded, or that finds its
// DLLs differently). The child learns its part from one environment variable set for it alone.
#pragma once
#include <windows.h>

#include <string>

namespace qntest
{
// The child's exit code (0 when its tests passed), or -1 when it could not be started or did not end
// within the time (it is ended then).
int RunThisProgramAgain(const std::string& filter, const char* variable, const std::string& value,
                        DWORD milliseconds = 60000);
// The variable's value in this process; empty when it is not set (the test then runs as a parent).
std::string ChildPart(const char* variable);
} // namespace qntest
