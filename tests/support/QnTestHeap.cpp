#include <windows.h>

#include "QnTestHeap.h"

#include <cstdlib>
#include <vector>

namespace qntest
{
namespace
{
std::vector<HANDLE> ProcessHeaps()
{
    std::vector<HANDLE> heaps(64);
    for (;;)
    {
        DWORD n = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (n <= heaps.size())
        {
            heaps.resize(n);
            return heaps;
        }
        heaps.resize(n + 16);
    }
}
} // namespace

bool ValidateProcessHeaps()
{
    bool valid = true;
    for (HANDLE heap : ProcessHeaps())
    {
        if (!HeapValidate(heap, 0, nullptr))
            valid = false;
    }
    return valid;
}

size_t BusyCrtHeapBytes()
{
    // The heap that holds a block from malloc.
    void* marker = std::malloc(24);
    HANDLE crt = nullptr;
    size_t busy = 0;
    for (HANDLE heap : ProcessHeaps())
    {
        if (!HeapLock(heap))
            continue;
        size_t bytes = 0;
        bool mine = false;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry))
        {
            if (!(entry.wFlags & PROCESS_HEAP_ENTRY_BUSY))
                continue;
            bytes += entry.cbData;
            mine = mine || entry.lpData == marker;
        }
        HeapUnlock(heap);
        if (mine && !crt)
        {
            crt = heap;
            busy = bytes - 24;
        }
    }
    std::free(marker);
    return busy;
}

DWORD ProcessHandleCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count)
        return count;
    // Wine answers 0 there; its list of the system's handles names each handle's process.
    struct Entry
    {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT value;
        void* object;
        ULONG access;
    };
    struct List
    {
        ULONG count;
        Entry entries[1];
    };
    typedef LONG(WINAPI * QuerySystemInformation)(ULONG, void*, ULONG, ULONG*);
    const ULONG kSystemHandleInformation = 16;
    const LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004L);
    auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return 0;
    std::vector<char> buffer(1 << 16);
    ULONG length = 0;
    LONG status;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length)) ==
           kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const List* list = reinterpret_cast<const List*>(buffer.data());
    const ULONG self = GetCurrentProcessId();
    for (ULONG i = 0; i < list->count; ++i)
        count += list->entries[i].process == self;
    return count;
}
} // namespace qntest
