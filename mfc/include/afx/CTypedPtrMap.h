// CTypedPtrMap: a type-safe face over a pointer map (CMapPtrToPtr, CMapStringToPtr, CMapWordToPtr,
// CMapStringToOb ...) whose keys are KEY and whose values are VALUE pointers.
#pragma once

#include <afx/CMap.h>

// Adds no data of its own: each call goes to the base map, which stores untyped values, and the
// results are cast back to KEY and VALUE on the way out. Lookup and GetNextAssoc convert through
// AfxCollectionCast, while operator[] reinterprets the stored slot itself, so a VALUE must have
// the same address as its base pointer.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
  public:
    typedef typename BASE_CLASS::BASE_ARG_KEY BASE_ARG_KEY;
    typedef typename BASE_CLASS::BASE_KEY BASE_KEY;
    typedef typename BASE_CLASS::BASE_VALUE BASE_VALUE;

    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // Lookup
    BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const
    {
        BASE_VALUE value = BASE_VALUE();
        // A missing key leaves rValue as the caller had it.
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = AfxCollectionCast<VALUE>(value);
        return TRUE;
    }

    // Operations
    VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    // The implicit conversion makes the compiler reject a VALUE that does not convert to the
    // base's value type.
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }

    // Iteration
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        BASE_KEY key = BASE_KEY();
        BASE_VALUE value = BASE_VALUE();
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        // Pointer keys get a static_cast; others, such as a WORD, are built as KEY(key).
        rKey = AfxCollectionCast<KEY>(key);
        rValue = AfxCollectionCast<VALUE>(value);
    }
};
