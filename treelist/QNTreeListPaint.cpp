// The paint pass of CQNTreeListCtrl: off-screen composition of background, header and items, rows
// with lines, buttons, check boxes, icons, texts and header columns, and icon cells with fitted
// labels. The tree mode walks only the rows that meet the item area, found through the row index.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "QNControlRC.h"
#include "QNHeadCtrlEx.h"
#include "QNTreeListCtrl.h"
#include "QN_DIB.h"
#include "QN_ScrollBar.h"
#include "detail/QNTreeElementList.h"
#include "detail/QNTreeLabelFit.h"

using namespace qnlibs::treelist;
using qnlibs::graphics::detail::CGdiObjectOwner;
using qnlibs::graphics::detail::CSavedDC;

namespace
{
// DT_MODIFYSTRING lets DrawText write its ellipsis back into the string it was given. The rows
// pass const text and a fixed buffer, so the bit is stripped from both the control's format and
// the one a column callback returns.
constexpr DWORD kSafeFormatMask = ~DWORD(DT_MODIFYSTRING);

// ImageList's ExtractIcon creates a new icon that the caller must destroy. The owner does so on
// every way out of DrawListImage.
struct IconDeleter
{
    void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using IconOwner = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// Dots every second pixel, so that the dots of neighbouring rows line up.
void DottedHorizontal(HDC dc, int x1, int x2, int y, COLORREF color)
{
    // The arguments may come in either order and both ends are included: 10 to 17 sets dots at 10,
    // 12, 14 and 16.
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2)
        ::SetPixelV(dc, x, y, color);
}

void DottedVertical(HDC dc, int x, int y1, int y2, COLORREF color)
{
    // The first dot is moved to an odd y, so the pattern follows the coordinates and not the row's
    // own top: 20 to 25 gives 21, 23 and 25, and the next row goes on with 27.
    int y = std::min(y1, y2);
    if ((y & 1) == 0)
        ++y;
    for (; y <= std::max(y1, y2); y += 2)
        ::SetPixelV(dc, x, y, color);
}
} // namespace

// --- Messages ----------------------------------------------------------------------------------

void CQNTreeListCtrl::OnPaint()
{
    // The host may take the window in any answer of the paint: nothing is painted or told after that.
    m_lastMessageData.pElement = nullptr;
    if (!NotifyHost(TLCN_PREPAINT, 0))
        return;
    // Made only after the host has answered: BeginPaint takes the update region as it stands then,
    // so areas the host invalidated in its answer belong to this paint.
    CPaintDC dc(this);
    // A pass with nothing to show also returns true, so the host is told of the end of such a pass
    // as well.
    if (PaintTo(dc, dc.m_ps.rcPaint) && (m_dwExStyle & QNTVX_NOTIFY_POSTPAINT) != 0)
        static_cast<void>(NotifyHost(TLCN_POSTPAINT, 0)); // the handler ends here
}

// Paints into the caller's device context. There is no update region here, so the whole client
// area is the paint rectangle and no CPaintDC is made.
LRESULT CQNTreeListCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    RECT client = {};
    GetClientRect(&client);
    m_lastMessageData.pElement = nullptr;
    if (NotifyHost(TLCN_PREPAINT, 0) && PaintTo(*dc, client) && (m_dwExStyle & QNTVX_NOTIFY_POSTPAINT) != 0)
        static_cast<void>(NotifyHost(TLCN_POSTPAINT, 0)); // the handler ends here
    return 0;
}

BOOL CQNTreeListCtrl::OnEraseBkgnd(CDC*)
{
    // Answering that the background is erased keeps Windows from filling the window before the
    // composed picture is copied over it, which would flicker.
    return TRUE;
}

// --- The pass ----------------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::DrawBackground(CDC& dc, int width, int height)
{
    // The host gets the size of the whole layout area even when the buffer or cache holds a
    // smaller part. The device context's viewport origin puts the drawing in place, and what falls
    // outside the bitmap is lost.
    if ((m_dwStyle & QNTV_OWNERDRAW_BG) != 0)
    {
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(), {0, 0, width, height}, {0, 0, width, height}, 1,
                           nullptr};
        return NotifyHostDirect(TLCN_DRAWBG, reinterpret_cast<LPARAM>(&draw));
    }
    // A substitute colour takes precedence over the frame picture, and a picture without width is
    // passed over.
    if (m_bFrameSubstitute[0])
        dc.FillSolidRect(0, 0, width, height, FrameSubstituteColour(0));
    else if (m_pFrame[0] && m_pFrame[0]->GetWidth() > 0)
        m_pFrame[0]->Draw(&dc, 0, 0, SRCCOPY, 255);
    return true;
}

SIZE CQNTreeListCtrl::GetBackgroundCacheSizeForTesting() const
{
    // The size is read from the bitmap itself and not from m_rcBackgroundCache, so it tells what
    // was really allocated; without a cache it is 0 x 0.
    if (!m_backgroundCache.GetSafeHandle())
        return SIZE{0, 0};
    BITMAP described = {};
    ::GetObject(m_backgroundCache.GetSafeHandle(), sizeof(described), &described);
    return SIZE{described.bmWidth, described.bmHeight};
}

