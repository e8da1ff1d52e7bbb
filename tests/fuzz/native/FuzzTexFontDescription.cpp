// The description file of a bitmap font on any text: the reading ends, never touches a code outside
// the table, keeps the title within its bound, and an accepted description names a code range whose
// widths the font can cut glyphs from.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "detail/TexFontDescription.h"

using qngui::text::detail::ReadTexFontDescription;
using qngui::text::detail::TexFontTable;

namespace
{
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bitmap-font description: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    std::string content(reinterpret_cast<const char*>(data), size);
    TexFontTable table;
    bool ok = ReadTexFontDescription(content, table);
    if (table.title.size() > TexFontTable::kMaxTitle)
        Fail("title longer than its bound");
    if (!ok)
        return 0;
    if (table.lowest <= table.highest)
    {
        if (table.lowest < 1 || table.highest > 255)
            Fail("code range outside the table");
    }
    else if (table.lowest != 255 || table.highest != 0)
    {
        Fail("empty range changed");
    }
    // A second description adds to the table, as a second load does.
    TexFontTable twice = table;
    ReadTexFontDescription(content, twice);
    for (int c = 0; c < TexFontTable::kCodes; ++c)
    {
        if (twice.widths[c] != table.widths[c])
            Fail("reading twice changed a width");
    }
    return 0;
}
