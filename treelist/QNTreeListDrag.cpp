// Dragging inside CQNTreeListCtrl: drag feedback with insertion markers and cursors, the reordering
// drop with the host's veto, the cell layouts' insertion mark, the rubber band and automatic
// scrolling while the button is held. The markers and the band are state that the paint pass draws,
// so a repaint between two mouse moves never loses them and WM_PRINTCLIENT shows them.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "QNTreeListCtrl.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
// QNTE_FIRST and QNTE_LAST are marker values and not elements, so they must not be dereferenced or
// looked up in the tree. Drop asks this before it calls IsInTree or reads pParent. Null is not
// special and needs its own test.
bool IsSpecialTarget(const QNTreeElement* target)
{
    return target == QNTE_FIRST || target == QNTE_LAST;
}
} // namespace

// --- Positions in display order ----------------------------------------------------------------

QNTreeElement* CQNTreeListCtrl::NthShown(int index)
{
    // An index below zero or past the last shown element answers null. The callers rely on this:
    // null for an index behind the content tells them that the pointer is past the end.
    if (index < 0)
        return nullptr;
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        // Only the order is asked: the index is made current without measuring, which asks the host.
        if (m_bRowsStale)
            RebuildRows();
        return index < m_rows.Count() ? m_rows.Nth(index) : nullptr;
    }
    // The cell modes hold hundreds of elements: a walk.
    const std::vector<QNTreeElement*> cells = ShownCells();
    return static_cast<size_t>(index) < cells.size() ? cells[static_cast<size_t>(index)] : nullptr;
}

// Collects the shown elements of the cell modes in display order. The icon mode steps over whole
// branches, so its cells are top-level elements; the other cell modes go down into branches but
// leave out collapsed ones.
std::vector<QNTreeElement*> CQNTreeListCtrl::ShownCells()
{
    std::vector<QNTreeElement*> cells;
    QNTreeElement* root = m_pRoot.get();
    for (QNTreeElement* at = FirstChild(root); at;
         at = m_nViewMode == QNTLC_VIEW_ICONS ? NextAfterBranch(at, root) : NextPreOrder(at, root, false))
    {
        if (HasState(at, QNTE_STATE_SHOWN))
            cells.push_back(at);
    }
    return cells;
}

int CQNTreeListCtrl::ShownCount()
{
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        // As in NthShown: the count of rows needs no measuring.
        if (m_bRowsStale)
            RebuildRows();
        return m_rows.Count();
    }
    return static_cast<int>(ShownCells().size());
}

// Walks back from the root's last child over hidden elements and answers null when no top-level
// element is shown. The markers for "behind the last one" are placed at this element's right edge.
QNTreeElement* CQNTreeListCtrl::LastTopLevelShown() const
{
    for (QNTreeElement* at = LastChild(m_pRoot.get()); at; at = PrevSibling(at))
        if (HasState(at, QNTE_STATE_SHOWN))
            return at;
    return nullptr;
}

// --- Markers -----------------------------------------------------------------------------------

void CQNTreeListCtrl::SetMarker(int kind, const RECT& rect)
{
    // The rectangle counts only while there is a marker, so clearing an already cleared marker
    // does nothing. Without this test each mouse move over the same boundary would force a
    // synchronous repaint of the item area.
    const bool changed = kind != m_nMarkerKind || (kind != 0 && !EqualRect(&rect, &m_rcMarker));
    if (!changed)
        return;
    m_nMarkerKind = kind;
    m_rcMarker = kind != 0 ? rect : RECT{};
    if (m_hWnd)
    {
        // The old marker goes and the new one comes in one paint, at once, as the pointer moves.
        InvalidateItemArea(TRUE);
        UpdateWindow();
    }
}

