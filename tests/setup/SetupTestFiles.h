// Files the set-up tests write and read back.
#pragma once
#include <windows.h>

#include <string>

namespace setuptest
{
// Writes text to path, replacing the file.
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
} // namespace setuptest