// Layers go into a memory bitmap from back to front and reach the target in one copy; the band is
// then drawn on the target itself. False means that the pass was ended and the caller must not go
// on with the control. True also covers the cases where nothing was visible or no buffer could be
// made.
CQNGoesOn CQNTreeListCtrl::PaintTo(CDC& target, const RECT& paintRect)
{
    // Every row is measured before the drawing starts, so that drawing never asks the host for a
    // layout. The dynamic faders can change each other's need: the rounds are bounded.
    for (int round = 0; round < 4 && (!m_bLayoutValid || !m_bScrollRangesCurrent); ++round)
    {
        // If a flag is still down after the fourth round, the pass draws with the layout it has
        // instead of looping on.
        if (!EnsureLayout() || !UpdateScrollRanges())
            return false;
    }
    // The host's drawing answers may take the window: the pass ends there.
    RECT client = {};
    GetClientRect(&client);
    int width = m_rcLayout[1].right - m_rcLayout[1].left;
    int height = m_rcLayout[1].bottom - m_rcLayout[1].top;
    // An empty layout rectangle falls back to the client area; only if that is empty too does the
    // pass end.
    if (width <= 0 || height <= 0)
    {
        width = client.right;
        height = client.bottom;
    }
    // Reset before the early returns, so a pass that makes no buffer leaves 0 x 0 behind and not
    // the size of an earlier one.
    m_szPaintBuffer = SIZE{0, 0};
    if (width <= 0 || height <= 0)
        return true;
    // The buffer holds only what target can show of the layout area, whatever size a host or a
    // file gives the window; the drawing keeps the window's coordinates through the buffer's
    // viewport origin.
    CRect shown(0, 0, width, height);
    if (!shown.IntersectRect(&shown, CQNControlRC::PaintableClientArea(m_hWnd, target.GetSafeHdc())))
        return true;
    // The buffer shrinks to what must really be redrawn: with 400 x 300 shown and a paint
    // rectangle from y 100 to 140, it is 400 x 40.
    CRect box;
    if (!box.IntersectRect(&shown, &paintRect))
        return true;
    CRect clip;
    // If the clip box can't be read, the box stays as it is; an empty intersection ends the pass.
    if (target.GetClipBox(&clip) != ERROR && !box.IntersectRect(&box, &clip))
        return true;
    CDC memory;
    CBitmap bitmap;
    // The bitmap is made compatible with the target, not with the memory context: a new memory
    // context holds a monochrome bitmap, and a bitmap made to match it would lose the colours.
    if (!memory.CreateCompatibleDC(&target) || !bitmap.CreateCompatibleBitmap(&target, box.Width(), box.Height()))
        return true;
    m_szPaintBuffer = box.Size();
    CSelectObject selectedBitmap(memory, &bitmap);
    // Window coordinates stay valid in all the drawing below: with box.top at 100, the window's y
    // 100 lands in the buffer's row 0.
    memory.SetViewportOrg(-box.left, -box.top);
    CPen pen(PS_SOLID, 1, m_crBackground);
    CBrush brush(m_crBackground);
    // The selections are declared after the bitmap, pen and brush. Destruction runs in reverse, so
    // they end before the objects they refer to are deleted; keep this order.
    CSelectObject selectedPen(memory, &pen);
    CSelectObject selectedBrush(memory, &brush);
    CSelectObject selectedFont(memory, m_pFont.get());
    {
        CSavedDC saved(memory.GetSafeHdc());
        memory.IntersectClipRect(&paintRect);

        if ((m_dwStyle & QNTV_USE_CACHED_BG_LAYER) != 0)
        {
            // The cache holds what can be seen of the layout area: a part that shows more or less
            // of it (the window or a parent moved or sized) draws it again.
            if (m_backgroundCache.GetSafeHandle() && !::EqualRect(&m_rcBackgroundCache, &shown))
                InvalidateBackgroundCache();
            // The cache is filled for the whole shown area and not just for the box, so that later
            // passes with other paint rectangles can copy from it without drawing again.
            if (!m_backgroundCache.GetSafeHandle())
            {
                CDC cacheDC;
                if (cacheDC.CreateCompatibleDC(&target) &&
                    m_backgroundCache.CreateCompatibleBitmap(&target, shown.Width(), shown.Height()))
                {
                    // Remembered with the bitmap: the check above compares it with the shown area,
                    // and the copy below needs its corner as the origin.
                    m_rcBackgroundCache = shown;
                    CSelectObject selected(cacheDC, &m_backgroundCache);
                    cacheDC.SetViewportOrg(-shown.left, -shown.top);
                    if (!DrawBackground(cacheDC, width, height))
                        return false;
                }
            }
            // A bitmap can be selected into one device context at a time, so the context that
            // filled the cache is gone before this one selects it.
            CDC cacheDC;
            if (m_backgroundCache.GetSafeHandle() && cacheDC.CreateCompatibleDC(&target))
            {
                CSelectObject selected(cacheDC, &m_backgroundCache);
                // The same origin as when the cache was filled, so that the box's window
                // coordinates meet the same pixels.
                cacheDC.SetViewportOrg(-m_rcBackgroundCache.left, -m_rcBackgroundCache.top);
                memory.BitBlt(box.left, box.top, box.Width(), box.Height(), &cacheDC, box.left, box.top, SRCCOPY);
            }
        }
        else if (!DrawBackground(memory, width, height))
            return false;
        const DWORD cornerStyles = QNTV_DYNAMIC_WINCONTROLS | QNTV_VFADER | QNTV_HFADER | QNTV_DYNAMIC_FADER;
        // All four styles must be set together, and both bars must be visible; with one bar hidden
        // there is no corner to fill.
        if ((m_dwStyle & cornerStyles) == cornerStyles && (m_dwExStyle & QNTVX_CUSTOM_WINCONTROLS) == 0 &&
            m_pScrollBar[0] && m_pScrollBar[1] && m_pScrollBar[0]->IsWindowVisible() &&
            m_pScrollBar[1]->IsWindowVisible())
        {
            // The corner between the two bars.
            const RECT corner{m_rcLayout[4].left, m_rcLayout[5].top, m_rcLayout[4].right, m_rcLayout[5].bottom};
            memory.FillSolidRect(&corner, ::GetSysColor(COLOR_BTNFACE));
        }
        // Drawn before the foreground clipping is applied, so that the foreground region can't cut
        // the hot button.
        if (!DrawScrollButtons(memory, height))
            return false;

        if ((m_dwExStyle & QNTVX_USE_FOREGROUND_CLIPPING) != 0)
        {
            // The region is built once and kept in window coordinates; later passes reuse it while
            // the member still holds one.
            if (!m_foregroundRegion)
            {
                if ((m_dwExStyle & QNTVX_CUSTOM_FOREGROUND_CLIPPING) != 0)
                {
                    CRgn region;
                    // The host needs an existing region to work on. If it leaves this one empty,
                    // everything drawn after the clipping is cut away.
                    region.CreateRectRgn(0, 0, 0, 0);
                    if (!NotifyHost(TLCN_CLIPFOREGROUND, reinterpret_cast<LPARAM>(&region)))
                        return false;
                    // Detach hands the handle over to the member; without it the CRgn would delete
                    // the region at the end of this block.
                    m_foregroundRegion.Reset(static_cast<HRGN>(region.Detach()));
                }
                else
                {
                    const RECT& round = m_rcLayout[17];
                    m_foregroundRegion.Reset(::CreateRoundRectRgn(round.left, round.top, round.right, round.bottom,
                                                                  m_szCorners.cx, m_szCorners.cy));
                }
            }
            if (m_foregroundRegion)
            {
                // A clipping region is in the buffer's pixels, not in the window's coordinates.
                CGdiObjectOwner<HRGN> placed(::CreateRectRgn(0, 0, 0, 0));
                // A copy is moved, because the offset changes with each pass's box while the
                // stored region must stay where it is. Windows copies a region when it is selected
                // for clipping, so the copy may be freed right after.
                if (placed && ::CombineRgn(placed.get(), m_foregroundRegion.get(), nullptr, RGN_COPY) != ERROR)
                {
                    ::OffsetRgn(placed.get(), -box.left, -box.top);
                    ::ExtSelectClipRgn(memory.GetSafeHdc(), placed.get(), RGN_AND);
                }
            }
        }
        // Filled after the clipping, so the colour covers the background only inside the
        // foreground region.
        if ((m_dwExStyle & QNTVX_USE_BACKGROUNDCOLOR) != 0)
            memory.FillSolidRect(&paintRect, m_crBackground);
        if ((m_dwExStyle & QNTVX_NOTIFY_DRAWGROUNDING) != 0)
        {
            // The host draws here above the background and below the header and items.
            tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), memory.GetSafeHdc(), paintRect, paintRect, 1, nullptr};
            if (!NotifyHostDirect(TLCN_DRAWGROUNDING, reinterpret_cast<LPARAM>(&draw)))
                return false;
        }

        CHeadCtrlEx* header = GetHeader();
        if ((m_dwStyle & QNTV_HEADERCTRL) != 0 && header && !m_bHeaderHidden && memory.RectVisible(&m_rcLayout[6]))
        {
            CSavedDC savedHeader(memory.GetSafeHdc());
            // Intersecting can only narrow a clip. The saved state undoes this one before the
            // items set theirs, else the items would be cut to the header's rectangle.
            memory.IntersectClipRect(&m_rcLayout[6]);
            RECT placed = {};
            // The header window itself is shifted by ApplyScrollX, so its real position carries
            // the horizontal scroll: with the area at 0 and a scroll of 50, it is drawn from x
            // -50.
            header->GetWindowRect(&placed);
            ScreenToClient(&placed);
            header->DrawHeader(&memory, POINT{placed.left, placed.top});
        }

        {
            CSavedDC savedItems(memory.GetSafeHdc());
            CBrush textBrush(m_crText);
            CSelectObject itemBrush(memory, &textBrush);
            CSelectObject itemPen(memory.GetSafeHdc(), ::GetStockObject(NULL_PEN));
            memory.SetBkMode(TRANSPARENT);
            // Rows cut by the scroll position begin above the item area; this clip keeps them from
            // running over the header.
            memory.IntersectClipRect(&m_rcLayout[3]);
            if (!DrawItems(memory))
                return false;
            // Drawn after the items so that it lies on top of them, but still inside the item
            // area's clip.
            DrawMarker(memory);
        }
    }
    target.BitBlt(box.left, box.top, box.Width(), box.Height(), &memory, box.left, box.top, SRCCOPY);
    DrawBand(target);
    for (int round = 0; round < 4 && (!m_bLayoutValid || !m_bScrollRangesCurrent); ++round)
    {
        // Answers given during the drawing can make the layout or the ranges stale again. The same
        // bounded rounds bring them up to date before the pass reports its end.
        if (!EnsureLayout() || !UpdateScrollRanges())
            return false;
    }
    return true;
}

