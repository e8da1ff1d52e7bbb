// Run-time look-up of optional system functions. A system DLL is taken from the process when it is
// already loaded, else loaded by its full path in the system folder, never found through the search
// path (which a planted DLL could win). Modules loaded here stay loaded for the process.
#pragma once
#include <windows.h>

namespace QnOSAL::detail
{
// The module, or null when it is neither loaded nor in the system folder.
HMODULE QnSystemModule(const char* name);

// A typed entry point through void(*)(), so that the cast stays a checked function-pointer cast.
template <typename Fn> Fn GetProcAs(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
} // namespace QnOSAL::detail
