// The list box's selection, check boxes and keys: clicks and keys turned into the view's selection
// and check states, the optional coupling of selection and check boxes and of parents and children,
// and the second-click timer.
#include <windows.h>

#include <afxwin.h>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "detail/QNTLCViewWalk.h"

using namespace qnlibs::treelist;
using namespace qnlibs::treelist::view;

namespace
{
bool KeyHeld(int vkey)
{
    return ::GetKeyState(vkey) < 0;
}

// Shift counts as held when any bit but the toggle bit is set.
bool ShiftHeld()
{
    return (static_cast<USHORT>(::GetKeyState(VK_SHIFT)) & 0xFFFEu) != 0;
}
} // namespace

// --- Guarding the host's answers -----------------------------------------------------------------

CQN_QNTLCBaseListbox::CHostWatch::CHostWatch(CQN_QNTLCBaseListbox& listbox)
    : m_life(listbox), m_listbox(listbox), m_nRemovals(listbox.m_pView ? listbox.m_pView->GetRemovalCount() : 0)
{
}

bool CQN_QNTLCBaseListbox::CHostWatch::GoesOn() const
{
    return m_life.GoesOn() && m_listbox.m_pView;
}

bool CQN_QNTLCBaseListbox::CHostWatch::ObjectLives() const
{
    return m_life.ObjectLives();
}

bool CQN_QNTLCBaseListbox::CHostWatch::ItemsStay() const
{
    return GoesOn() && m_listbox.m_pView->GetRemovalCount() == m_nRemovals;
}

CQNGoesOn CQN_QNTLCBaseListbox::ItemAt(POINT client, CQN_QNTLCViewItem*& item)
{
    item = nullptr;
    if (!m_pView)
        return true;
    const CHostWatch watch(*this);
    CQN_QNTLCViewItem* hit = m_pView->GetItemFromPoint(client);
    if (!watch.GoesOn())
        return false;
    if (watch.ItemsStay())
        item = hit;
    return true;
}

// --- Selection primitives ------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::SelectQntlcViewItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    if (!m_pView)
        return 0;
    const bool wasSelected = item && m_pView->GetSel(item) != 0;
    const CHostWatch watch(*this);
    const int result = m_pView->SelectItem(item, select, extend);
    if (!watch.ItemsStay())
        return result;
    const CQN_Sender sender = MakeSender();
    if (!NotifyItemSelected(&sender, item, static_cast<UINT>(select), extend) || !watch.ItemsStay())
        return result;
    if (wasSelected != (select != 0))
    {
        if (!NotifyItemSelectionChanged(&sender, item, static_cast<UINT>(select), extend) || !watch.ItemsStay())
            return result;
    }
    if (m_bLinkSelectionAndCheck)
        SetItemCheck(item, select, 1);
    return result;
}

void CQN_QNTLCBaseListbox::RaiseSelChangeOnce(UINT reason)
{
    if (m_bSelChangeNotified)
        return;
    m_bSelChangeNotified = 1;
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifySelChange(&sender, reason));
}

int CQN_QNTLCBaseListbox::SelectQntlcViewSingleItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    // The tree list's own selection-change report may arrive during the call; it then raised the
    // notification already.
    m_bSelChangeNotified = 0;
    const CHostWatch watch(*this);
    const int result = SelectQntlcViewItem(item, select, extend);
    if (watch.GoesOn())
        RaiseSelChangeOnce(1);
    return result;
}

