// The creation shared by the wrappers of the common controls: the control's classes are
// registered once, then the window is made through CWnd's creation as a child.
#pragma once

#include <afxwin.h>

#include "AfxWndInternal.h"

namespace afx_detail
{
inline BOOL CreateCommonControl(CWnd* pWnd, DWORD dwIccFlags, LPCTSTR lpszClass, DWORD dwExStyle, DWORD dwStyle,
                                const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommonControlsOnce(dwIccFlags);
    return pWnd->CWnd::CreateEx(dwExStyle, lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
} // namespace afx_detail
