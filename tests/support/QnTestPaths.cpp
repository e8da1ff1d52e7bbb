/*
 * Builds test file paths from a folder named by an environment variable, or a relative default,
 * joined to the caller's name; the two output helpers also touch the disk, creating or emptying
 * folders.
 */
#include <windows.h>

#include "QnTestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace qntest
{
namespace
{
std::string FromEnv(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the fallback applies.
    return value && *value ? value : fallback;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/')
        return folder + name;
    return folder + "\\" + name;
}
} // namespace

std::string FixturePath(const std::string& name)
{
    return Join(FromEnv("QN_TEST_FIXTURES", "fixtures"), name);
}

std::string GoldenPath(const std::string& name)
{
    return Join(Join(FromEnv("QN_TEST_SOURCE", "."), "golden"), name);
}

std::string OutputPath(const std::string& name)
{
    std::string folder = FromEnv("QN_TEST_OUTPUT", ".");
    // Makes one level only; a failure, such as the folder already existing, is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    return Join(folder, name);
}

std::string FreshOutputFolder(const std::string& name)
{
    std::string folder = OutputPath(name);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}
} // namespace qntest
