#include <windows.h>

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC == NULL)
        return;
    RestoreOriginalObjects();
    ::ReleaseDC(m_hWnd, Detach());
}
