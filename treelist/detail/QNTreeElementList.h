// The intrusive list primitives of the tree elements, the managers' pools and their free lists, and
// the sibling steps over a parent's child list. A header is three pointers (head, null tail,
// tailPred) followed by the count it keeps; it doubles as two links, so no primitive tests for an
// empty list. Each primitive is O(1).
#pragma once
#include <windows.h>

#include "Source/QNTreeElement.h"

namespace qnlibs::treelist
{
// Whether every bit of <bits> is set in the element's state.
inline bool HasState(const QNTreeElement* element, DWORD bits)
{
    return (element->dwState & bits) == bits;
}

// The tail link of a header: its pNext is the null tail, its pPrev the last node.
inline QNTreeNode* ListTailLink(QNTreeNode* header)
{
    return reinterpret_cast<QNTreeNode*>(reinterpret_cast<QNTreeNode**>(header) + 1);
}

inline void ListMakeEmpty(QNTreeNode* header, int& count)
{
    QNTreeNode* tail = ListTailLink(header);
    header->pNext = tail;
    tail->pNext = nullptr;
    tail->pPrev = header;
    count = 0;
}

inline void ListLinkBetween(QNTreeNode* node, QNTreeNode* prev, QNTreeNode* next)
{
    node->pNext = next;
    node->pPrev = prev;
    prev->pNext = node;
    next->pPrev = node;
}

inline void ListAddHead(QNTreeNode* header, QNTreeNode* node, int& count)
{
    ListLinkBetween(node, header, header->pNext);
    ++count;
}

inline void ListAddTail(QNTreeNode* header, QNTreeNode* node, int& count)
{
    QNTreeNode* tail = ListTailLink(header);
    ListLinkBetween(node, tail->pPrev, tail);
    ++count;
}

// After nothing: at the head.
inline void ListInsertAfter(QNTreeNode* header, QNTreeNode* node, QNTreeNode* after, int& count)
{
    if (!after)
    {
        ListAddHead(header, node, count);
        return;
    }
    ListLinkBetween(node, after, after->pNext);
    ++count;
}

inline void ListRemove(QNTreeNode* node, int& count)
{
    node->pPrev->pNext = node->pNext;
    node->pNext->pPrev = node->pPrev;
    --count;
}

// The first node, unlinked; null for an empty list.
inline QNTreeNode* ListRemoveHead(QNTreeNode* header, int& count)
{
    QNTreeNode* first = header->pNext;
    if (!first->pNext)
        return nullptr;
    ListRemove(first, count);
    return first;
}

inline bool ListIsEmpty(QNTreeNode* header)
{
    return header->pNext->pNext == nullptr;
}

// An element's child list.
inline QNTreeNode* ChildHeader(QNTreeElement* element)
{
    return reinterpret_cast<QNTreeNode*>(&element->pChildHead);
}

inline QNTreeNode* AsNode(QNTreeElement* element)
{
    return reinterpret_cast<QNTreeNode*>(element);
}

inline QNTreeElement* AsElement(QNTreeNode* node)
{
    return reinterpret_cast<QNTreeElement*>(node);
}

inline QNTreeElement* FirstChild(QNTreeElement* element)
{
    QNTreeNode* node = element->pChildHead;
    return node->pNext ? AsElement(node) : nullptr;
}

inline QNTreeElement* LastChild(QNTreeElement* element)
{
    QNTreeNode* node = element->pChildTailPred;
    return node->pPrev ? AsElement(node) : nullptr;
}

inline QNTreeElement* NextSibling(QNTreeElement* element)
{
    QNTreeNode* node = element->pNext;
    return node->pNext ? AsElement(node) : nullptr;
}

inline QNTreeElement* PrevSibling(QNTreeElement* element)
{
    QNTreeNode* node = element->pPrev;
    return node->pPrev ? AsElement(node) : nullptr;
}

// Whether an element lies in top's branch (top itself included).
inline bool InBranch(const QNTreeElement* element, const QNTreeElement* top)
{
    for (; element; element = element->pParent)
    {
        if (element == top)
            return true;
    }
    return false;
}

// The element after an element's whole branch, below top; null at the end. Walks no stack, so the
// depth of the tree costs nothing.
inline QNTreeElement* NextAfterBranch(QNTreeElement* element, QNTreeElement* top)
{
    while (element != top)
    {
        if (QNTreeElement* sibling = NextSibling(element))
            return sibling;
        element = element->pParent;
    }
    return nullptr;
}

// Pre-order below top: into every element with children when all is set, else into expanded ones.
inline QNTreeElement* NextPreOrder(QNTreeElement* element, QNTreeElement* top, bool all)
{
    if (element->nChildCount > 0 && (all || (element->dwState & QNTE_STATE_EXPANDED) != 0))
        return FirstChild(element);
    return NextAfterBranch(element, top);
}
} // namespace qnlibs::treelist