// --- Items -------------------------------------------------------------------------------------

int CQNTreeListCtrl::ColumnLeft(int position)
{
    // No edges were gathered: the header style is off, there is no header, or its column order
    // could not be read.
    if (m_columnEdges.empty())
        return 0;
    // Positions past the end give the last edge: for edges 0, 100, 180 and 260, position 2 gives
    // 180 and position 5 gives 260. The result does not include the scroll, which callers
    // subtract.
    position = std::clamp(position, 0, static_cast<int>(m_columnEdges.size()) - 1);
    return m_columnEdges[static_cast<size_t>(position)];
}

DWORD CQNTreeListCtrl::RowFlags(QNTreeElement* element) const
{
    // The odd or even flag comes from m_nDrawRow, so the walk must have counted the row before
    // this is called.
    DWORD flags = HasState(element, QNTE_STATE_SELECTED) ? QNTLC_DRAW_SELECTED : QNTLC_DRAW_NORMAL;
    flags |= (m_nDrawRow & 1) ? QNTLC_DRAW_ODD : QNTLC_DRAW_EVEN;
    return flags;
}

void CQNTreeListCtrl::TrackDrawn(QNTreeElement* element, int position, bool byLeft)
{
    // Keeps the extremes of what the walk meets. With a scroll of 50 and rows at 40, 60 and 80,
    // the row at 40 is the first cut, 60 the first drawn and 80 the last drawn. Stored rectangles
    // are compared, so an element's rcItem must be current before it is passed in; on equal
    // positions the later element wins.
    const int scroll = byLeft ? m_ptScroll.x : m_ptScroll.y;
    auto edge = [byLeft](QNTreeElement* at) { return byLeft ? at->rcItem.left : at->rcItem.top; };
    if (position < scroll)
        m_pFirstCut = element;
    else if (!m_pFirstDrawn || !(edge(m_pFirstDrawn) < position))
        m_pFirstDrawn = element;
    if (!m_pLastDrawn || !(position < edge(m_pLastDrawn)))
        m_pLastDrawn = element;
}