void CQNTreeListCtrl::DrawMarker(CDC& dc)
{
    if (m_nMarkerKind == 0)
        return;
    const RECT& r = m_rcMarker;
    if (m_nMarkerKind == MarkerRows || m_nMarkerKind == MarkerColumns)
    {
        // Two dotted lines, one pixel set every second pixel.
        const bool rows = m_nMarkerKind == MarkerRows;
        // Both lines start on the same pixel, so the dots form pairs: with left 0 and right 10,
        // pixels 0, 2, 4, 6 and 8 are set on the top line and again on the line below it.
        for (int line = 0; line < 2; ++line)
        {
            if (rows)
                for (int x = r.left; x < r.right; x += 2)
                    ::SetPixelV(dc.GetSafeHdc(), x, r.top + line, m_crMarker);
            else
                for (int y = r.top; y < r.bottom; y += 2)
                    ::SetPixelV(dc.GetSafeHdc(), r.left + line, y, m_crMarker);
        }
        return;
    }
    // With this style the host draws the insertion mark itself, and the control adds nothing even
    // when there is no window to send to. The message goes straight to the target window with the
    // mark's rectangle and the current drop target, which may be QNTE_FIRST or QNTE_LAST.
    if ((m_dwExStyle & QNTVX_CUSTOM_PASTE_CURSOR) != 0)
    {
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(), m_rcLayout[3], r, 0, m_pDropTarget};
        if (m_hTarget && m_nNotifyMessage > 0 && (m_dwExStyle & QNTVX_DISABLE_WINDOWS_MESSAGES) == 0)
            ::SendMessageA(m_hTarget, static_cast<UINT>(m_nNotifyMessage), TLCN_DRAWINSERTMARK,
                           reinterpret_cast<LPARAM>(&draw));
        return;
    }
    // The bar takes its left edge, top and height from the marker rectangle, but its width is
    // fixed at two pixels, whatever the rectangle's right edge says.
    dc.FillSolidRect(r.left, r.top, 2, r.bottom - r.top, m_crMarker);
}

// Follows the marker kind, so it has to run after the target methods have set or cleared the
// marker. Unless both cursors are present, the current cursor stays.
void CQNTreeListCtrl::SetDragCursor()
{
    if (m_hPasteCursor && m_hNoDropCursor)
        ::SetCursor(m_nMarkerKind != 0 ? m_hPasteCursor : m_hNoDropCursor);
}

// --- Drag feedback -----------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::DragFeedback(POINT point, UINT keys)
{
    // The hit test, the rows measured for the target and the drop query may run host code.
    const CRemovalWatch watch(*this);
    // With QNTVX_INERT_DRAG the drag takes effect once the pointer has left the element the button
    // went down on, or when no element was pressed. Without that style the drag counts from the
    // first move and the hit test is skipped.
    const bool movedOff =
        (m_dwExStyle & QNTVX_INERT_DRAG) == 0 || HitTestEx(point, nullptr) != m_pMouseDown || !m_pMouseDown;
    const RECT& area = m_rcLayout[3];
    if (watch.WindowLost())
        return false;
    // Outside the item area, with Shift or Ctrl held, or when no drag is possible inside the
    // control, no insertion place is marked. The host is asked through TLCN_QUERYDROP instead,
    // with the pointer in screen coordinates.
    if (!PtInRect(&area, point) || !m_bDragPossible || (keys & (MK_SHIFT | MK_CONTROL)) != 0)
    {
        // Returns before m_bDragLeft is set and before the marker is touched, so the host gets no
        // query here. Drop tests the same style and then sends no TLCN_DODROP either.
        if ((m_dwStyle & QNTV_TVS_DISABLEDRAGDROP) != 0)
            return true;
        SetMarker(0, RECT{});
        POINT screen = point;
        ClientToScreen(&screen);
        m_selection.point = screen;
        if (movedOff)
        {
            m_lastMessageData.pElement = nullptr;
            LRESULT reply = 0;
            if (!NotifyHost(TLCN_QUERYDROP, reinterpret_cast<LPARAM>(&m_selection), reply))
                return false;
            // With the override style the host's reply is itself the cursor handle, and a reply of
            // zero leaves the cursor as it is.
            if ((m_dwStyle & QNTV_OVERRIDE_DRAGCURSOR) != 0)
            {
                if (reply)
                    ::SetCursor(reinterpret_cast<HCURSOR>(reply));
            }
            else if (m_hPasteCursor && m_hNoDropCursor)
                ::SetCursor(m_nNotifyMessage != 0 ? m_hPasteCursor : m_hNoDropCursor);
        }
        // Remembered for the release of the button: Drop sends TLCN_DODROP outside the item area
        // only when this was set.
        m_bDragLeft = true;
        return true;
    }
    if (!movedOff)
        return true;
    if ((m_dwStyle & (QNTV_VERTICALDRAGCURSOR | QNTV_PASTECURSOR)) != 0 && m_nOrientation != 2)
        return MarkInsertion(point);
    // Tree coordinates are measured from the scroll target, the position the scrolling is heading
    // for, and RowDragTarget and ColumnDragTarget subtract the same value when they place the
    // marker. With the area's top at 20, a target of 100 and the pointer at 50, the tree position
    // is 130.
    const POINT tree{point.x - area.left + m_ptScrollTarget.x, point.y - area.top + m_ptScrollTarget.y};
    if (!(m_nOrientation == 2 ? ColumnDragTarget(tree) : RowDragTarget(tree)))
        return false;
    SetDragCursor();
    return true;
}

