// A stable bottom-up merge sort of element pointers. It stays in bounds whatever the comparison
// answers (host compare functions need not be strict weak orderings) and keeps its state in the
// call, so a comparison may itself start another sort. O(k log k) comparisons, O(k) extra room.
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

namespace qnlibs::treelist
{
// compare(a, b) > 0 puts b before a; equal elements keep their order.
template <class T, class Compare> void StableMergeSort(std::vector<T>& items, Compare&& compare)
{
    const size_t count = items.size();
    if (count < 2)
        return;
    std::vector<T> buffer(count);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (size_t width = 1; width < count; width *= 2)
    {
        for (size_t left = 0; left < count; left += 2 * width)
        {
            const size_t middle = std::min(left + width, count);
            const size_t right = std::min(left + 2 * width, count);
            size_t a = left;
            size_t b = middle;
            size_t out = left;
            while (a < middle && b < right)
                (*to)[out++] = compare((*from)[a], (*from)[b]) > 0 ? (*from)[b++] : (*from)[a++];
            while (a < middle)
                (*to)[out++] = (*from)[a++];
            while (b < right)
                (*to)[out++] = (*from)[b++];
        }
        std::swap(from, to);
    }
    if (from != &items)
        items.swap(*from);
}

// Compares two texts without regard to the case of ASCII letters, as the C locale's stricmp does.
inline int CompareTextNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + ('a' - 'A'));
        if (ca != cb || ca == 0)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
}
} // namespace qnlibs::treelist
