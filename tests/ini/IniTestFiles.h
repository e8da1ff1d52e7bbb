// Files for the INI tests: every test works in its own fresh folder, and writing a file drops its
// text from the process-wide content cache so that the next load reads it from disk.
#pragma once
#include <windows.h>

#include <string>

namespace initest
{
// A fresh folder named after the running test.
std::string TestFolder();
// Writes the bytes and forgets the cached text of the path.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// Writes the text to name in the test folder, loads it, saves it forced and returns what was written.
std::string SaveRoundTrip(const std::string& text);
// The double-terminated list or block a getter produced, as bytes.
std::string Block(const char* buffer, size_t length);
} // namespace initest
