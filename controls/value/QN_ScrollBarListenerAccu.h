// CQN_ScrollBarListenerAccu: fans a skinned scroll bar's events out to its CQN_ScrollBarListeners. A
// base of the bar; both events share one busy flag, so a listener that moves the bar from inside a
// callback causes no nested notification.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_ScrollBarListener.h"

class QNGUI_API CQN_ScrollBarListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskArrowPressed = 0x1,
        MaskPositionChanged = 0x2,
    };

    CQN_ScrollBarListenerAccu();
    CQN_ScrollBarListenerAccu(const CQN_ScrollBarListenerAccu& other);
    ~CQN_ScrollBarListenerAccu() override;
    CQN_ScrollBarListenerAccu& operator=(const CQN_ScrollBarListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyPositionChanged(CQN_Sender* sender, SCROLLINFO* info);
    virtual CQNGoesOn NotifyArrowPressed(CQN_Sender* sender, SCROLLINFO* info, bool less);
};
