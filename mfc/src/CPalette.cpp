/*
 * Wraps a GDI logical palette: the Create methods hand a new handle to Attach, and the remaining
 * methods pass the stored handle straight to the GDI function of the same purpose. A palette must
 * therefore be attached before its entries are read, changed or resized.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    // The cast is unchecked, so the handle must not already be mapped to a wrapper of another
    // type.
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

CPalette::CPalette() = default;

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(afx_detail::SafeHdc(pDC)));
}

CPalette::operator HPALETTE() const
{
    return static_cast<HPALETTE>(GetSafeHandle());
}

int CPalette::GetEntryCount()
{
    // GDI reports a palette's entry count as a single WORD; starting from 0 makes a failed query
    // return 0.
    WORD nEntries = 0;
    ::GetObjectA(m_hObject, sizeof(WORD), &nEntries);
    return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}
