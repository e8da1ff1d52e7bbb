/*
 * A byte string whose m_pszData points just past a CStringData header holding the reference count,
 * length and capacity. Copies share one block, and a method that changes text in place first calls
 * PrepareWrite to get a block of its own. Longer operations build a new block and swap it in with
 * Attach, which releases the old one. A count of -1 marks a locked block, which is copied and
 * never shared, and empty strings normally point at one static block. Formatting measures first
 * and then writes; wide text and resources are converted to the ANSI code page.
 */
#include <windows.h>

#include <afx.h>

#include <limits.h>
#include <mbstring.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "detail/StringResources.h"

namespace
{
// Every empty string shares this block; it is never written and never freed.
struct NilString
{
    CStringData header;
    char terminator[4];
};
// Its count of 0 means neither shared nor locked, and its capacity is 0. Code that writes or frees
// a block must compare with Nil() first, because the count alone does not identify it.
NilString g_nil = {{0, 0, 0}, {0, 0, 0, 0}};

CStringData* Nil()
{
    return &g_nil.header;
}

// The sizes beyond which a buffer request cannot be met at all.
constexpr int kMaxLength = INT_MAX - static_cast<int>(sizeof(CStringData)) - 16;

// A format with %n would make the formatter write through an argument; the layer never does that.
bool HasWriteBackConversion(LPCTSTR lpszFormat)
{
    for (const char* p = lpszFormat; *p != 0; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // Skips flags, width, precision and size prefixes to reach the conversion letter: "%-5ln"
        // is caught, while "%%n" is literal text. The test for 0 is needed because strchr also
        // finds the terminator.
        while (*p != 0 && strchr("0123456789.-+ #*'$hlLqjztIw", *p) != NULL)
            ++p;
        if (*p == 'n')
            return true;
        // Stops at a lone trailing '%', since the loop's increment would otherwise step past the
        // terminator.
        if (*p == 0)
            break;
    }
    return false;
}

// The length of the formatted text, or -1 when the format cannot be used.
int MeasureFormat(LPCTSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL || HasWriteBackConversion(lpszFormat))
        return -1;
    va_list measure;
    // Measuring consumes the argument list, so it works on a copy and leaves argList for the pass
    // that writes the text.
    va_copy(measure, argList);
    const int nLength = __mingw_vsnprintf(NULL, 0, lpszFormat, measure);
    va_end(measure);
    return nLength;
}

// Covers the space and the codes 9 to 13 without consulting the locale, so bytes of 128 and above
// never count as space.
bool IsSpace(char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

int SafeLength(LPCSTR lpsz)
{
    if (lpsz == NULL)
        return 0;
    // The length is checked as size_t before the cast, so an oversized text throws and does not
    // turn into a negative int.
    const size_t n = strlen(lpsz);
    if (n > static_cast<size_t>(kMaxLength))
        AfxThrowMemoryException();
    return static_cast<int>(n);
}
} // namespace

// Construction

CString::CString() : m_pszData(Nil()->data()) {}

CString::CString(const CString& stringSrc) : m_pszData(Nil()->data())
{
    *this = stringSrc;
}

// The block changes hands without touching its count; the source must then point at Nil() or both
// destructors would release the same reference.
CString::CString(CString&& stringSrc) noexcept : m_pszData(stringSrc.m_pszData)
{
    stringSrc.m_pszData = Nil()->data();
}

CString::CString(LPCSTR lpsz) : m_pszData(Nil()->data())
{
    // A pointer whose value fits in 16 bits is taken as a string resource ID, not as an address.
    // If that string cannot be loaded, the object stays empty.
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    else
        SetString(lpsz);
}

