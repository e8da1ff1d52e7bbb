// The view's operations on its items: binding items to elements, insertion and removal, walking and
// finding, states and check marks, selection by program and by keyboard, paging, expansion, label
// editing, and the data behind check boxes, parent buttons and drop marks.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <cstring>

#include "QNHeadCtrlBase.h"
#include "QN_DIBBase.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "detail/QNTLCViewGeometry.h"
#include "detail/QNTLCViewWalk.h"

using namespace qnlibs::treelist;
using namespace qnlibs::treelist::view;

namespace
{
constexpr DWORD kShown = QNTE_STATE_SHOWN;
constexpr DWORD kSelected = QNTE_STATE_SELECTED;
constexpr DWORD kExpanded = QNTE_STATE_EXPANDED;
constexpr DWORD kChecked = QNTE_STATE_CHECKED;
constexpr DWORD kUnchecked = QNTE_STATE_UNCHECKED;
constexpr DWORD kIndeterminate = QNTE_STATE_INDETERMINATE;
constexpr DWORD kInactive = QNTE_STATE_INACTIVE;
constexpr DWORD kShowRequest = QNTE_STATE_SHOWREQUEST;
// Style bits the parent buttons bring and take: buttons, lines, lines at the root, dynamic expansion.
constexpr DWORD kParentButtonStyle =
    QNTV_TVS_HASBUTTONS | QNTV_TVS_HASLINES | QNTV_TVS_LINESATROOT | QNTV_DYNAMIC_EXPAND;

// The first element in pre-order of a control.
QNTreeElement* FirstElement(CQNTreeListBaseV1_19* control)
{
    return control->GetFirstItem();
}

// The last selected element from the first one on, in the control's visible order.
QNTreeElement* LastSelected(CQNTreeListBaseV1_19* control, QNTreeElement* first)
{
    QNTreeElement* last = first;
    for (QNTreeElement* at = first ? control->GetNextSelectedItem(first) : nullptr; at;
         at = control->GetNextSelectedItem(at))
        last = at;
    return last;
}

// A shown element from this one on, skipping hidden ones with their subtrees.
QNTreeElement* SkipHidden(QNTreeElement* element)
{
    while (element && !HasState(element, kShown))
        element = NextPreOrderSkipping(element);
    return element;
}

// The item of the element a control's step from the item's element reaches.
CQN_QNTLCViewItem* StepItem(CQNTreeListBaseV1_19* control, CQN_QNTLCViewItem* item,
                            QNTreeElement* (CQNTreeListBaseV1_19::*step)(QNTreeElement*))
{
    QNTreeElement* element = ElementOf(item);
    return control && element ? ItemOf((control->*step)(element)) : nullptr;
}

// The next element in display order: into an expanded shown element's children, past hidden ones.
QNTreeElement* NextDisplayed(QNTreeElement* element)
{
    if (element->nChildCount > 0 && HasState(element, kShown | kExpanded))
        return SkipHidden(FirstChild(element));
    return SkipHidden(NextPreOrderSkipping(element));
}
} // namespace

// --- Binding and repaints ----------------------------------------------------------------------

CQN_QNTLCViewItem* CQN_QNTLCView::GetItem(QNTreeElement* element)
{
    if (!m_pTLC || !element)
        return nullptr;
    return ItemOf(element);
}

void CQN_QNTLCView::InvalidateItems(BOOL erase)
{
    // A hidden control is painted whole when it is shown, and asking the window system costs more
    // than linking an element: bulk insertion into a hidden view stays at the elements' cost.
    if (!m_pTLC || !m_nRedraw || !m_pTLC->GetSafeHwnd() || !m_pTLC->IsWindowVisible())
        return;
    // The whole item area instead of the row: a row's rectangle would need a current layout, and
    // item operations must never force one.
    if (erase)
        m_pTLC->Invalidate(TRUE);
    else
        m_pTLC->InvalidateItem(nullptr);
}

// The view holds three bare element pointers. They are cleared before a branch leaves the tree,
// because a deleted element is reused and the pointer would then name another row.
void CQN_QNTLCView::ForgetElementsIn(QNTreeElement* top)
{
    if (m_pCurrentElement && IsInSubtree(m_pCurrentElement, top))
        m_pCurrentElement = nullptr;
    if (m_pDropBefore && IsInSubtree(m_pDropBefore, top))
        m_pDropBefore = nullptr;
    if (m_pDropAfter && IsInSubtree(m_pDropAfter, top))
        m_pDropAfter = nullptr;
}

// The drop aims are items rather than elements, but they belong to the same tree and go with it.
void CQN_QNTLCView::ForgetAllElements()
{
    m_pCurrentElement = nullptr;
    m_pDropBefore = nullptr;
    m_pDropAfter = nullptr;
    m_DropAimItems.RemoveAll();
}

void CQN_QNTLCView::ForgetDropAim(CQN_QNTLCViewItem* item)
{
    // From the end down, since RemoveAt moves the later entries forward. The walk doesn't stop at
    // the first match: MarkDropAim adds without looking for duplicates, so an item may be listed
    // more than once.
    for (INT_PTR i = m_DropAimItems.GetSize() - 1; i >= 0; --i)
    {
        if (m_DropAimItems[i] == item)
            m_DropAimItems.RemoveAt(i);
    }
}

// --- Insertion ---------------------------------------------------------------------------------

CQNGoesOn CQN_QNTLCView::InsertItemIntoQntlc(const char* name, CQN_QNTLCViewItem* item, QNTreeElement* parent,
                                             QNTreeElement* position, QNTreeElement*& element)
{
    // Two separate answers: the return value is false only if the view is gone, while a null
    // element with a true answer means that nothing was inserted.
    element = nullptr;
    if (!m_pTLC || !item)
        return true;
    // The element's user value receives the item's address, which is how ItemOf finds the item
    // again.
    QNTreeElement* inserted = m_pTLC->InsertItem(name ? name : "", reinterpret_cast<DWORD_PTR>(item), parent, position);
    if (!inserted)
        return true;
    // The second half of the binding; from here on item and element name each other.
    item->SetViewAnchor(inserted);
    // The small-icon cells grow to the item, which the control reports.
    if (m_eViewMode == eQNTLCViewSmallIcons)
    {
        const CQNLifeToken::Watch alive(*this);
        if (!CheckIconSpacing(item))
            return alive.GoesOn(); // the host took the view or its control away: no element stays
    }
    element = inserted;
    return true;
}

// The caller has checked the control and the item. The return value tells whether the view still
// exists, linked whether the item is now in the tree; the insert operations must test the first
// before they touch a member.
CQNGoesOn CQN_QNTLCView::LinkItem(CQN_QNTLCViewItem* item, QNTreeElement* parent, QNTreeElement* position,
                                  bool& linked)
{
    linked = false;
    QNTreeElement* element = item->GetViewAnchor();
    if (element)
    {
        // An element kept by RemoveItem goes back in; one still in the tree cannot be in two places.
        linked = !IsLinked(element) && m_pTLC->InsertExistingItem(element, parent, position) != nullptr;
        return true;
    }
    const CQNGoesOn goesOn = InsertItemIntoQntlc(item->GetItemName(), item, parent, position, element);
    linked = element != nullptr;
    return goesOn;
}

int CQN_QNTLCView::AddItem(CQN_QNTLCViewItem* item)
{
    if (!m_pTLC || !item)
        return 0;
    bool linked = false;
    // False means the view is gone, so not even the repaint below may run.
    if (!LinkItem(item, QNTE_ROOT, QNTE_LAST, linked))
        return 0;
    InvalidateItems(FALSE);
    return linked ? 1 : 0;
}

int CQN_QNTLCView::InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, CQN_QNTLCViewItem* before)
{
    if (!m_pTLC || !item)
        return 0;
    // No parent, or one that is bound to no element, means the top level.
    QNTreeElement* parentElement = ElementOf(parent);
    if (!parentElement)
        parentElement = QNTE_ROOT;
    QNTreeElement* position = QNTE_LAST;
    if (before)
    {
        // The control inserts behind a position, so the sibling in front of the wanted place is
        // looked up: among A, B, C, before C gives B as the position, and before A gives the first
        // place. An element that is out of the tree also gives the first place.
        QNTreeElement* beforeElement = ElementOf(before);
        QNTreeElement* previous = IsLinked(beforeElement) ? PrevSibling(beforeElement) : nullptr;
        position = previous ? previous : QNTE_FIRST;
    }
    bool linked = false;
    if (!LinkItem(item, parentElement, position, linked))
        return 0;
    InvalidateItems(FALSE);
    return linked ? 1 : 0;
}

