/*
 * Holds the device context of a whole window, frame included, and restores its original objects
 * before releasing it.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(afx_detail::SafeHwnd(pWnd))
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC == NULL)
        return;
    RestoreOriginalObjects();
    ::ReleaseDC(m_hWnd, Detach());
}
