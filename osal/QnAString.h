// QnOSAL::QnAString: owns a narrow copy of a wide text converted in the given code page. A failed or
// empty conversion holds no text and reads as an empty string.
#pragma once
#include <windows.h>

#include "QnBaseString.h"

namespace QnOSAL
{
class QNGUI_API QnAString : public QnBaseString
{
  public:
    QnAString(const wchar_t* text, UINT codePage);
    ~QnAString() override;

    operator const char*() const { return m_text ? m_text : ""; }
    int GetLength() const override;

    // Implementation
  private:
    char* m_text = nullptr;
    UINT m_codePage;
};
} // namespace QnOSAL
