// The layout of CQNTreeListCtrl: the tree mode's row index kept in step with every change of the
// tree, the cell layout of the icon and column modes, row heights and widths, and the geometry
// queries that read them.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "QNHeadCtrlEx.h"
#include "QNTreeListCtrl.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
int ClampToInt(long long value)
{
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}
} // namespace

// --- Heights and widths ------------------------------------------------------------------------

int CQNTreeListCtrl::FontRuleHeight()
{
    if (m_nFixedItemHeight != -1)
        return m_nFixedItemHeight;
    LOGFONTA font = {};
    int height = 3;
    if (m_pFont && m_pFont->GetSafeHandle() && m_pFont->GetLogFont(&font))
        height = std::abs(static_cast<int>(font.lfHeight)) + 3;
    if ((m_dwStyle & QNTV_DESIGN_DRAVOLK) != 0)
        height = std::max(height, static_cast<int>(m_szCellSpacing.cy));
    return height;
}

int CQNTreeListCtrl::MeasureElement(QNTreeElement* element)
{
    if (!element)
        return m_nFixedItemHeight;
    if (element->nCachedHeight != -1)
        return element->nCachedHeight;
    MEASUREITEMSTRUCT measure = {};
    measure.itemData = reinterpret_cast<ULONG_PTR>(element);
    measure.itemID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(element));
    m_lastMessageData.pElement = nullptr;
    // The host may delete elements, this one among them, or destroy the window while it measures.
    const CRemovalWatch watch(*this);
    LRESULT answer = 0;
    // The callers hold the control across the measuring: it is still there to answer.
    if (!NotifyHostDirect(TLCN_MEASUREITEM, reinterpret_cast<LPARAM>(&measure), answer) || answer != 0 ||
        watch.Ends(element))
        return m_nFixedItemHeight;
    element->nCachedWidth = static_cast<int>(measure.itemWidth);
    element->nCachedHeight = static_cast<int>(measure.itemHeight);
    return element->nCachedHeight;
}

int CQNTreeListCtrl::GetElementHeight(QNTreeElement* element)
{
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0)
        return MeasureElement(element);
    switch (m_nViewMode)
    {
    case QNTLC_VIEW_TREE:
        return FontRuleHeight();
    case QNTLC_VIEW_ICONS:
        return m_szCellSpacing.cy;
    case QNTLC_VIEW_COLUMNS:
        return !element || element->nChildCount > 0 ? FontRuleHeight() : static_cast<int>(m_szCellSpacing.cy);
    default:
        return m_nFixedItemHeight;
    }
}

int CQNTreeListCtrl::HeaderTotalWidth() const
{
    return m_pHeader && m_pHeader->GetSafeHwnd() ? m_pHeader->GetTotalWidth() : 0;
}

int CQNTreeListCtrl::TextExtent(QNTreeElement* element)
{
    RowNode* node = element->pManager ? RowIndex::NodeOf(element) : nullptr;
    if (node && node->nExtent >= 0)
        return node->nExtent;
    if (!m_bCharWidthsValid)
    {
        // Measured once per font with the font that draws, so that widths and drawn texts agree.
        CClientDC dc(this);
        CSelectObject font(dc, m_pFont.get());
        if (!::GetCharWidth32A(dc.GetSafeHdc(), 0, 255, m_aCharWidths))
            std::fill(std::begin(m_aCharWidths), std::end(m_aCharWidths), 0);
        m_bCharWidthsValid = true;
    }
    int extent = 0;
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(element->GetText()); *at; ++at)
        extent += m_aCharWidths[*at];
    if (node)
        node->nExtent = extent;
    return extent;
}

int CQNTreeListCtrl::RowWidth(QNTreeElement* element, int depth)
{
    if ((m_dwStyle & QNTV_HEADERCTRL) != 0)
        return HeaderTotalWidth();
    if (element->nCachedWidth != -1)
        return element->nCachedWidth;
    // Without a window there is no device context to measure on.
    if (!m_hWnd)
        return 0;
    int width = depth * m_nIndent + TextExtent(element) + 5;
    if ((m_dwStyle & (QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES)) != 0)
        width += m_nButtonWidth;
    if ((m_dwStyle & QNTV_CHECKBOXES) != 0 && (element->dwState & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED)) != 0)
        width += m_nButtonWidth;
    const bool selected = HasState(element, QNTE_STATE_SELECTED);
    if (element->nImage >= 0 && !selected && m_pImageList[0])
        width += m_szSmallCell.cx + 1;
    if (element->nSelectedImage >= 0 && selected && m_pImageList[1])
        width += m_szSmallCell.cx + 1;
    return width;
}

// --- The row index -----------------------------------------------------------------------------

