// CQN_UniButtonGUIBaseListenerAccu: the listeners of a button drawer (CQN_UniButtonGUIBaseListener),
// registered with a mask of the bits below (0: all). Each callback has its own busy bit, equal to its
// mask bit: a callback that makes the drawer paint again does not reach itself.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_UniButtonGUIBaseListener.h"

class QNGUI_API CQN_UniButtonGUIBaseListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the callbacks
    enum : long
    {
        MaskBackgroundDraw = 0x1,
        MaskTextDraw = 0x2,
        MaskIconDraw = 0x4,
    };

    CQN_UniButtonGUIBaseListenerAccu();
    CQN_UniButtonGUIBaseListenerAccu(const CQN_UniButtonGUIBaseListenerAccu& other);
    ~CQN_UniButtonGUIBaseListenerAccu() override;
    CQN_UniButtonGUIBaseListenerAccu& operator=(const CQN_UniButtonGUIBaseListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc);
    virtual CQNGoesOn NotifyTextDraw(CQN_Sender* sender, CDC* dc, CRect& rect);
    virtual CQNGoesOn NotifyIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, CRect& rect);

  protected:
    // Implementation
    DWORD m_dwDrawBusy; // one bit per callback
};
