#include <windows.h>

#include "detail/Globals.h"

namespace
{
struct GlobalSection
{
    CRITICAL_SECTION section;
    GlobalSection() { InitializeCriticalSection(&section); }
    ~GlobalSection() { DeleteCriticalSection(&section); }
};

CRITICAL_SECTION* Section()
{
    static GlobalSection s_section;
    return &s_section.section;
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
