// The program the runner scripts' test runs under Wine: a one-test Google Test program that marks
// when it has started, waits for its go-ahead and marks its end, so that the script can stop its
// wineserver or end another run while it waits, and see afterwards whether it ran to its end.
// QN_PROBE_FOLDER names its folder (files "started", "go", "done"); QN_PROBE_RESULT, when set, is a
// file it writes as it ends, as a program asked for a result file does.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
bool Touch(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fputs("probe\n", file);
    return std::fclose(file) == 0;
}
} // namespace

TEST(WineProbe, RunsFromItsStartToItsEndOnItsGoAhead)
{
    const char* folder = std::getenv("QN_PROBE_FOLDER");
    ASSERT_NE(folder, nullptr);
    const std::string base = std::string(folder) + "\\";
    ASSERT_TRUE(Touch(base + "started"));
    // Time enough for the script; the script's own time limit ends a probe that never gets it.
    const std::string go = base + "go";
    for (int waited = 0; ::GetFileAttributesA(go.c_str()) == INVALID_FILE_ATTRIBUTES && waited < 120000; waited += 50)
        ::Sleep(50);
    ASSERT_NE(::GetFileAttributesA(go.c_str()), INVALID_FILE_ATTRIBUTES) << "no go-ahead";
    const char* result = std::getenv("QN_PROBE_RESULT");
    if (result && *result)
    {
        ASSERT_TRUE(Touch(result));
    }
    ASSERT_TRUE(Touch(base + "done"));
}
