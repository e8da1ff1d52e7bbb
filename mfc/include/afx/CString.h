// CString: the layer's narrow (multibyte) string. Copies share one reference-counted buffer until one
// of them is changed; GetBuffer hands out a private, writable buffer until ReleaseBuffer, and
// LockBuffer keeps a buffer private for good. Lengths count bytes.
//
// Errors: an index outside the string raises CInvalidArgException, a failed allocation raises
// CMemoryException (both thrown as pointers, caught as CException*). A format with "%n" is refused:
// Format leaves the string empty and AppendFormat leaves it unchanged.
//
// Member names that windows.h turns into A/W forms (LoadString) are declared under the plain name,
// so its macros rename them the same way here and in every caller.
#pragma once

#include <afx/Diagnostics.h>

#include <stdarg.h>

// The header in front of every string buffer.
struct CStringData
{
    volatile LONG nRefs; // -1 while the buffer is locked (private to one string)
    int nDataLength;     // bytes in use, without the terminator
    int nAllocLength;    // bytes the buffer can hold, without the terminator

    LPTSTR data() { return reinterpret_cast<LPTSTR>(this + 1); }
};

class AFX_CORE_API CString
{
  public:
    typedef char XCHAR;
    typedef char* PXSTR;
    typedef const char* PCXSTR;

    // Construction: a pointer made with MAKEINTRESOURCE loads that string resource.
    CString();
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    CString(LPCWSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    explicit CString(char ch, int nRepeat = 1);
    ~CString();

    // Attributes
    int GetLength() const { return GetData()->nDataLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    void Empty();
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCTSTR() const { return m_pszData; }
    LPCTSTR GetString() const { return m_pszData; }

    // Assignment and concatenation
    CString& operator=(const CString& stringSrc);
    CString& operator=(CString&& stringSrc) noexcept;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(char ch);
    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);
    void SetString(LPCSTR lpsz);
    void SetString(LPCSTR lpch, int nLength);
    void Append(const CString& string);
    void Append(LPCSTR lpsz);
    void Append(LPCSTR lpch, int nLength);
    void AppendChar(char ch);

    friend AFX_CORE_API CString AFXAPI operator+(const CString& string1, const CString& string2);
    friend AFX_CORE_API CString AFXAPI operator+(const CString& string, LPCSTR lpsz);
    friend AFX_CORE_API CString AFXAPI operator+(LPCSTR lpsz, const CString& string);
    friend AFX_CORE_API CString AFXAPI operator+(const CString& string, char ch);
    friend AFX_CORE_API CString AFXAPI operator+(char ch, const CString& string);

    // Comparison
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;
    int Collate(LPCTSTR lpsz) const;
    int CollateNoCase(LPCTSTR lpsz) const;

    // Extraction: out-of-range positions and counts are clamped to the string.
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // Changes
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR lpszTargets);
    int Replace(char chOld, char chNew);
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCTSTR pstr);
    int Delete(int nIndex, int nCount = 1);
    void Truncate(int nNewLength);

    // Searching: -1 when nothing is found.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // Formatting: the result is measured first, then written into a buffer of exactly that size.
    void AFX_CDECL Format(LPCTSTR lpszFormat, ...) AFX_PRINTF_FORMAT(2, 3);
    void AFX_CDECL Format(UINT nFormatID, ...);
    void FormatV(LPCTSTR lpszFormat, va_list argList);
    void AFX_CDECL AppendFormat(LPCTSTR lpszFormat, ...) AFX_PRINTF_FORMAT(2, 3);
    void AppendFormatV(LPCTSTR lpszFormat, va_list argList);

    // Resources: the string table is searched along the module and resource chain; TRUE when a
    // non-empty string was found.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Buffer access
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer();
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBufferSetLength(int nNewLength);
    void FreeExtra();
    void Preallocate(int nLength);
    LPTSTR LockBuffer();
    void UnlockBuffer();

    // Implementation
  private:
    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    void Release() noexcept;
    void Attach(CStringData* pData) noexcept;
    void PrepareWrite(int nLength);
    void SetFromWide(LPCWSTR lpch, int nLength);
    static CStringData* Allocate(int nLength);

    LPTSTR m_pszData;
};

AFX_CORE_API bool AFXAPI operator==(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator==(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator==(LPCTSTR s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator!=(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator!=(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator!=(LPCTSTR s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator<(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator<(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator<(LPCTSTR s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator>(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator>(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator>(LPCTSTR s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator<=(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator<=(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator<=(LPCTSTR s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator>=(const CString& s1, const CString& s2);
AFX_CORE_API bool AFXAPI operator>=(const CString& s1, LPCTSTR s2);
AFX_CORE_API bool AFXAPI operator>=(LPCTSTR s1, const CString& s2);

typedef CString CStringA;