CQNGoesOn CQNTreeListCtrl::RowDragTarget(POINT tree)
{
    // Measuring the rows may take the window: no target is marked then.
    const CRemovalWatch watch(*this);
    const RECT& area = m_rcLayout[3];
    // The marker goes to the row boundary nearest the pointer: the row whose top half it is over.
    QNTreeElement* target = nullptr;
    long long boundary = 0;
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        if (!EnsureLayout())
            return false;
        QNTreeElement* row = m_rows.RowAt(std::max(0L, tree.y));
        // A row from 40 to 60 is the target up to y 49, with the marker at 40. From y 50 on the
        // next row is the target, with the marker at 60. In the lower half of the last row there
        // is no next row, and the end becomes the target.
        if (row && tree.y >= m_rows.TopOf(row) + RowIndex::NodeOf(row)->nHeight / 2)
            row = RowIndex::Next(row);
        target = row;
        boundary = row ? m_rows.TopOf(row) : m_rows.TotalHeight();
    }
    else
    {
        const int height = std::max(1, static_cast<int>(GetItemHeight()));
        // Adding half a row rounds to the nearest boundary. With rows of 20, y 49 gives index 2
        // and boundary 40, while y 50 gives index 3 and boundary 60. The height is at least 1, so
        // the division cannot fail.
        const int index = std::max(0, static_cast<int>((tree.y + height / 2) / height));
        target = NthShown(index);
        boundary = static_cast<long long>(target ? index : ShownCount()) * height;
    }
    QNTreeElement* first = NthShown(0);
    if (watch.WindowLost())
        return false;
    // Rows the host deleted while they were measured may have been the target: none this time.
    if (watch.RowsLeft())
    {
        SetMarker(0, RECT{});
        return true;
    }
    QNTreeElement* marked = nullptr;
    // The first row is replaced by QNTE_FIRST. Drop then takes the parent from the first dragged
    // element and not from the target.
    if (target && target == first)
    {
        m_pDropTarget = QNTE_FIRST;
        marked = first;
        boundary = 0;
    }
    else if (target)
    {
        m_pDropTarget = target;
        marked = target;
    }
    else
    {
        // Below the last row: the end, marked under the last row.
        m_pDropTarget = first ? QNTE_LAST : nullptr;
        marked = first ? NthShown(ShownCount() - 1) : nullptr;
    }
    // The marker goes, but m_pDropTarget keeps its value. Drop therefore checks the draggable
    // state again before it moves an element.
    if (!marked || !HasState(marked, QNTE_STATE_DRAGGABLE))
    {
        SetMarker(0, RECT{});
        return true;
    }
    // The marker is two pixels high and must lie inside the item area. With an area from 20 to
    // 220, a boundary of 300 and a scroll target of 50, the sum is 270 and the marker goes to 218.
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    const int y = static_cast<int>(std::clamp<long long>(area.top + boundary - m_ptScrollTarget.y, area.top,
                                                         std::max(area.top, area.bottom - 2)));
    SetMarker(MarkerRows, RECT{area.left, y, area.right, y + 2});
    return true;
}

