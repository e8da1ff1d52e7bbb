/*
 * Wraps one kernel handle: Lock waits on it, the destructor closes it, and while it is NULL Lock
 * fails at once.
 */
#include <windows.h>

#include <afx.h>
#include <afxmt.h>

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::CSyncObject(LPCTSTR) : m_hObject(NULL) {}

CSyncObject::~CSyncObject()
{
    if (m_hObject != NULL)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    return m_hObject != NULL && WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
}

BOOL CSyncObject::Unlock(LONG, LPLONG)
{
    return TRUE;
}
