// The exception of the markup engine and of the XML reader: one message text that grows as the
// failure travels outward. It never leaves the library: the markup document catches it at its
// boundary and turns it into a result code.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

class QNGUI_API DefaultException
{
  public:
    DefaultException() = default;
    explicit DefaultException(std::string message) : m_message(std::move(message)) {}
    virtual ~DefaultException() = default;

    // Attributes
    const std::string& GetMessage() const { return m_message; }

    // Operations
    DefaultException& Append(const std::string& text)
    {
        m_message += text;
        return *this;
    }

  private:
    std::string m_message;
};
