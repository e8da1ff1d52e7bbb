// The shared window of the pages that are window classes of their own.
#include <windows.h>

#include <afxwin.h>

#include "DemoPages.h"

BOOL CDemoPageWindow::OpenPageWindow(const char* title, int clientWidth, int clientHeight, DWORD style)
{
    CRect frame(0, 0, clientWidth, clientHeight);
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, windowClass, title, style, 40, 40, frame.Width(), frame.Height(), nullptr, nullptr))
        return FALSE;
    m_bOwnsItself = true;
    return TRUE;
}

BOOL CDemoPageWindow::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_background);
    DrawBackground(*pDC, client);
    return TRUE;
}

// Once the window is up the page lives as long as it does.
void CDemoPageWindow::PostNcDestroy()
{
    if (m_bOwnsItself)
        delete this;
}

BEGIN_MESSAGE_MAP(CDemoPageWindow, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
