/*
 * Keeps the visible rows in a treap: in-order position is row order, and a random priority per
 * node, never lower than its children's, keeps the expected depth logarithmic. The nodes are
 * reached through their elements, and each holds the count, height sum and greatest width of its
 * subtree, so positions and rows convert either way in one walk. Structural changes and new
 * measures must refresh those sums up the tree. A separate circular list threads the dirty nodes
 * in the order they were marked. An element has to enter through Build or InsertAfter before its
 * position or neighbours are asked for.
 */
#include "detail/QNTreeRowIndex.h"

#include <algorithm>

namespace qnlibs::treelist
{
// Shared by all indexes and raised by RowAt, Nth, TopOf, IndexOf and Next; First, Prev and the
// updating walks do not count.
long long RowIndex::s_llNodeVisits = 0;

namespace
{
int CountOf(const RowNode* node)
{
    return node ? node->nCount : 0;
}
long long HeightOf(const RowNode* node)
{
    return node ? node->llHeightSum : 0;
}
int WidthOf(const RowNode* node)
{
    return node ? node->nMaxWidth : 0;
}
} // namespace

// The seed must not be zero, since xorshift would then return zero for ever and the tree would
// lose its balance.
RowIndex::RowIndex() : m_pRoot(nullptr), m_dirty{}, m_nDirty(0), m_uSeed(0x9E3779B9u)
{
    // The sentinel linked to itself is the empty list, which spares MarkDirty and Unlink any test
    // for the ends.
    m_dirty.pDirtyNext = &m_dirty;
    m_dirty.pDirtyPrev = &m_dirty;
}

unsigned RowIndex::NextPriority()
{
    // xorshift: a fixed sequence keeps runs repeatable.
    m_uSeed ^= m_uSeed << 13;
    m_uSeed ^= m_uSeed >> 17;
    m_uSeed ^= m_uSeed << 5;
    return m_uSeed;
}

// Reads the children's stored sums, so they must be right already: callers work from the bottom
// up.
void RowIndex::Pull(RowNode* node)
{
    node->nCount = 1 + CountOf(node->pLeft) + CountOf(node->pRight);
    node->llHeightSum = node->nHeight + HeightOf(node->pLeft) + HeightOf(node->pRight);
    node->nMaxWidth = std::max(node->nWidth, std::max(WidthOf(node->pLeft), WidthOf(node->pRight)));
}

void RowIndex::PullToRoot(RowNode* node)
{
    for (; node; node = node->pUp)
        Pull(node);
}

// Puts node, which may be null, where old hangs. The links of old itself stay as they were, for
// the caller to rewrite.
void RowIndex::Replace(RowNode* old, RowNode* node)
{
    RowNode* up = old->pUp;
    if (node)
        node->pUp = up;
    if (!up)
        m_pRoot = node;
    else if (up->pLeft == old)
        up->pLeft = node;
    else
        up->pRight = node;
}

// Lifts node above its parent without changing the row order; node must have a parent.
void RowIndex::Rotate(RowNode* node)
{
    RowNode* parent = node->pUp;
    // Comes first because it reads the parent's old pUp, which is overwritten below.
    Replace(parent, node);
    if (parent->pLeft == node)
    {
        parent->pLeft = node->pRight;
        if (node->pRight)
            node->pRight->pUp = parent;
        node->pRight = parent;
    }
    else
    {
        parent->pRight = node->pLeft;
        if (node->pLeft)
            node->pLeft->pUp = parent;
        node->pLeft = parent;
    }
    parent->pUp = node;
    // The parent is now the lower of the two, so its sums are made first. Nodes further up cover
    // the same rows as before and need no refresh.
    Pull(parent);
    Pull(node);
}

void RowIndex::Unlink(RowNode* node)
{
    if ((node->uFlags & kDirty) == 0)
        return;
    node->pDirtyPrev->pDirtyNext = node->pDirtyNext;
    node->pDirtyNext->pDirtyPrev = node->pDirtyPrev;
    node->pDirtyNext = node->pDirtyPrev = nullptr;
    node->uFlags &= ~kDirty;
    --m_nDirty;
}

void RowIndex::Reset()
{
    m_pRoot = nullptr;
    // The dirty list's nodes may belong to elements about to be freed: only the sentinel is reset,
    // and the next Build clears every node's flags.
    m_dirty.pDirtyNext = &m_dirty;
    m_dirty.pDirtyPrev = &m_dirty;
    m_nDirty = 0;
}

void RowIndex::MarkDirty(QNTreeElement* element)
{
    RowNode* node = NodeOf(element);
    if ((node->uFlags & kDirty) != 0)
        return;
    node->uFlags |= kDirty;
    // Added at the tail, so PopDirty hands rows out in the order they were marked.
    node->pDirtyNext = &m_dirty;
    node->pDirtyPrev = m_dirty.pDirtyPrev;
    m_dirty.pDirtyPrev->pDirtyNext = node;
    m_dirty.pDirtyPrev = node;
    ++m_nDirty;
}

bool RowIndex::TakeDirty(QNTreeElement* element)
{
    RowNode* node = NodeOf(element);
    if ((node->uFlags & kDirty) == 0)
        return false;
    Unlink(node);
    return true;
}

QNTreeElement* RowIndex::PopDirty()
{
    RowNode* node = m_dirty.pDirtyNext;
    if (node == &m_dirty)
        return nullptr;
    Unlink(node);
    return node->pElement;
}

// The element must not be in the index already, as its links and flags are overwritten. A null
// after makes it the first row.
void RowIndex::InsertAfter(QNTreeElement* element, QNTreeElement* after, int depth, int height, bool dirty)
{
    RowNode* node = NodeOf(element);
    node->pLeft = node->pRight = nullptr;
    node->pElement = element;
    node->uPriority = NextPriority();
    node->nHeight = height;
    node->nWidth = 0;
    node->nDepth = depth;
    node->nExtent = -1;
    node->uFlags = kInIndex;
    node->pDirtyNext = node->pDirtyPrev = nullptr;
    Pull(node);
    if (!m_pRoot)
    {
        node->pUp = nullptr;
        m_pRoot = node;
    }
    else if (!after)
    {
        RowNode* at = m_pRoot;
        while (at->pLeft)
            at = at->pLeft;
        at->pLeft = node;
        node->pUp = at;
    }
    else
    {
        RowNode* at = NodeOf(after);
        if (!at->pRight)
            at->pRight = node;
        else
        {
            // The leftmost node of the right subtree is the row that followed after; the new node
            // goes in just before it.
            at = at->pRight;
            while (at->pLeft)
                at = at->pLeft;
            at->pLeft = node;
        }
        node->pUp = at;
    }
    // The sums are corrected along the whole path before the rotations, which refresh only the two
    // nodes they turn.
    PullToRoot(node->pUp);
    while (node->pUp && node->pUp->uPriority < node->uPriority)
        Rotate(node);
    if (dirty)
        MarkDirty(element);
}

// Does nothing for an element whose node is not flagged as indexed, so a second call is harmless.
void RowIndex::Remove(QNTreeElement* element)
{
    RowNode* node = NodeOf(element);
    if ((node->uFlags & kInIndex) == 0)
        return;
    // Must run while the dirty flag is still set; otherwise the list would keep a node that has
    // left the index.
    Unlink(node);
    // Down until at most one child is left, keeping the heap order of the others.
    while (node->pLeft && node->pRight)
        Rotate(node->pLeft->uPriority > node->pRight->uPriority ? node->pLeft : node->pRight);
    // With one child at most, that child's subtree can take the node's place without breaking row
    // or heap order.
    RowNode* child = node->pLeft ? node->pLeft : node->pRight;
    RowNode* up = node->pUp;
    Replace(node, child);
    PullToRoot(up);
    node->pLeft = node->pRight = node->pUp = nullptr;
    node->uFlags = 0;
}

void RowIndex::SetMeasures(QNTreeElement* element, int height, int width)
{
    RowNode* node = NodeOf(element);
    if (node->nHeight == height && node->nWidth == width)
        return;
    node->nHeight = height;
    node->nWidth = width;
    // The counts stay, so the sums above stop changing at the first node whose sums stay as they
    // were: measuring a run of rows then passes a few nodes each instead of the whole depth.
    for (; node; node = node->pUp)
    {
        const long long heightSum = node->llHeightSum;
        const int maxWidth = node->nMaxWidth;
        Pull(node);
        if (node->llHeightSum == heightSum && node->nMaxWidth == maxWidth)
            break;
    }
}

// Gives all rows of the run the same height. The caller's vector serves as scratch space and comes
// back holding only the widened rows, widest first. An element may appear once only, or an
// earlier, greater width could remain in the maxima.
void RowIndex::SetWidths(std::vector<std::pair<int, QNTreeElement*>>& run, int height)
{
    // A row that narrows or changes its height takes the walk of its own; the others only raise
    // maxima, which needs no sibling read.
    size_t widened = 0;
    for (const auto& row : run)
    {
        RowNode* node = NodeOf(row.second);
        if (row.first < node->nWidth || node->nHeight != height)
            SetMeasures(row.second, height, row.first);
        else if (row.first > node->nWidth)
        {
            node->nWidth = row.first;
            // Compacts in place: widened never passes the row being read, so no unread entry is
            // lost.
            run[widened++] = row;
        }
    }
    run.resize(widened);
    // Widest first: a later row stops at the first node above it that an earlier one brought up.
    std::sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [width, element] : run)
    {
        // A node's maximum is never below its child's, so the first one that already reaches width
        // ends the walk. After a row of 90, one of 70 stops at their first common ancestor.
        for (RowNode* node = NodeOf(element); node && node->nMaxWidth < width; node = node->pUp)
            node->nMaxWidth = width;
    }
}