CString::CString(LPCSTR lpch, int nLength) : m_pszData(Nil()->data())
{
    SetString(lpch, nLength);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(LPCWSTR lpsz) : m_pszData(Nil()->data())
{
    SetFromWide(lpsz, lpsz == NULL ? 0 : static_cast<int>(wcslen(lpsz)));
}

CString::CString(LPCWSTR lpch, int nLength) : m_pszData(Nil()->data())
{
    SetFromWide(lpch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pszData(Nil()->data())
{
    if (nRepeat <= 0)
        return;
    PrepareWrite(nRepeat);
    memset(m_pszData, ch, static_cast<size_t>(nRepeat));
    m_pszData[nRepeat] = 0;
    GetData()->nDataLength = nRepeat;
}

CString::~CString()
{
    Release();
}

// Buffer management

CStringData* CString::Allocate(int nLength)
{
    // The limit leaves room for the header and terminator, so the sum below stays within an int.
    if (nLength < 0 || nLength > kMaxLength)
        AfxThrowMemoryException();
    void* p = malloc(sizeof(CStringData) + static_cast<size_t>(nLength) + 1);
    if (p == NULL)
        AfxThrowMemoryException();
    CStringData* pData = static_cast<CStringData*>(p);
    // The new block starts with one reference, which belongs to whoever passes it to Attach.
    pData->nRefs = 1;
    pData->nDataLength = 0;
    pData->nAllocLength = nLength;
    pData->data()[0] = 0;
    return pData;
}

void CString::Release() noexcept
{
    CStringData* pData = GetData();
    if (pData == Nil())
        return;
    // A locked block has exactly one owner, so it is freed without counting down. Otherwise the
    // interlocked decrement ensures that only the last owner frees it.
    if (pData->nRefs < 0 || InterlockedDecrement(&pData->nRefs) == 0)
        free(pData);
    m_pszData = Nil()->data();
}

// Takes over a reference that is already counted: a fresh block starts at 1, and operator=
// increments before calling. Anything still needed from the old block must be copied before this
// call.
void CString::Attach(CStringData* pData) noexcept
{
    Release();
    m_pszData = pData->data();
}

// Makes the buffer this string's own and able to hold nLength bytes; the text is kept.
void CString::PrepareWrite(int nLength)
{
    CStringData* pOld = GetData();
    // Nil() counts as shared, so even a request for 0 bytes yields a real, writable block. A
    // locked block has a negative count and therefore counts as unshared.
    const bool bShared = pOld == Nil() || pOld->nRefs > 1;
    if (!bShared && pOld->nAllocLength >= nLength)
        return;
    int nAlloc = nLength;
    // With a capacity of 100, a request for 101 allocates 150, while a request for 200 allocates
    // exactly 200. The kMaxLength / 2 test keeps the enlarged size within the limit.
    if (!bShared && nLength < kMaxLength / 2 && nLength < pOld->nAllocLength + pOld->nAllocLength / 2)
        nAlloc = pOld->nAllocLength + pOld->nAllocLength / 2; // grow geometrically when appending
    CStringData* pNew = Allocate(nAlloc);
    // When a new block is needed, text beyond nLength is cut off, so callers that want to keep
    // everything pass at least the current length.
    const int nKeep = pOld->nDataLength < nLength ? pOld->nDataLength : nLength;
    memcpy(pNew->data(), pOld->data(), static_cast<size_t>(nKeep));
    pNew->data()[nKeep] = 0;
    pNew->nDataLength = nKeep;
    if (!bShared && pOld->nRefs < 0)
        pNew->nRefs = -1; // a locked buffer stays locked when it grows
    Attach(pNew);
}

void CString::SetFromWide(LPCWSTR lpch, int nLength)
{
    if (lpch == NULL || nLength <= 0)
    {
        Empty();
        return;
    }
    // The first call only counts bytes, because one wide character can need more than one: three
    // may take six bytes in a double-byte code page.
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, lpch, nLength, NULL, 0, NULL, NULL);
    if (nBytes <= 0)
    {
        Empty();
        return;
    }
    CStringData* pNew = Allocate(nBytes);
    WideCharToMultiByte(CP_ACP, 0, lpch, nLength, pNew->data(), nBytes, NULL, NULL);
    // With an explicit length the conversion writes no terminator, so it is added here.
    pNew->data()[nBytes] = 0;
    pNew->nDataLength = nBytes;
    Attach(pNew);
}

// The request is raised to the current length so that existing text is not cut off. The pointer is
// valid until the string next changes its block; after writing, ReleaseBuffer must bring the
// stored length up to date.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    const int nLength = GetLength();
    PrepareWrite(nMinBufLength > nLength ? nMinBufLength : nLength);
    return m_pszData;
}

LPTSTR CString::GetBuffer()
{
    return GetBuffer(0);
}

// A negative length means measure up to the first zero byte; a larger one is clamped to the
// capacity. With capacity 10, passing 50 stores 10, and index 10 is still inside the block because
// Allocate adds a byte for the terminator.
void CString::ReleaseBuffer(int nNewLength)
{
    CStringData* pData = GetData();
    if (pData == Nil())
        return;
    const int nAlloc = pData->nAllocLength;
    // The caller may have filled the whole buffer without a terminator: never read past it.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pszData, static_cast<size_t>(nAlloc)));
    else if (nNewLength > nAlloc)
        nNewLength = nAlloc;
    pData->nDataLength = nNewLength;
    m_pszData[nNewLength] = 0;
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    // The block is now private and large enough, so the length can be set directly. When the
    // string grows, the bytes after the old text are uninitialised until the caller fills them.
    GetBuffer(nNewLength);
    GetData()->nDataLength = nNewLength;
    m_pszData[nNewLength] = 0;
    return m_pszData;
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
    ReleaseBuffer(nNewLength < 0 ? 0 : nNewLength);
}

void CString::FreeExtra()
{
    CStringData* pData = GetData();
    // A shared block is left alone, since shrinking it for one owner would only add a second
    // block.
    if (pData == Nil() || pData->nRefs > 1 || pData->nAllocLength == pData->nDataLength)
        return;
    CStringData* pNew = Allocate(pData->nDataLength);
    memcpy(pNew->data(), m_pszData, static_cast<size_t>(pData->nDataLength) + 1);
    pNew->nDataLength = pData->nDataLength;
    // Copying the count keeps a locked string locked in its smaller block.
    pNew->nRefs = pData->nRefs;
    free(pData);
    m_pszData = pNew->data();
}

void CString::Preallocate(int nLength)
{
    // Without this test a small request on a shared string would make PrepareWrite cut the text.
    if (nLength > GetLength())
        PrepareWrite(nLength);
}

LPTSTR CString::LockBuffer()
{
    // Gives the string its own block even when it is empty, so the -1 is never written into Nil()
    // or into a block that other strings use.
    PrepareWrite(GetLength());
    GetData()->nRefs = -1;
    return m_pszData;
}

void CString::UnlockBuffer()
{
    CStringData* pData = GetData();
    if (pData != Nil() && pData->nRefs < 0)
        pData->nRefs = 1;
}

// Attributes

void CString::Empty()
{
    CStringData* pData = GetData();
    if (pData != Nil() && pData->nRefs < 0)
    {
        // A locked buffer stays with its string.
        pData->nDataLength = 0;
        m_pszData[0] = 0;
        return;
    }
    Release();
}

// An index equal to the length is valid and yields the terminator: for "abc", 3 returns 0 and 4
// throws. SetAt is stricter and accepts 0 to 2.
char CString::GetAt(int nIndex) const
{
    // The terminator may be read; nothing beyond it.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    // Detaches from other owners first, or they would see the changed character too.
    PrepareWrite(GetLength());
    m_pszData[nIndex] = ch;
}

// Assignment and concatenation

CString& CString::operator=(const CString& stringSrc)
{
    // Covers self-assignment as well as two strings that already share a block.
    if (stringSrc.m_pszData == m_pszData)
        return *this;
    CStringData* pSrc = stringSrc.GetData();
    CStringData* pOwn = GetData();
    // Empty keeps a locked destination in its own block, which attaching Nil() would not.
    if (pSrc == Nil())
        Empty();
    else if (pSrc->nRefs < 0 || (pOwn != Nil() && pOwn->nRefs < 0))
        SetString(stringSrc.m_pszData, pSrc->nDataLength); // locked buffers are never shared
    else
    {
        // The reference is added before Attach drops the old block, so the source block is counted
        // for both strings throughout.
        InterlockedIncrement(&pSrc->nRefs);
        Attach(pSrc);
    }
    return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept
{
    // Without this check a self-move would release the block and then lose the text.
    if (this != &stringSrc)
    {
        Release();
        m_pszData = stringSrc.m_pszData;
        stringSrc.m_pszData = Nil()->data();
    }
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    // The value is always read as a text address here; only the constructor accepts a resource ID
    // in its place.
    SetString(lpsz);
    return *this;
}

CString& CString::operator=(LPCWSTR lpsz)
{
    SetFromWide(lpsz, lpsz == NULL ? 0 : static_cast<int>(wcslen(lpsz)));
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    SetString(reinterpret_cast<LPCSTR>(psz));
    return *this;
}

CString& CString::operator=(char ch)
{
    SetString(&ch, 1);
    return *this;
}

CString& CString::operator+=(const CString& string)
{
    Append(string);
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    Append(lpsz);
    return *this;
}

CString& CString::operator+=(char ch)
{
    AppendChar(ch);
    return *this;
}

void CString::SetString(LPCSTR lpsz)
{
    SetString(lpsz, SafeLength(lpsz));
}

void CString::SetString(LPCSTR lpch, int nLength)
{
    if (lpch == NULL || nLength <= 0)
    {
        Empty();
        return;
    }
    CStringData* pOwn = GetData();
    // A private or locked block with enough room is reused, so a locked string keeps its address
    // when the new text fits.
    if (pOwn != Nil() && (pOwn->nRefs == 1 || pOwn->nRefs < 0) && pOwn->nAllocLength >= nLength)
    {
        // The source may lie inside this very buffer; memmove copes with that.
        memmove(m_pszData, lpch, static_cast<size_t>(nLength));
        m_pszData[nLength] = 0;
        pOwn->nDataLength = nLength;
        return;
    }
    CStringData* pNew = Allocate(nLength);
    // The copy comes before Attach because lpch may point into the block that Attach releases.
    memcpy(pNew->data(), lpch, static_cast<size_t>(nLength));
    pNew->data()[nLength] = 0;
    pNew->nDataLength = nLength;
    if (pOwn != Nil() && pOwn->nRefs < 0)
        pNew->nRefs = -1;
    Attach(pNew);
}

void CString::Append(const CString& string)
{
    Append(string.m_pszData, string.GetLength());
}

void CString::Append(LPCSTR lpsz)
{
    Append(lpsz, SafeLength(lpsz));
}

void CString::Append(LPCSTR lpch, int nLength)
{
    if (lpch == NULL || nLength <= 0)
        return;
    const int nOld = GetLength();
    // Written as a subtraction because nOld + nLength could overflow an int.
    if (nLength > kMaxLength - nOld)
        AfxThrowMemoryException();
    // Appending a part of itself: keep the source alive across a reallocation.
    CString keep;
    const ULONG_PTR nSource = reinterpret_cast<ULONG_PTR>(lpch);
    const ULONG_PTR nOwn = reinterpret_cast<ULONG_PTR>(m_pszData);
    if (nSource >= nOwn && nSource <= nOwn + static_cast<ULONG_PTR>(nOld))
        keep = *this;
    PrepareWrite(nOld + nLength);
    memmove(m_pszData + nOld, lpch, static_cast<size_t>(nLength));
    m_pszData[nOld + nLength] = 0;
    GetData()->nDataLength = nOld + nLength;
}

void CString::AppendChar(char ch)
{
    Append(&ch, 1);
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    // The copy shares string1's block at first; Append then gives s its own, so the operand stays
    // unchanged.
    CString s(string1);
    s.Append(string2);
    return s;
}

CString AFXAPI operator+(const CString& string, LPCSTR lpsz)
{
    CString s(string);
    s.Append(lpsz);
    return s;
}

CString AFXAPI operator+(LPCSTR lpsz, const CString& string)
{
    CString s(lpsz);
    s.Append(string);
    return s;
}

CString AFXAPI operator+(const CString& string, char ch)
{
    CString s(string);
    s.AppendChar(ch);
    return s;
}

CString AFXAPI operator+(char ch, const CString& string)
{
    CString s(ch);
    s.Append(string);
    return s;
}

// Comparison

namespace
{
// Substitutes a literal for NULL so that the comparison functions never receive a null pointer.
const unsigned char* Bytes(LPCTSTR lpsz)
{
    return reinterpret_cast<const unsigned char*>(lpsz == NULL ? "" : lpsz);
}
} // namespace

// The comparison is multibyte-aware and ends at the first zero byte, whatever the stored length
// says.
int CString::Compare(LPCTSTR lpsz) const
{
    return _mbscmp(Bytes(m_pszData), Bytes(lpsz));
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return _mbsicmp(Bytes(m_pszData), Bytes(lpsz));
}

int CString::Collate(LPCTSTR lpsz) const
{
    return _mbscoll(Bytes(m_pszData), Bytes(lpsz));
}

int CString::CollateNoCase(LPCTSTR lpsz) const
{
    return _mbsicoll(Bytes(m_pszData), Bytes(lpsz));
}

// The length test is quick and also separates texts that Compare cannot: "a" with length 1 and
// "a\0b" with length 3 compare as equal up to the zero byte.
bool AFXAPI operator==(const CString& s1, const CString& s2)
{
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}
bool AFXAPI operator==(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) == 0;
}
bool AFXAPI operator==(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) == 0;
}
bool AFXAPI operator!=(const CString& s1, const CString& s2)
{
    return !(s1 == s2);
}
bool AFXAPI operator!=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) != 0;
}
bool AFXAPI operator!=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) != 0;
}
bool AFXAPI operator<(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) < 0;
}
bool AFXAPI operator<(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) < 0;
}
// The operands are swapped because Compare belongs to the CString, so the test is reversed: s1 <
// s2 becomes s2.Compare(s1) > 0. The other operators with the plain string on the left do the
// same.
bool AFXAPI operator<(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) > 0;
}
bool AFXAPI operator>(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) > 0;
}
bool AFXAPI operator>(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) < 0;
}
bool AFXAPI operator<=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) <= 0;
}
bool AFXAPI operator<=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) >= 0;
}
bool AFXAPI operator>=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(const CString& s1, LPCTSTR s2)
{
    return s1.Compare(s2) >= 0;
}
bool AFXAPI operator>=(LPCTSTR s1, const CString& s2)
{
    return s2.Compare(s1) <= 0;
}

