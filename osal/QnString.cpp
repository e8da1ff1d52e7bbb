/*
 * Keeps text in reference-counted blocks that copies share until one of them is changed. m_pchData
 * points at the text of a block and GetData() gives that block's header with count, length and
 * capacity. Changing methods first obtain a block with count 1, through CopyBeforeWrite, GetBuffer
 * or a NewBlock of their own, then write the text, its terminating NUL and nDataLength together.
 * Lengths and offsets are in bytes, while searching, trimming and comparing go through the
 * runtime's _mbs functions, so a double-byte character is treated as one unit. Writing through
 * GetBuffer must be closed with ReleaseBuffer, which sets the length again.
 */
#include <windows.h>

#include <afxwin.h>

#include "QnString.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctype.h>
#include <mbctype.h>
#include <mbstring.h>
#include <new>
#include <stdio.h>
#include <string>

#include "QnAString.h"
#include "detail/QnStringBlockPool.h"

namespace QnOSAL
{
namespace
{
// The block every empty string points at. Its negative count keeps it out of counting; nothing ever
// writes into it. Constant-initialised, so it exists before any dynamic initialisation.
struct EmptyBlock
{
    // The text has to follow the header directly, because data() is used for this block just as
    // for allocated ones.
    QnStringData header;
    char text[4];
};
// The capacity of 0 and the count of -1 both fail the in-place tests (count equal to 1, length
// within capacity), so a write to an empty string moves to a new block.
EmptyBlock g_emptyBlock = {{-1, 0, 0}, {0, 0, 0, 0}};

char* EmptyText()
{
    return g_emptyBlock.header.data();
}

const unsigned char* U(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text);
}

unsigned char* U(char* text)
{
    return reinterpret_cast<unsigned char*>(text);
}

// Rounds up to the sizes used for pooling: 65 bytes get a capacity of 128, while 513 stay at 513.
// The slack lets later appends stay in place.
int CapacityFor(int length)
{
    if (length <= 64)
        return 64;
    if (length <= 128)
        return 128;
    if (length <= 256)
        return 256;
    if (length <= 512)
        return 512;
    return length;
}

// A block holding `length` bytes, count 1; with `length` 0 a real (pool) block, never the empty one.
QnStringData* NewBlock(int length)
{
    // The limit leaves room for header, text and terminating NUL within an int, so the size
    // computed below cannot overflow.
    if (length < 0 || length > INT_MAX - static_cast<int>(sizeof(QnStringData)) - 1)
        throw std::bad_alloc();
    const int capacity = CapacityFor(length);
    QnStringBlockPool* pool = QnStringBlockPool::ForCapacity(capacity);
    void* memory = pool ? pool->Alloc() : ::operator new(sizeof(QnStringData) + static_cast<size_t>(capacity) + 1);
    QnStringData* data = static_cast<QnStringData*>(memory);
    data->nRefs = 1;
    data->nDataLength = length;
    // The rounded capacity is stored, not the requested length, because FreeBlock uses it to find
    // the allocator the block came from.
    data->nAllocLength = capacity;
    data->data()[length] = '\0';
    return data;
}

// Must reach the same decision as NewBlock: a capacity with a pool goes back to that pool,
// anything else to operator delete. nAllocLength must therefore stay unchanged during a block's
// life.
void FreeBlock(QnStringData* data)
{
    if (QnStringBlockPool* pool = QnStringBlockPool::ForCapacity(data->nAllocLength))
        pool->Free(data);
    else
        ::operator delete(data);
}

// Null counts as empty text, which lets the callers pass null on without a check of their own.
int TextLength(const char* text)
{
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(INT_MAX))
        throw std::bad_alloc();
    return static_cast<int>(length);
}

// Compares by subtraction because a + b could itself overflow. Both lengths must be non-negative.
int JoinedLength(int a, int b)
{
    if (b > INT_MAX - a)
        throw std::bad_alloc();
    return a + b;
}

