// Window messages and mouse input of CQNTreeListCtrl: focus notifications, timers, the mouse funnel,
// hit testing (through the row index in the tree mode), expand-button and check-box clicks, click
// selection, double clicks, item tool tips and the in-place label editor.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>

#include "QNTreeListCtrl.h"
#include "QN_LabelDlg.h"
#include "detail/QNControlHooks.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
constexpr UINT kTimerTick = 1;
constexpr UINT kTimerRepeat = 2;
constexpr UINT kTimerSmooth = 3;
// The extended-style bit that makes every drag possible, draggable selection or not.
constexpr DWORD kDragAlways = 0x1000000;
// The wheel delta skinned dialogs forward to the control under the cursor.
constexpr UINT kForwardedWheel = 0x4E0;
} // namespace

// --- Messages ----------------------------------------------------------------------------------

UINT CQNTreeListCtrl::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CQNTreeListCtrl::OnSetFocus(CWnd* previous)
{
    CWnd::OnSetFocus(previous);
    if (m_hTarget)
    {
        m_lastMessageData.pElement = nullptr;
        static_cast<void>(NotifyHost(TLCN_SETFOCUS, 1)); // the handler ends here
    }
}

void CQNTreeListCtrl::OnKillFocus(CWnd* next)
{
    if (m_hTarget)
    {
        m_lastMessageData.pElement = nullptr;
        if (!NotifyHost(TLCN_SETFOCUS, 0))
            return;
    }
    CWnd::OnKillFocus(next);
}

void CQNTreeListCtrl::StartTimers()
{
    SetTimer(kTimerTick, 100, nullptr);
    SetTimer(kTimerSmooth, 30, nullptr);
    m_dwLastSmoothTick = qngui::controls::detail::ControlClockNow();
}

void CQNTreeListCtrl::OnTimer(UINT_PTR id)
{
    if (id == kTimerSmooth)
    {
        // Idle unless the position still has to reach the target.
        if (m_ptScroll.x != m_ptScrollTarget.x || m_ptScroll.y != m_ptScrollTarget.y)
        {
            if (!SmoothStep())
                return;
        }
        else
            m_dwLastSmoothTick = qngui::controls::detail::ControlClockNow();
    }
    else if (id == kTimerTick)
    {
        // Each step may reach the host, which may take the window: the tick ends there.
        if (!AutoScrollTick() || !TooltipTick() || !MeasureRowsInBackground())
            return;
    }
    else if (id == kTimerRepeat)
    {
        if (!ScrollButtonRepeat())
            return;
    }
    Default();
}

// --- Hit testing -------------------------------------------------------------------------------

bool CQNTreeListCtrl::ElementHits(QNTreeElement* element, POINT tree)
{
    RECT rect = element->rcItem;
    if ((m_dwExStyle & QNTVX_HITTEST_MARGINS) != 0)
    {
        rect.left += element->rcMargins.left;
        rect.top += element->rcMargins.top;
        rect.right -= element->rcMargins.right;
        rect.bottom -= element->rcMargins.bottom;
    }
    bool hit = HasState(element, QNTE_STATE_SHOWN) && PtInRect(&rect, tree);
    if ((m_dwExStyle & QNTVX_HITTEST_NOTIFY) != 0)
    {
        struct
        {
            QNTreeElement* element;
            POINT point;
            RECT rect;
            DWORD result;
        } record{element, tree, rect, 0};
        if (m_hTarget && m_nNotifyMessage > 0 && (m_dwExStyle & QNTVX_DISABLE_WINDOWS_MESSAGES) == 0)
            ::SendMessageA(m_hTarget, static_cast<UINT>(m_nNotifyMessage), TLCN_HITTEST,
                           reinterpret_cast<LPARAM>(&record));
        if ((record.result & 0x1) != 0)
            hit = true;
        else if ((record.result & 0x2) != 0)
            hit = false;
    }
    return hit;
}

