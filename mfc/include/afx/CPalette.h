// CPalette: a GDI palette (see CGdiObject for ownership and temporaries).
#pragma once

#include <afx/CGdiObject.h>

// Declares the typed wrapper that puts creation, reading, changing and index matching of palette
// entries on top of the handle kept by CGdiObject.
class CDC;

class AFX_CORE_API CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)

  public:
    static CPalette* PASCAL FromHandle(HPALETTE hPalette);

    // Constructors
    CPalette();
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);

    // Attributes
    operator HPALETTE() const;
    int GetEntryCount();
    // The array must have room for nNumEntries entries; nStartIndex counts in the palette, not in
    // the array.
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);

    // Operations
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};
