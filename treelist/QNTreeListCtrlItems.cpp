// The element operations of CQNTreeListCtrl: linking, deletion, navigation, element data and state,
// selection, expansion and sorting.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "QNTreeListCtrl.h"
#include "detail/QNTreeListRegistry.h"
#include "detail/QNTreeElementList.h"
#include "detail/QNTreeMergeSort.h"

using namespace qnlibs::treelist;

namespace
{
// A handle argument is either null, one of four reserved values that carry no element, or the
// address of an element. Telling these apart before any member is read is what keeps a reserved
// value from being dereferenced.
enum class Handle
{
    None,
    Root,
    First,
    Last,
    Sort,
    Element,
};

// The reserved handles in both forms: TVI_ROOT to TVI_SORT of a 64-bit build and 0xFFFF0000 to
// 0xFFFF0003 with the upper bits zero.
Handle Classify(const QNTreeElement* element)
{
    if (!element)
        return Handle::None;
    const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(element);
    // The four reserved values of one form differ in their two lowest bits, so clearing these
    // leaves one base to compare with. For example 0xFFFF0002 becomes 0xFFFF0000, which matches,
    // and its low bits 2 then select Last in the switch.
    const ULONG_PTR low = value & ~ULONG_PTR(3);
    if (low != 0xFFFF0000u && low != reinterpret_cast<ULONG_PTR>(TVI_ROOT))
        return Handle::Element;
    switch (value & 3)
    {
    case 0:
        return Handle::Root;
    case 1:
        return Handle::First;
    case 2:
        return Handle::Last;
    default:
        return Handle::Sort;
    }
}

// Reduces a comparison result to -1, 0 or 1, so that the sorts can multiply it by a direction of
// -1 without overflow, which negating INT_MIN would cause. For -7 it computes 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Children of an element in a vector, and back into its list in the vector's order.
void CollectChildren(QNTreeElement* parent, std::vector<QNTreeElement*>& children)
{
    children.clear();
    children.reserve(static_cast<size_t>(parent->nChildCount));
    for (QNTreeElement* child = FirstChild(parent); child; child = NextSibling(child))
        children.push_back(child);
}

// The vector must hold the full set of children before this runs, because the emptied header no
// longer leads to them. The pParent links stay as they are: the children change their order, not
// their parent.
void RelinkChildren(QNTreeElement* parent, const std::vector<QNTreeElement*>& children)
{
    QNTreeNode* header = ChildHeader(parent);
    ListMakeEmpty(header, parent->nChildCount);
    for (QNTreeElement* child : children)
        ListAddTail(header, AsNode(child), parent->nChildCount);
}
} // namespace

// --- Arguments ---------------------------------------------------------------------------------

QNTreeElement* CQNTreeListCtrl::RequireElement(QNTreeElement* element)
{
    // Judged by the value alone, with nothing read at the address. A caller that gets null back
    // finds E_POINTER already pushed and need not report the error again.
    if (Classify(element) == Handle::Element)
        return element;
    PushError(E_POINTER);
    return nullptr;
}

// Null and the root handle both stand for the control's own root, so callers can leave the parent
// out. The First and Last handles are positions, not parents, and end in the default case with
// E_POINTER.
QNTreeElement* CQNTreeListCtrl::ResolveParent(QNTreeElement* parent)
{
    switch (Classify(parent))
    {
    case Handle::None:
    case Handle::Root:
        return m_pRoot.get();
    case Handle::Element:
        return parent;
    case Handle::Sort:
        PushError(E_INVALIDARG);
        return nullptr;
    default:
        PushError(E_POINTER);
        return nullptr;
    }
}

// Both refusals come before the first change, so on false the lists, the counts and the element
// are as they were. The control's m_nCount is left to the callers, which raise it after success.
bool CQNTreeListCtrl::LinkElement(QNTreeElement* element, QNTreeElement* parent, QNTreeElement* after)
{
    const Handle position = Classify(after);
    // An element given as the position must be a child of the same parent. Otherwise the new node
    // would be spliced into one parent's list while another parent's child count was raised.
    if (position == Handle::Sort || position == Handle::Root ||
        (position == Handle::Element && after->pParent != parent))
    {
        PushError(E_INVALIDARG);
        return false;
    }
    // An element cannot go below itself: the subtree would leave the tree.
    if (InBranch(parent, element))
    {
        PushError(E_INVALIDARG);
        return false;
    }
    QNTreeNode* header = ChildHeader(parent);
    // A null position is neither First nor Element and so takes the last branch: like the Last
    // handle, it appends at the end.
    if (position == Handle::First)
        ListAddHead(header, AsNode(element), parent->nChildCount);
    else if (position == Handle::Element)
        ListInsertAfter(header, AsNode(element), AsNode(after), parent->nChildCount);
    else
        ListAddTail(header, AsNode(element), parent->nChildCount);
    element->pParent = parent;
    RowsEnter(element);
    return true;
}

// The element must be linked, as its parent is read here. Watches and rows are told while the
// links still stand, and the links are cleared last. m_nCount drops by one however many elements
// hang below; InsertExistingItem adds the same one back when a removed branch returns.
void CQNTreeListCtrl::UnlinkElement(QNTreeElement* element)
{
    TellWatchesElementLeft(element);
    RowsLeave(element);
    ListRemove(AsNode(element), element->pParent->nChildCount);
    element->pParent = nullptr;
    element->pNext = nullptr;
    element->pPrev = nullptr;
    --m_nCount;
}

// --- Removal watches ---------------------------------------------------------------------------

CQNTreeListCtrl::CRemovalWatch::CRemovalWatch(CQNTreeListCtrl& control)
    : m_control(control), m_pNext(control.m_pRemovalWatches), m_bHadWindow(control.m_hWnd != nullptr)
{
    // The new watch goes to the head of a list linked through the watches themselves, so
    // registering it needs no allocation. The list holds bare pointers; the destructor has to take
    // the watch out again, and the control must still exist then.
    control.m_pRemovalWatches = this;
}

CQNTreeListCtrl::CRemovalWatch::~CRemovalWatch()
{
    // The walk holds the address of the link rather than the watch, so the head and a middle entry
    // are unhooked by the same assignment. A watch can therefore end in any order, not just as the
    // newest one.
    for (CRemovalWatch** link = &m_control.m_pRemovalWatches; *link; link = &(*link)->m_pNext)
    {
        if (*link == this)
        {
            *link = m_pNext;
            break;
        }
    }
}

// Addresses are recorded, so a caller that holds a watch can learn that an element is gone without
// reading the element. With no watch registered the branch is not walked at all.
void CQNTreeListCtrl::TellWatchesElementLeft(const QNTreeElement* element)
{
    if (!m_pRemovalWatches)
        return;
    // The branch goes with its top: every element of it is out of the tree.
    auto* top = const_cast<QNTreeElement*>(element);
    for (QNTreeElement* at = top; at; at = NextPreOrder(at, top, true))
    {
        for (CRemovalWatch* watch = m_pRemovalWatches; watch; watch = watch->m_pNext)
            watch->m_gone.insert(at);
    }
    TellWatchesRowsLeft();
}

void CQNTreeListCtrl::TellWatchesRowsLeft()
{
    for (CRemovalWatch* watch = m_pRemovalWatches; watch; watch = watch->m_pNext)
        watch->m_bRowsLeft = true;
}

// The order matters: the bookkeeping reads the element's state and the unlinking reads its parent,
// both of which need the element alive, so its storage is released last. The children must be gone
// before; FreeSubtree sees to that by working upwards from the leaves.
void CQNTreeListCtrl::FreeElement(QNTreeElement* element, bool counted)
{
    NoteElementFreed(element, counted);
    UnlinkElement(element);
    QNTreeListManager::ReleaseTreeElement(element);
}

