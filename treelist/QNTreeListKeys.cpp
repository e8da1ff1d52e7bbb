// The keyboard commands of CQNTreeListCtrl, the selection they go through, the deletion of the
// selection with the host's veto, check toggling, and scrolling an element into view.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <climits>

#include "QNTreeListCtrl.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
bool KeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}
} // namespace

void CQNTreeListCtrl::ClearSelectionBits()
{
    if (m_nSelectedCount == 0)
        return;
    // One counted element that is the caret: the only one to clear.
    if (m_nSelectedCount == 1 && m_bCaretKnown && m_pCaret)
    {
        SetStateBits(m_pCaret, 0, QNTE_STATE_SELECTED);
        return;
    }
    QNTreeElement* root = m_pRoot.get();
    // Every element of the walk is in the tree, so each selected one is counted: the count and the
    // caret follow without the walk up to the top that an element from anywhere needs, and only a row
    // whose two states show different images changes its width (as SetStateBits decides).
    const bool images = m_pImageList[0] || m_pImageList[1];
    for (QNTreeElement* at = FirstChild(root); at && m_nSelectedCount > 0; at = NextPreOrder(at, root, true))
    {
        ++s_llSelectionWalked;
        // Elements made one after another lie one after another in their pool, and the walk is bound
        // by memory: ask for what lies a few elements ahead (a hint; it never faults).
        __builtin_prefetch(reinterpret_cast<const char*>(at) + 4096);
        const DWORD previous = at->dwState;
        if ((previous & QNTE_STATE_SELECTED) == 0)
            continue;
        at->dwState = previous & ~QNTE_STATE_SELECTED;
        LoseSelected(at);
        if (images && WidthFollows(at, previous))
            RowsStateChanged(at, previous);
    }
}

int CQNTreeListCtrl::SelectEx(QNTreeElement* element, bool add)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    if (!add || (m_dwStyle & QNTV_MULTIPLE_SELECTION) == 0)
        ClearSelectionBits();
    SetStateBits(element, QNTE_STATE_SELECTED, 0);
    if ((m_dwStyle & QNTV_TVS_DISABLEDRAGDROP) == 0)
        RebuildSelectionRecord();
    InvalidateItemArea(FALSE);
    m_lastMessageData.pElement = nullptr;
    // A host that released the control in the report has no success to hear of.
    CCallHold hold(*this);
    static_cast<void>(NotifyHost(TLCN_SELCHANGE, 1)); // the hold tells whether the control is still there
    return hold.Let() ? 1 : 0;
}

int CQNTreeListCtrl::SelectItem(QNTreeElement* element)
{
    return SelectEx(element, false);
}

// --- Scrolling an element into view ------------------------------------------------------------

int CQNTreeListCtrl::EnsureVisibleEx(QNTreeElement* element, int)
{
    element = RequireElement(element);
    if (!element || !element->pParent)
        return 0;
    bool scrolled = false;
    static_cast<void>(BringIntoView(element, scrolled)); // a host that took things saw no scroll
    return scrolled ? 1 : 0;
}

CQNGoesOn CQNTreeListCtrl::BringIntoView(QNTreeElement* element, bool& scrolled)
{
    // Opening the ancestors is reported and measuring asks the host: a lazy tree's handler may delete
    // the folder's children (the element among them) or the control. The object stays until done.
    AddRef();
    bool goesOn = false;
    {
        // Gone before the release below, which may delete the control.
        const CRemovalWatch watch(*this);
        goesOn = ScrollIntoView(element, watch, scrolled);
    }
    return Release() != 0 && goesOn;
}

