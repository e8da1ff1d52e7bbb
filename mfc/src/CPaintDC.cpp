#include <windows.h>

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd->GetSafeHwnd())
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
