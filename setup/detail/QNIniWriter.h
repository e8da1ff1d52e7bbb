// The INI writer: turns a reader's data back into a file text. Pre-section lines, then every section
// with entries, each line ending in CR LF and each block followed by one empty line. Items that came
// from included files are not written; their include directive is written in their place. Entries
// added after the load that would otherwise land in another section on the next load get their
// section header repeated before them.
#pragma once
#include <windows.h>

#include <string>

#include "detail/QNIniStore.h"

namespace qnlibs::ini::detail
{
// False when there is no text at all (no pre-section line and no section); out is then empty.
bool BuildIniText(const CIniFileData& data, std::string& out);
} // namespace qnlibs::ini::detail
