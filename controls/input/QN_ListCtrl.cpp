/*
 * Draws a list's rows over a picture into an off-screen layer, reports the layer to listeners
 * through qnlcLayerUpdated, and keeps skinned scroll bars in step with the native scroll state.
 * Keys, the wheel, clicks and item notices first bring bars and rows up to date through
 * SyncScrollBars and RedrawVisibleRows; the latter runs through RedrawRows, DrawItem and PaintRow.
 * Thumb messages from the bars scroll the list in OnVScroll and OnHScroll, measured against the
 * last recorded positions. Listeners and the parent may take the list away inside a call, so a
 * CQNGoesOn of false makes the caller stop without touching a member.
 */
#include <windows.h>

#include <afxcmn.h>

#include "QN_ListCtrl.h"

#include "QN_ScrollBar.h"
#include "detail/QNPicturePart.h"

using qngui::controls::detail::DrawPicturePart;

IMPLEMENT_DYNAMIC(CQN_ListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CQN_ListCtrl, CListCtrl)
    ON_WM_NCCALCSIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_INSERTITEM, OnItemInserted)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnItemDeleted)
    ON_NOTIFY_REFLECT(LVN_DELETEALLITEMS, OnAllItemsDeleted)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
END_MESSAGE_MAP()

bool CQN_ListCtrl::s_bCustomDrawSelected = false;

namespace
{
// The platform reads a SCROLLINFO only when cbSize is set; the mask stays 0, so the caller must
// choose the fields before use.
SCROLLINFO EmptyScrollInfo()
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    return info;
}

// Only the two thumb codes come with a position in the scroll message; with other codes nPos means
// nothing and must not be compared with a recorded position.
bool CarriesPosition(UINT code)
{
    return code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
}
} // namespace

CQN_ListCtrl::CQN_ListCtrl()
{
    EndNotificationsWithWindow(m_hWnd);
}

CQN_ListCtrl::~CQN_ListCtrl()
{
    ReplaceBar(m_pScrollBarH, nullptr, QNLC_FLAG_HBAR_NOT_OWNED);
    ReplaceBar(m_pScrollBarV, nullptr, QNLC_FLAG_VBAR_NOT_OWNED);
}

// Takes the bar by reference so that one routine serves both directions. The old bar is deleted
// unless the flag says that somebody else owns it, and setting the same bar again deletes nothing.
// The list becomes the owner, and so receives the scroll messages, only when both windows exist at
// this moment; a bar set earlier has to be set again once they do.
void CQN_ListCtrl::ReplaceBar(CQN_ScrollBar*& bar, CQN_ScrollBar* replacement, DWORD notOwnedFlag)
{
    if (bar != replacement && (m_dwFlags & notOwnedFlag) == 0)
        delete bar;
    bar = replacement;
    if (bar && bar->GetSafeHwnd() && m_hWnd)
        bar->SetOwner(this);
}

void CQN_ListCtrl::SetVerticalBar(CQN_ScrollBar* bar)
{
    ReplaceBar(m_pScrollBarV, bar, QNLC_FLAG_VBAR_NOT_OWNED);
}

void CQN_ListCtrl::SetHorizontalBar(CQN_ScrollBar* bar)
{
    ReplaceBar(m_pScrollBarH, bar, QNLC_FLAG_HBAR_NOT_OWNED);
}

// Answers false without a window, when a header is attached already, and for a list that has no
// header control.
bool CQN_ListCtrl::AttachHeader()
{
    if (!m_hWnd || m_header.GetSafeHwnd())
        return false;
    const HWND header = ListView_GetHeader(m_hWnd);
    return header && m_header.SubclassWindow(header);
}

bool CQN_ListCtrl::HeaderTakesPart() const
{
    return m_bHeaderInUse && m_header.GetSafeHwnd();
}

// Answers 0 while the header takes no part, so callers can subtract the height without asking
// first.
int CQN_ListCtrl::HeaderHeight() const
{
    if (!HeaderTakesPart())
        return 0;
    CRect client;
    m_header.GetClientRect(&client);
    return client.Height();
}

