// CQN_DropDownContainerOpenerListenerAccu: the listeners (drop-down containers) of a click header.
// Each event has its own busy bit, equal to its mask bit. A host may delete the header before the
// containers registered on it: a container keeps a watch of it (WatchLife) and leaves a header that
// went alone.
#pragma once
#include <windows.h>

#include "IQN_DropDownContainerOpenerListener.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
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
    // Ends when this accumulator goes.
    CQNLifeToken::Watch WatchLife() const { return CQNLifeToken::Watch(m_life); }

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    CQNLifeToken m_life; // a copy has its own
};
