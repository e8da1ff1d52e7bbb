/*
 * Wraps the standard list box: calls become LB_ messages to m_hWnd, and the control's answers,
 * LB_ERR included, go back to the caller unchanged except in the CString form of GetText. Requests
 * that the control sends to its parent return through OnChildNotify to handlers such as DrawItem
 * and VKeyToItem, whose versions here do nothing or ask for default behaviour.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    return int(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0));
}

int CListBox::GetCurSel() const
{
    return int(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int nSelect)
{
    // An index of -1 clears the selection, and the control then answers LB_ERR although nothing
    // failed.
    return int(::SendMessageA(m_hWnd, LB_SETCURSEL, WPARAM(nSelect), 0));
}

int CListBox::GetTopIndex() const
{
    return int(::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

int CListBox::GetHorizontalExtent() const
{
    return int(::SendMessageA(m_hWnd, LB_GETHORIZONTALEXTENT, 0, 0));
}

void CListBox::SetHorizontalExtent(int cxExtent)
{
    ::SendMessageA(m_hWnd, LB_SETHORIZONTALEXTENT, WPARAM(cxExtent), 0);
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    // A stored value of -1 looks the same as LB_ERR, so callers who keep such values cannot tell
    // them apart.
    return DWORD_PTR(::SendMessageA(m_hWnd, LB_GETITEMDATA, WPARAM(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return int(::SendMessageA(m_hWnd, LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return int(::SendMessageA(m_hWnd, LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    // No buffer size is passed to the control: the caller must provide GetTextLen(nIndex) + 1
    // characters.
    return int(::SendMessageA(m_hWnd, LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int nLength = GetTextLen(nIndex);
    if (nLength == LB_ERR)
    {
        rString.Empty();
        return;
    }
    // GetBuffer adds room for the terminator itself.
    LPTSTR pBuffer = rString.GetBuffer(nLength);
    const int nCopied = GetText(nIndex, pBuffer);
    // The copied length decides, as the control may report more beforehand than it copies. LB_ERR
    // is -1, which ReleaseBuffer would take as a request to search for a terminator, so a failure
    // is turned into 0.
    rString.ReleaseBuffer(nCopied == LB_ERR ? 0 : nCopied);
}

int CListBox::GetTextLen(int nIndex) const
{
    return int(::SendMessageA(m_hWnd, LB_GETTEXTLEN, WPARAM(nIndex), 0));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // Unless the list has owner-drawn items of variable height, the index must be 0 and the height
    // applies to all items.
    return int(::SendMessageA(m_hWnd, LB_SETITEMHEIGHT, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetItemHeight(int nIndex) const
{
    return int(::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, WPARAM(nIndex), 0));
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    // In a sorted list the item goes to its sorted place, so use the answered index and do not
    // assume the end.
    return int(::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    // Unlike AddString this does not sort, even in a sorted list; an index of -1 appends.
    return int(::SendMessageA(m_hWnd, LB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::SetTopIndex(int nIndex)
{
    return int(::SendMessageA(m_hWnd, LB_SETTOPINDEX, WPARAM(nIndex), 0));
}

int CListBox::DeleteString(UINT nIndex)
{
    return int(::SendMessageA(m_hWnd, LB_DELETESTRING, WPARAM(nIndex), 0));
}

void CListBox::ResetContent()
{
    ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

int CListBox::VKeyToItem(UINT, UINT)
{
    // -1 tells the list box to carry out its own default action for the key.
    return -1;
}

int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (afx_detail::DispatchOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    LRESULT lResult = 0;
    switch (message)
    {
    case WM_VKEYTOITEM:
        // The low word is the key and the high word the caret position.
        lResult = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CHARTOITEM:
        lResult = CharToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}