CQNGoesOn CQNTreeListCtrl::ScrollIntoView(QNTreeElement* element, const CRemovalWatch& watch, bool& scrolled)
{
    scrolled = false;
    for (QNTreeElement* ancestor = element->pParent; ancestor && ancestor != m_pRoot.get();
         ancestor = ancestor->pParent)
    {
        if (HasState(ancestor, QNTE_STATE_EXPANDED))
            continue;
        Expand(ancestor, TVE_EXPAND);
        // An ancestor that went took the element with it.
        if (watch.Ends(element))
            return false;
    }
    if (!EnsureLayout() || watch.Ends(element) || !SyncItemRect(element))
        return false;
    const RECT rect = element->rcItem;
    const int areaHeight = ItemAreaHeight();
    const int areaWidth = ItemAreaWidth();
    // Whole steps of the row height, computed at once instead of stepped one by one.
    const int step = std::max(1, static_cast<int>(rect.bottom - rect.top));
    long long y = m_ptScrollTarget.y;
    if (rect.bottom > y + areaHeight)
        y += (rect.bottom - areaHeight - y + step - 1) / step * step;
    if (rect.top < y)
        y -= (y - rect.top + step - 1) / step * step;
    long long x = m_ptScrollTarget.x;
    const bool horizontal = !(m_nViewMode == QNTLC_VIEW_TREE && m_nOrientation == 1 &&
                              (m_dwStyle & QNTV_HEADERCTRL) == 0);
    if (horizontal)
    {
        if (rect.right > x + areaWidth)
            x = rect.right - areaWidth;
        if (rect.left < x)
            x = rect.left;
    }
    const int maxX = std::max(0, m_nWholeWidth - areaWidth);
    const int maxY = std::max(0, m_nWholeHeight - areaHeight);
    const POINT target{static_cast<int>(std::clamp<long long>(x, 0, maxX)),
                       static_cast<int>(std::clamp<long long>(y, 0, maxY))};
    if (target.x == m_ptScrollTarget.x && target.y == m_ptScrollTarget.y)
        return true;
    m_ptScrollTarget = target;
    m_ptScroll = target;
    m_bTrackedCurrent = false;
    m_bScrollRangesCurrent = false;
    InvalidateItemArea(FALSE);
    scrolled = true;
    return true;
}

int CQNTreeListCtrl::EnsureVisible(QNTreeElement* element)
{
    return EnsureVisibleEx(element, 0);
}

int CQNTreeListCtrl::SetFirstVisibleItem(QNTreeElement* element)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    if (!LayOut(element))
        return 0;
    const bool inOrder = m_nViewMode == QNTLC_VIEW_TREE ? element->pManager && RowIndex::IsRow(element)
                                                        : element->pParent == m_pRoot.get();
    if (!inOrder)
    {
        PushError(E_POINTER);
        return 0;
    }
    const int maxY = std::max(0, m_nWholeHeight - ItemAreaHeight());
    m_ptScrollTarget.y = std::clamp(static_cast<int>(element->rcItem.top), 0, maxY);
    m_ptScroll.y = m_ptScrollTarget.y;
    m_bTrackedCurrent = false;
    m_bScrollRangesCurrent = false;
    InvalidateItemArea(FALSE);
    return 1;
}

// --- Deleting the selection and toggling check boxes -------------------------------------------

void CQNTreeListCtrl::DeleteSelection()
{
    // Only the topmost selected elements are deleted: a selected element inside another selected
    // element's branch goes with that branch, and is never freed twice.
    std::vector<QNTreeElement*> doomed;
    QNTreeElement* root = m_pRoot.get();
    for (QNTreeElement* at = FirstChild(root); at;)
    {
        const bool selected = HasState(at, QNTE_STATE_SELECTED);
        if (selected)
            doomed.push_back(at);
        at = selected ? NextAfterBranch(at, root) : NextPreOrder(at, root, true);
    }
    RebuildSelectionRecord();
    m_selection.value &= ~DWORD_PTR(TLCNINFO_FLAG_KEEP);
    m_lastMessageData.pElement = nullptr;
    AddRef();
    {
        // Gone before the release below, which may delete the control.
        const CRemovalWatch watch(*this);
        if (NotifyHost(TLCN_REMOVE, reinterpret_cast<LPARAM>(&m_selection)) &&
            (m_selection.value & TLCNINFO_FLAG_KEEP) == 0)
        {
            for (QNTreeElement* element : doomed)
            {
                // The host or a handler of an earlier deletion may have removed this one already,
                // or destroyed the control.
                if (watch.WindowLost())
                    break;
                if (!watch.Gone(element))
                    DeleteItem(element);
            }
            InvalidateItemArea(FALSE);
        }
    }
    m_selection.value &= ~DWORD_PTR(TLCNINFO_FLAG_KEEP);
    Release();
}

