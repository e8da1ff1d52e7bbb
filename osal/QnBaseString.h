// QnOSAL::QnBaseString: base of the holders that keep a wide or narrow copy of a text converted in a
// given code page (QnWString, QnAString), used at calls into wide-character system functions.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace QnOSAL
{
// Not a system code page: a 7-bit conversion in which every character outside 0 to 127 becomes "?".
constexpr UINT QN_CP_7BIT = 65002;

class QNGUI_API QnBaseString
{
  public:
    QnBaseString() = default;
    QnBaseString(const QnBaseString&) = delete;
    QnBaseString& operator=(const QnBaseString&) = delete;
    virtual ~QnBaseString() = default;

    // Characters of the held text, 0 when there is none.
    virtual int GetLength() const = 0;
};
} // namespace QnOSAL