// Frees what lies below the element but not the element itself, which lets it empty the root and
// also serve a collapse that keeps its element.
void CQNTreeListCtrl::FreeSubtree(QNTreeElement* top)
{
    // DeleteItem compares this counter before and after a call that may reach the host, to learn
    // whether elements were removed meanwhile.
    ++m_nRemovals;
    // The selection counts only elements of the tree and of detached branches.
    const bool counted = InSelectionDomain(top);
    // Down to a leaf, free it, back up to its parent: each element is passed twice at most, and the
    // depth of the tree costs no stack.
    QNTreeElement* element = top;
    for (;;)
    {
        // Each freed child lowers its parent's count, and this is what ends the loop. With
        // children A (holding A1) and B it goes down to A1 and frees it, returns to the now empty
        // A and frees it, then takes B, and stops at the top with a count of 0.
        if (element->nChildCount > 0)
        {
            element = FirstChild(element);
            continue;
        }
        if (element == top)
            return;
        // Read before the element is freed, since unlinking clears the field and the storage is
        // then released.
        QNTreeElement* parent = element->pParent;
        FreeElement(element, counted);
        element = parent;
    }
}

void CQNTreeListCtrl::CopyText(QNTreeElement* element, const char* text)
{
    if (!element->pManager)
        return; // the root takes no text
    // The room comes from the manager that made this element, not from the control's present one,
    // as the two may differ in text length. It includes the terminator: with a room of 8, at most
    // 7 characters are copied and the rest is cut off.
    const size_t room = static_cast<size_t>(element->pManager->GetTextLength());
    char* buffer = element->GetText();
    size_t length = 0;
    while (length + 1 < room && text[length] != '\0')
        ++length;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// --- Insertion ---------------------------------------------------------------------------------

QNTreeElement* CQNTreeListCtrl::InsertExistingItem(QNTreeElement* element, QNTreeElement* parent, QNTreeElement* after)
{
    element = RequireElement(element);
    if (!element)
        return nullptr;
    // An element that still hangs somewhere has to be removed first; linking it a second time
    // would leave its old list pointing at a node whose links were overwritten.
    if (element->pParent)
    {
        PushError(E_INVALIDARG);
        return nullptr;
    }
    QNTreeElement* resolved = ResolveParent(parent);
    if (!resolved || !LinkElement(element, resolved, after))
        return nullptr;
    // Struck from the detached set only after linking worked, so a refused insertion leaves the
    // branch detached and still counted. The answer is kept because the selected elements of a
    // detached branch are already in the count and must not be added again.
    const bool wasDetached = m_detached.erase(element) != 0;
    // An unlinked element another control holds is a branch that control detached: it is this
    // control's from now on.
    if (!wasDetached)
    {
        for (CQNTreeListCtrl* other : qnlibs::treelist::detail::CTreeListRegistry::OfThisThread())
        {
            if (other != this)
                other->GiveUpDetached(element);
        }
    }
    NoteBranchJoined(element, wasDetached);
    ++m_nCount;
    InvalidateLayout();
    return element;
}

QNTreeElement* CQNTreeListCtrl::InsertItem(const char* text, DWORD_PTR userValue, QNTreeElement* parent,
                                           QNTreeElement* after)
{
    // Text and parent are checked before an element is created, so these failures have nothing to
    // give back.
    if (!text)
    {
        PushError(E_POINTER);
        return nullptr;
    }
    QNTreeElement* resolved = ResolveParent(parent);
    if (!resolved)
        return nullptr;
    QNTreeElement* element = m_manager->CreateTreeElement(QNTE_STATE_SHOWN);
    if (!element)
    {
        PushError(E_OUTOFMEMORY);
        return nullptr;
    }
    if (!LinkElement(element, resolved, after))
    {
        // The element was never linked, so it goes straight back to its manager. FreeElement would
        // unlink it first and read a parent it does not have.
        QNTreeListManager::ReleaseTreeElement(element);
        return nullptr;
    }
    ++m_nCount;
    element->dwUserValue = userValue;
    CopyText(element, text);
    InvalidateLayout();
    return element;
}

QNTreeElement* CQNTreeListCtrl::InsertDataItem(DWORD_PTR userValue, QNTreeElement* parent, QNTreeElement* after)
{
    return InsertItem("", userValue, parent, after);
}

QNTreeElement* CQNTreeListCtrl::InsertTextItem(const char* text, QNTreeElement* parent, QNTreeElement* after)
{
    return InsertItem(text, 0, parent, after);
}

QNTreeElement* CQNTreeListCtrl::InsertItemEx(const char* text, DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                             QNTreeElement* after)
{
    QNTreeElement* element = InsertItem(text, userValue, parent, after);
    // The state is set through the common setter after the element is in the tree, so a selected
    // bit reaches the selection count. Since the element was created shown, it stays shown unless
    // the state carries the show request bit.
    if (element)
        SetItemStateWord(element, state);
    return element;
}

QNTreeElement* CQNTreeListCtrl::InsertDataItemEx(DWORD_PTR userValue, DWORD state, QNTreeElement* parent,
                                                 QNTreeElement* after)
{
    return InsertItemEx("", userValue, state, parent, after);
}

QNTreeElement* CQNTreeListCtrl::InsertTextItemEx(const char* text, DWORD state, QNTreeElement* parent,
                                                 QNTreeElement* after)
{
    return InsertItemEx(text, 0, state, parent, after);
}

int CQNTreeListCtrl::GetCount()
{
    return m_nCount;
}

// --- Removal -----------------------------------------------------------------------------------

void CQNTreeListCtrl::ForgetTrackedElements()
{
    // These pointers may name an element that has just been freed or detached. They are dropped
    // together without comparing them, which is cheaper than testing each against a whole removed
    // branch.
    m_pFirstDrawn = nullptr;
    m_pFirstCut = nullptr;
    m_pLastDrawn = nullptr;
    m_bTrackedCurrent = false;
    m_pMouseDown = nullptr;
    m_pDropTarget = nullptr;
}

CQNGoesOn CQNTreeListCtrl::NotifyEntryRemoved()
{
    m_lastMessageData.pElement = nullptr;
    // The hold is taken before the host is called, because its answer afterwards has to come from
    // something that outlives whatever the host does to the control.
    CCallHold hold(*this);
    static_cast<void>(NotifyHost(TLCN_ENTRYREMOVED, reinterpret_cast<LPARAM>(&m_selection))); // the hold answers
    return hold.Let();
}

int CQNTreeListCtrl::DeleteItem(QNTreeElement* element)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    // An edit of the branch ends before it goes; the host hears of it and may remove elements too.
    const unsigned removals = m_nRemovals;
    // The ownership test searches the managers, so it is made only when something was removed
    // during the edit's end. It decides by address, which is needed here because the host may have
    // freed this very element.
    if (!EndLabelEdit(element) || (m_nRemovals != removals && !IsOwnElement(element)))
        return 0;
    FreeSubtree(element);
    int result = 0;
    // An element without a parent, such as the root or the top of a detached branch, loses its
    // children but stays itself, and the call answers 0. For a linked one the selection domain is
    // looked up while it can still be climbed from.
    if (element->pParent)
    {
        FreeElement(element, InSelectionDomain(element));
        result = 1;
    }
    ForgetTrackedElements();
    InvalidateLayout();
    // Listeners must never see freed elements: the record is rebuilt at its next trigger.
    EmptySelectionRecord();
    // A host that released the control in the report has no success to hear of.
    return NotifyEntryRemoved() ? result : 0;
}

