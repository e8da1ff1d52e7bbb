// CCriticalSection: a recursive lock inside one process (a Win32 critical section). The thread that
// holds it may lock it again; each Lock needs its Unlock. Creating one raises CMemoryException when
// the system cannot set it up.
#pragma once

#include <afx/CSyncObject.h>

class AFX_CORE_API CCriticalSection : public CSyncObject
{
    DECLARE_DYNAMIC(CCriticalSection)

  public:
    // Construction
    CCriticalSection();
    ~CCriticalSection() override;

    // Attributes
    operator CRITICAL_SECTION*() { return &m_sect; }
    CRITICAL_SECTION m_sect;

    // Operations
    BOOL Lock();
    BOOL Lock(DWORD dwTimeout) override; // waits without a time limit, as a critical section does
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};
