// CQNTextException: the library's exception with a formatted message. Thrown by value, caught by
// reference; the creator of the process-wide timer object catches the one thrown for a second instance.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

class QNGUI_API CQNTextException
{
  public:
    // Formats like sprintf; text beyond MaxLength characters is cut off.
    explicit CQNTextException(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
    CQNTextException(const CQNTextException& other);
    CQNTextException& operator=(const CQNTextException& other);
    virtual ~CQNTextException();

    static constexpr size_t MaxLength = 511;

    // Attributes
    const char* GetText() const { return m_strText.c_str(); }

  private:
    std::string m_strText;
};