void CQNTreeListCtrl::InvalidateRows()
{
    m_bRowsStale = true;
    m_rows.Reset();
    // An empty tree's index is built at once, so that what is inserted next enters it row by row
    // and the first paint finds it ready.
    if (!FirstChild(m_pRoot.get()))
        RebuildRows();
}

bool CQNTreeListCtrl::RowsWaitForMeasuring() const
{
    // Rows of one height under a header need nothing of their own: their width is the header's.
    return m_nUniformRowHeight < 0 || (m_dwStyle & QNTV_HEADERCTRL) == 0;
}

bool CQNTreeListCtrl::ParentOpen(QNTreeElement* element) const
{
    QNTreeElement* parent = element->pParent;
    if (!parent)
        return false;
    if (parent == m_pRoot.get())
        return HasState(parent, QNTE_STATE_EXPANDED);
    return HasState(parent, QNTE_STATE_EXPANDED) && RowIndex::IsRow(parent);
}

QNTreeElement* CQNTreeListCtrl::DisplayPredecessor(QNTreeElement* element) const
{
    for (QNTreeElement* sibling = PrevSibling(element); sibling; sibling = PrevSibling(sibling))
    {
        if (!RowIndex::IsRow(sibling))
            continue;
        // The last row inside the sibling's branch.
        QNTreeElement* last = sibling;
        while (HasState(last, QNTE_STATE_EXPANDED))
        {
            QNTreeElement* child = LastChild(last);
            while (child && !RowIndex::IsRow(child))
                child = PrevSibling(child);
            if (!child)
                break;
            last = child;
        }
        return last;
    }
    return element->pParent == m_pRoot.get() ? nullptr : element->pParent;
}

QNTreeElement* CQNTreeListCtrl::AddRows(QNTreeElement* top, QNTreeElement* after, bool includeTop)
{
    QNTreeElement* root = m_pRoot.get();
    auto depthOf = [root](QNTreeElement* element) {
        return element->pParent == root ? 0 : RowIndex::NodeOf(element->pParent)->nDepth + 1;
    };
    const int height = std::max(0, m_nUniformRowHeight);
    const bool dirty = RowsWaitForMeasuring();
    if (includeTop)
    {
        m_rows.InsertAfter(top, after, depthOf(top), height, dirty);
        after = top;
    }
    if (!HasState(top, QNTE_STATE_EXPANDED) || (top != root && !RowIndex::IsRow(top)))
        return after;
    // Pre-order below top, into shown and expanded elements only.
    QNTreeElement* at = FirstChild(top);
    while (at)
    {
        const bool shown = HasState(at, QNTE_STATE_SHOWN);
        if (shown)
        {
            m_rows.InsertAfter(at, after, depthOf(at), height, dirty);
            after = at;
        }
        if (shown && at->nChildCount > 0 && HasState(at, QNTE_STATE_EXPANDED))
        {
            at = FirstChild(at);
            continue;
        }
        while (at != top)
        {
            if (QNTreeElement* sibling = NextSibling(at))
            {
                at = sibling;
                break;
            }
            at = at->pParent;
        }
        if (at == top)
            break;
    }
    return after;
}

void CQNTreeListCtrl::RemoveRows(QNTreeElement* top, bool includeTop)
{
    if (includeTop && !RowIndex::IsRow(top))
        return;
    QNTreeElement* at = includeTop ? top : FirstChild(top);
    bool left = false;
    while (at)
    {
        // Only a row can have rows below it; decide before the row goes.
        const bool row = RowIndex::IsRow(at);
        QNTreeElement* next = nullptr;
        if (row && at->nChildCount > 0)
            next = FirstChild(at);
        else
        {
            QNTreeElement* climb = at;
            while (climb != top)
            {
                if ((next = NextSibling(climb)) != nullptr)
                    break;
                climb = climb->pParent;
            }
        }
        if (row)
        {
            m_rows.Remove(at);
            left = true;
        }
        at = next;
    }
    // A walk over the index (a paint asking the host to draw a row that collapses its branch)
    // must not step on from a row that left.
    if (left)
        TellWatchesRowsLeft();
}

void CQNTreeListCtrl::RowsEnter(QNTreeElement* element)
{
    if (!RowsLive() || !HasState(element, QNTE_STATE_SHOWN) || !ParentOpen(element))
        return;
    AddRows(element, DisplayPredecessor(element), true);
}

void CQNTreeListCtrl::RowsLeave(QNTreeElement* element)
{
    if (RowsLive())
        RemoveRows(element, true);
}

