// CQN_ScrollBarListener: follows a skinned scroll bar (CQN_ScrollBar) without window messages: the
// position reached through its fader, and presses of its arrows. The scroll information is the native
// bar's (range, page, position) with nTrackPos the fader's position; it is valid during the call only.
// The sender is the bar and its dialog control id. Register on the bar with a mask of the MaskXxx bits
// of CQN_ScrollBarListenerAccu (0: everything).
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_ScrollBarListener : public CQN_Listener
{
  public:
    // After the fader's value changed and the owner was told.
    virtual void qnsbPositionChanged(CQN_Sender*, SCROLLINFO*) {}
    // After an arrow was pressed or double-clicked and its step was taken or sent.
    virtual void qnsbArrowPressed(CQN_Sender*, SCROLLINFO*, bool /*less*/) {}
};
