// The named lists: CList over pointers, objects and strings.
#pragma once

#include <afx/CList.h>

class CPtrList : public CList<void*, void*>
{
  public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CObList : public CList<CObject*, CObject*>
{
  public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&>
{
  public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
