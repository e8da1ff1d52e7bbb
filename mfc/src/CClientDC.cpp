/*
 * Holds the DC of a window's client area from construction to destruction.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(afx_detail::SafeHwnd(pWnd))
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC == NULL)
        return;
    // The original objects must go back while the DC is still attached, since Detach gives the
    // handle up for release.
    RestoreOriginalObjects();
    ::ReleaseDC(m_hWnd, Detach());
}
