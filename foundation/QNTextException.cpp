/*
 * Formats the message into a fixed stack buffer and keeps it as a string.
 */
#include <windows.h>

#include "QNTextException.h"

#include <cstdarg>
#include <cstdio>

CQNTextException::CQNTextException(const char* format, ...)
{
    // Zeroed so that a null format gives an empty message; the extra byte holds the terminator.
    char text[MaxLength + 1] = {};
    if (format)
    {
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }
    m_strText = text;
}

CQNTextException::CQNTextException(const CQNTextException& other) = default;
CQNTextException& CQNTextException::operator=(const CQNTextException& other) = default;
CQNTextException::~CQNTextException() = default;
