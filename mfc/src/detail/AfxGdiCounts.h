// The counters behind AfxGetGdiObjectCounts: handles owned by the layer's wrappers, by kind.
#pragma once

#include <windows.h>

namespace afx_detail
{
enum GdiCountKind
{
    kCountPens,
    kCountBrushes,
    kCountFonts,
    kCountBitmaps,
    kCountRegions,
    kCountPalettes,
    kCountOthers,
    kCountDCs,
    kCountImageLists,
    kCountMenus,
    kCountKinds
};

// The counter of a GDI object's handle, by the kind of object it is.
int GdiCountKindOf(HGDIOBJ hObject);
void CountGdiHandle(int kind, LONG delta);
// Whether the handle is one of the system's stock objects, which any number of wrappers may hold.
bool IsStockObject(HGDIOBJ hObject);
} // namespace afx_detail
