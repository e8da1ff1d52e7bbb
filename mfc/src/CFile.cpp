/*
 * Wraps a Win32 file handle and turns failed system calls into CFileException. Open translates the
 * flag word into CreateFile arguments and reports failure through its result and pError, while the
 * positioning, reading and writing methods throw. m_hFile, m_bCloseOnDelete and m_strFileName
 * change together: a successful Open sets them, and Close or Abort resets them. The stored name
 * also goes into the exceptions.
 */
#include <windows.h>

#include <afx.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace
{
[[noreturn]] void ThrowLastError(const CString& strFileName)
{
    // The error code must be read before another system call can replace it, so callers come here
    // straight after the failure.
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), strFileName);
}

// The part of a path after its last separator.
LPCTSTR FileNamePart(LPCTSTR lpszPath)
{
    LPCTSTR lpszName = lpszPath;
    // CharNextA steps over whole double-byte characters, whose second byte can have the value of a
    // backslash. "C:\dir\a.txt" gives "a.txt", and a path that ends in a separator gives an empty
    // name.
    for (LPCTSTR p = lpszPath; *p != 0; p = CharNextA(p))
    {
        if (*p == '\\' || *p == '/' || *p == ':')
            lpszName = p + 1;
    }
    return lpszName;
}
} // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}

// A handle passed in is not closed by the destructor, but Close, Abort and a new Open do close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE)
{
    // Open fills this local object, and its contents go into the exception that is thrown.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because Close can throw, which a destructor must not do.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Opening again drops the earlier file, without reporting an error from closing it.
    if (m_hFile != INVALID_HANDLE_VALUE)
        Abort();
    if (pError != NULL)
    {
        pError->m_cause = CFileException::none;
        pError->m_lOsError = 0;
        pError->m_strFileName = lpszFileName;
    }
    if (lpszFileName == NULL || *lpszFileName == 0)
    {
        if (pError != NULL)
            pError->m_cause = CFileException::badPath;
        return FALSE;
    }

    DWORD dwAccess = 0;
    // The access modes are values in the two low bits, not separate flags; 3 matches none of them
    // and is refused.
    switch (nOpenFlags & 3)
    {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        if (pError != NULL)
            pError->m_cause = CFileException::genericException;
        return FALSE;
    }

    DWORD dwShareMode = 0;
    // These flags name what others are denied, while Windows wants what they are allowed, so
    // shareDenyWrite becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite:
        dwShareMode = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShareMode = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default: // shareCompat and shareExclusive
        dwShareMode = 0;
        break;
    }

    // The last member makes the handle inheritable by child processes unless modeNoInherit is
    // given.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) == 0};

    // Without modeCreate the file must exist. modeCreate alone empties an existing file;
    // modeNoTruncate keeps its contents, and has no effect on its own.
    DWORD dwCreateFlag = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    // Unbuffered access obliges the caller to use offsets and sizes that are multiples of the
    // sector size.
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE hFile = CreateFileA(lpszFileName, dwAccess, dwShareMode, &sa, dwCreateFlag, dwFlags, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        if (pError != NULL)
        {
            pError->m_lOsError = static_cast<LONG>(GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
        }
        return FALSE;
    }
    // Members are set only after success, so a failed Open leaves the object closed.
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    SetFilePath(lpszFileName);
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    // Moving by zero from the current position reports the position without changing it.
    LARGE_INTEGER liZero = {};
    LARGE_INTEGER liPos = {};
    if (!SetFilePointerEx(m_hFile, liZero, &liPos, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liPos.QuadPart);
}

CString CFile::GetFileName() const
{
    return CString(FileNamePart(m_strFileName));
}

CString CFile::GetFileTitle() const
{
    CString title = GetFileName();
    const int nDot = title.ReverseFind('.');
    // "a.tar.gz" becomes "a.tar". A name whose only dot comes first, such as ".profile", is kept
    // whole.
    if (nDot > 0)
        title.Truncate(nDot);
    return title;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    // Keep the full path when the system can make one; the name as given otherwise.
    const DWORD nLength = GetFullPathNameA(lpszNewName, 0, NULL, NULL);
    // The first call returns the size with the terminator, the second the length without it: 9 and
    // then 8 for "C:\a.txt". A second result that is not smaller means the path did not fit.
    if (nLength > 0)
    {
        CString full;
        const DWORD nWritten = GetFullPathNameA(lpszNewName, nLength, full.GetBuffer(static_cast<int>(nLength)), NULL);
        full.ReleaseBuffer(nWritten < nLength ? static_cast<int>(nWritten) : -1);
        if (nWritten > 0 && nWritten < nLength)
        {
            m_strFileName = full;
            return;
        }
    }
    m_strFileName = lpszNewName;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // An existing target makes the move fail; the exception carries the old name.
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, end);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // nFrom goes to Windows unchanged, so begin, current and end must match FILE_BEGIN,
    // FILE_CURRENT and FILE_END.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER liOff;
    liOff.QuadPart = lOff;
    LARGE_INTEGER liNew = {};
    if (!SetFilePointerEx(m_hFile, liOff, &liNew, nFrom))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liNew.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the seek comes first. The position
    // stays at the new end.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError(m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER liSize = {};
    if (!GetFileSizeEx(m_hFile, &liSize))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(liSize.QuadPart);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        ThrowLastError(m_strFileName);
    // Fewer bytes than asked for, or 0 at the end of the file, is a normal result and not an
    // error.
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL))
        ThrowLastError(m_strFileName);
    // A write that succeeds but comes up short is reported as a full disk, with -1 because there
    // is no system error code.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    if (m_hFile != INVALID_HANDLE_VALUE)
        bError = !CloseHandle(m_hFile);
    // The object is marked closed before any throw, so a failed close is not tried again. The name
    // is emptied last because the exception needs it.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    if (bError)
        ThrowLastError(m_strFileName);
    m_strFileName.Empty();
}

void CFile::Abort()
{
    // Unlike Close, this ignores a failure to close the handle.
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