void CQNTreeListCtrl::RowsStateChanged(QNTreeElement* element, DWORD previous)
{
    if (!RowsLive() || !element->pManager || !element->pParent)
        return;
    const DWORD changed = previous ^ element->dwState;
    const bool isRow = RowIndex::IsRow(element);
    const bool shouldBe = HasState(element, QNTE_STATE_SHOWN) && ParentOpen(element);
    if (isRow && !shouldBe)
        RemoveRows(element, true);
    else if (!isRow && shouldBe)
        AddRows(element, DisplayPredecessor(element), true);
    else if (isRow && (changed & QNTE_STATE_EXPANDED) != 0)
    {
        if (HasState(element, QNTE_STATE_EXPANDED))
            AddRows(element, element, false);
        else
            RemoveRows(element, false);
    }
    // Only a change of what the width takes in waits for measuring: selecting every row of a large
    // tree would otherwise leave them all to be measured again by the passes that follow.
    if (isRow && shouldBe && WidthFollows(element, previous))
        m_rows.MarkDirty(element);
}

bool CQNTreeListCtrl::WidthFollows(const QNTreeElement* element, DWORD previous) const
{
    const DWORD state = element->dwState;
    // A check box, while the element has one.
    const DWORD box = QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED;
    if ((m_dwStyle & QNTV_CHECKBOXES) != 0 && ((previous & box) != 0) != ((state & box) != 0))
        return true;
    // The image of the selection state: selecting changes the width only where one state has an
    // image and the other has none.
    if (((previous ^ state) & QNTE_STATE_SELECTED) == 0)
        return false;
    const bool normalImage = element->nImage >= 0 && m_pImageList[0];
    const bool selectedImage = element->nSelectedImage >= 0 && m_pImageList[1];
    return normalImage != selectedImage;
}

void CQNTreeListCtrl::RowsRemeasure(QNTreeElement* element)
{
    if (!RowsLive() || !element->pManager || !RowIndex::IsRow(element))
        return;
    RowIndex::NodeOf(element)->nExtent = -1;
    m_rows.MarkDirty(element);
}

void CQNTreeListCtrl::SetStateBits(QNTreeElement* element, DWORD add, DWORD remove)
{
    const DWORD previous = element->dwState;
    element->dwState = (previous | add) & ~remove;
    if (((previous ^ element->dwState) & QNTE_STATE_SELECTED) != 0)
        NoteSelectedChange(element, HasState(element, QNTE_STATE_SELECTED));
    // A change of the selection alone leaves the rows where they are: the index hears of it only when
    // it changes a row's width.
    const DWORD changed = previous ^ element->dwState;
    if ((changed & ~QNTE_STATE_SELECTED) != 0 || (changed != 0 && WidthFollows(element, previous)))
        RowsStateChanged(element, previous);
}

CQNTreeListCtrl::CRowsReorder::CRowsReorder(CQNTreeListCtrl& control, QNTreeElement* top)
    : m_control(control), m_pTop(nullptr)
{
    if (!control.RowsLive())
        return;
    if (top == control.m_pRoot.get())
        control.InvalidateRows();
    else if (RowIndex::IsRow(top) && HasState(top, QNTE_STATE_EXPANDED))
    {
        control.RemoveRows(top, false);
        m_pTop = top;
    }
}

CQNTreeListCtrl::CRowsReorder::~CRowsReorder()
{
    if (m_pTop)
        m_control.AddRows(m_pTop, m_pTop, false);
}

void CQNTreeListCtrl::RebuildRows()
{
    QNTreeElement* root = m_pRoot.get();
    // Every node's flags are stale while the index is: clear them, detached branches included.
    auto clear = [](QNTreeElement* top) {
        for (QNTreeElement* at = top; at; at = NextPreOrder(at, top, true))
        {
            if (at->pManager)
                RowIndex::NodeOf(at)->uFlags = 0;
        }
    };
    clear(root);
    for (QNTreeElement* detached : m_detached)
        clear(detached);
    std::vector<QNTreeElement*> rows;
    if (HasState(root, QNTE_STATE_EXPANDED))
    {
        rows.reserve(static_cast<size_t>(std::max(0, m_nCount)));
        QNTreeElement* at = FirstChild(root);
        while (at)
        {
            const bool shown = HasState(at, QNTE_STATE_SHOWN);
            if (shown)
            {
                RowIndex::NodeOf(at)->nDepth =
                    at->pParent == root ? 0 : RowIndex::NodeOf(at->pParent)->nDepth + 1;
                rows.push_back(at);
            }
            at = shown ? NextPreOrder(at, root, false) : NextAfterBranch(at, root);
        }
    }
    // In the tree mode without measured heights every row is as high as the font rule says: the
    // index holds its heights from the start, and only the widths wait for measuring.
    m_nUniformRowHeight = m_nViewMode == QNTLC_VIEW_TREE && (m_dwStyle & QNTV_VARIABLEITEMHEIGHT) == 0
                              ? FontRuleHeight()
                              : -1;
    m_rows.Build(rows, std::max(0, m_nUniformRowHeight), RowsWaitForMeasuring());
    m_bRowsStale = false;
}