bool CQNTreeListCtrl::IsInTree(QNTreeElement* element) const
{
    while (element->pParent)
        element = element->pParent;
    return element == m_pRoot.get();
}

CQNGoesOn CQNTreeListCtrl::ToggleCheck(QNTreeElement* element)
{
    if ((m_dwStyle & QNTV_CHECKBOXES) == 0 || (element->dwState & (QNTE_STATE_CHECKED | QNTE_STATE_UNCHECKED)) == 0)
        return true;
    // A state with both bits becomes unchecked.
    if (HasState(element, QNTE_STATE_UNCHECKED) && !HasState(element, QNTE_STATE_CHECKED))
        SetStateBits(element, QNTE_STATE_CHECKED, QNTE_STATE_UNCHECKED);
    else
        SetStateBits(element, QNTE_STATE_UNCHECKED, QNTE_STATE_CHECKED);
    InvalidateItemArea(TRUE);
    m_lastMessageData.pElement = nullptr;
    return NotifyHost(TLCN_STATECHANGED, reinterpret_cast<LPARAM>(element));
}

// --- Keyboard commands -------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::NotifyKey(int kind, UINT key, UINT repeat, UINT flags)
{
    if ((m_dwStyle & QNTV_KEYBOARDNOTIFICATION) == 0)
        return true;
    tagKeyData data{sizeof(tagKeyData), kind, static_cast<int>(key), static_cast<int>(repeat), static_cast<int>(flags)};
    return NotifyHostDirect(TLCN_KEYBOARD, reinterpret_cast<LPARAM>(&data));
}

void CQNTreeListCtrl::KeyMessage(int kind, UINT key, UINT repeat, UINT flags)
{
    if (!NotifyKey(kind, key, repeat, flags))
        return;
    const CRemovalWatch watch(*this);
    // The commands run for key presses, system keys included.
    if ((kind & 2) == 0)
        HandleKeyCommand(key);
    if (!watch.WindowLost())
        Default();
}

void CQNTreeListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    KeyMessage(1, key, repeat, flags);
}

void CQNTreeListCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    KeyMessage(2, key, repeat, flags);
}

void CQNTreeListCtrl::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    KeyMessage(5, key, repeat, flags);
}

void CQNTreeListCtrl::OnSysKeyUp(UINT key, UINT repeat, UINT flags)
{
    KeyMessage(6, key, repeat, flags);
}

