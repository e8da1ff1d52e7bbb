/*
 * Splits a tip text into ranges in one forward pass and hands them to a sink, which can pass them
 * on to the helpers for plain text, attributes and tag names. The ranges are pointers into the
 * caller's text, not copies, so they are valid only while that buffer is. AppendPlainText includes
 * its last byte, whereas FindParameter and TagNameIs stop before tagEnd.
 */
#include <windows.h>

#include "detail/ToolTipMarkup.h"

#include <cctype>
#include <cstring>

namespace qnlibs::tooltip::detail
{
namespace
{
// Attribute values of tags are names of style-file sections.
const size_t kMaxParameter = 63;
} // namespace

void ScanTaggedText(const char* text, ITagSink& sink)
{
    if (!text)
        return;
    const char* pending = text;
    const char* open = nullptr;    // the opening tag's "<"
    const char* openEnd = nullptr; // its ">"
    const char* close = nullptr;   // the closing tag's "<"
    const char* p = text;
    for (; *p; ++p)
    {
        if (*p == '<')
        {
            if (open)
            {
                // A later "<" replaces this one, so "<a>x<y</a>" is one pair with the inner text
                // "x<y".
                close = p;
                continue;
            }
            if (p > pending)
                sink.Plain(pending, p - 1);
            pending = open = p;
            openEnd = close = nullptr;
        }
        else if (*p == '>' && open)
        {
            if (!close)
            {
                if (open[1] == '/')
                {
                    sink.SingleTag(open, p);
                    open = openEnd = nullptr;
                    pending = p + 1;
                }
                else if (!openEnd)
                    openEnd = p;
                // A further ">" of the opening tag is part of the inner text.
            }
            else if (close[1] == '/')
            {
                // The closing name is not compared with the opening one. openEnd is also null for
                // "<a</a>", and for "<a></a>" innerLast equals openEnd, which makes the inner
                // range empty.
                sink.Pair(open, openEnd, close - 1, p);
                open = openEnd = close = nullptr;
                pending = p + 1;
            }
            else
            {
                // Tags do not nest: the first tag and its text are dropped, and the second one is
                // open without an end, so that a pair closed after it adds nothing.
                pending = open = close;
                openEnd = close = nullptr;
            }
        }
    }
    // A tag still open at the end is plain text from its "<" on: "a<b>c" gives "a", then "<b>c".
    if (p > pending)
        sink.Plain(pending, p - 1);
}

void AppendPlainText(std::string& out, const char* first, const char* last)
{
    if (!first || !last || last < first)
        return;
    const size_t n = size_t(last - first) + 1;
    for (size_t i = 0; i < n;)
    {
        const unsigned char c = static_cast<unsigned char>(first[i]);
        if (c == '&')
        {
            // The search runs to the end of the range, so "a & b; c" becomes "a  b c"; what lies
            // between is copied without further conversion.
            const void* semicolon = memchr(first + i + 1, ';', n - i - 1);
            if (semicolon)
            {
                const size_t end = size_t(static_cast<const char*>(semicolon) - first);
                out.append(first + i + 1, end - i - 1);
                i = end + 1;
            }
            else
            {
                out.append(first + i, i + 1 < n ? 2 : 1);
                i += 2;
            }
            continue;
        }
        if (isleadbyte(c) && i + 1 < n && first[i + 1] != '\0')
        {
            out.append(first + i, 2);
            i += 2;
            continue;
        }
        out += char(c);
        ++i;
    }
}

bool FindParameter(const char* name, std::string& value, const char* tagStart, const char* tagEnd)
{
    if (!name || !tagStart || !tagEnd || tagEnd <= tagStart)
        return false;
    const size_t nameLength = strlen(name);
    const size_t span = size_t(tagEnd - tagStart);
    // The bound keeps the name, the equals sign and the opening quote in front of tagEnd, so the
    // comparisons below cannot read past it.
    for (size_t i = 0; i + nameLength + 2 <= span; ++i)
    {
        const char* at = tagStart + i;
        if (memcmp(at, name, nameLength) != 0 || at[nameLength] != '=' || at[nameLength + 1] != '"')
            continue;
        const char* begin = at + nameLength + 2;
        const void* quote = memchr(begin, '"', size_t(tagEnd - begin));
        if (!quote)
            return false;
        const size_t length = size_t(static_cast<const char*>(quote) - begin);
        // 63 characters pass and 64 fail; on each failure value keeps its old content.
        if (length > kMaxParameter)
            return false;
        value.assign(begin, length);
        return true;
    }
    return false;
}

// This is a prefix test, so "<table>" also matches "tab"; where one name begins another, test the
// longer one first. name must not be null, as its length is taken before the checks.
bool TagNameIs(const char* tagStart, const char* tagEnd, const char* name)
{
    const size_t length = strlen(name);
    if (!tagStart || !tagEnd || size_t(tagEnd - tagStart) < length + 1)
        return false;
    return _strnicmp(tagStart + 1, name, length) == 0;
}
} // namespace qnlibs::tooltip::detail