int CQN_QNTLCBaseListbox::SelectQntlcViewItemGroup(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* anchor)
{
    m_bSelChangeNotified = 0;
    if (!m_pView)
        return 0;
    // The view's current element moves to the anchor at the end anyway. Setting it first keeps each
    // deselection below from sending the view looking for a new first selected element, which over
    // a long selected list would cost a walk per row.
    m_pView->SetCurSelItem(anchor ? anchor->GetViewAnchor() : nullptr);
    // One repaint for the whole range instead of one invalidation per row.
    const int redraw = m_pView->GetRedraw();
    m_pView->SetRedraw(0);
    bool inside = false;
    // Every item's selection is reported; a host that removes items there ends the walk.
    const CHostWatch watch(*this);
    for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextVisibleItem(at))
    {
        SelectItem(at, inside ? 1 : 0, 1);
        if (!watch.ItemsStay())
            break;
        if (at == item || at == anchor)
        {
            inside = !inside;
            if (inside)
                SelectItem(at, 1, 1);
            if (!watch.ItemsStay())
                break;
            if (item == anchor)
                inside = false;
        }
    }
    if (!watch.ItemsStay())
    {
        if (watch.GoesOn())
        {
            m_pView->SetRedraw(redraw);
            RaiseSelChangeOnce(1);
        }
        return 1;
    }
    m_pView->SetRedraw(redraw);
    if (redraw)
        m_pView->RedrawItem(nullptr);
    m_pView->SetCurSelItem(anchor ? anchor->GetViewAnchor() : nullptr);
    RaiseSelChangeOnce(1);
    return 1;
}

int CQN_QNTLCBaseListbox::SelectItem(CQN_QNTLCViewItem* item, int select, int extend)
{
    if (!m_pView)
        return 0;
    if (m_bLinkSelectionAndCheck)
    {
        // Every check is reported: a report that removed items or the list box ends the selection.
        const CHostWatch watch(*this);
        if (!extend)
        {
            for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextItem(at))
            {
                SetItemCheck(at, 0, 1);
                if (!watch.ItemsStay())
                    return 0;
            }
        }
        SetItemCheck(item, select, 1);
        if (!watch.ItemsStay())
            return 0;
    }
    return SelectQntlcViewItem(item, select, extend);
}

int CQN_QNTLCBaseListbox::SetSel(int index, int select, int extend)
{
    if (!m_pView)
        return -1;
    CQN_QNTLCViewItem* item = m_pView->GetItem(index);
    // The selection is reported: a host that took the list box or the item away saw no success.
    const CHostWatch watch(*this);
    m_pView->SelectItem(item, select, extend);
    if (!watch.ItemsStay())
        return -1;
    // The view's answer carries nothing; success is the item now in the asked state.
    return item && (m_pView->GetSel(item) != 0) == (select != 0) ? index : -1;
}

void CQN_QNTLCBaseListbox::SelectAll(int select)
{
    if (m_pView)
        m_pView->SelectAll(select, m_bLinkSelectionAndCheck);
}

CQNGoesOn CQN_QNTLCBaseListbox::ChecksFollowSelection()
{
    if (!m_pView)
        return true;
    const CHostWatch watch(*this);
    for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextVisibleItem(at))
    {
        SetItemCheck(at, m_pView->GetSel(at), 1);
        if (!watch.ItemsStay())
            return watch.GoesOn();
    }
    return true;
}

void CQN_QNTLCBaseListbox::LinkSelectionAndCheck(int on)
{
    m_bLinkSelectionAndCheck = on;
    if (on)
        static_cast<void>(ChecksFollowSelection()); // nothing follows
}

void CQN_QNTLCBaseListbox::OnSelchange(CQN_QNTLCViewItem* item)
{
    if (m_pView)
        m_pView->SetCurSelItem(item ? item->GetViewAnchor() : nullptr);
}

void CQN_QNTLCBaseListbox::SetActivated(int activated)
{
    if (m_pView)
        m_pView->SetActivated(activated);
    KillSecondClickTimer();
}

// --- Check boxes ---------------------------------------------------------------------------------

BOOL CQN_QNTLCBaseListbox::CanCheckItem(CQN_QNTLCViewItem* item)
{
    return item != nullptr;
}