// Parses the conversion that follows a '%' at `p` and answers whether it is "%n"; `p` ends behind
// the conversion.
bool IsWriteBackConversion(const char*& p)
{
    // The test of *p comes first because strchr also finds the terminating NUL of its set, which
    // would carry the loop past the end of the format.
    while (*p && std::strchr("-+ #0", *p))
        ++p;
    while (*p == '*' || (*p >= '0' && *p <= '9'))
        ++p;
    if (*p == '.')
    {
        ++p;
        while (*p == '*' || (*p >= '0' && *p <= '9'))
            ++p;
    }
    // Size prefixes are skipped together with digits so that forms such as "I64" are passed whole.
    // For "%5.2hn" the steps consume "5", ".2" and "h", and the 'n' left over gives true.
    while (*p && std::strchr("hlLwIFNzjtq0123456789", *p))
        ++p;
    if (!*p)
        return false;
    return *p++ == 'n';
}

// Whether a printf format holds "%n". The runtime's printf may or may not step over double-byte
// characters of the format, so every reading is checked.
bool HasWriteBackConversion(const char* format)
{
    // Reading 0 goes byte by byte, reading 1 takes lead bytes from the C locale and reading 2 from
    // the multibyte code page. A single hit in one of them is enough to reject the format.
    for (int reading = 0; reading < 3; ++reading)
    {
        const char* p = format;
        while (*p)
        {
            const unsigned char ch = static_cast<unsigned char>(*p);
            const bool lead = (reading == 1 && isleadbyte(ch)) || (reading == 2 && _ismbblead(ch));
            if (lead)
            {
                // A lead byte directly before the terminating NUL advances by one, so the loop
                // still sees the end.
                p += p[1] ? 2 : 1;
                continue;
            }
            ++p;
            if (ch != '%')
                continue;
            // "%%" prints a percent sign, so in "%%n" the 'n' is plain text and no conversion.
            if (*p == '%')
            {
                ++p;
                continue;
            }
            if (IsWriteBackConversion(p))
                return true;
        }
    }
    return false;
}

// Writes `src` with every occurrence of `oldText` replaced into `dst`, which is large enough and
// does not overlap. Embedded NULs end a search segment; matches never span one.
void WriteReplaced(char* dst, const char* src, int srcLength, const std::string& oldText, const std::string& newText)
{
    const char* segment = src;
    const char* end = src + srcLength;
    while (segment < end)
    {
        const char* copyFrom = segment;
        const char* match;
        // _mbsstr stops at a NUL, so `src` needs one at src[srcLength]; the comparison with `end`
        // keeps matches inside the counted text.
        while ((match = reinterpret_cast<const char*>(_mbsstr(U(copyFrom), U(oldText.c_str())))) != nullptr &&
               match < end)
        {
            std::memcpy(dst, copyFrom, static_cast<size_t>(match - copyFrom));
            dst += match - copyFrom;
            std::memcpy(dst, newText.data(), newText.size());
            dst += newText.size();
            copyFrom = match + oldText.size();
        }
        const char* segmentEnd = copyFrom + std::strlen(copyFrom);
        if (segmentEnd > end)
            segmentEnd = end;
        // An embedded NUL is copied along with its segment, but the one at `end` is not: the
        // caller terminates the result. Replacing "a" by "xy" in "a", NUL, "ab" writes "xy", NUL,
        // "xyb".
        const size_t rest = static_cast<size_t>(segmentEnd - copyFrom) + (segmentEnd < end ? 1 : 0);
        std::memcpy(dst, copyFrom, rest);
        dst += rest;
        segment = segmentEnd + 1;
    }
}

// Walks segments and matches just as WriteReplaced does, since Replace sizes the target from this
// count; a change to one walk must be made in the other. `oldLength` must be above 0, or the inner
// loop would not advance.
int CountOccurrences(const char* src, int srcLength, const char* oldText, int oldLength)
{
    int count = 0;
    const char* segment = src;
    const char* end = src + srcLength;
    while (segment < end)
    {
        const char* match;
        while ((match = reinterpret_cast<const char*>(_mbsstr(U(segment), U(oldText)))) != nullptr && match < end)
        {
            ++count;
            segment = match + oldLength;
        }
        segment += std::strlen(segment) + 1;
    }
    return count;
}