// Extraction

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLength = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0 || nFirst >= nLength)
        nCount = 0;
    // Comparing with the remainder avoids adding nFirst and nCount, which could overflow.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    // Returning the whole string shares its block when it is not locked, so no text is copied.
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    const int nLength = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLength)
        nCount = nLength;
    // For "hello", Right(2) becomes Mid(3, 2) and gives "lo".
    return Mid(nLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    return Left(static_cast<int>(strspn(m_pszData, lpszCharSet == NULL ? "" : lpszCharSet)));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left(static_cast<int>(strcspn(m_pszData, lpszCharSet == NULL ? "" : lpszCharSet)));
}

// Start with iStart at 0 and call until it becomes -1; another call after that throws. For ",a,b"
// and "," the first call skips one separator, returns "a" and sets iStart to 3. The second returns
// "b" and sets 5, and the third finds 5 past the length 4 and sets -1. Runs of separators are
// skipped, so empty tokens are not produced.
CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    const int nLength = GetLength();
    if (iStart < nLength)
    {
        if (pszTokens == NULL || *pszTokens == 0)
        {
            // No separators: the rest is one token, and the next call ends the walk.
            CString token = Mid(iStart);
            iStart = nLength;
            return token;
        }
        const int nSkip = static_cast<int>(strspn(m_pszData + iStart, pszTokens));
        const int nFrom = iStart + nSkip;
        if (nFrom < nLength)
        {
            const int nCount = static_cast<int>(strcspn(m_pszData + nFrom, pszTokens));
            iStart = nFrom + nCount + 1;
            return Mid(nFrom, nCount);
        }
    }
    iStart = -1;
    return CString();
}

