/*
 * Hands out fixed-stride element slots from pools and takes them back through a free list.
 * CreateTreeElement takes the head of that list, adding a pool when it is empty;
 * ReleaseTreeElement finds the owner through the element's pManager and passes the slot to
 * FreeTreeElement. That field doubles as the in-use mark, null meaning free. Pools are never given
 * back singly: they all go once the free count equals the slots of all pools.
 */
#include <windows.h>

#include "Source/QNTreeListManager.h"

#include <cstring>
#include <new>

#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
// Plain values: no object of a class takes a place in the load order.
size_t g_poolBytes = 0;
bool g_failNextPool = false;
QNTreeListManager::ReturnHook g_returnHook = nullptr; // null outside the tests that hold elements

// The root's text buffer (it takes no text).
constexpr size_t kRootTextLength = 8;

// Views three adjacent pointer fields (head, tail, tailPred) as a list header, so those members
// must stay together and in that order.
QNTreeNode* Header(QNTreeNode** head)
{
    return reinterpret_cast<QNTreeNode*>(head);
}
} // namespace

// m_nStride is computed from the already clamped m_nTextLength, which relies on that member being
// declared first. A text length of 260 gives 400 + 88 = 488 bytes.
QNTreeListManager::QNTreeListManager(int textLength)
    : m_nPoolCount(0), m_nFreeCount(0), m_nTextLength(textLength < 1 ? 1 : textLength),
      m_nStride(ElementStride(static_cast<size_t>(m_nTextLength)))
{
    ListMakeEmpty(Header(&m_pPoolsHead), m_nPoolCount);
    ListMakeEmpty(Header(&m_pFreeHead), m_nFreeCount);
}

QNTreeListManager::~QNTreeListManager()
{
    // Elements still in use keep their pools alive only while the process runs: a manager goes with
    // the registry at unload, when no control is left.
    ReleaseAllPools();
}

SmartPointer<QNTreeListManager> QNTreeListManager::GetTreeListManager(int textLength)
{
    // Clamped before the lookup, so that 0, -5 and 1 share one map entry.
    if (textLength < 1)
        textLength = 1;
    SmartPointer<QNTreeListManager>& slot = m_mapManagers[textLength];
    if (!slot)
        slot = SmartPointer<QNTreeListManager>(new QNTreeListManager(textLength));
    return slot;
}

QNTreeListManager::Pool* QNTreeListManager::AllocateTreeElementPool()
{
    if (g_failNextPool)
    {
        g_failNextPool = false;
        return nullptr;
    }
    Pool* pool = new (std::nothrow) Pool;
    if (!pool)
        return nullptr;
    const size_t bytes = m_nStride * kPoolElements;
    pool->pStart = static_cast<char*>(::operator new(bytes, std::nothrow));
    if (!pool->pStart)
    {
        delete pool;
        return nullptr;
    }
    pool->pEnd = pool->pStart + bytes;
    // Indexing comes before the byte count and the lists change, so a failure here only has to
    // undo the two allocations.
    try
    {
        m_poolsByAddress.emplace(pool->pStart, pool);
    }
    catch (const std::bad_alloc&)
    {
        ::operator delete(pool->pStart);
        delete pool;
        return nullptr;
    }
    g_poolBytes += bytes;
    ListAddTail(Header(&m_pPoolsHead), reinterpret_cast<QNTreeNode*>(pool), m_nPoolCount);
    // In address order, so that elements are handed out in address order.
    for (char* at = pool->pStart; at < pool->pEnd; at += m_nStride)
    {
        QNTreeElement* element = reinterpret_cast<QNTreeElement*>(at);
        element->pManager = nullptr; // marks it free
        ListAddTail(Header(&m_pFreeHead), AsNode(element), m_nFreeCount);
    }
    return pool;
}

// Leaves the pool's slots linked in the free list, which then points into freed memory. Call it
// only from ReleaseAllPools, which empties that list afterwards.
void QNTreeListManager::FreeTreeElementPool(Pool* pool)
{
    ListRemove(reinterpret_cast<QNTreeNode*>(pool), m_nPoolCount);
    m_poolsByAddress.erase(pool->pStart);
    g_poolBytes -= static_cast<size_t>(pool->pEnd - pool->pStart);
    m_nFreeCount -= kPoolElements;
    ::operator delete(pool->pStart);
    delete pool;
}

