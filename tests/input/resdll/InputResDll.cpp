// Entry point of the menu tests' resource DLL: joins the layer's module chain on load and leaves
// it on unload, as the library DLL does.
#include <windows.h>

#include <afx.h>

namespace
{
AFX_EXTENSION_MODULE g_inputResModule = {FALSE, NULL, NULL};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(g_inputResModule, hInstance))
            return FALSE;
        new CDynLinkLibrary(g_inputResModule, FALSE);
    }
    else if (dwReason == DLL_PROCESS_DETACH)
    {
        AfxTermExtensionModule(g_inputResModule, FALSE);
    }
    return TRUE;
}