void CQN_QNTLCBaseListbox::CheckItem(CQN_QNTLCViewItem* item, int check, int updateMark)
{
    // The hook below may be the host's: it may delete the item, the list box or its dialog.
    const CHostWatch watch(*this);
    if (m_pView && item && CanCheckItem(item))
    {
        bool markChanged = false;
        if (m_bSmartChecking && updateMark)
        {
            int children = 0;
            const int checked = m_pView->GetCount(item, 1, &children);
            const int before = m_pView->GetItemIndeterminate(item);
            m_pView->SetItemIndeterminate(item, check && children > 0 && checked > 0 && checked != children);
            markChanged = before != m_pView->GetItemIndeterminate(item);
        }
        const int before = m_pView->GetItemCheck(item);
        m_pView->SetItemCheck(item, check);
        if (before != m_pView->GetItemCheck(item) || markChanged)
        {
            OnItemStateChanged(item);
            if (!watch.ItemsStay())
                return;
        }
    }
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyItemChecked(&sender, item, static_cast<UINT>(check), m_bSmartChecking));
}

CQNGoesOn CQN_QNTLCBaseListbox::CheckChildItems(CQN_QNTLCViewItem* item, int check)
{
    QNTreeElement* top = item ? item->GetViewAnchor() : nullptr;
    if (!m_pView || !top || !IsLinked(top))
        return true;
    // Every descendant in pre-order, as the recursion over children would visit them, without
    // spending stack on the depth of the tree. A report that removed items ends the walk.
    const CHostWatch watch(*this);
    for (QNTreeElement* at = top->nChildCount > 0 ? FirstChild(top) : nullptr; at; at = NextPreOrderWithin(at, top))
    {
        if (CQN_QNTLCViewItem* child = ItemOf(at))
        {
            CheckItem(child, check, 0);
            if (!watch.ItemsStay())
                return false;
        }
    }
    return true;
}

CQNGoesOn CQN_QNTLCBaseListbox::CheckItemSmart(CQN_QNTLCViewItem* item, int check, int withChildren)
{
    // Climbs from the item to the top: a checked item checks its parent, an unchecked one leaves its
    // parent checked (and marked mixed) only while another child is still checked. A report that
    // removed items ends the climb.
    const CHostWatch watch(*this);
    while (m_pView && item)
    {
        if (withChildren && !CheckChildItems(item, check))
            return false;
        CheckItem(item, check, 1);
        if (!watch.ItemsStay())
            return false;
        CQN_QNTLCViewItem* parent = m_pView->GetParentItem(item);
        int children = 0;
        if (check)
        {
            // A parent whose children are all unchecked cannot stay checked.
            if (m_pView->GetCount(item, 1, &children) == 0 && children > 0 && !CheckItemSmart(item, 0, 0))
                return false;
        }
        else if (parent)
            check = m_pView->GetCount(parent, 1, &children) > 0 ? 1 : 0;
        item = parent;
        withChildren = 0;
    }
    return true;
}

void CQN_QNTLCBaseListbox::SetItemCheck(CQN_QNTLCViewItem* item, int check, int withChildren)
{
    if (!m_pView)
        return;
    // Every check is reported: a report that removed items or the list box ends the walks.
    const CHostWatch watch(*this);
    if (!item)
    {
        for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextItem(at))
        {
            if (!m_pView->GetItemCheck(at) || m_pView->IsItemInvisible(at))
                continue;
            SetItemCheck(at, 0, 1);
            if (!watch.ItemsStay())
                return;
        }
        return;
    }
    if (!m_bSmartChecking)
    {
        CheckItem(item, check, 1);
        return;
    }
    if (!CheckItemSmart(item, check, withChildren) || !m_pView->GetSel(item))
        return;
    for (CQN_QNTLCViewItem* at = m_pView->GetFirstSelectedItem(); at; at = m_pView->GetNextSelectedItem(at))
    {
        if (at != item && !CheckItemSmart(at, check, withChildren))
            return;
    }
}

