// CQN_ColorWheelListener: follows a colour wheel (CQN_ColorWheel). The sender carries the wheel and
// the id 0; the host reads the colour from the wheel (GetHueAndSaturation). Every callback has an
// empty default.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_ColorWheelListener : public CQN_Listener
{
  public:
    // The reticle moved by a drag step or a mouse-wheel step.
    virtual void qncwColorChanging(CQN_Sender* /*sender*/) {}
    // A drag ended, or a double click sent the reticle home or back.
    virtual void qncwColorChanged(CQN_Sender* /*sender*/) {}
    // The saturation scale changed; the disc is rendered anew.
    virtual void qncwScaleChanged(CQN_Sender* /*sender*/) {}
};