// The index counts elements in pre-order over the whole tree, not children of the parent. 0 puts
// the item first under the parent; n puts it behind the n-th element, which must itself be a child
// of the parent.
int CQN_QNTLCView::InsertItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent, UINT index)
{
    if (!m_pTLC || !item)
        return 0;
    QNTreeElement* parentElement = ElementOf(parent);
    QNTreeElement* position = QNTE_FIRST;
    if (index > 0)
    {
        // With A, its child A1, and B, index 3 at the top level stops at B and inserts behind it;
        // index 2 stops at A1, which is no top-level element, and is refused.
        QNTreeElement* at = FirstElement(m_pTLC);
        for (UINT step = 1; at && step < index; ++step)
            at = NextPreOrder(at);
        // Linking after an element of another parent would break the tree: refused.
        const bool childOfParent =
            at && (parentElement ? at->pParent == parentElement : at->pParent && !at->pParent->pParent);
        // Covers an index past the end as well. A top-level element is recognised by its parent,
        // the root element, having no parent itself.
        if (!childOfParent)
            return 0;
        position = at;
    }
    bool linked = false;
    if (!LinkItem(item, parentElement ? parentElement : QNTE_ROOT, position, linked))
        return 0;
    InvalidateItems(FALSE);
    return linked ? 1 : 0;
}

// --- Removal -----------------------------------------------------------------------------------

void CQN_QNTLCView::RemoveItem(CQN_QNTLCViewItem* item, int keep, int silent)
{
    // Without keep, the elements of the branch are deleted and its items unbound, but the item
    // objects stay with the host. With keep, the element merely leaves the tree and the bindings
    // stay, so that LinkItem can put the same element back later. A silent removal is not followed
    // by a repaint.
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return;
    ForgetElementsIn(element);
    // Code that calls into the host notes this counter beforehand; a changed value afterwards
    // means that elements it holds may be gone.
    ++m_nRemovals;
    // The removal is reported: its listeners may delete the view.
    const CQNLifeToken::Watch watch(*this);
    if (!keep)
    {
        // Every item bound below goes unbound before its element returns to the pool, where it
        // would soon belong to another row.
        for (QNTreeElement* at = element; at; at = NextPreOrderWithin(at, element))
        {
            // The walk needs the elements, so it comes before their deletion.
            if (CQN_QNTLCViewItem* bound = ItemOf(at))
                bound->SetViewAnchor(nullptr);
        }
        item->SetViewAnchor(nullptr);
        if (IsLinked(element))
            m_pTLC->DeleteItem(element);
    }
    else if (IsLinked(element))
    {
        if (silent)
            m_pTLC->RemoveItem(element);
        else
            m_pTLC->DetachItem(element);
    }
    if (!silent && watch.GoesOn())
        InvalidateItems(FALSE);
}

// True means the branch went without interference. False means either that the view is gone, which
// the caller's own watch tells, or that a listener changed the tree, after which no element found
// earlier may be used.
bool CQN_QNTLCView::DeleteElementBranch(QNTreeElement* top, bool includeTop)
{
    // Leaves first, one element at a time, without recursion: the depth of a tree costs no stack.
    QNTreeElement* element = top;
    for (;;)
    {
        // For a top with the children A (child A1) and B the order is A1, A, B, top. After a
        // deletion the loop resumes at the parent, whose child count has gone down, and descends
        // again if children are left.
        if (element->nChildCount > 0)
        {
            element = FirstChild(element);
            continue;
        }
        // Reached once the children are gone; the top stays when only its children were to be
        // deleted.
        if (element == top && !includeTop)
            return true;
        // Read before the deletion, since the element cannot be asked afterwards.
        QNTreeElement* parent = element->pParent;
        const bool last = element == top;
        CQN_QNTLCViewItem* item = ItemOf(element);
        if (m_pCurrentElement == element)
            m_pCurrentElement = nullptr;
        if (m_pDropBefore == element)
            m_pDropBefore = nullptr;
        if (m_pDropAfter == element)
            m_pDropAfter = nullptr;
        if (item)
        {
            // Both directions are cut before the deletion is reported, so that a listener asking
            // for the item of this element doesn't get one that is about to be deleted.
            element->dwUserValue = 0;
            item->SetViewAnchor(nullptr);
        }
        // The report of this deletion reaches the list box's listeners, which may delete or insert
        // items themselves (through the view, or the control), or delete the list box and the
        // view: then `parent` may be gone.
        const CQNLifeToken::Watch watch(*this);
        const unsigned removals = ++m_nRemovals;
        const int count = m_pTLC->GetCount();
        m_pTLC->DeleteItem(element);
        if (!watch.GoesOn())
        {
            // Uses locals alone, because the members are gone; the item was already unbound and
            // would otherwise be lost.
            delete item;
            return false;
        }
        // Deletions through the view show in the counter, single insertions or deletions made
        // straight on the control show in the count. Exactly one element less and an unchanged
        // counter mean that the parent can still be used.
        const bool undisturbed = m_nRemovals == removals && m_pTLC && m_pTLC->GetCount() == count - 1;
        if (item)
        {
            // The drop aims hold the item's address and must lose it before the object goes.
            ForgetDropAim(item);
            delete item;
        }
        if (last || !undisturbed)
            return undisturbed;
        element = parent;
    }
}

// The item pointer is invalid afterwards, as are those of the items below it in the tree. An item
// bound to no element is left alone and stays with the caller.
void CQN_QNTLCView::DeleteItem(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return;
    if (!IsLinked(element))
    {
        // Kept aside by RemoveItem: its branch is not in the tree, so only the item goes.
        item->SetViewAnchor(nullptr);
        ForgetDropAim(item);
        delete item;
        return;
    }
    const CQNLifeToken::Watch watch(*this);
    // The answer isn't needed here: no element is used afterwards, and the watch settles whether
    // the view can repaint.
    DeleteElementBranch(element, true);
    if (watch.GoesOn())
        InvalidateItems(FALSE);
}

// The item itself stays, bound as before; the items below it are deleted as objects, not just
// taken out.
void CQN_QNTLCView::DeleteChildItems(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !IsLinked(element))
        return;
    const CQNLifeToken::Watch watch(*this);
    DeleteElementBranch(element, false);
    if (watch.GoesOn())
        InvalidateItems(TRUE);
}

// Walks in display order, so a selected element inside a closed folder stays unless the folder
// itself is selected and takes it along. Afterwards the element that followed the last deleted
// branch is selected, or the first one if none follows or a listener interfered.
void CQN_QNTLCView::DeleteSelectedItems()
{
    m_pCurrentElement = nullptr;
    if (!m_pTLC)
        return;
    QNTreeElement* follow = nullptr;
    bool deleted = false;
    const CQNLifeToken::Watch watch(*this);
    for (QNTreeElement* at = SkipHidden(FirstElement(m_pTLC)); at;)
    {
        if (!HasState(at, kSelected))
        {
            at = NextDisplayed(at);
            continue;
        }
        // What follows the branch is found before the branch goes; a selected element inside it
        // goes with it.
        follow = NextPreOrderSkipping(at);
        // Tells a deletion at the end of the tree, where follow is null, from a walk that found
        // nothing selected; both lead to the first element being selected.
        deleted = true;
        if (!DeleteElementBranch(at, true))
        {
            if (!watch.GoesOn())
                return;
            // A listener changed the tree: the element found ahead may be gone.
            follow = nullptr;
            break;
        }
        at = SkipHidden(follow);
    }
    if (!m_pTLC)
        return;
    // The new selection is reported too; its listeners may change the tree or delete the view.
    QNTreeElement* next = deleted && follow ? follow : FirstElement(m_pTLC);
    if (next)
    {
        // Both are noted again, because the selection below is reported and may lead to further
        // deletions or insertions.
        const unsigned removals = m_nRemovals;
        const int count = m_pTLC->GetCount();
        // The following element is selected straight through the control and becomes the current
        // one further down, after the checks; SelectElement sets the current element for the other
        // case itself.
        if (next == follow)
            m_pTLC->SelectItem(next);
        else if (!SelectElement(next, 1, 0))
            return;
        if (!watch.GoesOn() || !m_pTLC)
            return;
        // The element may be scrolled to only if the report of its selection left the tree as it
        // was.
        if (m_nRemovals == removals && m_pTLC->GetCount() == count)
        {
            // Opening its folders is reported and its rows are measured: the host may delete items
            // or the view there.
            if (m_pTLC->GetSafeHwnd())
                m_pTLC->EnsureVisible(next);
            if (!watch.GoesOn() || !m_pTLC)
                return;
            if (next == follow && m_nRemovals == removals)
                m_pCurrentElement = next;
        }
    }
    InvalidateItems(FALSE);
}

void CQN_QNTLCView::RemoveAllItems()
{
    static_cast<void>(RemoveEveryItem()); // the host's own call
}

