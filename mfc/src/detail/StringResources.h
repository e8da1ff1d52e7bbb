// Reading entries of string tables straight from a module's resources, without a fixed buffer.
#pragma once

#include <windows.h>

struct StringResource
{
    LPCWSTR pText; // not terminated; points into the module's resource data
    int nLength;   // 0 when the module has no such string
};

// The string nID of the module's string table, checked against the resource's size.
StringResource FindStringResource(HINSTANCE hInstance, UINT nID);