// Changes

CString& CString::MakeUpper()
{
    // An empty string is skipped because PrepareWrite would allocate a block for it to no purpose.
    if (!IsEmpty())
    {
        PrepareWrite(GetLength());
        CharUpperBuffA(m_pszData, static_cast<DWORD>(GetLength()));
    }
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
    {
        PrepareWrite(GetLength());
        CharLowerBuffA(m_pszData, static_cast<DWORD>(GetLength()));
    }
    return *this;
}

CString& CString::MakeReverse()
{
    if (GetLength() > 1)
    {
        PrepareWrite(GetLength());
        // Reverses whole multibyte characters, so lead and trail bytes stay in order when a
        // multibyte code page is active.
        _mbsrev(reinterpret_cast<unsigned char*>(m_pszData));
    }
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes for TrimLeft to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

namespace
{
template <class Pred> int LeadingCount(LPCTSTR p, int nLength, Pred isTrimmed)
{
    int n = 0;
    while (n < nLength && isTrimmed(p[n]))
        ++n;
    return n;
}

// Returns the length to keep, not the number trimmed: "ab" followed by two spaces has length 4 and
// gives 2. If everything is trimmed the result is 0.
template <class Pred> int TrailingStart(LPCTSTR p, int nLength, Pred isTrimmed)
{
    int n = nLength;
    while (n > 0 && isTrimmed(p[n - 1]))
        --n;
    return n;
}
} // namespace

CString& CString::TrimLeft()
{
    // With nothing to trim the count is 0 and Delete returns before unsharing the block.
    Delete(0, LeadingCount(m_pszData, GetLength(), IsSpace));
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    Delete(0, LeadingCount(m_pszData, GetLength(), [chTarget](char c) { return c == chTarget; }));
    return *this;
}

CString& CString::TrimLeft(LPCTSTR lpszTargets)
{
    // An empty set trims nothing. The predicate excludes 0 because strchr would match it against
    // the set's own terminator.
    if (lpszTargets != NULL && *lpszTargets != 0)
        Delete(0, LeadingCount(m_pszData, GetLength(),
                               [lpszTargets](char c) { return c != 0 && strchr(lpszTargets, c) != NULL; }));
    return *this;
}

CString& CString::TrimRight()
{
    Truncate(TrailingStart(m_pszData, GetLength(), IsSpace));
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    Truncate(TrailingStart(m_pszData, GetLength(), [chTarget](char c) { return c == chTarget; }));
    return *this;
}

CString& CString::TrimRight(LPCTSTR lpszTargets)
{
    if (lpszTargets != NULL && *lpszTargets != 0)
        Truncate(TrailingStart(m_pszData, GetLength(),
                               [lpszTargets](char c) { return c != 0 && strchr(lpszTargets, c) != NULL; }));
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    if (chOld == chNew)
        return 0;
    const int nLength = GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        if (m_pszData[i] == chOld)
        {
            // The block is unshared only at the first match, so a string without chOld stays
            // shared. Access goes through m_pszData[i] because that pointer may change here.
            if (nCount++ == 0)
                PrepareWrite(nLength);
            m_pszData[i] = chNew;
        }
    }
    return nCount;
}