CQNGoesOn CQNTreeListCtrl::ColumnDragTarget(POINT tree)
{
    const RECT& area = m_rcLayout[3];
    const int width = std::max(1, static_cast<int>(m_szCellSpacing.cx));
    // A column owns the pixels up to and including its right boundary: with a width of 100, x 100
    // still gives column 0 and x 101 gives column 1. Positions at or left of zero count as column
    // 0.
    const int index = tree.x > 0 ? (tree.x - 1) / width : 0;
    QNTreeElement* first = NthShown(0);
    QNTreeElement* marked = nullptr;
    int x = area.left;
    if (index == 0)
    {
        m_pDropTarget = first ? QNTE_FIRST : nullptr;
        marked = first;
    }
    else if (QNTreeElement* target = NthShown(index))
    {
        m_pDropTarget = target;
        marked = target;
        x = area.left + index * width - m_ptScrollTarget.x + 1;
    }
    else
    {
        // No element stands at this column, so the drop goes to the end and the marker to the
        // right edge of the last shown top-level element. That rectangle must be brought up to
        // date first, which can end the step.
        m_pDropTarget = first ? QNTE_LAST : nullptr;
        marked = LastTopLevelShown();
        if (marked)
        {
            if (!SyncItemRect(marked))
                return false;
            x = area.left + marked->rcItem.right - m_ptScrollTarget.x;
        }
    }
    if (!marked || !HasState(marked, QNTE_STATE_DRAGGABLE))
    {
        SetMarker(0, RECT{});
        return true;
    }
    x = std::clamp(x, static_cast<int>(area.left), std::max(static_cast<int>(area.left), static_cast<int>(area.right) - 2));
    SetMarker(MarkerColumns, RECT{x, area.top, x + 2, area.bottom});
    return true;
}

void CQNTreeListCtrl::ShowInsertMark(POINT point)
{
    // Asked by the host directly: the control stays while it measures.
    const CCallHold hold(*this, MeasuresThroughHost());
    static_cast<void>(MarkInsertion(point)); // nothing follows
}

CQNGoesOn CQNTreeListCtrl::MarkInsertion(POINT point)
{
    if (!m_hWnd)
        return true;
    const CRemovalWatch watch(*this);
    if (!EnsureLayout())
        return false;
    const RECT& area = m_rcLayout[3];
    const int cellWidth = std::max(1, static_cast<int>(m_szCellSpacing.cx));
    const int rowHeight = std::max(1, static_cast<int>(GetItemHeight()));
    int f = point.x > area.left ? (point.x - area.left) / cellWidth : 0;
    int g = point.y > area.top ? (point.y - area.top) / rowHeight : 0;
    const int perRow = std::max(1, static_cast<int>((area.right - area.left) / cellWidth));
    // Laid-out rows, counted by distinct tops.
    int rows = m_nViewMode == QNTLC_VIEW_TREE ? m_rows.Count() : 0;
    if (m_nViewMode != QNTLC_VIEW_TREE)
    {
        // Starting from LONG_MIN makes the first cell open a row whatever its top is. Cells arrive
        // in display order, so a new row begins where the top changes: tops 0, 0, 0, 40, 40 give
        // two rows.
        LONG lastTop = LONG_MIN;
        for (QNTreeElement* at : ShownCells())
        {
            if (at->rcItem.top != lastTop)
            {
                ++rows;
                lastTop = at->rcItem.top;
            }
        }
    }
    QNTreeElement* last = LastTopLevelShown();
    if (last && !SyncItemRect(last))
        return false;
    // The column in which the last element's right edge falls, which is the slot behind it: a
    // right edge of 250 with cells of 100 gives column 2. Without such an element it equals the
    // pointer's column.
    const int o = last ? last->rcItem.right / cellWidth : f;
    const int lastRow = std::max(0, rows - 1);
    // Corrects a pointer that is past the end of the cells. With three rows and the last one
    // ending at column 2, column 4 in row 2 is moved up to row 1, while column 1 in row 5 is drawn
    // back to row 2.
    if (o < f && g >= lastRow)
        g = std::max(0, lastRow - 1);
    else if (g > lastRow && o >= f)
        g = lastRow;
    QNTreeElement* marked = nullptr;
    POINT at{area.left + f * cellWidth - m_ptScroll.x, area.top + g * rowHeight - m_ptScroll.y};
    if (f == 0 && g == 0)
    {
        m_pDropTarget = QNTE_FIRST;
        marked = NthShown(0);
        at = POINT{area.left, area.top};
    }
    else if (g == lastRow && f == o && last)
    {
        m_pDropTarget = QNTE_LAST;
        marked = last;
        at = POINT{area.left + last->rcItem.right - m_ptScroll.x, area.top + last->rcItem.top - m_ptScroll.y};
    }
    else
    {
        // Cells are numbered row by row: with five per row, column 1 of row 2 is index 11. An
        // index behind the last cell gives null, and the marker is then cleared below.
        marked = NthShown(f + perRow * g);
        m_pDropTarget = marked;
    }
    // RowsLeft is asked before the state is read, because an element deleted during the measuring
    // may be the one that marked points to.
    if (marked && !watch.RowsLeft() && HasState(marked, QNTE_STATE_DRAGGABLE))
        SetMarker(MarkerInsert, RECT{at.x, at.y, at.x + 1, at.y + rowHeight});
    else
        SetMarker(0, RECT{});
    if (m_hPasteCursor)
        ::SetCursor(m_hPasteCursor);
    return true;
}

