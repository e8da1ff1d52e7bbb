/*
 * Wraps a rich edit window: creation goes through CreateEx, and the other methods each send one
 * EM_ message to the control.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxCommonControl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl() = default;

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class is registered by the rich edit library, so this must succeed before a
    // window of that class can be created.
    if (!AfxInitRichEdit2())
        return FALSE;
    return CWnd::CreateEx(dwExStyle, "RichEdit20A", NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

long CRichEditCtrl::GetEventMask() const
{
    return long(::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0));
}

// Replaces the whole mask and returns the previous one; to add an event, combine it with
// GetEventMask first.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    return DWORD(::SendMessageA(m_hWnd, EM_SETEVENTMASK, 0, LPARAM(dwEventMask)));
}

// cr is ignored when bSysColor is nonzero.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    return COLORREF(::SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, WPARAM(bSysColor), LPARAM(cr)));
}

void CRichEditCtrl::RequestResize()
{
    ::SendMessageA(m_hWnd, EM_REQUESTRESIZE, 0, 0);
}