// Expects the rows in display order, each once. It replaces the whole tree in linear time, where
// separate insertions would each search and rotate.
void RowIndex::Build(const std::vector<QNTreeElement*>& rows, int height, bool dirty)
{
    Reset();
    // A Cartesian tree over the priorities, made with a stack in one pass.
    std::vector<RowNode*> stack;
    for (QNTreeElement* element : rows)
    {
        RowNode* node = NodeOf(element);
        node->pElement = element;
        node->uPriority = NextPriority();
        node->nHeight = height;
        node->nWidth = 0;
        node->nExtent = -1;
        // Also drops a dirty flag left from before Reset, which would make MarkDirty return
        // without linking the node.
        node->uFlags = kInIndex;
        node->pDirtyNext = node->pDirtyPrev = nullptr;
        node->pRight = nullptr;
        RowNode* last = nullptr;
        // The stack holds the right spine, highest priority at the bottom. With priorities 5, 3, 8
        // the 3 becomes the right child of 5; then 8 pops both, takes 5 as its left child and ends
        // as the root.
        while (!stack.empty() && stack.back()->uPriority < node->uPriority)
        {
            last = stack.back();
            stack.pop_back();
        }
        node->pLeft = last;
        if (last)
            last->pUp = node;
        if (!stack.empty())
        {
            // Replaces the link to the last popped node, which has just become this node's left
            // child.
            stack.back()->pRight = node;
            node->pUp = stack.back();
        }
        else
            node->pUp = nullptr;
        stack.push_back(node);
        if (dirty)
            MarkDirty(element);
    }
    m_pRoot = stack.empty() ? nullptr : stack.front();
    // Sums bottom up: every node is listed after its parent, so the reversed list pulls children first.
    std::vector<RowNode*> order;
    order.reserve(rows.size());
    if (m_pRoot)
        order.push_back(m_pRoot);
    for (size_t at = 0; at < order.size(); ++at)
    {
        if (order[at]->pLeft)
            order.push_back(order[at]->pLeft);
        if (order[at]->pRight)
            order.push_back(order[at]->pRight);
    }
    for (auto node = order.rbegin(); node != order.rend(); ++node)
        Pull(*node);
}

