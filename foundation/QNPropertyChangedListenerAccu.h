// CQNPropertyChangedListenerAccu: the accumulator through which a control announces stored changes of
// its observable values to CQNPropertyChangedListeners (normally its drawer). First base of every
// control. Busy bit 0x1 (also the mask bit): a change announced from inside a listener's callback is
// dropped.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QNPropertyChangedListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQNPropertyChangedListenerAccu : public CQN_ListenerAccu
{
  public:
    CQNPropertyChangedListenerAccu();
    CQNPropertyChangedListenerAccu(const CQNPropertyChangedListenerAccu& other);
    ~CQNPropertyChangedListenerAccu() override;
    CQNPropertyChangedListenerAccu& operator=(const CQNPropertyChangedListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyPropertyChanged(CQN_Sender* sender, int propertyId);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per notification
};
