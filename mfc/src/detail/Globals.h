// Process-wide state of the layer that lives inside qnmfc.dll: one lock for the module chain and
// the class registry.
#pragma once

#include <windows.h>

class CDynLinkLibrary;

// Holds the layer's global lock for its lifetime (recursive).
class AfxGlobalLock
{
  public:
    AfxGlobalLock();
    ~AfxGlobalLock();
    AfxGlobalLock(const AfxGlobalLock&) = delete;
    AfxGlobalLock& operator=(const AfxGlobalLock&) = delete;
};

// The head of the chain of extension modules; read and changed only under AfxGlobalLock.
CDynLinkLibrary*& AfxLibraryChainHead();

// Drops the registered run-time classes that live in the module's image.
void AfxForgetClassesOf(HMODULE hModule);

// Frees the rich edit modules AfxInitRichEdit and AfxInitRichEdit2 loaded.
void AfxFreeRichEditModules();
