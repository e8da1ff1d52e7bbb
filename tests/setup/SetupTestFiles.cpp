/*
 * Writes and reads whole files in binary mode, so line ends and NUL bytes pass through unchanged
 * and tests control every byte.
 */
#include <windows.h>

#include "SetupTestFiles.h"

#include <fstream>
#include <sstream>

namespace setuptest
{
void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace setuptest