// --- Drop --------------------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::Drop(POINT point, bool& moved)
{
    moved = false;
    const RECT& area = m_rcLayout[3];
    // Released outside the item area, or with a selection that may not be dragged: nothing moves
    // here. The drop is handed to the host, provided DragFeedback saw the drag leave and drag and
    // drop is not disabled.
    if (!PtInRect(&area, point) || !m_bSelectionDraggable)
    {
        SetMarker(0, RECT{});
        m_pDropTarget = nullptr;
        if (m_bDragLeft && (m_dwStyle & QNTV_TVS_DISABLEDRAGDROP) == 0)
        {
            POINT screen = point;
            ClientToScreen(&screen);
            m_selection.point = screen;
            m_lastMessageData.pElement = nullptr;
            return NotifyHost(TLCN_DODROP, reinterpret_cast<LPARAM>(&m_selection));
        }
        return true;
    }
    QNTreeElement* target = m_pDropTarget;
    // The target dates from the last mouse move and may have left the tree since, so it is looked
    // up again before its parent is read.
    if (!target || m_selection.count <= 0 || (!IsSpecialTarget(target) && !IsInTree(target)))
    {
        SetMarker(0, RECT{});
        m_pDropTarget = nullptr;
        return true;
    }
    // The record changes as elements move (handlers of 30 and 15 may even delete some): walk a copy.
    const std::vector<QNTreeElement*> moving(m_selection.items, m_selection.items + m_selection.count);
    QNTreeElement* root = m_pRoot.get();
    // A special target names no parent, so the first dragged element's parent is used for the
    // whole selection.
    QNTreeElement* parent = IsSpecialTarget(target) ? moving.front()->pParent : target->pParent;
    QNTreeElement* after = QNTE_LAST;
    if (target == QNTE_FIRST)
        after = QNTE_FIRST;
    else if (!IsSpecialTarget(target))
    {
        // Positions are handed on as the sibling to insert behind. Among the siblings A, B and C,
        // a drop on C means "after B", and a drop on A means QNTE_FIRST.
        QNTreeElement* previous = PrevSibling(target);
        after = previous ? previous : QNTE_FIRST;
    }
    // When chained, each element goes behind the one moved before it, so X and Y dropped after B
    // give B, X, Y. Otherwise the predecessor stays the same and Y lands between B and X.
    const bool chain = (m_dwStyle & (QNTV_MULTIPLEORDERDRAG | QNTV_PASTECURSOR)) != 0;
    QNTreeElement* firstPredecessor = nullptr;
    for (QNTreeElement* element : moving)
    {
        if (!IsOwnElement(element) || !IsInTree(element) || !parent || (parent != root && !IsInTree(parent)))
            continue;
        if (!SyncItemRect(element))
        {
            // The host's measure answer took the element (it stays unmoved) or the window (the drop ends).
            if (WindowWent())
                return false;
            continue;
        }
        // Taken before the element is detached, so the single-element TLCN_ORDERCHANGED below also
        // reports the screen position from which it was moved.
        POINT corner{element->rcItem.left - m_ptScroll.x + area.left, element->rcItem.top - m_ptScroll.y + area.top};
        ClientToScreen(&corner);
        QNTreeElement* items[1] = {element};
        TLCNINFO info{sizeof(TLCNINFO), 0, 1, corner, items, reinterpret_cast<DWORD_PTR>(after)};
        m_lastMessageData.pElement = parent == root ? nullptr : parent;
        if (!NotifyHost(TLCN_ORDERWILLBECHANGED, reinterpret_cast<LPARAM>(&info)))
            return false;
        // The handler may have deleted anything named here.
        if (!IsOwnElement(element) || !IsInTree(element) || (parent != root && !IsInTree(parent)) ||
            (!IsSpecialTarget(after) && !IsInTree(after)))
            continue;
        // Read again for each element, since the handler or the previous chained move may have
        // changed it. For a special target, the first or last child under the element's own parent
        // has to be draggable in its place.
        target = m_pDropTarget;
        QNTreeElement* accepting = target;
        if (target == QNTE_FIRST)
            accepting = FirstChild(element->pParent);
        else if (target == QNTE_LAST)
            accepting = LastChild(element->pParent);
        bool insideItself = false;
        // Climbs from the new parent to the root. An element dropped into its own branch would
        // become its own ancestor and cut that branch off from the tree.
        for (QNTreeElement* up = parent; up && !insideItself; up = up->pParent)
            insideItself = up == element;
        // An element that is its own neighbour, parent or target has nowhere to go and is skipped.
        // m_bAllowOrderChange is read here, after TLCN_ORDERWILLBECHANGED, so a value set during
        // that notification counts for this element.
        if (element == after || element == parent || element == target || !accepting ||
            (!IsSpecialTarget(accepting) && !HasState(accepting, QNTE_STATE_DRAGGABLE)) ||
            !HasState(element, QNTE_STATE_DRAGGABLE) || !m_bAllowOrderChange || insideItself ||
            (!IsSpecialTarget(after) && after->pParent != parent))
            continue;
        bool detached = false;
        if (!Detach(element, detached))
            return false;
        // Detaching can run host code too, so the element, the parent and the predecessor are all
        // checked once more before the insertion uses them.
        if (!detached || !IsOwnElement(element) || (parent != root && !IsInTree(parent)) ||
            (!IsSpecialTarget(after) && !IsInTree(after)))
            continue;
        if (!InsertExistingItem(element, parent == root ? QNTE_ROOT : parent, after))
            continue;
        QNTreeElement* previous = PrevSibling(element);
        QNTreeElement* predecessor = previous ? previous : QNTE_FIRST;
        if (!moved)
            firstPredecessor = predecessor;
        moved = true;
        if (moving.size() == 1)
        {
            QNTreeElement* single[1] = {element};
            TLCNINFO changed{sizeof(TLCNINFO), 0, 1, corner, single, reinterpret_cast<DWORD_PTR>(predecessor)};
            m_lastMessageData.pElement = nullptr;
            if (!NotifyHost(TLCN_ORDERCHANGED, reinterpret_cast<LPARAM>(&changed)))
                return false;
        }
        if (chain)
        {
            // Moves the insertion point behind the element just placed. The drop target becomes
            // the sibling after it, so the next element is checked against its real neighbour.
            after = element;
            QNTreeElement* next = NextSibling(element);
            m_pDropTarget = next ? next : QNTE_LAST;
        }
        else
            m_pDropTarget = target;
    }
    // The record follows the moves once, after the last one: a rebuild per element would walk the
    // whole tree for every element dropped.
    if (moved)
        RebuildSelectionRecordAfterMove(moving);
    // Several elements are reported once, through the selection record, whose param holds the
    // predecessor of the first one moved only for the length of this call. A single element was
    // already reported inside the loop.
    if (moved && moving.size() > 1)
    {
        m_selection.param = reinterpret_cast<DWORD_PTR>(firstPredecessor);
        m_lastMessageData.pElement = nullptr;
        if (!NotifyHost(TLCN_ORDERCHANGED, reinterpret_cast<LPARAM>(&m_selection)))
            return false;
        m_selection.param = 0;
    }
    InvalidateLayout();
    // The marker is cleared directly because SetMarker would do nothing when none is shown, and
    // the rows need repainting in either case.
    m_nMarkerKind = 0;
    m_pDropTarget = nullptr;
    if (m_hWnd)
    {
        InvalidateItemArea(TRUE);
        UpdateWindow();
    }
    return !WindowWent();
}

