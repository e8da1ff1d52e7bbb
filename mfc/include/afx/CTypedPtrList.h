// CTypedPtrList: a type-safe face over a pointer list (CPtrList or CObList) that stores and hands
// out TYPE pointers.
#pragma once

#include <afx/CList.h>

// Puts typed signatures over an untyped pointer list by forwarding each call to BASE_CLASS, which
// keeps the elements. Non-const accessors return a reference to the stored slot itself, so
// assigning through it replaces the element, while const accessors and removals return a pointer
// by value. The BASE_CLASS:: prefix is required, since the names declared here hide the base's and
// an unqualified call would resolve to this class again.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
  public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // Head and tail
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return AfxCollectionCast<TYPE>(BASE_CLASS::GetHead()); }
    // Reinterpreting the slot adjusts no address, so over a list of CObject pointers TYPE's
    // CObject part must sit at the start of the object.
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return AfxCollectionCast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return AfxCollectionCast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return AfxCollectionCast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    // Accepts only a list of the same instantiation, so a list declared for another TYPE is
    // rejected at compile time.
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }

    // Iteration
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return AfxCollectionCast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return AfxCollectionCast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return AfxCollectionCast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};