// Empties the tree but leaves the item objects to the host, unlike DeleteEveryItem. False means
// that the view itself is gone.
CQNGoesOn CQN_QNTLCView::RemoveEveryItem()
{
    if (!m_pTLC)
        return true;
    for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at))
    {
        if (CQN_QNTLCViewItem* item = ItemOf(at))
            item->SetViewAnchor(nullptr);
    }
    ++m_nRemovals;
    // Before the deletion is reported, so that a listener calling back into the view finds no
    // pointer into the old tree.
    ForgetAllElements();
    // The removal is reported: its listeners may delete the view.
    const CQNLifeToken::Watch watch(*this);
    m_pTLC->DeleteAllItems();
    if (!watch.GoesOn())
        return false;
    InvalidateItems(FALSE);
    return true;
}

void CQN_QNTLCView::DeleteAllItems()
{
    static_cast<void>(DeleteEveryItem()); // the host's own call
}

// Items go first and elements second: the walk needs the elements while the items are deleted, and
// DeleteAllItems then finds elements that no longer name an item.
CQNGoesOn CQN_QNTLCView::DeleteEveryItem()
{
    if (!m_pTLC)
        return true;
    for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at))
    {
        if (CQN_QNTLCViewItem* item = ItemOf(at))
        {
            // Without this the control would report deletions of elements whose user value is the
            // address of a deleted object.
            at->dwUserValue = 0;
            item->SetViewAnchor(nullptr);
            delete item;
        }
    }
    ++m_nRemovals;
    ForgetAllElements();
    const CQNLifeToken::Watch watch(*this);
    m_pTLC->DeleteAllItems();
    if (!watch.GoesOn())
        return false;
    InvalidateItems(FALSE);
    // In the small-icon mode the cell spacing is checked again for the empty view, which may reach
    // the host; the watch then decides whether the view or merely its control went away.
    if (m_eViewMode == eQNTLCViewSmallIcons && !CheckIconSpacing())
        return watch.GoesOn();
    return true;
}

// --- Walking and finding -----------------------------------------------------------------------

CQN_QNTLCViewItem* CQN_QNTLCView::GetItem(int index)
{
    // The index counts from 0 in pre-order and includes hidden elements and those in closed
    // folders. The cost grows with the index, so a loop over the tree is better made with
    // GetNextItem.
    if (!m_pTLC || index < 0)
        return nullptr;
    QNTreeElement* at = FirstElement(m_pTLC);
    for (int step = 0; at && step < index; ++step)
        at = NextPreOrder(at);
    return ItemOf(at);
}

// Two questions in one: without an item the first one of the tree, with an item its first child.
// An unbound or childless item gives null.
CQN_QNTLCViewItem* CQN_QNTLCView::GetFirstItem(CQN_QNTLCViewItem* item)
{
    if (!m_pTLC)
        return nullptr;
    if (!item)
        return ItemOf(FirstElement(m_pTLC));
    QNTreeElement* element = ElementOf(item);
    return element && element->nChildCount > 0 ? ItemOf(FirstChild(element)) : nullptr;
}

// The last row of the open tree: closed folders are not entered, so this can differ from the last
// element in pre-order. The element may be hidden, which SelectListEnd checks for.
QNTreeElement* CQN_QNTLCView::InternGetLastItem()
{
    QNTreeElement* element = m_pTLC ? FirstElement(m_pTLC) : nullptr;
    if (!element)
        return nullptr;
    // The parent of the first element is the root element, whose last child is the last one at the
    // top level.
    element = LastChild(element->pParent);
    while (element->nChildCount > 0 && HasState(element, kExpanded))
        element = LastChild(element);
    return element;
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetLastItem()
{
    return ItemOf(InternGetLastItem());
}

// Steps through the tree whether folders are open or closed. An element kept out of the tree by
// RemoveItem has no neighbours, so it gives null.
QNTreeElement* CQN_QNTLCView::GetNextItem(QNTreeElement* element)
{
    return m_pTLC && IsLinked(element) ? NextPreOrder(element) : nullptr;
}

QNTreeElement* CQN_QNTLCView::GetPrevItem(QNTreeElement* element)
{
    return m_pTLC && IsLinked(element) ? PrevPreOrder(element) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetNextItem(CQN_QNTLCViewItem* item)
{
    return ItemOf(GetNextItem(ElementOf(item)));
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetPrevItem(CQN_QNTLCViewItem* item)
{
    return ItemOf(GetPrevItem(ElementOf(item)));
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetParentItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetParentItem);
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetNextSiblingItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetNextSiblingItem);
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetPrevSiblingItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetPrevSiblingItem);
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetFirstVisibleItem()
{
    if (!m_pTLC)
        return nullptr;
    // Rows of variable height are measured first, which asks the host: it may take the view away.
    const CHostWatch watch(*this);
    QNTreeElement* first = m_pTLC->GetFirstVisibleItem();
    return watch.GoesOn() ? ItemOf(first) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetNextVisibleItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetNextVisibleItem);
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetPrevVisibleItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetPrevVisibleItem);
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetFirstSelectedItem()
{
    return m_pTLC ? ItemOf(m_pTLC->GetFirstSelectedItem()) : nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetNextSelectedItem(CQN_QNTLCViewItem* item)
{
    return StepItem(m_pTLC, item, &CQNTreeListBaseV1_19::GetNextSelectedItem);
}

// Repairs the current element on the way: if it is missing or no longer selected, the first
// selected one takes its place. CloseSelectedFolders calls this for that effect.
CQN_QNTLCViewItem* CQN_QNTLCView::GetCurSelItem()
{
    if (!m_pTLC)
        return nullptr;
    if (!m_pCurrentElement || !HasState(m_pCurrentElement, kSelected))
        m_pCurrentElement = m_pTLC->GetFirstSelectedItem();
    return ItemOf(m_pCurrentElement);
}

// Unlike GetCurSelItem this changes nothing and doesn't fall back on another selected row.
CQN_QNTLCViewItem* CQN_QNTLCView::GetCurrentSelectedItem()
{
    return m_pTLC && m_pCurrentElement && HasState(m_pCurrentElement, kSelected) ? ItemOf(m_pCurrentElement) : nullptr;
}

// Sets just the pointer: no selection state changes, nothing is reported or repainted. The later
// queries ignore an element that isn't selected.
void CQN_QNTLCView::SetCurSelItem(QNTreeElement* element)
{
    m_pCurrentElement = element;
}

CQN_QNTLCViewItem* CQN_QNTLCView::GetItemFromPoint(POINT point)
{
    if (!m_pTLC)
        return nullptr;
    // The hit test measures rows and may report them, which asks the host: it may take the view away.
    const CHostWatch watch(*this);
    QNTreeElement* hit = m_pTLC->HitTest(point);
    return watch.GoesOn() ? ItemOf(hit) : nullptr;
}

// Answers the first match in tree order; the comparison is exact, upper and lower case included.
// The start item limits the search to what lies below it and isn't compared itself. Without
// recursion only one level of siblings is looked at.
CQN_QNTLCViewItem* CQN_QNTLCView::FindItemNamed(const char* name, CQN_QNTLCViewItem* start, int recursive)
{
    if (!m_pTLC || !name)
        return nullptr;
    QNTreeElement* top = start ? ElementOf(start) : nullptr;
    // A start that is in no tree must not turn into a search of the whole tree, which is what a
    // null top means below.
    if (start && !top)
        return nullptr;
    QNTreeElement* first = top ? (top->nChildCount > 0 ? FirstChild(top) : nullptr) : FirstElement(m_pTLC);
    for (QNTreeElement* at = first; at;)
    {
        CQN_QNTLCViewItem* item = ItemOf(at);
        if (item && item->GetItemName() == name)
            return item;
        if (recursive)
            at = top ? NextPreOrderWithin(at, top) : NextPreOrder(at);
        else
            at = NextSibling(at);
        // Without a start both are null at the end of the tree, so this one test ends both kinds
        // of search.
        if (at == top)
            break;
    }
    return nullptr;
}

// 0 stands for the first element and also for an item that isn't found; GetIndexOfItem tells the
// two apart with -1.
int CQN_QNTLCView::GetItemPosition(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return 0;
    int position = 0;
    for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at), ++position)
    {
        if (at == element)
            return position;
    }
    return 0;
}

// Compares the items bound to the elements rather than the item's own element. An element without
// an item ends the search with -1.
int CQN_QNTLCView::GetIndexOfItem(CQN_QNTLCViewItem* item)
{
    if (!m_pTLC || !item)
        return -1;
    int index = 0;
    for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at), ++index)
    {
        CQN_QNTLCViewItem* bound = ItemOf(at);
        if (!bound)
            return -1;
        if (bound == item)
            return index;
    }
    return -1;
}

