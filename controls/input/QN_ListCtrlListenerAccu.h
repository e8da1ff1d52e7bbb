// CQN_ListCtrlListenerAccu: fans a report list's layer notices out to its CQN_ListCtrlListeners. A
// base of CQN_ListCtrl, so listeners register on the list itself, with mask 0 or MaskLayerUpdated.
// A notice raised from inside a listener's callback is dropped.
#pragma once
#include <windows.h>

#include "QN_ListCtrlListener.h"
#include "QN_ListenerAccu.h"

class CQN_ListCtrlListenerAccu : public CQN_ListenerAccu
{
  public:
    enum : long
    {
        MaskLayerUpdated = 0x1,
    };

    CQN_ListCtrlListenerAccu();
    ~CQN_ListCtrlListenerAccu() override;

    // Operations: answers whether the caller may go on (QNLifeToken.h).
    virtual CQNGoesOn qnlcLayerUpdated(CQN_Sender* sender, CQNDCLayer* layer);
};