// Hands the listeners the layer itself, not a copy, with the list as sender; the id is 0 while
// there is no window to ask for one.
CQNGoesOn CQN_ListCtrl::NotifyLayer()
{
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    return qnlcLayerUpdated(&sender, &m_layer);
}

// RDW_UPDATENOW paints before the call returns, so listeners can run inside it. The watch is on
// the list even when the window redrawn is its header.
CQNGoesOn CQN_ListCtrl::RedrawNow(CWnd& window)
{
    const LifeWatch watch(*this);
    window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return watch.GoesOn();
}

// With 100 rows, the top row 5 and 10 per page, rows 5 to 15 are painted; with 12 rows the last is
// 11. An empty list gives a last row of -1: no row is painted, but the header and the listeners
// still get their turn in RedrawRows.
CQNGoesOn CQN_ListCtrl::RedrawVisibleRows()
{
    if (!m_hWnd)
        return false;
    const int count = GetItemCount();
    const int top = GetTopIndex();
    const int perPage = GetCountPerPage();
    // The partly visible row below the page is painted too.
    const int last = top + perPage < count ? top + perPage : count - 1;
    return RedrawRows(top, last);
}

CQNGoesOn CQN_ListCtrl::RedrawRows(int first, int last)
{
    // A row's drawing tells the listeners once a page is painted (DrawItem, which a derived list may
    // replace with its own).
    const LifeWatch watch(*this);
    // Tells DrawItem to paint the row it is given; without it each call would start another
    // repaint of the visible rows and never end.
    m_bRepainting = true;
    for (int row = first; row <= last; ++row)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_LISTVIEW;
        item.CtlID = UINT(GetDlgCtrlID());
        item.itemID = UINT(row);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = GetItemState(row, LVIS_FOCUSED);
        item.hwndItem = m_hWnd;
        item.hDC = m_layer.getMemHDC();
        DrawItem(&item);
        if (!watch.GoesOn())
        {
            // The window can be gone while the object still lives. Only then may the flag be
            // reset, and it must be, or later requests from the platform would be taken for part
            // of this repaint.
            if (watch.ObjectLives())
                m_bRepainting = false;
            return false;
        }
    }
    const bool kept = (!HeaderTakesPart() || RedrawNow(m_header)) && NotifyLayer();
    if (watch.ObjectLives())
        m_bRepainting = false;
    return kept;
}

// Plays two parts. Called by the platform, it starts a repaint of the visible rows; called by
// RedrawRows, with m_bRepainting set, it paints the one row into the layer, whatever device
// context the structure carries.
void CQN_ListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!m_bRepainting)
    {
        // The platform asks row by row; one repaint of the visible rows answers a whole pass.
        if (m_bInPaintPass)
        {
            if (m_bPassRepainted)
                return;
            m_bPassRepainted = true;
        }
        static_cast<void>(RedrawVisibleRows());
        return;
    }
    if (!m_bDrawingEnabled || !lpDrawItemStruct)
        return;
    CDC* dc = CDC::FromHandle(m_layer.getMemHDC());
    CHeaderCtrl* header = GetHeaderCtrl();
    if (dc && lpDrawItemStruct->CtlType == ODT_LISTVIEW && int(lpDrawItemStruct->itemID) >= 0 && header &&
        header->GetItemCount() > 0 && !PaintRow(*dc, int(lpDrawItemStruct->itemID)))
        return;

    // Counts painted rows across calls and tells the listeners when a page is full. The count is
    // reset only after NotifyLayer allows going on, because a listener may have deleted the object
    // that holds it.
    if (++m_nRowsPainted == GetCountPerPage())
    {
        if (HeaderTakesPart())
            m_header.InvalidateRect(nullptr, TRUE);
        if (NotifyLayer())
            m_nRowsPainted = 0;
    }
}

