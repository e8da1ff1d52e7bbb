#include <windows.h>

#include "detail/Globals.h"

namespace
{
// Never deleted: modules that unload after this one may still take the lock on their way out.
CRITICAL_SECTION* Section()
{
    static CRITICAL_SECTION* s_pSection = [] {
        static CRITICAL_SECTION section;
        InitializeCriticalSection(&section);
        return &section;
    }();
    return s_pSection;
}
} // namespace

AfxGlobalLock::AfxGlobalLock()
{
    EnterCriticalSection(Section());
}

AfxGlobalLock::~AfxGlobalLock()
{
    LeaveCriticalSection(Section());
}

CDynLinkLibrary*& AfxLibraryChainHead()
{
    static CDynLinkLibrary* s_pHead = nullptr;
    return s_pHead;
}
