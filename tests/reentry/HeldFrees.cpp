#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <vector>

#include "Faults.h"
#include "HeldFrees.h"
#include "Source/QNTreeListManager.h"

namespace reentry
{
namespace
{
using FreeFunction = void(__cdecl*)(void*);

struct Held
{
    void* block;
    size_t size;
};

FreeFunction g_free = nullptr;   // the C runtime's own
DWORD g_holdingThread = 0;       // the thread whose frees are held, while a HeldFrees lives
int g_holders = 0;
std::vector<Held>* g_held = nullptr; // made once, never freed: it outlives every row

// Tree elements come from pools: a deleted one goes back to its manager, not to free. They are held
// the same way, and go back to their managers when the row ends.
struct HeldElement
{
    QNTreeListManager* manager;
    QNTreeElement* element;
    size_t size;
};
std::vector<HeldElement>* g_heldElements = nullptr; // as g_held

// The tripwire: a message-only window that counts what reaches it.
HWND g_tripwire = nullptr;
int g_tripped = 0;
UINT g_firstTrip = 0;

LRESULT CALLBACK TripwireProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NCCREATE && message != WM_CREATE && message != WM_NCCALCSIZE && g_tripped++ == 0)
        g_firstTrip = message;
    if (message == WM_NCDESTROY)
        g_tripwire = nullptr;
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void MakeTripwire()
{
    if (g_tripwire && ::IsWindow(g_tripwire))
        return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &TripwireProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QnReentryTripwire";
    ::RegisterClassA(&windowClass);
    g_tripwire = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
    g_tripped = 0;
}

// Non-canonical addresses (bits 48 to 63 set apart from bit 47), different for every word, whose
// low half is the tripwire's handle.
std::uint64_t Pattern(size_t word)
{
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(g_tripwire));
    return 0xDEAD000000000000ull | (std::uint64_t(word & 0xFFF) << 32) | handle;
}

void FillWithPattern(void* block, size_t size)
{
    auto* words = static_cast<std::uint64_t*>(block);
    for (size_t w = 0; w < size / sizeof(std::uint64_t); ++w)
        words[w] = Pattern(w);
}

// The first word that is not the pattern's, or size when none.
size_t FirstWritten(const void* block, size_t size)
{
    const auto* words = static_cast<const std::uint64_t*>(block);
    for (size_t w = 0; w < size / sizeof(std::uint64_t); ++w)
    {
        if (words[w] != Pattern(w))
            return w * sizeof(std::uint64_t);
    }
    return size;
}

bool Holding()
{
    return g_holders != 0 && ::GetCurrentThreadId() == g_holdingThread;
}

void __cdecl HoldingFree(void* block)
{
    if (!block || !Holding())
    {
        g_free(block);
        return;
    }
    const size_t size = _msize(block);
    FillWithPattern(block, size);
    // The list's own growth frees its old array: not while it is being held.
    --g_holders;
    g_held->push_back({block, size});
    ++g_holders;
}

bool HoldingElementReturn(QNTreeListManager* manager, QNTreeElement* element, size_t size)
{
    if (!Holding())
        return false;
    FillWithPattern(element, size);
    --g_holders;
    g_heldElements->push_back({manager, element, size});
    ++g_holders;
    return true;
}

// Points the module's imports of `function` (from the DLL named, or from any with null) at the
// replacement; answers what the first slot pointed at before, null when there was none.
void* Redirect(HMODULE module, const char* dll, const char* function, void* replacement)
{
    void* original = nullptr;
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d)
    {
        if (dll && ::lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0)
            continue;
        const DWORD namesAt = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            if (!original)
                original = reinterpret_cast<void*>(slots->u1.Function);
            DWORD protection = 0;
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
        }
    }
    return original;
}

// The platform's controls (Wine's edit, list box, rich edit, date-time picker, list view, up-down)
// go on using the state they freed when their parent destroyed them inside one of their own
// notifications, whatever the library does: a plain control of the platform under the same host
// does it too. What they free while a HeldFrees lives is kept as it is, not filled, until the row
// ends, so that their own use of it goes unnoticed and harms no heap; the library's frees are held
// with the pattern.
using HeapFreeFunction = BOOL(WINAPI*)(HANDLE, DWORD, LPVOID);
using RtlFreeHeapFunction = BOOLEAN(NTAPI*)(HANDLE, ULONG, PVOID);
using LocalFreeFunction = HLOCAL(WINAPI*)(HLOCAL);

struct Kept
{
    enum class Way
    {
        HeapFree,
        RtlFreeHeap,
        Free,
        LocalFree,
    } way;
    HANDLE heap;
    DWORD flags;
    void* block;
};
std::vector<Kept>* g_kept = nullptr; // as g_held
HeapFreeFunction g_heapFree = nullptr;
RtlFreeHeapFunction g_rtlFreeHeap = nullptr;
FreeFunction g_platformFree = nullptr;
LocalFreeFunction g_localFree = nullptr;

void Keep(Kept kept)
{
    --g_holders;
    g_kept->push_back(kept);
    ++g_holders;
}

