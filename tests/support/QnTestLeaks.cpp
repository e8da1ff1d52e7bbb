/*
 * Takes counts of GDI objects, kernel handles and the thread's windows, and compares two such
 * snapshots. A test calls CountResources before and after its work and passes both results to
 * SameResources, where a drop fails just as a rise does.
 */
#include <windows.h>

#include <afxwin.h>

#include "QnTestLeaks.h"

#include "QnTestHeap.h"
#include "QnTestWindow.h"

namespace qntest
{
ResourceCounts CountResources()
{
    // Messages still queued can free or create objects, so they are dispatched before anything is
    // counted.
    PumpMessages(0);
    return ResourceCounts{AfxGetGdiObjectCounts(), ProcessHandleCount(), ThreadWindowCount()};
}

::testing::AssertionResult SameResources(const ResourceCounts& before, const ResourceCounts& after)
{
    const struct
    {
        const char* name;
        // Wide enough for both the DWORD and the int counts, since brace initialisation rejects
        // narrowing.
        long long before, after;
    } counters[] = {
        {"pens", before.gdi.nPens, after.gdi.nPens},
        {"brushes", before.gdi.nBrushes, after.gdi.nBrushes},
        {"fonts", before.gdi.nFonts, after.gdi.nFonts},
        {"bitmaps", before.gdi.nBitmaps, after.gdi.nBitmaps},
        {"regions", before.gdi.nRegions, after.gdi.nRegions},
        {"palettes", before.gdi.nPalettes, after.gdi.nPalettes},
        {"other GDI objects", before.gdi.nOthers, after.gdi.nOthers},
        {"DCs", before.gdi.nDCs, after.gdi.nDCs},
        {"image lists", before.gdi.nImageLists, after.gdi.nImageLists},
        {"menus", before.gdi.nMenus, after.gdi.nMenus},
        {"handles", before.handles, after.handles},
        {"windows", before.windows, after.windows},
    };
    bool same = true;
    ::testing::Message moved;
    for (const auto& c : counters)
        if (c.before != c.after)
        {
            // Gathers every change instead of stopping at the first, giving for example "moved:
            // pens 3 -> 5; handles 80 -> 81;".
            moved << " " << c.name << " " << c.before << " -> " << c.after << ";";
            same = false;
        }
    return same ? ::testing::AssertionSuccess() : (::testing::AssertionFailure() << "moved:" << moved);
}
} // namespace qntest
