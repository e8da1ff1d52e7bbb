// CQN_KnobListener: follows a knob without window messages: its drag steps and its mouse-button
// presses and releases. Every callback gets the knob's sender record first (the knob as CWnd* and its
// dialog control id), then the knob's CtrlID. Every operation has an empty default, so a listener
// overrides only what it needs. Register on the knob (CQN_KnobListenerAccu) with a mask of the
// MaskXxx bits there, 0 for everything.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_KnobListener : public CQN_Listener
{
  public:
    // Every move of a drag, also the rotary drag's first two moves, which leave the position alone.
    virtual void qnkPositionChanged(CQN_Sender*, unsigned /*ctrlId*/, double /*position*/) {}
    virtual void qnkRButtonDown(CQN_Sender*, unsigned /*ctrlId*/) {}
    virtual void qnkRButtonUp(CQN_Sender*, unsigned /*ctrlId*/) {}
    virtual void qnkLButtonDown(CQN_Sender*, unsigned /*ctrlId*/) {}
    // Every left release, dragging or not.
    virtual void qnkLButtonUp(CQN_Sender*, unsigned /*ctrlId*/) {}
};
