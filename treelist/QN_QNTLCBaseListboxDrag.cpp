// CQN_QNTLCBaseListbox: drag and drop. The list box a drag starts in packs its selection into a
// drop container at the first query after the pointer left the pressed item, and lets the host
// choose the cursor and perform the drop; a list box the host names as the receiver expands the
// folder the pointer rests on and scrolls while the pointer is just outside its list.
#include <windows.h>

#include <afxwin.h>

#include <climits>
#include <new>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCDropContainer.h"
#include "QN_QNTLCViewItem.h"

namespace
{
constexpr UINT kDragOffInterval = 50;   // milliseconds
constexpr int kHoverTicksToExpand = 20; // a second of rest
constexpr int kScrollBand = 40;         // pixels outside the list that scroll it

bool IsWholeRecord(const TLCNINFO* info)
{
    return info->size == static_cast<int>(sizeof(TLCNINFO));
}
} // namespace

int CQN_QNTLCBaseListbox::m_bSuppressDnD = 0;

// --- The dragging side -------------------------------------------------------------------------

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonDown(TLCNINFO* info)
{
    if (!info)
        return;
    KillSecondClickTimer();
    if (info->count <= 0)
    {
        // A press on empty space: no drag until a press on an item or a release, in any list box.
        m_bSuppressDnD = 1;
        return;
    }
    SetRectEmpty(&m_rcDragStart);
    CPoint point = info->point;
    CQN_QNTLCViewItem* item = nullptr;
    if (m_pView)
    {
        // The rectangle measures rows of variable height, as the hit does: the host may delete items
        // (the press has none then) or the list box.
        m_pView->ScreenToClient(&point);
        if (!ItemAt(point, item))
            return;
        const CHostWatch watch(*this);
        RECT rect{};
        if (item && m_pView->GetItemRect(item, &rect) && m_pView->ClientToScreen(&rect))
            m_rcDragStart = rect;
        if (!watch.GoesOn())
            return;
        if (!watch.ItemsStay())
            item = nullptr;
    }
    OnLButtonDown(&point, item);
}

CQN_QNTLCDropContainer* CQN_QNTLCBaseListbox::MakeDropContainer(TLCNINFO* info)
{
    if (!info)
        return nullptr;
    const int id = m_hWnd ? ::GetDlgCtrlID(m_hWnd) : static_cast<int>(m_nCtrlId);
    auto* container = new (std::nothrow) CQN_QNTLCDropContainer(id, info->point);
    if (!container)
        return nullptr;
    for (int i = 0; info->items && i < info->count; ++i)
        if (CQN_QNTLCViewItem* item = GetItem(info->items[i]))
            container->AddItem(item);
    return container;
}

int CQN_QNTLCBaseListbox::QueryDrop(CQN_QNTLCDropContainer*)
{
    return 0;
}

int CQN_QNTLCBaseListbox::DoDrop(CQN_QNTLCDropContainer* container)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyDoDrop(&sender, container));
    return 0;
}

int CQN_QNTLCBaseListbox::OnQNTLC_QueryDrop(TLCNINFO* info)
{
    if (!info || m_bSuppressDnD || !IsWholeRecord(info) || PtInRect(&m_rcDragStart, info->point))
        return -1;
    if (!m_pDropContainer && info->count != 0)
    {
        m_pDropContainer = MakeDropContainer(info);
        if (m_pDropContainer)
            m_pDropContainer->AddRef();
    }
    int cursorId = 0;
    if (CQN_QNTLCDropContainer* container = m_pDropContainer)
    {
        // The host may release the list box's reference meanwhile; this one keeps the container.
        container->SetPoint(info->point);
        container->AddRef();
        const CHostWatch watch(*this);
        cursorId = QueryDrop(container);
        if (!ReleaseAfterHost(container, watch))
            return -1; // the host deleted the list box or its window: the drag ends here
    }
    // Whether the pointer left the pressed item is asked once per press.
    SetRectEmpty(&m_rcDragStart);
    HCURSOR cursor = nullptr;
    if (cursorId != 0)
    {
        if (!m_hDropCursor || m_nDropCursorId != cursorId)
        {
            m_hDropCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(LOWORD(cursorId)));
            m_nDropCursorId = cursorId;
        }
        cursor = m_hDropCursor;
    }
    m_bDragRunning = 1;
    // Window-system handles keep their meaning in 32 bits; the tree list sign-extends them back.
    return static_cast<int>(reinterpret_cast<INT_PTR>(cursor));
}

void CQN_QNTLCBaseListbox::OnQNTLC_DoDrop(TLCNINFO* info)
{
    if (!info || m_bSuppressDnD)
        return;
    if (IsWholeRecord(info))
    {
        if (info->count != 0 && !PtInRect(&m_rcDragStart, info->point) && m_pDropContainer)
        {
            CQN_QNTLCDropContainer* container = m_pDropContainer;
            container->SetPoint(info->point);
            container->AddRef();
            const CHostWatch watch(*this);
            DoDrop(container);
            if (!ReleaseAfterHost(container, watch))
                return;
        }
        m_nDropCursorId = 0;
        m_hDropCursor = ::LoadCursor(nullptr, IDC_ARROW);
        SetRectEmpty(&m_rcDragStart);
    }
    ReleaseDropContainer();
}

