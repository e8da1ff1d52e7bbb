// Entry point of the dialog test DLL: registers the module in the layer's chain on load and
// removes it on unload, as the library DLL does.
#include <windows.h>

#include <afx.h>

namespace
{
AFX_EXTENSION_MODULE g_testDlgModule = {FALSE, NULL, NULL};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(g_testDlgModule, hInstance))
            return FALSE;
        new CDynLinkLibrary(g_testDlgModule, FALSE);
    }
    else if (dwReason == DLL_PROCESS_DETACH)
    {
        AfxTermExtensionModule(g_testDlgModule, FALSE);
    }
    return TRUE;
}
