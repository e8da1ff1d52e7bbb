// QnOSAL::QnVersion: a four-part version number (each part 32-bit unsigned) with comparison,
// display as "a.b.c.d" and parsing from such a text. For system versions part 0 is the major and
// part 1 the minor number.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QnString.h"

namespace QnOSAL
{
class QNGUI_API QnVersion
{
  public:
    enum EVersion
    {
        eFirst = 0,
        eSecond = 1,
        eThird = 2,
        eFourth = 3
    };

    QnVersion();
    QnVersion(unsigned long first, unsigned long second, unsigned long third, unsigned long fourth);
    QnVersion(const QnVersion& other);
    // Parses "a.b.c.d"; missing parts are 0, further parts ignored, texts that are no number give 0.
    explicit QnVersion(const QnString& text);
    virtual ~QnVersion();

    QnVersion& operator=(const QnVersion& other);
    QnVersion& operator=(const QnString& text);

    // Attributes
    void Init();
    // 0 for an index outside 0 to 3.
    unsigned long GetVersion(EVersion part) const;
    // Ignored for an index outside 0 to 3.
    void SetVersion(EVersion part, unsigned long value);
    QnString GetDisplayName() const;

    // Lexicographic over the four parts.
    bool operator==(const QnVersion& other) const;
    bool operator!=(const QnVersion& other) const;
    bool operator>(const QnVersion& other) const;
    bool operator>=(const QnVersion& other) const;
    bool operator<(const QnVersion& other) const;
    bool operator<=(const QnVersion& other) const;

    // Implementation
  private:
    int CompareTo(const QnVersion& other) const;

    unsigned long m_parts[4];
};
} // namespace QnOSAL