// Looks at direct children only. Checked and unchecked are separate bits, so a child with neither
// counts for neither question: one checked, one unchecked and one unmarked child give 1 either
// way, with a total of 3. An unbound item gives -1 and a total of 0.
int CQN_QNTLCView::GetCount(CQN_QNTLCViewItem* item, int checked, int* total)
{
    if (total)
        *total = 0;
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return -1;
    const DWORD bit = checked ? kChecked : kUnchecked;
    int count = 0;
    int children = 0;
    for (QNTreeElement* child = element->nChildCount > 0 ? FirstChild(element) : nullptr; child;
         child = NextSibling(child))
    {
        ++children;
        if (HasState(child, bit))
            ++count;
    }
    if (total)
        *total = children;
    return count;
}

// Covers the whole tree, hidden elements and closed folders included; -1 means there is no
// control.
int CQN_QNTLCView::GetCheckCount()
{
    if (!m_pTLC)
        return -1;
    int count = 0;
    for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at))
    {
        if (HasState(at, kChecked))
            ++count;
    }
    return count;
}

// A row cut off at the lower edge counts as visible: a frame 100 high with rows of 30 goes 100,
// 70, 40, 10, -20 and gives 4.
int CQN_QNTLCView::GetNumVisibleItems()
{
    if (!m_pTLC)
        return -1;
    int budget = m_rcTreeListFrame.bottom - m_rcTreeListFrame.top;
    int count = 0;
    // Rows of variable height are measured by the host, which may delete items or the view meanwhile:
    // the count ends there.
    const CHostWatch watch(*this);
    QNTreeElement* at = m_pTLC->GetFirstVisibleItem();
    if (!watch.ItemsStay())
        return count;
    // Without a first visible row the count starts at the first element that is shown.
    if (!at)
        at = SkipHidden(FirstElement(m_pTLC));
    for (; at && budget > 0; at = m_pTLC->GetNextVisibleItem(at))
    {
        RECT rect{};
        if (!m_pTLC->GetItemRect(at, &rect, 0) || !watch.ItemsStay())
            break;
        ++count;
        // A row without height still counts once, and the walk must end.
        budget -= std::max(1, static_cast<int>(rect.bottom - rect.top));
    }
    return count;
}

int CQN_QNTLCView::HasChildren(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element ? m_pTLC->ItemHasChildren(element) : 0;
}

// An element without children answers 0 even if its expanded bit is set.
int CQN_QNTLCView::IsExpanded(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element && element->nChildCount > 0 && HasState(element, kExpanded) ? 1 : 0;
}

// --- States ------------------------------------------------------------------------------------

DWORD CQN_QNTLCView::GetItemFlags(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element ? m_pTLC->GetItemState(element) : 0;
}

int CQN_QNTLCView::GetSel(CQN_QNTLCViewItem* item)
{
    return (GetItemFlags(item) & kSelected) != 0 ? 1 : 0;
}

int CQN_QNTLCView::GetSel(int index)
{
    return GetSel(GetItem(index));
}

// Goes through GetCurSelItem, so asking may move the current element to the first selected one. -1
// means that nothing is selected.
int CQN_QNTLCView::GetCurSel()
{
    CQN_QNTLCViewItem* item = GetCurSelItem();
    return item ? GetItemPosition(item) : -1;
}

// Looks at the item's own state; a shown item inside a hidden or closed folder answers 0.
int CQN_QNTLCView::IsItemInvisible(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element && !HasState(element, kShown) ? 1 : 0;
}

int CQN_QNTLCView::IsItemInactive(CQN_QNTLCViewItem* item)
{
    return (GetItemFlags(item) & kInactive) != 0 ? 1 : 0;
}

// Answers the state bit itself, not 1, so callers should test for non-zero.
int CQN_QNTLCView::GetItemCheck(CQN_QNTLCViewItem* item)
{
    return static_cast<int>(GetItemFlags(item) & kChecked);
}

int CQN_QNTLCView::GetItemIndeterminate(CQN_QNTLCViewItem* item)
{
    return static_cast<int>(GetItemFlags(item) & kIndeterminate);
}

// The common path of the state setters below. An unbound item is ignored, and while redrawing is
// switched off the change is made without a repaint.
void CQN_QNTLCView::ModifyState(CQN_QNTLCViewItem* item, DWORD add, DWORD remove, bool repaint)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return;
    m_pTLC->ModifyItemState(element, add, remove, repaint && m_nRedraw ? 1 : 0);
}

// The show request is set in both directions and the shown bit alone tells them apart. Exactly 1
// asks for a repaint; another non-zero value doesn't.
void CQN_QNTLCView::SetItemInvisible(CQN_QNTLCViewItem* item, int hide, int repaint)
{
    if (hide)
        ModifyState(item, kShowRequest, kShown, repaint == 1);
    else
        ModifyState(item, kShowRequest | kShown, 0, repaint == 1);
}

void CQN_QNTLCView::SetItemInactive(CQN_QNTLCViewItem* item, int inactive)
{
    ModifyState(item, inactive ? kInactive : 0, inactive ? 0 : kInactive, true);
}

// The two bits are swapped in one change, so an item set here carries exactly one of them, which
// is what GetCount tells apart. The indeterminate bit is left as it is.
void CQN_QNTLCView::SetItemCheck(CQN_QNTLCViewItem* item, int checked)
{
    ModifyState(item, checked ? kChecked : kUnchecked, checked ? kUnchecked : kChecked, true);
}

void CQN_QNTLCView::SetItemIndeterminate(CQN_QNTLCViewItem* item, int indeterminate)
{
    ModifyState(item, indeterminate ? kIndeterminate : 0, indeterminate ? 0 : kIndeterminate, true);
}

// --- Selection by program ----------------------------------------------------------------------

CQNGoesOn CQN_QNTLCView::SelectElement(QNTreeElement* element, int select, int add)
{
    // False means that the view is gone and nothing else; a missing control or a deleted element
    // still answers true. Callers that hold elements must therefore also check for removals
    // themselves.
    if (!m_pTLC)
        return true;
    // Adding needs the multiple-selection style. Without it the request is treated as a plain
    // selection, whatever the caller asked.
    const bool adding = add && (m_dwStyle & QNTV_MULTIPLE_SELECTION) != 0;
    const int repaint = m_nRedraw ? 1 : 0;
    // No element means the whole tree: each shown, selected element is deselected by a nested
    // call, which has an element and so goes no deeper.
    if (!element)
    {
        // Without multiple selection each deselection is reported: the walk ends where the host took
        // the view or removed items.
        const unsigned removals = m_nRemovals;
        for (QNTreeElement* at = FirstElement(m_pTLC); at; at = NextPreOrder(at))
        {
            if (!ItemOf(at))
                break;
            if (HasState(at, kShown | kSelected))
            {
                if (!SelectElement(at, 0, 1))
                    return false;
                if (m_nRemovals != removals)
                    return true;
            }
        }
        if (select)
            m_pCurrentElement = nullptr;
        return true;
    }
    // The selection is reported: its listeners may delete items or the view.
    const CQNLifeToken::Watch watch(*this);
    const unsigned removals = m_nRemovals;
    if (adding)
        m_pTLC->ModifyItemState(element, select ? kSelected : 0, select ? 0 : kSelected, repaint);
    else
    {
        // The plain selection goes through the control's own selection, which may call the host;
        // hence the three checks that follow, for the view, the control and the element.
        m_pTLC->SelectItem(element);
        if (!watch.GoesOn())
            return false;
        if (!m_pTLC)
            return true;
        if (m_nRemovals != removals)
        {
            // The element may be among those removed, so it must not become the current one. The
            // view itself still exists, hence true.
            m_pCurrentElement = nullptr;
            return true;
        }
        // Deselecting in this branch first makes the element the control's selection and then
        // takes its selected bit away.
        if (!select)
            m_pTLC->ModifyItemState(element, 0, kSelected, repaint);
    }
    if (!watch.GoesOn())
        return false;
    if (!m_pTLC)
        return true;
    if (m_nRemovals != removals)
    {
        m_pCurrentElement = nullptr;
        return true;
    }
    if (!select)
    {
        // If the current element loses its selection, the first one still selected takes over, or
        // null if there is none.
        if (m_pCurrentElement == element)
            m_pCurrentElement = m_pTLC->GetFirstSelectedItem();
    }
    else
        m_pCurrentElement = element;
    return true;
}

// The answer is 0 in each case. A null or unbound item arrives in SelectElement as no element,
// which clears the selection instead of doing nothing.
int CQN_QNTLCView::SelectItem(CQN_QNTLCViewItem* item, int select, int add)
{
    // The host's own call: it knows what its handlers took away.
    static_cast<void>(SelectElement(ElementOf(item), select, add));
    return 0;
}

// An index outside the tree, such as -1, finds no item and so clears the selection. The answer is
// -1 in each case.
int CQN_QNTLCView::SetSel(int index, int select, int add)
{
    SelectItem(GetItem(index), select, add);
    return -1;
}

