// CWnd: attributes and operations on the window.
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

/////////////////////////////////////////////////////////////////////////////
// Attributes

HWND CWnd::GetSafeHwnd() const
{
    // A compiler may take "this" as never null and drop a plain test of it, so the test is made on
    // the pointer Opaque hands back.
    const auto* pWnd = static_cast<const CWnd*>(afx_detail::Opaque(this));
    return pWnd == nullptr ? NULL : pWnd->m_hWnd;
}

CWnd::operator HWND() const
{
    return GetSafeHwnd();
}

// Compares handles, not objects: two CWnd objects for one window are equal, and so are two without
// a window.
BOOL CWnd::operator==(const CWnd& wnd) const
{
    return wnd.m_hWnd == m_hWnd;
}

BOOL CWnd::operator!=(const CWnd& wnd) const
{
    return wnd.m_hWnd != m_hWnd;
}

DWORD CWnd::GetStyle() const
{
    return DWORD(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return DWORD(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

namespace
{
// Shared by the four ModifyStyle variants; nStyleOffset selects the normal or the extended style.
// TRUE means that the computed bits differed from the current ones, not that Windows confirmed the
// change.
BOOL ModifyStyleBits(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = DWORD(::GetWindowLongA(hWnd, nStyleOffset));
    // Removal comes first, so a bit named in both masks ends up set: style 5, remove 4, add 6
    // gives 1 | 6 = 7.
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, nStyleOffset, LONG(dwNewStyle));
    // Windows caches frame data, so a changed border shows only after a SetWindowPos with
    // SWP_FRAMECHANGED, which the caller passes in nFlags. The fixed flags keep size, position,
    // order and activation. Unchanged bits return earlier, without this call.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

CWnd* CWnd::GetOwner() const
{
    // An owner set by SetOwner wins over the parent. It lives in this object alone, so
    // GetTopLevelOwner, which asks Windows, does not see it.
    return m_hWndOwner != NULL ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Kept as a handle, not as a pointer, so a temporary CWnd may be passed. A NULL handle makes
    // GetOwner use the parent again.
    m_hWndOwner = afx_detail::SafeHwnd(pOwnerWnd);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the previous ID.
    return int(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID));
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length excludes the terminator, hence the + 1 in the copy: for "Save" it is 4, the call
    // may write 5 characters and returns 4. The reported length can exceed the real one, so the
    // string is cut to what was copied.
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    LPTSTR pBuffer = rString.GetBuffer(nLength);
    const int nCopied = ::GetWindowTextA(m_hWnd, pBuffer, nLength + 1);
    rString.ReleaseBuffer(nCopied);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

// The window uses the font without owning it, so the font must outlive that use.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(afx_detail::SafeHandle(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const
{
    // The window answers NULL while it uses the system font.
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // Windows does not destroy the menu that is replaced; the caller must keep track of it.
    return ::SetMenu(m_hWnd, afx_detail::SafeHmenu(pMenu));
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite)
{
    return ::HiliteMenuItem(m_hWnd, afx_detail::SafeHmenu(pMenu), nIDHiliteItem, nHilite);
}

// With bRevert TRUE the window menu goes back to its default and Windows returns a NULL handle.
// With FALSE it returns the window's own copy, which may be changed.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

/////////////////////////////////////////////////////////////////////////////
// Size and position

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Right and bottom lie just outside the rectangle, so plain differences give the size: (10,
    // 20, 110, 70) is 100 wide and 50 high.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// After a successful call the system owns hRgn; the caller must neither use nor delete it.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

int CWnd::GetWindowRgn(HRGN hRgn) const
{
    // The window's region is copied into hRgn, which must be an existing region.
    return ::GetWindowRgn(m_hWnd, hRgn);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, afx_detail::SafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}

UINT CWnd::ArrangeIconicWindows()
{
    return ::ArrangeIconicWindows(m_hWnd);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // Windows checks the length, so it is filled in here for the caller.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // The caller's structure is const, so the length is set in a copy.
    WINDOWPLACEMENT placement = *lpwndpl;
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &placement);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two POINTs, left/top then right/bottom, so each corner is converted by
// itself.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// A NULL target handle stands for the screen.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, afx_detail::SafeHwnd(pwndTo), lpPoint, nCount);
}

// Passing both corners in one call lets Windows keep left and right in order when a window is
// mirrored.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, afx_detail::SafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Within the parent for a child, else over the owner when it is visible, else on the work area.
    RECT rcArea;
    HWND hWndCenter = NULL;
    if (GetStyle() & WS_CHILD)
    {
        // A child is placed in its parent's client coordinates, so the area starts at (0, 0) and
        // pAlternateOwner is not consulted.
        hWndCenter = ::GetParent(m_hWnd);
        ::GetClientRect(hWndCenter, &rcArea);
    }
    else
    {
        hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        // A hidden or minimized owner has no useful place on the screen, so the work area is used
        // instead.
        if (hWndCenter != NULL && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = NULL;
        if (hWndCenter != NULL)
            ::GetWindowRect(hWndCenter, &rcArea);
        else
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    }
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    if (GetStyle() & WS_CHILD)
        ::MapWindowPoints(NULL, hWndCenter, reinterpret_cast<LPPOINT>(&rcWindow), 2);
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    // Centres by the sum of the edges, which also works when the area does not start at 0: from
    // 1920 to 3840 with cx 400, (5760 - 400) / 2 = 2680. There is no clamping: a window of 1000 in
    // an area from 0 to 800 gets x = -100.
    const int x = (rcArea.left + rcArea.right - cx) / 2;
    const int y = (rcArea.top + rcArea.bottom - cy) / 2;
    ::SetWindowPos(m_hWnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/////////////////////////////////////////////////////////////////////////////
// Painting

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // Each BeginPaint needs an EndPaint with the same structure, or the area stays invalid and
    // WM_PAINT keeps coming.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

CDC* CWnd::GetDC()
{
    // The caller must give the context back through ReleaseDC.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    // Covers the frame and caption as well as the client area; it too goes back through ReleaseDC.
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, afx_detail::SafeHdc(pDC));
}

// Sends WM_PAINT at once, bypassing the queue, but not when the update region is empty.
void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

// Turning drawing back on does not repaint what changed meanwhile; the caller invalidates the
// window afterwards.
void CWnd::SetRedraw(BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase)
{
    // The region must exist already; its contents are replaced by the update region.
    return ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(afx_detail::SafeHandle(pRgn)), bErase);
}

// The NULL rectangle means the whole client area.
void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, NULL, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(afx_detail::SafeHandle(pRgn)), bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, static_cast<HRGN>(afx_detail::SafeHandle(pRgn)));
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    // The result tells whether the window was visible before, not whether the call succeeded.
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

void CWnd::ShowOwnedPopups(BOOL bShow)
{
    ::ShowOwnedPopups(m_hWnd, bShow);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(afx_detail::SafeHandle(prgnUpdate)), flags);
}

BOOL CWnd::LockWindowUpdate()
{
    // One window at a time can be locked, so this fails while another one is.
    return ::LockWindowUpdate(m_hWnd);
}

// NULL releases whichever window is locked; m_hWnd plays no part.
void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(NULL);
}

void CWnd::Print(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessageA(m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(afx_detail::SafeHdc(pDC)), LPARAM(dwFlags));
}

void CWnd::PrintClient(CDC* pDC, DWORD dwFlags) const
{
    ::SendMessageA(m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(afx_detail::SafeHdc(pDC)), LPARAM(dwFlags));
}

/////////////////////////////////////////////////////////////////////////////
// Timers and state

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    // Reusing an ID on the same window replaces that timer. Without a callback the window gets
    // WM_TIMER messages.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Nonzero means that the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

CWnd* PASCAL CWnd::GetActiveWindow()
{
    // Sees the calling thread's windows only; GetForegroundWindow covers the whole desktop.
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow()
{
    // Windows may refuse the request when another process holds the foreground.
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* PASCAL CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

CWnd* PASCAL CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetCapture()
{
    // The result is the window that had the capture before, if any.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* PASCAL CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* PASCAL CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

/////////////////////////////////////////////////////////////////////////////
// Dialog boxes and controls

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Asks the IDs in ascending order and returns the first whose state is not 0. IDs without a
    // button count as unchecked, and 0 means that none is set, so 0 cannot serve as a button ID
    // here.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        if (::IsDlgButtonChecked(m_hWnd, nID))
            return nID;
    return 0;
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // FromHandle may make a temporary object, which idle processing deletes; use the pointer at
    // once and do not store it. The same goes for the other lookups here that return FromHandle's
    // result.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Hands out the bare handle, which does not depend on a temporary CWnd.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // A result of 0 can be a real value or a failed conversion; *lpTrans tells them apart.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return int(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string and not the old text.
    rString.Empty();
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem == NULL)
        return 0;
    // Takes the CString path so that the buffer is sized to the text and nothing is cut at a fixed
    // length.
    FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, afx_detail::SafeHwnd(pWndCtl), bPrevious));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, afx_detail::SafeHwnd(pWndCtl), bPrevious));
}

