// QnOSAL::QnString: the narrow text value of the operating-system layer (multibyte text in the
// runtime's current multibyte code page). One pointer to reference-counted, copy-on-write character
// data that follows a QnStringData header; copies share the block and only a change copies it.
// Texts up to 512 bytes live in blocks of four fixed-size pools, longer ones on the heap.
// Hosts hand these strings to the library by reference, so the one-pointer layout and the header
// are part of the library's interface and must not change.
// Thread: a value is used by one thread at a time; blocks may be shared across threads (the count
// changes atomically and the pools lock).
#pragma once
#include <windows.h>

#include <cstdarg>
#include <vector>

#include "QNGUIExport.h"

#if defined(__GNUC__)
#define QN_PRINTF_FORMAT(fmt, args) __attribute__((format(ms_printf, fmt, args)))
#else
#define QN_PRINTF_FORMAT(fmt, args)
#endif

namespace QnOSAL
{
// The header in front of the characters of every string block.
struct QnStringData
{
    LONG nRefs;       // strings sharing the block; negative only for the shared empty block
    int nDataLength;  // bytes of text without the terminating NUL
    int nAllocLength; // bytes available for text without the terminating NUL

    char* data() { return reinterpret_cast<char*>(this + 1); }
};

class QNGUI_API QnString
{
  public:
    QnString();
    // A non-null pointer value below 0x10000 is a string-resource id (MAKEINTRESOURCE).
    QnString(const char* text);
    QnString(const QnString& other);
    ~QnString();

    QnString& operator=(const QnString& other);
    QnString& operator=(const char* text);
    // Converted with the system ANSI code page.
    QnString& operator=(const wchar_t* text);
    QnString& operator+=(const char* text);
    QnString& operator+=(const QnString& other);

    // Attributes
    operator const char*() const { return m_pchData; }
    int GetLength() const { return GetData()->nDataLength; }
    bool IsEmpty() const { return GetData()->nDataLength == 0; }
    // The byte at a byte index; 0 outside the text.
    char GetAt(int index) const;
    int GetCharCount() const;
    // The multibyte character at a character index, its first byte in the low byte; 0 outside.
    int GetCharAt(int n) const;

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    bool operator==(const char* text) const;
    bool operator==(const QnString& other) const;
    bool operator!=(const char* text) const;
    bool operator!=(const QnString& other) const;
    bool operator<(const QnString& other) const;

    // Byte indexes, -1 when nothing is found.
    int Find(const char* sub, int start = 0) const;
    int FindOneOf(const char* set) const;
    int ReverseFind(unsigned char ch) const;
    int ReverseFindOneOf(const char* set) const;

    QnString Mid(int first, int count) const;
    QnString Mid(int first) const;
    QnString Left(int n) const;
    QnString Right(int n) const;

    unsigned long ToULong(int base) const;
    // Splits at every occurrence of the separator; empty pieces between separators are kept, an
    // empty piece before a leading separator and after a trailing one are not. Returns true.
    bool Tokenize(const char* separator, std::vector<QnString>& pieces) const;

    // Operations
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    int Replace(const char* oldText, const char* newText);
    void TrimRight();
    void TrimRight(const char* set);
    void MakeLower();
    void MakeReverse();
    void Empty();

    // Direct writing: a buffer of at least minLength bytes plus the NUL that keeps the text.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    // Ends direct writing; -1 takes the text up to the first NUL. The length never exceeds the
    // capacity of the buffer that was handed out.
    void ReleaseBuffer(int newLength = -1);

    // A string resource of the host or the library; true when the text is not empty.
    BOOL LoadString(UINT id);

    // printf formatting into a buffer of exactly the size needed; "%n" is refused, leaving the
    // string empty.
    const QnString& Format(const char* format, ...) QN_PRINTF_FORMAT(2, 3);
    const QnString& FormatV(const char* format, va_list args) QN_PRINTF_FORMAT(2, 0);

    // Implementation
  protected:
    QnStringData* GetData() const { return reinterpret_cast<QnStringData*>(m_pchData) - 1; }

  private:
    void Release();
    void CopyBeforeWrite();
    void AssignCopy(const char* text, int length);
    void AppendCopy(const char* text, int length);

    char* m_pchData;
};

QNGUI_API QnString operator+(const QnString& left, const QnString& right);
} // namespace QnOSAL
