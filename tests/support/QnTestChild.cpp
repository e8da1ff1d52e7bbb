/*
 * Starts the test program's own executable as a child process with a gtest filter and waits for
 * its exit code, handing it one environment variable that the child reads back through ChildPart.
 */
#include <windows.h>

#include "QnTestChild.h"

namespace qntest
{
int RunThisProgramAgain(const std::string& filter, const char* variable, const std::string& value,
                        DWORD milliseconds)
{
    char exe[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, exe, MAX_PATH))
        return -1;
    std::string command = std::string("\"") + exe + "\" --gtest_filter=" + filter;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // The child gets a copy of this process's environment when it is created, so the variable is
    // set just before and removed right after, whether or not the start succeeded.
    SetEnvironmentVariableA(variable, value.c_str());
    const BOOL started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(variable, nullptr);
    if (!started)
        return -1;
    const DWORD waited = WaitForSingleObject(process.hProcess, milliseconds);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return waited == WAIT_OBJECT_0 ? int(exitCode) : -1;
}

std::string ChildPart(const char* variable)
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(variable, value, MAX_PATH);
    // For a value too long for the buffer the call returns the size needed, which is not below
    // MAX_PATH, so such a value reads as empty.
    return length > 0 && length < MAX_PATH ? std::string(value, length) : std::string();
}
} // namespace qntest