CQNGoesOn CQNTreeListCtrl::MeasureRow(QNTreeElement* element)
{
    ++s_llRowsMeasured;
    int height = m_nUniformRowHeight;
    if (height < 0)
    {
        // A measured height is the host's answer: it may delete rows, this one among them, or
        // destroy the window meanwhile. A row still there waits for its height again.
        const CRemovalWatch watch(*this);
        height = GetElementHeight(element);
        if (watch.WindowLost())
            return false;
        if (watch.RowsLeft())
        {
            if (!watch.Gone(element))
                RowsRemeasure(element);
            return false;
        }
    }
    RowNode* node = RowIndex::NodeOf(element);
    // With a header every row is as wide as the header: the width is read from it.
    const int width = (m_dwStyle & QNTV_HEADERCTRL) != 0 ? 0 : RowWidth(element, node->nDepth);
    if (RowIndex::IsRow(element))
        m_rows.SetMeasures(element, height, width);
    return true;
}

CQNGoesOn CQNTreeListCtrl::MeasurePendingRows(int budget, bool& measured)
{
    // Widths of rows of the font rule's height ask nobody.
    if (m_nUniformRowHeight >= 0)
    {
        measured = MeasurePendingWidths(budget);
        return true;
    }
    measured = false;
    for (int count = 0; budget < 0 || count < budget; ++count)
    {
        QNTreeElement* element = m_rows.PopDirty();
        if (!element)
            break;
        measured = true;
        // Rows the host deleted end the walk; the rest wait for the next pass.
        if (!MeasureRow(element))
            return !WindowWent();
    }
    return true;
}

bool CQNTreeListCtrl::MeasurePendingWidths(int budget)
{
    // The index's nodes lie all over memory at a large size: each row's walk up to the first node
    // already as wide would cost a miss per node, a run of rows shares most of them.
    constexpr size_t kRun = 4096;
    const bool header = (m_dwStyle & QNTV_HEADERCTRL) != 0;
    bool measured = false;
    int count = 0;
    for (;;)
    {
        m_measuredRun.clear();
        while ((budget < 0 || count < budget) && m_measuredRun.size() < kRun)
        {
            QNTreeElement* element = m_rows.PopDirty();
            if (!element)
                break;
            ++count;
            ++s_llRowsMeasured;
            // With a header every row is as wide as the header: the width is read from it.
            const int width = header ? 0 : RowWidth(element, RowIndex::NodeOf(element)->nDepth);
            m_measuredRun.emplace_back(width, element);
        }
        if (m_measuredRun.empty())
            return measured;
        measured = true;
        m_rows.SetWidths(m_measuredRun, m_nUniformRowHeight);
    }
}

CQNGoesOn CQNTreeListCtrl::BringRowsUpToDate(bool layoutPass)
{
    if (m_bRowsStale)
        RebuildRows();
    // Measured heights place every row: all of them now. Heights of the font rule are in place,
    // and the widths only make the horizontal range: a layout pass measures them when one pass's
    // share is all that waits, so that a small list has its whole width after its first pass. More
    // than that are left to what asks for them (the whole size, horizontal scrolling) and to the
    // timer, so that the first paint of a large list costs no more than a small one's: at a large
    // size each width is a walk over nodes all over memory. A query between passes (a row's place,
    // the row at a point) measures only what it asks for.
    int budget = 0;
    if (m_nUniformRowHeight < 0)
        budget = -1;
    else if (layoutPass && m_rows.DirtyCount() <= static_cast<size_t>(kRowsMeasuredPerPass))
        budget = kRowsMeasuredPerPass;
    bool measured = false;
    return budget == 0 || MeasurePendingRows(budget, measured);
}

CQNGoesOn CQNTreeListCtrl::CompleteRowMeasures()
{
    if (m_nViewMode != QNTLC_VIEW_TREE)
        return true;
    // As in EnsureLayout: the control stays while the host measures.
    CCallHold hold(*this, MeasuresThroughHost());
    bool goesOn = false;
    {
        const CRemovalWatch watch(*this);
        if (m_bRowsStale)
            RebuildRows();
        bool measured = false;
        goesOn = MeasurePendingRows(-1, measured) && !watch.WindowLost();
        if (goesOn && measured)
            UpdateWholeWidth();
    }
    return hold.Let() && goesOn;
}

