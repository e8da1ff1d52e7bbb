/*
 * Converts narrow text to an owned wide copy, which is freed before each new conversion and on
 * destruction.
 */
#include <windows.h>

#include "QnWString.h"

#include <cstring>
#include <cwchar>

namespace QnOSAL
{
QnWString::QnWString(UINT codePage) : m_codePage(codePage) {}

QnWString::QnWString(const char* text, UINT codePage) : m_codePage(codePage)
{
    Assign(text);
}

QnWString::~QnWString()
{
    Free();
}

void QnWString::Assign(const char* text)
{
    Free();
    if (!text || !*text)
        return;
    if (m_codePage == QN_CP_7BIT)
    {
        const size_t length = std::strlen(text);
        m_text = new wchar_t[length + 1];
        for (size_t i = 0; i < length; ++i)
        {
            // Where char is signed, a byte such as 0xE9 would be negative without this cast and
            // miss the 0x80 test.
            const unsigned char ch = static_cast<unsigned char>(text[i]);
            m_text[i] = ch >= 0x80 ? L'?' : static_cast<wchar_t>(ch);
        }
        m_text[length] = L'\0';
        return;
    }
    // Passing -1 makes the returned size include the closing NUL, so the allocation adds nothing
    // for it.
    const int length = MultiByteToWideChar(m_codePage, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return;
    m_text = new wchar_t[static_cast<size_t>(length)];
    // A failed second call drops the allocated buffer, so unconverted contents are never read as
    // text.
    if (MultiByteToWideChar(m_codePage, 0, text, -1, m_text, length) <= 0)
        Free();
}

int QnWString::GetLength() const
{
    return m_text ? static_cast<int>(std::wcslen(m_text)) : 0;
}

void QnWString::Free()
{
    delete[] m_text;
    m_text = nullptr;
}
} // namespace QnOSAL