// Returns true also when an element left the tree and ended the walk early: the window is still
// there, so the rest of the pass may go on. False ends the whole pass.
CQNGoesOn CQNTreeListCtrl::DrawItems(CDC& dc)
{
    m_pFirstDrawn = nullptr;
    m_pFirstCut = nullptr;
    m_pLastDrawn = nullptr;
    // The header's column edges and keys, once per pass.
    m_columnEdges.clear();
    m_columnKeys.clear();
    CHeadCtrlEx* header = GetHeader();
    if ((m_dwStyle & QNTV_HEADERCTRL) != 0 && header)
    {
        const int count = header->GetItemCount();
        // A failed count is -1, which must not become a huge vector size.
        std::vector<int> order(static_cast<size_t>(std::max(0, count)));
        if (count > 0 && header->GetOrderArray(order.data(), count))
        {
            int left = m_rcLayout[6].left;
            // There is one edge more than there are keys: widths 100 and 80 from a left of 0 give
            // the edges 0, 100 and 180 and two keys, in the order shown and not in the order of
            // the header's indexes.
            m_columnEdges.push_back(left);
            for (int column : order)
            {
                HDITEMA item = {};
                item.mask = HDI_WIDTH | HDI_LPARAM;
                header->GetItem(column, &item);
                left += item.cxy;
                m_columnEdges.push_back(left);
                m_columnKeys.push_back(item.lParam);
            }
        }
    }
    QNTreeElement* root = m_pRoot.get();
    // The host draws cells in its answers and may change the tree there: a cell that left it ends
    // the pass, and the next paint draws what is left.
    const CRemovalWatch watch(*this);
    // A pass the host ended early has not met every element that shows, and one the host scrolled
    // or laid out again on the way met them where they no longer are: either way the tracking stays
    // stale and is taken again when asked for.
    bool whole = true;
    // Taken before the host can answer anything, and compared at the end to tell whether it
    // scrolled or laid out the tree during the walk.
    const POINT scrolled = m_ptScroll;
    const int generation = m_nLayoutGeneration;
    const bool laidOut = m_bLayoutValid;
    auto leftTree = [&](QNTreeElement* element) {
        if (!watch.Ends(element))
            return false;
        InvalidateItemArea(FALSE);
        whole = false;
        return true;
    };
    switch (m_nViewMode)
    {
    case QNTLC_VIEW_TREE:
        if (!DrawTreeRows(dc, whole))
            return false;
        break;
    case QNTLC_VIEW_ICONS:
        for (QNTreeElement* element = LastChild(root); element; element = PrevSibling(element))
        {
            // Hidden cells are skipped before the count, so they do not disturb the alternation of
            // odd and even.
            if (!HasState(element, QNTE_STATE_SHOWN))
                continue;
            ++m_nDrawRow;
            m_nDrawDepth = 0;
            // Stored rectangles are in content coordinates: adding the item area's corner and
            // subtracting the scroll gives the window position.
            if (!DrawCell(dc, element, element->rcItem.left + m_rcLayout[3].left - m_ptScroll.x,
                          element->rcItem.top + m_rcLayout[3].top - m_ptScroll.y))
                return false;
            if (leftTree(element))
                break;
        }
        break;
    case QNTLC_VIEW_COLUMNS:
        for (QNTreeElement* element = LastChild(root); element; element = PrevSibling(element))
        {
            ++m_nDrawRow;
            m_nDrawDepth = 0;
            // Tracked before the drawing, since the host may take the element in its answer.
            TrackColumnRow(element);
            if (!DrawRow(dc, element, 0, watch))
                return false;
            // Must be asked before the element is read again, both for its state below and for its
            // sibling in the loop's step.
            if (leftTree(element))
                break;
            if (!HasState(element, QNTE_STATE_EXPANDED))
                continue;
            bool ended = false;
            for (QNTreeElement* child = LastChild(element); child; child = PrevSibling(child))
            {
                ++m_nDrawRow;
                m_nDrawDepth = 1;
                if (!DrawCell(dc, child, child->rcItem.left + m_rcLayout[3].left - m_ptScroll.x,
                              child->rcItem.top + m_rcLayout[3].top - m_ptScroll.y))
                    return false;
                // The assignment is meant: it carries the end of the inner walk to the outer one,
                // which would otherwise step on from an element that may be gone.
                if ((ended = leftTree(child)))
                    break;
            }
            if (ended)
                break;
        }
        break;
    default:
        PushError(E_FAIL);
        break;
    }
    // Each walk counts before it draws, so -1 makes the next pass start at row 0.
    m_nDrawRow = -1;
    m_nDrawDepth = -1;
    m_bTrackedCurrent = whole && laidOut && m_bLayoutValid && generation == m_nLayoutGeneration &&
                        scrolled.x == m_ptScroll.x && scrolled.y == m_ptScroll.y;
    return true;
}