void CQNTreeListCtrl::UpdateWholeWidth()
{
    if (m_nViewMode != QNTLC_VIEW_TREE || !m_bLayoutValid)
        return;
    const bool header = (m_dwStyle & QNTV_HEADERCTRL) != 0;
    const int width =
        m_rows.Count() == 0 ? 0 : std::max(header ? HeaderTotalWidth() : m_rows.MaxWidth(), ItemAreaWidth());
    if (width != m_nWholeWidth)
    {
        m_nWholeWidth = width;
        m_bScrollRangesCurrent = false;
    }
}

CQNGoesOn CQNTreeListCtrl::MeasureRowsInBackground()
{
    if (m_nViewMode != QNTLC_VIEW_TREE || m_bRowsStale || !m_rows.HasDirty())
        return true;
    bool measured = false;
    if (!MeasurePendingRows(kRowsMeasuredPerTick, measured))
        return false;
    UpdateWholeWidth();
    if (!m_bScrollRangesCurrent && m_hWnd)
        return UpdateScrollRanges();
    return m_hWnd != nullptr;
}

CQNGoesOn CQNTreeListCtrl::LayOut(QNTreeElement* element)
{
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) == 0)
        return EnsureLayout() && SyncItemRect(element);
    // The host's measure answers may release the control: it stays until the watch is done, and a
    // control released meanwhile answers false (the caller touches nothing more).
    CCallHold hold(*this, MeasuresThroughHost());
    bool goesOn = false;
    {
        const CRemovalWatch watch(*this);
        goesOn = EnsureLayout() && !watch.Ends(element) && SyncItemRect(element);
    }
    return hold.Let() && goesOn;
}

CQNGoesOn CQNTreeListCtrl::SyncItemRect(QNTreeElement* element)
{
    if (m_nViewMode != QNTLC_VIEW_TREE || !element->pManager)
        return true;
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) == 0)
    {
        // Heights of the font rule: measuring asks nobody.
        if (!BringRowsUpToDate(false))
            return false;
        if (RowIndex::IsRow(element) && m_rows.TakeDirty(element) && MeasureRow(element))
            UpdateWholeWidth();
        PlaceRow(element);
        return true;
    }
    // As in LayOut: the control stays while the host measures, and answers false when released.
    CCallHold hold(*this, MeasuresThroughHost());
    bool goesOn = false;
    {
        const CRemovalWatch watch(*this);
        goesOn = BringRowsUpToDate(false) && !watch.Ends(element);
        // A row asked for is measured now, whatever waits before it.
        if (goesOn && RowIndex::IsRow(element) && m_rows.TakeDirty(element))
        {
            const bool measured = MeasureRow(element);
            goesOn = !watch.Ends(element);
            if (goesOn && measured)
                UpdateWholeWidth();
        }
        if (goesOn)
            PlaceRow(element);
    }
    return hold.Let() && goesOn;
}

void CQNTreeListCtrl::PlaceRow(QNTreeElement* element)
{
    if (!RowIndex::IsRow(element))
        return;
    const RowNode* node = RowIndex::NodeOf(element);
    const int measured = (m_dwStyle & QNTV_HEADERCTRL) != 0 ? HeaderTotalWidth() : node->nWidth;
    const int top = ClampToInt(m_rows.TopOf(element));
    element->rcItem = RECT{node->nDepth * m_nIndent, top, std::max(measured, ItemAreaWidth()), top + node->nHeight};
}

QNTreeElement* CQNTreeListCtrl::RowAtY(int y)
{
    if (!EnsureLayout())
        return nullptr;
    return m_nViewMode == QNTLC_VIEW_TREE ? m_rows.RowAt(y) : nullptr;
}

int CQNTreeListCtrl::DisplayIndexOf(QNTreeElement* element)
{
    if (!EnsureLayout())
        return -1;
    if (m_nViewMode != QNTLC_VIEW_TREE || !element || !element->pManager || !RowIndex::IsRow(element))
        return -1;
    return m_rows.IndexOf(element);
}