int CQNTreeListCtrl::DeleteAllItems()
{
    // An open edit ends before its element goes; a host that took the control there hears of no
    // removal.
    if (!EndLabelEdit(nullptr))
        return 0;
    // Every row goes: the index starts again instead of giving up its rows one by one.
    InvalidateRows();
    FreeSubtree(m_pRoot.get());
    // Nothing is left in the tree; the index starts again empty, and live.
    RebuildRows();
    // The caret is known to be none, but the selected count is not forced to 0: detached branches
    // outlive this call, and their selected elements are still counted.
    m_pCaret = nullptr;
    m_bCaretKnown = true;
    // Nothing of the freed elements is kept before the scroll, whose measuring and band may reach the
    // host: the control is whole wherever the host ends it.
    ForgetTrackedElements();
    InvalidateLayout();
    EmptySelectionRecord();
    // Asked by the host directly: the control stays while it scrolls, and a host that took it or its
    // window there hears of no removal (nor of success).
    CCallHold hold(*this, MeasuresThroughHost());
    const bool scrolled = ScrollTo(POINT{0, 0}, 1);
    if (!hold.Let() || !scrolled)
        return 0;
    return NotifyEntryRemoved() ? 1 : 0;
}

// Takes a branch out of the tree but keeps it alive, so that InsertExistingItem can put it back.
// Being in m_detached keeps its selected elements counted. An element taken out of an already
// detached branch becomes a detached top of its own. The host is not told here; DetachItem and
// Detach do that.
int CQNTreeListCtrl::RemoveItem(QNTreeElement* element)
{
    element = RequireElement(element);
    if (!element || !element->pParent)
        return 0;
    m_detached.insert(element);
    ++m_nRemovals;
    UnlinkElement(element);
    NoteBranchDetached(element);
    ForgetTrackedElements();
    InvalidateLayout();
    return 1;
}

int CQNTreeListCtrl::DetachItem(QNTreeElement* element)
{
    if (!RemoveItem(element))
        return 0;
    return NotifyEntryRemoved() ? 1 : 0;
}

// Two answers are kept apart: the flag tells whether the element was taken out, the return value
// whether the caller may go on with the control. The flag is written before the host is called, so
// it holds even when the report ends the control.
CQNGoesOn CQNTreeListCtrl::Detach(QNTreeElement* element, bool& detached)
{
    detached = RemoveItem(element) != 0;
    if (!detached)
        return true;
    // Read only while the control is still there: the report may have released it.
    return NotifyEntryRemoved() && !WindowWent();
}

// --- Navigation --------------------------------------------------------------------------------

QNTreeElement* CQNTreeListCtrl::GetFirstItem()
{
    return FirstChild(m_pRoot.get());
}

QNTreeElement* CQNTreeListCtrl::GetChildItem(QNTreeElement* element)
{
    // The root handle is accepted here as the parent of the top level, so a walk can start without
    // knowing a real element.
    if (Classify(element) == Handle::Root)
        return GetFirstItem();
    element = RequireElement(element);
    return element ? FirstChild(element) : nullptr;
}

QNTreeElement* CQNTreeListCtrl::GetNextSiblingItem(QNTreeElement* element)
{
    element = RequireElement(element);
    return element && element->pParent ? NextSibling(element) : nullptr;
}

QNTreeElement* CQNTreeListCtrl::GetPrevSiblingItem(QNTreeElement* element)
{
    element = RequireElement(element);
    return element && element->pParent ? PrevSibling(element) : nullptr;
}

QNTreeElement* CQNTreeListCtrl::GetParentItem(QNTreeElement* element)
{
    element = RequireElement(element);
    // A top-level element answers null as if it had no parent, which keeps the internal root from
    // being handed to callers.
    if (!element || element->pParent == m_pRoot.get())
        return nullptr;
    return element->pParent;
}

// A hidden element is passed over with its subtree, as the layout leaves it out.
QNTreeElement* CQNTreeListCtrl::NextInDisplay(QNTreeElement* element) const
{
    if (!element->pParent)
        return nullptr;
    // Children are entered only from an element that is both shown and expanded. The element
    // returned may itself be hidden; the callers step on until they meet a shown one.
    if (element->nChildCount > 0 && HasState(element, QNTE_STATE_SHOWN | QNTE_STATE_EXPANDED))
        return FirstChild(element);
    // With nothing below to enter, the walk climbs until some ancestor has a next sibling. With A
    // holding A1 and A2, and B following A, the step from A2 finds no sibling, climbs to A and
    // returns B. In a detached branch the climb ends at the missing parent instead of the root.
    while (element != m_pRoot.get())
    {
        if (QNTreeElement* sibling = NextSibling(element))
            return sibling;
        element = element->pParent;
        if (!element)
            return nullptr;
    }
    return nullptr;
}

QNTreeElement* CQNTreeListCtrl::PrevInDisplay(QNTreeElement* element) const
{
    if (!element->pParent)
        return nullptr;
    // The mirror of NextInDisplay: what precedes an element is the last open descendant of its
    // previous sibling, or that sibling itself if it is closed. With an open A holding A1 and A2,
    // the step back from B gives A2. A first child steps back to its parent.
    if (QNTreeElement* sibling = PrevSibling(element))
    {
        while (sibling->nChildCount > 0 && HasState(sibling, QNTE_STATE_SHOWN | QNTE_STATE_EXPANDED))
            sibling = LastChild(sibling);
        return sibling;
    }
    return element->pParent == m_pRoot.get() ? nullptr : element->pParent;
}

// Visible means shown and inside open branches, not inside the window's scrolled area. A hidden
// candidate is stepped over by the same walk, which does not enter its children.
QNTreeElement* CQNTreeListCtrl::GetNextVisibleItem(QNTreeElement* element)
{
    QNTreeElement* candidate = nullptr;
    if (Classify(element) == Handle::Root)
        candidate = GetFirstItem();
    else if ((element = RequireElement(element)) != nullptr)
        candidate = NextInDisplay(element);
    while (candidate && !HasState(candidate, QNTE_STATE_SHOWN))
        candidate = NextInDisplay(candidate);
    return candidate;
}

QNTreeElement* CQNTreeListCtrl::GetPrevVisibleItem(QNTreeElement* element)
{
    if (Classify(element) == Handle::Root)
        return GetFirstItem();
    element = RequireElement(element);
    if (!element)
        return nullptr;
    QNTreeElement* candidate = PrevInDisplay(element);
    while (candidate && !HasState(candidate, QNTE_STATE_SHOWN))
        candidate = PrevInDisplay(candidate);
    return candidate;
}

QNTreeElement* CQNTreeListCtrl::GetFirstSelectedItem()
{
    QNTreeElement* root = m_pRoot.get();
    if (!HasState(root, QNTE_STATE_EXPANDED) || m_nSelectedCount == 0)
        return nullptr;
    // The caret comes first in tree order: when it is reached through expanded elements, nothing
    // selected lies before it in the expanded branches either.
    if (m_bCaretKnown && (!m_pCaret || ReachedThroughExpanded(m_pCaret)))
        return m_pCaret;
    // Reached when the caret is unknown or lies in a collapsed branch. In the second case another
    // selected element may still stand in an open branch, so the known caret is no answer and the
    // expanded branches are searched from the start.
    for (QNTreeElement* element = FirstChild(root); element; element = NextPreOrder(element, root, false))
    {
        // A tally of the elements visited; the result does not depend on it.
        ++s_llSelectionWalked;
        if (HasState(element, QNTE_STATE_SELECTED))
            return element;
    }
    return nullptr;
}

