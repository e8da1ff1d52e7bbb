// The process-wide module state and the resource chain. qnmfc.dll holds one state for the whole
// process, so the library and its hosts share the application's instance and resource handles and
// the chain of extension modules (CDynLinkLibrary) along which resources are searched.
//
// Search order of AfxFindResourceHandle and the string functions: the application's resource handle,
// then the extension modules that are not system modules (the last registered first), then system
// modules. Thread-safe: the chain is guarded by a lock inside the DLL.
#pragma once

#include <afx/CString.h>

class CWinApp;

struct AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp;          // set by the application object
    HINSTANCE m_hCurrentInstanceHandle; // NULL: the process's executable
    HINSTANCE m_hCurrentResourceHandle; // NULL: the instance handle
    LPCTSTR m_lpszCurrentAppName;
    BOOL m_bSystem;
};

// The record an extension DLL keeps for AfxInitExtensionModule and AfxTermExtensionModule.
struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

AFX_CORE_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_CORE_API AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();
AFX_CORE_API AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();

// The layer keeps one module state, so switching states is a no-op kept for callers' sake.
struct AFX_MAINTAIN_STATE2
{
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

AFX_CORE_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_CORE_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_CORE_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);

// The first module of the chain that holds the resource; the application's resource handle when none does.
AFX_CORE_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// The first module of the chain whose string table has a non-empty string nID; NULL when none has.
AFX_CORE_API HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);
// Copies string nID, cut to the buffer and always terminated; answers the length copied, 0 when the
// string is missing.
AFX_CORE_API int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);

AFX_CORE_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes the module's links from the chain (all links with bAll) and forgets the run-time classes
// it registered, so nothing points into a module that is about to be unloaded.
AFX_CORE_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