// Paints a row cell by cell. A selected row is filled with the highlight colour, and the row
// highlighted before it is put back over the picture in the same loop, so moving the selection
// needs no separate pass. Answers false as soon as reading a cell cost the list its window or
// itself.
CQNGoesOn CQN_ListCtrl::PaintRow(CDC& dc, int row)
{
    // Reading a row's text and cells may ask the parent for them (LVN_GETDISPINFO: a cell's rectangle
    // takes the row's image, which the parent may keep).
    const LifeWatch watch(*this);
    CRect client;
    GetClientRect(&client);
    const bool selected = GetItemState(row, LVIS_SELECTED) != 0;
    // A highlighted row that is gone (or was never painted) is neither read nor restored.
    const bool highlightShown = m_nHighlightedRow >= 0 && m_nHighlightedRow < GetItemCount();
    CSelectObject font(dc.GetSafeHdc(), m_rowFont.GetSafeHandle());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.GetTextColor();

    // The cell is taken by value, so the text offset does not shift the rectangle that the caller
    // goes on using for the picture and the fill.
    auto drawText = [&](const char* text, CRect cell, COLORREF color) {
        cell.OffsetRect(m_ptTextOffset);
        dc.SetTextColor(color);
        dc.DrawText(text, -1, &cell, 0);
    };

    CHeaderCtrl* header = GetHeaderCtrl();
    for (int column = 0; header && column < header->GetItemCount(); ++column)
    {
        // Each text is cut at 255 characters, the 256th being the terminating zero.
        char text[256] = {};
        char highlightedText[256] = {};
        GetItemText(row, column, text, sizeof(text));
        if (!watch.GoesOn())
            return false;
        CRect cell;
        GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        if (!watch.GoesOn())
            return false;
        CRect highlightedCell;
        if (highlightShown)
        {
            GetItemText(m_nHighlightedRow, column, highlightedText, sizeof(highlightedText));
            if (!watch.GoesOn())
                return false;
            GetSubItemRect(m_nHighlightedRow, column, LVIR_BOUNDS, highlightedCell);
            if (!watch.GoesOn())
                return false;
        }
        // A cell that touches or crosses the lower edge is left out: with a client bottom of 200,
        // a cell ending at 199 is painted and one ending at 200 is not.
        if (cell.bottom >= client.bottom)
            continue;
        DrawPicturePart(m_picture, &dc, cell, cell.TopLeft());
        if (!selected)
        {
            drawText(text, cell, kRowTextColor);
            continue;
        }
        dc.FillSolidRect(&cell, m_crHighlightFill);
        drawText(text, cell, m_crHighlightText);
        if (row == m_nHighlightedRow)
            continue;
        if (highlightShown)
        {
            DrawPicturePart(m_picture, &dc, highlightedCell, highlightedCell.TopLeft());
            drawText(highlightedText, highlightedCell, m_crHighlightFill);
        }
        // The highlight moves only at the last column, since the earlier columns still need the
        // old row to restore its cells. With three columns and the selection going from row 2 to
        // row 5, columns 0 to 2 each restore row 2 before 5 is recorded.
        if (column == header->GetItemCount() - 1)
            m_nHighlightedRow = row;
    }
    // The layer's device context outlives this call, so the next row must find its colour and mode
    // as they were.
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    return true;
}