QNTreeElement* CQNTreeListCtrl::HitTestEx(POINT point, int* label)
{
    if (label)
        *label = 0;
    if (!PtInRect(&m_rcLayout[3], point))
        return nullptr;
    // Measured heights and the host's hit-test answers run host code, which may delete elements or
    // destroy the window: the object stays until the test is done, and the test ends without a hit.
    const bool asksHost =
        (m_dwExStyle & QNTVX_HITTEST_NOTIFY) != 0 || (m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0;
    if (!asksHost)
        return FindHit(point, label, nullptr);
    AddRef();
    QNTreeElement* hit = nullptr;
    {
        // Gone before the release below, which may delete the control.
        const CRemovalWatch watch(*this);
        hit = FindHit(point, label, &watch);
    }
    Release();
    return hit;
}

QNTreeElement* CQNTreeListCtrl::FindHit(POINT point, int* label, const CRemovalWatch* watch)
{
    auto ended = [watch] { return watch && (watch->RowsLeft() || watch->WindowLost()); };
    if (!EnsureLayout() || ended())
        return nullptr;
    const POINT tree{point.x + m_ptScroll.x - m_rcLayout[3].left, point.y + m_ptScroll.y - m_rcLayout[3].top};
    QNTreeElement* hit = nullptr;
    if (m_nViewMode == QNTLC_VIEW_TREE && (m_dwExStyle & QNTVX_HITTEST_NOTIFY) == 0)
    {
        // Rows do not overlap: the row at the point's height is the only candidate.
        if (QNTreeElement* row = m_rows.RowAt(tree.y))
        {
            const bool hits = SyncItemRect(row) && ElementHits(row, tree);
            if (ended())
                return nullptr;
            if (hits)
                hit = row;
        }
    }
    else
    {
        // Every element before the hit is asked, as the host's hit-test answers need.
        QNTreeElement* root = m_pRoot.get();
        for (QNTreeElement* at = FirstChild(root); at;)
        {
            const bool hits = SyncItemRect(at) && ElementHits(at, tree);
            if (ended())
                return nullptr;
            if (hits)
            {
                hit = at;
                break;
            }
            at = m_nViewMode != QNTLC_VIEW_ICONS ? NextPreOrder(at, root, false) : NextAfterBranch(at, root);
        }
    }
    if (hit && label && m_nViewMode != QNTLC_VIEW_TREE)
    {
        const RECT& rect = hit->rcItem;
        const int left = rect.left + (rect.right - rect.left) / 2 - m_szLargeCell.cx / 2;
        const RECT icon{left, rect.top + 10, left + m_szLargeCell.cx, rect.top + 10 + m_szLargeCell.cy};
        *label = PtInRect(&icon, tree) ? 0 : 1;
    }
    return hit;
}

QNTreeElement* CQNTreeListCtrl::HitTest(POINT point)
{
    return HitTestEx(point, nullptr);
}

// --- Mouse -------------------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::NotifyMouse(int code, QNTreeElement* element, POINT client)
{
    if (!m_hTarget)
        return true;
    POINT screen = client;
    ClientToScreen(&screen);
    QNTreeElement* items[1] = {element};
    TLCNINFO info{sizeof(TLCNINFO), 0, element ? 1 : 0, screen, element ? items : nullptr, 0};
    m_lastMessageData.pElement = nullptr;
    return NotifyHost(code, reinterpret_cast<LPARAM>(&info));
}

CQNGoesOn CQNTreeListCtrl::ClickSelect(QNTreeElement* element, UINT keys, int argument, bool buttonUp)
{
    if (!element)
        return true;
    const bool multiple = (m_dwStyle & QNTV_MULTIPLE_SELECTION) != 0;
    const bool control = multiple && (keys & MK_CONTROL) != 0;
    const bool shift = multiple && (keys & MK_SHIFT) != 0;
    const bool toggling = (m_dwStyle & QNTV_ALTERNATE_SELECTION) != 0 || (keys & MK_CONTROL) != 0;
    const bool wasSelected = HasState(element, QNTE_STATE_SELECTED);
    QNTreeElement* firstSelected = GetFirstSelectedItem();
    // A selected element keeps a multiple selection until the button comes up.
    const bool keepOthers = wasSelected && (argument == 4 || !buttonUp);
    if (!control && !shift && !keepOthers)
        ClearSelectionBits();
    if (buttonUp)
    {
        if (wasSelected)
            SetStateBits(element, QNTE_STATE_SELECTED, 0);
        m_lastMessageData.pElement = nullptr;
        return NotifyHost(TLCN_SELCHANGE, argument);
    }
    if (shift && firstSelected && firstSelected != element)
    {
        ClearSelectionBits();
        // Everything from the first selected element to this one, in display order, either way.
        bool inside = false;
        for (QNTreeElement* at = GetNextVisibleItem(QNTE_ROOT); at; at = GetNextVisibleItem(at))
        {
            const bool end = at == firstSelected || at == element;
            if (end || inside)
                SetStateBits(at, QNTE_STATE_SELECTED, 0);
            if (end)
            {
                if (inside)
                    break;
                inside = true;
            }
        }
    }
    else if (!HasState(element, QNTE_STATE_SELECTED))
        SetStateBits(element, QNTE_STATE_SELECTED, 0);
    else if (toggling)
        SetStateBits(element, 0, QNTE_STATE_SELECTED);
    m_lastMessageData.pElement = nullptr;
    return NotifyHost(TLCN_SELCHANGE, argument);
}

CQNGoesOn CQNTreeListCtrl::CanExpand(QNTreeElement* element, bool& expandable)
{
    expandable = element->nChildCount > 0;
    if ((m_dwStyle & QNTV_DYNAMIC_EXPAND) == 0)
        return true;
    m_lastMessageData.pElement = nullptr;
    LRESULT answer = 0;
    const bool goesOn = NotifyHost(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(element), answer);
    expandable = answer != 0;
    return goesOn;
}

CQNGoesOn CQNTreeListCtrl::LeftButtonDown(POINT point, UINT keys)
{
    if (PressScrollButton())
        return !WindowWent();
    int label = 0;
    QNTreeElement* element = HitTestEx(point, &label);
    if (WindowWent())
        return false; // the hit test's measuring took the window
    m_pMouseDown = element;
    // Every report below may delete the element or destroy the control: the press ends there.
    const CRemovalWatch watch(*this);
    if (!element && (m_dwStyle & QNTV_MULTISELECT_MOUSE) != 0 && PtInRect(&m_rcLayout[3], point))
        BandStart(point);
    if (element)
    {
        const RECT& rect = element->rcItem;
        const int x = point.x + m_ptScroll.x - m_rcLayout[3].left;
        const bool onButton = x >= rect.left && x < rect.left + m_nButtonWidth;
        const int boxLeft = rect.left + ((m_dwStyle & QNTV_TVS_HASBUTTONS) != 0 ? m_nButtonWidth : 0);
        const bool onBox = x >= boxLeft && x < boxLeft + m_nButtonWidth;
        bool expandable = false;
        if ((m_dwStyle & QNTV_TVS_HASBUTTONS) != 0 && onButton)
        {
            if (!CanExpand(element, expandable))
                return false;
            if (expandable)
            {
                if (watch.Ends(element))
                    return !watch.WindowLost();
                Expand(element, TVE_TOGGLE);
                // Bringing the opened rows into view may take the element: the press ends either way.
                if (!watch.Ends(element))
                    static_cast<void>(ChildrenIntoView(element));
                return !watch.WindowLost();
            }
        }
        if (watch.Ends(element))
            return !watch.WindowLost();
        if ((m_dwStyle & QNTV_CHECKBOXES) != 0 && onBox &&
            (element->dwState & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED)) != 0)
        {
            m_lastMessageData.pElement = nullptr;
            if (!NotifyHost(TLCN_STATEWILLBECHANGED, 0))
                return false;
            if (m_bAllowStateChange && !watch.Ends(element))
                return ToggleCheck(element);
            return true;
        }
        if ((m_dwStyle & QNTV_NO_MOUSE_SEL) == 0)
        {
            if (!ClickSelect(element, keys, 2, false))
                return false;
            if (watch.Ends(element))
                return true;
            RebuildSelectionRecord();
        }
    }
    m_bButtonDown = true;
    m_bDragLeft = false;
    m_bDragPossible = m_bSelectionDraggable || (m_dwExStyle & kDragAlways) != 0;
    if (!NotifyMouse(TLCN_LBUTTONDOWN, element, point))
        return false;
    InvalidateItemArea(FALSE);
    return true;
}

