// The view's drawing of rows and cells in its nine modes: tree lines, expand buttons, check boxes,
// thumbnails, names and comments, header columns, selection and focus marks, drop marks; the
// measuring of variable-height rows; and the big-icon geometry the control lays cells out by.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>

#include "QNHeadCtrlBase.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "detail/GdiHandles.h"
#include "detail/QNTLCViewFill.h"
#include "detail/QNTLCViewGeometry.h"
#include "detail/QNTLCViewWalk.h"

using namespace qnlibs::treelist;
using namespace qnlibs::treelist::view;
using qnlibs::graphics::detail::CSavedDC;

namespace
{
// This differs from white, 0x00FFFFFF, only in the top byte. The painting code masks colours with
// 0xFFFFFF, so a comparison with this value has to come before the mask.
constexpr COLORREF kNoColor = 0xFFFFFFFF;
// Bit 31 of a name format asks for an ellipsis at the start; DrawText never sees it.
constexpr UINT kStartEllipsis = 0x80000000u;
// Centred, word-wrapped labels of big-icon cells, with the end ellipsis when not selected.
constexpr UINT kBigIconSelectedFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
// Clearing the ellipsis for selected cells goes with OnDrawBigIconItem, which lets a selected
// label grow downwards until the whole name fits.
constexpr UINT kBigIconFormat = kBigIconSelectedFormat | DT_END_ELLIPSIS;
constexpr UINT kSmallIconFormat = DT_SINGLELINE | DT_NOPREFIX;

// Formats come from items and hosts: DT_MODIFYSTRING would let DrawText write into the text.
UINT SafeFormat(UINT format)
{
    // Both drawing and measuring go through here, so a caller that needs the start-ellipsis bit
    // must read it from the format first.
    return format & ~static_cast<UINT>(DT_MODIFYSTRING | kStartEllipsis);
}

// Every second pixel of a vertical or horizontal line, on the pixels of odd coordinate so that the
// dots of neighbouring rows line up.
void DottedVertical(CDC* dc, int x, int top, int bottom, COLORREF color)
{
    // Setting the lowest bit moves an even start down by one and leaves an odd one alone: a line
    // from 10 to 15 gets dots at 11 and 13, and so does one from 11 to 15.
    for (int y = top | 1; y < bottom; y += 2)
        dc->SetPixelV(x, y, color);
}

void DottedHorizontal(CDC* dc, int left, int right, int y, COLORREF color)
{
    for (int x = left | 1; x < right; x += 2)
        dc->SetPixelV(x, y, color);
}

// The focus frame: horizontal edges from the smaller x, vertical edges from the first odd y.
void DottedRect(CDC* dc, const RECT& rect, COLORREF color)
{
    // The test must precede the mask, which would turn kNoColor into white and draw a frame where
    // none is wanted.
    if (color == kNoColor)
        return;
    const COLORREF solid = color & 0xFFFFFF;
    // Swapped edges are accepted. After sorting, right and bottom are exclusive, so the far edges
    // are drawn at right - 1 and bottom - 1.
    const int left = std::min(rect.left, rect.right);
    const int right = std::max(rect.left, rect.right);
    const int top = std::min(rect.top, rect.bottom);
    const int bottom = std::max(rect.top, rect.bottom);
    for (int x = left; x < right; x += 2)
    {
        dc->SetPixelV(x, top, solid);
        dc->SetPixelV(x, bottom - 1, solid);
    }
    for (int y = top | 1; y < bottom; y += 2)
    {
        dc->SetPixelV(left, y, solid);
        dc->SetPixelV(right - 1, y, solid);
    }
}

// The box is given relative to a centre point and is moved there: {-16, -20, 16, 12} about (50,
// 60) becomes {34, 40, 66, 72}.
RECT Centred(const RECT& box, POINT centre)
{
    RECT moved = box;
    OffsetRect(&moved, centre.x, centre.y);
    return moved;
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A window's DC (the screen's for no window), released when it goes.
class CWindowDCOwner
{
  public:
    // The window is kept next to the DC because ReleaseDC needs the same window, null included,
    // that GetDC was called with.
    explicit CWindowDCOwner(HWND window) : m_hWnd(window), m_hDC(::GetDC(window)) {}
    ~CWindowDCOwner()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    // A copy would release the same DC a second time.
    CWindowDCOwner(const CWindowDCOwner&) = delete;
    CWindowDCOwner& operator=(const CWindowDCOwner&) = delete;
    HDC Get() const { return m_hDC; }

  private:
    HWND m_hWnd;
    HDC m_hDC;
};

// The control's DC with the item font, for measuring text; the font leaves the DC before it goes.
class CMeasureDC
{
  public:
    CMeasureDC(HWND window, CFont* font) : m_dc(window), m_selection(m_dc.Get(), font ? font->GetSafeHandle() : nullptr)
    {
    }
    HDC Get() const { return m_dc.Get(); }

  private:
    // The order of these two members matters: the selection is constructed from the DC's handle,
    // and because members are destroyed in reverse, it ends while the DC still exists.
    CWindowDCOwner m_dc;
    CSelectObject m_selection;
};

// Without a fill the points are joined as an open line; with one they become a closed, filled
// polygon. The pen and the brush are each declared before their selection, so that they are out of
// the DC again when they are deleted.
void DrawShape(CDC* dc, const POINT* points, int count, COLORREF pen, const COLORREF* fill)
{
    CPen line(PS_SOLID, 1, pen & 0xFFFFFF);
    CSelectObject selectPen(*dc, &line);
    if (!fill)
    {
        dc->Polyline(points, count);
        return;
    }
    CBrush brush(*fill & 0xFFFFFF);
    CSelectObject selectBrush(*dc, &brush);
    dc->Polygon(points, count);
}
} // namespace

// --- Colours and fills -------------------------------------------------------------------------

void CQN_QNTLCView::FillWithColor(CDC* dc, const RECT& rect, COLORREF color)
{
    // The fill helper is created on first use and kept for later calls. The colour is passed with
    // its top byte intact, unlike the masked colours handed to plain GDI calls.
    if (!m_pAlphaFill)
        m_pAlphaFill.reset(new CAlphaFill);
    m_pAlphaFill->Fill(dc->GetSafeHdc(), rect, color);
}

