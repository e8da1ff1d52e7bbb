// The number formats of the edit field and its value-name table, and the reading of numbers from
// their texts. Formats come from hosts and skin files, so only formats that print one double are
// taken: literal text, "%%", and exactly one conversion of a '%', flags, an optional width and
// precision of at most three digits each, and one of f, e, E, g, G. Anything else ("%s", "%n", two
// conversions, a lone '%', '*' widths) would read or write memory printf was never given.
// Formatting measures first and writes into sized output.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"

namespace qngui::input::detail
{
QNGUI_API bool IsSingleNumberFormat(const char* format);
// The value written with the format; empty when the format is not one IsSingleNumberFormat takes.
QNGUI_API CString FormatNumber(const char* format, double value);
// One number read as scanf reads it with "%lf" and "%f" (leading blanks skipped); false when none.
QNGUI_API bool ReadDouble(const char* text, double& value);
QNGUI_API bool ReadFloat(const char* text, float& value);
} // namespace qngui::input::detail