// The current element moves to the first one when selecting; when deselecting it stays, and the
// queries find it unselected.
void CQN_QNTLCView::SelectAll(int select, int check)
{
    if (!m_pTLC)
        return;
    QNTreeElement* first = FirstElement(m_pTLC);
    if (select)
        m_pCurrentElement = first;
    SelectAll(m_pTLC, first, select, check);
    InvalidateItems(FALSE);
}

// Covers the shown siblings from first on. Their children are reached only if the control has the
// QNTV_OWNERDRAW_FG style, and they get the selected bit without the check mark.
void CQN_QNTLCView::SelectAll(CQNTreeListBaseV1_19* control, QNTreeElement* first, int select, int check)
{
    if (!control || !first)
        return;
    const DWORD bits = kSelected | (check ? kChecked : 0);
    const bool descend = (control->GetStyleFlags() & QNTV_OWNERDRAW_FG) != 0;
    for (QNTreeElement* at = first; at; at = NextSibling(at))
    {
        if (!HasState(at, kShown))
            continue;
        // No repaint for the single element: the caller repaints once when the walk is over.
        control->ModifyItemState(at, select ? bits : 0, select ? 0 : bits, 0);
        if (descend && at->nChildCount > 0)
            SelectAllRecursive(control, FirstChild(at), select);
    }
}

// Hidden elements are included, unlike in SelectAll, which passes over a hidden element with its
// branch.
void CQN_QNTLCView::SelectAllRecursive(CQNTreeListBaseV1_19* control, QNTreeElement* element, int select)
{
    if (!control || !element)
        return;
    // The element, its following siblings and everything below them, walked without recursion.
    QNTreeElement* stop = element->pParent;
    // For the siblings A (children A1 and A2) and B under one parent the order is A, A1, A2, B;
    // behind B the climb arrives at the parent, and the walk ends.
    for (QNTreeElement* at = element; at && at != stop;)
    {
        control->ModifyItemState(at, select ? kSelected : 0, select ? 0 : kSelected, 0);
        if (at->nChildCount > 0)
        {
            at = FirstChild(at);
            continue;
        }
        // Climbs until there is a next sibling or the common parent is reached, so following
        // siblings of that parent are not touched.
        while (at != stop && !NextSibling(at))
            at = at->pParent;
        at = at == stop ? nullptr : NextSibling(at);
    }
}

// The end of the selection opposite the current element, from which an extension starts. With rows
// 3 to 6 selected, the current row 3 gives 6 and the current row 6 gives 3. The caller has checked
// the control.
QNTreeElement* CQN_QNTLCView::SelectionFarEnd()
{
    QNTreeElement* first = m_pTLC->GetFirstSelectedItem();
    if (!first)
        return nullptr;
    return first == m_pCurrentElement ? LastSelected(m_pTLC, first) : first;
}

void CQN_QNTLCView::SelectListEnd(int toEnd, int extend)
{
    if (!m_pTLC)
        return;
    QNTreeElement* target = toEnd ? InternGetLastItem() : FirstElement(m_pTLC);
    // A hidden end row is replaced by the nearest visible one, looking back from the end or
    // forward from the start.
    if (target && !HasState(target, kShown))
        target = toEnd ? m_pTLC->GetPrevVisibleItem(target) : m_pTLC->GetNextVisibleItem(target);
    if (!target)
        return;
    // Read before the current element and the selection change below, since it is worked out from
    // both.
    QNTreeElement* farEnd = extend ? SelectionFarEnd() : nullptr;
    m_pCurrentElement = target;
    // The selection is reported: its listeners may delete items or the view.
    const CHostWatch watch(*this);
    m_pTLC->SelectItem(target);
    if (!watch.ItemsStay())
        return;
    // Runs from the far end to the end of the list, so no stop test is needed: in a list of ten
    // with rows 3 to 5 selected and 5 current, extending to the end selects 3 to 9.
    for (QNTreeElement* at = farEnd; at; at = toEnd ? m_pTLC->GetNextVisibleItem(at) : m_pTLC->GetPrevVisibleItem(at))
        m_pTLC->ModifyItemState(at, kSelected, 0, 0);
    if (m_pTLC->GetSafeHwnd())
        m_pTLC->EnsureVisible(target);
    if (watch.GoesOn())
        InvalidateItems(FALSE);
}

// --- Keyboard selection ------------------------------------------------------------------------

QNTreeElement* CQN_QNTLCView::StepVisible(QNTreeElement* element, bool up, bool onlyFullscreen)
{
    // Steps on over rows whose item refuses selection in full-screen mode, if asked to. A row
    // without an item is accepted, and null means that the list ended first.
    QNTreeElement* at = up ? m_pTLC->GetPrevVisibleItem(element) : m_pTLC->GetNextVisibleItem(element);
    while (at && onlyFullscreen)
    {
        CQN_QNTLCViewItem* item = ItemOf(at);
        if (!item || item->SelectWhileFullscreen())
            break;
        at = up ? m_pTLC->GetPrevVisibleItem(at) : m_pTLC->GetNextVisibleItem(at);
    }
    return at;
}

// Moves the selection by one row and answers the newly current item. Null means that nothing can
// be reached in that direction, or that the host removed items or the view on the way.
CQN_QNTLCViewItem* CQN_QNTLCView::SelectNextItem(int up, int extend, int onlyFullscreenSelectable)
{
    if (!m_pTLC)
        return nullptr;
    QNTreeElement* first = m_pTLC->GetFirstSelectedItem();
    QNTreeElement* start = nullptr;
    if (first)
    {
        QNTreeElement* last = LastSelected(m_pTLC, first);
        // In a selection of several rows the step starts at the current end: with 2 to 5 selected
        // it starts at 2 if that is the current row, otherwise at 5.
        start = last != first && first != m_pCurrentElement ? last : first;
    }
    else
    {
        // With nothing selected the first row in view is the starting point, not the result: the
        // step still goes on from it.
        start = m_pTLC->GetFirstVisibleItem();
        if (!start)
            start = SkipHidden(FirstElement(m_pTLC));
    }
    if (!start)
        return nullptr;
    QNTreeElement* next = StepVisible(start, up != 0, onlyFullscreenSelectable != 0);
    if (!next)
        return nullptr;
    // Scrolling into view and the selection may reach the host, which may delete items or the view.
    const CHostWatch watch(*this);
    if (m_pTLC->GetSafeHwnd())
    {
        // Scrolling comes first. At the end of the list there is no further row, and the new one
        // itself is scrolled to.
        QNTreeElement* shown = next;
        // In the row modes one more row stays in view beyond the new one.
        if (m_eViewMode <= eQNTLCViewColumnsVariable)
        {
            if (QNTreeElement* further = up ? m_pTLC->GetPrevVisibleItem(next) : m_pTLC->GetNextVisibleItem(next))
                shown = further;
        }
        m_pTLC->EnsureVisible(shown);
        if (!watch.ItemsStay())
            return nullptr;
    }
    // Extending onto a row that is already selected shrinks the selection. With 3 to 5 selected
    // and 5 current, going up finds 4 selected and drops 5; going down adds 6. In full-screen mode
    // an extension is treated as a plain selection.
    if (!extend || onlyFullscreenSelectable)
    {
        m_pTLC->SelectItem(next);
        if (!watch.ItemsStay())
            return nullptr;
    }
    else if (HasState(next, kSelected))
        m_pTLC->ModifyItemState(start, 0, kSelected, 0);
    else
        m_pTLC->ModifyItemState(next, kSelected, 0, 0);
    m_pCurrentElement = next;
    InvalidateItems(FALSE);
    return ItemOf(next);
}