// --- Rubber band -------------------------------------------------------------------------------

POINT CQNTreeListCtrl::ToTree(POINT client) const
{
    // Band corners are kept in tree coordinates, so the band stays attached to the content while
    // it scrolls. With the area's left edge at 10 and a scroll position of 30, client x 50 becomes
    // 70; DrawBand applies the reverse.
    return POINT{client.x + m_ptScroll.x - m_rcLayout[3].left, client.y + m_ptScroll.y - m_rcLayout[3].top};
}

void CQNTreeListCtrl::BandStart(POINT point)
{
    const POINT tree = ToTree(point);
    m_bBandActive = true;
    m_bBandFirstStep = true;
    // Left and top hold the starting corner and stay fixed; BandStep moves right and bottom. The
    // old selection is not touched until the first step.
    m_rcBand = RECT{tree.x, tree.y, tree.x, tree.y};
    m_rcBandDrawn = RECT{};
}

CQNGoesOn CQNTreeListCtrl::BandSelects(QNTreeElement* element, const RECT& band, bool& inside)
{
    inside = false;
    if (!SyncItemRect(element))
        return false;
    RECT meet = {};
    // A band of no width or height still meets what it touches.
    const RECT touch{band.left, band.top, std::max(band.right, band.left + 1), std::max(band.bottom, band.top + 1)};
    // A hidden element counts as outside the band, so BandStep also takes away a selection it
    // still has.
    inside = HasState(element, QNTE_STATE_SHOWN) && IntersectRect(&meet, &element->rcItem, &touch);
    return true;
}

