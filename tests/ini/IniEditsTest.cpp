// Random changes to settings files with includes, repeated sections and keys, comments and other
// lines, checked against a model after every change and after every save and reload, and against a
// reload of the reader's save after every change.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "IniEditModel.h"
#include "IniTestFiles.h"

TEST(IniEdits, RandomChangesSurviveSaveAndReload)
{
    const std::string folder = initest::TestFolder();
    unsigned failures = 0;
    for (uint64_t seed = 1; seed <= 300 && failures < 3; ++seed)
    {
        initest::RandomChoices choices(seed);
        std::string failure = initest::RunEditCase(choices, folder);
        if (!failure.empty())
        {
            ADD_FAILURE() << "case " << seed << ": " << failure;
            ++failures;
        }
    }
}