// In the cell modes a line is several elements away, so the step is counted in elements; in the
// other modes, or without a current element, this is the one-row step of SelectNextItem.
CQN_QNTLCViewItem* CQN_QNTLCView::SelectNextLine(int up, int extend, int onlyFullscreenSelectable)
{
    if (!m_pTLC)
        return nullptr;
    const bool cells = m_eViewMode == eQNTLCViewBigIcons || m_eViewMode == eQNTLCViewSmallIcons ||
                       m_eViewMode == eQNTLCViewBigIconsSmooth;
    if (!cells || !m_pCurrentElement)
        return SelectNextItem(up, onlyFullscreenSelectable ? 0 : extend, onlyFullscreenSelectable);
    // Small icons are stepped by the cells that fit the height, big icons by those that fit the
    // width: an area 500 wide with cells of 100 makes a line of 5 elements.
    int steps = 1;
    if (m_eViewMode == eQNTLCViewSmallIcons)
        steps = (m_rcItemArea.bottom - m_rcItemArea.top) / AtLeastOne(m_pTLC->GetCellSpacing().cy);
    else
        steps = (m_rcItemArea.right - m_rcItemArea.left) / AtLeastOne(m_rcBigIconCell.right - m_rcBigIconCell.left);
    QNTreeElement* at = m_pCurrentElement;
    for (int step = 0; at && step < steps; ++step)
        at = up ? m_pTLC->GetPrevVisibleItem(at) : m_pTLC->GetNextVisibleItem(at);
    // Fewer elements left than one line holds: the selection stays as it is.
    if (!at)
        return nullptr;
    CQN_QNTLCViewItem* item = ItemOf(at);
    // A row that refuses full-screen selection ends the attempt here; StepVisible would look for
    // another one.
    if (onlyFullscreenSelectable && item && !item->SelectWhileFullscreen())
        return nullptr;
    QNTreeElement* farEnd = extend ? SelectionFarEnd() : nullptr;
    const CHostWatch watch(*this);
    m_pTLC->SelectItem(at);
    if (!watch.ItemsStay())
        return nullptr;
    if (farEnd)
    {
        // From the far end of the previous selection towards the new element, both included.
        const bool forward = !up;
        for (QNTreeElement* walk = farEnd; walk;
             walk = forward ? m_pTLC->GetNextVisibleItem(walk) : m_pTLC->GetPrevVisibleItem(walk))
        {
            m_pTLC->ModifyItemState(walk, kSelected, 0, 0);
            // Ends at the new element, so that the extension doesn't run on to the end of the
            // list.
            if (walk == at)
                break;
        }
    }
    if (m_pTLC->GetSafeHwnd())
        m_pTLC->EnsureVisible(at);
    if (!watch.ItemsStay())
        return nullptr;
    // Set last, after the final check that the element is still there.
    m_pCurrentElement = at;
    InvalidateItems(FALSE);
    return item;
}

// Moves the start row's rectangle by a page, walks to the first row that reaches the moved place,
// scrolls it into view and selects it. Without a selected row there is nothing to start from.
void CQN_QNTLCView::ScrollSelectionPagewise(int forward, int extend)
{
    if (!m_pTLC)
        return;
    QNTreeElement* start = m_pCurrentElement && HasState(m_pCurrentElement, kSelected) ? m_pCurrentElement
                                                                                       : m_pTLC->GetFirstSelectedItem();
    if (!start)
        return;
    // Measuring rows of variable height asks the host, which may delete items or the view.
    const CHostWatch measuring(*this);
    RECT target{};
    if (!m_pTLC->GetItemRect(start, &target, 0) || !measuring.ItemsStay())
        return;
    const int orientation = m_pTLC->GetOrientation();
    // Orientations 1 and 8 page downwards; the others page sideways, the same division as in
    // ScrollListV and ScrollListH.
    const bool vertical = orientation == 1 || orientation == 8;
    if (vertical)
        OffsetRect(&target, 0,
                   PageShift(forward != 0, m_rcItemArea.bottom - m_rcItemArea.top, target.top, target.bottom));
    else
        OffsetRect(&target, PageShift(forward != 0, m_rcItemArea.right - m_rcItemArea.left, target.left, target.right),
                   0);
    // If the list ends before the goal, the last row that counted is the hit; if there was none,
    // the start row.
    QNTreeElement* hit = start;
    QNTreeElement* beyond = nullptr;
    for (QNTreeElement* at = start; at;)
    {
        at = forward ? m_pTLC->GetNextVisibleItem(at) : m_pTLC->GetPrevVisibleItem(at);
        if (!at)
            break;
        RECT rect{};
        if (!m_pTLC->GetItemRect(at, &rect, 0) || !measuring.ItemsStay())
            return;
        bool counts = true;
        int edge = 0;
        int goal = 0;
        if (vertical)
        {
            // With big icons several cells share a line, so only those at the start cell's left
            // edge count; the page move then stays in one column.
            counts = m_eViewMode != eQNTLCViewBigIcons || rect.left == target.left;
            edge = rect.top;
            goal = target.top;
        }
        else
        {
            counts = rect.top == target.top;
            edge = rect.left;
            goal = target.left;
        }
        if (!counts)
            continue;
        hit = at;
        // The first row at or beyond the goal wins: from a row at 40 moved forward by 300 the goal
        // is 340, and a row starting at 350 is taken if the one before it starts at 330.
        if (forward ? edge >= goal : edge <= goal)
        {
            beyond = forward ? m_pTLC->GetNextVisibleItem(at) : m_pTLC->GetPrevVisibleItem(at);
            break;
        }
    }
    // Selections and the scroll into view may reach the host, which may delete items or the view.
    const CHostWatch watch(*this);
    if (extend)
    {
        // If the row beyond the hit is already selected, along with others, the first call below
        // starts a new selection at the start row; otherwise the rows are added to the present
        // selection.
        const bool addFirst = !beyond || !HasState(beyond, kSelected) || m_pTLC->GetSelectedCount() == 1;
        bool firstAddition = true;
        for (QNTreeElement* at = start; at && at != hit;
             at = forward ? m_pTLC->GetNextVisibleItem(at) : m_pTLC->GetPrevVisibleItem(at))
        {
            if (!SelectElement(at, 1, firstAddition ? (addFirst ? 1 : 0) : 1) || !watch.ItemsStay())
                return;
            firstAddition = false;
        }
    }
    if (m_pTLC->GetSafeHwnd())
        m_pTLC->EnsureVisible(hit);
    if (!watch.ItemsStay())
        return;
    // Selected last, so that the hit and not a row on the way ends as the current element.
    if (SelectElement(hit, 1, extend))
        InvalidateItems(FALSE);
}

void CQN_QNTLCView::ScrollListV(int down)
{
    if (!m_pTLC)
        return;
    const int orientation = m_pTLC->GetOrientation();
    // These two orientations scroll vertically; in the others the call does nothing, and
    // ScrollListH takes 2 and 4.
    if (orientation != 1 && orientation != 8)
        return;
    ScrollListBy(down != 0, true);
}

void CQN_QNTLCView::ScrollListH(int right)
{
    if (!m_pTLC)
        return;
    const int orientation = m_pTLC->GetOrientation();
    if (orientation != 2 && orientation != 4)
        return;
    ScrollListBy(right != 0, false);
}

// The two directions differ: backward brings in the one row before the first visible one, forward
// goes on by about a page of rows.
void CQN_QNTLCView::ScrollListBy(bool forward, bool vertical)
{
    // Measuring rows of variable height and opening folders ask the host, which may delete items or
    // the view.
    const CHostWatch watch(*this);
    QNTreeElement* first = m_pTLC->GetFirstVisibleItem();
    if (!watch.ItemsStay())
        return;
    if (!first)
        first = SkipHidden(FirstElement(m_pTLC));
    if (!first)
        return;
    QNTreeElement* target = nullptr;
    if (!forward)
        target = m_pTLC->GetPrevVisibleItem(first);
    else
    {
        // Consume the item area with the rows' extents, each row counted once by its far edge. The
        // page is the control's own item area, which is what it scrolls by; the view's rectangle
        // stands in only before the control has laid itself out.
        RECT page = m_rcItemArea;
        RECT laidOut{};
        m_pTLC->GetLayoutRect(3, &laidOut);
        if (!IsRectEmpty(&laidOut))
            page = laidOut;
        int budget = vertical ? page.bottom - page.top : page.right - page.left;
        RECT rect{};
        if (!m_pTLC->GetItemRect(first, &rect, 0) || !watch.ItemsStay())
            return;
        // Starts at the near edge of the first row, so that this row uses up its full extent.
        int lastEdge = vertical ? rect.top : rect.left;
        QNTreeElement* at = first;
        while (at && budget > 0)
        {
            if (!m_pTLC->GetItemRect(at, &rect, 0) || !watch.ItemsStay())
                return;
            const int edge = vertical ? rect.bottom : rect.right;
            if (edge > lastEdge)
            {
                budget -= edge - lastEdge;
                lastEdge = edge;
            }
            QNTreeElement* next = m_pTLC->GetNextVisibleItem(at);
            if (!next)
                break;
            at = next;
        }
        // The loop leaves at one row behind the one that used up the page. With a page of 100 and
        // rows of 30, row 3 brings the budget to -20, at is row 4 and the target is row 5, or row
        // 4 if the list ends there.
        target = at ? m_pTLC->GetNextVisibleItem(at) : nullptr;
        if (!target)
            target = at;
    }
    if (target && m_pTLC->GetSafeHwnd())
        m_pTLC->EnsureVisible(target);
    if (watch.GoesOn())
        InvalidateItems(FALSE);
}

// --- Forwarders to the control -----------------------------------------------------------------

int CQN_QNTLCView::EnsureVisible(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element && m_pTLC->GetSafeHwnd() ? m_pTLC->EnsureVisible(element) : 0;
}

int CQN_QNTLCView::EnsureVisibleEx(CQN_QNTLCViewItem* item, int smooth)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element && m_pTLC->GetSafeHwnd() ? m_pTLC->EnsureVisibleEx(element, smooth) : 0;
}