CQNGoesOn CQNTreeListCtrl::BandStep(POINT point)
{
    if (!m_bBandActive)
        return true;
    const POINT tree = ToTree(point);
    const RECT oldBand = NormalizedBand();
    m_rcBand.right = tree.x;
    m_rcBand.bottom = tree.y;
    const RECT band = NormalizedBand();
    bool changed = false;
    // Measuring a row may take rows or the window: the walk ends there, and so does the step.
    auto apply = [&](QNTreeElement* element) {
        bool inside = false;
        if (!BandSelects(element, band, inside))
            return false;
        // The state is written only where it differs, so changed stays false, and the host is not
        // told, when a move of the pointer alters no row.
        if (inside != HasState(element, QNTE_STATE_SELECTED))
        {
            SetStateBits(element, inside ? QNTE_STATE_SELECTED : 0, inside ? 0 : QNTE_STATE_SELECTED);
            changed = true;
        }
        return true;
    };
    if (m_bBandFirstStep)
    {
        // Once: nothing outside the band stays selected, collapsed branches included.
        m_bBandFirstStep = false;
        QNTreeElement* root = m_pRoot.get();
        for (QNTreeElement* at = FirstChild(root); at; at = NextPreOrder(at, root, true))
        {
            if (HasState(at, QNTE_STATE_SELECTED))
            {
                SetStateBits(at, 0, QNTE_STATE_SELECTED);
                changed = true;
            }
        }
    }
    // The walk stops at a row that went (the selection record is rebuilt from what is left).
    const CRemovalWatch watch(*this);
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        // Only rows the band covered before or covers now can change.
        if (!EnsureLayout())
            return false;
        // The span joins the old and the new band, so that a shrinking band releases rows. If it
        // goes from 100 to 160 down to 100 to 120, the rows between 120 and 160 are still visited
        // and deselected. Dragging above the content gives negative values, which are raised to 0.
        const long long top = std::max<long long>(0, std::min(oldBand.top, band.top));
        const long long bottom = std::max(oldBand.bottom, band.bottom);
        // The walk asks for the next row only after RowsLeft has confirmed that no row went,
        // because stepping on from a deleted row would read freed memory.
        for (QNTreeElement* row = watch.RowsLeft() ? nullptr : m_rows.RowAt(top);
             row && m_rows.TopOf(row) <= bottom && apply(row) && !watch.RowsLeft(); row = RowIndex::Next(row))
        {
        }
    }
    else
    {
        QNTreeElement* root = m_pRoot.get();
        for (QNTreeElement* at = FirstChild(root); at && apply(at) && !watch.RowsLeft();
             at = NextPreOrder(at, root, true))
        {
        }
    }
    if (watch.WindowLost())
        return false;
    if (changed)
    {
        // The selection record is rebuilt before the notification, so that a handler asking for
        // the selection gets the new one.
        RebuildSelectionRecord();
        m_lastMessageData.pElement = nullptr;
        if (!NotifyHost(TLCN_SELCHANGE, 8))
            return false;
        InvalidateItemArea(TRUE);
    }
    else if (!IsRectEmpty(&m_rcBandDrawn))
    {
        RECT grown = m_rcBandDrawn;
        InflateRect(&grown, 1, 1);
        InvalidateRect(&grown, TRUE);
    }
    else
        InvalidateItemArea(FALSE);
    return true;
}