/////////////////////////////////////////////////////////////////////////////
// Scrolling

int CWnd::GetScrollPos(int nBar) const
{
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // Returns the previous position.
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, int(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, UINT(nSBFlags), nArrowFlags);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // Written into the caller's structure, because Windows checks the size.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The API returns the thumb position, where 0 is valid, so its result cannot serve as a
    // success flag.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // Replaces whatever mask the caller had put in the structure.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info = {};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last page starts nPage - 1 before the maximum: with a maximum of 99 and a page of 10 the
    // limit is 99 - 9 = 90. Without a page size the limit is the maximum itself.
    const int nPage = info.nPage > 0 ? int(info.nPage) - 1 : 0;
    return info.nMax - nPage;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            static_cast<HRGN>(afx_detail::SafeHandle(prgnUpdate)), lpRectUpdate, flags);
}

/////////////////////////////////////////////////////////////////////////////
// Window tree

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    // The point is in client coordinates. A point inside the window but over no child yields this
    // window itself.
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    // A null class name or title matches any.
    return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}

CWnd* PASCAL CWnd::WindowFromPoint(POINT point)
{
    // Unlike ChildWindowFromPoint, this takes screen coordinates.
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetLastActivePopup() const
{
    // Yields this window itself when it owns no popup that was active more recently.
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // True at any depth, not just for direct children.
    return ::IsChild(m_hWnd, afx_detail::SafeHwnd(pWnd));
}

CWnd* CWnd::GetParent() const
{
    // For a top-level popup Windows returns the owner here, not a parent.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    // Returns the previous parent. Windows leaves WS_CHILD and WS_POPUP as they are, so the caller
    // adjusts them when a window moves to or from the top level.
    return FromHandle(::SetParent(m_hWnd, afx_detail::SafeHwnd(pWndNewParent)));
}

CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    // Climbs while the window is a child, so the first window without WS_CHILD is the answer,
    // which may be this one.
    while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    // hWnd trails hParent and so keeps the last window before the chain ends. GetParent also
    // yields the owner of a popup, so the climb goes on past a dialog to the window that owns it.
    for (HWND hParent = hWnd; hParent != NULL; hParent = ::GetParent(hParent))
        hWnd = hParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    HWND hWnd = m_hWnd;
    // Follows owners alone. A child window has no owner, so for one the result is the window
    // itself.
    for (HWND hOwner = hWnd; hOwner != NULL; hOwner = ::GetWindow(hOwner, GW_OWNER))
        hWnd = hOwner;
    return FromHandle(hWnd);
}

