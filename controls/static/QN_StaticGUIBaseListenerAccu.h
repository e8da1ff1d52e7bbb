// CQN_StaticGUIBaseListenerAccu: fans the label drawer's callbacks out to its listeners. Each callback
// has its own busy bit (its mask bit): a callback raised again from inside a listener of the same kind
// reaches nobody and answers false. The text and icon notifiers answer true at the first listener that
// answers true, which ends the walk. Thread: the user-interface thread.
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
    virtual void NotifyBackgroundDraw(CQN_Sender* sender, IQNMemoryRC* rc);
    virtual bool NotifyDrawText(CQN_Sender* sender, const SDrawTextInfo& info);
    virtual bool NotifyIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, const CRect& rect);

  protected:
    // Implementation
    DWORD m_dwGUIBusyBits; // one bit per callback
};