// Sets the colour in every case, and the result says whether the caller has to paint it: FALSE
// leaves m_crBkg in place. Selection wins over the item's own colour, and that wins over the
// alternating background of odd rows.
BOOL CQN_QNTLCView::GetItemBkgColor(COLORREF& color, CQN_QNTLCViewItem* item, DWORD flags)
{
    color = m_crBkg;
    if ((flags & QNTLC_DRAW_SELECTED) != 0)
    {
        color = m_nActivated ? m_crSelBkg : m_crSelPassiveBkg;
        // The item may put its own selection colour in place of the view's. The result is not
        // needed, since a selected item is filled either way.
        if (item)
            item->ColumnBGColor(color, 1);
        return TRUE;
    }
    if (item && item->ColumnBGColor(color, 0))
        return TRUE;
    if (m_pTLC && (m_pTLC->GetExtendedStyleFlags() & QNTVX_ALTERNATING_ITEMBACKGROUND) != 0 &&
        (flags & QNTLC_DRAW_ODD) != 0)
    {
        color = m_crAltBkg;
        return TRUE;
    }
    return FALSE;
}

// The inactive colour, when one is set, takes precedence over the alternating colour of odd rows.
// The selected case is not handled here; the callers use m_crSelText for it.
COLORREF CQN_QNTLCView::ItemTextColor(const QNTreeElement* element, DWORD flags)
{
    if (m_crInactiveText != kNoColor && element && HasState(element, QNTE_STATE_INACTIVE))
        return m_crInactiveText;
    if (m_pTLC && (m_pTLC->GetExtendedStyleFlags() & QNTVX_ALTERNATING_ITEMBACKGROUND) != 0 &&
        (flags & QNTLC_DRAW_ODD) != 0)
        return m_crAltText;
    return m_crText;
}

// A positive m_nFontHeight wins. Otherwise the font selected in the DC is measured, so the item
// font must already be selected, as OnDrawItem does. The result is 0 when there is no DC or the
// query fails, and callers compute with that.
int CQN_QNTLCView::FontHeight(CDC* dc)
{
    if (m_nFontHeight > 0)
        return m_nFontHeight;
    TEXTMETRIC metrics{};
    return dc && dc->GetTextMetrics(&metrics) ? metrics.tmHeight : 0;
}

// --- The combined item area --------------------------------------------------------------------

bool CQN_QNTLCView::CombinesItemArea()
{
    return m_pTLC && (m_pTLC->GetExtendedStyleFlags() & QNTVX_HITTEST_MARGINS) != 0;
}

// Grows the area that the current item has covered so far: {10, 0, 20, 16} followed by {24, 0, 90,
// 16} gives {10, 0, 90, 16}.
void CQN_QNTLCView::CombineItemArea(const RECT& rect)
{
    if (!CombinesItemArea())
        return;
    if (IsRectEmpty(&m_rcCombinedItemArea))
        m_rcCombinedItemArea = rect;
    else
        UnionRect(&m_rcCombinedItemArea, &m_rcCombinedItemArea, &rect);
}

// Brackets the drawing of one item. Called with null it empties the area before the first part is
// drawn; called with the item at the end it hands the collected area to the control. Skipping the
// first call would carry the previous item's area into this one.
void CQN_QNTLCView::CombineItemArea(CQN_QNTLCViewItem* item)
{
    if (!CombinesItemArea())
        return;
    QNTreeElement* element = ElementOf(item);
    if (element)
        m_pTLC->SetItemClipRect(element, &m_rcCombinedItemArea);
    else
        SetRectEmpty(&m_rcCombinedItemArea);
}

// Adds the extent of a text without drawing it, measured with the font that is selected in the DC.
void CQN_QNTLCView::CombineItemArea(CDC* dc, const char* text, UINT format, const RECT& rect)
{
    if (!CombinesItemArea() || !dc || !text)
        return;
    RECT measured = rect;
    dc->DrawText(text, -1, &measured, SafeFormat(format) | DT_CALCRECT);
    CombineItemArea(measured);
}

// --- Check boxes and tree lines ----------------------------------------------------------------

bool CQN_QNTLCView::ShallItemDrawCheckBox(CQN_QNTLCViewItem* item, DWORD state, int& checked)
{
    // Callers seed checked with the element's CHECKED bit and pass it on to DrawCheckBox after
    // this call, so any non-zero value counts as checked.
    if (!item)
        return false;
    switch (m_eCheckBoxType)
    {
    case eQNTLCCheckBoxes:
        return item->HasCheckbox(checked) != 0;
    case eQNTLCCheckBoxesOnHover:
        // Only these modes hide boxes until the mouse is over the item; in the other modes the
        // hover type behaves like ordinary check boxes. HasCheckbox is asked first, so an item
        // without a box never gets one by being hovered over or marked.
        if (m_eViewMode == eQNTLCViewBigIcons || m_eViewMode == eQNTLCViewBigIconsSmooth ||
            m_eViewMode == eQNTLCViewGroups)
        {
            // The mouse-over item is the attached list box's; without one only the marked items show.
            return item->HasCheckbox(checked) != 0 &&
                   (IsMouseOverItem(item) || (state & (QNTE_STATE_CHECKED | QNTE_STATE_INDETERMINATE)) != 0);
        }
        return item->HasCheckbox(checked) != 0;
    default:
        return false;
    }
}

