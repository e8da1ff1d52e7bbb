// CCmdTarget: the base of every class with a message map. It owns no window; it finds the handler
// of a command or notification in its map chain (OnCmdMsg) and is where the root map ends.
#pragma once

#include <afx.h>
#include <afx/AfxMsgMap.h>

class AFX_CORE_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

  public:
    // Construction
    CCmdTarget();
    ~CCmdTarget() override;

    // Overridables
    // Routes a command or notification through the message map. nCode holds the notification code
    // in its low word and the message (0 for WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE plus either)
    // in its high word; pExtra is the AFX_NOTIFY of notifications. With pHandlerInfo, only finds
    // the handler. Answers whether a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Operations
    // The wait cursor, through the application's DoWaitCursor (a count per thread without an
    // application): on, off (the previous cursor comes back at the outermost end), on again.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Implementation
    // The first entry of the map chain for a window message (registered messages included).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

  protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
