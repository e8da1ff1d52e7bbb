// The INI writer: turns a reader's data back into a file text. Pre-section lines, then every section
// with entries, each line ending in CR LF and each block followed by one empty line. Items that came
// from included files are not written; each directive of the top file is written where the items it
// brought in start. Entries whose place is not where they were read (added after the load, or whose
// lines went) are written after every line that sets their key, under their section's header when
// another section is open there; the section that was open is then reopened for the lines after them.
// A reload gives the values the reader held.
#pragma once
#include <windows.h>

#include <string>

#include "detail/QNIniStore.h"

namespace qnlibs::ini::detail
{
// False when there is no text at all (no pre-section line and no section); out is then empty.
bool BuildIniText(const CIniFileData& data, std::string& out);
} // namespace qnlibs::ini::detail
