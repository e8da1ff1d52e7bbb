// CQN_DropDownContainerOpenerListenerAccu: the listeners (drop-down containers) of a click header.
// Each event has its own busy bit, equal to its mask bit.
#pragma once
#include <windows.h>

#include "IQN_DropDownContainerOpenerListener.h"
#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_DropDownContainerOpenerListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the events
    enum : long
    {
        MaskHeaderClicked = 0x1,
        MaskHeaderMouseOver = 0x2,
    };

    CQN_DropDownContainerOpenerListenerAccu();
    CQN_DropDownContainerOpenerListenerAccu(const CQN_DropDownContainerOpenerListenerAccu& other);
    ~CQN_DropDownContainerOpenerListenerAccu() override;
    CQN_DropDownContainerOpenerListenerAccu& operator=(const CQN_DropDownContainerOpenerListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyHeaderClicked(CQN_Sender* sender, UINT param);
    virtual CQNGoesOn NotifyHeaderMouseOver(CQN_Sender* sender, UINT param);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event
};