void CQNTreeListCtrl::ComputeReferenceLayout(std::vector<std::pair<QNTreeElement*, RECT>>& rows, SIZE& whole)
{
    rows.clear();
    QNTreeElement* root = m_pRoot.get();
    int y = 0;
    int widest = 0;
    std::vector<QNTreeElement*> stack;
    // Measured heights are the host's answers: a host that removed elements or destroyed the window
    // meanwhile ends the pass with no rows (the walk holds elements across the answers).
    const CRemovalWatch watch(*this);
    if (HasState(root, QNTE_STATE_EXPANDED))
    {
        // Depth first, as the pass walks: children in order, into shown and expanded elements.
        std::vector<std::pair<QNTreeElement*, int>> pending;
        for (QNTreeElement* child = LastChild(root); child; child = PrevSibling(child))
            pending.emplace_back(child, 0);
        while (!pending.empty())
        {
            auto [element, depth] = pending.back();
            pending.pop_back();
            if (!HasState(element, QNTE_STATE_SHOWN))
                continue;
            // Measured afresh: the extent cache is the index's, not the pass's.
            int width = 0;
            if ((m_dwStyle & QNTV_HEADERCTRL) != 0)
                width = HeaderTotalWidth();
            else if (element->nCachedWidth != -1)
                width = element->nCachedWidth;
            else if (m_hWnd)
            {
                RowIndex::NodeOf(element)->nExtent = -1;
                width = RowWidth(element, depth);
            }
            width = std::max(width, ItemAreaWidth()) - depth * m_nIndent;
            const int height = GetElementHeight(element);
            if (watch.RowsLeft() || watch.WindowLost())
            {
                rows.clear();
                whole = SIZE{0, 0};
                return;
            }
            RECT rect{depth * m_nIndent, y, depth * m_nIndent + width, y + height};
            rows.emplace_back(element, rect);
            y = rect.bottom;
            widest = std::max(widest, static_cast<int>(rect.right));
            if (HasState(element, QNTE_STATE_EXPANDED))
            {
                for (QNTreeElement* child = LastChild(element); child; child = PrevSibling(child))
                    pending.emplace_back(child, depth + 1);
            }
        }
    }
    whole = SIZE{widest, y};
}

// --- Icon and column modes ---------------------------------------------------------------------

void CQNTreeListCtrl::PlaceCell(QNTreeElement* element, int& x, int& y, int orientation)
{
    const int width = m_szCellSpacing.cx;
    const int height = m_szCellSpacing.cy;
    element->rcItem = RECT{x, y, x + width, y + height};
    if (orientation == 1)
    {
        x += width;
        if (x + width > ItemAreaWidth())
        {
            x = 0;
            y += height;
        }
    }
    else if (orientation == 2)
    {
        y += height;
        if (y + height > ItemAreaHeight())
        {
            y = 0;
            x += width;
        }
    }
    else
        PushError(E_INVALIDARG);
}

CQNGoesOn CQNTreeListCtrl::LayoutCells()
{
    QNTreeElement* root = m_pRoot.get();
    if (m_nViewMode == QNTLC_VIEW_ICONS)
    {
        int x = 0;
        int y = 0;
        RECT all{0, 0, 0, 0};
        for (QNTreeElement* element = FirstChild(root); element; element = NextSibling(element))
        {
            if (!HasState(element, QNTE_STATE_SHOWN))
                continue;
            PlaceCell(element, x, y, m_nOrientation);
            UnionRect(&all, &all, &element->rcItem);
        }
        m_nWholeWidth = all.right - all.left;
        m_nWholeHeight = all.bottom - all.top;
        return true;
    }
    if (m_nViewMode != QNTLC_VIEW_COLUMNS)
        return true;
    int y = 0;
    int widest = 0;
    const bool header = (m_dwStyle & QNTV_HEADERCTRL) != 0;
    // Measured heights are the host's answers: rows it deleted or a window it destroyed meanwhile end
    // the pass, which runs again at the next use.
    std::optional<CRemovalWatch> watch;
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0)
        watch.emplace(*this);
    for (QNTreeElement* element = FirstChild(root); element; element = NextSibling(element))
    {
        // Rows as in the tree mode, but without a device context: only cached widths count.
        int width = header ? HeaderTotalWidth() : (element->nCachedWidth != -1 ? element->nCachedWidth : 0);
        width = std::max(width, ItemAreaWidth());
        const int height = GetElementHeight(element);
        if (watch && (watch->RowsLeft() || watch->WindowLost()))
        {
            m_bLayoutValid = false;
            return !watch->WindowLost();
        }
        element->rcItem = RECT{0, y, width, y + height};
        y = element->rcItem.bottom;
        widest = std::max(widest, width);
        if (!HasState(element, QNTE_STATE_EXPANDED) || element->nChildCount == 0)
            continue;
        int x = 0;
        for (QNTreeElement* child = FirstChild(element); child; child = NextSibling(child))
            PlaceCell(child, x, y, 1);
        if (x != 0)
            y += m_szCellSpacing.cy;
    }
    m_nWholeWidth = widest;
    m_nWholeHeight = y;
    return true;
}

// --- Bringing the layout up to date ------------------------------------------------------------

