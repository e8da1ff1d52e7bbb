// The process's heaps and handles as leak and corruption checks see them.
#pragma once
#include <windows.h>

#include <cstddef>
#include <map>

namespace qntest
{
// Validates every heap of the process; false when the platform finds one corrupt (under Wine with
// WINEDEBUG=warn+heap this also checks the guard bytes behind every block).
bool ValidateProcessHeaps();
// Bytes in busy blocks of the C runtime's heap, which every module of the library and the tests
// allocate from (the platform's own libraries keep their caches on other heaps).
size_t BusyCrtHeapBytes();
// The busy blocks of that heap (address and bytes): what a piece of work left is the blocks that
// were not there before it.
std::map<const void*, size_t> BusyCrtHeapBlocks();
// The largest block of that heap that is not among `before` (0 when there is none).
size_t LargestNewCrtHeapBlock(const std::map<const void*, size_t>& before);
// The process's open kernel handles (also under Wine, whose GetProcessHandleCount answers 0).
DWORD ProcessHandleCount();
} // namespace qntest
