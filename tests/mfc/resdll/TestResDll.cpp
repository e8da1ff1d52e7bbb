// Entry point of the test extension DLL: registers the module in the layer's chain on load and
// removes it (with its run-time classes) on unload, as the library DLL does.
#include <windows.h>

#include <afx.h>

#include "TestResClass.h"

namespace
{
AFX_EXTENSION_MODULE g_testResModule = {FALSE, NULL, NULL};
}

IMPLEMENT_SERIAL(CTestResObject, CObject, 1)

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(g_testResModule, hInstance))
            return FALSE;
        new CDynLinkLibrary(g_testResModule, FALSE);
    }
    else if (dwReason == DLL_PROCESS_DETACH)
    {
        AfxTermExtensionModule(g_testResModule, FALSE);
    }
    return TRUE;
}