CQNGoesOn CQNTreeListCtrl::DrawTreeRows(CDC& dc, bool& whole)
{
    whole = true;
    const int areaHeight = ItemAreaHeight();
    const int areaWidth = ItemAreaWidth();
    const long long scroll = m_ptScroll.y;
    QNTreeElement* element = m_rows.RowAt(std::max<long long>(0, scroll));
    if (element)
    {
        // One less than the index, because the loop counts before drawing. The number follows the
        // row and not the screen, so a row keeps its odd or even look while it scrolls.
        m_nDrawRow = m_rows.IndexOf(element) - 1;
        long long top = m_rows.TopOf(element);
        const bool header = (m_dwStyle & QNTV_HEADERCTRL) != 0;
        // With a header, rows are as wide as its columns together; without one, each row has its
        // own measured width.
        const int headerWidth = header ? HeaderTotalWidth() : 0;
        // A row's drawing asks the host, which may delete or collapse rows: the walk ends there, and
        // the next paint draws what is left.
        const CRemovalWatch watch(*this);
        for (; element && top < scroll + areaHeight; element = RowIndex::Next(element))
        {
            const RowNode* node = RowIndex::NodeOf(element);
            // The stored rectangle is brought up to date as the row is drawn.
            const int measured = header ? headerWidth : node->nWidth;
            // The left edge is the indent and the right edge is at least the area's width: at
            // depth 2 with an indent of 16, a row measured at 120 in an area of 300 goes from 32
            // to 300.
            element->rcItem = RECT{node->nDepth * m_nIndent, static_cast<int>(top), std::max(measured, areaWidth),
                                   static_cast<int>(top + node->nHeight)};
            // The node is read for the last time in the call to DrawRow; once that returns, the
            // watch must answer before the row is touched again.
            top += node->nHeight;
            ++m_nDrawRow;
            m_nDrawDepth = node->nDepth;
            ++s_llPaintedRows;
            TrackDrawn(element, element->rcItem.top, false);
            if (!DrawRow(dc, element, node->nDepth, watch))
                return false;
            if (watch.RowsLeft())
            {
                // This returns true, as the window is still there. The cleared flag tells
                // DrawItems that the tracking is incomplete.
                InvalidateItemArea(FALSE);
                whole = false;
                return true;
            }
        }
    }
    if ((m_dwExStyle & (QNTVX_DRAW_NULL_ON_EMPTY | QNTVX_CUSTOM_WINCONTROLS)) != 0)
        return DrawEmptyRows(dc);
    return true;
}

CQNGoesOn CQNTreeListCtrl::DrawEmptyRows(CDC& dc)
{
    const RECT& area = m_rcLayout[3];
    // At least one pixel, or the loop below would never advance.
    const int rowHeight = std::max(1, FontRuleHeight());
    // Goes on right under the last drawn row, turned into window coordinates: a bottom of 90 with
    // the area at 24 and a scroll of 50 gives 64. With no row drawn, it starts at the area's top.
    int top = m_pLastDrawn ? m_pLastDrawn->rcItem.bottom + area.top - m_ptScroll.y : area.top;
    for (; top < area.bottom; top += rowHeight)
    {
        ++m_nDrawRow;
        RECT row{area.left - m_ptScroll.x, top, area.right, top + rowHeight};
        // The row is counted before this test, so the alternation continues from the real rows
        // even across rows outside the clip. Without the owner-draw style, nothing is drawn for an
        // empty row.
        if (!dc.RectVisible(&row) || (m_dwStyle & QNTV_OWNERDRAW_FG) == 0)
            continue;
        DWORD flags = (m_nDrawRow & 1) ? QNTLC_DRAW_ODD : QNTLC_DRAW_EVEN;
        if ((m_dwExStyle & QNTVX_CUT_ITEMS) != 0 && row.bottom > area.bottom)
        {
            row.bottom = area.bottom;
            flags |= QNTLC_DRAW_CUT_BOTTOM;
        }
        // The element pointer is null, which sets an empty row apart from those DrawRow reports.
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(), {}, row, flags, nullptr};
        if (!NotifyHostDirect(TLCN_DRAWFG, reinterpret_cast<LPARAM>(&draw)))
            return false;
    }
    return true;
}