// --- Keys ----------------------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::EatKey(UINT vkey, UINT, UINT, int extend)
{
    if (!m_pView || vkey < VK_PRIOR || vkey > VK_DOWN)
        return 0;
    const int shift = ShiftHeld() ? 1 : 0;
    const TQNTLCViewMode mode = m_pView->GetViewMode();
    // Navigating selects, opens and checks, which the host hears: a key whose handling took the list
    // box away was not taken.
    const CHostWatch watch(*this);
    switch (vkey)
    {
    case VK_PRIOR:
    case VK_NEXT:
        m_pView->ScrollSelectionPagewise(vkey == VK_NEXT ? 1 : 0, shift);
        break;
    case VK_END:
    case VK_HOME:
        m_pView->SelectListEnd(vkey == VK_END ? 1 : 0, shift);
        break;
    case VK_UP:
    case VK_DOWN: {
        const int up = vkey == VK_UP ? 1 : 0;
        if (mode == eQNTLCViewSmallIcons)
            m_pView->SelectNextItem(up, shift, extend);
        else
            m_pView->SelectNextLine(up, shift, extend);
        break;
    }
    default: // VK_LEFT, VK_RIGHT
    {
        const int left = vkey == VK_LEFT ? 1 : 0;
        if (mode == eQNTLCViewBigIcons || mode == eQNTLCViewBigIconsSmooth)
            m_pView->SelectNextItem(left, shift, extend);
        else if (mode == eQNTLCViewSmallIcons)
            m_pView->SelectNextLine(left, shift, extend);
        else
            NavigateTree(left != 0, shift, extend);
        break;
    }
    }
    return watch.GoesOn() ? 1 : 0;
}

void CQN_QNTLCBaseListbox::NavigateTree(bool left, int shift, int extend)
{
    CQN_QNTLCViewItem* item = m_pView->GetCurSelItem();
    if (!item)
        return;
    // Expansions and selections are reported: the host may delete items, the list box or its dialog.
    const CHostWatch watch(*this);
    const bool expanded = m_pView->IsExpanded(item) != 0;
    if (left)
    {
        CQN_QNTLCViewItem* parent = m_pView->GetParentItem(item);
        if (expanded)
        {
            m_pView->ExpandItem(item, 0, 0);
            return;
        }
        if (parent)
        {
            SelectQntlcViewItem(parent, 1, 0);
            if (watch.ItemsStay())
                m_pView->EnsureVisible(parent);
            return;
        }
    }
    else if (item->CanExpand())
    {
        CQN_QNTLCViewItem* target = item;
        if (expanded)
        {
            // An item that answers it can expand but has no child stays the target.
            if (CQN_QNTLCViewItem* child = m_pView->GetFirstItem(item))
                target = child;
        }
        else
            m_pView->ExpandItem(item, 1, 0);
        if (!watch.ItemsStay())
            return;
        SelectQntlcViewItem(target, 1, 0);
        if (watch.ItemsStay())
            m_pView->EnsureVisible(target);
        return;
    }
    m_pView->SelectNextItem(left ? 1 : 0, shift, extend);
}

// --- Mouse ---------------------------------------------------------------------------------------

void CQN_QNTLCBaseListbox::SelectRangeTo(CQN_QNTLCViewItem* item)
{
    if (CQN_QNTLCViewItem* current = m_pView->GetCurSelItem())
        SelectQntlcViewItemGroup(item, current);
    else
        SelectQntlcViewItem(item, 1, 0);
}

void CQN_QNTLCBaseListbox::OnLButtonDown(CPoint* point, CQN_QNTLCViewItem* item)
{
    // Every report below may delete the item, the list box or its dialog: the press ends there.
    const CHostWatch watch(*this);
    if (!item || !m_pView)
        m_bSuppressDnD = 1;
    else
    {
        if (m_eSelectionType == eQNTLCListboxSelectToggle)
        {
            SelectQntlcViewItem(item, m_pView->GetSel(item) ? 0 : 1, 1);
            if (!watch.ItemsStay())
                return;
            SendSelChange();
            if (!watch.ItemsStay())
                return;
        }
        else if (m_eSelectionType == eQNTLCListboxSelectList && !m_pView->GetSel(item) &&
                 !(point && m_pView->ClickOnCheckbox(item, *point)))
        {
            // A selected item is left alone on the press, so that a multiple selection can be dragged;
            // the release decides.
            if (KeyHeld(VK_SHIFT) && m_pView->GetMultiselectionEnabled())
                SelectRangeTo(item);
            else
                SelectQntlcViewSingleItem(item, 1, KeyHeld(VK_CONTROL) ? 1 : 0);
            if (!watch.ItemsStay())
                return;
            m_bButtonDownHandled = 1;
            if (m_bLinkSelectionAndCheck && (!ChecksFollowSelection() || !watch.ItemsStay()))
                return;
            SendSelChange();
            if (!watch.ItemsStay())
                return;
        }
        m_bSuppressDnD = 0;
        m_bDragRunning = 0;
    }
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonDown(&sender, point, item));
}

