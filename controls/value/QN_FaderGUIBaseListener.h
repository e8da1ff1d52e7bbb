// CQN_FaderGUIBaseListener: the link of a fader to its drawer. The fader registers on its drawer's
// CQN_FaderGUIBaseListenerAccu when it creates the drawer and leaves it when it releases it; nothing
// is notified through it.
#pragma once
#include <windows.h>

#include "QN_Listener.h"

class CQN_FaderGUIBaseListener : public CQN_Listener
{
};
