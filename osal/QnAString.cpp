/*
 * Converts wide text into an owned narrow buffer once, at construction. Null or empty input and a
 * refused conversion leave m_text null.
 */
#include <windows.h>

#include "QnAString.h"

#include <cstring>
#include <cwchar>

namespace QnOSAL
{
QnAString::QnAString(const wchar_t* text, UINT codePage) : m_codePage(codePage)
{
    if (!text || !*text)
        return;
    if (m_codePage == QN_CP_7BIT)
    {
        const size_t length = std::wcslen(text);
        m_text = new char[length + 1];
        for (size_t i = 0; i < length; ++i)
            m_text[i] = text[i] >= 128 ? '?' : static_cast<char>(text[i]);
        m_text[length] = '\0';
        return;
    }
    // With a source length of -1 the size includes the terminator: "ab" in a single-byte code page
    // gives 3, so no extra byte is added.
    const int length = WideCharToMultiByte(m_codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return;
    m_text = new char[static_cast<size_t>(length)];
    if (WideCharToMultiByte(m_codePage, 0, text, -1, m_text, length, nullptr, nullptr) <= 0)
    {
        delete[] m_text;
        m_text = nullptr;
    }
}

QnAString::~QnAString()
{
    delete[] m_text;
}

int QnAString::GetLength() const
{
    return m_text ? static_cast<int>(std::strlen(m_text)) : 0;
}
} // namespace QnOSAL
