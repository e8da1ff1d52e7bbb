/*
 * Takes one reference on the named library in the constructor and gives it back in the destructor;
 * lookups in between use that handle.
 */
#include <windows.h>

#include "QNDLL.h"

CQNDLL::CQNDLL(const char* name) : m_strName(name ? name : "")
{
    if (name)
        m_hModule = LoadLibraryA(name);
}

CQNDLL::~CQNDLL()
{
    if (m_hModule)
    {
        FreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
}

FARPROC CQNDLL::GetProcAddress(const char* procName) const
{
    if (!m_hModule || !procName)
        return nullptr;
    return ::GetProcAddress(m_hModule, procName);
}