// Matches are counted first and do not overlap: replacing "aa" in "aaa" finds one. A NULL lpszNew
// has length 0, so the matches are simply removed.
int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    const int nOld = SafeLength(lpszOld);
    if (nOld == 0)
        return 0;
    const int nNew = SafeLength(lpszNew);
    int nCount = 0;
    for (const char* p = strstr(m_pszData, lpszOld); p != NULL; p = strstr(p + nOld, lpszOld))
        ++nCount;
    if (nCount == 0)
        return 0;
    // For "a-b-c" with "-" replaced by "---" this is 5 + 2 * (3 - 1) = 9. The 64-bit product
    // cannot overflow before the limit is checked.
    const long long nResult = GetLength() + static_cast<long long>(nCount) * (nNew - nOld);
    if (nResult > kMaxLength)
        AfxThrowMemoryException();
    // Building in a separate string keeps lpszOld and lpszNew readable even if they point into
    // this one.
    CString result;
    result.Preallocate(static_cast<int>(nResult));
    const char* pFrom = m_pszData;
    for (const char* p = strstr(pFrom, lpszOld); p != NULL; p = strstr(pFrom, lpszOld))
    {
        result.Append(pFrom, static_cast<int>(p - pFrom));
        result.Append(lpszNew, nNew);
        pFrom = p + nOld;
    }
    // The tail runs to the stored length, so text after an embedded zero byte, where strstr stops,
    // is kept.
    result.Append(pFrom, static_cast<int>(m_pszData + GetLength() - pFrom));
    *this = result;
    return nCount;
}