CQNGoesOn CQNTreeListCtrl::LeftButtonUp(POINT point, UINT keys)
{
    if (m_bScrollButtonHeld)
    {
        ReleaseScrollButton();
        return true;
    }
    if (!m_bButtonDown)
        return true;
    m_bButtonDown = false;
    m_bDragPossible = false;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (m_bBandActive)
    {
        BandEnd();
        return true;
    }
    // The drop is reported: a host that destroyed the window there hears nothing more.
    bool moved = false;
    if (!Drop(point, moved))
        return false;
    if (moved)
        return true;
    InvalidateItemArea(FALSE);
    if (PtInRect(&m_rcLayout[6], point))
        Invalidate(TRUE);
    m_selection.count = 0;
    QNTreeElement* element = HitTestEx(point, nullptr);
    if (WindowWent())
        return false; // the hit test's measuring took the window
    const CRemovalWatch watch(*this);
    if (!NotifyMouse(TLCN_LBUTTONUP, element, point))
        return false;
    if ((m_dwStyle & QNTV_NO_MOUSE_SEL) == 0 && element && !watch.Ends(element))
        return ClickSelect(element, keys, 2, true);
    return true;
}

CQNGoesOn CQNTreeListCtrl::ChildrenIntoView(QNTreeElement* element)
{
    if (!HasState(element, QNTE_STATE_EXPANDED) || m_nViewMode != QNTLC_VIEW_TREE)
        return true;
    {
        // The opened branch's rows are measured now, which asks the host in the variable-height modes:
        // it may delete the element or take the window.
        const CRemovalWatch watch(*this);
        if (!EnsureLayout() || watch.Ends(element))
            return false;
    }
    if (!element->pManager || !RowIndex::IsRow(element))
        return true;
    const int row = (m_dwStyle & QNTV_VARIABLEITEMHEIGHT) != 0 ? m_nFixedItemHeight : FontRuleHeight();
    // Shown descendants: the rows between the element and the row after its branch.
    const int index = m_rows.IndexOf(element);
    QNTreeElement* after = element;
    for (QNTreeElement* up = element; up && up != m_pRoot.get() && !(after = NextSibling(up)); up = up->pParent)
    {
    }
    int end = m_rows.Count();
    while (after && !(after->pManager && RowIndex::IsRow(after)))
        after = NextSibling(after);
    if (after)
        end = m_rows.IndexOf(after);
    const int descendants = std::max(0, end - index - 1);
    int visible = 0;
    if (!CountVisible(visible))
        return false;
    visible = std::max(1, visible);
    const long long wanted = static_cast<long long>(row) * (index + std::min(descendants, visible) - visible - 1);
    if (m_ptScrollTarget.y < wanted)
        return SetVerticalTarget(wanted, true);
    return true;
}

