// Helpers shared by the layer's tests.
#pragma once

#include <windows.h>

#include <afx.h>

// Runs the call and answers the run-time class of the CException it raised (deleting it), or NULL
// when it raised none.
template <class F> CRuntimeClass* CaughtExceptionClass(F call)
{
    try
    {
        call();
    }
    catch (CException* e)
    {
        CRuntimeClass* pClass = e->GetRuntimeClass();
        e->Delete();
        return pClass;
    }
    return NULL;
}

namespace mfctest
{
// The test extension module while the object lives: its resources are found along the layer's
// module chain. Null when it does not load.
class TestResourceModule
{
  public:
    TestResourceModule() : m_hModule(::LoadLibraryA("qnmfc_testres.dll")) {}
    ~TestResourceModule()
    {
        if (m_hModule != NULL)
            ::FreeLibrary(m_hModule);
    }
    TestResourceModule(const TestResourceModule&) = delete;
    TestResourceModule& operator=(const TestResourceModule&) = delete;
    HMODULE get() const { return m_hModule; }

  private:
    HMODULE m_hModule;
};
} // namespace mfctest
