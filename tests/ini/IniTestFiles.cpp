/*
 * Puts test files on disk and reads them back byte for byte, in binary mode so that line ends stay
 * as written. WriteBytes is the step the others build on: SaveRoundTrip writes through it, runs
 * the reader's load and forced save on the same path, and hands back the resulting bytes.
 */
#include <windows.h>

#include "IniTestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "QNIniFileContentCache.h"
#include "QNIniFileReader.h"
#include "QnTestPaths.h"

namespace initest
{
std::string TestFolder()
{
    // Null while no test is running, so this may only be called from within a test.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return qntest::FreshOutputFolder(std::string(info->test_suite_name()) + "." + info->name());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the cache forgets the path, so that a later load finds the bytes flushed to
    // disk.
    out.close();
    CQNIniFileContentCache::Instance().Forget(path.c_str());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string SaveRoundTrip(const std::string& text)
{
    std::string path = TestFolder() + "\\round.ini";
    WriteBytes(path, text);
    CQNIniFileReader reader;
    EXPECT_TRUE(reader.Load(path.c_str()));
    EXPECT_TRUE(reader.Save(nullptr, 0, nullptr, true));
    return ReadBytes(path);
}

std::string Block(const char* buffer, size_t length)
{
    return std::string(buffer, length);
}
} // namespace initest