int CString::Remove(char chRemove)
{
    const int nLength = GetLength();
    // The search uses the stored length and comes first, so a string without the character is
    // neither copied nor changed.
    const char* pFound = static_cast<const char*>(memchr(m_pszData, chRemove, static_cast<size_t>(nLength)));
    if (pFound == NULL)
        return 0;
    PrepareWrite(nLength);
    int nKept = static_cast<int>(pFound - m_pszData);
    for (int i = nKept; i < nLength; ++i)
    {
        if (m_pszData[i] != chRemove)
            m_pszData[nKept++] = m_pszData[i];
    }
    m_pszData[nKept] = 0;
    GetData()->nDataLength = nKept;
    return nLength - nKept;
}

int CString::Insert(int nIndex, char ch)
{
    const char text[2] = {ch, 0};
    // A zero character would look like an empty text, so nothing is inserted and the length is
    // returned.
    if (ch == 0)
        return GetLength();
    return Insert(nIndex, text);
}

// The index is clamped to the ends: inserting into "abcd" at 9 appends. The result is assembled
// separately, so pstr may point into this string.
int CString::Insert(int nIndex, LPCTSTR pstr)
{
    const int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLength)
        nIndex = nLength;
    const int nInsert = SafeLength(pstr);
    if (nInsert == 0)
        return nLength;
    CString result;
    result.Preallocate(nLength + nInsert);
    result.Append(m_pszData, nIndex);
    result.Append(pstr, nInsert);
    result.Append(m_pszData + nIndex, nLength - nIndex);
    *this = result;
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount <= 0 || nIndex >= nLength)
        return nLength;
    if (nCount > nLength - nIndex)
        nCount = nLength - nIndex;
    PrepareWrite(nLength);
    // The extra byte moves the terminator along: Delete(1, 2) on "abcdef" moves the 4 bytes from
    // index 3 to index 1 and leaves "adef". The ranges may overlap, hence memmove.
    memmove(m_pszData + nIndex, m_pszData + nIndex + nCount, static_cast<size_t>(nLength - nIndex - nCount) + 1);
    GetData()->nDataLength = nLength - nCount;
    return nLength - nCount;
}