// The module of the library itself, where its own string resources live.
HMODULE LibraryModule()
{
    HMODULE module = nullptr;
    // The function's own address identifies the module. The reference count is left unchanged, so
    // the handle needs no FreeLibrary; on failure it stays null and LoadString skips it.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&LibraryModule), &module);
    return module;
}
} // namespace

QnString::QnString() : m_pchData(EmptyText()) {}

QnString::QnString(const char* text) : m_pchData(EmptyText())
{
    // A pointer value below 65536 is a string resource id, as made by MAKEINTRESOURCE, and is
    // loaded instead of being read as an address. Null is excluded first and gives an empty
    // string.
    if (text && IS_INTRESOURCE(text))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
    else
        AssignCopy(text, TextLength(text));
}

QnString::QnString(const QnString& other) : m_pchData(EmptyText())
{
    QnStringData* data = other.GetData();
    // Shares the block by counting one more owner. The empty block is not counted, and m_pchData
    // already points at it.
    if (data->nRefs >= 0)
    {
        InterlockedIncrement(&data->nRefs);
        m_pchData = other.m_pchData;
    }
}

QnString::~QnString()
{
    Release();
}

QnString& QnString::operator=(const QnString& other)
{
    // Equal pointers mean self-assignment or two strings already sharing a block, so the count
    // stays as it is.
    if (m_pchData == other.m_pchData)
        return *this;
    QnStringData* data = other.GetData();
    if (data->nRefs < 0)
    {
        Release();
        return *this;
    }
    InterlockedIncrement(&data->nRefs);
    Release();
    m_pchData = other.m_pchData;
    return *this;
}

QnString& QnString::operator=(const char* text)
{
    AssignCopy(text, TextLength(text));
    return *this;
}

QnString& QnString::operator=(const wchar_t* text)
{
    QnAString narrow(text, CP_ACP);
    const char* converted = narrow;
    // Copied while `narrow` still exists, because `converted` comes from that local object.
    AssignCopy(converted, TextLength(converted));
    return *this;
}

QnString& QnString::operator+=(const char* text)
{
    AppendCopy(text, TextLength(text));
    return *this;
}

QnString& QnString::operator+=(const QnString& other)
{
    // An empty left side shares the other block instead of copying its text.
    if (IsEmpty())
        return *this = other;
    AppendCopy(other.m_pchData, other.GetLength());
    return *this;
}

QnString operator+(const QnString& left, const QnString& right)
{
    QnString result;
    const int length = JoinedLength(left.GetLength(), right.GetLength());
    if (length == 0)
        return result;
    char* buffer = result.GetBuffer(length);
    std::memcpy(buffer, static_cast<const char*>(left), static_cast<size_t>(left.GetLength()));
    std::memcpy(buffer + left.GetLength(), static_cast<const char*>(right), static_cast<size_t>(right.GetLength()));
    // The length is given explicitly, so embedded NULs from either operand survive the join.
    result.ReleaseBuffer(length);
    return result;
}

char QnString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_pchData[index] : '\0';
}

// Counts characters, not bytes, so the result can be smaller than GetLength().
int QnString::GetCharCount() const
{
    return static_cast<int>(_mbslen(U(m_pchData)));
}

int QnString::GetCharAt(int n) const
{
    if (n < 0 || IsEmpty())
        return 0;
    // `n` counts characters. Running past the end shows up as null or as the terminating NUL, and
    // both answer 0.
    const unsigned char* p = _mbsninc(U(m_pchData), static_cast<size_t>(n));
    if (!p || !*p)
        return 0;
    int ch = p[0];
    if (_ismbblead(p[0]) && p[1])
        ch |= p[1] << 8;
    // The first byte lands in the low half: the bytes 0x82 0xA0 give 0xA082, not the 0x82A0 that
    // _mbsnextc would answer.
    return ch;
}

// Null compares as an empty text. Comparison ends at the first NUL, so bytes behind an embedded
// one do not take part; the operators below inherit this.
int QnString::Compare(const char* text) const
{
    return _mbscmp(U(m_pchData), U(text ? text : ""));
}

