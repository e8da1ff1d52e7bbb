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
