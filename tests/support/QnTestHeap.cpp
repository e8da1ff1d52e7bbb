/*
 * Inspects the process's heaps through the Windows heap functions and counts its open handles. The
 * block functions share WalkCrtHeap, which finds the C runtime's heap by a marker block and passes
 * the other busy blocks to a visitor while that heap is locked. A visitor must not allocate from
 * or free to that heap, since this would disturb the walk. For a leak check, BusyCrtHeapBlocks is
 * called before the work and its result given to LargestNewCrtHeapBlock afterwards.
 */
#include <windows.h>

#include "QnTestHeap.h"

#include <algorithm>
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
        // The call returns the number of heaps even when the array is too small for them. With 70
        // heaps the first call reports 70 for 64 places, the array grows to 86 and the next call
        // fits.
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

namespace
{
// Walks the heap that holds a block from malloc, calling visit(address, bytes) for each busy block
// but the marker that found it.
template <class Visit> void WalkCrtHeap(Visit visit)
{
    // The heap whose walk meets this address is the one malloc allocates from.
    void* marker = std::malloc(24);
    for (HANDLE heap : ProcessHeaps())
    {
        if (!HeapLock(heap))
            continue;
        bool mine = false;
        PROCESS_HEAP_ENTRY entry = {};
        while (!mine && HeapWalk(heap, &entry))
            mine = (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && entry.lpData == marker;
        if (mine)
        {
            // A zeroed entry makes HeapWalk start again at the heap's beginning, as the search
            // stopped at the marker.
            entry = {};
            while (HeapWalk(heap, &entry))
                if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) && entry.lpData != marker)
                    visit(static_cast<const void*>(entry.lpData), size_t(entry.cbData));
        }
        HeapUnlock(heap);
        if (mine)
            break;
    }
    std::free(marker);
}
} // namespace

size_t BusyCrtHeapBytes()
{
    size_t busy = 0;
    WalkCrtHeap([&](const void*, size_t bytes) { busy += bytes; });
    return busy;
}

std::map<const void*, size_t> BusyCrtHeapBlocks()
{
    // Nothing may be allocated from the heap while it is walked: the list is made large enough first.
    size_t count = 0;
    WalkCrtHeap([&](const void*, size_t) { ++count; });
    std::vector<std::pair<const void*, size_t>> list;
    list.reserve(count + 4096);
    WalkCrtHeap([&](const void* address, size_t bytes) {
        // The reserved list is itself a new block, and other threads may add more after the count,
        // hence the spare 4096 places. Blocks beyond the capacity are dropped, because growing the
        // list would allocate in the middle of the walk.
        if (list.size() < list.capacity())
            list.emplace_back(address, bytes);
    });
    // The map's nodes are allocated here, after the walk has ended and the heap is unlocked.
    return std::map<const void*, size_t>(list.begin(), list.end());
}

size_t LargestNewCrtHeapBlock(const std::map<const void*, size_t>& before)
{
    size_t largest = 0;
    WalkCrtHeap([&](const void* address, size_t bytes) {
        const auto found = before.find(address);
        // A freed address can be handed out again, so a known address with another size counts as
        // new: 32 bytes before and 64 now puts 64 into the maximum.
        if (found == before.end() || found->second != bytes)
            largest = std::max(largest, bytes);
    });
    return largest;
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
        // Declared with one entry, but the system writes count entries one behind the other.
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
    // The list's length can change between two calls, so the buffer doubles from 64 KB until the
    // list fits; any other status ends the loop.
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