// Copies the native scroll state to the skinned bars, then places list and bars within the home
// rectangle. Forcing also lifts m_bSynchronisationOff for later calls. Having nothing to do
// answers true, because the list was not lost here.
CQNGoesOn CQN_ListCtrl::SyncScrollBars(bool force)
{
    if (force)
        m_bSynchronisationOff = false;
    if (m_bSynchronisationOff || !m_hWnd)
        return true;
    // The bars tell their listeners, and the moves reach the parent: the host may take the list away.
    const LifeWatch watch(*this);
    const auto gone = [&] {
        if (watch.GoesOn())
            return false;
        if (watch.ObjectLives())
            m_bSynchronising = false;
        return true;
    };
    // While this is set OnVScroll drops thumb messages, so a bar that reports its new position
    // does not scroll the list again.
    m_bSynchronising = true;
    const int count = GetItemCount();
    CRect firstRow;
    if (count > 0)
        GetItemRect(0, &firstRow, LVIR_BOUNDS);
    if (count > 0)
    {
        if (m_pScrollBarV && m_bVerticalStepsInPixels)
            m_pScrollBarV->SetLineSize(CSize(1, firstRow.Height()));
        if (m_pScrollBarH)
            m_pScrollBarH->SetLineSize(CSize(firstRow.Width(), 1));
    }
    // The native state of each direction, handed on while it has a range.
    // Answers false when the host took the list away.
    const auto handOn = [&](CQN_ScrollBar* bar, int direction, int& position) {
        if (!bar || !bar->GetSafeHwnd())
            return true;
        SCROLLINFO info = EmptyScrollInfo();
        info.fMask = SIF_ALL;
        // A direction without a range leaves both the bar and the recorded position as they were.
        if (!::GetScrollInfo(m_hWnd, direction, &info) || info.nMax == info.nMin)
            return true;
        info.fMask = SIF_ALL;
        // Redrawn: a skinned bar that is not would go on showing its old thumb.
        bar->SetScrollInfo(&info, TRUE);
        if (gone())
            return false;
        // Recording the position makes a later thumb message for the same place a distance of 0,
        // which the scroll handlers ignore.
        position = info.nPos;
        return true;
    };
    if (!handOn(m_pScrollBarV, SB_VERT, m_nVerticalPosition) || !handOn(m_pScrollBarH, SB_HORZ, m_nHorizontalPosition))
        return false;
    const bool bothBars = m_pScrollBarV && m_pScrollBarH;
    if (bothBars)
    {
        m_pScrollBarH->ShowWindow(SW_HIDE);
        if (gone())
            return false;
    }

    CRect client;
    GetClientRect(&client);
    // 20 rows of 17 pixels need 340; a client height of 300 less a header of 20 leaves 280, so
    // they do not fit. An empty list has a row height of 0 and needs no room.
    const bool fits = count * firstRow.Height() <= client.Height() - HeaderHeight();
    constexpr UINT kPlace = SWP_NOZORDER | SWP_NOACTIVATE;
    // An empty home rectangle was never set: the list stays where its owner put it.
    const bool home = !m_rcHome.IsRectEmpty();
    if (fits)
    {
        if (home)
        {
            SetWindowPos(nullptr, m_rcHome.left, m_rcHome.top, m_rcHome.Width(), m_rcHome.Height(), kPlace);
            if (gone())
                return false;
        }
        if (m_pScrollBarV)
        {
            m_pScrollBarV->ShowWindow(SW_HIDE);
            if (gone())
                return false;
        }
    }
    else if (bothBars)
    {
        // The vertical bar takes its width from the home rectangle: at a home width of 200 and a
        // bar of 17, the list gets 183 and the bar the last 17. Both are placed by the same
        // coordinates, so the bar must be a child of the list's parent.
        if (home && m_pScrollBarV->GetSafeHwnd())
        {
            CRect bar;
            m_pScrollBarV->GetWindowRect(&bar);
            const int width = bar.Width();
            SetWindowPos(nullptr, m_rcHome.left, m_rcHome.top, m_rcHome.Width() - width, m_rcHome.Height(), kPlace);
            if (gone())
                return false;
            m_pScrollBarV->SetWindowPos(nullptr, m_rcHome.right - width, m_rcHome.top, width, m_rcHome.Height(),
                                        kPlace);
            if (gone())
                return false;
        }
        m_pScrollBarV->ShowWindow(SW_SHOW);
        if (gone())
            return false;
    }
    m_bSynchronising = false;
    return true;
}

// Leaving the proposed rectangle untouched makes the whole window client area, so neither a frame
// nor native scroll bars take room.
void CQN_ListCtrl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* /*lpncsp*/) {}

