/*
 * Keeps one NUL-terminated text in a heap block together with its capacity and length. Assign,
 * AssignUnicode and Append all get their room from Reserve, while Attach and Detach pass ownership
 * of a whole block in and out. The length is stored rather than measured on demand, so whatever
 * writes into the block directly must call RecalcLength afterwards.
 */
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QNIniFileReader.h"

// The reader's text buffer on its own: the content cache and the parser's tools use it without the
// rest of the reader.

CQNIniFileReader::CBuffer::CBuffer() : m_pText(nullptr), m_nCapacity(0), m_nLength(0) {}

CQNIniFileReader::CBuffer::~CBuffer()
{
    std::free(m_pText);
}

bool CQNIniFileReader::CBuffer::Reserve(size_t n, bool keep)
{
    if (m_pText && m_nCapacity >= n + 1)
        return true;
    // Keeps the capacity sum below from wrapping around; the old block and text stay as they were.
    if (n > (static_cast<size_t>(-1) - 8) / 2)
        return false;
    // Twice the need, so that repeated appends seldom reallocate, in multiples of four: n = 5
    // gives 15 & ~3 = 12, n = 0 gives 4.
    size_t capacity = (2 * n + 2 + 3) & ~static_cast<size_t>(3);
    char* block = static_cast<char*>(std::calloc(capacity, 1));
    if (!block)
        return false;
    // Copies no NUL: calloc has already zeroed the rest of the block.
    if (keep && m_pText)
        std::memcpy(block, m_pText, m_nLength);
    else
        m_nLength = 0;
    std::free(m_pText);
    m_pText = block;
    m_nCapacity = capacity;
    return true;
}

bool CQNIniFileReader::CBuffer::Assign(const char* text, size_t length)
{
    if (!text)
        length = 0;
    else
        length = length == static_cast<size_t>(-1) ? std::strlen(text) : strnlen(text, length);
    if (!Reserve(length, false))
        return false;
    if (length)
        std::memcpy(m_pText, text, length);
    m_pText[length] = '\0';
    m_nLength = length;
    return true;
}

bool CQNIniFileReader::CBuffer::AssignUnicode(const wchar_t* text, size_t length)
{
    if (!text)
        length = 0;
    else if (length == static_cast<size_t>(-1))
        length = wcslen(text);
    else
        length = wcsnlen(text, length);
    if (!length)
        return Assign("", 0);
    if (length > 0x7FFFFFFF)
        return false;
    // Only measures. The length is passed explicitly, so n counts no NUL; Reserve adds the byte
    // for it.
    int n = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0 || !Reserve(static_cast<size_t>(n), false))
        return false;
    if (WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), m_pText, n, nullptr, nullptr) != n)
        return false;
    m_pText[n] = '\0';
    RecalcLength();
    return true;
}

bool CQNIniFileReader::CBuffer::Append(const char* text, size_t length)
{
    if (!text)
        return true;
    length = length == static_cast<size_t>(-1) ? std::strlen(text) : strnlen(text, length);
    if (!Reserve(m_nLength + length, true))
        return false;
    std::memcpy(m_pText + m_nLength, text, length);
    m_nLength += length;
    m_pText[m_nLength] = '\0';
    return true;
}

bool CQNIniFileReader::CBuffer::AppendInt(int value)
{
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d", value);
    return Append(digits);
}

void CQNIniFileReader::CBuffer::Empty()
{
    std::free(m_pText);
    m_pText = nullptr;
    m_nCapacity = 0;
    m_nLength = 0;
}

// Takes ownership of the block, which must come from malloc or calloc because std::free releases
// it.
void CQNIniFileReader::CBuffer::Attach(char* block, size_t capacity)
{
    std::free(m_pText);
    m_pText = block;
    m_nCapacity = block ? capacity : 0;
    RecalcLength();
}

// The caller now owns the block and must release it with std::free; the buffer is left empty and
// usable.
char* CQNIniFileReader::CBuffer::Detach()
{
    char* block = m_pText;
    m_pText = nullptr;
    m_nCapacity = 0;
    m_nLength = 0;
    return block;
}

void CQNIniFileReader::CBuffer::RecalcLength()
{
    // Bounded by the capacity, so a block without a NUL is not read past its end.
    m_nLength = m_pText ? strnlen(m_pText, m_nCapacity) : 0;
}
