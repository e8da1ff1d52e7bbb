// CException and the simple exceptions of the layer. They are thrown as pointers and caught as
// `catch (CException* e)`; the handler calls e->Delete(), which frees heap exceptions and leaves the
// shared, preallocated ones (the memory exception must not need memory to be raised) alone.
#pragma once

#include <afx/CObject.h>

class AFX_CORE_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)

  public:
    // Operations
    void Delete();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

    // Implementation
    explicit CException(BOOL bAutoDelete = TRUE);
    ~CException() override = default;

  protected:
    // Fills the caller's buffer with a message, cut to the buffer and always terminated.
    static BOOL PASCAL CopyErrorMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError);

  public:
    BOOL m_bAutoDelete;
};

class AFX_CORE_API CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)

  public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class AFX_CORE_API CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)

  public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class AFX_CORE_API CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)

  public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class AFX_CORE_API CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)

  public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class AFX_CORE_API CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)

  public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class AFX_CORE_API CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)

  public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowResourceException();
[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowUserException();
