// The row index of the tree mode: a treap over the rows in display order, whose nodes live in the
// private trailers of the elements. Each node carries its subtree's row count, summed height and
// largest measured right edge, so that the row at a y position, an element's top and display index,
// the n-th row and the whole size are answered in O(log n) expected, whatever the tree's shape.
// Inserting or removing one row is O(log n) expected; building from a sequence of rows is O(n).
//
// Rows that need measuring wait in an intrusive dirty list (also in the trailers), so that a
// removed row leaves it in O(1) and freed elements never stay behind in it.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <utility>
#include <vector>

#include "Source/QNTreeElement.h"
#include "Source/QNTreeListManager.h"

namespace qnlibs::treelist
{
struct RowNode
{
    RowNode* pLeft;
    RowNode* pRight;
    RowNode* pUp;
    QNTreeElement* pElement;
    long long llHeightSum; // of the subtree
    int nCount;            // rows in the subtree
    unsigned uPriority;    // a heap over these keeps the tree balanced
    int nHeight;           // this row
    int nWidth;            // this row's measured right edge
    int nMaxWidth;         // largest nWidth in the subtree
    int nDepth;            // 0 for a top-level element
    int nExtent;           // text extent in the item font; -1 while not measured
    unsigned uFlags;       // kInIndex, kDirty
    RowNode* pDirtyNext;
    RowNode* pDirtyPrev;
};
static_assert(sizeof(RowNode) <= kElementTrailerBytes, "a row node fits the element trailer");

class RowIndex
{
  public:
    static constexpr unsigned kInIndex = 0x1;
    static constexpr unsigned kDirty = 0x2;

    RowIndex();
    RowIndex(const RowIndex&) = delete;
    RowIndex& operator=(const RowIndex&) = delete;

    // The node of a pool element (never the root).
    static RowNode* NodeOf(QNTreeElement* element)
    {
        const size_t length = static_cast<size_t>(element->pManager->GetTextLength());
        return reinterpret_cast<RowNode*>(reinterpret_cast<char*>(element) + ElementStride(length) -
                                          kElementTrailerBytes);
    }
    static bool IsRow(QNTreeElement* element)
    {
        return element->pManager && (NodeOf(element)->uFlags & kInIndex) != 0;
    }

    // Attributes
    int Count() const { return m_pRoot ? m_pRoot->nCount : 0; }
    long long TotalHeight() const { return m_pRoot ? m_pRoot->llHeightSum : 0; }
    int MaxWidth() const { return m_pRoot ? m_pRoot->nMaxWidth : 0; }
    // The row whose [top, bottom) holds y; null outside every row.
    QNTreeElement* RowAt(long long y) const;
    QNTreeElement* Nth(int index) const;
    long long TopOf(QNTreeElement* element) const;
    int IndexOf(QNTreeElement* element) const;
    QNTreeElement* First() const;
    static QNTreeElement* Next(QNTreeElement* element);
    static QNTreeElement* Prev(QNTreeElement* element);
    // Index nodes passed by the queries since the counter was last reset (diagnostics).
    static long long s_llNodeVisits;

    // Operations
    // Forgets every row without touching the nodes (their flags are reset by the next Build).
    void Reset();
    // Inserts a row after another (null: first), with the height given, width 0, and marked dirty
    // when asked (it then waits to be measured).
    void InsertAfter(QNTreeElement* element, QNTreeElement* after, int depth, int height = 0, bool dirty = true);
    void Remove(QNTreeElement* element);
    // Stores a row's measures and brings the sums above it up to date.
    void SetMeasures(QNTreeElement* element, int height, int width);
    // Stores the measures of a run of rows, each (width, row) with the height given: the rows that
    // widen bring the maxima above them up to date widest first, so that a node above many of them is
    // written once. Reorders the run.
    void SetWidths(std::vector<std::pair<int, QNTreeElement*>>& run, int height);
    // Builds from rows in display order (their nodes' depth set by the caller), each with the height
    // given and marked dirty when asked.
    void Build(const std::vector<QNTreeElement*>& rows, int height = 0, bool dirty = true);
    void MarkDirty(QNTreeElement* element);
    // Takes a row off the dirty list; false when it was not on it.
    bool TakeDirty(QNTreeElement* element);
    // The next row to measure, taken off the list; null when none.
    QNTreeElement* PopDirty();
    bool HasDirty() const { return m_dirty.pDirtyNext != &m_dirty; }
    // How many rows wait to be measured.
    size_t DirtyCount() const { return m_nDirty; }

  private:
    static void Pull(RowNode* node);
    void Rotate(RowNode* node); // node above its parent
    void Replace(RowNode* old, RowNode* node);
    void PullToRoot(RowNode* node);
    void Unlink(RowNode* node);
    unsigned NextPriority();

    RowNode* m_pRoot;
    RowNode m_dirty; // sentinel of the dirty list
    size_t m_nDirty;
    unsigned m_uSeed;
};
} // namespace qnlibs::treelist
