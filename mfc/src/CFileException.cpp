/*
 * Maps Windows error codes to the smaller set of CFileException causes, throws them and words them
 * for the user. ThrowOsError does the mapping and hands over to AfxThrowFileException, which can
 * also be called directly with a known cause. The exception keeps the cause, the system code and
 * the file name, and GetErrorMessage builds its text from the cause and the name.
 */
#include <windows.h>

#include <afx.h>

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    // Several codes share one cause, so a caller that needs the exact reason must look at
    // m_lOsError.
    switch (lOsError)
    {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    // A file that already exists counts as denied access, so a rename onto an existing name can
    // end up here.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_CANNOT_MAKE:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return hardIO;
    // A code not listed above still gives a cause, and the raw code stays in the exception.
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // The cause is the index, so the order must follow the enumeration from none (0) to endOfFile
    // (14). A new cause needs its text at the same place.
    static const char* const kMessages[] = {"No error occurred.",
                                            "An unexpected file error occurred.",
                                            "The file could not be found.",
                                            "The path is invalid.",
                                            "Too many files are open.",
                                            "Access to the file was denied.",
                                            "The file handle is invalid.",
                                            "The current directory cannot be removed.",
                                            "The directory is full.",
                                            "Seeking in the file failed.",
                                            "A hardware error occurred while accessing the file.",
                                            "A sharing violation occurred while accessing the file.",
                                            "A locking violation occurred while accessing the file.",
                                            "The disk is full.",
                                            "An attempt was made to access beyond the end of the file."};
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // A cause outside the table, such as 99, gets the general message instead of reading past the
    // array.
    const int nCause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
    CString message(kMessages[nCause]);
    // A known name is added in brackets, as in "The disk is full. (C:\a.txt)". CopyErrorMessage
    // cuts the end, and so the name first, when the buffer is short.
    if (!m_strFileName.IsEmpty())
        message += CString(" (") + m_strFileName + ")";
    return CopyErrorMessage(message, lpszError, nMaxError);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // Each throw makes a new object, since cause and name differ from case to case. The handler is
    // to call Delete when it is done.
    throw new CFileException(cause, lOsError, lpszFileName);
}