// Finds the row covering y, where a row owns its top edge but not its bottom one. With three rows
// of 20 and the middle one at the root, y = 45 passes 20 on the left and 20 for the root, and 5
// falls in the third row. Rows of height zero are never returned.
QNTreeElement* RowIndex::RowAt(long long y) const
{
    if (y < 0 || y >= TotalHeight())
        return nullptr;
    RowNode* node = m_pRoot;
    while (node)
    {
        ++s_llNodeVisits;
        const long long left = HeightOf(node->pLeft);
        if (y < left)
        {
            node = node->pLeft;
            continue;
        }
        y -= left;
        if (y < node->nHeight)
            return node->pElement;
        y -= node->nHeight;
        node = node->pRight;
    }
    return nullptr;
}

QNTreeElement* RowIndex::Nth(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    RowNode* node = m_pRoot;
    while (node)
    {
        ++s_llNodeVisits;
        const int left = CountOf(node->pLeft);
        if (index < left)
            node = node->pLeft;
        else if (index == left)
            return node->pElement;
        else
        {
            index -= left + 1;
            node = node->pRight;
        }
    }
    return nullptr;
}

// The inverse of RowAt: climbs from the element and, on each step up from a right child, adds the
// parent and its left subtree, which all lie above. The third of three rows of 20 under a middle
// root gets 20 + 20 = 40.
long long RowIndex::TopOf(QNTreeElement* element) const
{
    RowNode* node = NodeOf(element);
    long long top = HeightOf(node->pLeft);
    for (; node->pUp; node = node->pUp)
    {
        ++s_llNodeVisits;
        if (node->pUp->pRight == node)
            top += HeightOf(node->pUp->pLeft) + node->pUp->nHeight;
    }
    return top;
}

