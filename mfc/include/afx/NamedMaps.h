// The named maps: CMap between strings, pointers, words and objects.
#pragma once

#include <afx/CMap.h>

// Each use defines a whole class whose constructor passes the block size on to CMap, because a
// derived class does not inherit constructors by itself. The expansion already ends in a
// semicolon, so the uses below carry none.
#define AFX_NAMED_MAP(name, KEY, ARG_KEY, VALUE, ARG_VALUE)                                                            \
    class name : public CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>                                                           \
    {                                                                                                                  \
      public:                                                                                                          \
        explicit name(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}                                                   \
    };

// The second argument is the type callers pass as a key and the first the type stored, so the
// string maps are looked up with LPCTSTR but hold CString keys.
AFX_NAMED_MAP(CMapPtrToPtr, void*, void*, void*, void*)
AFX_NAMED_MAP(CMapPtrToWord, void*, void*, WORD, WORD)
AFX_NAMED_MAP(CMapWordToPtr, WORD, WORD, void*, void*)
AFX_NAMED_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*)
AFX_NAMED_MAP(CMapStringToPtr, CString, LPCTSTR, void*, void*)
AFX_NAMED_MAP(CMapStringToOb, CString, LPCTSTR, CObject*, CObject*)
AFX_NAMED_MAP(CMapStringToString, CString, LPCTSTR, CString, LPCTSTR)

#undef AFX_NAMED_MAP
