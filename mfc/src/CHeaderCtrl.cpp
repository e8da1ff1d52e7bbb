/*
 * Wraps the Win32 header control, the row of column titles, by turning calls into HDM_ messages to
 * m_hWnd, so the window must exist before they are used. Answers come straight from the control.
 * Draw requests come back from the parent through OnChildNotify.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxCommonControl.h"
#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The header's window class is registered by the same ICC_LISTVIEW_CLASSES group as the list
    // view's.
    return afx_detail::CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_HEADERA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_HEADERA, dwExStyle, dwStyle, rect, pParentWnd,
                                           nID);
}

int CHeaderCtrl::GetItemCount() const
{
    return int(::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    // The mask in pHeaderItem must be set beforehand; it tells the control which fields to fill.
    return BOOL(::SendMessageA(m_hWnd, HDM_GETITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return BOOL(::SendMessageA(m_hWnd, HDM_SETITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return BOOL(::SendMessageA(m_hWnd, HDM_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const
{
    // Entry i is the index of the item shown at place i, left to right: {2, 0, 1} shows item 2
    // first. The array needs room for iCount entries.
    return BOOL(::SendMessageA(m_hWnd, HDM_GETORDERARRAY, WPARAM(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray)
{
    return BOOL(::SendMessageA(m_hWnd, HDM_SETORDERARRAY, WPARAM(iCount), reinterpret_cast<LPARAM>(piArray)));
}

int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi)
{
    // Answers the new item's index, or -1 on failure; a position past the end appends.
    return int(::SendMessageA(m_hWnd, HDM_INSERTITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(phdi)));
}

BOOL CHeaderCtrl::DeleteItem(int nPos)
{
    return BOOL(::SendMessageA(m_hWnd, HDM_DELETEITEM, WPARAM(nPos), 0));
}

int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
{
    return int(::SendMessageA(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

// Does nothing by default; a class with owner-drawn items overrides it.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (afx_detail::DispatchDrawItem(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
