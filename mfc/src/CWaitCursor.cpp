// The wait cursor: CWaitCursor, CCmdTarget's wait-cursor members and the counting behind them.
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWaitCursor.h"

void afx_detail::StepWaitCursor(int& nCount, HCURSOR& hcurRestore, int nCode)
{
    // A system cursor is shared and stays loaded: looked up once.
    static const HCURSOR hcurWait = ::LoadCursorA(NULL, IDC_WAIT);
    if (nCode > 0)
    {
        HCURSOR hcurPrevious = ::SetCursor(hcurWait);
        if (nCount++ == 0)
            hcurRestore = hcurPrevious;
    }
    else if (nCode < 0)
    {
        // An end without a beginning changes nothing.
        if (nCount == 0)
            return;
        if (--nCount == 0)
            ::SetCursor(hcurRestore);
    }
    else if (nCount > 0)
    {
        ::SetCursor(hcurWait);
    }
}

void afx_detail::DoWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp())
    {
        pApp->DoWaitCursor(nCode);
        return;
    }
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    StepWaitCursor(pState->m_nWaitCursorCount, pState->m_hcurWaitCursorRestore, nCode);
}

void CCmdTarget::BeginWaitCursor()
{
    afx_detail::DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    afx_detail::DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    afx_detail::DoWaitCursor(0);
}

CWaitCursor::CWaitCursor()
{
    afx_detail::DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    afx_detail::DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    afx_detail::DoWaitCursor(0);
}
