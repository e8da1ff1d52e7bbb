// Entry point of the library DLL. The library's process-wide objects are built by static
// initialisation before it runs; the entry then puts the library into MFC's chain of extension
// modules (so its resources are found) and takes it out again on detach, before the process-wide
// objects are released (QNGUIProcessObjects.cpp).
#include <windows.h>

#include <afx.h>

#include "QNGUIProcessObjects.h"

namespace
{
AFX_EXTENSION_MODULE g_qnguiModule = {};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason)
    {
    case DLL_PROCESS_ATTACH:
        if (!AfxInitExtensionModule(g_qnguiModule, instance))
            return FALSE;
        // The link belongs to the chain, which deletes it at AfxTermExtensionModule.
        new CDynLinkLibrary(g_qnguiModule, FALSE);
        DisableThreadLibraryCalls(instance);
        return TRUE;
    case DLL_PROCESS_DETACH:
        // reserved is null for FreeLibrary and set when the process ends.
        qngui::load::SetProcessTerminating(reserved != nullptr);
        AfxTermExtensionModule(g_qnguiModule, FALSE);
        return TRUE;
    default:
        return TRUE;
    }
}
