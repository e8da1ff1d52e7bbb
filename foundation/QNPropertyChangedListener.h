// CQNPropertyChangedListener: told by a control's CQNPropertyChangedListenerAccu after one of the
// control's observable values was stored. Drawers implement it to refresh their picture of the control.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQNPropertyChangedListener : public CQN_Listener
{
  public:
    // propertyId names the value (6 state, 7 moved, 8 resized, 10 shown or hidden, 13 text,
    // 19 enabled, 20 value, 21 default value, 22 minimum, 23 maximum); unknown ids are to be ignored.
    virtual void OnPropertyChanged(CQN_Sender* sender, int propertyId) = 0;
};