bool CQNTreeListCtrl::HandleKeyCommand(UINT key)
{
    if ((m_dwStyle & QNTV_ENABLEKEYBOARD) == 0)
        return false;
    QNTreeElement* focused = GetNextItem(nullptr, TVGN_CARET);
    const bool shift = KeyDown(VK_SHIFT) && (m_dwStyle & QNTV_MULTIPLE_SELECTION) != 0;
    const bool icons = m_nViewMode == QNTLC_VIEW_ICONS;
    QNTreeElement* first = GetNextVisibleItem(QNTE_ROOT);
    // Display order of the icon mode: the shown top-level elements.
    auto iconIndex = [this](QNTreeElement* element, int& count) {
        int index = -1;
        count = 0;
        for (QNTreeElement* at = FirstChild(m_pRoot.get()); at; at = NextSibling(at))
        {
            if (!HasState(at, QNTE_STATE_SHOWN))
                continue;
            if (at == element)
                index = count;
            ++count;
        }
        return index;
    };
    auto iconAt = [this](int index) -> QNTreeElement* {
        for (QNTreeElement* at = FirstChild(m_pRoot.get()); at; at = NextSibling(at))
        {
            if (HasState(at, QNTE_STATE_SHOWN) && index-- == 0)
                return at;
        }
        return nullptr;
    };
    const int cellsPerRow = std::max(1, ItemAreaWidth() / std::max(1, static_cast<int>(m_szCellSpacing.cx)));
    // Counting the column mode's rows measures them: a host that took the window there ends the key.
    int visible = 0;
    if (!CountVisible(visible))
        return true;
    visible = std::max(1, visible);
    auto arrow = [&](QNTreeElement* target) {
        if (!target)
            return;
        // The selection's report may delete the target or destroy the control.
        const CRemovalWatch watch(*this);
        SelectEx(target, shift);
        bool scrolled = false;
        if (watch.Ends(target) || !ScrollIntoView(target, watch, scrolled))
            return;
        InvalidateItemArea(FALSE);
    };
    switch (key)
    {
    case 'A': {
        if (!KeyDown(VK_CONTROL))
            return false;
        const CRemovalWatch watch(*this);
        for (QNTreeElement* at = first; at && !watch.Ends(at); at = GetNextVisibleItem(at))
        {
            SelectEx(at, true);
            // Each selection is reported; the walk ends when a report changed the tree.
            if (watch.RowsLeft())
                break;
        }
        return true;
    }
    case VK_BACK:
        if (focused && focused->pParent && focused->pParent != m_pRoot.get())
            arrow(focused->pParent);
        return true;
    case VK_RETURN:
        if (focused)
            Expand(focused, TVE_TOGGLE);
        return true;
    case VK_SPACE:
        if (focused)
            static_cast<void>(ToggleCheck(focused)); // the key's command ends here
        return true;
    case VK_LEFT:
    case VK_RIGHT: {
        const bool left = key == VK_LEFT;
        if (!icons || !focused)
        {
            arrow(first);
            return true;
        }
        int count = 0;
        const int index = iconIndex(focused, count);
        if (m_nOrientation == 2)
        {
            const int target = left ? index - visible : index + visible;
            if (target >= 0 && target < count)
                arrow(iconAt(target));
        }
        else if (left && index % cellsPerRow != 0)
            arrow(iconAt(index - 1));
        else if (!left && (index + 1) % cellsPerRow != 0 && index + 1 < count)
            arrow(iconAt(index + 1));
        return true;
    }
    case VK_UP:
        if (!focused)
            arrow(first);
        else if (icons && m_nOrientation == 1)
        {
            int count = 0;
            const int index = iconIndex(focused, count);
            if (index >= cellsPerRow)
                arrow(iconAt(index - cellsPerRow));
        }
        else
            arrow(GetPrevVisibleItem(focused));
        return true;
    case VK_DOWN:
        if (!focused)
            arrow(first);
        else if (icons && m_nOrientation == 1)
        {
            int count = 0;
            const int index = iconIndex(focused, count);
            if (index + cellsPerRow < count)
                arrow(iconAt(index + cellsPerRow));
        }
        else
        {
            // With Shift the step starts after the run of selected elements that follows.
            QNTreeElement* start = shift ? GetNeighbourItem(focused, NeighbourSelectedChild) : focused;
            arrow(GetNextVisibleItem(start ? start : focused));
        }
        return true;
    case VK_DELETE:
        if ((m_dwExStyle & QNTVX_NO_KEYBOARD_DELETE) == 0)
            DeleteSelection();
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        static_cast<void>(Page(key == VK_NEXT)); // the key's command ends here
        return true;
    case VK_ADD:
    case VK_SUBTRACT:
        ScrollOneElement(key == VK_ADD);
        return true;
    default:
        return false;
    }
}
