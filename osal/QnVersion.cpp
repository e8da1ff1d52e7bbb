/*
 * Holds a version as four numbers, fills them from values, another version or a dotted text, and
 * prints them back. The copy and text constructors go through the assignment operators, which set
 * all four parts. The six comparison operators all rest on CompareTo, so they cannot disagree with
 * one another.
 */
#include <windows.h>

#include "QnVersion.h"

#include <cstdlib>
#include <vector>

namespace QnOSAL
{
QnVersion::QnVersion()
{
    Init();
}

QnVersion::QnVersion(unsigned long first, unsigned long second, unsigned long third, unsigned long fourth)
    : m_parts{first, second, third, fourth}
{
}

QnVersion::QnVersion(const QnVersion& other)
{
    *this = other;
}

QnVersion::QnVersion(const QnString& text)
{
    *this = text;
}

QnVersion::~QnVersion() {}

QnVersion& QnVersion::operator=(const QnVersion& other)
{
    for (int i = 0; i < 4; ++i)
        m_parts[i] = other.m_parts[i];
    return *this;
}

QnVersion& QnVersion::operator=(const QnString& text)
{
    // Clearing first keeps parts of the previous version from surviving a shorter text: "6.1"
    // gives 6, 1, 0, 0.
    Init();
    std::vector<QnString> pieces;
    text.Tokenize(".", pieces);
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        m_parts[i] = pieces[i].ToULong(10);
    return *this;
}

void QnVersion::Init()
{
    for (unsigned long& part : m_parts)
        part = 0;
}

unsigned long QnVersion::GetVersion(EVersion part) const
{
    // An enum variable can hold a cast value outside its enumerators, so the range is checked
    // before it indexes the array.
    return part >= eFirst && part <= eFourth ? m_parts[part] : 0;
}

void QnVersion::SetVersion(EVersion part, unsigned long value)
{
    if (part >= eFirst && part <= eFourth)
        m_parts[part] = value;
}

QnString QnVersion::GetDisplayName() const
{
    QnString text;
    text.Format("%lu.%lu.%lu.%lu", m_parts[0], m_parts[1], m_parts[2], m_parts[3]);
    return text;
}

int QnVersion::CompareTo(const QnVersion& other) const
{
    for (int i = 0; i < 4; ++i)
    {
        if (m_parts[i] != other.m_parts[i])
            return m_parts[i] < other.m_parts[i] ? -1 : 1;
    }
    return 0;
}

bool QnVersion::operator==(const QnVersion& other) const
{
    return CompareTo(other) == 0;
}

bool QnVersion::operator!=(const QnVersion& other) const
{
    return CompareTo(other) != 0;
}

bool QnVersion::operator>(const QnVersion& other) const
{
    return CompareTo(other) > 0;
}

bool QnVersion::operator>=(const QnVersion& other) const
{
    return CompareTo(other) >= 0;
}

bool QnVersion::operator<(const QnVersion& other) const
{
    return CompareTo(other) < 0;
}

bool QnVersion::operator<=(const QnVersion& other) const
{
    return CompareTo(other) <= 0;
}
} // namespace QnOSAL
