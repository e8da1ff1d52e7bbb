// CFile: an unbuffered binary file over a Win32 file handle. Open reports failure by its answer
// (and fills the caller's CFileException); Read, Write, Seek and the other members throw
// CFileException* on failure. A file object closes the handle it opened when it is destroyed.
#pragma once

#include <afx/CFileException.h>
#include <afx/CObject.h>
#include <afx/CString.h>

class AFX_CORE_API CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

  public:
    // Flag values
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000
    };
    enum SeekPosition
    {
        begin = 0x0,
        current = 0x1,
        end = 0x2
    };

    static const HANDLE hFileNull;

    // Construction
    CFile();
    explicit CFile(HANDLE hFile);
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags); // throws CFileException* when the file cannot be opened
    ~CFile() override;

    // Attributes
    HANDLE m_hFile;
    operator HANDLE() const { return m_hFile; }
    virtual ULONGLONG GetPosition() const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    // Operations
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);
    ULONGLONG SeekToEnd();
    void SeekToBegin();

    // Overridables
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual void Close();
    virtual void Abort(); // closes without throwing

    // Implementation
  protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};