// Returns how far the caller must move right: a box 13 wide with a spacer of 4 gives 17. The width
// counts even when there is no icon to draw, which keeps names aligned. Big-icon cells ignore the
// result.
int CQN_QNTLCView::DrawCheckBox(CDC* dc, const RECT& rect, int checked, int indeterminate)
{
    const SCheckBoxMode& entry = m_CheckBoxes[m_eViewMode];
    const POINT anchor = CheckBoxAnchor(rect, entry.anchor);
    // The table's box is relative to the anchor that CheckBoxAnchor picks inside the cell or row
    // for the current mode.
    RECT box = entry.box;
    OffsetRect(&box, anchor.x, anchor.y);
    HICON icon = checked ? entry.icons[0] : entry.icons[1];
    // The indeterminate icon overrides the checked and unchecked ones, but only if the mode has
    // one; otherwise the choice above stands.
    if (indeterminate && entry.icons[2])
        icon = entry.icons[2];
    if (dc && icon)
    {
        CSavedDC saved(dc->GetSafeHdc());
        dc->SetMapMode(MM_TEXT);
        ::DrawIconEx(dc->GetSafeHdc(), box.left, box.top, icon, box.right - box.left, box.bottom - box.top, 0, nullptr,
                     DI_NORMAL);
    }
    CombineItemArea(box);
    return m_nDrawSpacer[eQNTLCSpacerCheckBox] + (box.right - box.left);
}

// Draws the tree part left of the row's content and returns its width, which the caller adds to
// its own x. With Depth(element) 2, lines at the root and an indent of 16, that is 3 * 16 = 48.
// The width is the same whether or not lines and buttons are drawn.
int CQN_QNTLCView::DrawParentLines(CDC* dc, const RECT& row, CQN_QNTLCViewItem* item, int x)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return 0;
    const DWORD style = m_pTLC->GetStyleFlags();
    const int indent = m_nChildIndent;
    const int depth = Depth(element) + ((style & QNTV_TVS_LINESATROOT) != 0 ? 1 : 0);
    x += depth * indent;
    const int middle = (row.top + row.bottom) / 2;
    if ((style & QNTV_TVS_HASLINES) != 0 && dc)
    {
        const COLORREF color = m_crLines & 0xFFFFFF;
        const QNTreeElement* at = element;
        // Walks from the element towards the root, one indent further left per step. With x = 100
        // and an indent of 16 the lines stand at 92, 76 and 60. An ancestor with a next sibling
        // gets a full-height line, because its branch goes on below this row; one without gets
        // none. The element itself, when it is the last sibling, gets a line down to the middle
        // only.
        for (int j = 0; j < depth && at && at->pParent; ++j, at = at->pParent)
        {
            const int lineX = x - indent / 2 - j * indent;
            if (NextSibling(const_cast<QNTreeElement*>(at)))
                DottedVertical(dc, lineX, row.top, row.bottom, color);
            else if (j == 0)
                DottedVertical(dc, lineX, row.top, middle, color);
        }
        // Joins the element's own vertical line to its content at mid-height.
        if (row.left < x)
            DottedHorizontal(dc, x - indent / 2, x, middle, color);
    }
    const DWORD state = element->dwState;
    const DWORD buttonStates = QNTE_STATE_SHOWN | QNTE_STATE_SELECTED | QNTE_STATE_EXPANDED | QNTE_STATE_DRAGGABLE;
    // Being expandable is not enough: at least one of the four state bits must also be set.
    if ((style & QNTV_TVS_HASBUTTONS) != 0 && item->CanExpand() && (state & buttonStates) != 0)
    {
        HICON icon = m_hParentButtonIcons[(state & QNTE_STATE_EXPANDED) != 0 ? 1 : 0];
        const int width = m_rcParentButton.right - m_rcParentButton.left;
        const int height = m_rcParentButton.bottom - m_rcParentButton.top;
        // The button sits in the indent column just left of the content and is centred vertically:
        // a button 9 high in a row from 20 to 40 starts at (60 - 9) / 2 = 25.
        RECT button{m_rcParentButton.left + x - indent, (row.top + row.bottom - height) / 2, 0, 0};
        button.right = button.left + width;
        button.bottom = button.top + height;
        if (icon && dc)
        {
            CSavedDC saved(dc->GetSafeHdc());
            dc->SetMapMode(MM_TEXT);
            ::DrawIconEx(dc->GetSafeHdc(), button.left, button.top, icon, width, height, 0, nullptr, DI_NORMAL);
        }
        CombineItemArea(button);
    }
    return depth * indent;
}

// --- Header columns ----------------------------------------------------------------------------

CHeadCtrlBase* CQN_QNTLCView::ActiveHeader()
{
    // The view's own header takes precedence over the control's, but either counts only while its
    // window exists. Null means that there are no columns to draw.
    if (m_pHeader && m_pHeader->GetSafeHwnd())
        return m_pHeader;
    CHeadCtrlBase* header = m_pTLC ? m_pTLC->GetHeaderCtrl() : nullptr;
    return header && header->GetSafeHwnd() ? header : nullptr;
}

// Gives the column in the control's client coordinates, the same space rows are drawn in;
// GetItemRect alone answers in the header's. On failure nothing is converted, and the callers skip
// the column or keep their old edge.
bool CQN_QNTLCView::HeaderItemRect(CHeadCtrlBase* header, int index, RECT* rect)
{
    if (!header || !header->GetItemRect(index, rect))
        return false;
    ::MapWindowPoints(header->GetSafeHwnd(), m_pTLC->GetSafeHwnd(), reinterpret_cast<POINT*>(rect), 2);
    return true;
}

void CQN_QNTLCView::DrawColumnSeparators(CDC* dc, const RECT& rect)
{
    // Only a colour with a non-zero top byte switches the separators on: 0x00C0C0C0 draws nothing,
    // 0xFFC0C0C0 draws grey lines.
    if (!dc || m_crSeparator <= 0xFFFFFF)
        return;
    CHeadCtrlBase* header = ActiveHeader();
    if (!header)
        return;
    const int count = header->GetItemCount();
    for (int index = 0; index < count; ++index)
    {
        RECT column{};
        if (HeaderItemRect(header, index, &column))
            dc->FillSolidRect(column.right, rect.top, 1, rect.bottom - rect.top, m_crSeparator & 0xFFFFFF);
    }
}