QNTreeElement* CQNTreeListCtrl::GetNextSelectedItem(QNTreeElement* element)
{
    for (QNTreeElement* candidate = GetNextVisibleItem(element); candidate; candidate = GetNextVisibleItem(candidate))
    {
        ++s_llSelectionWalked;
        if (HasState(candidate, QNTE_STATE_SELECTED))
            return candidate;
    }
    return nullptr;
}

// Answers for the expanded branches, while m_nSelectedCount also covers collapsed and detached
// ones. The field can settle the cases of none and of one known caret; beyond that the open
// branches have to be walked.
UINT CQNTreeListCtrl::GetSelectedCount()
{
    if (m_nSelectedCount == 0)
        return 0;
    // One counted element that is the caret: the only selected one.
    if (m_nSelectedCount == 1 && m_bCaretKnown && m_pCaret)
        return ReachedThroughExpanded(m_pCaret) ? 1 : 0;
    QNTreeElement* root = m_pRoot.get();
    UINT count = 0;
    for (QNTreeElement* element = FirstChild(root); element; element = NextPreOrder(element, root, false))
    {
        ++s_llSelectionWalked;
        if (HasState(element, QNTE_STATE_SELECTED))
            ++count;
    }
    return count;
}

// --- The selection's bookkeeping ---------------------------------------------------------------

bool CQNTreeListCtrl::InSelectionDomain(QNTreeElement* element) const
{
    // Elements are counted if the top of their branch is the control's root or a branch this
    // control detached. Any other unlinked element belongs to no count until it is inserted.
    QNTreeElement* top = element;
    while (top->pParent)
        top = top->pParent;
    return top == m_pRoot.get() || m_detached.count(top) != 0;
}

bool CQNTreeListCtrl::ReachedThroughExpanded(QNTreeElement* element) const
{
    // Neither the element's own expanded bit nor the root's is asked, so a top-level element is
    // reached in any case.
    for (QNTreeElement* up = element->pParent; up && up != m_pRoot.get(); up = up->pParent)
    {
        if (!HasState(up, QNTE_STATE_EXPANDED))
            return false;
    }
    return true;
}

// Must be called once for each real change of the selected bit, or the count drifts. For an
// element outside the selection's domain nothing is noted: NoteBranchJoined counts it when it is
// inserted.
void CQNTreeListCtrl::NoteSelectedChange(QNTreeElement* element, bool selected)
{
    QNTreeElement* top = element;
    while (top->pParent)
        top = top->pParent;
    const bool inTree = top == m_pRoot.get();
    if (!inTree && m_detached.count(top) == 0)
        return;
    if (selected)
    {
        ++m_nSelectedCount;
        // The first one in the tree is the caret; another may lie before or after it.
        if (inTree && m_bCaretKnown && m_pCaret != element)
        {
            // With caret A known and B newly selected, only a walk could tell which comes first in
            // the tree. That walk is put off until Caret is asked, so selecting many elements in a
            // row stays cheap.
            if (m_pCaret)
                m_bCaretKnown = false;
            else
                m_pCaret = element;
        }
        return;
    }
    LoseSelected(element);
}

void CQNTreeListCtrl::LoseSelected(QNTreeElement* element)
{
    m_nSelectedCount = std::max(0, m_nSelectedCount - 1);
    // While m_bCaretKnown is false, m_pCaret may still hold the address of an element that is
    // about to be freed. It may then be compared but not read, so each reader has to test the flag
    // first.
    if (m_pCaret == element)
        m_bCaretKnown = false;
    // With nothing counted, no walk is needed to know that there is no caret, so the unknown state
    // set just above is settled at once.
    if (m_nSelectedCount == 0)
    {
        m_pCaret = nullptr;
        m_bCaretKnown = true;
    }
}

// Expects the branch to be linked already and the caller to say whether this control had it
// detached. If the tree had nothing selected and the branch brings one element, the count goes
// from 0 to 1 with a null caret, and the caret becomes unknown.
void CQNTreeListCtrl::NoteBranchJoined(QNTreeElement* top, bool wasDetached)
{
    if (!wasDetached)
    {
        // Elements from elsewhere may come selected: they are counted as they join.
        for (QNTreeElement* at = top; at; at = NextPreOrder(at, top, true))
        {
            ++s_llSelectionWalked;
            if (HasState(at, QNTE_STATE_SELECTED))
                ++m_nSelectedCount;
        }
    }
    // While the caret is the one counted element, the branch brought none; otherwise the branch
    // may hold one before the caret.
    if (m_nSelectedCount > 0 && !(m_nSelectedCount == 1 && m_bCaretKnown && m_pCaret))
        m_bCaretKnown = false;
}

void CQNTreeListCtrl::NoteBranchDetached(QNTreeElement* top)
{
    if (!m_bCaretKnown || !m_pCaret)
        return;
    // A caret outside the branch stays the first selected element, since taking others away puts
    // nothing before it. The count is not lowered here, because a detached branch remains counted.
    if (!InBranch(m_pCaret, top))
        return;
    // The caret left the tree with the branch: with nothing else counted, nothing selected is left.
    if (m_nSelectedCount == 1)
        m_pCaret = nullptr;
    else
        m_bCaretKnown = false;
}

// Called by another control that has just linked this branch into its own tree. The erase doubles
// as the test whether this control held it. The walk is bounded by the branch's top, so it does
// not stray into the new tree.
void CQNTreeListCtrl::GiveUpDetached(QNTreeElement* top)
{
    if (m_detached.erase(top) == 0)
        return;
    for (QNTreeElement* at = top; at; at = NextPreOrder(at, top, true))
    {
        ++s_llSelectionWalked;
        if (HasState(at, QNTE_STATE_SELECTED))
            LoseSelected(at);
    }
}

// The caller decides once for a whole branch whether it is counted; looking it up here would mean
// a climb to the top for each freed element.
void CQNTreeListCtrl::NoteElementFreed(QNTreeElement* element, bool counted)
{
    // The caret is always a selected element of the tree, so only such an element can be it.
    if (counted && HasState(element, QNTE_STATE_SELECTED))
        LoseSelected(element);
}

void CQNTreeListCtrl::NoteReordered()
{
    // With at most one counted element, no new order can put another before it, and the known
    // caret survives a sort.
    if (m_nSelectedCount > 1)
        m_bCaretKnown = false;
}

// The first selected element in tree order, found by a walk only when an earlier change left it
// unknown and kept from then on. A null answer is kept too: it arises when the counted elements
// lie in detached branches.
QNTreeElement* CQNTreeListCtrl::Caret()
{
    if (m_nSelectedCount == 0)
        return nullptr;
    if (m_bCaretKnown)
        return m_pCaret;
    QNTreeElement* root = m_pRoot.get();
    m_pCaret = nullptr;
    for (QNTreeElement* at = FirstChild(root); at && !m_pCaret; at = NextPreOrder(at, root, true))
    {
        ++s_llSelectionWalked;
        if (HasState(at, QNTE_STATE_SELECTED))
            m_pCaret = at;
    }
    m_bCaretKnown = true;
    // A whole walk that found nothing, with no detached branch: the count was high.
    if (!m_pCaret && m_detached.empty())
        m_nSelectedCount = 0;
    return m_pCaret;
}

// The codes are those of the Windows tree view. For the root, the first visible item and the caret
// the element argument is not used. An unsupported code gives null without pushing an error.
QNTreeElement* CQNTreeListCtrl::GetNextItem(QNTreeElement* element, UINT code)
{
    switch (code)
    {
    case TVGN_ROOT:
        return GetFirstItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(element);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(element);
    case TVGN_PARENT:
        return GetParentItem(element);
    case TVGN_CHILD:
        return GetChildItem(element);
    case TVGN_FIRSTVISIBLE:
        return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
        return GetNextVisibleItem(element);
    case TVGN_CARET:
        // The first selected element anywhere, collapsed branches included.
        return Caret();
    default:
        return nullptr;
    }
}

