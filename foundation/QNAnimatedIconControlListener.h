// CQNAnimatedIconControlListener: lets others decide where a control's animated icon goes and learn
// when that rectangle must be repainted. Both operations default to doing nothing.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQNAnimatedIconControlListener : public CQN_Listener
{
  public:
    // Fill rect with the icon's rectangle; non-zero when it was filled.
    virtual int qnaiclGetIconRect(CQN_Sender*, RECT*) { return 0; }
    // The icon's rectangle needs repainting.
    virtual void qnaiclIconRectInvalidated(CQN_Sender*, const RECT*, int) {}
};