BOOL WINAPI KeepingHeapFree(HANDLE heap, DWORD flags, LPVOID block)
{
    if (!block || !Holding())
        return g_heapFree(heap, flags, block);
    Keep({Kept::Way::HeapFree, heap, flags, block});
    return TRUE;
}

BOOLEAN NTAPI KeepingRtlFreeHeap(HANDLE heap, ULONG flags, PVOID block)
{
    if (!block || !Holding())
        return g_rtlFreeHeap(heap, flags, block);
    Keep({Kept::Way::RtlFreeHeap, heap, flags, block});
    return TRUE;
}

void __cdecl KeepingFree(void* block)
{
    if (!block || !Holding())
        return g_platformFree(block);
    Keep({Kept::Way::Free, nullptr, 0, block});
}

HLOCAL WINAPI KeepingLocalFree(HLOCAL block)
{
    if (!block || !Holding())
        return g_localFree(block);
    Keep({Kept::Way::LocalFree, nullptr, 0, block});
    return nullptr;
}

template <class Fn> void RedirectTo(HMODULE module, const char* function, Fn replacement, Fn& original)
{
    void* was = Redirect(module, nullptr, function, reinterpret_cast<void*>(replacement));
    if (!original && was)
        original = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(was));
}

void RedirectPlatformModules()
{
    static std::vector<HMODULE> done;
    for (const char* name : {"user32.dll", "comctl32.dll", "riched20.dll", "msftedit.dll"})
    {
        HMODULE module = ::GetModuleHandleA(name);
        if (!module || std::find(done.begin(), done.end(), module) != done.end())
            continue;
        done.push_back(module);
        RedirectTo(module, "HeapFree", &KeepingHeapFree, g_heapFree);
        RedirectTo(module, "RtlFreeHeap", &KeepingRtlFreeHeap, g_rtlFreeHeap);
        RedirectTo(module, "free", &KeepingFree, g_platformFree);
        RedirectTo(module, "LocalFree", &KeepingLocalFree, g_localFree);
    }
}

void ReleaseKept()
{
    std::vector<Kept> kept;
    kept.swap(*g_kept);
    for (const Kept& k : kept)
    {
        switch (k.way)
        {
        case Kept::Way::HeapFree:
            g_heapFree(k.heap, k.flags, k.block);
            break;
        case Kept::Way::RtlFreeHeap:
            g_rtlFreeHeap(k.heap, k.flags, k.block);
            break;
        case Kept::Way::Free:
            g_platformFree(k.block);
            break;
        case Kept::Way::LocalFree:
            g_localFree(k.block);
            break;
        }
    }
}

// Every module of the build's folder, once each (DLLs loaded later are found on a later call).
void RedirectOwnModules()
{
    static std::vector<HMODULE> done;
    const std::string& folder = ProgramFolder();
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!::EnumProcessModules(::GetCurrentProcess(), modules, sizeof(modules), &bytes))
        return;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i)
    {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(modules[i], path, MAX_PATH);
        if (::_strnicmp(path, folder.c_str(), folder.size()) != 0)
            continue;
        bool seen = false;
        for (HMODULE module : done)
            seen = seen || module == modules[i];
        if (seen)
            continue;
        done.push_back(modules[i]);
        Redirect(modules[i], "msvcrt.dll", "free", reinterpret_cast<void*>(&HoldingFree));
    }
}
} // namespace

HeldFrees::HeldFrees()
{
    if (!g_free)
    {
        // Through the generic function type: the import's own type differs.
        g_free = reinterpret_cast<FreeFunction>(
            reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleA("msvcrt.dll"), "free")));
        g_held = new std::vector<Held>;
        g_held->reserve(4096);
        g_heldElements = new std::vector<HeldElement>;
        g_heldElements->reserve(1024);
        g_kept = new std::vector<Kept>;
        g_kept->reserve(1024);
        QNTreeListManager::SetReturnHookForTesting(&HoldingElementReturn);
    }
    RedirectOwnModules();
    RedirectPlatformModules();
    MakeTripwire();
    g_holdingThread = ::GetCurrentThreadId();
    ++g_holders;
}

HeldFrees::~HeldFrees()
{
    --g_holders;
}

size_t HeldFrees::Release()
{
    if (!g_held)
        return 0;
    std::vector<Held> held;
    held.swap(*g_held);
    for (const Held& h : held)
    {
        if (const size_t at = FirstWritten(h.block, h.size); at != h.size)
            ADD_FAILURE() << "a block of " << h.size << " bytes that the host's handler freed was written at byte " << at;
        g_free(h.block);
    }
    std::vector<HeldElement> elements;
    elements.swap(*g_heldElements);
    for (const HeldElement& e : elements)
    {
        if (const size_t at = FirstWritten(e.element, e.size); at != e.size)
            ADD_FAILURE() << "a tree element that the host's handler deleted was written at byte " << at;
        e.manager->FreeTreeElement(e.element);
    }
    ReleaseKept();
    if (g_tripped != 0)
        ADD_FAILURE() << g_tripped << " messages reached a window handle read from freed memory, the first 0x"
                      << std::hex << g_firstTrip;
    g_tripped = 0;
    return held.size() + elements.size();
}
} // namespace reentry
