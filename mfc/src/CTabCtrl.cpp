/*
 * Wraps the tab common control. Creation goes through the shared common-control helper, and the
 * item and selection calls are messages sent to m_hWnd, so the window must be created first. Owner
 * drawing takes the opposite path: OnChildNotify tries the draw-item dispatch and falls back to
 * the base class.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxCommonControl.h"
#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_TAB_CLASSES, WC_TABCONTROLA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_TAB_CLASSES, WC_TABCONTROLA, dwExStyle, dwStyle, rect, pParentWnd,
                                           nID);
}

int CTabCtrl::GetItemCount() const
{
    return int(::SendMessageA(m_hWnd, TCM_GETITEMCOUNT, 0, 0));
}

int CTabCtrl::GetCurSel() const
{
    return int(::SendMessageA(m_hWnd, TCM_GETCURSEL, 0, 0));
}

int CTabCtrl::SetCurSel(int nItem)
{
    return int(::SendMessageA(m_hWnd, TCM_SETCURSEL, WPARAM(nItem), 0));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return BOOL(::SendMessageA(m_hWnd, TCM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

// Returns the index of the new tab, or -1 when the insertion fails.
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return LONG(::SendMessageA(m_hWnd, TCM_INSERTITEMA, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // The mask marks the text alone as valid, so the zeroed image and data fields are ignored.
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The cast satisfies the structure's non-const member; inserting just reads the text.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (afx_detail::DispatchDrawItem(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
