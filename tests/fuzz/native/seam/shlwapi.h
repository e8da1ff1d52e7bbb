// The path calls of the platform's shell helpers that the INI parser uses (see windows.h here).
#pragma once
#include "windows.h"

BOOL PathIsRelativeA(const char* path);
char* PathCombineA(char* out, const char* folder, const char* file);
