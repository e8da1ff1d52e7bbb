// IQNAnimatedIconControl: the icon operations a control with an animated icon offers (the button and
// the label, through CQNAnimatedIconControl), and what the icon asks of its control: where it goes
// (GetAnimatedIconRect), a repaint (InvalidateAnimatedIconRect) and a timer (StartIconTimer).
#pragma once
#include <windows.h>

#include "IQNAnimatedIcon.h"

class IQNAnimatedIconControl
{
  public:
    virtual ~IQNAnimatedIconControl() = default;
    virtual int SetIconDIB(CQN_DIB* source, const RECT* placement, int count, int flags) = 0;
    virtual CQN_DIB* GetIconDIB() = 0;
    virtual int GetIconCount() = 0;
    virtual RECT SetIconOffset(RECT offset) = 0;
    virtual RECT GetIconOffset() = 0;
    virtual int SetIconIndex(int index) = 0;
    virtual int GetIconIndex() = 0;
    // Fills the icon's rectangle (the client rectangle shrunk by the icon offset); non-zero when known.
    virtual int GetAnimatedIconRect(RECT* rect) = 0;
    virtual int InvalidateAnimatedIconRect() = 0;
    // Starts the control's icon timer with this id and period (a running one stops first); answers the
    // id the start answered, 0 when no timer could be set.
    virtual UINT_PTR StartIconTimer(int id, int period) = 0;
    virtual bool StopIconTimer() = 0;
    virtual int SetIconAnimation(const QNGUI_INFO_ICONANIMATION* info) = 0;
    virtual void StartIconAnimation() = 0;
    virtual void StopIconAnimation(bool reset) = 0;
    virtual bool IsIconAnimationRunning() = 0;
};