CQNGoesOn CQNTreeListCtrl::MouseEvent(int kind, UINT keys, POINT point, short delta)
{
    switch (kind)
    {
    case 1: // move
        if (m_bScrollButtonHeld)
            break;
        TrackHotScrollButton(point);
        if (!(!m_bButtonDown ? TooltipTrack(point) : m_bBandActive ? BandStep(point) : DragFeedback(point, keys)))
            return false; // the host took the window while the rows were measured or the drop was asked
        {
            POINT screen = point;
            ClientToScreen(&screen);
            m_lastMessageData.pElement = nullptr;
            LRESULT cursor = 0;
            if (!NotifyHost(TLCN_MOUSEMOVE, reinterpret_cast<LPARAM>(&screen), cursor))
                return false;
            if (cursor)
                ::SetCursor(reinterpret_cast<HCURSOR>(cursor));
        }
        break;
    case 4:
        if (!LeftButtonDown(point, keys))
            return false;
        break;
    case 8:
        if (!LeftButtonUp(point, keys))
            return false;
        break;
    case 16:
        if (!DoubleClick(point))
            return false;
        break;
    case 32: {
        QNTreeElement* element = HitTestEx(point, nullptr);
        if (WindowWent())
            return false; // the hit test's measuring took the window
        const CRemovalWatch watch(*this);
        if (!ClickSelect(element, keys, 4, false))
            return false;
        if (watch.Ends(element))
            break;
        RebuildSelectionRecord();
        InvalidateItemArea(FALSE);
        if (!NotifyMouse(TLCN_RBUTTONDOWN, element, point))
            return false;
        break;
    }
    case 64: {
        InvalidateItemArea(FALSE);
        QNTreeElement* element = HitTestEx(point, nullptr);
        if (WindowWent() || !NotifyMouse(TLCN_RBUTTONUP, element, point))
            return false;
        break;
    }
    case 128: {
        QNTreeElement* element = HitTestEx(point, nullptr);
        if (WindowWent() || !NotifyMouse(TLCN_RBUTTONDBLCLK, element, point))
            return false;
        break;
    }
    case 256:
        if (!WheelStep(delta))
            return false;
        break;
    default:
        break;
    }
    m_uLastKeys = keys;
    m_ptLastMouse = point;
    return !WindowWent();
}

