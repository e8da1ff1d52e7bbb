// The INI parser: turns an ANSI text into a reader's pre-section lines, sections, entries, verbatim
// lines and include records, following "$include <name>" directives through the content cache.
// This is the library's hottest file path: one pass over the text, no copies of lines, one hash per
// key.
#pragma once
#include <windows.h>

#include <cstddef>

#include "detail/QNIniStore.h"

namespace qnlibs::ini::detail
{
// Levels of nested includes that are read; a directive in a text of this level is ignored.
const int kMaxIncludeLevel = 255;
// Bounds of the included texts of one parse, so that files including one another many times over
// cannot make a parse run for ever.
const unsigned int kMaxIncludedTexts = 1024;
const size_t kMaxIncludedBytes = 64 * 1024 * 1024;

// topPath names the file the text came from (it starts the chain of files being read), null for a
// text given in memory. False only when memory runs out; what was stored until then stays.
bool ParseIniText(CIniFileData& data, const char* text, size_t length, const char* topPath);

// Whether an include directive's name may be read: a local file, not a UNC, device or URL form.
bool IsLocalIncludeName(const char* name);
} // namespace qnlibs::ini::detail
