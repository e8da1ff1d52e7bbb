/*
 * Wraps a GDI brush handle in a CGdiObject. Each kind of brush has a creating method that passes
 * the handle from GDI to Attach, and the constructors with arguments simply call these methods.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

CBrush::CBrush() = default;

// The result of the creation is dropped here, as in the two constructors below, so a caller can
// detect failure only by checking the handle afterwards.
CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(afx_detail::SafeHandle(pBitmap))));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage)
{
    const void* pPacked = ::GlobalLock(hPackedDIB);
    if (pPacked == nullptr)
        return FALSE;
    // HGLOBAL is itself a void pointer, so it is the const on pPacked that selects the overload
    // taking a memory pointer; without it this method would call itself. The result is kept in a
    // variable so that the memory is unlocked on failure too.
    const BOOL bResult = CreateDIBPatternBrush(pPacked, nUsage);
    ::GlobalUnlock(hPackedDIB);
    return bResult;
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // GetSysColorBrush hands out a brush that the system owns, not a newly created one.
    return Attach(::GetSysColorBrush(nIndex));
}

CBrush::operator HBRUSH() const
{
    return static_cast<HBRUSH>(GetSafeHandle());
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush)
{
    return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}