int QnString::CompareNoCase(const char* text) const
{
    return _mbsicmp(U(m_pchData), U(text ? text : ""));
}

bool QnString::operator==(const char* text) const
{
    return Compare(text) == 0;
}

bool QnString::operator==(const QnString& other) const
{
    return Compare(other.m_pchData) == 0;
}

bool QnString::operator!=(const char* text) const
{
    return Compare(text) != 0;
}

bool QnString::operator!=(const QnString& other) const
{
    return Compare(other.m_pchData) != 0;
}

bool QnString::operator<(const QnString& other) const
{
    return Compare(other.m_pchData) < 0;
}

// The answer is a byte offset from the start of the string, not from `start`: looking for "b" from
// 2 in "abcabc" gives 4. `start` should lie on a character boundary, since the search reads
// characters from there. A start equal to the length is allowed.
int QnString::Find(const char* sub, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    const unsigned char* found = _mbsstr(U(m_pchData + start), U(sub ? sub : ""));
    return found ? static_cast<int>(found - U(m_pchData)) : -1;
}

int QnString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    const unsigned char* found = _mbspbrk(U(m_pchData), U(set));
    return found ? static_cast<int>(found - U(m_pchData)) : -1;
}

int QnString::ReverseFind(unsigned char ch) const
{
    const unsigned char* found = _mbsrchr(U(m_pchData), ch);
    return found ? static_cast<int>(found - U(m_pchData)) : -1;
}

int QnString::ReverseFindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    // Walks forward by characters so that a double-byte match answers its first byte.
    int last = -1;
    for (const unsigned char* p = U(m_pchData); *p; p = _mbsinc(p))
    {
        if (_mbschr(U(set), _mbsnextc(p)))
            last = static_cast<int>(p - U(m_pchData));
    }
    return last;
}

// Out-of-range arguments are clipped rather than refused: on "abcdef", first 4 and count 10 give
// "ef". Offsets are bytes, so a cut can fall inside a double-byte character.
QnString QnString::Mid(int first, int count) const
{
    const int length = GetLength();
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= length)
        return QnString();
    // Written as a subtraction so that a huge `count` cannot overflow first + count.
    if (count > length - first)
        count = length - first;
    // The whole text is answered as a shared copy, without a new block.
    if (first == 0 && count == length)
        return *this;
    QnString result;
    result.AssignCopy(m_pchData + first, count);
    return result;
}

QnString QnString::Mid(int first) const
{
    return Mid(first, GetLength());
}

QnString QnString::Left(int n) const
{
    return Mid(0, n);
}

QnString QnString::Right(int n) const
{
    if (n < 0)
        n = 0;
    const int length = GetLength();
    if (n >= length)
        return *this;
    return Mid(length - n, n);
}

unsigned long QnString::ToULong(int base) const
{
    return std::strtoul(m_pchData, nullptr, base);
}

// Splits at the complete separator text, not at each of its characters. With ",", the text
// ",a,,b," gives "a", an empty piece and "b": a separator at offset 0 or at the very end adds no
// piece, but two neighbours inside do.
bool QnString::Tokenize(const char* separator, std::vector<QnString>& pieces) const
{
    pieces.clear();
    const int separatorLength = TextLength(separator);
    if (separatorLength == 0)
    {
        if (!IsEmpty())
            pieces.push_back(*this);
        return true;
    }
    int position = 0;
    int found;
    while ((found = Find(separator, position)) >= 0)
    {
        if (found != 0)
            pieces.push_back(Mid(position, found - position));
        position = found + separatorLength;
    }
    if (position < GetLength())
        pieces.push_back(Mid(position));
    return true;
}

