// CList: a doubly linked list of TYPE passed in as ARG_TYPE, walked with POSITION values
// (GetHeadPosition, GetNext ...). A POSITION stays valid until its own node is removed. Reading the
// head or tail of an empty list, or using a NULL position, raises CInvalidArgException.
#pragma once

#include <afx/CException.h>
#include <afx/CollectionHelpers.h>

#include <new>

// Keeps elements in separately allocated nodes linked both ways, and hands out node addresses as
// POSITION values, so inserting or removing one element moves no other. Every insertion ends in
// NewNode and every removal in FreeNode; these two alone change the links, both end pointers and
// the count, which must stay in step. Reads go through Checked for the ends or FromPosition for a
// caller's position, and both throw on NULL before anything is dereferenced.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
  protected:
    // The field order matters: NewNode fills this aggregate by position, next link first.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

  public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // Construction: the block size is accepted for compatibility; nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    // Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }

    // Operations
    TYPE RemoveHead()
    {
        CNode* pNode = Checked(m_pNodeHead);
        // The value is taken out before FreeNode deletes the node that holds it.
        TYPE value(std::move(pNode->data));
        FreeNode(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = Checked(m_pNodeTail);
        TYPE value(std::move(pNode->data));
        FreeNode(pNode);
        return value;
    }
    // A NULL neighbour tells NewNode that the new node becomes that end of the list.
    POSITION AddHead(ARG_TYPE newElement) { return ToPosition(NewNode(NULL, m_pNodeHead, newElement)); }
    POSITION AddTail(ARG_TYPE newElement) { return ToPosition(NewNode(m_pNodeTail, NULL, newElement)); }
    void AddHead(CList* pNewList)
    {
        if (pNewList == NULL)
            AfxThrowInvalidArgException();
        // Walk backwards so the added elements keep their order; stop at the original head when a
        // list is added to itself.
        CNode* pStop = pNewList->m_pNodeHead;
        // With [1, 2] added to itself, 2 and then 1 go in front, giving [1, 2, 1, 2]. The walk
        // then stands on the old head; without the stop it would go on into the nodes just added
        // and never end.
        for (CNode* pNode = pNewList->m_pNodeTail; pNode != NULL; pNode = pNode->pPrev)
        {
            AddHead(pNode->data);
            if (pNode == pStop)
                break;
        }
    }
    void AddTail(CList* pNewList)
    {
        if (pNewList == NULL)
            AfxThrowInvalidArgException();
        // The original tail is noted before anything is appended, so adding a list to itself
        // copies each old element once.
        CNode* pStop = pNewList->m_pNodeTail;
        for (CNode* pNode = pNewList->m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
        {
            AddTail(pNode->data);
            if (pNode == pStop)
                break;
        }
    }
    void RemoveAll()
    {
        // FreeNode moves m_pNodeHead to the next node, which is what ends this loop.
        while (m_pNodeHead != NULL)
            FreeNode(m_pNodeHead);
    }

    // Iteration
    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // Answers the current element and moves rPosition on, to NULL after the last one; a further
    // call then throws. As rPosition has already left the node, a caller that kept the old
    // position may remove that node and continue the walk.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    void RemoveAt(POSITION position) { FreeNode(FromPosition(position)); }
    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddHead(newElement);
        CNode* pOld = FromPosition(position);
        // Before the head, pOld->pPrev is NULL, so NewNode also makes the new node the head.
        return ToPosition(NewNode(pOld->pPrev, pOld, newElement));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddTail(newElement);
        CNode* pOld = FromPosition(position);
        return ToPosition(NewNode(pOld, pOld->pNext, newElement));
    }

    // Searching: NULL when nothing matches.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const
    {
        // The search begins behind startAfter, so passing the last result finds the next match: in
        // [5, 7, 5], a second search for 5 from the first node answers the third.
        CNode* pNode = startAfter == NULL ? m_pNodeHead : FromPosition(startAfter)->pNext;
        for (; pNode != NULL; pNode = pNode->pNext)
        {
            if (CompareElements<TYPE>(&pNode->data, &searchValue))
                return ToPosition(pNode);
        }
        return NULL;
    }
    POSITION FindIndex(INT_PTR nIndex) const
    {
        // The range test guarantees that the walk below, nIndex steps from the head, stays on real
        // nodes; index 0 takes no step.
        if (nIndex < 0 || nIndex >= m_nCount)
            return NULL;
        CNode* pNode = m_pNodeHead;
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return ToPosition(pNode);
    }

    // Implementation
  protected:
    static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    // Only NULL is detected. The position must otherwise belong to a node still in this list,
    // since it is simply cast back to the node's address.
    static CNode* FromPosition(POSITION position)
    {
        if (position == NULL)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* Checked(CNode* pNode)
    {
        if (pNode == NULL)
            AfxThrowInvalidArgException();
        return pNode;
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        CNode* pNode = NULL;
        try
        {
            // Allocation and the element's copy come before any link changes, so an exception here
            // leaves the list as it was. A std::bad_alloc from either one becomes the layer's
            // memory exception.
            pNode = new CNode{pNext, pPrev, TYPE(newElement)};
        }
        catch (const std::bad_alloc&)
        {
            AfxThrowMemoryException();
        }
        // In an empty list both neighbours are NULL, so the node becomes head and tail at once.
        if (pPrev != NULL)
            pPrev->pNext = pNode;
        else
            m_pNodeHead = pNode;
        if (pNext != NULL)
            pNext->pPrev = pNode;
        else
            m_pNodeTail = pNode;
        ++m_nCount;
        return pNode;
    }
    void FreeNode(CNode* pNode)
    {
        // Neighbours are joined around the node before it is deleted. Removing the sole node sets
        // both end pointers to NULL.
        if (pNode->pPrev != NULL)
            pNode->pPrev->pNext = pNode->pNext;
        else
            m_pNodeHead = pNode->pNext;
        if (pNode->pNext != NULL)
            pNode->pNext->pPrev = pNode->pPrev;
        else
            m_pNodeTail = pNode->pPrev;
        --m_nCount;
        delete pNode;
    }

    // Both ends are NULL exactly when the count is 0; the head's pPrev and the tail's pNext are
    // NULL too.
    CNode* m_pNodeHead = NULL;
    CNode* m_pNodeTail = NULL;
    INT_PTR m_nCount = 0;
};
