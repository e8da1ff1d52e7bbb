// CQN_FaderGUIBaseListenerAccu: the drawer's side of CQN_FaderGUIBaseListener, a base of the fader
// drawer on which its fader registers (mask 0). It sends nothing.
#pragma once
#include <windows.h>

#include "QN_FaderGUIBaseListener.h"
#include "QN_ListenerAccu.h"

class CQN_FaderGUIBaseListenerAccu : public CQN_ListenerAccu
{
};
