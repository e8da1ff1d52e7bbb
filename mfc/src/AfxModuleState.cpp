/*
 * Keeps the process's single module state and works out which module a resource or string should
 * be loaded from. The search asks the application's resource module first, then the libraries in
 * the chain that are not marked as system, then the system ones, and stops at the first module
 * that passes the test. Extension modules fill in their own state on start and take their chain
 * entries out again when they end. Walks over the chain hold AfxGlobalLock.
 */
#include <windows.h>

#include <afx.h>

#include <string.h>

#include "detail/Globals.h"
#include "detail/StringResources.h"

namespace
{
AFX_MODULE_STATE g_moduleState = {NULL, NULL, NULL, NULL, FALSE};

// Walks the application's module and the chain in search order until the test accepts a module.
template <class Test> HINSTANCE SearchChain(Test accepts)
{
    HINSTANCE hApp = AfxGetResourceHandle();
    // An application flagged as system is not tested here, and the passes below look only at
    // chained libraries.
    if (!g_moduleState.m_bSystem && accepts(hApp))
        return hApp;
    AfxGlobalLock lock;
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        const BOOL bSystem = nPass == 1;
        for (CDynLinkLibrary* pDLL = AfxLibraryChainHead(); pDLL != NULL; pDLL = pDLL->m_pNextDLL)
        {
            // The two negations reduce each BOOL to 0 or 1 before comparing, so an m_bSystem of 2
            // still counts as TRUE. Libraries without a resource module are passed over.
            if (!pDLL->m_bSystem == !bSystem && pDLL->m_hResource != NULL && accepts(pDLL->m_hResource))
                return pDLL->m_hResource;
        }
    }
    return NULL;
}
} // namespace

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState()
{
    return &g_moduleState;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    if (g_moduleState.m_hCurrentInstanceHandle != NULL)
        return g_moduleState.m_hCurrentInstanceHandle;
    // Until an instance handle is set, the executable that started the process stands in.
    return GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    if (g_moduleState.m_hCurrentResourceHandle != NULL)
        return g_moduleState.m_hCurrentResourceHandle;
    return AfxGetInstanceHandle();
}

// Passing NULL makes AfxGetResourceHandle fall back to the instance handle again.
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_moduleState.m_hCurrentResourceHandle = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hFound =
        SearchChain([&](HINSTANCE hModule) { return FindResourceA(hModule, lpszName, lpszType) != NULL; });
    // A failed search still yields the application's resource handle, so a result from here does
    // not prove that the resource exists.
    return hFound != NULL ? hFound : AfxGetResourceHandle();
}

// Unlike AfxFindResourceHandle this returns NULL when no module has the string. A string of length
// zero counts as not found.
HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    return SearchChain([&](HINSTANCE hModule) { return FindStringResource(hModule, nID).nLength > 0; });
}

int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    // A zero size must be turned away here, because nMaxBuf - 1 below is unsigned and would wrap
    // to a huge limit.
    if (lpszBuf == NULL || nMaxBuf == 0)
        return 0;
    lpszBuf[0] = 0;
    CString text;
    if (!text.LoadString(nIDS))
        return 0;
    UINT nCopy = static_cast<UINT>(text.GetLength());
    // Leaves room for the terminator: a text of 8 characters and nMaxBuf 5 give nCopy 4, so four
    // characters and the zero are written and 4 is returned.
    if (nCopy > nMaxBuf - 1)
        nCopy = nMaxBuf - 1;
    memcpy(lpszBuf, text.GetString(), nCopy);
    lpszBuf[nCopy] = 0;
    return static_cast<int>(nCopy);
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    // A repeated call succeeds and leaves the handles from the first one in place, whatever
    // hModule it is given.
    if (state.bInitialized)
        return TRUE;
    if (hModule == NULL)
        return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    {
        AfxGlobalLock lock;
        CDynLinkLibrary* pDLL = AfxLibraryChainHead();
        while (pDLL != NULL)
        {
            // The next pointer has to be read before the delete, which frees the node that holds
            // it.
            CDynLinkLibrary* pNext = pDLL->m_pNextDLL;
            if (bAll || pDLL->m_hModule == state.hModule)
                delete pDLL; // unlinks itself
            pDLL = pNext;
        }
    }
    // The block above has ended, so its lock is already released when the module's classes are
    // forgotten.
    if (state.hModule != NULL)
        AfxForgetClassesOf(state.hModule);
    state.bInitialized = FALSE;
}