CQNGoesOn CQNTreeListCtrl::DoubleClick(POINT point)
{
    QNTreeElement* element = HitTestEx(point, nullptr);
    if (WindowWent())
        return false; // the hit test's measuring took the window
    // The expansion's reports may delete the element or destroy the control.
    const CRemovalWatch watch(*this);
    if (element && m_nViewMode != QNTLC_VIEW_ICONS)
    {
        bool expand = true;
        if ((m_dwStyle & QNTV_DYNAMIC_EXPAND) != 0)
        {
            m_lastMessageData.pElement = nullptr;
            LRESULT answer = 0;
            if (!NotifyHost(TLCN_CANEXPAND, reinterpret_cast<LPARAM>(element), answer))
                return false;
            expand = answer != 0;
        }
        if (watch.Ends(element))
            return !watch.WindowLost();
        if (expand)
        {
            Expand(element, TVE_TOGGLE);
            if (watch.Ends(element) || !ChildrenIntoView(element))
                return !watch.WindowLost();
        }
    }
    else if (!element && PressScrollButton())
        ReleaseScrollButton();
    if (!m_hTarget)
        return !WindowWent();
    POINT screen = point;
    ClientToScreen(&screen);
    QNTreeElement* items[1] = {element};
    TLCNINFO info{sizeof(TLCNINFO), TLCNINFO_FLAG_DBLCLK, element ? 1 : 0, screen, element ? items : nullptr, 0};
    m_lastMessageData.pElement = nullptr;
    return NotifyHost(TLCN_LBUTTONDBLCLK, reinterpret_cast<LPARAM>(&info));
}