// Draws the cells beyond the name by handing each one to the list box. OnDrawListItem passes 2 as
// the first column, so display positions 0 and 1 are left out here.
void CQN_QNTLCView::DrawListItemColumns(CDC* dc, const RECT& rect, DWORD, CQN_QNTLCViewItem* item,
                                        int firstDisplayColumn)
{
    CHeadCtrlBase* header = ActiveHeader();
    if (!dc || !item || !header || !m_pListbox)
        return;
    const int fontHeight = FontHeight(dc);
    // Rows lower than two text lines centre their single line, less one pixel; taller rows start
    // at the top edge. With a font height of 13, a row from 0 to 20 gives (20 - 13) / 2 - 1 = 2.
    const int top = rect.bottom - rect.top < 2 * fontHeight ? (rect.top + rect.bottom - fontHeight) / 2 - 1 : rect.top;
    const int count = header->GetItemCount();
    if (count <= 0)
        return;
    int order[64];
    const int ordered = std::min(count, static_cast<int>(sizeof(order) / sizeof(order[0])));
    // Maps display positions to header indexes, so that the cells follow the columns in the order
    // they are shown, even after the user has dragged them.
    if (!header->GetOrderArray(order, ordered))
        return;
    // The scroll buttons in control coordinates.
    RECT up = m_rcBtnUp;
    RECT left = m_rcBtnLeft;
    OffsetRect(&up, -m_rcMainFrame.left, -m_rcMainFrame.top);
    OffsetRect(&left, -m_rcMainFrame.left, -m_rcMainFrame.top);
    const RECT textRect = item->GetTextRect();
    // Each cell goes to the list box and its listeners, who may delete the item or the view.
    const CQNLifeToken::Watch watch(*this);
    const unsigned removals = m_nRemovals;
    for (int position = std::max(0, firstDisplayColumn); position < ordered; ++position)
    {
        // The view's life is tested first because m_nRemovals belongs to the view and may not be
        // read once the view is gone. A changed count means that the item may have been deleted by
        // the previous cell's handler.
        if (!watch.GoesOn() || m_nRemovals != removals)
            return;
        HDITEMA headerItem{};
        headerItem.mask = HDI_LPARAM;
        RECT column{};
        if (!header->GetItem(order[position], &headerItem) || !HeaderItemRect(header, order[position], &column))
            continue;
        // The column lies wholly left of the row. One that is only partly to the left is cut at
        // the row's left edge below.
        if (rect.left >= column.right)
            continue;
        RECT cell{std::max(rect.left, column.left), top, column.right, rect.bottom};
        // A cell that would run under the up button ends one pixel before it.
        if (!IsRectEmpty(&up) && up.left > cell.left && up.left < cell.right)
            cell.right = up.left - 1;
        // Shortens the cell by as much as the item's text reaches below the top of the left
        // button: a text bottom of 52 against a button top of 40 takes 12 pixels off. The text
        // rectangle is the one DrawListItemName stored for a non-empty name, which is why the name
        // has to be drawn before the cells.
        if (!IsRectEmpty(&left) && textRect.bottom > left.top)
            cell.bottom -= textRect.bottom - left.top;
        CRect cellRect(cell);
        // The list box gets the column's lParam, not its position, so it recognises a column
        // wherever it has been moved.
        m_pListbox->OnDrawColumn(dc, &cellRect, static_cast<UINT>(headerItem.lParam), item);
    }
}

// --- Rows --------------------------------------------------------------------------------------

LRESULT CQN_QNTLCView::OnDrawItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item)
{
    if (!dc)
        return E_FAIL;
    CSavedDC saved(dc->GetSafeHdc());
    CSelectObject selectFont(dc->GetSafeHdc(), m_pFont ? m_pFont->GetSafeHandle() : nullptr);
    switch (m_eViewMode)
    {
    case eQNTLCViewList:
    case eQNTLCViewListVariable:
        OnDrawListItem(dc, rect, flags, item, 0);
        return 0;
    case eQNTLCViewColumns:
    case eQNTLCViewColumnsVariable:
        OnDrawListItem(dc, rect, flags, item, 1);
        return 0;
    case eQNTLCViewBigIcons:
    case eQNTLCViewBigIconsSmooth:
        OnDrawBigIconItem(dc, rect, flags, item);
        return 0;
    case eQNTLCViewSmallIcons:
        OnDrawColumnsViewItem(dc, rect, flags, item);
        return 0;
    case eQNTLCViewGroups:
    case eQNTLCViewGroupsVariable:
        // In the group modes the flag decides per call: cells look like big icons, everything else
        // like a plain list row.
        if ((flags & QNTLC_DRAW_CELL) != 0)
            OnDrawBigIconItem(dc, rect, flags, item);
        else
            OnDrawListItem(dc, rect, flags, item, 0);
        return 0;
    default:
        return E_FAIL;
    }
}