QNTreeElement* CQNTreeListCtrl::GetNeighbourItem(QNTreeElement* element, int direction)
{
    if (Classify(element) != Handle::Element || !element->pParent)
        return nullptr;
    // A sibling is preferred and the first child taken otherwise; there is no climb back, so the
    // last element of the deepest last branch has no next. The expanded state plays no part in
    // these steps.
    auto next = [](QNTreeElement* at) {
        QNTreeElement* sibling = NextSibling(at);
        return sibling ? sibling : FirstChild(at);
    };
    auto child = [](QNTreeElement* at) {
        QNTreeElement* first = FirstChild(at);
        return first ? first : NextSibling(at);
    };
    auto lastBefore = [&](QNTreeElement* at) -> QNTreeElement* {
        QNTreeElement* reached = PrevSibling(at);
        if (!reached)
            return nullptr;
        // Begins at the first child of the previous sibling, because next on that sibling itself
        // would lead straight back to the starting element. If it holds P1 and P2, and P2 holds Q,
        // the steps are P1, P2, Q, and Q is the answer. Without children the previous sibling is
        // returned.
        for (QNTreeElement* step = FirstChild(reached); step; step = next(step))
            reached = step;
        return reached;
    };
    switch (direction)
    {
    case NeighbourNext:
        return next(element);
    case NeighbourChild:
        return child(element);
    case NeighbourLastBefore:
        return lastBefore(element);
    case NeighbourSelectedBack:
    case NeighbourSelectedChild: {
        // Each step lies strictly before (or after) the one it starts from in tree order: it ends.
        QNTreeElement* reached = element;
        // Follows an unbroken run of selected elements and returns the last of them. If the first
        // step already meets none or an unselected one, the starting element is the answer, so the
        // result is not null.
        for (;;)
        {
            QNTreeElement* step = direction == NeighbourSelectedBack ? lastBefore(reached) : child(reached);
            if (!step || !HasState(step, QNTE_STATE_SELECTED))
                return reached;
            reached = step;
        }
    }
    default:
        return nullptr;
    }
}

// --- Element data ------------------------------------------------------------------------------

CString CQNTreeListCtrl::GetItemText(QNTreeElement* element)
{
    element = RequireElement(element);
    m_strScratchText = element ? element->GetText() : "";
    return m_strScratchText;
}

int CQNTreeListCtrl::SetItemText(QNTreeElement* element, const char* text)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    if (!text)
    {
        PushError(E_POINTER);
        return 0;
    }
    CopyText(element, text);
    // New text can change the height the row needs, so it is measured again before the repaint.
    RowsRemeasure(element);
    InvalidateItemArea(FALSE);
    return 1;
}

DWORD_PTR CQNTreeListCtrl::GetItemData(QNTreeElement* element)
{
    element = RequireElement(element);
    return element ? element->dwUserValue : ~DWORD_PTR(0);
}

// All managers this control has used are asked, because elements made before a change of the text
// length still live in the earlier ones.
bool CQNTreeListCtrl::IsOwnElement(const void* address) const
{
    for (const SmartPointer<QNTreeListManager>& manager : m_managersUsed)
    {
        if (manager->IsElementInUse(address))
            return true;
    }
    return false;
}

DWORD_PTR CQNTreeListCtrl::GetItemDataChecked(QNTreeElement* element)
{
    // Decided by where the address lies, before anything is read at it.
    if (Classify(element) != Handle::Element || !IsOwnElement(element))
    {
        PushError(E_POINTER);
        return ~DWORD_PTR(0);
    }
    return element->dwUserValue;
}

int CQNTreeListCtrl::SetItemData(QNTreeElement* element, DWORD_PTR value)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    element->dwUserValue = value;
    // The column callback receives the user value to produce its text, so a new value can change
    // what the row shows.
    InvalidateItemArea(FALSE);
    return 1;
}

int CQNTreeListCtrl::ItemHasChildren(QNTreeElement* element)
{
    element = RequireElement(element);
    return element && element->nChildCount > 0 ? 1 : 0;
}

int CQNTreeListCtrl::GetItemImage(QNTreeElement* element, int* image, int* selectedImage)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    // Either output may be null, for a caller interested in only one of the two images.
    if (image)
        *image = element->nImage;
    if (selectedImage)
        *selectedImage = element->nSelectedImage;
    return 1;
}

int CQNTreeListCtrl::SetItemImage(QNTreeElement* element, int image, int selectedImage)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    element->nImage = image;
    element->nSelectedImage = selectedImage;
    RowsRemeasure(element);
    return 1;
}

QNTreeElement* CQNTreeListCtrl::ElementOfRecord(TVITEMA* item)
{
    // The handle field has a meaning only if the mask says it was filled in, so the mask is tested
    // before hItem is taken as an element.
    if (!item || (item->mask & TVIF_HANDLE) == 0)
    {
        PushError(E_POINTER);
        return nullptr;
    }
    return RequireElement(reinterpret_cast<QNTreeElement*>(item->hItem));
}

int CQNTreeListCtrl::GetItem(TVITEMA* item)
{
    QNTreeElement* element = ElementOfRecord(item);
    if (!element)
        return 0;
    if ((item->mask & TVIF_CHILDREN) != 0)
        item->cChildren = element->nChildCount > 0 ? 1 : 0;
    if ((item->mask & TVIF_IMAGE) != 0)
        item->iImage = element->nImage;
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0)
        item->iSelectedImage = element->nSelectedImage;
    if ((item->mask & TVIF_PARAM) != 0)
        item->lParam = static_cast<LPARAM>(element->dwUserValue);
    if ((item->mask & TVIF_STATE) != 0)
        item->state = element->dwState;
    // The record receives a pointer to the element's own text, not a copy in the caller's buffer.
    // It is good only while the element lives, and writing through it would skip the remeasuring
    // that SetItemText does.
    if ((item->mask & TVIF_TEXT) != 0)
        item->pszText = element->GetText();
    return 1;
}

// Fields are applied one after another with the text last. If the text is null the call answers 0,
// but an image, value or state from the same record stays applied.
int CQNTreeListCtrl::SetItem(TVITEMA* item)
{
    QNTreeElement* element = ElementOfRecord(item);
    if (!element)
        return 0;
    if ((item->mask & TVIF_IMAGE) != 0)
        element->nImage = item->iImage;
    if ((item->mask & TVIF_SELECTEDIMAGE) != 0)
        element->nSelectedImage = item->iSelectedImage;
    if ((item->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) != 0)
        RowsRemeasure(element);
    if ((item->mask & TVIF_PARAM) != 0)
        SetItemData(element, static_cast<DWORD_PTR>(item->lParam));
    // Passed through the setter and not written directly, so the selection count, the rows and the
    // layout follow the change.
    if ((item->mask & TVIF_STATE) != 0)
        SetItemStateWord(element, item->state);
    if ((item->mask & TVIF_TEXT) != 0 && !SetItemText(element, item->pszText))
        return 0;
    return 1;
}