RECT CQNTreeListCtrl::NormalizedBand() const
{
    // The pointer may be above or left of the starting corner: a band begun at (100, 80) and
    // dragged to (40, 20) becomes left 40, top 20, right 100, bottom 80.
    return RECT{std::min(m_rcBand.left, m_rcBand.right), std::min(m_rcBand.top, m_rcBand.bottom),
                std::max(m_rcBand.left, m_rcBand.right), std::max(m_rcBand.top, m_rcBand.bottom)};
}

void CQNTreeListCtrl::BandEnd()
{
    m_bBandActive = false;
    m_rcBand = RECT{};
    m_rcBandDrawn = RECT{};
    InvalidateItemArea(FALSE);
}

void CQNTreeListCtrl::DrawBand(CDC& dc)
{
    if (!m_bBandActive || (m_dwStyle & QNTV_MULTISELECT_MOUSE) == 0)
        return;
    RECT band = NormalizedBand();
    OffsetRect(&band, m_rcLayout[3].left - m_ptScroll.x, m_rcLayout[3].top - m_ptScroll.y);
    RECT clipped = {};
    if (!IntersectRect(&clipped, &band, &m_rcLayout[3]))
    {
        // An empty rectangle tells BandStep that no frame is on the screen, so it repaints the
        // item area and not just the old frame.
        m_rcBandDrawn = RECT{};
        return;
    }
    CBrush line(m_crLine);
    dc.FrameRect(&clipped, &line);
    m_rcBandDrawn = clipped;
}

// --- Automatic scrolling -----------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::AutoScrollTick()
{
    if (!((m_bButtonDown && m_bDragPossible) || m_bBandActive) || !m_hWnd)
        return !WindowWent();
    // The position is asked from the system, so scrolling continues while the pointer rests
    // outside the area and sends no mouse moves.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const RECT& area = m_rcLayout[3];
    const POINT before = m_ptScrollTarget;
    // Measuring rows on the way may take the window: nothing is repainted then.
    bool goesOn = true;
    if (m_nOrientation != 2)
    {
        // The speed grows with the distance, by one row for every full ten pixels outside the
        // area. At 35 pixels above it with rows of 20, a tick moves the target 3 * 20 = 60 pixels
        // up, but not past 0. Within the first nine pixels nothing scrolls.
        const int step = std::max(1, static_cast<int>(GetItemHeight()));
        const long long limit = MaxTargetY();
        if (cursor.y < area.top && (area.top - cursor.y) / 10 >= 1)
            goesOn = SetVerticalTarget(std::max<long long>(0, m_ptScrollTarget.y - static_cast<long long>((area.top - cursor.y) / 10) * step),
                              true);
        else if (cursor.y >= area.bottom && (cursor.y - area.bottom) / 10 >= 1)
            goesOn = SetVerticalTarget(
                std::min<long long>(limit, m_ptScrollTarget.y + static_cast<long long>((cursor.y - area.bottom) / 10) * step),
                true);
    }
    else
    {
        const int step = std::max(1, static_cast<int>(m_szCellSpacing.cx));
        // The tree mode takes its column count from the width of the whole layout, the cell modes
        // from the rightmost edge of any shown cell.
        int columns = m_nViewMode == QNTLC_VIEW_TREE ? std::max(0, m_nWholeWidth) / step : 0;
        if (m_nViewMode != QNTLC_VIEW_TREE)
            for (QNTreeElement* at : ShownCells())
                columns = std::max(columns, static_cast<int>(at->rcItem.right / step));
        // The farthest target puts the last column at the area's right edge: 8 columns of 100 in
        // an area of 350 give 450. Content narrower than the area gives 0.
        const long long limit = std::max<long long>(0, static_cast<long long>(columns) * step - ItemAreaWidth());
        if (cursor.x < area.left && (area.left - cursor.x) / 10 >= 1)
            goesOn = SetHorizontalTarget(std::max<long long>(0, m_ptScrollTarget.x - static_cast<long long>((area.left - cursor.x) / 10) * step),
                                true);
        else if (cursor.x >= area.right && (cursor.x - area.right) / 10 >= 1)
            goesOn = SetHorizontalTarget(
                std::min<long long>(limit, m_ptScrollTarget.x + static_cast<long long>((cursor.x - area.right) / 10) * step),
                true);
    }
    if (!goesOn)
        return false;
    // At either end of the range the target no longer changes, and the repeated ticks then cause
    // no repaint.
    if (before.x != m_ptScrollTarget.x || before.y != m_ptScrollTarget.y)
        InvalidateItemArea(FALSE);
    return true;
}
