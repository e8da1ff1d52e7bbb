// Empty base of every listener interface of the library. Accumulators of the CQN_ListenerAccu family
// keep their listeners as CQN_Listener pointers and reach the specific interface by a run-time checked
// cast at each call, so one list can hold listeners of several interfaces.
#pragma once
#include <windows.h>

class CQN_Listener
{
  public:
    virtual ~CQN_Listener() = default;
};
