/*
 * Wraps the predefined combo box control. Nearly every method sends one CB_ message to the window
 * and returns the reply unchanged, so failures arrive as CB_ERR (-1) or CB_ERRSPACE (-2) and the
 * window must exist before the call. Owner-draw messages come back from the parent through
 * OnChildNotify, where the virtual item methods give derived classes a place to draw, measure and
 * compare.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    return int(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CComboBox::GetCurSel() const
{
    return int(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection, and the control then replies CB_ERR even though nothing
// went wrong.
int CComboBox::SetCurSel(int nSelect)
{
    return int(::SendMessageA(m_hWnd, CB_SETCURSEL, WPARAM(nSelect), 0));
}

// CB_ERR is also the reply for a bad index, so an item whose stored value is -1 cannot be told
// apart from a failure.
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return DWORD_PTR(::SendMessageA(m_hWnd, CB_GETITEMDATA, WPARAM(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return int(::SendMessageA(m_hWnd, CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

// The control does not know the buffer's size: it must hold GetLBTextLen characters plus the
// terminator.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return int(::SendMessageA(m_hWnd, CB_GETLBTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLength = GetLBTextLen(nIndex);
    // A bad index empties the string, so the caller never keeps text from an earlier call.
    if (nLength == CB_ERR)
    {
        rString.Empty();
        return;
    }
    LPTSTR pBuffer = rString.GetBuffer(nLength);
    const int nCopied = GetLBText(nIndex, pBuffer);
    // The final length is the count actually copied, since the length reported beforehand may be
    // larger than the text. A failed copy leaves an empty string.
    rString.ReleaseBuffer(nCopied == CB_ERR ? 0 : nCopied);
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return int(::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, WPARAM(nIndex), 0));
}

// Index -1 sets the height of the selection field instead of that of the list items.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return int(::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, WPARAM(nIndex), LPARAM(cyItemHeight)));
}

int CComboBox::GetItemHeight(int nIndex) const
{
    return int(::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, WPARAM(nIndex), 0));
}

void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    ::SendMessageA(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    return int(::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

// An index of -1 appends the string. Unlike AddString, this does not sort the list even when the
// control has the CBS_SORT style.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return int(::SendMessageA(m_hWnd, CB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

void CComboBox::ResetContent()
{
    ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
}

// The search begins after nIndexStart and wraps round to the top, so -1 covers the whole list from
// its first item. Case is ignored.
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return int(::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, WPARAM(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

// The item methods do nothing by default; an owner-drawn combo box overrides those it needs.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero means equal, so without an override the items have no order among themselves.
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Owner-draw messages are tried first, and CWnd sees only what DispatchOwnerDraw did not
    // handle.
    if (afx_detail::DispatchOwnerDraw(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