namespace
{
HWND FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // Direct children first; they are the usual answer.
    HWND hChild = ::GetDlgItem(hWnd, nID);
    // With bOnlyPerm, a match without a permanent CWnd does not end the search.
    if (hChild != NULL && (!bOnlyPerm || CWnd::FromHandlePermanent(hChild) != nullptr))
        return hChild;
    // Then each child's subtree in Z order, depth first. With duplicate IDs the first match on
    // that path wins.
    for (hChild = ::GetTopWindow(hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (HWND hFound = FindDescendant(hChild, nID, bOnlyPerm))
            return hFound;
    }
    return NULL;
}

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Visits the children from the top of the Z order down.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        // With bOnlyPerm, windows without a permanent CWnd are passed over, but with bDeep their
        // children are still visited.
        if (!bOnlyPerm)
            ::SendMessageA(hChild, message, wParam, lParam);
        else if (CWnd* pWnd = CWnd::FromHandlePermanent(hChild))
            pWnd->SendMessage(message, wParam, lParam);
        // The handler may have destroyed the child, so it is checked before descending.
        if (bDeep && ::IsWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}
} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hWnd = FindDescendant(m_hWnd, nID, bOnlyPerm);
    // A permanent-only search must not create a temporary object, hence the separate lookup.
    return bOnlyPerm ? FromHandlePermanent(hWnd) : FromHandle(hWnd);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = afx_detail::SafeHwnd(pParent);
    // Without a usable parent the main window stands in; if that is missing too, hWnd stays NULL
    // and the box has no owner.
    if (hWnd == NULL)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = afx_detail::SafeHwnd(pMainWnd);
    }
    // A modal window is owned by a top-level window, never by a child.
    while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // Reports the handle reached by the climb; it is NULL when no window was found.
    if (pWndTop != nullptr)
        *pWndTop = hWnd;
    return FromHandle(hWnd);
}