void CQN_QNTLCBaseListbox::OnLButtonUp(CPoint* point, CQN_QNTLCViewItem* item)
{
    // As on the press: the release ends where a report took the item or the list box away.
    const CHostWatch watch(*this);
    if (item && m_pView && !m_bButtonDownHandled)
    {
        bool notify = !m_pView->IsActivated();
        if (point && m_pView->ClickOnCheckbox(item, *point))
        {
            SetItemCheck(item, m_pView->GetItemCheck(item) ? 0 : 1, 1);
            if (!watch.ItemsStay())
                return;
            m_pView->RedrawItem(item);
            if (m_bLinkSelectionAndCheck)
            {
                notify = true;
                for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextVisibleItem(at))
                {
                    SelectQntlcViewItem(at, m_pView->GetItemCheck(at) ? 1 : 0, 1);
                    if (!watch.ItemsStay())
                        return;
                }
                CQN_QNTLCViewItem* current = m_pView->GetItemCheck(item) ? item : m_pView->GetFirstSelectedItem();
                m_pView->SetCurSelItem(current ? current->GetViewAnchor() : nullptr);
            }
        }
        else if (m_pView->GetSel(item))
        {
            const int selected = GetSelCount();
            const bool shift = KeyHeld(VK_SHIFT);
            const bool ctrl = KeyHeld(VK_CONTROL);
            if (m_eSelectionType == eQNTLCListboxSelectList)
            {
                if (shift)
                {
                    if (m_pView->GetMultiselectionEnabled())
                        SelectRangeTo(item);
                    else
                        SelectQntlcViewItem(item, 1, 0);
                    notify = true;
                }
                else
                {
                    // Ctrl takes a selected item out; a plain release keeps it alone.
                    SelectQntlcViewSingleItem(item, ctrl ? 0 : 1, ctrl ? 1 : 0);
                    notify = notify || ctrl;
                }
                if (!watch.ItemsStay())
                    return;
            }
            if (m_bLinkSelectionAndCheck && (!ChecksFollowSelection() || !watch.ItemsStay()))
                return;
            if (!shift && !ctrl && !m_bDragRunning && selected < 2)
                StartSecondClickTimer(point);
        }
        ::SetRectEmpty(&m_rcDragStart);
        if (notify)
        {
            SendSelChange();
            if (!watch.ItemsStay())
                return;
        }
    }
    m_bButtonDownHandled = 0;
    if (!item && m_pView && point)
    {
        POINT screen = *point;
        RECT window{};
        if (m_pView->ClientToScreen(&screen) && m_pView->GetWindowRect(&window) && ::PtInRect(&window, screen))
        {
            SelectQntlcViewItem(nullptr, 0, 0);
            if (!watch.GoesOn())
                return;
            SendSelChange();
            if (!watch.ItemsStay())
                return;
        }
    }
    m_bSuppressDnD = 0;
    m_bDragRunning = 0;
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonUp(&sender, point, item));
}

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonUp(TLCNINFO* info)
{
    if (!info || !m_pView)
        return;
    CPoint point(info->point);
    m_pView->ScreenToClient(&point);
    CQN_QNTLCViewItem* item = nullptr;
    if (!ItemAt(point, item))
        return;
    OnLButtonUp(&point, item);
}

// --- Second click --------------------------------------------------------------------------------

