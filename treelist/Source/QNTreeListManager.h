// QNTreeListManager: the element pools of one text length, shared by every tree-list control that
// uses that length. Elements come 1024 at a time from pools; taking and returning one is O(1), and
// the freed element is the next one handed out. When no element of a manager is in use, every pool
// goes back at once. The registry holds one manager per text length, each held once by the registry
// from its creation until the library unloads (it is defined with the library's other process-wide
// objects); every control holds another reference to the managers it takes elements from.
//
// Elements are found again by address (IsElementInUse) through an index of the pools by address.
// Thread: the user-interface thread only; nothing is locked.
#pragma once
#include <windows.h>

#include <map>

#include "QNGUIExport.h"
#include "SmartPointer.h"
#include "Source/QNTreeElement.h"

class QNGUI_API QNTreeListManager
{
  public:
    // Elements per pool.
    static constexpr int kPoolElements = 1024;

    // One pool: its link in the pools list and its element memory.
    struct Pool
    {
        QNTreeNode* pNext;
        QNTreeNode* pPrev;
        char* pStart;
        char* pEnd; // pStart + kPoolElements strides
    };

    explicit QNTreeListManager(int textLength);
    ~QNTreeListManager();
    QNTreeListManager(const QNTreeListManager&) = delete;
    QNTreeListManager& operator=(const QNTreeListManager&) = delete;

    // Attributes
    int GetTextLength() const { return m_nTextLength; }
    // Bytes from one element to the next: the record, the text and the private trailer, rounded to 8.
    size_t GetStride() const { return m_nStride; }
    int GetPoolCount() const { return m_nPoolCount; }
    int GetFreeCount() const { return m_nFreeCount; }
    // Elements handed out and not returned.
    int GetInUseCount() const { return m_nPoolCount * kPoolElements - m_nFreeCount; }
    // True when the address is the start of an element of this manager's pools that is in use.
    bool IsElementInUse(const void* address) const;

    // Operations
    // A fresh element (state as given, everything else empty), or null when no pool can be had.
    QNTreeElement* CreateTreeElement(DWORD initialState);
    // Returns an element of this manager; the last one in use takes every pool with it.
    void FreeTreeElement(QNTreeElement* element);
    // Gives every pool back, but only while no element is in use.
    void FreeAllPools();

    // Class-wide
    // The manager of a text length (0 and below: 1); made on first use.
    static SmartPointer<QNTreeListManager> GetTreeListManager(int textLength);
    // Returns an element to the manager recorded in it; nothing for one without a manager.
    static void ReleaseTreeElement(QNTreeElement* element);
    // Bytes of pool memory all managers hold.
    static size_t GetPoolBytes();
    // Makes the next pool allocation of any manager fail (tests of the out-of-memory path).
    static void FailNextPoolAllocation();
    // Tests that look for reads of deleted elements: while a hook is set, every element given back is
    // offered to it first. A hook that answers true keeps the element (it counts as in use, so its
    // pool stays) and gives it back later through FreeTreeElement of the manager it was told of.
    using ReturnHook = bool (*)(QNTreeListManager* manager, QNTreeElement* element, size_t bytes);
    static void SetReturnHookForTesting(ReturnHook hook);
    // The managers by text length.
    static std::map<int, SmartPointer<QNTreeListManager>> m_mapManagers;

  private:
    Pool* AllocateTreeElementPool();
    void FreeTreeElementPool(Pool* pool);
    void ReleaseAllPools();

    // The Part's fields: pools oldest first, their count, the free list and its count.
    QNTreeNode* m_pPoolsHead;
    QNTreeNode* m_pPoolsTail;
    QNTreeNode* m_pPoolsTailPred;
    int m_nPoolCount;
    QNTreeNode* m_pFreeHead;
    QNTreeNode* m_pFreeTail;
    QNTreeNode* m_pFreeTailPred;
    int m_nFreeCount;
    int m_nTextLength;

    size_t m_nStride;
    std::map<const char*, Pool*> m_poolsByAddress; // for IsElementInUse
};

namespace qnlibs::treelist
{
// Bytes every element carries after its text for the layout's own use (the row index's node),
// 8-aligned.
constexpr size_t kElementTrailerBytes = 88;
// The stride of a text length: record and text plus slack, rounded up to 8 so that every element's
// pointers stay aligned, then the trailer.
constexpr size_t ElementStride(size_t textLength)
{
    return ((textLength + 135 + 7) & ~size_t(7)) + kElementTrailerBytes;
}
// The trailer of an element of a pool or of a control's root.
QNGUI_API void* ElementTrailer(QNTreeElement* element);
} // namespace qnlibs::treelist