// Paints one row from back to front: background, separators, then lines, check box, icon and name
// from left to right, and the marks last. A row flagged as cut off at the bottom is not painted at
// all.
void CQN_QNTLCView::OnDrawListItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item, int withColumns)
{
    if (!dc || (flags & QNTLC_DRAW_CUT_BOTTOM) != 0)
        return;
    CombineItemArea(static_cast<CQN_QNTLCViewItem*>(nullptr));
    RECT row = rect;
    // The row runs to the right end of the item area whatever width was passed in; the thumbnail
    // and the header cells still get the caller's rectangle.
    row.right = m_rcItemArea.right;
    RECT background = row;
    // The fill starts one pixel further left and reaches at least the width of the main frame, so
    // it can be wider than the row.
    background.left -= 1;
    background.right = std::max(m_rcItemArea.right, m_rcMainFrame.right - m_rcMainFrame.left);
    COLORREF fill = m_crBkg;
    const bool filled = GetItemBkgColor(fill, item, flags) != FALSE;
    if (filled)
        FillWithColor(dc, background, fill);
    // This comes after the fill, which would cover the lines, and before the item test, so rows
    // without an item show separators too.
    if (withColumns)
        DrawColumnSeparators(dc, row);
    QNTreeElement* element = ElementOf(item);
    if (!item || !element)
        return;
    const DWORD state = element->dwState;
    if ((flags & QNTLC_DRAW_SELECTED) != 0)
    {
        CombineItemArea(background);
        dc->SetBkColor(fill & 0xFFFFFF);
        dc->SetTextColor(m_crSelText & 0xFFFFFF);
        // Text gets a solid background only when the fill's top byte is 0xFF. With any other value
        // the letters leave the painted fill visible behind them.
        dc->SetBkMode((fill >> 24) == 0xFF ? OPAQUE : TRANSPARENT);
    }
    else
    {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(ItemTextColor(element, flags) & 0xFFFFFF);
    }
    // From here x is the left edge of the next part. With rect.left 0, an indent of 4, tree lines
    // of 32 and a check box of 17, the icon starts at 53.
    int x = rect.left + m_nListIndent;
    x += DrawParentLines(dc, row, item, x);
    int checked = static_cast<int>(state & QNTE_STATE_CHECKED);
    if (ShallItemDrawCheckBox(item, state, checked))
        x += DrawCheckBox(dc, RECT{x, row.top, row.right, row.bottom - 1}, checked,
                          static_cast<int>(state & QNTE_STATE_INDETERMINATE));
    item->SetIconOffset(x);
    RECT icon{};
    // Only a drawn thumbnail moves x. Without one the name starts where the icon would have been.
    if (item->DrawThumbnail(dc, x, rect.top, rect.right, rect.bottom - 1, 0, &icon))
    {
        x = icon.right + m_nDrawSpacer[eQNTLCSpacerIcon];
        CombineItemArea(icon);
    }
    DrawListItemName(dc, RECT{x, row.top, row.right, row.bottom}, flags, item, withColumns);
    if (withColumns)
    {
        // The cells ask the list box's listeners, who may delete the item or the view.
        const CQNLifeToken::Watch watch(*this);
        const unsigned removals = m_nRemovals;
        DrawListItemColumns(dc, rect, flags, item, 2);
        // Leaving here skips the drop marks, DrawFinished and the hand-over of the area, because
        // all of them use the view, the element or the item.
        if (!watch.GoesOn() || m_nRemovals != removals)
            return;
    }
    DrawRowDropMarks(dc, row, x, element, item);
    item->DrawFinished(dc, &rect, m_eViewMode);
    CombineItemArea(item);
}

void CQN_QNTLCView::DrawRowDropMarks(CDC* dc, const RECT& row, int x, QNTreeElement* element, CQN_QNTLCViewItem* item)
{
    // The marks take the current text colour, so on a selected row they match the selected text.
    // DrawListItemName must therefore leave that colour as it found it.
    const COLORREF pen = dc->GetTextColor();
    // An insertion mark before or after the element excludes the aim glyph, which stands for
    // dropping on the item itself.
    if (element == m_pDropBefore || element == m_pDropAfter)
    {
        POINT points[kGapMarkPoints];
        RowGapMark(row, x, element == m_pDropBefore, points);
        DrawShape(dc, points, kGapMarkPoints, pen, nullptr);
        return;
    }
    for (INT_PTR i = 0; i < m_DropAimItems.GetSize(); ++i)
    {
        if (m_DropAimItems[i] != item)
            continue;
        POINT points[kAimGlyphPoints];
        // The glyph's base point is 10 pixels left of the name and 10 below the row's top,
        // whatever the row's height.
        AimGlyph(POINT{x - 10, row.top + 10}, points);
        DrawShape(dc, points, kAimGlyphPoints, pen, nullptr);
    }
}