int CQNTreeListCtrl::SetItemMargins(QNTreeElement* element, const RECT* margins)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    if (!margins)
    {
        PushError(E_POINTER);
        return 0;
    }
    // With a valid layout the item's rectangle is first brought up to date, because the margins
    // are checked against its size below.
    if (m_bLayoutValid && !SyncItemRect(element))
        return 0;
    const RECT& rect = element->rcItem;
    // The sums are formed in 64 bits, since two large LONG values could overflow and pass the
    // check. Margins may use up the item exactly: at a width of 100, left 60 with right 40 is
    // accepted and left 60 with right 41 is refused, leaving the old margins.
    if (margins->left < 0 || margins->top < 0 || margins->right < 0 || margins->bottom < 0 ||
        static_cast<LONGLONG>(margins->left) + margins->right > static_cast<LONGLONG>(rect.right) - rect.left ||
        static_cast<LONGLONG>(margins->top) + margins->bottom > static_cast<LONGLONG>(rect.bottom) - rect.top)
        return 0;
    element->rcMargins = *margins;
    return 1;
}

int CQNTreeListCtrl::SetItemClipRect(QNTreeElement* element, const RECT* clip)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    if (!clip)
    {
        PushError(E_POINTER);
        return 0;
    }
    RECT rect = {};
    if (!ScrolledItemRect(element, rect))
        return 0;
    // Moves the rectangle from the item area's own origin to the one the clip rectangle is given
    // in, so that the two can be intersected.
    OffsetRect(&rect, m_rcLayout[3].left, m_rcLayout[3].top);
    RECT meet = {};
    if (!IntersectRect(&meet, &rect, clip))
        meet = RECT{0, 0, 0, 0};
    // Turns the overlap into distances from the item's edges. For an item from 10 to 110 and a
    // clip from 30 to 90, the left margin is 30 - 10 = 20 and the right one 110 - 90 = 20.
    const RECT margins{meet.left - rect.left, meet.top - rect.top, rect.right - meet.right, rect.bottom - meet.bottom};
    SetItemMargins(element, &margins);
    return 1;
}

void CQNTreeListCtrl::InvalidateItemSize(QNTreeElement* element)
{
    if (!element)
    {
        QNTreeElement* root = m_pRoot.get();
        // A null element means the whole tree, collapsed branches included, so that an element
        // opened later is not drawn with an old height. The value -1 marks a height that has yet
        // to be measured.
        for (QNTreeElement* at = FirstChild(root); at; at = NextPreOrder(at, root, true))
            at->nCachedHeight = -1;
        InvalidateRows();
    }
    else if ((element = RequireElement(element)) != nullptr)
    {
        element->nCachedHeight = -1;
        RowsRemeasure(element);
    }
    else
        return;
    InvalidateLayout();
}

void CQNTreeListCtrl::SetItemNameBufferSize(int length)
{
    // Affects elements created from now on; existing ones keep the buffer length of the manager
    // that made them.
    m_manager = QNTreeListManager::GetTreeListManager(length);
    // The list keeps a reference to each manager, so earlier ones stay alive for IsOwnElement to
    // ask. A length chosen again must not add its manager twice.
    for (const SmartPointer<QNTreeListManager>& used : m_managersUsed)
    {
        if (used == m_manager)
            return;
    }
    m_managersUsed.push_back(m_manager);
}

void CQNTreeListCtrl::SetColumnTextCallback(QNTLC_COLUMNTEXTCALLBACK callback)
{
    m_pfnColumnText = callback;
}

// --- State -------------------------------------------------------------------------------------

DWORD CQNTreeListCtrl::GetItemState(QNTreeElement* element)
{
    // Null is answered with 0 and no error, unlike a reserved handle, which RequireElement
    // reports.
    if (!element)
        return 0;
    element = RequireElement(element);
    return element ? element->dwState : 0;
}

DWORD CQNTreeListCtrl::SetItemStateMasked(QNTreeElement* element, DWORD state, int repaint)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    const DWORD previous = element->dwState;
    // Without the request bit a caller cannot alter whether the element is shown. If a shown
    // element gets a word holding just the selected bit, the shown bit is added back from the old
    // state; otherwise setting a selection would hide the row.
    if ((state & QNTE_STATE_SHOWREQUEST) == 0)
        state = (state & ~DWORD(QNTE_STATE_SHOWN)) | (previous & QNTE_STATE_SHOWN);
    // Bits outside the writable mask keep their old value whatever the caller passes. The
    // selection test below therefore compares the resulting word with the old one, not the
    // requested one.
    element->dwState = (previous & ~DWORD(QNTE_STATE_WRITABLE)) | (state & QNTE_STATE_WRITABLE);
    if (((previous ^ element->dwState) & QNTE_STATE_SELECTED) != 0)
        NoteSelectedChange(element, HasState(element, QNTE_STATE_SELECTED));
    RowsStateChanged(element, previous);
    if (((state ^ previous) & (QNTE_STATE_SHOWN | QNTE_STATE_EXPANDED)) != 0)
        InvalidateLayout();
    if (repaint)
        InvalidateItemArea(FALSE);
    return previous;
}

DWORD CQNTreeListCtrl::ModifyItemState(QNTreeElement* element, DWORD add, DWORD remove, int repaint)
{
    element = RequireElement(element);
    if (!element)
        return 0;
    // Removal is applied after adding, so a bit named in both ends up cleared.
    return SetItemStateMasked(element, (element->dwState | add) & ~remove, repaint);
}

DWORD CQNTreeListCtrl::SetItemState(QNTreeElement* element, DWORD add, DWORD remove)
{
    return ModifyItemState(element, add, remove, 1);
}

DWORD CQNTreeListCtrl::SetItemStateWord(QNTreeElement* element, DWORD state)
{
    return SetItemStateMasked(element, state, 1);
}

void CQNTreeListCtrl::SetItemOwnerDrawn(QNTreeElement* element, int ownerDrawn)
{
    element = RequireElement(element);
    if (!element)
        return;
    // Written directly, past the masked setter: the selection count and the row index do not hear
    // of this bit, and only the item itself is repainted.
    if (ownerDrawn)
        element->dwState |= QNTE_STATE_OWNERDRAWN;
    else
        element->dwState &= ~DWORD(QNTE_STATE_OWNERDRAWN);
    InvalidateItem(element);
}

// --- Selection ---------------------------------------------------------------------------------

void CQNTreeListCtrl::EmptySelectionRecord()
{
    // Swapping with a temporary gives the memory back, which clear would keep. The record's
    // pointer led into that storage, so it is reset along with it.
    std::vector<QNTreeElement*>().swap(m_selectionItems);
    m_selection.count = 0;
    m_selection.items = nullptr;
}

// A shortcut that avoids walking the tree when the moved elements are exactly the selected ones.
// Equal numbers prove this only if the list names no element twice. Any failed condition falls
// back to RebuildSelectionRecord.
void CQNTreeListCtrl::RebuildSelectionRecordAfterMove(const std::vector<QNTreeElement*>& moved)
{
    bool rows = m_nViewMode == QNTLC_VIEW_TREE && RowsLive() && !moved.empty() &&
                m_nSelectedCount == static_cast<int>(moved.size());
    for (size_t i = 0; rows && i < moved.size(); ++i)
    {
        QNTreeElement* element = moved[i];
        // The ownership test has to stand first: the host may have freed an element of the list,
        // and the tests after it read the element.
        rows = IsOwnElement(element) && HasState(element, QNTE_STATE_SELECTED) && RowIndex::IsRow(element);
    }
    if (!rows)
    {
        RebuildSelectionRecord();
        return;
    }
    // Every counted selected element is a row: the record is these rows in display order.
    std::vector<std::pair<int, QNTreeElement*>> ordered;
    ordered.reserve(moved.size());
    for (QNTreeElement* element : moved)
        ordered.emplace_back(m_rows.IndexOf(element), element);
    // Pairs compare by row index first, which yields display order. Elements moved as C at row 7
    // and A at row 2 come out as A, C.
    std::sort(ordered.begin(), ordered.end());
    EmptySelectionRecord();
    m_bSelectionDraggable = false;
    m_pDropTarget = nullptr;
    m_selectionItems.reserve(ordered.size());
    for (const auto& entry : ordered)
    {
        m_selectionItems.push_back(entry.second);
        m_bSelectionDraggable = m_bSelectionDraggable || HasState(entry.second, QNTE_STATE_DRAGGABLE);
    }
    // Taken after the last push_back, as a growing vector could move its storage and leave the
    // record with an old address.
    m_selection.items = m_selectionItems.data();
    m_selection.count = static_cast<int>(m_selectionItems.size());
}

