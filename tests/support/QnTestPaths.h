// Where a test finds its fixtures and goldens and where it writes what it produces.
#pragma once
#include <string>

namespace qntest
{
// A file in the test's fixtures/ folder (QN_TEST_FIXTURES).
std::string FixturePath(const std::string& name);
// A file in the test's golden/ folder beside its sources (QN_TEST_SOURCE).
std::string GoldenPath(const std::string& name);
// A file in the test's output folder (QN_TEST_OUTPUT), which exists.
std::string OutputPath(const std::string& name);
// A fresh, empty folder below the output folder.
std::string FreshOutputFolder(const std::string& name);
} // namespace qntest
