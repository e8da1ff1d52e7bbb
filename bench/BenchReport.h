// The benchmark's output: the table of medians and ratios as Markdown (readable in a terminal and
// pasted as it is into the README) and the same figures as JSON for tools.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchRunner.h"

namespace qnbench
{
void PrintTable(std::FILE* out, const CBenchRunner& runner);
// False when the file cannot be written.
bool WriteJson(const std::string& path, const CBenchRunner& runner);
// "312", "9.85", "33.1k", "9.85M": three significant digits.
std::string FormatFigure(double value);
} // namespace qnbench
