/*
 * Wraps a GDI bitmap handle in a CGdiObject. The loading and creating methods hand the new handle
 * straight to Attach and return its result, so a failed GDI call shows up as whatever Attach makes
 * of a NULL handle. The remaining methods pass the held handle to GDI and return its answer.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

CBitmap::CBitmap() = default;

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Looks for the module that contains the bitmap first, so that one kept in a chained library
    // loads as well as the application's own.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A NULL instance makes Windows look among its own predefined bitmaps instead of in a module's
    // resources.
    return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCE(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(afx_detail::SafeHdc(pDC), nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateDiscardableBitmap(afx_detail::SafeHdc(pDC), nWidth, nHeight));
}

CBitmap::operator HBITMAP() const
{
    return static_cast<HBITMAP>(GetSafeHandle());
}

int CBitmap::GetBitmap(BITMAP* pBitMap)
{
    // Returns the number of bytes stored in the structure, or 0 on failure.
    return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return DWORD(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return DWORD(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), LONG(dwCount), lpBits));
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    // Receives the previous dimensions. It starts zeroed, so a failed call returns a size of 0 by
    // 0.
    SIZE size = {};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return CSize(size.cx, size.cy);
}

// Reports the dimensions stored by SetBitmapDimension, not the width and height in pixels; those
// come from GetBitmap.
CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size.cx, size.cy);
}