void CQN_ListCtrl::OnPaint()
{
    // Opens a pass in which the first row the platform asks for repaints all visible rows and
    // DrawItem ignores the rest.
    m_bInPaintPass = true;
    m_bPassRepainted = false;
    const LifeWatch watch(*this); // the pass tells the listeners
    Default();
    if (watch.ObjectLives())
        m_bInPaintPass = false;
}

BOOL CQN_ListCtrl::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/)
{
    const LifeWatch watch(*this);
    // The platform scrolls first; the bars and rows can only follow the position it arrives at.
    const LRESULT result = Default();
    if (!watch.GoesOn() || !SyncScrollBars(false))
        return BOOL(result);
    static_cast<void>(RedrawVisibleRows());
    return BOOL(result);
}

void CQN_ListCtrl::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const LifeWatch watch(*this); // the list tells its parent about the new selection
    Default();
    if (!watch.GoesOn())
        return;
    SCROLLINFO info = EmptyScrollInfo();
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    // A key that moved neither the position nor the selection needs no repaint.
    if (info.nPos == m_nVerticalPosition && selected == m_nLastSelectedRow)
        return;
    // The platform has already scrolled for this key, so the next thumb message, which a bar may
    // send on being updated, is dropped once.
    m_bSwallowNextVScroll = true;
    if (!RedrawVisibleRows() || !SyncScrollBars(false))
        return;
    m_nLastSelectedRow = selected;
    m_nVerticalPosition = info.nPos;
}

BOOL CQN_ListCtrl::OnEraseBkgnd(CDC* pDC)
{
    if ((m_dwFlags & QNLC_FLAG_CUSTOMDRAW) == 0 || !m_bDrawingEnabled)
        return CListCtrl::OnEraseBkgnd(pDC);
    const int headerHeight = HeaderHeight();
    CRect client;
    GetClientRect(&client);
    const CRect below(0, headerHeight, client.Width(), client.Height());
    // The background goes into the layer, not to the device context passed in; answering TRUE
    // keeps the platform from erasing the window itself.
    DrawPicturePart(m_picture, CDC::FromHandle(m_layer.getMemHDC()), below, CPoint(0, 0));
    if (HeaderTakesPart() && !RedrawNow(m_header))
        return TRUE;
    // Without rows DrawItem never completes a page, so the listeners hear of the fresh background
    // from here.
    if (GetItemCount() == 0)
        static_cast<void>(NotifyLayer());
    return TRUE;
}

void CQN_ListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    // The thumb codes move the list below; the platform would move it a second time. Line and page
    // codes come from a skinned bar that has already sent its position.
    if (!CarriesPosition(nSBCode))
    {
        if (nSBCode == SB_ENDSCROLL)
            Default();
        return;
    }
    if (m_bSwallowNextVScroll || m_bSynchronising)
    {
        m_bSwallowNextVScroll = false;
        return;
    }
    const int position = int(nPos);
    if (position == m_nVerticalPosition)
        return;
    // Scroll takes pixels. When the bar counts rows, going from 3 to 5 at a row height of 17
    // becomes 34 pixels; when it counts pixels, the difference is used as it is.
    int distance = position - m_nVerticalPosition;
    if (!m_bVerticalStepsInPixels)
    {
        CRect firstRow;
        if (GetItemCount() > 0)
            GetItemRect(0, &firstRow, LVIR_BOUNDS);
        distance *= firstRow.Height();
    }
    Scroll(CSize(0, distance));
    if (!RedrawVisibleRows())
        return;
    m_nVerticalPosition = position;
}

void CQN_ListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    const int position = int(nPos);
    if (!CarriesPosition(nSBCode) || position == m_nHorizontalPosition || !HeaderTakesPart())
        return;
    CRect headerClient;
    m_header.GetClientRect(&headerClient);
    // Scrolling right stops once the columns fit; scrolling left always proceeds.
    if (position > m_nHorizontalPosition && headerClient.Width() >= m_header.GetTotalWidth())
        return;
    const LifeWatch watch(*this);
    // One position stands for 10 pixels: from 4 to 6 the rows scroll by 20, and the header below
    // gets the absolute offset -60, so the columns and their titles stay aligned.
    Scroll(CSize(10 * (position - m_nHorizontalPosition), 0)); // the platform may repaint the rows
    if (!watch.GoesOn())
        return;
    m_nHorizontalPosition = position;
    if (!RedrawNow(*this))
        return;
    m_header.SetHorizontalOffset(-10 * position);
    if (RedrawNow(m_header))
        static_cast<void>(NotifyLayer());
}

