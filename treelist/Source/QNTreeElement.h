// QNTreeElement: one row, icon or cell of a tree list: a fixed 128-byte record followed directly by
// its text buffer, whose length the element's manager sets (QNTreeListManager). Elements come from
// the managers' pools; the control's invisible root is the only one allocated by itself.
//
// Children hang in an intrusive doubly linked list whose header (head, a null tail, tailPred) sits
// inside the parent: an empty list's head points at its own tail field and its tailPred at its own
// head field, so that linking never tests for an empty list. A first child's prev and a last
// child's next therefore point into the parent's header, not at elements: walk siblings with the
// helpers of QNTreeElementList.h.
//
// Reserved handles: wherever an operation takes an element, the platform tree view's TVI_ROOT,
// TVI_FIRST, TVI_LAST and TVI_SORT stand for positions. They are accepted in their 64-bit form (the
// constants below) and in their 32-bit form (0xFFFF0000 to 0xFFFF0003, upper bits zero).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <stddef.h>

class QNTreeListManager;

// A link of the intrusive lists: the first two pointers of an element or of a list header. Accesses
// through it may alias any record, because a list header doubles as two overlapping links.
struct __attribute__((__may_alias__)) QNTreeNode
{
    QNTreeNode* pNext;
    QNTreeNode* pPrev;
};

struct QNTreeElement
{
    QNTreeNode* pNext;          // next sibling, or the parent's tail field after the last child
    QNTreeNode* pPrev;          // previous sibling, or the parent's list header before the first
    QNTreeNode* pChildHead;     // first child; &pChildTail while there is none
    QNTreeNode* pChildTail;     // always null
    QNTreeNode* pChildTailPred; // last child; &pChildHead while there is none
    int nChildCount;
    QNTreeElement* pParent;      // null while unlinked, and for the root
    DWORD dwState;               // QNTE_STATE_ bits
    RECT rcItem;                 // in tree coordinates, written by the layout
    DWORD_PTR dwUserValue;       // the host's value; 0 when none
    int nImage;                  // -1: none
    int nSelectedImage;          // -1: none
    int nCachedWidth;            // -1: not measured
    int nCachedHeight;           // -1: not measured
    RECT rcMargins;              // drawing and hit-test margins inside rcItem
    QNTreeListManager* pManager; // the pool's manager; null for the root and while free
    char szText[1];              // NUL-terminated; as long as the manager's text length

    // The text buffer: the manager's text length, not the declared size.
    char* GetText() { return reinterpret_cast<char*>(this) + offsetof(QNTreeElement, szText); }
    const char* GetText() const { return reinterpret_cast<const char*>(this) + offsetof(QNTreeElement, szText); }
};
static_assert(offsetof(QNTreeElement, szText) == 128, "the record takes 128 bytes before its text");
static_assert(offsetof(QNTreeElement, pParent) == 48 && offsetof(QNTreeElement, dwUserValue) == 80 &&
                  offsetof(QNTreeElement, pManager) == 120,
              "the record's fields keep their places");

// State bits
#define QNTE_STATE_SHOWN 0x1 // takes part in display, navigation and selection
#define QNTE_STATE_SELECTED 0x2
#define QNTE_STATE_EXPANDED 0x4 // changed only by expanding and collapsing
#define QNTE_STATE_USER 0x8     // kept for the host
#define QNTE_STATE_DRAGGABLE 0x10
#define QNTE_STATE_CHECKED 0x20
#define QNTE_STATE_UNCHECKED 0x40
#define QNTE_STATE_INDETERMINATE 0x80
#define QNTE_STATE_INACTIVE 0x100
#define QNTE_STATE_SHOWREQUEST 0x200 // a state write may change the shown bit only with this; never stored
#define QNTE_STATE_OWNERDRAWN 0x400
// The bits a state write stores.
#define QNTE_STATE_WRITABLE 0x5FB

// Reserved handles, equal to the platform tree view's TVI_ values.
#define QNTE_ROOT (reinterpret_cast<QNTreeElement*>(TVI_ROOT))
#define QNTE_FIRST (reinterpret_cast<QNTreeElement*>(TVI_FIRST))
#define QNTE_LAST (reinterpret_cast<QNTreeElement*>(TVI_LAST))
#define QNTE_SORT (reinterpret_cast<QNTreeElement*>(TVI_SORT))