void CQNTreeListCtrl::OnMouseMove(UINT keys, CPoint point)
{
    if ((m_dwExStyle & QNTVX_FOCUS_ON_MOUSEOVER) != 0 && ::GetFocus() != m_hWnd)
        SetFocus();
    if (!m_bLeaveRequested)
    {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        m_bLeaveRequested = ::TrackMouseEvent(&track) != FALSE;
    }
    static_cast<void>(MouseEvent(1, keys, point, 0)); // the handler ends here
}

LRESULT CQNTreeListCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bLeaveRequested = false;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    static_cast<void>(MouseEvent(2, m_uLastKeys, cursor, 0)); // the handler ends here
    return 0;
}

void CQNTreeListCtrl::OnLButtonDown(UINT keys, CPoint point)
{
    SetCapture();
    SetFocus();
    // A press whose focus was refused is no press of the list.
    if (::GetFocus() == m_hWnd)
    {
        if (!MouseEvent(4, keys, point, 0))
            return;
    }
    Default();
}

void CQNTreeListCtrl::OnLButtonUp(UINT keys, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!MouseEvent(8, keys, point, 0))
        return;
    Default();
}

void CQNTreeListCtrl::OnLButtonDblClk(UINT keys, CPoint point)
{
    if (!MouseEvent(16, keys, point, 0))
        return;
    Default();
}

void CQNTreeListCtrl::OnRButtonDown(UINT keys, CPoint point)
{
    SetFocus();
    if (!MouseEvent(32, keys, point, 0))
        return;
    Default();
}

void CQNTreeListCtrl::OnRButtonUp(UINT keys, CPoint point)
{
    if (!MouseEvent(64, keys, point, 0))
        return;
    Default();
}

void CQNTreeListCtrl::OnRButtonDblClk(UINT keys, CPoint point)
{
    if (!MouseEvent(128, keys, point, 0))
        return;
    Default();
}

BOOL CQNTreeListCtrl::OnMouseWheel(UINT keys, short delta, CPoint point)
{
    static_cast<void>(MouseEvent(256, keys, point, delta)); // the wheel is taken either way
    return TRUE;
}

LRESULT CQNTreeListCtrl::OnForwardedWheel(WPARAM wParam, LPARAM lParam)
{
    if (::GetFocus() != m_hWnd)
    {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        if (!MouseEvent(256, static_cast<UINT>(lParam), cursor, static_cast<short>(LOWORD(wParam))))
            return 0;
    }
    return Default();
}

// --- Item tool tips ----------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::TooltipTrack(POINT point)
{
    if (!m_bItemTooltips)
        return true;
    // The hit test measures rows of variable height, which asks the host.
    const CRemovalWatch watch(*this);
    QNTreeElement* element = HitTestEx(point, nullptr);
    if (watch.WindowLost())
        return false;
    if (element == m_pTooltipElement)
        return true;
    const bool shown = m_nTooltipCounter >= m_nTooltipTicks && m_pTooltipElement;
    m_pTooltipElement = element;
    if (shown)
    {
        m_lastMessageData.pElement = nullptr;
        if (!NotifyHost(TLCN_ITEMFORTOOLTIP, 0))
            return false;
    }
    m_nTooltipCounter = 0;
    return true;
}

CQNGoesOn CQNTreeListCtrl::TooltipTick()
{
    if (!m_bItemTooltips || !m_pTooltipElement)
        return true;
    ++m_nTooltipCounter;
    if (m_nTooltipCounter != m_nTooltipTicks)
    {
        if ((m_dwExStyle & QNTVX_NOTIFY_TOOLTIP_PERMANENT) != 0 && m_nTooltipCounter > m_nTooltipTicks)
            m_nTooltipCounter = 0;
        return true;
    }
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    if (::WindowFromPoint(cursor) != m_hWnd)
    {
        m_pTooltipElement = nullptr;
        return true;
    }
    // An element deleted meanwhile is not reported.
    if (!IsOwnElement(m_pTooltipElement) || !IsInTree(m_pTooltipElement))
    {
        m_pTooltipElement = nullptr;
        return true;
    }
    m_lastMessageData.pElement = nullptr;
    return NotifyHost(TLCN_ITEMFORTOOLTIP, reinterpret_cast<LPARAM>(m_pTooltipElement));
}