// The same climb as TopOf, adding row counts in place of heights.
int RowIndex::IndexOf(QNTreeElement* element) const
{
    RowNode* node = NodeOf(element);
    int index = CountOf(node->pLeft);
    for (; node->pUp; node = node->pUp)
    {
        ++s_llNodeVisits;
        if (node->pUp->pRight == node)
            index += CountOf(node->pUp->pLeft) + 1;
    }
    return index;
}

QNTreeElement* RowIndex::First() const
{
    RowNode* node = m_pRoot;
    if (!node)
        return nullptr;
    while (node->pLeft)
        node = node->pLeft;
    return node->pElement;
}

QNTreeElement* RowIndex::Next(QNTreeElement* element)
{
    RowNode* node = NodeOf(element);
    ++s_llNodeVisits;
    if (node->pRight)
    {
        node = node->pRight;
        while (node->pLeft)
        {
            ++s_llNodeVisits;
            node = node->pLeft;
        }
        return node->pElement;
    }
    // Without a right subtree the next row is the first ancestor reached from its left side;
    // reaching the root from the right means this was the last row.
    while (node->pUp && node->pUp->pRight == node)
    {
        ++s_llNodeVisits;
        node = node->pUp;
    }
    return node->pUp ? node->pUp->pElement : nullptr;
}

// Mirrors Next: the rightmost node on the left, else the first ancestor reached from its right
// side, else null for the first row.
QNTreeElement* RowIndex::Prev(QNTreeElement* element)
{
    RowNode* node = NodeOf(element);
    if (node->pLeft)
    {
        node = node->pLeft;
        while (node->pRight)
            node = node->pRight;
        return node->pElement;
    }
    while (node->pUp && node->pUp->pLeft == node)
        node = node->pUp;
    return node->pUp ? node->pUp->pElement : nullptr;
}
} // namespace qnlibs::treelist
