// The named arrays: CArray over pointers, objects, strings and plain numbers.
#pragma once

#include <afx/CArray.h>

class CPtrArray : public CArray<void*, void*>
{
};

class CObArray : public CArray<CObject*, CObject*>
{
};

class CStringArray : public CArray<CString, const CString&>
{
  public:
    // Declaring Add here hides the base class's Add, so both forms are spelled out. This one wraps
    // the character pointer in a temporary CString to match the const CString& argument type.
    INT_PTR Add(LPCTSTR newElement) { return CArray::Add(CString(newElement)); }
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement); }
};

class CByteArray : public CArray<BYTE, BYTE>
{
};

class CWordArray : public CArray<WORD, WORD>
{
};

class CDWordArray : public CArray<DWORD, DWORD>
{
};

class CUIntArray : public CArray<UINT, UINT>
{
};