CQNGoesOn CQN_QNTLCBaseListbox::ReleaseAfterHost(CQN_QNTLCDropContainer* container, const CHostWatch& watch)
{
    // The container outlives a deleted list box by the reference the caller took; only a list box
    // that is still there forgets a container that went.
    const bool alive = watch.ObjectLives();
    if (container->Release() == 0 && alive && m_pDropContainer == container)
        m_pDropContainer = nullptr;
    return watch.GoesOn();
}

void CQN_QNTLCBaseListbox::ReleaseDropContainer()
{
    // Forgotten first: the last Release runs a host's destructor, which may ask the list box again.
    if (CQN_QNTLCDropContainer* container = m_pDropContainer)
    {
        m_pDropContainer = nullptr;
        container->Release();
    }
}

void CQN_QNTLCBaseListbox::DeleteDropContainer()
{
    CQN_QNTLCDropContainer* container = m_pDropContainer;
    m_pDropContainer = nullptr;
    delete container;
}

void CQN_QNTLCBaseListbox::RemoveDoomedFromDropContainer(const std::function<bool(CQN_QNTLCViewItem*)>& doomed)
{
    if (m_pDropContainer && doomed)
        m_pDropContainer->RemoveItems(doomed);
}

// --- The receiving side ------------------------------------------------------------------------

HWND CQN_QNTLCBaseListbox::FindTarget(CPoint screenPoint)
{
    HWND window = ::WindowFromPoint(screenPoint);
    if (!window)
        return nullptr;
    POINT client = screenPoint;
    ::ScreenToClient(window, &client);
    const HWND child = ::ChildWindowFromPoint(window, client);
    return child ? child : window;
}

int CQN_QNTLCBaseListbox::OnQueryDrop(CQN_QNTLCDropContainer* container)
{
    if (!m_nDragOffTimer && m_hWnd)
        m_nDragOffTimer = SetTimer(DRAGOFF_TIMER, kDragOffInterval, nullptr);
    if (!container || !m_pView)
        return 0;
    CPoint point = container->GetPoint();
    m_pView->ScreenToClient(&point);
    CQN_QNTLCViewItem* item = nullptr;
    if (!ItemAt(point, item) || !item || !item->CanExpand() || m_pView->IsExpanded(item))
        return 0;
    if (item != m_pHoverItem)
        m_nHoverTicks = 0;
    m_pHoverItem = item;
    return 0;
}

int CQN_QNTLCBaseListbox::OnDoDrop(CQN_QNTLCDropContainer*)
{
    if (m_pView)
    {
        m_pView->MarkDropInterspace(nullptr, nullptr);
        m_pView->MarkDropAim(nullptr);
    }
    StopDragOffTimer();
    return 0;
}

void CQN_QNTLCBaseListbox::StopDragOffTimer()
{
    if (m_hWnd)
        KillTimer(DRAGOFF_TIMER);
    m_nDragOffTimer = 0;
}

void CQN_QNTLCBaseListbox::OnTimer(UINT_PTR id)
{
    if (id == DRAGOFF_TIMER)
    {
        if (!OnDragOffTimer())
            return;
    }
    else if (id == SECOND_CLICK_TIMER)
        OnSecondClickTimer();
    Default();
}

CQNGoesOn CQN_QNTLCBaseListbox::OnDragOffTimer()
{
    if (!m_pView)
    {
        StopDragOffTimer();
        return true;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_pView->ScreenToClient(&cursor);
    const RECT list = m_pView->GetListRect();
    if (PtInRect(&list, cursor))
    {
        // The count runs on past the mark (and stops short of overflowing), so a folder opens once.
        if (m_nHoverTicks < INT_MAX)
            ++m_nHoverTicks;
        if (m_nHoverTicks != kHoverTicksToExpand)
            return true;
        CQN_QNTLCViewItem* item = nullptr;
        if (!ItemAt(cursor, item))
            return false;
        if (item != m_pHoverItem)
        {
            m_nHoverTicks = 0;
            m_pHoverItem = item;
        }
        else if (item && !m_pView->IsExpanded(item) && item->CanExpand())
        {
            const CHostWatch watch(*this);
            m_pView->ExpandItem(item, 1, 0);
            return watch.GoesOn();
        }
        return true;
    }
    const RECT above{list.left, list.top - kScrollBand, list.right, list.top};
    const RECT below{list.left, list.bottom, list.right, list.bottom + kScrollBand};
    const RECT left{list.left - kScrollBand, list.top, list.left, list.bottom};
    const RECT right{list.right, list.top, list.right + kScrollBand, list.bottom};
    // Scrolling measures rows of variable height, which asks the host.
    const CHostWatch watch(*this);
    if (PtInRect(&above, cursor))
        m_pView->ScrollListV(0);
    else if (PtInRect(&below, cursor))
        m_pView->ScrollListV(1);
    else if (PtInRect(&left, cursor))
        m_pView->ScrollListH(0);
    else if (PtInRect(&right, cursor))
        m_pView->ScrollListH(1);
    else
        StopDragOffTimer();
    if (!watch.GoesOn())
        return false;
    m_pView->MarkDropInterspace(nullptr, nullptr);
    m_pView->MarkDropAim(nullptr);
    SetMouseOverItem(nullptr);
    return watch.GoesOn();
}