void CQN_QNTLCView::DrawListItemName(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item, int withColumns)
{
    QNTreeElement* element = ElementOf(item);
    if (!dc || !element)
        return;
    RECT name = rect;
    // Stored before the test for an empty name, so the offset is current for unnamed items too.
    item->SetTextOffset(name.left);
    const CString text = item->GetItemName();
    if (text.IsEmpty())
        return;
    // A format of 0 from the item means that it has no wish of its own and the view's default
    // applies.
    UINT format = item->GetNameFormat();
    if (format == 0)
        format = m_dwNameFormat;
    // Has to be read before SafeFormat clears the bit.
    const bool startEllipsis = (format & kStartEllipsis) != 0;
    format = SafeFormat(format) | DT_NOPREFIX;
    const bool focused = (flags & QNTLC_DRAW_SELECTED) != 0 && m_nActivated && element == m_pCurrentElement;
    CHeadCtrlBase* header = withColumns ? ActiveHeader() : nullptr;
    // The focused name is shown in full, even across its column, and the area shrinks or grows to
    // fit: left 53 and a text width of 120 give right = 176. Centred and right-aligned names are
    // left out because their position depends on the original right edge.
    if (focused && (format & (DT_CENTER | DT_RIGHT)) == 0)
    {
        format |= DT_NOCLIP;
        RECT measured = name;
        dc->DrawText(text, &measured, format | DT_CALCRECT);
        name.right = name.left + (measured.right - measured.left) + 3;
    }
    else if (header)
    {
        RECT column{};
        // The name ends before the right edge of header item 1, less the gap between columns. If
        // that column can't be read, the row's right edge stays.
        if (HeaderItemRect(header, 1, &column))
            name.right = column.right - m_nColumnInterspace;
    }
    // Shows the end of a name that is too long. The dots are drawn at the left, then the text is
    // right-aligned in the rest so that its beginning is clipped. With an area from 50 to 150 and
    // dots 9 wide, the text gets 61 to 150. A name with DT_NOCLIP is skipped, since nothing would
    // cut off its beginning.
    if (startEllipsis && (format & DT_NOCLIP) == 0)
    {
        RECT measured = name;
        dc->DrawText(text, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        if (measured.right - measured.left > name.right - name.left)
        {
            RECT dots = name;
            dc->DrawText("...", -1, &dots, (format & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_LEFT);
            RECT dotsMeasured = name;
            dc->DrawText("...", -1, &dotsMeasured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
            name.left = dotsMeasured.right + 2;
            format = (format & ~static_cast<UINT>(DT_CENTER)) | DT_RIGHT;
        }
    }
    const int fontHeight = FontHeight(dc);
    RECT drawn = name;
    // True while the row is lower than three and a half font heights; such a row has the name
    // only, centred. With a font height of 13, rows up to 45 pixels are single and from 46 on the
    // comment is shown below.
    if (fontHeight * 7 > (name.bottom - name.top) * 2)
    {
        drawn.top = (name.top + name.bottom - fontHeight) / 2 - 1;
        dc->DrawText(text, &drawn, format);
        item->SetTextRect(drawn);
    }
    else
    {
        dc->DrawText(text, &drawn, format);
        const CString comment = item->GetItemComment();
        // The comment starts one and a half font heights below the name's top, 19 pixels for a
        // font height of 13.
        RECT line{name.left, name.top + (3 * fontHeight) / 2, name.right, name.bottom};
        const COLORREF previous = dc->SetTextColor(m_crComment & 0xFFFFFF);
        dc->DrawText(comment, &line, DT_NOPREFIX | DT_NOCLIP);
        // Restored because DrawRowDropMarks takes its pen from the DC's text colour.
        dc->SetTextColor(previous);
        item->SetTextRect(line);
    }
    // Measured with the final format and rectangle. Only the name counts here: the comment does
    // not widen the item's area or the focus frame.
    RECT measured = drawn;
    dc->DrawText(text, &measured, format | DT_CALCRECT);
    CombineItemArea(measured);
    if (focused)
        DottedRect(dc, RECT{name.left, name.top - 1, measured.right + 3, name.bottom - 1}, m_crFocus);
}

// --- Cells -------------------------------------------------------------------------------------

void CQN_QNTLCView::OnDrawBigIconItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    if (!dc || !element)
        return;
    CombineItemArea(static_cast<CQN_QNTLCViewItem*>(nullptr));
    RECT frame{rect.left + 1, rect.top + 1, rect.right, rect.bottom};
    const POINT centre = CentreOf(rect);
    RECT label = Centred(m_rcBigIconText, centre);
    const CString name = item->GetItemName();
    const DWORD state = element->dwState;
    UINT format = kBigIconFormat;
    dc->SetBkMode(TRANSPARENT);
    if ((flags & QNTLC_DRAW_SELECTED) != 0)
    {
        format = kBigIconSelectedFormat;
        dc->SetTextColor(m_crSelText & 0xFFFFFF);
        RECT marked = label;
        if (!name.IsEmpty())
        {
            // Gives the label an extra cell height below, so that a long name can wrap past the
            // cell's bottom edge instead of being cut.
            label.bottom += rect.bottom - rect.top;
            marked = label;
            dc->DrawText(name, &marked, format | DT_CALCRECT);
            // Moves the measured text box to the middle of the label: a box from 10 to 60 in a
            // label from 10 to 90 shifts by (100 - 70) / 2 = 15 to 25 to 75, and the margin then
            // makes it 23 to 77.
            OffsetRect(&marked, ((label.left + label.right) - (marked.left + marked.right)) / 2, 0);
            InflateRect(&marked, 2, 2);
        }
        // The frame follows a label that runs out of the cell, so fill and border enclose the
        // whole name.
        frame.bottom = std::max(frame.bottom, marked.bottom);
        // Without a label colour of its own the selection covers the whole frame; with one only
        // the text box is filled.
        if (m_crBigIconLabelBkg == kNoColor)
        {
            FillWithColor(dc, frame, m_nActivated ? m_crSelBkg : m_crSelPassiveBkg);
            CombineItemArea(frame);
        }
        else
        {
            FillWithColor(dc, marked, m_crBigIconLabelBkg);
            CombineItemArea(marked);
        }
        if (m_nActivated && element == m_pCurrentElement)
            DottedRect(dc, marked, m_crFocus);
    }
    else
    {
        // Passing 0 instead of the flags keeps the alternating text colour of odd rows out of the
        // cells.
        dc->SetTextColor(ItemTextColor(element, 0) & 0xFFFFFF);
        label.bottom -= 3;
    }
    const RECT box = Centred(m_rcBigIcon, centre);
    RECT icon{};
    if (item->DrawThumbnail(dc, box.left, box.top, box.right, box.bottom, 0, &icon))
        CombineItemArea(icon);
    if (!m_pTLC || (m_pTLC->GetExtendedStyleFlags() & QNTVX_NO_FRAME) == 0)
    {
        // Light on the left and top, dark on the right and bottom, pixel for pixel as 1-pixel lines.
        const COLORREF light = m_crFrameLight & 0xFFFFFF;
        const COLORREF dark = m_crFrameDark & 0xFFFFFF;
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        if (width > 0 && height > 0)
        {
            // Each line is one pixel short so that every corner belongs to exactly one of them:
            // top left and bottom left are light, top right and bottom right dark.
            dc->FillSolidRect(frame.left, frame.top + 1, 1, height - 1, light);
            dc->FillSolidRect(frame.left, frame.top, width - 1, 1, light);
            dc->FillSolidRect(frame.right - 1, frame.top, 1, height - 1, dark);
            dc->FillSolidRect(frame.left + 1, frame.bottom - 1, width - 1, 1, dark);
        }
    }
    int checked = static_cast<int>(state & QNTE_STATE_CHECKED);
    // Drawn after the thumbnail, so the box stays visible where they overlap. The returned width
    // is not used, because nothing in a cell moves aside for it.
    if (ShallItemDrawCheckBox(item, state, checked))
        DrawCheckBox(dc, rect, checked, static_cast<int>(state & QNTE_STATE_INDETERMINATE));
    // The item may draw the text itself and gets a copy of the rectangle, so label is unchanged
    // for the default drawing and for the area below. The text rectangle is stored here only when
    // the default drawing is used.
    RECT offered = label;
    if (!item->DrawTextA(dc, name, &offered, format))
    {
        dc->DrawText(name, &label, format);
        item->SetTextRect(label);
    }
    CombineItemArea(label);
    const COLORREF pen = dc->GetTextColor();
    if (element == m_pDropBefore || element == m_pDropAfter)
    {
        POINT points[kGapMarkPoints];
        CellGapMark(rect, element == m_pDropBefore, points);
        DrawShape(dc, points, kGapMarkPoints, pen, nullptr);
    }
    // Unlike in a row, the aim glyph does not depend on the insertion mark; both can appear in one
    // cell.
    DrawAimGlyphs(dc, item, CentreOf(box), pen);
    item->DrawFinished(dc, &rect, m_eViewMode);
    CombineItemArea(item);
}

// Both callers pass the centre of the icon box as the base. The glyph is filled with the selection
// colour, while the one in a row is only an outline.
void CQN_QNTLCView::DrawAimGlyphs(CDC* dc, CQN_QNTLCViewItem* item, POINT base, COLORREF pen)
{
    for (INT_PTR i = 0; i < m_DropAimItems.GetSize(); ++i)
    {
        if (m_DropAimItems[i] != item)
            continue;
        POINT points[kAimGlyphPoints];
        AimGlyph(base, points);
        const COLORREF fill = m_crSelBkg;
        DrawShape(dc, points, kAimGlyphPoints, pen, &fill);
    }
}

// Draws a small-icon cell from left to right: check box, icon, name. The highlight fits the
// measured name rather than the cell, so the text is measured before the background is painted and
// drawn after it.
void CQN_QNTLCView::OnDrawColumnsViewItem(CDC* dc, const RECT& rect, DWORD flags, CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    if (!dc || !element)
        return;
    CombineItemArea(static_cast<CQN_QNTLCViewItem*>(nullptr));
    RECT cell = rect;
    int x = cell.left;
    const DWORD state = element->dwState;
    int checked = static_cast<int>(state & QNTE_STATE_CHECKED);
    if (ShallItemDrawCheckBox(item, state, checked))
        x += DrawCheckBox(dc, cell, checked, static_cast<int>(state & QNTE_STATE_INDETERMINATE));
    cell.right -= 1;
    // In this mode GetIconRect gives a size at the origin, which is moved to the current x and the
    // cell's top.
    RECT box = GetIconRect();
    OffsetRect(&box, x, cell.top);
    RECT icon{};
    if (item->DrawThumbnail(dc, box.left, box.top, box.right, box.bottom, 0, &icon))
    {
        x = icon.right + m_nDrawSpacer[eQNTLCSpacerIcon];
        CombineItemArea(icon);
    }
    const CString name = item->GetItemName();
    RECT text{x, cell.top, cell.right - 2, cell.bottom};
    dc->DrawText(name, &text, kSmallIconFormat | DT_CALCRECT);
    // Two pixels of margin on either side of the text: a name 70 wide starting at 40 is
    // highlighted from 38 to 112.
    const RECT highlight{text.left - 2, cell.top, text.right + 2, cell.bottom};
    COLORREF fill = m_crBkg;
    if (GetItemBkgColor(fill, item, flags))
    {
        FillWithColor(dc, highlight, fill);
        CombineItemArea(highlight);
    }
    dc->SetBkMode(TRANSPARENT);
    const bool selected = (flags & QNTLC_DRAW_SELECTED) != 0;
    dc->SetTextColor((selected ? m_crSelText : ItemTextColor(element, flags)) & 0xFFFFFF);
    dc->DrawText(name, &text, kSmallIconFormat);
    item->SetTextRect(text);
    CombineItemArea(text);
    if (selected && m_nActivated && element == m_pCurrentElement)
        DottedRect(dc, RECT{highlight.left, highlight.top, highlight.right - 1, highlight.bottom - 1}, m_crFocus);
    DrawAimGlyphs(dc, item, CentreOf(box), dc->GetTextColor());
    item->DrawFinished(dc, &rect, m_eViewMode);
    CombineItemArea(item);
}

// --- Measuring ---------------------------------------------------------------------------------

LRESULT CQN_QNTLCView::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (!measure || !m_pTLC)
        return E_FAIL;
    QNTreeElement* element = reinterpret_cast<QNTreeElement*>(measure->itemData);
    CQN_QNTLCViewItem* item = GetItem(element);
    if (!item)
        return E_FAIL;
    const SIZE thumb = item->GetPreferredThumbnailSize();
    const CString name = item->GetItemName();
    SIZE extent{0, 0};
    {
        CMeasureDC dc(m_pTLC->GetSafeHwnd(), m_pFont);
        ::GetTextExtentPoint32A(dc.Get(), name, name.GetLength(), &extent);
    }
    measure->itemHeight = static_cast<UINT>(thumb.cy + 1);
    measure->itemWidth = static_cast<UINT>(thumb.cx + 3 + Depth(element) * m_nChildIndent + extent.cx);
    return 0;
}

bool CQN_QNTLCView::IsMouseOverItem(CQN_QNTLCViewItem* item) const
{
    return m_pListbox && item && m_pListbox->GetMouseOverItem() == item;
}

// Without a control the screen's DC is used, so a size is still available. Removing
// DT_MODIFYSTRING matters here, because the text is the caller's constant string.
SIZE CQN_QNTLCView::GetCurrentMinTextExtend(const char* text, UINT format)
{
    if (!text)
        return SIZE{0, 0};
    CMeasureDC dc(m_pTLC ? m_pTLC->GetSafeHwnd() : nullptr, m_pFont);
    RECT measured{0, 0, 0, 0};
    ::DrawTextA(dc.Get(), text, -1, &measured, SafeFormat(format) | DT_CALCRECT);
    return SIZE{measured.right - measured.left, measured.bottom - measured.top};
}

SIZE CQN_QNTLCView::GetCurrentMinTextExtend(CQN_QNTLCViewItem* item, UINT format)
{
    if (!item)
        return SIZE{0, 0};
    const CString name = item->GetItemName();
    return GetCurrentMinTextExtend(static_cast<const char*>(name), format);
}

// The space a small-icon cell needs: text of 70 by 13 and an icon of 16 by 16 give 91 by 17. A
// check box 13 wide with a spacer of 4 raises the width to 108, the same amount DrawCheckBox moves
// the content.
SIZE CQN_QNTLCView::GetCurrentMinExtendForColumns(CQN_QNTLCViewItem* item)
{
    const SIZE text = GetCurrentMinTextExtend(item, DT_SINGLELINE);
    const RECT icon = GetIconRect();
    SIZE extent{text.cx + (icon.right - icon.left) + 5, std::max(text.cy, icon.bottom - icon.top) + 1};
    QNTreeElement* element = ElementOf(item);
    const DWORD state = element ? element->dwState : 0;
    int checked = static_cast<int>(state & QNTE_STATE_CHECKED);
    if (ShallItemDrawCheckBox(item, state, checked))
    {
        const RECT& box = m_CheckBoxes[m_eViewMode].box;
        extent.cx += m_nDrawSpacer[eQNTLCSpacerCheckBox] + (box.right - box.left);
    }
    return extent;
}

// --- Big-icon geometry and icon spacing --------------------------------------------------------

void CQN_QNTLCView::CalcBigIconRects()
{
    // The call is qualified because the method's own name hides the free function. Only the width
    // and height of m_rcBigIcon go in, so its old position does not matter; the result then
    // replaces it.
    const SBigIconRects rects = qnlibs::treelist::view::CalcBigIconRects(
        m_rcBigIcon.right - m_rcBigIcon.left, m_rcBigIcon.bottom - m_rcBigIcon.top, m_nBigIconBorder,
        m_nDrawSpacer[eQNTLCSpacerLine]);
    m_rcBigIconCell = rects.cell;
    m_rcBigIconText = rects.label;
    m_rcBigIcon = rects.icon;
}

void CQN_QNTLCView::SetBigIconSize(int cx, int cy)
{
    static_cast<void>(ChangeBigIconSize(cx, cy)); // the host's own call
}

// Returns false when the view is gone, and the caller must then not touch it again. True does not
// mean that all items survived.
CQNGoesOn CQN_QNTLCView::ChangeBigIconSize(int cx, int cy)
{
    m_rcBigIcon = RECT{0, 0, cx, cy};
    CalcBigIconRects();
    if (!m_pTLC)
        return true;
    // Measuring the first shown row, the size reports and the folders each scroll opens reach the
    // host, which may delete items or the view: the marks are taken and used while none went.
    const CHostWatch watch(*this);
    // Taken before the spacing changes, so that the row the user was looking at can be scrolled
    // back into view afterwards.
    QNTreeElement* firstVisible = m_pTLC->GetFirstVisibleItem();
    if (!watch.GoesOn())
        return false;
    const SIZE cell{m_rcBigIconCell.right - m_rcBigIconCell.left, m_rcBigIconCell.bottom - m_rcBigIconCell.top};
    m_pTLC->SetCellSpacingXY(cell.cx, cell.cy);
    if (!watch.GoesOn())
        return false;
    m_pTLC->SetCellExtent(true, cell);
    if (!watch.GoesOn() || !m_pTLC->GetSafeHwnd())
        return watch.GoesOn();
    // Order counts: each scroll may undo the one before, so the current element comes last. The
    // pointers are collected in one go and become stale as soon as an item is deleted.
    QNTreeElement* marks[] = {m_pTLC->GetFirstItem(), InternGetLastItem(), firstVisible, m_pCurrentElement};
    for (QNTreeElement* element : marks)
    {
        // Lost items end the loop but need not mean a lost view, so the result is asked for
        // separately.
        if (!watch.ItemsStay())
            return watch.GoesOn();
        if (element)
            m_pTLC->EnsureVisible(element);
    }
    return watch.GoesOn();
}

void CQN_QNTLCView::SetBigIconBorderSize(int border, int lineHeight)
{
    m_nBigIconBorder = border;
    // -666 leaves the line height as it is. Neither value moves any rectangle until
    // CalcBigIconRects runs again.
    if (lineHeight != -666)
        m_nDrawSpacer[eQNTLCSpacerLine] = lineHeight;
}

// The big-icon modes get the rectangle as placed relative to the cell's centre, the others the
// small extent at the origin. Code that needs only a size must subtract the edges.
RECT CQN_QNTLCView::GetIconRect()
{
    if (m_eViewMode == eQNTLCViewBigIcons || m_eViewMode == eQNTLCViewBigIconsSmooth)
        return m_rcBigIcon;
    const SIZE small = m_pTLC ? m_pTLC->GetCellExtent(false) : SIZE{0, 0};
    return RECT{0, 0, small.cx, small.cy};
}

// Widens the small-icon grid so that this item fits and never narrows it: a spacing of 80 by 17
// and a need of 91 by 16 give 91 by 17. False means that the view was deleted on the way.
CQNGoesOn CQN_QNTLCView::CheckIconSpacing(CQN_QNTLCViewItem* item)
{
    if (!m_pTLC || !item || m_eViewMode != eQNTLCViewSmallIcons)
        return true;
    const SIZE needed = GetCurrentMinExtendForColumns(item);
    const SIZE spacing = m_pTLC->GetCellSpacing();
    const SIZE grown{std::max(spacing.cx, needed.cx), std::max(spacing.cy, needed.cy)};
    // Returning here when nothing grew spares the host two needless notifications per item.
    if (grown.cx == spacing.cx && grown.cy == spacing.cy)
        return true;
    // The control tells the host of each change.
    const CHostWatch watch(*this);
    m_pTLC->SetCellSpacing(grown);
    if (!watch.GoesOn())
        return false;
    m_pTLC->SetCellExtent(true, grown);
    return watch.GoesOn();
}

CQNGoesOn CQN_QNTLCView::CheckIconSpacing()
{
    if (!m_pTLC)
        return true;
    const CHostWatch watch(*this);
    // Starts from a tiny spacing because the per-item check can only grow it; without the reset
    // the grid would never shrink after long names have gone.
    m_pTLC->SetCellSpacingXY(5, 5);
    if (!watch.ItemsStay())
        return watch.GoesOn();
    for (QNTreeElement* at = m_pTLC->GetFirstItem(); at; at = NextPreOrder(at))
    {
        CQN_QNTLCViewItem* item = ItemOf(at);
        if (!item)
            break;
        // Tested before the loop steps on, since NextPreOrder reads the element, which the host
        // may have deleted during the change.
        if (!CheckIconSpacing(item) || !watch.ItemsStay())
            return watch.GoesOn();
    }
    return true;
}

// The deletion is kept in this source, where the helper's full type is included: deleting through
// an incomplete type would not run its destructor properly.
void CQN_QNTLCView::SAlphaFillDeleter::operator()(CAlphaFill* fill) const
{
    delete fill;
}