int CQN_QNTLCView::SelectSetFirstVisible(CQN_QNTLCViewItem* item)
{
    QNTreeElement* element = ElementOf(item);
    return m_pTLC && element && m_pTLC->GetSafeHwnd() ? m_pTLC->SetFirstVisibleItem(element) : 0;
}

// The item is not looked at: the whole item area is marked, for the reason given in
// InvalidateItems.
void CQN_QNTLCView::RedrawItem(CQN_QNTLCViewItem*)
{
    InvalidateItems(FALSE);
}

void CQN_QNTLCView::InvalidateItemSize(CQN_QNTLCViewItem* item)
{
    if (m_pTLC && m_pTLC->GetSafeHwnd())
        m_pTLC->InvalidateItemSize(ElementOf(item));
}

// The control answers in its own coordinates; the corner of the item area is added to give the
// view's. A row at 0,20 in an area at 5,50 is answered at 5,70.
int CQN_QNTLCView::GetItemRect(CQN_QNTLCViewItem* item, RECT* rect)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element || !rect)
        return 0;
    // Measuring the row asks the host, which may take the item or the view away (the control answers
    // for the item).
    const CHostWatch watch(*this);
    if (!m_pTLC->GetItemRect(element, rect, 0) || !watch.GoesOn())
        return 0;
    OffsetRect(rect, m_rcItemArea.left, m_rcItemArea.top);
    return 1;
}

// --- Expansion ---------------------------------------------------------------------------------

void CQN_QNTLCView::ExpandItem(CQN_QNTLCViewItem* item, int expand, int recursive)
{
    if (!m_pTLC)
        return;
    const UINT code = expand ? TVE_EXPAND : TVE_COLLAPSE;
    // An unbound item does nothing. No item at all means the whole tree, and then only if the
    // recursive form is asked for.
    if (item)
    {
        if (QNTreeElement* element = ElementOf(item))
            m_pTLC->ExpandRecursive(element, code, recursive);
    }
    else if (recursive)
        m_pTLC->ExpandRecursive(QNTE_ROOT, code, 1);
}

// Works on the whole tree; the item given is not used. The wait cursor lasts until the operation
// returns.
void CQN_QNTLCView::OpenOrCloseAllFolders(int open, CQN_QNTLCViewItem*)
{
    if (!m_pTLC)
        return;
    CWaitCursor wait;
    const CQNLifeToken::Watch watch(*this);
    const unsigned removals = m_nRemovals;
    m_pTLC->ExpandRecursive(QNTE_ROOT, open ? TVE_EXPAND : TVE_COLLAPSE, 1);
    // The host answers each folder's report, and may delete the view or items there.
    if (!watch.GoesOn() || !m_pTLC)
        return;
    // The pointer may name a deleted element, and has to be dropped before the parent query below
    // reads it.
    if (m_nRemovals != removals)
        m_pCurrentElement = nullptr;
    // A current element below the top level may now lie in a closed folder, so the first selected
    // element takes over; this happens after opening too.
    if (m_pCurrentElement && m_pTLC->GetParentItem(m_pCurrentElement))
        m_pCurrentElement = m_pTLC->GetFirstSelectedItem();
}

// Closes the current element if it is an open folder, otherwise the folder that contains it, and
// selects what was closed. For a closed or childless element at the top level the first element is
// selected instead.
void CQN_QNTLCView::CloseSelectedFolders()
{
    if (!m_pTLC)
        return;
    // Called for its effect on m_pCurrentElement, which then is a selected element or null.
    GetCurSelItem();
    QNTreeElement* element = m_pCurrentElement;
    if (!element)
        return;
    QNTreeElement* folder =
        element->nChildCount > 0 && HasState(element, kExpanded) ? element : m_pTLC->GetParentItem(element);
    if (folder)
    {
        // The collapse is reported: its listeners may delete the folder or the view.
        const CHostWatch watch(*this);
        m_pTLC->Expand(folder, TVE_COLLAPSE);
        if (watch.ItemsStay())
            static_cast<void>(SelectElement(folder, 1, 0));
    }
    else if (QNTreeElement* first = FirstElement(m_pTLC))
        static_cast<void>(SelectElement(first, 1, 0));
}

// --- Label editing -----------------------------------------------------------------------------

CQN_LabelDlg* CQN_QNTLCView::EditLabel(CQN_QNTLCViewItem* item, int column)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element)
        return nullptr;
    // Editing one row: every other selection goes first.
    SelectAll(m_pTLC, FirstElement(m_pTLC), 0, 0);
    if (m_pTLC->GetSafeHwnd())
    {
        // Opening folders and the paint reach the host, which may delete the item or the view.
        const CHostWatch watch(*this);
        m_pTLC->EnsureVisible(element);
        // Painting now brings the item's stored text rectangle up to date after the scroll;
        // EditLabelRect places the edit box by it.
        if (watch.ItemsStay())
            m_pTLC->UpdateWindow();
        if (!watch.ItemsStay())
            return nullptr;
    }
    RECT rect{};
    CString text;
    if (!EditLabelRect(item, column, rect, text))
        return nullptr;
    // Noted only when an edit box is really about to open.
    m_nEditLabelColumn = column;
    return m_pTLC->EditLabel(element, text, &rect);
}

// Works out where the edit box goes and what it starts with. Columns 0 and 1 edit the item's name
// at its last drawn place, higher ones the column's text; with big icons it is the name in each
// case.
bool CQN_QNTLCView::EditLabelRect(CQN_QNTLCViewItem* item, int column, RECT& rect, CString& text)
{
    rect = RECT{0, 0, 0, 0};
    // Measuring the row may take it (and the view) away.
    const CHostWatch watch(*this);
    if (!GetItemRect(item, &rect) || !watch.GoesOn())
        return false;
    text = item->GetItemName();
    if (m_eViewMode != eQNTLCViewBigIcons)
    {
        if (column <= 1)
            rect.left = item->GetTextRect().left;
        else
        {
            char buffer[260] = {};
            item->GetColumnString(column, buffer, static_cast<int>(sizeof(buffer)));
            text = buffer;
            RECT columnRect{};
            if (ColumnRectOfKey(column, &columnRect))
            {
                // The item area's offset is taken out again and the column's left edge added: an
                // item and an area both at 5 with a column at 120 give 120, and a column width of
                // 80 gives a right edge of 200.
                rect.left = rect.left - m_rcItemArea.left + columnRect.left;
                rect.right = rect.left + (columnRect.right - columnRect.left);
            }
            const SIZE extent = GetCurrentMinTextExtend(text, DT_SINGLELINE);
            // A measured text sets the width in place of the column: 42 pixels from a left edge of
            // 120 end at 120 + 42 + 5 = 167. If nothing was measured, the column's width stays.
            if (extent.cx > 0)
                rect.right = rect.left + extent.cx + 5;
            rect.bottom = rect.top + 20;
        }
    }
    // In both big-icon modes the box starts at the height of the name instead of at the top of the
    // cell.
    if (m_eViewMode == eQNTLCViewBigIcons || m_eViewMode == eQNTLCViewBigIconsSmooth)
        rect.top = item->GetTextRect().top;
    return true;
}

// The key is the value stored in the header item, not its index, so it still finds the column
// after others were moved or inserted. The first item with the key counts.
bool CQN_QNTLCView::ColumnRectOfKey(int key, RECT* rect)
{
    CHeadCtrlBase* header = m_pTLC ? m_pTLC->GetHeaderCtrl() : nullptr;
    if (!header || !header->GetSafeHwnd())
        return false;
    const int count = header->GetItemCount();
    for (int index = 0; index < count; ++index)
    {
        HDITEMA item{};
        item.mask = HDI_LPARAM;
        if (!header->GetItem(index, &item) || item.lParam != key)
            continue;
        return header->GetItemRect(index, rect) != FALSE;
    }
    return false;
}

// --- Check boxes -------------------------------------------------------------------------------

void CQN_QNTLCView::ResetCheckboxes()
{
    // The view owns these icons. Each handle is cleared after its icon is destroyed, so a second
    // call doesn't destroy it again.
    for (SCheckBoxMode& mode : m_CheckBoxes)
    {
        for (HICON& icon : mode.icons)
        {
            if (icon)
                ::DestroyIcon(icon);
            icon = nullptr;
        }
        mode.box = {0, 0, 0, 0};
        mode.anchor = eQNTLCAnchorCentre;
    }
    m_eCheckBoxType = eQNTLCNoCheckBoxes;
}