// Answers the resulting length; an index outside the text is moved to its nearer end.
int QnString::Insert(int index, const char* text)
{
    const int insertLength = TextLength(text);
    const int length = GetLength();
    if (insertLength == 0)
        return length;
    if (index < 0)
        index = 0;
    if (index > length)
        index = length;
    const int newLength = JoinedLength(length, insertLength);
    QnStringData* data = GetData();
    if (data->nRefs != 1 || newLength > data->nAllocLength)
    {
        QnStringData* grown = NewBlock(newLength);
        char* dst = grown->data();
        std::memcpy(dst, m_pchData, static_cast<size_t>(index));
        std::memcpy(dst + index, text, static_cast<size_t>(insertLength));
        // The old block is released after this last copy, so `text` may point into it here without
        // a separate copy.
        std::memcpy(dst + index + insertLength, m_pchData + index, static_cast<size_t>(length - index));
        Release();
        m_pchData = dst;
        return newLength;
    }
    // The text may lie inside this very buffer, which the move below changes.
    const std::string copy(text, static_cast<size_t>(insertLength));
    // The extra byte moves the terminating NUL too. Inserting "cd" at 2 into "abef" shifts "ef"
    // and its NUL to offset 4, then fills offsets 2 and 3.
    std::memmove(m_pchData + index + insertLength, m_pchData + index, static_cast<size_t>(length - index) + 1);
    std::memcpy(m_pchData + index, copy.data(), copy.size());
    data->nDataLength = newLength;
    return newLength;
}

int QnString::Delete(int index, int count)
{
    const int length = GetLength();
    if (index < 0)
        index = 0;
    if (count <= 0 || index >= length)
        return length;
    if (count > length - index)
        count = length - index;
    // Has to come before the move, or other strings sharing the block would change too. It may
    // switch blocks, which is why the header is fetched again below.
    CopyBeforeWrite();
    // Closes the gap with the tail and its NUL: deleting 2 bytes at 1 from "abcdef" moves the 4
    // bytes "def" and NUL, leaving "adef".
    std::memmove(m_pchData + index, m_pchData + index + count, static_cast<size_t>(length - index - count) + 1);
    GetData()->nDataLength = length - count;
    return length - count;
}

int QnString::Replace(const char* oldText, const char* newText)
{
    const int oldLength = TextLength(oldText);
    if (oldLength == 0)
        return 0;
    // Either text may lie inside this string's buffer.
    const std::string oldCopy(oldText, static_cast<size_t>(oldLength));
    const std::string newCopy(newText ? newText : "");
    const int length = GetLength();
    const int occurrences = CountOccurrences(m_pchData, length, oldCopy.c_str(), oldLength);
    if (occurrences == 0)
        return 0;
    // Computed in 64 bits because the product can exceed an int. Replacing "." by "::" in "a.b.c"
    // gives 5 + (2 - 1) * 2 = 7.
    const long long grownLength =
        length + (static_cast<long long>(newCopy.size()) - oldLength) * static_cast<long long>(occurrences);
    if (grownLength > INT_MAX)
        throw std::bad_alloc();
    const int newLength = static_cast<int>(grownLength);
    QnStringData* data = GetData();
    if (data->nRefs != 1 || newLength > data->nAllocLength)
    {
        QnStringData* grown = NewBlock(newLength);
        WriteReplaced(grown->data(), m_pchData, length, oldCopy, newCopy);
        Release();
        m_pchData = grown->data();
    }
    else
    {
        // Works from a copy because a longer replacement would overwrite source bytes not read
        // yet. The extra byte brings the NUL at which the search ends.
        const std::string source(m_pchData, static_cast<size_t>(length) + 1);
        WriteReplaced(m_pchData, source.data(), length, oldCopy, newCopy);
        data->nDataLength = newLength;
    }
    m_pchData[newLength] = '\0';
    return occurrences;
}

// Walks forward because, seen from the end, a trail byte cannot be told from a single-byte
// character. `trailing` marks the start of the current run of spaces and is dropped at the next
// other character: "a b" with two spaces behind it ends with the mark at 3, the new length.
void QnString::TrimRight()
{
    const unsigned char* trailing = nullptr;
    for (const unsigned char* p = U(m_pchData); *p; p = _mbsinc(p))
    {
        if (_ismbcspace(_mbsnextc(p)))
        {
            if (!trailing)
                trailing = p;
        }
        else
            trailing = nullptr;
    }
    if (!trailing)
        return;
    // Taken as an offset before CopyBeforeWrite, since `trailing` points into the old block and
    // m_pchData may change.
    const int newLength = static_cast<int>(trailing - U(m_pchData));
    CopyBeforeWrite();
    m_pchData[newLength] = '\0';
    GetData()->nDataLength = newLength;
}