void CQNTreeListCtrl::ClampScrollAfterLayout()
{
    const int maxX = std::max(0, m_nWholeWidth - ItemAreaWidth());
    const int maxY = std::max(0, m_nWholeHeight - ItemAreaHeight());
    m_ptScrollTarget.x = std::clamp(static_cast<int>(m_ptScrollTarget.x), 0, maxX);
    m_ptScrollTarget.y = std::clamp(static_cast<int>(m_ptScrollTarget.y), 0, maxY);
    m_ptScroll = m_ptScrollTarget;
    m_bTrackedCurrent = false;
    m_bScrollRangesCurrent = false;
}

CQNGoesOn CQNTreeListCtrl::EnsureLayout()
{
    if ((m_dwStyle & QNTV_VARIABLEITEMHEIGHT) == 0)
    {
        // Heights of a rule: laying out asks nobody.
        return BringLayoutUpToDate();
    }
    // Measured heights are the host's answers, which may destroy the window or release the control:
    // the control stays until the pass is done, and answers false then.
    CCallHold hold(*this, MeasuresThroughHost());
    bool goesOn = false;
    {
        const CRemovalWatch watch(*this);
        goesOn = BringLayoutUpToDate() && !watch.WindowLost();
    }
    return hold.Let() && goesOn;
}

CQNGoesOn CQNTreeListCtrl::BringLayoutUpToDate()
{
    const bool stale = !m_bLayoutValid;
    m_bLayoutValid = true;
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        if (!BringRowsUpToDate(stale))
        {
            m_bLayoutValid = !stale; // the pass that follows completes it
            return false;
        }
        UpdateWholeWidth();
        m_nWholeHeight = ClampToInt(m_rows.TotalHeight());
    }
    else if (stale && !LayoutCells())
        return false;
    if (stale)
        ClampScrollAfterLayout();
    return true;
}

// --- Geometry queries --------------------------------------------------------------------------

int CQNTreeListCtrl::GetItemRect(QNTreeElement* element, RECT* rect, int)
{
    element = RequireElement(element);
    if (!element || !rect)
    {
        if (element)
            PushError(E_POINTER);
        return 0;
    }
    return ScrolledItemRect(element, *rect) ? 1 : 0;
}

CQNGoesOn CQNTreeListCtrl::ScrolledItemRect(QNTreeElement* element, RECT& rect)
{
    if (!LayOut(element))
        return false;
    rect = element->rcItem;
    OffsetRect(&rect, -m_ptScroll.x, -m_ptScroll.y);
    return true;
}

int CQNTreeListCtrl::GetItemRawRect(QNTreeElement* element, RECT* rect)
{
    element = RequireElement(element);
    if (!element || !rect)
    {
        if (element)
            PushError(E_POINTER);
        return 0;
    }
    if (m_bLayoutValid && !SyncItemRect(element))
        return 0;
    *rect = element->rcItem;
    return 1;
}

void CQNTreeListCtrl::InvalidateItem(QNTreeElement* element)
{
    if (!m_hWnd)
        return;
    if (!element)
    {
        InvalidateItemArea(FALSE);
        return;
    }
    element = RequireElement(element);
    RECT rect = {};
    if (!element || !ScrolledItemRect(element, rect))
        return;
    OffsetRect(&rect, m_rcLayout[3].left, m_rcLayout[3].top);
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        rect.left = m_rcLayout[3].left;
        rect.right = m_rcLayout[3].right;
    }
    InvalidateRect(&rect, TRUE);
}

int CQNTreeListCtrl::GetVisibleCount()
{
    // Asked by the host directly: the control stays while it measures.
    const CCallHold hold(*this, MeasuresThroughHost());
    int count = 0;
    return CountVisible(count) ? count : 0;
}

