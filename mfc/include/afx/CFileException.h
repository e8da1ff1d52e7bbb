// CFileException: a failed file operation, with the reason (m_cause), the system error code
// (m_lOsError) and the file's name. Thrown by CFile's reading and writing members and by its
// constructor; Open reports it through the caller's object instead.
#pragma once

#include <afx/CException.h>
#include <afx/CString.h>

class AFX_CORE_API CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

  public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    // Construction
    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);

    // Attributes
    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

    // Operations
    static int PASCAL OsErrorToException(LONG lOsError);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

[[noreturn]] AFX_CORE_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
