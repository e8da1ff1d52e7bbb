// CQN_StaticGUIBaseListenerAccu: fans the label drawer's callbacks out to its listeners. Each callback
// has its own busy bit (its mask bit): a callback raised again from inside a listener of the same kind
// reaches nobody. Every notifier answers whether its caller may go on (QNLifeToken.h); the text and
// icon notifiers' `drawn` is true at the first listener that answers true, which ends the walk.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_StaticGUIBaseListener.h"

class QNGUI_API CQN_StaticGUIBaseListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the callbacks
    enum : long
    {
        MaskBackgroundDraw = 0x01,
        MaskDrawText = 0x02,
        MaskIconDraw = 0x04,
    };

    CQN_StaticGUIBaseListenerAccu();
    CQN_StaticGUIBaseListenerAccu(const CQN_StaticGUIBaseListenerAccu& other);
    ~CQN_StaticGUIBaseListenerAccu() override;
    CQN_StaticGUIBaseListenerAccu& operator=(const CQN_StaticGUIBaseListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyBackgroundDraw(CQN_Sender* sender, IQNMemoryRC* rc);
    virtual CQNGoesOn NotifyDrawText(CQN_Sender* sender, const SDrawTextInfo& info, bool& drawn);
    virtual CQNGoesOn NotifyIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, const CRect& rect, bool& drawn);

  protected:
    // Implementation
    DWORD m_dwGUIBusyBits; // one bit per callback
};