void CQN_QNTLCBaseListbox::StartSecondClickTimer(const CPoint* point)
{
    if (!m_hWnd)
        return;
    POINT screen = point ? POINT(*point) : POINT{0, 0};
    if (m_pView)
        m_pView->ClientToScreen(&screen);
    m_ptSecondClick = screen;
    m_nSecondClickTimer = ::SetTimer(m_hWnd, SECOND_CLICK_TIMER, ::GetDoubleClickTime() + 200, nullptr);
}

void CQN_QNTLCBaseListbox::KillSecondClickTimer()
{
    if (m_hWnd)
        ::KillTimer(m_hWnd, SECOND_CLICK_TIMER);
    m_nSecondClickTimer = 0;
}

void CQN_QNTLCBaseListbox::OnSecondClickTimer()
{
    KillSecondClickTimer();
    if (CQN_QNTLCViewItem* item = m_pView ? m_pView->GetFirstSelectedItem() : nullptr)
        SecondClickOnItem(item, m_ptSecondClick);
}

void CQN_QNTLCBaseListbox::SecondClickOnItem(CQN_QNTLCViewItem*, POINT) {}

void CQN_QNTLCBaseListbox::OnItemStateChanged(CQN_QNTLCViewItem*) {}

// --- Double click and right button ---------------------------------------------------------------

void CQN_QNTLCBaseListbox::OnQNTLC_LButtonDblClk(TLCNINFO* info)
{
    CQN_QNTLCViewItem* item = nullptr;
    CPoint screen;
    if (info)
    {
        screen = info->point;
        if (info->count > 0 && info->items && m_pView)
            item = m_pView->GetItem(info->items[0]);
        else if (m_pView)
        {
            CPoint client = screen;
            m_pView->ScreenToClient(&client);
            if (!ItemAt(client, item))
                return;
        }
    }
    const CHostWatch watch(*this);
    OnLButtonDlbClk(item, info ? &screen : nullptr);
    if (watch.GoesOn())
        KillSecondClickTimer();
}

void CQN_QNTLCBaseListbox::OnLButtonDlbClk(CQN_QNTLCViewItem* item, const CPoint* screenPoint)
{
    if (item)
        PostDblClk();
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonDblClk(&sender, item, screenPoint));
}

void CQN_QNTLCBaseListbox::OnQNTLC_RButtonDown(TLCNINFO* info)
{
    KillSecondClickTimer();
    if (!info)
        return;
    CPoint point(info->point);
    CQN_QNTLCViewItem* item = nullptr;
    if (m_pView)
    {
        m_pView->ScreenToClient(&point);
        if (!ItemAt(point, item))
            return;
    }
    OnRButtonDown(&point, item);
}

void CQN_QNTLCBaseListbox::OnRButtonDown(const CPoint* point, CQN_QNTLCViewItem* item)
{
    const CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyRButtonDown(&sender, point, item));
}

// --- The tree list's selection changes -----------------------------------------------------------

void CQN_QNTLCBaseListbox::OnQNTLC_Selchange(int reason)
{
    m_bSelChangeNotified = 0;
    if (m_pView)
    {
        if (reason == 2 || reason == 4)
        {
            // Click selections: the item under the cursor when it is selected, else the first one.
            POINT cursor{};
            ::GetCursorPos(&cursor);
            m_pView->ScreenToClient(&cursor);
            CQN_QNTLCViewItem* item = nullptr;
            if (!ItemAt(cursor, item))
                return;
            if (item)
            {
                if (!m_pView->GetSel(item))
                    item = m_pView->GetFirstSelectedItem();
                if (item)
                {
                    const CHostWatch watch(*this);
                    OnSelchange(item);
                    if (!watch.GoesOn())
                        return;
                    if (reason == 4)
                    {
                        SendSelChange();
                        if (!watch.GoesOn())
                            return;
                    }
                }
            }
        }
        else
        {
            if (CQN_QNTLCViewItem* first = m_pView->GetFirstSelectedItem())
                m_pView->SetCurSelItem(first->GetViewAnchor());
            if (m_bLinkSelectionAndCheck && !ChecksFollowSelection())
                return;
        }
    }
    RaiseSelChangeOnce(static_cast<UINT>(reason));
}
