/*
 * Finds the handler for a message by walking message maps from the most derived class to its
 * bases. Window messages are looked up by number alone in FindMessageEntry, while commands and
 * notifications also need a code and an ID and go through OnCmdMsg. In both, the first match wins,
 * so a derived class's entry takes precedence over its base's.
 */
#include <windows.h>

#include <afxwin.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace
{
// A null pfn marks the end of a table; both searches stop on it.
const AFX_MSGMAP_ENTRY rootEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
// With no base map getter, the walk up the class chain ends here.
const AFX_MSGMAP rootMap = {nullptr, &rootEntries[0]};

bool IsCommandMessage(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
           message == WM_REFLECT_BASE + WM_NOTIFY;
}
} // namespace

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    return &rootMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    // The WM_CTLCOLORxxx messages also match the one ON_WM_CTLCOLOR entry.
    const bool ctlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != nullptr; ++pEntry)
        {
            // These entries depend on a code and an ID that this search does not have, so they are
            // left to OnCmdMsg.
            if (IsCommandMessage(pEntry->nMessage))
                continue;
            if (pEntry->nMessage == AFX_REGISTERED_MESSAGE_ENTRY && pEntry->pnRegMsg != nullptr)
            {
                // A registered message gets its number at run time, so it is read through the
                // pointer. The test against 0 keeps a variable that was never filled in from
                // matching message 0.
                if (*pEntry->pnRegMsg == message && message != 0)
                    return pEntry;
                continue;
            }
            if (pEntry->nMessage == message || (ctlColor && pEntry->nMessage == WM_CTLCOLOR))
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The high word of nCode carries the message and the low word the notification code. For
    // example 0x004EFFFE splits into WM_NOTIFY (0x004E) and code 0xFFFE, which is NM_CLICK cut to
    // 16 bits, while a plain 0 becomes WM_COMMAND with code 0. Entries must therefore hold their
    // codes in the same 16-bit form.
    UINT nMsg = HIWORD(nCode);
    const UINT nNotifyCode = LOWORD(nCode);
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != nullptr; ++pEntry)
        {
            if (pEntry->nMessage != nMsg || pEntry->nCode != nNotifyCode || nID < pEntry->nID || nID > pEntry->nLastID)
                continue;
            // With pHandlerInfo the call is only a query: it reports the target and function and
            // runs no handler.
            if (pHandlerInfo != nullptr)
            {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pfn = pEntry->pfn;
                return TRUE;
            }
            AFX_MSGCALL call = {};
            call.message = nMsg;
            call.nID = nID;
            // Gives the handler somewhere to write a result when the caller supplied no place for
            // one.
            LRESULT ignored = 0;
            call.pResult = &ignored;
            // Only for the two notify messages is pExtra read as an AFX_NOTIFY; for other messages
            // it is ignored.
            if (pExtra != nullptr && (nMsg == WM_NOTIFY || nMsg == WM_REFLECT_BASE + WM_NOTIFY))
            {
                auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
                call.pNMHDR = pNotify->pNMHDR;
                if (pNotify->pResult != nullptr)
                    call.pResult = pNotify->pResult;
            }
            // The first matching entry decides; an _EX handler that declines ends the search.
            return pEntry->pfn(this, call);
        }
    }
    return FALSE;
}
