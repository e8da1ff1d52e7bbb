/*
 * Carries the items of one drag as borrowed pointers, so nothing here deletes an item. Both ways
 * of removing go through one predicate sweep, which closes the gaps in place and keeps the host's
 * walking index in step. The object lives by its reference count and deletes itself.
 */
#include "QN_QNTLCDropContainer.h"

#include "QN_QNTLCViewItem.h"

CQN_QNTLCDropContainer::CQN_QNTLCDropContainer(int sourceId, POINT point)
    : m_nCurrentIndex(-1), m_nSourceId(sourceId), m_ptPoint(point), m_nRefCount(0)
{
}

CQN_QNTLCDropContainer::~CQN_QNTLCDropContainer() = default;

CQN_QNTLCViewItem* CQN_QNTLCDropContainer::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CQN_QNTLCViewItem*>(m_Items.GetAt(index));
}

void CQN_QNTLCDropContainer::AddItem(CQN_QNTLCViewItem* item)
{
    m_Items.Add(item);
}

void CQN_QNTLCDropContainer::RemoveItem(CQN_QNTLCViewItem* item)
{
    RemoveItems([item](CQN_QNTLCViewItem* at) { return at == item; });
}

int CQN_QNTLCDropContainer::RemoveItems(const std::function<bool(CQN_QNTLCViewItem*)>& doomed)
{
    // Survivors move down over the gaps in one sweep; the current index moves down by the number
    // of removals before it.
    const int count = GetCount();
    void** items = m_Items.GetData();
    int kept = 0;
    int removedBeforeCurrent = 0;
    for (int at = 0; at < count; ++at)
    {
        if (doomed(static_cast<CQN_QNTLCViewItem*>(items[at])))
        {
            // With items A B C D, index 2 and A and C doomed, one removal lies before the index:
            // it becomes 1, which is D, the survivor after C.
            if (at < m_nCurrentIndex)
                ++removedBeforeCurrent;
            continue;
        }
        items[kept++] = items[at];
    }
    m_nCurrentIndex -= removedBeforeCurrent;
    if (kept < count)
        m_Items.SetSize(kept);
    return count - kept;
}

LONG CQN_QNTLCDropContainer::AddRef()
{
    return InterlockedIncrement(&m_nRefCount);
}

LONG CQN_QNTLCDropContainer::Release()
{
    // Kept in a local because the member is gone after the delete.
    const LONG count = InterlockedDecrement(&m_nRefCount);
    if (count == 0)
        delete this;
    return count;
}
