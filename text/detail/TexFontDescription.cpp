#include <windows.h>

#include "detail/TexFontDescription.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qngui::text::detail
{
namespace
{
bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void SkipBlanks(const std::string& s, size_t& pos)
{
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
}

// One integer written as C reads "%i": decimal, "0x" hexadecimal or leading-0 octal, with a sign.
bool ReadInteger(const std::string& s, size_t& pos)
{
    SkipBlanks(s, pos);
    const char* start = s.c_str() + pos;
    char* end = nullptr;
    std::strtol(start, &end, 0);
    if (end == start)
        return false;
    pos += size_t(end - start);
    SkipBlanks(s, pos);
    return true;
}

// The number that starts two characters after `mark`; the character right after it is skipped,
// whatever it is. The mark may not end the line: there is nothing after it to read.
bool NumberAfter(const std::string& line, size_t mark, long& value)
{
    if (mark + 1 >= line.size())
        return false;
    value = mark + 2 < line.size() ? std::strtol(line.c_str() + mark + 2, nullptr, 10) : 0;
    return true;
}

bool ReadGlyphLine(const std::string& line, TexFontTable& table)
{
    if (line.size() > TexFontTable::kMaxGlyphLine)
        return false;
    long code = 0;
    long width = 0;
    const size_t dot = line.find('.');
    if (dot == std::string::npos || !NumberAfter(line, dot, code) || code == 0)
        return false;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || !NumberAfter(line, colon, width))
        return false;
    if (static_cast<unsigned long>(code) >= unsigned(TexFontTable::kCodes))
        return true;
    const int c = int(code);
    if (c < table.lowest)
        table.lowest = c;
    if (c > table.highest)
        table.highest = c;
    table.widths[c] = int(width);
    return true;
}
} // namespace

bool ReadTexFontDescription(const std::string& content, TexFontTable& table)
{
    size_t pos = content.find('\n');
    table.title = content.substr(0, std::min(pos, TexFontTable::kMaxTitle));
    if (pos == std::string::npos)
        return false;
    ++pos;

    for (int i = 0; i < 4; ++i)
        if (!ReadInteger(content, pos))
            return false;

    while (pos < content.size())
    {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos)
            end = content.size();
        if (!ReadGlyphLine(content.substr(pos, end - pos), table))
            return false;
        pos = end + 1;
    }
    return true;
}
} // namespace qngui::text::detail
