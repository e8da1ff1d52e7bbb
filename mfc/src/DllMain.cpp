// The layer's entry point: what the layer loaded for the process goes when the layer is unloaded.
// At the end of the process the system takes everything back itself, and modules may be gone
// already, so nothing is freed then.
#include <windows.h>

#include "detail/Globals.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID lpReserved)
{
    if (dwReason == DLL_PROCESS_DETACH && lpReserved == NULL)
        AfxFreeRichEditModules();
    return TRUE;
}
