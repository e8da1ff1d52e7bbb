/*
 * Brackets painting between BeginPaint and EndPaint, and calls RestoreOriginalObjects while the DC
 * is still valid.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(afx_detail::SafeHwnd(pWnd))
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC != NULL)
        RestoreOriginalObjects();
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
