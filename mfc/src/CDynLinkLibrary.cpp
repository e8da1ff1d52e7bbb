/*
 * Keeps the CDynLinkLibrary objects on a singly linked chain: both constructors push the new
 * object at the head and the destructor unlinks it, each holding AfxGlobalLock while it touches
 * the chain.
 */
#include <windows.h>

#include <afx.h>

#include "detail/Globals.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem), m_pNextDLL(NULL)
{
    AfxGlobalLock lock;
    m_pNextDLL = AfxLibraryChainHead();
    AfxLibraryChainHead() = this;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE), m_pNextDLL(NULL)
{
    AfxGlobalLock lock;
    m_pNextDLL = AfxLibraryChainHead();
    AfxLibraryChainHead() = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    AfxGlobalLock lock;
    // Walking the links rather than the nodes makes removing the head the same assignment as
    // removing a later node.
    for (CDynLinkLibrary** ppLink = &AfxLibraryChainHead(); *ppLink != NULL; ppLink = &(*ppLink)->m_pNextDLL)
    {
        if (*ppLink == this)
        {
            *ppLink = m_pNextDLL;
            break;
        }
    }
}
