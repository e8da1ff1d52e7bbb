#include <windows.h>

#include "GdiPlusStandIn.h"

#include <cstring>
#include <gdiplus.h>
#include <map>

namespace loadtest
{
namespace
{
using StartupFn = Gdiplus::Status(WINAPI*)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                           Gdiplus::GdiplusStartupOutput*);
using ShutdownFn = void(WINAPI*)(ULONG_PTR);

// A suppressed start, hook, unhook and shutdown on one thread leave starts, hooks, unhooks and
// shutdowns at 1 and the other counts at 0.
SGdiPlusSeen g_seen;
StartupFn g_startup = nullptr;
ShutdownFn g_shutdown = nullptr;
Gdiplus::NotificationHookProc g_hook = nullptr;
Gdiplus::NotificationUnhookProc g_unhook = nullptr;
// Holds the thread of the latest hook call only; UnhookStandIn compares against it.
DWORD g_hookThread = 0;

struct SBackgroundThread
{
    HANDLE thread;
    HANDLE stop;
};
std::map<ULONG_PTR, SBackgroundThread> g_threads;

DWORD WINAPI BackgroundThread(void* stop)
{
    WaitForSingleObject(static_cast<HANDLE>(stop), INFINITE);
    return 0;
}

Gdiplus::Status WINAPI HookStandIn(ULONG_PTR* token)
{
    ++g_seen.hooks;
    g_hookThread = GetCurrentThreadId();
    return g_hook(token);
}

void WINAPI UnhookStandIn(ULONG_PTR token)
{
    ++g_seen.unhooks;
    if (GetCurrentThreadId() != g_hookThread)
        ++g_seen.unhooksOnAnotherThread;
    g_unhook(token);
}

Gdiplus::Status WINAPI StartupStandIn(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                      Gdiplus::GdiplusStartupOutput* output)
{
    const Gdiplus::Status status = g_startup(token, input, output);
    // A failed start is not counted and gets no thread, so g_threads holds only tokens that GDI+
    // gave out.
    if (status != Gdiplus::Ok || !input)
        return status;
    ++g_seen.starts;
    if (input->SuppressBackgroundThread)
    {
        if (output && output->NotificationHook && output->NotificationUnhook)
        {
            g_hook = output->NotificationHook;
            g_unhook = output->NotificationUnhook;
            output->NotificationHook = HookStandIn;
            output->NotificationUnhook = UnhookStandIn;
        }
        return status;
    }
    const HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, BackgroundThread, stop, 0, nullptr);
    g_threads[*token] = {thread, stop};
    ++g_seen.backgroundThreads;
    return status;
}

void WINAPI ShutdownStandIn(ULONG_PTR token)
{
    ++g_seen.shutdowns;
    const auto found = g_threads.find(token);
    if (found != g_threads.end())
    {
        // The thread sleeps until this event is set, so signalling has to come before the wait.
        SetEvent(found->second.stop);
        if (WaitForSingleObject(found->second.thread, 2000) != WAIT_OBJECT_0)
            ++g_seen.waitsInVain;
        CloseHandle(found->second.thread);
        CloseHandle(found->second.stop);
        g_threads.erase(found);
    }
    g_shutdown(token);
}

// Points the module's import of `name` from `dll` at `replacement`; answers the import's former target.
ULONG_PTR ReplaceImport(HMODULE module, const char* dll, const char* name, ULONG_PTR replacement)
{
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return 0;
    // Addresses in the headers are offsets from the module's base; a descriptor with a zero Name
    // ends the list.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
    {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0)
            continue;
        // The loader overwrites the FirstThunk entries with function addresses, so names come from
        // the parallel original table, and both pointers advance together.
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            // An import by ordinal carries a number instead of an offset to a name, so it must not
            // be followed.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            DWORD protection = 0;
            // The import table may be read-only once loaded, so the slot is made writable for the
            // exchange and then gets its old protection back.
            if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection))
                return 0;
            const ULONG_PTR former = slots->u1.Function;
            slots->u1.Function = replacement;
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
            return former;
        }
    }
    return 0;
}
} // namespace

bool WatchGdiPlus(HMODULE module)
{
    g_seen = SGdiPlusSeen();
    const ULONG_PTR startup =
        ReplaceImport(module, "gdiplus.dll", "GdiplusStartup", reinterpret_cast<ULONG_PTR>(&StartupStandIn));
    const ULONG_PTR shutdown =
        ReplaceImport(module, "gdiplus.dll", "GdiplusShutdown", reinterpret_cast<ULONG_PTR>(&ShutdownStandIn));
    // A module watched twice keeps GDI+'s own functions behind the stand-ins.
    if (startup && startup != reinterpret_cast<ULONG_PTR>(&StartupStandIn))
        g_startup = reinterpret_cast<StartupFn>(startup);
    if (shutdown && shutdown != reinterpret_cast<ULONG_PTR>(&ShutdownStandIn))
        g_shutdown = reinterpret_cast<ShutdownFn>(shutdown);
    return startup && shutdown;
}

// The reference shows live counts, which the next WatchGdiPlus sets back to zero.
const SGdiPlusSeen& GdiPlusSeen()
{
    return g_seen;
}
} // namespace loadtest
