/*
 * Checks a printf format before it is used and converts between numbers and text. FormatNumber
 * runs each format through IsSingleNumberFormat first, so snprintf gets a format that takes
 * exactly the one double passed. The readers accept a leading number and ignore what follows it.
 */
#include <windows.h>

#include "QNNumberFormat.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace qngui::input::detail
{
namespace
{
// Skips at most three digits; false when there are more.
bool SkipDigits(const char*& p)
{
    int count = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
    {
        ++p;
        if (++count > 3)
            return false;
    }
    return true;
}
} // namespace

bool IsSingleNumberFormat(const char* format)
{
    if (!format)
        return false;
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p)
    {
        // "%08.3f" passes: 0 is a flag, 8 the width, 3 the precision. A '%' at the very end fails
        // at the letter test, before the loop could step past the terminator.
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        if (!SkipDigits(p))
            return false;
        if (*p == '.')
        {
            ++p;
            if (!SkipDigits(p))
                return false;
        }
        if (*p != 'f' && *p != 'e' && *p != 'E' && *p != 'g' && *p != 'G')
            return false;
        ++conversions;
    }
    return conversions == 1;
}

CString FormatNumber(const char* format, double value)
{
    if (!IsSingleNumberFormat(format))
        return CString();
    // The format was checked above to take exactly one double.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    char small[64];
    // The answer is the full length without the terminator, even when the text was cut; 64 or more
    // therefore needs the second, larger buffer.
    const int length = std::snprintf(small, sizeof(small), format, value);
    if (length < 0)
        return CString();
    if (static_cast<size_t>(length) < sizeof(small))
        return CString(small, length);
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), format, value);
#pragma GCC diagnostic pop
    return CString(large.c_str(), length);
}

bool ReadDouble(const char* text, double& value)
{
    // "12abc" reads as 12; when nothing is read, value keeps what it had.
    return text && std::sscanf(text, "%lf", &value) == 1;
}

bool ReadFloat(const char* text, float& value)
{
    return text && std::sscanf(text, "%f", &value) == 1;
}
} // namespace qngui::input::detail