void CQN_ListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    if ((m_dwFlags & QNLC_FLAG_CUSTOMDRAW) == 0 || !header || !result)
        return;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    const int item = int(draw->nmcd.dwItemSpec);
    *result = 0;
    switch (draw->nmcd.dwDrawStage)
    {
    // Without this answer the platform would not send the stages for single items; the postpaint
    // stage has to be asked for in the same way, item by item.
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        // The member is static, shared by every list of the class; it carries one item's selection
        // from its prepaint to its postpaint stage.
        s_bCustomDrawSelected = GetItemState(item, LVIS_SELECTED) != 0;
        if (s_bCustomDrawSelected)
        {
            draw->clrText = m_crSelectedText;
            draw->clrTextBk = m_crSelectedBackground;
        }
        *result = CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPOSTPAINT:
        if (s_bCustomDrawSelected)
            SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        break;
    default:
        break;
    }
}

BOOL CQN_ListCtrl::DeleteAllItems()
{
    const LifeWatch watch(*this);
    const BOOL deleted = CListCtrl::DeleteAllItems();
    // Also answers FALSE when the items were deleted but the list was taken away during the
    // notices, so TRUE means that the list can still be used.
    return deleted && watch.GoesOn();
}

CQNGoesOn CQN_ListCtrl::ItemsChanged()
{
    // The bars come first, because synchronising may resize the list and thereby change which rows
    // are visible.
    return SyncScrollBars(false) && RedrawVisibleRows();
}

void CQN_ListCtrl::OnItemsChanged(NMHDR* /*header*/, LRESULT* /*result*/)
{
    static_cast<void>(ItemsChanged());
}

void CQN_ListCtrl::OnItemInserted(NMHDR* header, LRESULT* /*result*/)
{
    // The row is in place when this notice comes.
    if (header && m_nHighlightedRow >= 0 && reinterpret_cast<NMLISTVIEW*>(header)->iItem <= m_nHighlightedRow)
        ++m_nHighlightedRow;
    static_cast<void>(ItemsChanged());
}

void CQN_ListCtrl::OnItemDeleted(NMHDR* header, LRESULT* /*result*/)
{
    // -1 stands for a notice without data; it matches no row, so the highlight stays as it is.
    const int row = header ? reinterpret_cast<NMLISTVIEW*>(header)->iItem : -1;
    if (row >= 0 && row == m_nHighlightedRow)
        m_nHighlightedRow = -1;
    // The row goes only after this notice, and the repaint below still sees it: the highlight moves
    // up with the rows below it afterwards, unless the repaint's listener took the list away.
    if (!ItemsChanged())
        return;
    if (row >= 0 && row < m_nHighlightedRow)
        --m_nHighlightedRow;
}

void CQN_ListCtrl::OnAllItemsDeleted(NMHDR* /*header*/, LRESULT* /*result*/)
{
    m_nHighlightedRow = -1;
    static_cast<void>(ItemsChanged());
}

BOOL CQN_ListCtrl::OnClick(NMHDR* header, LRESULT* /*result*/)
{
    const LifeWatch watch(*this); // the state change tells the parent
    if (header)
    {
        const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
        // A click beside the items carries row -1: no focus moves, but bars and rows are still
        // brought up to date.
        if (row >= 0)
            SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (watch.GoesOn() && SyncScrollBars(false))
        static_cast<void>(RedrawVisibleRows());
    // FALSE lets the notice travel on to the parent, which would otherwise not hear of the click.
    return FALSE;
}
