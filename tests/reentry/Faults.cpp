/*
 * Counts access violations from a vectored exception handler and describes the first one as module
 * offsets. Making a FaultCount clears the file-level counters and then installs CountFault;
 * destroying it takes the handler out again. In between, CountFault filters each exception, counts
 * it, and for the first one stores the place and the unwound stack that the accessors read back.
 * StackHere uses the same unwinder outside any fault.
 */
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "Faults.h"

namespace reentry
{
const std::string& ProgramFolder()
{
    static const std::string folder = [] {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string whole(path);
        // The trailing separator stays, so "C:\t\run.exe" gives "C:\t\" and a prefix test cannot
        // match a sibling such as "C:\t2\".
        return whole.substr(0, whole.find_last_of("\\/") + 1);
    }();
    return folder;
}

namespace
{
LONG g_faults = 0;
FaultsCounted g_counted = FaultsCounted::All;
char g_firstAt[160] = {};
std::string* g_firstStack = nullptr; // made once, never freed

// The module of the address and its path; false when none holds it.
bool ModuleOf(const void* address, HMODULE& module, char (&path)[MAX_PATH])
{
    module = nullptr;
    // The reference count is left unchanged, so no FreeLibrary is owed for the handle.
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &module) ||
        !module)
        return false;
    return ::GetModuleFileNameA(module, path, MAX_PATH) != 0;
}

// "module+0xoffset" of a code address.
std::string Where(const void* address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    char text[MAX_PATH + 32];
    if (!ModuleOf(address, module, path))
    {
        std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
        return text;
    }
    const char* name = std::strrchr(path, '\\');
    // The offset is taken from the load address: 0x180001234 in a module at 0x180000000 ends in
    // "+0x1234".
    std::snprintf(text, sizeof(text), "%s+0x%llx", name ? name + 1 : path,
                  static_cast<unsigned long long>(static_cast<const char*>(address) -
                                                  reinterpret_cast<const char*>(module)));
    return text;
}

// Unwinds from the context outwards.
std::string StackFrom(CONTEXT context, int frames)
{
    std::string stack;
    for (int i = 0; i < frames && context.Rip; ++i)
    {
        stack += "      " + Where(reinterpret_cast<const void*>(context.Rip)) + "\n";
        DWORD64 base = 0;
        RUNTIME_FUNCTION* function = ::RtlLookupFunctionEntry(context.Rip, &base, nullptr);
        if (!function)
        {
            // A leaf function: its return address is on top of the stack.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 frame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &frame, nullptr);
    }
    return stack;
}

LONG CALLBACK CountFault(EXCEPTION_POINTERS* info)
{
    if (!info || !info->ExceptionRecord || info->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    const void* address = info->ExceptionRecord->ExceptionAddress;
    HMODULE module = nullptr;
    char path[MAX_PATH] = {};
    const bool known = ModuleOf(address, module, path);
    const bool ours = known && ::_strnicmp(path, ProgramFolder().c_str(), ProgramFolder().size()) == 0;
    if (g_counted == FaultsCounted::Library && !ours)
        return EXCEPTION_CONTINUE_SEARCH;
    // The count rises before the stack is walked, so a fault raised by the walk itself is counted
    // but does not start another walk.
    if (g_faults++ == 0)
    {
        std::snprintf(g_firstAt, sizeof(g_firstAt), "%s", Where(address).c_str());
        if (info->ContextRecord)
            *g_firstStack = StackFrom(*info->ContextRecord, 24);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}
} // namespace

std::string StackHere(int frames)
{
    CONTEXT context = {};
    ::RtlCaptureContext(&context);
    // One frame more than asked for: with 2, three are walked and the innermost is dropped below.
    std::string stack = StackFrom(context, frames + 1);
    // Not this function itself.
    const size_t first = stack.find('\n');
    return first == std::string::npos ? std::string() : stack.substr(first + 1);
}

FaultCount::FaultCount(FaultsCounted counted)
{
    // Made before the handler goes in, since CountFault writes through this pointer without a
    // check.
    if (!g_firstStack)
        g_firstStack = new std::string;
    g_faults = 0;
    g_counted = counted;
    g_firstAt[0] = 0;
    g_firstStack->clear();
    m_handler = ::AddVectoredExceptionHandler(1, &CountFault);
}

FaultCount::~FaultCount()
{
    if (m_handler)
        ::RemoveVectoredExceptionHandler(m_handler);
}

LONG FaultCount::Faults() const
{
    return g_faults;
}

const char* FaultCount::FirstAt() const
{
    return g_firstAt;
}

// The string is shared by all counts: the next FaultCount made clears it, so copy it to keep it
// longer.
const std::string& FaultCount::FirstStack() const
{
    return *g_firstStack;
}
} // namespace reentry
