// QnOSAL::QnWString: owns a wide copy of a narrow text converted in its code page. A failed or empty
// conversion holds no text and reads as an empty wide string.
#pragma once
#include <windows.h>

#include "QnBaseString.h"

namespace QnOSAL
{
class QNGUI_API QnWString : public QnBaseString
{
  public:
    explicit QnWString(UINT codePage);
    QnWString(const char* text, UINT codePage);
    ~QnWString() override;

    // Replaces the wide copy, converting with the stored code page.
    void Assign(const char* text);

    operator const wchar_t*() const { return m_text ? m_text : L""; }
    int GetLength() const override;

    // Implementation
  private:
    void Free();

    wchar_t* m_text = nullptr;
    UINT m_codePage;
};
} // namespace QnOSAL
