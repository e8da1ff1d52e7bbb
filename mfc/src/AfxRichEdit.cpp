// The rich edit modules the layer loads for its rich edit controls, and their release when the
// layer is unloaded.
#include <windows.h>

#include <afxwin.h>

#include <mutex>
#include <string>

#include "detail/Globals.h"

namespace
{
struct RichEditModules
{
    std::mutex lock;
    HMODULE hRichEdit = NULL;   // RICHED32.DLL
    HMODULE hRichEdit20 = NULL; // RICHED20.DLL
};

RichEditModules& Modules()
{
    static RichEditModules* modules = new RichEditModules; // outlives the static objects' destruction
    return *modules;
}

// The system folder only: a module of that name beside the program or in the current folder must
// not stand in for the system's.
HMODULE LoadSystemModule(const char* name)
{
    char szFolder[MAX_PATH];
    const UINT nLength = ::GetSystemDirectoryA(szFolder, MAX_PATH);
    if (nLength == 0 || nLength >= MAX_PATH)
        return NULL;
    const std::string path = std::string(szFolder, nLength) + "\\" + name;
    return ::LoadLibraryA(path.c_str());
}

BOOL LoadOnce(HMODULE RichEditModules::*member, const char* name)
{
    RichEditModules& modules = Modules();
    std::lock_guard<std::mutex> hold(modules.lock);
    if (modules.*member == NULL)
        modules.*member = LoadSystemModule(name);
    return modules.*member != NULL;
}
} // namespace

BOOL AFXAPI AfxInitRichEdit()
{
    return LoadOnce(&RichEditModules::hRichEdit, "RICHED32.DLL");
}

BOOL AFXAPI AfxInitRichEdit2()
{
    return LoadOnce(&RichEditModules::hRichEdit20, "RICHED20.DLL");
}

void AfxFreeRichEditModules()
{
    RichEditModules& modules = Modules();
    std::lock_guard<std::mutex> hold(modules.lock);
    for (HMODULE* phModule : {&modules.hRichEdit, &modules.hRichEdit20})
    {
        if (*phModule != NULL)
            ::FreeLibrary(*phModule);
        *phModule = NULL;
    }
}
