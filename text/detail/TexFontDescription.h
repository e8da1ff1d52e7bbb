// Reading the description file of a bitmap font: a title line, four integers of no further use,
// then one line per character code giving the code's glyph width in picture pixels. A pure
// function over the file's text, so that hostile files can be tried without pictures.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"

namespace qngui::text::detail
{
struct TexFontTable
{
    static constexpr int kCodes = 256;
    static constexpr size_t kMaxTitle = 255;
    static constexpr size_t kMaxGlyphLine = 1023;

    std::string title;
    int widths[kCodes] = {};
    int lowest = 255;
    int highest = 0;
};

// Adds the description's glyph widths to the table (a later line for a code replaces its width;
// codes above 255 or below 0 are ignored). False for fewer than four integers, and for a glyph
// line that is blank, too long, lacks "." or ":" (or ends with one), or gives the code 0.
QNGUI_API bool ReadTexFontDescription(const std::string& content, TexFontTable& table);
} // namespace qngui::text::detail