CQNGoesOn CQNTreeListCtrl::DrawRow(CDC& dc, QNTreeElement* element, int depth, const CRemovalWatch& watch)
{
    const RECT& area = m_rcLayout[3];
    const int left = area.left - m_ptScroll.x;
    const int top = element->rcItem.top + area.top - m_ptScroll.y;
    // The row starts at the content's left edge, not at the element's indent, which DrawDefaultRow
    // adds itself. A host that draws rows thus gets the indent area too.
    RECT row{left, top, left + element->rcItem.right, top + (element->rcItem.bottom - element->rcItem.top)};
    if (!dc.RectVisible(&row))
        return true;
    DWORD flags = RowFlags(element);
    if ((m_dwExStyle & QNTVX_CUT_ITEMS) != 0)
    {
        // The rectangle is shortened and the flag says so: a row from 90 to 110 in an area that
        // ends at 100 is reported as 90 to 100 with its bottom cut.
        if (row.right > area.right)
        {
            row.right = area.right;
            flags |= QNTLC_DRAW_CUT_RIGHT;
        }
        if (row.bottom > area.bottom)
        {
            row.bottom = area.bottom;
            flags |= QNTLC_DRAW_CUT_BOTTOM;
        }
    }
    if ((m_dwStyle & QNTV_OWNERDRAW_FG) != 0)
    {
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(), {}, row, flags, element};
        return NotifyHostDirect(TLCN_DRAWFG, reinterpret_cast<LPARAM>(&draw));
    }
    return DrawDefaultRow(dc, element, row, depth, flags, watch);
}

