// CRuntimeClass: the run-time description of a CObject-derived class (name, size, schema, creator
// and base). One record exists per class, in the module that implements it; records reach each other
// through functions, so they work across DLL boundaries. Classes registered with AfxClassInit (every
// IMPLEMENT_SERIAL class does so at load) can be found by name until their module is terminated.
#pragma once

#include <afxver_.h>

class CObject;

struct AFX_CORE_API CRuntimeClass
{
    // Attributes
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                        // 0xFFFF for classes that are not serializable
    CObject*(PASCAL* m_pfnCreateObject)(); // NULL for classes that cannot be created dynamically
    CRuntimeClass*(PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass; // the registry's link, owned by AfxClassInit

    // Operations
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Adds a class to the process-wide registry that FromName searches.
AFX_CORE_API void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);

// Registers a class while its module's static objects are constructed.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};