void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    if (nNewLength >= GetLength())
        return;
    // Unsharing comes first, as writing the terminator into a shared block would shorten the other
    // strings as well.
    PrepareWrite(GetLength());
    m_pszData[nNewLength] = 0;
    GetData()->nDataLength = nNewLength;
}

// Searching

int CString::Find(char ch, int nStart) const
{
    const int nLength = GetLength();
    // Searching for 0 is refused, so the terminator is never reported as a match.
    if (nStart < 0 || nStart >= nLength || ch == 0)
        return -1;
    const void* p = memchr(m_pszData + nStart, ch, static_cast<size_t>(nLength - nStart));
    return p == NULL ? -1 : static_cast<int>(static_cast<const char*>(p) - m_pszData);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // A start equal to the length is allowed, unlike in the character version, because strstr can
    // still read the terminator there.
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    const char* p = strstr(m_pszData + nStart, lpszSub);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

int CString::ReverseFind(char ch) const
{
    // The multibyte search does not mistake the trail byte of a double-byte character for ch.
    const unsigned char* p = _mbsrchr(Bytes(m_pszData), static_cast<unsigned char>(ch));
    return p == NULL ? -1 : static_cast<int>(reinterpret_cast<const char*>(p) - m_pszData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (lpszCharSet == NULL)
        return -1;
    const size_t n = strcspn(m_pszData, lpszCharSet);
    // strcspn stops at the terminator when nothing matches, so reaching the full length means not
    // found.
    return n >= static_cast<size_t>(GetLength()) ? -1 : static_cast<int>(n);
}

// Formatting

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    const int nLength = MeasureFormat(lpszFormat, argList);
    if (nLength <= 0)
    {
        Empty();
        return;
    }
    // The arguments may point into this string, so the text goes into a new buffer first.
    CStringData* pNew = Allocate(nLength);
    __mingw_vsnprintf(pNew->data(), static_cast<size_t>(nLength) + 1, lpszFormat, argList);
    pNew->data()[nLength] = 0;
    pNew->nDataLength = nLength;
    Attach(pNew);
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    const int nAdd = MeasureFormat(lpszFormat, argList);
    if (nAdd <= 0)
        return;
    const int nOld = GetLength();
    // Compared by subtraction because nOld + nAdd could overflow.
    if (nAdd > kMaxLength - nOld)
        AfxThrowMemoryException();
    CStringData* pNew = Allocate(nOld + nAdd);
    memcpy(pNew->data(), m_pszData, static_cast<size_t>(nOld));
    // The old block is still attached here, so arguments that point into this string remain
    // readable until Attach.
    __mingw_vsnprintf(pNew->data() + nOld, static_cast<size_t>(nAdd) + 1, lpszFormat, argList);
    pNew->data()[nOld + nAdd] = 0;
    pNew->nDataLength = nOld + nAdd;
    Attach(pNew);
}

void AFX_CDECL CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // If the resource cannot be loaded, strFormat stays empty and FormatV empties this string.
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::AppendFormat(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

// Resources

BOOL CString::LoadString(UINT nID)
{
    HINSTANCE hInstance = AfxFindStringResourceHandle(nID);
    if (hInstance == NULL)
        return FALSE;
    return LoadString(hInstance, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    const StringResource image = FindStringResource(hInstance, nID);
    // A missing or empty resource returns before any change, so the old text survives.
    if (image.nLength <= 0)
        return FALSE;
    // The length is passed explicitly, so the conversion does not depend on a terminator in the
    // resource text.
    SetFromWide(image.pText, image.nLength);
    return !IsEmpty();
}