// Needs a list of at least two images; a third is optional. Another list, or the type for no
// boxes, removes the check boxes from all modes. A mode out of range changes nothing at all, not
// even when switching off.
void CQN_QNTLCView::EnableCheckboxes(TQNTLCViewCheckBoxType type, CImageList* images, int mode, POINT point, int anchor)
{
    if (mode < 0 || mode >= eQNTLCViewModeCount)
        return;
    if (type != eQNTLCNoCheckBoxes && images && images->GetSafeHandle() && images->GetImageCount() >= 2)
    {
        IMAGEINFO info{};
        images->GetImageInfo(0, &info);
        const SIZE box{info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
        const RECT placed = PlaceCheckBox(point, box, anchor);
        // The first call after a reset fills all view modes, so that each one has icons; later
        // calls change just the given mode.
        const bool all = m_eCheckBoxType == eQNTLCNoCheckBoxes;
        for (int index = 0; index < eQNTLCViewModeCount; ++index)
        {
            if (!all && index != mode)
                continue;
            SCheckBoxMode& entry = m_CheckBoxes[index];
            for (int image = 0; image < 3; ++image)
            {
                if (entry.icons[image])
                    ::DestroyIcon(entry.icons[image]);
                // ExtractIcon makes a new icon that the caller must destroy. Each mode gets its
                // own, so replacing one mode's icons leaves the others valid.
                entry.icons[image] = image < images->GetImageCount() ? images->ExtractIcon(image) : nullptr;
            }
            entry.box = placed;
            entry.anchor = anchor;
        }
        m_eCheckBoxType = type;
    }
    else
        ResetCheckboxes();
    InvalidateItems(FALSE);
}

void CQN_QNTLCView::EnableCheckboxes(int on, CImageList* images, int mode, POINT point, int anchor)
{
    EnableCheckboxes(on ? eQNTLCCheckBoxes : eQNTLCNoCheckBoxes, images, mode, point, anchor);
}

// The point is brought into the row's own system, then tested against the box placed at its anchor
// in the row.
int CQN_QNTLCView::ClickOnCheckbox(CQN_QNTLCViewItem* item, POINT point)
{
    QNTreeElement* element = ElementOf(item);
    if (!m_pTLC || !element || !CheckboxEnabled())
        return 0;
    const SCheckBoxMode& entry = m_CheckBoxes[m_eViewMode];
    const int depth = Depth(element) + ((m_pTLC->GetStyleFlags() & QNTV_TVS_LINESATROOT) != 0 ? 1 : 0);
    // With a depth of 1, lines at the root, an indent of 16 and the item area at x 5, this takes 5
    // + 2 * 16 = 37 off the point.
    point.x -= m_rcItemArea.left + depth * m_nChildIndent;
    point.y -= m_rcItemArea.top;
    RECT rect{};
    // Measuring the row asks the host, which may take the item or the view away (the control answers
    // for the item).
    const CHostWatch watch(*this);
    if (!m_pTLC->GetItemRect(element, &rect, 0) || !watch.GoesOn())
        return 0;
    // The indent has already been taken off the point, so the row counts from 0 here.
    rect.left = 0;
    const POINT anchor = CheckBoxAnchor(rect, entry.anchor);
    RECT box = entry.box;
    OffsetRect(&box, anchor.x, anchor.y);
    return PtInRect(&box, point) ? 1 : 0;
}

void CQN_QNTLCView::GetCheckBoxRect(RECT* rect)
{
    if (rect)
        *rect = m_CheckBoxes[m_eViewMode].box;
}

// --- Parent buttons ----------------------------------------------------------------------------

void CQN_QNTLCView::EnableParentbuttons(int on, CImageList* images)
{
    static_cast<void>(ChangeParentButtons(on, images)); // the host's own call
}

// Switching on with a list of two images replaces the icons; with no list it turns the style back
// on if earlier icons exist; with an unusable list it turns the buttons off. False means that the
// host took the view away.
CQNGoesOn CQN_QNTLCView::ChangeParentButtons(int on, CImageList* images)
{
    if (!on)
        m_dwStyle &= ~kParentButtonStyle;
    else if (images && images->GetSafeHandle() && images->GetImageCount() >= 2)
    {
        for (int image = 0; image < 2; ++image)
        {
            if (m_hParentButtonIcons[image])
                ::DestroyIcon(m_hParentButtonIcons[image]);
            m_hParentButtonIcons[image] = images->ExtractIcon(image);
        }
        m_dwStyle |= kParentButtonStyle;
        IMAGEINFO info{};
        images->GetImageInfo(0, &info);
        const SIZE size{info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top};
        // The indent comes first, because the button rectangle below is worked out from the final
        // value.
        const int indent = ParentButtonIndent(m_nChildIndent, size.cx);
        if (indent != m_nChildIndent)
            SetChildIndent(indent);
        m_rcParentButton = ParentButtonRect(size, m_nChildIndent);
    }
    else if (images)
        m_dwStyle &= ~kParentButtonStyle;
    else if (m_hParentButtonIcons[0] && m_hParentButtonIcons[1])
        m_dwStyle |= kParentButtonStyle;
    // The mode applied again is reported to the host, which may take the view away there.
    if (!ChangeViewMode(m_eViewMode))
        return false;
    InvalidateItems(FALSE);
    return true;
}

void CQN_QNTLCView::EnableParentbuttons(int on, CQN_DIBBase* picture, const RECT* collapsed, const RECT* expanded)
{
    static_cast<void>(ChangeParentButtons(on, picture, collapsed, expanded)); // the host's own call
}

CQNGoesOn CQN_QNTLCView::ChangeParentButtons(int on, CQN_DIBBase* picture, const RECT* collapsed,
                                             const RECT* expanded)
{
    // A picture that gives no two buttons leaves an empty list, which turns the buttons off.
    CImageList images;
    if (on)
        BuildParentButtonImages(picture, collapsed, expanded, images);
    // The list may end with this call: the view keeps icons extracted from it, not the list.
    return ChangeParentButtons(on, &images);
}

// Draws both buttons side by side into one strip and hands that to the image list. False leaves
// the list without two images, which ChangeParentButtons takes as switching off.
bool CQN_QNTLCView::BuildParentButtonImages(CQN_DIBBase* picture, const RECT* collapsed, const RECT* expanded,
                                            CImageList& images)
{
    if (!picture || picture->IsEmpty() || !collapsed || !expanded)
        return false;
    const int pictureWidth = picture->GetWidth();
    const int pictureHeight = picture->GetHeight();
    // The rectangles come from skin files and address the picture's rows directly.
    auto inside = [&](const RECT& rect) {
        // The right and bottom edges may equal the picture's size, since they are exclusive. The
        // last two tests keep out empty rectangles, so width and height below are at least 1.
        return rect.left >= 0 && rect.top >= 0 && rect.right <= pictureWidth && rect.bottom <= pictureHeight &&
               rect.right > rect.left && rect.bottom > rect.top;
    };
    if (!inside(*collapsed) || !inside(*expanded))
        return false;
    const int width = collapsed->right - collapsed->left;
    const int height = collapsed->bottom - collapsed->top;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // Buttons 9 pixels wide make a strip of 18, with the collapsed one at 0 and the expanded one
    // at 9.
    info.bmiHeader.biWidth = 2 * width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    CBitmap strip;
    if (!strip.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)))
        return false;
    {
        // The block ends the selection before images.Add, because an image list cannot take a
        // bitmap that is still selected into a device context.
        CSelectObject select(dc, &strip);
        picture->Draw(&dc, 0, 0, width, height, collapsed->left, collapsed->top, width, height, SRCCOPY, 255);
        // Both images of a list have one size, so the expanded button is drawn scaled to the size
        // of the collapsed one.
        picture->Draw(&dc, width, 0, width, height, expanded->left, expanded->top, expanded->right - expanded->left,
                      expanded->bottom - expanded->top, SRCCOPY, 255);
    }
    if (!images.Create(width, height, ILC_COLOR24, 2, 0))
        return false;
    // The list cuts the strip into images of its own width, so one call adds both.
    images.Add(&strip, static_cast<CBitmap*>(nullptr));
    return images.GetImageCount() >= 2;
}

// --- Drop marks --------------------------------------------------------------------------------

void CQN_QNTLCView::MarkDropInterspace(CQN_QNTLCViewItem* before, CQN_QNTLCViewItem* after)
{
    // Elements are kept here, not items, so the marks are cleared with their branch by
    // ForgetElementsIn. Passing null for both takes the mark away.
    m_pDropBefore = ElementOf(before);
    m_pDropAfter = ElementOf(after);
    InvalidateItems(FALSE);
}

// Each call adds one more aim, and null removes them all. The entries are item addresses, which is
// why the deleting operations call ForgetDropAim before an item goes.
void CQN_QNTLCView::MarkDropAim(CQN_QNTLCViewItem* item)
{
    if (item)
    {
        m_DropAimItems.Add(item);
        InvalidateItems(FALSE);
    }
    else if (m_DropAimItems.GetSize() > 0)
    {
        m_DropAimItems.RemoveAll();
        InvalidateItems(FALSE);
    }
}
