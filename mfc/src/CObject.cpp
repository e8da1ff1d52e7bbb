/*
 * Runtime type information for the CObject hierarchy: each class is described by a CRuntimeClass
 * record, and base lookups follow m_pfnGetBaseClass from record to record until it yields NULL.
 * AfxClassInit links records into one global list, FromName searches that list, and the static
 * CreateObject builds an object from a name by way of FromName. AfxForgetClassesOf unlinks the
 * records that lie inside a given module. The functions that walk or change the list hold
 * AfxGlobalLock while they do so.
 */
#include <windows.h>

#include <afx.h>

#include <string.h>

#include "detail/Globals.h"

// CObject is the root: its base is nobody.
namespace
{
CRuntimeClass* PASCAL NoBaseClass()
{
    return NULL;
}

// Classes registered with AfxClassInit; linked through m_pNextClass under the global lock.
CRuntimeClass* g_pFirstClass = NULL;

// UNCHANGED_REFCOUNT leaves the module's load count alone, so the returned handle needs no
// FreeLibrary and does not keep the module loaded.
HMODULE ModuleOf(const void* pAddress)
{
    HMODULE hModule = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(pAddress), &hModule))
        return NULL;
    return hModule;
}
} // namespace

// The schema 0xFFFF is what IsSerializable tests for, and the NULL creator makes CreateObject
// return NULL for this class.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, &NoBaseClass, NULL};

CRuntimeClass* PASCAL CObject::GetThisClass()
{
    return &classCObject;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the walk starts at the record of the object's actual class.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext&) const {}

// CRuntimeClass

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    // A CException thrown by the creator is deleted here and turned into NULL; other exception
    // types pass through to the caller.
    try
    {
        return (*m_pfnCreateObject)();
    }
    catch (CException* e)
    {
        e->Delete();
        return NULL;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == NULL)
        return FALSE;
    for (const CRuntimeClass* pClass = this; pClass != NULL;)
    {
        if (pClass == pBaseClass)
            return TRUE;
        pClass = pClass->m_pfnGetBaseClass == NULL ? NULL : (*pClass->m_pfnGetBaseClass)();
    }
    return FALSE;
}

// CObject is answered before the lock is taken, without needing a list entry. For duplicate names
// the class registered last wins, because AfxClassInit inserts at the head.
CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == NULL)
        return NULL;
    if (strcmp(lpszClassName, "CObject") == 0)
        return &CObject::classCObject;
    AfxGlobalLock lock;
    for (CRuntimeClass* pClass = g_pFirstClass; pClass != NULL; pClass = pClass->m_pNextClass)
    {
        if (strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return NULL;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass == NULL ? NULL : pClass->CreateObject();
}

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    if (pNewClass == NULL)
        return;
    AfxGlobalLock lock;
    // Linking a record twice would close the list into a ring: with A, B in the list, adding B
    // again would set B to A while A still points to B, and searches could loop forever.
    for (CRuntimeClass* pClass = g_pFirstClass; pClass != NULL; pClass = pClass->m_pNextClass)
    {
        if (pClass == pNewClass)
            return;
    }
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

// Must run while the module is still mapped, since the records being read and unlinked lie inside
// it.
void AfxForgetClassesOf(HMODULE hModule)
{
    AfxGlobalLock lock;
    // ppLink addresses the link that leads to the current record, so removing the head needs no
    // special case. It moves on only when the record stays.
    for (CRuntimeClass** ppLink = &g_pFirstClass; *ppLink != NULL;)
    {
        CRuntimeClass* pClass = *ppLink;
        if (ModuleOf(pClass) == hModule)
        {
            *ppLink = pClass->m_pNextClass;
            pClass->m_pNextClass = NULL;
        }
        else
            ppLink = &pClass->m_pNextClass;
    }
}
