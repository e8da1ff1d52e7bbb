/*
 * Wraps the list view control: calls become LVM_ messages to m_hWnd, with small structures built
 * on the stack where a message needs one. The convenience forms of InsertColumn, InsertItem and
 * SetItemState fill such a structure and pass it to the form that sends it. GetItemText has a
 * bounded buffer form, and the CString form calls it repeatedly with growing buffers. Draw
 * requests arrive through OnChildNotify.
 */
#include <windows.h>

#include <afxcmn.h>

#include <cstring>

#include "detail/AfxCommonControl.h"
#include "detail/AfxOwnerDraw.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEWA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return afx_detail::CreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEWA, dwExStyle, dwStyle, rect,
                                           pParentWnd, nID);
}

int CListCtrl::GetItemCount() const
{
    return int(::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

int CListCtrl::GetTopIndex() const
{
    return int(::SendMessageA(m_hWnd, LVM_GETTOPINDEX, 0, 0));
}

int CListCtrl::GetCountPerPage() const
{
    // Counts only rows that fit completely, and only in list and report view; in the icon views
    // the control answers the total number of items.
    return int(::SendMessageA(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    if (lpszText == nullptr || nLen <= 0)
        return 0;
    // If the control writes nothing, for a bad index say, the result is an empty text and not what
    // the buffer held before.
    lpszText[0] = '\0';
    LVITEMA item = {};
    // Subitem 0 is the item's own label; the further columns start at 1.
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    ::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, WPARAM(nItem), reinterpret_cast<LPARAM>(&item));
    // A list view may fill a buffer too small for the text to its last byte without a terminator
    // and answer a length read past it: the copy ends inside the buffer, whatever it answered.
    lpszText[nLen - 1] = '\0';
    return int(strlen(lpszText));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control says nothing of the text's length: grow until the copy ends short of the end.
    CString text;
    // A text of 300 characters fills the first pass with 256, which is not less than nLen, so the
    // second pass asks for 512 and returns after copying 300. A text of exactly 256 also takes a
    // second pass, since a full buffer cannot be told from a cut text.
    for (int nLen = 256;; nLen *= 2)
    {
        // GetBuffer(nLen) leaves room for nLen characters and a terminator, and the size passed on
        // includes the terminator, hence the + 1.
        const int nCopied = GetItemText(nItem, nSubItem, text.GetBuffer(nLen), nLen + 1);
        text.ReleaseBuffer(nCopied);
        // The cap of 16777216 characters ends the doubling; a text that long is returned as far as
        // it was copied.
        if (nCopied < nLen || nLen >= (1 << 24))
            return text;
    }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    // The message only reads the text; the cast is needed because the structure's field is not
    // const.
    item.pszText = const_cast<LPTSTR>(lpszText);
    return BOOL(::SendMessageA(m_hWnd, LVM_SETITEMTEXTA, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads its request from the rectangle it fills: left says which part of the item
    // is wanted, so lpRect must not be null.
    lpRect->left = LONG(nCode);
    return BOOL(::SendMessageA(m_hWnd, LVM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // Here too the input travels in the rectangle: the wanted area in left and the one-based
    // column in top.
    RECT rect = {nArea, iSubItem, 0, 0};
    const BOOL bResult =
        BOOL(::SendMessageA(m_hWnd, LVM_GETSUBITEMRECT, WPARAM(iItem), reinterpret_cast<LPARAM>(&rect)));
    // On failure rect still holds the request values, so ref is left as it was.
    if (bResult)
        ref = rect;
    return bResult;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem, which is itself excluded; -1 starts at the first item. An
    // answer of -1 means no further match, so a loop passes each answer back in.
    return int(::SendMessageA(m_hWnd, LVM_GETNEXTITEM, WPARAM(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return UINT(::SendMessageA(m_hWnd, LVM_GETITEMSTATE, WPARAM(nItem), LPARAM(nMask)));
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return BOOL(::SendMessageA(m_hWnd, LVM_SETITEMSTATE, WPARAM(nItem), reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    // Only bits in the mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves
    // its focus alone. An item index of -1 applies the change to all items.
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return reinterpret_cast<CHeaderCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessageA(m_hWnd, LVM_GETHEADER, 0, 0))));
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return int(::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, WPARAM(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means not given: the mask bit stays clear and the control ignores the field, where a
    // plain 0 would be taken as a real width.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    // The position is in the structure's iItem, so wParam is 0. In a sorted list view the item may
    // land elsewhere; the answer is its real index, or -1.
    return int(::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    // Later items move down by one, so a loop that deletes several should run from the highest
    // index to the lowest.
    return BOOL(::SendMessageA(m_hWnd, LVM_DELETEITEM, WPARAM(nItem), 0));
}

BOOL CListCtrl::DeleteAllItems()
{
    return BOOL(::SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0));
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return int(::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, WPARAM(nCol), 0));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return BOOL(::SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, WPARAM(nCol), MAKELPARAM(cx, 0)));
}

BOOL CListCtrl::Scroll(CSize size)
{
    return BOOL(::SendMessageA(m_hWnd, LVM_SCROLL, WPARAM(size.cx), LPARAM(size.cy)));
}

// Called for list views with the owner-draw style; a derived class overrides it to paint the row.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (afx_detail::DispatchDrawItem(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
