/*
 * Wraps a status bar: creation goes through CreateCommonControl, and text and pane layout travel
 * as SB_ messages. Draw messages reflected from the parent pass through OnChildNotify, where a
 * derived class can take part by overriding DrawItem.
 */
#include <windows.h>

#include <afxcmn.h>

#include "detail/AfxCommonControl.h"
#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

CStatusBarCtrl::CStatusBarCtrl() = default;
CStatusBarCtrl::~CStatusBarCtrl() = default;

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_BAR_CLASSES, STATUSCLASSNAMEA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_BAR_CLASSES, STATUSCLASSNAMEA, dwExStyle, dwStyle, rect,
                                           pParentWnd, nID);
}

// Pane and drawing style share one parameter: the pane is the low byte and the style the bits
// above it. Pane 2 with style 0x0100 gives 0x0102, so a pane number above 255 would spill into the
// style.
BOOL CStatusBarCtrl::SetText(LPCTSTR lpszText, int nPane, int nType)
{
    return BOOL(::SendMessageA(m_hWnd, SB_SETTEXTA, WPARAM(nPane | nType), reinterpret_cast<LPARAM>(lpszText)));
}

// pWidths holds the right edge of each pane, not its width; -1 extends a pane to the border.
BOOL CStatusBarCtrl::SetParts(int nParts, int* pWidths)
{
    return BOOL(::SendMessageA(m_hWnd, SB_SETPARTS, WPARAM(nParts), reinterpret_cast<LPARAM>(pWidths)));
}

int CStatusBarCtrl::GetParts(int nParts, int* pParts) const
{
    return int(::SendMessageA(m_hWnd, SB_GETPARTS, WPARAM(nParts), reinterpret_cast<LPARAM>(pParts)));
}

BOOL CStatusBarCtrl::GetRect(int nPane, LPRECT lpRect) const
{
    return BOOL(::SendMessageA(m_hWnd, SB_GETRECT, WPARAM(nPane), reinterpret_cast<LPARAM>(lpRect)));
}

void CStatusBarCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBarCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (afx_detail::DispatchDrawItem(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