// --- Label editing -----------------------------------------------------------------------------

CQN_LabelDlg* CQNTreeListCtrl::EditLabel(QNTreeElement* element, const char* text, const RECT* rect)
{
    // One edit at a time: the open one ends first, and the host hears of it (it may take the element,
    // the window or the control there, and nothing is edited then).
    if (!EndLabelEdit(nullptr))
        return nullptr;
    element = RequireElement(element);
    if (!element || !m_hWnd || !IsOwnElement(element))
        return nullptr;
    // Bringing the element into view reports the folders it opens and measures rows: the host may
    // take the element, the window or the control there, and nothing is edited then.
    bool scrolled = false;
    if (!BringIntoView(element, scrolled))
        return nullptr;
    RECT placed = {};
    if (rect)
        placed = *rect;
    else
    {
        // Measuring the row may take it or the window.
        if (!ScrolledItemRect(element, placed))
            return nullptr;
        OffsetRect(&placed, m_rcLayout[3].left, m_rcLayout[3].top);
        placed.right = std::min(placed.right, placed.left + 150);
    }
    auto* editor = new CQN_LabelDlg;
    editor->registerListener(static_cast<CQN_LabelDlgListener*>(this), 0);
    // The editor takes the focus from the control as it comes, which the host may hear.
    CCallHold hold(*this);
    if (!editor->Create(element, text ? text : element->GetText(), placed, this, WS_CHILD | WS_VISIBLE,
                        WS_EX_CONTROLPARENT))
    {
        delete editor;
        return nullptr;
    }
    // A control whose window went meanwhile took the editor with it.
    if (!hold.GoesOn())
        return nullptr;
    m_pLabelEditor = editor;
    return editor;
}

CQNGoesOn CQNTreeListCtrl::EndLabelEdit(QNTreeElement* branch)
{
    CQN_LabelDlg* editor = m_pLabelEditor;
    if (!editor)
        return true;
    if (branch && !InBranch(static_cast<QNTreeElement*>(editor->GetUserData()), branch))
        return true;
    m_pLabelEditor = nullptr;
    CCallHold hold(*this);
    // The editor goes and deletes itself: its closing report (qnldlgEditClosed) tells the host.
    editor->EndEdit(false);
    // Read while the hold keeps the control: its release may delete it.
    const bool windowStays = !WindowWent();
    return hold.Let() && windowStays;
}

void CQNTreeListCtrl::qnldlgEditClosed(CQN_Sender* sender)
{
    auto* editor = sender ? static_cast<CQN_LabelDlg*>(sender->m_pSender) : nullptr;
    if (!editor)
        return;
    if (editor == m_pLabelEditor)
        m_pLabelEditor = nullptr;
    // An element that went meanwhile is not reported.
    auto* element = static_cast<QNTreeElement*>(editor->GetUserData());
    if (!m_hTarget || !::IsWindow(m_hTarget) || !IsOwnElement(element))
        return;
    const bool cancelled = (editor->GetResult() & CQN_LabelDlg::ResultCancelled) != 0;
    const CString text = editor->GetText();
    TLCNINFO info{sizeof(TLCNINFO), 0, 0, POINT{0, 0}, nullptr, reinterpret_cast<DWORD_PTR>(element)};
    if (!cancelled)
        info.value = reinterpret_cast<DWORD_PTR>(static_cast<const char*>(text));
    m_lastMessageData.pElement = nullptr;
    if (!NotifyHost(cancelled ? TLCN_EDITLABELCANCEL : TLCN_EDITLABEL, reinterpret_cast<LPARAM>(&info)))
    {
        // The host took the control or its window in the report: the editor, which is the control's,
        // tells its other listeners nothing more (it deletes itself after this walk).
        editor->Clear();
    }
}
