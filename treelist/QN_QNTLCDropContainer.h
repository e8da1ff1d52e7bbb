// CQN_QNTLCDropContainer: what a tree-list list box drags: the dragged view items, the control id
// of the list box they come from, the pointer's screen position and a position in the items the
// host may use while it walks them. A drag keeps one container; the list box that started it, the
// host and the receiving list box share it through the reference count.
//
// Ownership: created with new, deleted by the Release that takes the count to 0. The items are
// borrowed: the source list box takes them out before it deletes them, so a host reading the items
// in its DoDrop never meets a deleted one.
// Messages and notifications: none.
// Thread: the user-interface thread; only the reference count may be changed from any thread.
#pragma once
#include <windows.h>

#include <afxtempl.h>

#include <functional>

#include "QNGUIExport.h"
#include "QNTreeListDefs.h"

class CQN_QNTLCViewItem;

class QNGUI_API CQN_QNTLCDropContainer
{
  public:
    // Empty, with count 0: the caller adds the items and takes the first reference.
    CQN_QNTLCDropContainer(int sourceId, POINT point);
    CQN_QNTLCDropContainer(const CQN_QNTLCDropContainer&) = delete;
    CQN_QNTLCDropContainer& operator=(const CQN_QNTLCDropContainer&) = delete;

    // Overrides (slot order fixed: hosts derive from the container)
    virtual ~CQN_QNTLCDropContainer();
    // Every entry equal to the item goes; the current index stays on its item.
    virtual void RemoveItem(CQN_QNTLCViewItem* item);
    // The new count.
    virtual LONG AddRef();
    // The new count; at 0 the container is deleted, so the caller must not touch it again.
    virtual LONG Release();

    // Attributes
    int GetCount() const { return static_cast<int>(m_Items.GetSize()); }
    // Null outside the items.
    CQN_QNTLCViewItem* GetItem(int index) const;
    const CPtrArray& GetItems() const { return m_Items; }
    // -1 until the host sets one. After removals it may lie past the last item: check GetItem.
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    void SetCurrentIndex(int index) { m_nCurrentIndex = index; }
    int GetSourceId() const { return m_nSourceId; }
    POINT GetPoint() const { return m_ptPoint; }
    void SetPoint(POINT point) { m_ptPoint = point; }
    LONG GetRefCount() const { return m_nRefCount; }

    // Operations
    void AddItem(CQN_QNTLCViewItem* item);
    // Every item the predicate calls doomed goes, in one pass over the items (deletions of large
    // branches check the dragged items once, not once per deleted item); the current index stays on
    // its item. Answers how many went.
    int RemoveItems(const std::function<bool(CQN_QNTLCViewItem*)>& doomed);

    // Implementation
  protected:
    CPtrArray m_Items;
    int m_nCurrentIndex;
    int m_nSourceId;
    POINT m_ptPoint;
    volatile LONG m_nRefCount;
};