void QNTreeListManager::ReleaseAllPools()
{
    QNTreeNode* pools = Header(&m_pPoolsHead);
    while (!ListIsEmpty(pools))
        FreeTreeElementPool(reinterpret_cast<Pool*>(pools->pNext));
    ListMakeEmpty(Header(&m_pFreeHead), m_nFreeCount);
}

QNTreeElement* QNTreeListManager::CreateTreeElement(DWORD initialState)
{
    if (m_nFreeCount == 0 && !AllocateTreeElementPool())
        return nullptr;
    QNTreeNode* node = ListRemoveHead(Header(&m_pFreeHead), m_nFreeCount);
    if (!node)
        return nullptr;
    // A reused slot still holds its last user's data, so the fields are all set again.
    QNTreeElement* element = AsElement(node);
    element->pNext = nullptr;
    element->pPrev = nullptr;
    ListMakeEmpty(ChildHeader(element), element->nChildCount);
    element->pParent = nullptr;
    element->dwState = initialState;
    element->rcItem = RECT{0, 0, 0, 0};
    element->dwUserValue = 0;
    element->nImage = -1;
    element->nSelectedImage = -1;
    element->nCachedWidth = -1;
    element->nCachedHeight = -1;
    element->rcMargins = RECT{0, 0, 0, 0};
    // Must precede the ElementTrailer call, which takes a null manager to mean the root's text
    // length of 8 and would clear bytes at offset 144 instead of, say, 400 for length 260.
    element->pManager = this;
    element->GetText()[0] = '\0';
    if (kElementTrailerBytes != 0)
        std::memset(ElementTrailer(element), 0, kElementTrailerBytes);
    return element;
}

void QNTreeListManager::FreeTreeElement(QNTreeElement* element)
{
    element->pManager = nullptr;
    ListAddHead(Header(&m_pFreeHead), AsNode(element), m_nFreeCount);
    // With two pools this is true at 2048 free slots. The element's own memory then goes too, so
    // nothing may touch it after this call.
    if (m_nFreeCount == m_nPoolCount * kPoolElements)
        ReleaseAllPools();
}

void QNTreeListManager::FreeAllPools()
{
    if (m_nFreeCount == m_nPoolCount * kPoolElements)
        ReleaseAllPools();
}

void QNTreeListManager::ReleaseTreeElement(QNTreeElement* element)
{
    if (!element || !element->pManager)
        return;
    QNTreeListManager* manager = element->pManager;
    // An element the hook keeps retains its pManager, so IsElementInUse still answers true for it.
    if (g_returnHook && g_returnHook(manager, element, manager->m_nStride))
        return;
    manager->FreeTreeElement(element);
}

// Takes any address, because the memory is read only after the address proves to be a slot start.
// The last pool starting at or below it is the one candidate. With a stride of 224, offset 448 is
// slot 2, while 450 leaves a remainder of 2 and is refused.
bool QNTreeListManager::IsElementInUse(const void* address) const
{
    const char* at = static_cast<const char*>(address);
    auto after = m_poolsByAddress.upper_bound(at);
    if (after == m_poolsByAddress.begin())
        return false;
    const Pool* pool = std::prev(after)->second;
    if (at >= pool->pEnd || static_cast<size_t>(at - pool->pStart) % m_nStride != 0)
        return false;
    return reinterpret_cast<const QNTreeElement*>(at)->pManager == this;
}

size_t QNTreeListManager::GetPoolBytes()
{
    return g_poolBytes;
}

void QNTreeListManager::FailNextPoolAllocation()
{
    g_failNextPool = true;
}

void QNTreeListManager::SetReturnHookForTesting(ReturnHook hook)
{
    g_returnHook = hook;
}

void* qnlibs::treelist::ElementTrailer(QNTreeElement* element)
{
    const size_t textLength =
        element->pManager ? static_cast<size_t>(element->pManager->GetTextLength()) : kRootTextLength;
    return reinterpret_cast<char*>(element) + ElementStride(textLength) - kElementTrailerBytes;
}