// Same forward walk as the overload without arguments, with the characters of `set` in place of
// white space.
void QnString::TrimRight(const char* set)
{
    if (!set || !*set)
        return;
    const unsigned char* trailing = nullptr;
    for (const unsigned char* p = U(m_pchData); *p; p = _mbsinc(p))
    {
        if (_mbschr(U(set), _mbsnextc(p)))
        {
            if (!trailing)
                trailing = p;
        }
        else
            trailing = nullptr;
    }
    if (!trailing)
        return;
    const int newLength = static_cast<int>(trailing - U(m_pchData));
    CopyBeforeWrite();
    m_pchData[newLength] = '\0';
    GetData()->nDataLength = newLength;
}

void QnString::MakeLower()
{
    // CopyBeforeWrite leaves the shared empty block in place, so empty strings must return before
    // a function that writes into the buffer. MakeReverse does the same.
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    _mbslwr(U(m_pchData));
}

void QnString::MakeReverse()
{
    if (IsEmpty())
        return;
    CopyBeforeWrite();
    _mbsrev(U(m_pchData));
}

void QnString::Empty()
{
    Release();
}

// Gives a writable, unshared buffer for at least `minLength` bytes plus NUL, keeping the present
// text. Even 0 on an empty string yields a real block. The pointer holds until the string next
// changes its block.
char* QnString::GetBuffer(int minLength)
{
    if (minLength < 0)
        minLength = 0;
    QnStringData* data = GetData();
    if (data->nRefs != 1 || minLength > data->nAllocLength)
    {
        const int length = data->nDataLength;
        QnStringData* grown = NewBlock(minLength > length ? minLength : length);
        std::memcpy(grown->data(), m_pchData, static_cast<size_t>(length) + 1);
        grown->nDataLength = length;
        Release();
        m_pchData = grown->data();
    }
    return m_pchData;
}

// Sets the length at once; bytes between the old and the new length are not initialised, so the
// caller has to fill them.
char* QnString::GetBufferSetLength(int length)
{
    if (length < 0)
        length = 0;
    char* buffer = GetBuffer(length);
    buffer[length] = '\0';
    GetData()->nDataLength = length;
    return buffer;
}

// A negative length means up to the first NUL. A length beyond the capacity is cut to it, where a
// byte for the NUL is still reserved.
void QnString::ReleaseBuffer(int newLength)
{
    QnStringData* data = GetData();
    if (data->nRefs < 0)
        return;
    // A copy of this string made since GetBuffer shares the block, and writing the terminator
    // would change it as well.
    CopyBeforeWrite();
    data = GetData();
    if (newLength < 0)
    {
        const void* nul = std::memchr(m_pchData, '\0', static_cast<size_t>(data->nAllocLength));
        newLength = nul ? static_cast<int>(static_cast<const char*>(nul) - m_pchData) : data->nAllocLength;
    }
    if (newLength > data->nAllocLength)
        newLength = data->nAllocLength;
    data->nDataLength = newLength;
    m_pchData[newLength] = '\0';
}

BOOL QnString::LoadString(UINT id)
{
    // Cleared first, so that FALSE leaves an empty string behind.
    Empty();
    // The MFC resource chain decides (the host first, then the extension modules); the library's
    // own module answers while it is not yet registered in the chain.
    const HMODULE modules[] = {AfxFindStringResourceHandle(id), LibraryModule()};
    for (HMODULE module : modules)
    {
        if (!module)
            continue;
        const wchar_t* resource = nullptr;
        // With no buffer the call answers the read-only text in the resource and its length.
        const int wideLength = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
        if (wideLength <= 0 || !resource)
            continue;
        // Resource strings are counted and need not end in a NUL, so the explicit length is passed
        // and the conversion adds no terminator. ReleaseBuffer writes it.
        const int length = WideCharToMultiByte(CP_ACP, 0, resource, wideLength, nullptr, 0, nullptr, nullptr);
        if (length <= 0)
            continue;
        char* buffer = GetBuffer(length);
        WideCharToMultiByte(CP_ACP, 0, resource, wideLength, buffer, length, nullptr, nullptr);
        ReleaseBuffer(length);
        return TRUE;
    }
    return FALSE;
}

