/*
 * Looks a DLL up in the process by name first, and otherwise loads it by a full path built under
 * the system folder.
 */
#include <windows.h>

#include "QnSystemModule.h"

#include <string>

namespace QnOSAL::detail
{
HMODULE QnSystemModule(const char* name)
{
    if (HMODULE loaded = GetModuleHandleA(name))
        return loaded;
    return QnLoadSystemModule(name);
}

HMODULE QnLoadSystemModule(const char* name)
{
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // GetSystemDirectoryA answers 0 on failure and the needed size when the buffer is too short.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::string path(folder, length);
    if (path.back() != '\\')
        path += '\\';
    path += name;
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
} // namespace QnOSAL::detail
