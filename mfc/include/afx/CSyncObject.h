// CSyncObject: the base of the layer's synchronisation objects, which CSingleLock locks and unlocks.
#pragma once

#include <afx/CObject.h>

class AFX_CORE_API CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)

  public:
    // Construction
    explicit CSyncObject(LPCTSTR pstrName);
    ~CSyncObject() override;

    // Attributes
    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject;

    // Operations
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = NULL);
};