CQNGoesOn CQNTreeListCtrl::CountVisible(int& count)
{
    count = 0;
    const int areaHeight = ItemAreaHeight();
    switch (m_nViewMode)
    {
    case QNTLC_VIEW_TREE: {
        const int row = (m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0 ? m_nFixedItemHeight : FontRuleHeight();
        count = areaHeight / std::max(1, row);
        return true;
    }
    case QNTLC_VIEW_ICONS:
        count = areaHeight / std::max(1, static_cast<int>(m_szCellSpacing.cy));
        return true;
    case QNTLC_VIEW_COLUMNS: {
        if (!EnsureLayout())
            return false;
        QNTreeElement* root = m_pRoot.get();
        QNTreeElement* element = m_pFirstDrawn;
        while (element && element->pParent != root)
            element = element->pParent;
        if (!element)
            element = FirstChild(root);
        int sum = 0;
        for (; element && sum < areaHeight; element = NextSibling(element))
        {
            ++count;
            sum += element->rcItem.bottom - element->rcItem.top;
            if (!HasState(element, QNTE_STATE_EXPANDED))
                continue;
            int lastTop = INT_MIN;
            for (QNTreeElement* child = FirstChild(element); child && sum < areaHeight; child = NextSibling(child))
            {
                if (child->rcItem.top == lastTop)
                    continue;
                lastTop = child->rcItem.top;
                ++count;
                sum += std::max(1, static_cast<int>(m_szCellSpacing.cy));
            }
        }
        return true;
    }
    default:
        return true;
    }
}

SIZE CQNTreeListCtrl::GetWholeTreeDimension(SIZE* size)
{
    // Asked by the host directly: the control stays while it measures, and a window or a control the
    // host took meanwhile has no size.
    const CCallHold hold(*this, MeasuresThroughHost());
    if (!EnsureLayout() || !CompleteRowMeasures())
    {
        if (size)
            *size = SIZE{0, 0};
        return SIZE{0, 0};
    }
    const SIZE whole{m_nWholeWidth == -1 ? 1 : m_nWholeWidth, m_nWholeHeight == -1 ? 1 : m_nWholeHeight};
    if (size)
        *size = whole;
    return whole;
}

CQNGoesOn CQNTreeListCtrl::TrackShownElements()
{
    m_pFirstDrawn = nullptr;
    m_pFirstCut = nullptr;
    m_pLastDrawn = nullptr;
    const int areaHeight = ItemAreaHeight();
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        // The rows a paint would draw, the row cut at the top, and the last one.
        const long long scroll = m_ptScroll.y;
        const long long total = m_rows.TotalHeight();
        QNTreeElement* row = m_rows.RowAt(std::max<long long>(0, scroll));
        if (row && m_rows.TopOf(row) < scroll)
        {
            m_pFirstCut = row;
            row = RowIndex::Next(row);
        }
        if (row && m_rows.TopOf(row) < scroll + areaHeight)
            m_pFirstDrawn = row;
        const long long bottom = std::min(scroll + areaHeight, total) - 1;
        m_pLastDrawn = bottom >= std::max<long long>(0, scroll) ? m_rows.RowAt(bottom) : nullptr;
        // Measuring one may take another: each is read from the members again, which a removal clears.
        for (QNTreeElement* const* tracked : {&m_pFirstCut, &m_pFirstDrawn, &m_pLastDrawn})
        {
            if (*tracked && !SyncItemRect(*tracked))
            {
                m_pFirstDrawn = m_pFirstCut = m_pLastDrawn = nullptr;
                return false;
            }
        }
    }
    else
    {
        // In the order the paint draws them, which decides between elements at the same place.
        for (QNTreeElement* element = LastChild(m_pRoot.get()); element; element = PrevSibling(element))
        {
            if (m_nViewMode == QNTLC_VIEW_ICONS)
            {
                if (HasState(element, QNTE_STATE_SHOWN))
                    TrackCell(element);
                continue;
            }
            TrackColumnRow(element);
            if (HasState(element, QNTE_STATE_EXPANDED))
            {
                for (QNTreeElement* child = LastChild(element); child; child = PrevSibling(child))
                    TrackCell(child);
            }
        }
    }
    m_bTrackedCurrent = true;
    return true;
}

void CQNTreeListCtrl::TrackCell(QNTreeElement* element)
{
    const RECT& area = m_rcLayout[3];
    const RECT& rect = element->rcItem;
    const int top = rect.top + area.top - m_ptScroll.y;
    if (rect.right < m_ptScroll.x || rect.left >= m_ptScroll.x + ItemAreaWidth() || top >= area.bottom ||
        top + m_szLargeCell.cy <= area.top)
        return;
    const bool byLeft = m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == 2;
    TrackDrawn(element, byLeft ? rect.left : rect.top, byLeft);
}

void CQNTreeListCtrl::TrackColumnRow(QNTreeElement* element)
{
    if (element->rcItem.bottom > m_ptScroll.y && element->rcItem.top < m_ptScroll.y + ItemAreaHeight())
        TrackDrawn(element, element->rcItem.top, false);
}

QNTreeElement* CQNTreeListCtrl::GetFirstVisibleItem()
{
    const CCallHold hold(*this, MeasuresThroughHost());
    if (!EnsureLayout() || (!m_bTrackedCurrent && !TrackShownElements()))
        return nullptr;
    return m_pFirstDrawn;
}

QNTreeElement* CQNTreeListCtrl::GetLastVisibleItem()
{
    const CCallHold hold(*this, MeasuresThroughHost());
    if (!EnsureLayout() || (!m_bTrackedCurrent && !TrackShownElements()))
        return nullptr;
    return m_pLastDrawn;
}

void CQNTreeListCtrl::SetScrollPositionForTesting(POINT position)
{
    m_ptScroll = position;
    m_bTrackedCurrent = false;
    m_ptScrollTarget = position;
}
