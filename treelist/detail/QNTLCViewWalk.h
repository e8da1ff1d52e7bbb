// Steps over the elements of a tree-list view's control in pre-order and in display order, and the
// binding of an element to its view item (the element's user value). Each step is O(1) except where
// said; the view's item operations and drawing share them.
#pragma once
#include <windows.h>

#include "QN_QNTLCViewItem.h"
#include "Source/QNTreeElement.h"
#include "detail/QNTreeElementList.h"

namespace qnlibs::treelist::view
{
using qnlibs::treelist::HasState;

// The item an element's user value holds; null for a null element.
inline CQN_QNTLCViewItem* ItemOf(const QNTreeElement* element)
{
    return element ? reinterpret_cast<CQN_QNTLCViewItem*>(element->dwUserValue) : nullptr;
}

inline QNTreeElement* ElementOf(const CQN_QNTLCViewItem* item)
{
    return item ? item->GetViewAnchor() : nullptr;
}

// Whether an element hangs in a tree (its chain of parents ends at a root). O(depth).
inline bool IsLinked(const QNTreeElement* element)
{
    return element && element->pParent;
}

// The next element in pre-order that is not inside element's subtree; null at the end.
inline QNTreeElement* NextPreOrderSkipping(QNTreeElement* element)
{
    // The root is the only element without parent; it has no siblings.
    while (element && element->pParent)
    {
        if (QNTreeElement* sibling = NextSibling(element))
            return sibling;
        element = element->pParent;
    }
    return nullptr;
}

inline QNTreeElement* NextPreOrder(QNTreeElement* element)
{
    if (element->nChildCount > 0)
        return FirstChild(element);
    return NextPreOrderSkipping(element);
}

// The next element in pre-order that still lies inside top's subtree; null after its last.
inline QNTreeElement* NextPreOrderWithin(QNTreeElement* element, const QNTreeElement* top)
{
    if (element->nChildCount > 0)
        return FirstChild(element);
    while (element != top)
    {
        if (QNTreeElement* sibling = NextSibling(element))
            return sibling;
        element = element->pParent;
    }
    return nullptr;
}

inline QNTreeElement* PrevPreOrder(QNTreeElement* element)
{
    if (QNTreeElement* sibling = PrevSibling(element))
    {
        while (sibling->nChildCount > 0)
            sibling = LastChild(sibling);
        return sibling;
    }
    QNTreeElement* parent = element->pParent;
    return parent && parent->pParent ? parent : nullptr;
}

// The number of element ancestors (the root does not count). O(depth).
inline int Depth(const QNTreeElement* element)
{
    int depth = 0;
    for (const QNTreeElement* at = element->pParent; at && at->pParent; at = at->pParent)
        ++depth;
    return depth;
}

// Whether element is top or lies below it. O(depth).
inline bool IsInSubtree(const QNTreeElement* element, const QNTreeElement* top)
{
    for (const QNTreeElement* at = element; at; at = at->pParent)
    {
        if (at == top)
            return true;
    }
    return false;
}
} // namespace qnlibs::treelist::view