bool CQNTreeListCtrl::DrawListImage(CDC& dc, CImageList* list, int image, int x, int y, SIZE size)
{
    if (!dc.GetSafeHdc() || !list)
    {
        PushError(E_POINTER);
        return false;
    }
    // Fails when the list has no such image. The callers ignore that and keep the room they
    // reserve for it.
    IconOwner icon(list->ExtractIcon(image));
    if (!icon)
        return false;
    // Position and size are meant in pixels, whatever mapping mode the context came with.
    const int mode = dc.SetMapMode(MM_TEXT);
    ::DrawIconEx(dc.GetSafeHdc(), x, y, icon.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
    dc.SetMapMode(mode);
    return true;
}

CQNGoesOn CQNTreeListCtrl::DrawDefaultRow(CDC& dc, QNTreeElement* element, const RECT& row, int depth, DWORD flags,
                                          const CRemovalWatch& watch)
{
    const RECT& area = m_rcLayout[3];
    const HDC hdc = dc.GetSafeHdc();
    // x moves right as the parts are drawn, each part leaving its room behind. With an indent of
    // 32 and a button width of 18, the button is at 34, the check box at 52 and the image at 68.
    int x = row.left + element->rcItem.left;
    const int y = row.top;
    const int h = GetItemHeight();
    const int rowHeight = element->rcItem.bottom - element->rcItem.top;
    const bool selected = HasState(element, QNTE_STATE_SELECTED);
    const bool dravolk = (m_dwStyle & QNTV_DESIGN_DRAVOLK) != 0;

    if ((m_dwStyle & QNTV_SELECTWHOLEITEM) != 0 && selected)
    {
        // Limited to the item area and started at the indent, so the space left of the element
        // keeps the background.
        const int right = std::min(static_cast<int>(row.right), static_cast<int>(area.right));
        const int bottom = std::min(y + rowHeight, static_cast<int>(area.bottom));
        if (right > x && bottom > y)
            dc.FillSolidRect(x, y, right - x, bottom - y, m_crSelBackground);
    }
    if ((m_dwStyle & QNTV_TVS_HASLINES) != 0)
    {
        // The elbow of the branch: down to the middle, then right towards the button. With the row
        // at 40 and a height of 20, it lies at y 51.
        const int middle = y + h / 2 + 1;
        DottedVertical(hdc, x + 10, y, middle, m_crLine);
        DottedHorizontal(hdc, x + 10, x + 17, middle, m_crLine);
        if (NextSibling(element))
            DottedVertical(hdc, x + 10, middle, y + h, m_crLine);
        QNTreeElement* ancestor = element->pParent;
        // A line passes through the row for each ancestor that still has a sibling to come. At
        // depth 2 with an indent of 16 and x at 32, the parent's line is at 26 and the
        // grandparent's at 10.
        for (int level = 1; level <= depth && ancestor && ancestor != m_pRoot.get(); ++level)
        {
            if (NextSibling(ancestor))
                DottedVertical(hdc, x - level * m_nIndent + 10, y, y + h, m_crLine);
            ancestor = ancestor->pParent;
        }
    }
    const SIZE glyph{16, 16};
    if ((m_dwStyle & QNTV_TVS_HASBUTTONS) != 0)
    {
        bool expandable = element->nChildCount > 0;
        // Children may not be loaded yet with this style, so the host's answer replaces the child
        // count.
        if ((m_dwStyle & QNTV_DYNAMIC_EXPAND) != 0)
        {
            m_lastMessageData.pElement = nullptr;
            LRESULT answer = 0;
            if (!NotifyHost(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(element), answer))
                return false;
            // An element the host took in its answer is drawn no further.
            if (watch.Gone(element))
                return true;
            expandable = answer != 0;
        }
        if (expandable && m_pImageList[2])
            DrawListImage(dc, m_pImageList[2], HasState(element, QNTE_STATE_EXPANDED) ? 2 : 1, x + 2, y + h / 2 - 8,
                          glyph);
    }
    // The room is taken for rows without a button too, so that texts of the same depth line up.
    if ((m_dwStyle & (QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES)) != 0)
        x += m_nButtonWidth;
    // An element with neither state gets no box and no room for one.
    if ((m_dwStyle & QNTV_CHECKBOXES) != 0 && (element->dwState & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED)) != 0)
    {
        if (m_pImageList[2])
            DrawListImage(dc, m_pImageList[2], HasState(element, QNTE_STATE_CHECKED) ? 3 : 4, x + 2, y + h / 2 - 8,
                          glyph);
        x += m_nButtonWidth;
    }
    int imageOffset = 0;
    // The text moves by this step only if an image index applies; a selected element without a
    // selected image starts its text where the image would be.
    const int imageStep = m_szSmallCell.cx + 1 + (dravolk ? 5 : 0);
    if (!selected && element->nImage >= 0 && m_pImageList[0])
    {
        DrawListImage(dc, m_pImageList[0], element->nImage, x, y, m_szSmallCell);
        imageOffset = imageStep;
    }
    else if (selected && element->nSelectedImage >= 0 && m_pImageList[1])
    {
        DrawListImage(dc, m_pImageList[1], element->nSelectedImage, x, y, m_szSmallCell);
        imageOffset = imageStep;
    }

    const bool inactive = HasState(element, QNTE_STATE_INACTIVE);
    const int oldMode = dc.GetBkMode();
    const COLORREF oldText = dc.GetTextColor();
    const COLORREF oldBack = dc.GetBkColor();
    if (selected)
    {
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(dravolk ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crSelBackground);
        dc.SetTextColor(dravolk ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : (inactive ? m_crInactiveText : m_crBackground));
    }
    else
    {
        // Over a frame picture the text is drawn transparent so that the picture shows through;
        // otherwise it stands on the list's background colour.
        const bool framed = m_pFrame[0] && m_pFrame[0]->GetWidth() > 0;
        dc.SetBkMode(framed ? TRANSPARENT : OPAQUE);
        dc.SetBkColor(m_crBackground);
        dc.SetTextColor(inactive ? m_crInactiveText : m_crText);
    }
    // Three edges mean at least two columns. The element's own text spans the first two: with
    // edges 0, 20, 180 and 260 it ends at 180, less the scroll.
    const bool columns = (m_dwStyle & QNTV_HEADERCTRL) != 0 && m_columnEdges.size() >= 3;
    RECT text{x + imageOffset, y, columns ? ColumnLeft(2) - m_ptScroll.x : static_cast<int>(area.right),
              y + rowHeight};
    const DWORD format = m_dwTextFormat & kSafeFormatMask;
    // The colours and mode the row set go back to the device context however the row ends.
    auto restored = [&](bool goesOn) {
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBack);
        return goesOn;
    };
    bool hostDrew = false;
    if (HasState(element, QNTE_STATE_OWNERDRAWN))
    {
        tagDRAWITEMSTRUCT_QNTLC draw{sizeof(tagDRAWITEMSTRUCT_QNTLC), hdc, 1, format, element->GetText(), text,
                                     flags | QNTLC_DRAW_ITEM, element};
        LRESULT answer = 0;
        if (!NotifyHostDirect(TLCN_DRAWITEM, reinterpret_cast<LPARAM>(&draw), answer))
            return false;
        if (watch.Gone(element))
            return restored(true);
        // An answer of 0 leaves the text to the control, so the host can decide for each element.
        hostDrew = answer != 0;
    }
    if (!hostDrew)
        ::DrawTextA(hdc, element->GetText(), -1, &text, format);

    if (columns && m_pfnColumnText && element->dwUserValue != 0)
    {
        std::string buffer(1024, '\0');
        const int count = static_cast<int>(m_columnKeys.size());
        // Starts at 2 because the element's own text already covers positions 0 and 1.
        for (int position = 2; position < count; ++position)
        {
            // The callback gets the column's key as decimal text; 16 characters hold the longest
            // int with its sign and terminator.
            char key[16];
            std::snprintf(key, sizeof(key), "%d", static_cast<int>(m_columnKeys[static_cast<size_t>(position)]));
            // Cleared for each column, so a callback that writes nothing gives an empty cell and
            // not the previous column's text.
            std::fill(buffer.begin(), buffer.end(), '\0');
            int cellFormat = 2048;
            m_pfnColumnText(element->dwUserValue, &buffer[0], 1024, key, &cellFormat);
            // The host's text callback may take the element or the window as any of its answers.
            if (watch.Ends(element))
                return restored(!watch.WindowLost());
            // A callback that filled the whole buffer may have left no terminator.
            buffer[1023] = '\0';
            const DWORD safe = static_cast<DWORD>(cellFormat) & kSafeFormatMask;
            // Eight pixels are kept free before the next column: edges 180 and 260 give a cell
            // from 180 to 252, less the scroll.
            RECT cell{ColumnLeft(position) - m_ptScroll.x, y, ColumnLeft(position + 1) - 8 - m_ptScroll.x,
                      y + rowHeight};
            tagDRAWITEMSTRUCT_QNTLC draw{sizeof(tagDRAWITEMSTRUCT_QNTLC), hdc, position, safe, buffer.c_str(), cell,
                                         flags | QNTLC_DRAW_ITEM, element};
            LRESULT answer = 0;
            if (!NotifyHostDirect(TLCN_DRAWITEM, reinterpret_cast<LPARAM>(&draw), answer))
                return false;
            // Column cells are offered to the host whether or not the element is marked as
            // owner-drawn, and the control draws those it declines.
            if (answer == 0)
                ::DrawTextA(hdc, buffer.c_str(), -1, &cell, safe);
            if (watch.Gone(element))
                break;
        }
    }
    return restored(true);
}

