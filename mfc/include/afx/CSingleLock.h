// CSingleLock: holds one CSyncObject locked for a scope; the destructor unlocks what it still holds.
// The sync object must outlive the lock.
#pragma once

#include <afx/CSyncObject.h>

class AFX_CORE_API CSingleLock
{
  public:
    // Construction
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // Operations
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = NULL);
    BOOL IsLocked() const { return m_bAcquired; }

    // Implementation
  protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired;
};