void CQNTreeListCtrl::RebuildSelectionRecord()
{
    EmptySelectionRecord();
    m_bSelectionDraggable = false;
    m_pDropTarget = nullptr;
    const UINT count = GetSelectedCount();
    if (count > 0)
    {
        try
        {
            // If memory runs out, the record stays empty and consistent, since it was cleared at
            // the start. Once reserved, the additions below do not exceed the count and so need no
            // further memory.
            m_selectionItems.reserve(count);
        }
        catch (const std::bad_alloc&)
        {
            return;
        }
        // The record stops at its count: looking on for another selected element would walk the
        // rest of the display order.
        for (QNTreeElement* element = GetFirstSelectedItem(); element;)
        {
            m_selectionItems.push_back(element);
            if (HasState(element, QNTE_STATE_DRAGGABLE))
                m_bSelectionDraggable = true;
            if (m_selectionItems.size() >= count)
                break;
            element = GetNextSelectedItem(element);
        }
        m_selection.items = m_selectionItems.empty() ? nullptr : m_selectionItems.data();
    }
    // The count is what was actually collected, so it always agrees with the array behind it.
    m_selection.count = static_cast<int>(m_selectionItems.size());
}

// --- Expansion ---------------------------------------------------------------------------------

CQNGoesOn CQNTreeListCtrl::ReportExpansion(QNTreeElement* element, int notification, const CRemovalWatch& watch)
{
    ++s_llExpansionReports;
    // The corner comes from the index: O(log n) per report, not a layout run. Measuring it may take
    // the element or the window: nothing is reported then.
    if (!LayOut(element))
        return !watch.WindowLost();
    // The item's rectangle is in content coordinates: taking off the scroll position and adding
    // the item area's origin gives client coordinates. An item top of 500 with a scroll of 480 and
    // an area top of 20 gives 40.
    POINT corner{element->rcItem.left - m_ptScroll.x + m_rcLayout[3].left,
                 element->rcItem.top - m_ptScroll.y + m_rcLayout[3].top};
    if (m_hWnd)
        ClientToScreen(&corner);
    // The array and the record live on this stack frame, so the host can use them during the call
    // but must not keep their addresses.
    QNTreeElement* items[1] = {element};
    TLCNINFO info{sizeof(TLCNINFO), 0, 1, corner, items, 0};
    m_lastMessageData.pElement = nullptr;
    // A window the host took in its answer ends the report.
    if (!NotifyHost(notification, reinterpret_cast<LPARAM>(&info)))
        return false;
    if (notification == TLCN_COLLAPSE)
        return KeepScrollTargetAfterCollapse();
    return true;
}

CQNGoesOn CQNTreeListCtrl::KeepScrollTargetAfterCollapse()
{
    // What the collapse took away may leave the target past the end. Measuring the rows may take
    // the window.
    if (!EnsureLayout())
        return false;
    // The furthest useful scroll position, or 0 if the content fits. With a height of 900 and an
    // area of 300 it is 600, so a target of 700 left over from before the collapse is brought back
    // to 600.
    const int maximum = std::max(0, m_nWholeHeight - ItemAreaHeight());
    if (m_ptScrollTarget.y > maximum || m_ptScrollTarget.y < 0)
    {
        // Target and current position are set together, so no scroll movement is left between the
        // two.
        m_ptScrollTarget.y = maximum;
        m_ptScroll.y = maximum;
        m_bTrackedCurrent = false;
        m_bScrollRangesCurrent = false;
    }
    return true;
}

bool CQNTreeListCtrl::HostHears(int code)
{
    // Both ways of hearing, the window message and the listener callbacks, require a target window
    // that still exists.
    if (!m_hTarget || !::IsWindow(m_hTarget))
        return false;
    if ((m_dwExStyle & QNTVX_DISABLE_WINDOWS_MESSAGES) == 0 && m_nNotifyMessage > 0)
        return true;
    return (m_dwExStyle & QNTVX_USE_LISTENER_CALLBACKS) != 0 && CallbackBit(code) != 0 && !IsAccuListEmpty();
}

// Changes the state bits and notes what is to be reported, without calling the host. The result
// tells whether anything was collapsed, also when no report list is given, because the scroll
// target has to be checked in that case too.
bool CQNTreeListCtrl::ExpandOne(QNTreeElement* element, UINT code, bool recursive,
                                std::vector<std::pair<QNTreeElement*, int>>* reports)
{
    bool closed = false;
    auto report = [&](QNTreeElement* changed, int notification) {
        closed = closed || notification == TLCN_COLLAPSE;
        if (reports)
            reports->emplace_back(changed, notification);
    };
    // Settled once from the top element, so in a recursive toggle the whole branch goes the same
    // way instead of each element flipping for itself.
    if (code == TVE_TOGGLE)
        code = HasState(element, QNTE_STATE_EXPANDED) ? TVE_COLLAPSE : TVE_EXPAND;
    switch (code)
    {
    case TVE_COLLAPSE: {
        // Selections inside the branch end on the collapsed element.
        for (QNTreeElement* at = element; at; at = NextPreOrder(at, element, true))
        {
            // The walk covers the entire branch even when not recursive, because selections at any
            // depth have to be moved. Without the recursive flag inner elements keep their
            // expanded bit and reappear as they were when the branch is opened again.
            if ((at == element || recursive) && HasState(at, QNTE_STATE_EXPANDED))
            {
                SetStateBits(at, 0, QNTE_STATE_EXPANDED);
                report(at, TLCN_COLLAPSE);
            }
            if (at != element && HasState(at, QNTE_STATE_SELECTED))
            {
                SetStateBits(at, 0, QNTE_STATE_SELECTED);
                SetStateBits(element, QNTE_STATE_SELECTED, 0);
            }
        }
        break;
    }
    case TVE_EXPAND: {
        const bool dynamic = (m_dwStyle & QNTV_DYNAMIC_EXPAND) != 0;
        for (QNTreeElement* at = element; at; at = recursive ? NextPreOrder(at, element, true) : nullptr)
        {
            // With dynamic expansion the named element opens even without children, so that the
            // report gives the host the chance to supply them. Elements below it open only if they
            // have children.
            if ((at->nChildCount > 0 || (dynamic && at == element)) && !HasState(at, QNTE_STATE_EXPANDED))
            {
                SetStateBits(at, QNTE_STATE_EXPANDED, 0);
                report(at, TLCN_EXPAND);
            }
        }
        break;
    }
    case TVE_COLLAPSERESET:
        // The element stays and loses its whole branch. The collapse is reported even if it was
        // not expanded before.
        FreeSubtree(element);
        SetStateBits(element, 0, QNTE_STATE_EXPANDED);
        ForgetTrackedElements();
        EmptySelectionRecord();
        InvalidateItemArea(FALSE);
        report(element, TLCN_COLLAPSE);
        break;
    default:
        break;
    }
    return closed;
}

int CQNTreeListCtrl::Expand(QNTreeElement* element, UINT code)
{
    return ExpandRecursive(element, code, 0);
}

