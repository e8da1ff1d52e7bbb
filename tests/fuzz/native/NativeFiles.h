// The files the native INI fuzzer lets the parser include: kept in memory under Windows-style paths
// compared without regard to case, and read through the content cache like real files.
#pragma once

#include <string>

namespace qnfuzz
{
// The folder every fuzzed text is taken to lie in, ending in a backslash.
extern const char kFolder[];

void SetFile(const std::string& path, const std::string& text);
void RemoveFile(const std::string& path);
} // namespace qnfuzz
