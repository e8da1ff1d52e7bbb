// A serializable class that lives in the test extension DLL; the tests find it by name only.
#pragma once

#include <afx.h>

class CTestResObject : public CObject
{
    DECLARE_SERIAL(CTestResObject)

  public:
    CTestResObject() = default;
};
