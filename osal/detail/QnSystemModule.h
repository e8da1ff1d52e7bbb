// Run-time look-up of optional system functions. A system DLL is taken from the process when it is
// already loaded, else loaded by its full path in the system folder, never found through the search
// path (which a planted DLL could win). Modules loaded here stay loaded for the process. Their entry
// points come through QnOSAL::GetProcAs (QnGetProcAs.h).
#pragma once
#include <windows.h>

namespace QnOSAL::detail
{
// The module, or null when it is neither loaded nor in the system folder.
HMODULE QnSystemModule(const char* name);
// Loads the module by its full path in the system folder, taking a reference of the caller's own
// even when the process has it already (FreeLibrary gives it back); null when it is not there.
HMODULE QnLoadSystemModule(const char* name);
} // namespace QnOSAL::detail
