// CDynLinkLibrary: one link of the chain of extension modules whose resources the layer searches.
// Constructing it adds the module to the chain (at the front); destroying it removes it. An
// extension DLL allocates one on process attach; AfxTermExtensionModule deletes it.
#pragma once

#include <afx/AfxModuleState.h>
#include <afx/CObject.h>

class AFX_CORE_API CDynLinkLibrary : public CObject
{
    DECLARE_DYNAMIC(CDynLinkLibrary)

  public:
    // Construction
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
    ~CDynLinkLibrary() override;

    // Attributes
    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;              // system modules are searched after all others
    CDynLinkLibrary* m_pNextDLL; // guarded by the chain's lock inside the DLL
};