CQNGoesOn CQNTreeListCtrl::DrawCell(CDC& dc, QNTreeElement* element, int cx, int cy)
{
    // Centred across the cell: with a spacing of 75 and an image 32 wide, it starts 21 pixels in.
    RECT icon{cx + m_szCellSpacing.cx / 2 - m_szLargeCell.cx / 2, cy, 0, 0};
    icon.right = icon.left + m_szLargeCell.cx;
    icon.bottom = icon.top + m_szLargeCell.cy;
    // Tracked before the visibility tests, so cells that are not drawn are taken into account as
    // well.
    TrackCell(element);
    // Cells outside the scroll window are passed over before any drawing.
    if (element->rcItem.right < m_ptScroll.x || element->rcItem.left >= m_ptScroll.x + ItemAreaWidth())
        return true;
    if (!dc.RectVisible(&icon))
        return true;
    const DWORD flags = RowFlags(element) | QNTLC_DRAW_CELL;
    if ((m_dwStyle & QNTV_OWNERDRAW_FG) != 0)
    {
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(), {}, icon, flags, element};
        return NotifyHostDirect(TLCN_DRAWFG, reinterpret_cast<LPARAM>(&draw));
    }
    DrawDefaultCell(dc, element, cx, cy, icon);
    return true;
}

void CQNTreeListCtrl::DrawDefaultCell(CDC& dc, QNTreeElement* element, int cx, int cy, const RECT& icon)
{
    const bool dravolk = (m_dwStyle & QNTV_DESIGN_DRAVOLK) != 0;
    const int iconTop = dravolk ? 10 : 0;
    const bool selected = HasState(element, QNTE_STATE_SELECTED);
    if (m_pImageList[0])
    {
        const int image = selected ? element->nSelectedImage : element->nImage;
        if (image >= 0)
            DrawListImage(dc, m_pImageList[0], image, icon.left, cy + iconTop, m_szLargeCell);
    }
    // The label fills the cell below the image with a gap of 2: with an image 32 high in a cell of
    // 75, it goes from 34 to 75, or from 44 with the lower image of the other design.
    RECT label{cx, cy + iconTop + m_szLargeCell.cy + 2, cx + m_szCellSpacing.cx, cy + m_szCellSpacing.cy};
    const HDC hdc = dc.GetSafeHdc();
    const COLORREF oldText = dc.GetTextColor();
    const COLORREF oldBack = dc.GetBkColor();
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(hdc, &metrics);
    // Measures with the font selected now, so the fit matches the DrawTextA calls below only while
    // that font stays selected.
    auto measure = [hdc](const char* text, int length) {
        SIZE size = {};
        ::GetTextExtentPoint32A(hdc, text, length, &size);
        return static_cast<int>(size.cx);
    };
    const UINT flagsDraw = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;
    if (selected)
    {
        dc.SetTextColor(dravolk ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_crBackground);
        dc.SetBkColor(dravolk ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crSelBackground);
        label.right += 1;
        label.bottom += 1;
        const std::string fitted = FitLabel(element->GetText(), label.right - label.left, label.bottom - label.top,
                                            metrics.tmHeight, false, measure);
        // Measures without drawing. Only the resulting height is kept: the width is set back to
        // the full cell, so the selection colour covers the cell's width but no more than the
        // text's height.
        RECT measured = label;
        ::DrawTextA(hdc, fitted.c_str(), -1, &measured, DT_CALCRECT | flagsDraw);
        measured.left = cx;
        measured.right = cx + m_szCellSpacing.cx;
        // The label's text is in the background colour: it stands on the selection colour in either
        // design, else it could not be read on the list's background.
        dc.FillSolidRect(&measured, dravolk ? ::GetSysColor(COLOR_HIGHLIGHT) : m_crSelBackground);
        ::DrawTextA(hdc, fitted.c_str(), -1, &measured, DT_END_ELLIPSIS | flagsDraw);
        // The label reaches below the end of the content in window coordinates: with a content
        // height of 300, the area at 24 and no scroll, that is past y 324.
        if (measured.bottom > m_rcLayout[3].top + m_nWholeHeight - m_ptScroll.y)
            m_bLabelOverflow = 1;
    }
    else
    {
        dc.SetTextColor(HasState(element, QNTE_STATE_INACTIVE) ? m_crInactiveText : m_crText);
        dc.SetBkColor(m_crBackground);
        // Three pixels on either side keep the texts of neighbouring cells apart; the fit uses the
        // narrowed width, so 75 leaves 69.
        label.left += 3;
        label.right -= 3;
        const std::string fitted = FitLabel(element->GetText(), label.right - label.left, label.bottom - label.top,
                                            metrics.tmHeight, true, measure);
        ::DrawTextA(hdc, fitted.c_str(), -1, &label, DT_END_ELLIPSIS | flagsDraw);
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}
