/*
 * Implements exceptions that are thrown by pointer and ended with Delete. The AfxThrow functions
 * here throw the address of a static object built with FALSE, so Delete leaves it alone, while an
 * object built with a positive flag is destroyed. The GetErrorMessage overrides differ only in
 * their text and share CopyErrorMessage for the bounded copy.
 */
#include <windows.h>

#include <afx.h>

#include <string.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete()
{
    // With a positive flag the object must have come from new, and the caller must not touch it
    // afterwards.
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The base class has no text, so the caller gets an empty string along with FALSE.
    if (lpszError != NULL && nMaxError > 0)
        lpszError[0] = 0;
    return FALSE;
}

BOOL PASCAL CException::CopyErrorMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    size_t nCopy = strlen(lpszMessage);
    // nMaxError counts the terminator and is at least 1 here. With 5, "Out of memory." is cut to
    // its first 4 characters and a zero.
    if (nCopy > nMaxError - 1)
        nCopy = nMaxError - 1;
    memcpy(lpszError, lpszMessage, nCopy);
    lpszError[nCopy] = 0;
    return TRUE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The help context is cleared even when there is no buffer and the copy returns FALSE.
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("Unsupported operation was attempted.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("Invalid argument.", lpszError, nMaxError);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("A required resource was unavailable.", lpszError, nMaxError);
}

// Raising an exception must not itself need memory, so these are made once and never freed; their
// Delete does nothing.
void AFXAPI AfxThrowMemoryException()
{
    // Each throw passes the same object, so a handler must call Delete rather than use the delete
    // operator.
    static CMemoryException s_exception(FALSE);
    throw &s_exception;
}

void AFXAPI AfxThrowNotSupportedException()
{
    static CNotSupportedException s_exception(FALSE);
    throw &s_exception;
}

void AFXAPI AfxThrowInvalidArgException()
{
    static CInvalidArgException s_exception(FALSE);
    throw &s_exception;
}

void AFXAPI AfxThrowResourceException()
{
    static CResourceException s_exception(FALSE);
    throw &s_exception;
}

void AFXAPI AfxThrowUserException()
{
    static CUserException s_exception(FALSE);
    throw &s_exception;
}