/////////////////////////////////////////////////////////////////////////////
// Caret, messages and the rest

BOOL CWnd::CreateCaret(CBitmap* pBitmap)
{
    // The bitmap determines the caret's size, so the zeros are ignored.
    return ::CreateCaret(m_hWnd, static_cast<HBITMAP>(afx_detail::SafeHandle(pBitmap)), 0, 0);
}

// A new caret replaces the old one and starts hidden until ShowCaret.
void CWnd::CreateSolidCaret(int nWidth, int nHeight)
{
    ::CreateCaret(m_hWnd, NULL, nWidth, nHeight);
}

// The value 1 in place of a bitmap is how Windows is asked for a gray caret.
void CWnd::CreateGrayCaret(int nWidth, int nHeight)
{
    ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), nWidth, nHeight);
}

CPoint PASCAL CWnd::GetCaretPos()
{
    POINT point = {};
    ::GetCaretPos(&point);
    // The position is in the client coordinates of the window that holds the caret.
    return CPoint(point.x, point.y);
}

void PASCAL CWnd::SetCaretPos(POINT point)
{
    ::SetCaretPos(point.x, point.y);
}

// Hiding is cumulative: two calls need two ShowCaret calls before the caret is seen again.
void CWnd::HideCaret()
{
    ::HideCaret(m_hWnd);
}

void CWnd::ShowCaret()
{
    ::ShowCaret(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Returns after the window has handled the message, whereas PostMessage merely queues it.
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Waits like SendMessage for a window of this thread, but returns at once for one of another
    // thread.
    return ::SendNotifyMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::FlashWindow(BOOL bInvert)
{
    return ::FlashWindow(m_hWnd, bInvert);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    // One of the two masks is 0, so this sets or clears the single bit that lets the window
    // receive WM_DROPFILES.
    ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // The result is the icon that was set before for this size, or NULL.
    return reinterpret_cast<HICON>(
        ::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::WinHelp(DWORD_PTR, UINT) {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    // adjustBorder leaves the sunken client edge out of the computed frame; other values include
    // it if the window has it.
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // Null means that there is no separate scroll bar control; the scroll methods above act on the
    // window's own bars.
    return nullptr;
}