int CQNTreeListCtrl::ExpandRecursive(QNTreeElement* element, UINT code, int recursive)
{
    // Hosts answer the reports while the work goes on: the object stays until it is done.
    AddRef();
    InvalidateLayout();
    std::vector<QNTreeElement*> targets;
    // The root handle stands for each top-level element in turn; the root's own expanded bit is
    // not touched.
    if (Classify(element) == Handle::Root)
        CollectChildren(m_pRoot.get(), targets);
    else if ((element = RequireElement(element)) != nullptr)
        targets.push_back(element);
    // The whole change is made before the first report: a host answers a report by deleting a
    // folder's children (a lazy tree), its parent or every item, or by destroying the control. An
    // element that left the tree meanwhile is not reported; nothing is reported once the window is
    // gone. Where nobody hears the reports, none is made: the collapse's scroll target is kept in
    // range once.
    const bool heard = HostHears(TLCN_EXPAND) || HostHears(TLCN_COLLAPSE);
    std::vector<std::pair<QNTreeElement*, int>> reports;
    bool closed = false;
    // The call stands on the left of the or: the other way round, the first collapse would keep
    // the remaining targets from being handled.
    for (QNTreeElement* target : targets)
        closed = ExpandOne(target, code, recursive != 0, heard ? &reports : nullptr) || closed;
    if (!targets.empty())
        InvalidateItemArea(FALSE);
    if (!heard && closed)
        static_cast<void>(KeepScrollTargetAfterCollapse()); // nothing follows but the release
    {
        // Gone before the release below, which may delete the control.
        const CRemovalWatch watch(*this);
        for (const auto& [changed, notification] : reports)
        {
            // Asked by address before the report, which would read the element's rectangle even if
            // an earlier answer had freed it.
            if (watch.Gone(changed))
                continue;
            if (!ReportExpansion(changed, notification, watch))
                break;
        }
    }
    const int result = targets.empty() ? 0 : 1;
    // A host that released the control in a report has no success to hear of.
    return Release() != 0 ? result : 0;
}

// --- Sorting -----------------------------------------------------------------------------------

int CQNTreeListCtrl::SortChildren(QNTreeElement* element, int ascending, int recursive)
{
    return SortChildrenEx(element, ascending, recursive, 0);
}

int CQNTreeListCtrl::SortChildrenEx(QNTreeElement* element, int ascending, int recursive, int)
{
    // A null element sorts the top level as the root handle does. The unnamed last parameter has
    // no influence.
    QNTreeElement* top = Classify(element) == Handle::Root ? m_pRoot.get() : ResolveParent(element);
    if (!top)
        return 0;
    const int direction = ascending ? 1 : -1;
    // Equal texts give 0 in either direction, so the stable sort keeps their present order; a
    // descending sort is not simply the ascending one reversed.
    auto byText = [direction](QNTreeElement* a, QNTreeElement* b) {
        return direction * Sign(CompareTextNoCase(a->GetText(), b->GetText()));
    };
    CRowsReorder reorder(*this, top);
    NoteReordered();
    // Parents still to be sorted wait in a vector instead of on the call stack, so a deep tree
    // does not deepen the recursion.
    std::vector<QNTreeElement*> pending{top};
    std::vector<QNTreeElement*> children;
    while (!pending.empty())
    {
        QNTreeElement* parent = pending.back();
        pending.pop_back();
        CollectChildren(parent, children);
        StableMergeSort(children, byText);
        RelinkChildren(parent, children);
        if (recursive)
        {
            for (QNTreeElement* child : children)
            {
                if (child->nChildCount > 0)
                    pending.push_back(child);
            }
        }
    }
    InvalidateLayout();
    return 1;
}

int CQNTreeListCtrl::SortChildrenByColumn(QNTreeElement* element, int column, int ascending, int recursive)
{
    return SortChildrenByColumnEx(element, column, ascending, recursive, nullptr);
}

int CQNTreeListCtrl::SortChildrenByColumnEx(QNTreeElement* element, int column, int ascending, int recursive,
                                            QNTLC_COMPAREFUNC compare)
{
    // Without a compare function the order has to come from the column callback; with neither
    // there is nothing to sort by, and the tree is left alone.
    if (!compare && !m_pfnColumnText)
        return 0;
    QNTreeElement* top = Classify(element) == Handle::Root ? m_pRoot.get() : ResolveParent(element);
    if (!top)
        return 0;
    const int direction = ascending ? 1 : -1;
    char columnText[16];
    // The column callback takes the column as decimal text, so column 3 is passed as "3". Sixteen
    // characters hold any 32-bit number with its sign and terminator.
    std::snprintf(columnText, sizeof(columnText), "%d", column);
    const QNTLC_COLUMNTEXTCALLBACK columnCallback = m_pfnColumnText;

    // One entry per child: the element and, without a compare function, its column text.
    struct SEntry
    {
        QNTreeElement* element;
        // An index into keys and not a pointer, because the vector of strings may move its
        // contents as it grows.
        size_t key;
    };
    std::vector<std::string> keys;
    std::vector<SEntry> entries;
    std::vector<char> buffer(1024);
    auto sortChildren = [&](QNTreeElement* parent) {
        entries.clear();
        keys.clear();
        for (QNTreeElement* child = FirstChild(parent); child; child = NextSibling(child))
        {
            // Stays 0 for an element without a user value and whenever a compare function is used.
            // It is not read in these cases, as the comparison returns before it looks at the
            // keys.
            size_t key = 0;
            if (!compare && child->dwUserValue != 0)
            {
                std::memset(buffer.data(), 0, buffer.size());
                int format = 2048;
                columnCallback(child->dwUserValue, buffer.data(), static_cast<int>(buffer.size()), columnText, &format);
                // The buffer is cleared before and closed after the call, so a callback that
                // writes nothing gives an empty text and one that fills the buffer gives at most
                // 1023 characters.
                buffer.back() = '\0';
                key = keys.size();
                keys.emplace_back(buffer.data());
            }
            entries.push_back(SEntry{child, key});
        }
        StableMergeSort(entries, [&](const SEntry& a, const SEntry& b) {
            // An element without a user value equals every other.
            if (a.element->dwUserValue == 0 || b.element->dwUserValue == 0)
                return 0;
            if (compare)
                return direction * Sign(compare(a.element->dwUserValue, b.element->dwUserValue, column, a.element));
            return direction * Sign(CompareTextNoCase(keys[a.key].c_str(), keys[b.key].c_str()));
        });
        // The list is emptied only after the callbacks and comparisons are done, so host code
        // called during the sort still finds all children linked. The entries hold plain element
        // pointers, so that code must not delete any of these children.
        QNTreeNode* header = ChildHeader(parent);
        ListMakeEmpty(header, parent->nChildCount);
        for (const SEntry& entry : entries)
            ListAddTail(header, AsNode(entry.element), parent->nChildCount);
    };

    CRowsReorder reorder(*this, top);
    NoteReordered();
    std::vector<QNTreeElement*> pending{top};
    std::vector<QNTreeElement*> children;
    while (!pending.empty())
    {
        QNTreeElement* parent = pending.back();
        pending.pop_back();
        CollectChildren(parent, children);
        for (QNTreeElement* child : children)
        {
            // What is sorted are the children of each child; the direct children of the starting
            // element keep their order. With folders below it that hold files, the files are
            // arranged and the folders stay put. If the first one has no user value, the group is
            // left unsorted and is not descended into.
            QNTreeElement* first = FirstChild(child);
            if (!first || first->dwUserValue == 0)
                continue;
            sortChildren(child);
            // Pushed so that the next level is handled in the same way: this child's own children
            // then have theirs sorted.
            if (recursive)
                pending.push_back(child);
        }
    }
    InvalidateLayout();
    return 1;
}