const QnString& QnString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
    return *this;
}

const QnString& QnString::FormatV(const char* format, va_list args)
{
    if (!format || HasWriteBackConversion(format))
    {
        Empty();
        return *this;
    }
    va_list measureArgs;
    // Measuring uses up an argument list, so it runs on a copy and the original remains for the
    // actual output.
    va_copy(measureArgs, args);
    const int length = _vscprintf(format, measureArgs);
    va_end(measureArgs);
    // A failed measurement or an empty result leaves the string empty, as does a refused format.
    if (length <= 0 || length == INT_MAX)
    {
        Empty();
        return *this;
    }
    // A fresh buffer: the arguments may point into this string's own text.
    QnString result;
    char* buffer = result.GetBuffer(length);
    _vsnprintf(buffer, static_cast<size_t>(length) + 1, format, args);
    buffer[length] = '\0';
    // Measures to the first NUL, so a "%c" with value 0 ends the text there.
    result.ReleaseBuffer(-1);
    return *this = result;
}

// Gives up one reference, frees the block with the last one and falls back to the empty block, so
// m_pchData stays valid for whatever follows.
void QnString::Release()
{
    QnStringData* data = GetData();
    if (data->nRefs >= 0 && InterlockedDecrement(&data->nRefs) <= 0)
        FreeBlock(data);
    m_pchData = EmptyText();
}

// Makes a shared block private before a write. A count of 1 needs nothing; the empty block's -1
// also returns here, so callers must not write after this call unless the string has text.
void QnString::CopyBeforeWrite()
{
    QnStringData* data = GetData();
    if (data->nRefs <= 1)
        return;
    QnStringData* copy = NewBlock(data->nDataLength);
    std::memcpy(copy->data(), m_pchData, static_cast<size_t>(data->nDataLength) + 1);
    Release();
    m_pchData = copy->data();
}

void QnString::AssignCopy(const char* text, int length)
{
    if (length == 0)
    {
        Release();
        return;
    }
    QnStringData* data = GetData();
    if (data->nRefs != 1 || length > data->nAllocLength)
    {
        // Copied before the old block goes: the text may lie inside it.
        QnStringData* fresh = NewBlock(length);
        std::memcpy(fresh->data(), text, static_cast<size_t>(length));
        Release();
        m_pchData = fresh->data();
        return;
    }
    // memmove, because `text` may be a part of this same buffer, as when a string is assigned its
    // own tail.
    std::memmove(m_pchData, text, static_cast<size_t>(length));
    m_pchData[length] = '\0';
    data->nDataLength = length;
}

void QnString::AppendCopy(const char* text, int length)
{
    if (length == 0)
        return;
    const int oldLength = GetLength();
    const int newLength = JoinedLength(oldLength, length);
    QnStringData* data = GetData();
    // Appending in place also works for a string added to itself: the source ends where the target
    // begins, and the old NUL is overwritten only after the length has been taken.
    if (data->nRefs == 1 && newLength <= data->nAllocLength)
    {
        std::memmove(m_pchData + oldLength, text, static_cast<size_t>(length));
        m_pchData[newLength] = '\0';
        data->nDataLength = newLength;
        return;
    }
    QnStringData* joined = NewBlock(newLength);
    std::memcpy(joined->data(), m_pchData, static_cast<size_t>(oldLength));
    std::memcpy(joined->data() + oldLength, text, static_cast<size_t>(length));
    // Released after both copies, since `text` may lie inside the old block.
    Release();
    m_pchData = joined->data();
}
} // namespace QnOSAL
