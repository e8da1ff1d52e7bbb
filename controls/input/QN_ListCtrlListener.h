// CQN_ListCtrlListener: hears that a report list (CQN_ListCtrl) has new content in its off-screen
// layer. The list never copies the layer to the screen itself; a listener does, in whatever way
// suits its window.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQNDCLayer;

class CQN_ListCtrlListener : public CQN_Listener
{
  public:
    // The sender is the list with its control id; the layer is the list's own and valid during the call.
    virtual void qnlcLayerUpdated(CQN_Sender*, CQNDCLayer*) {}
};
