// CQN_ColorWheelListenerAccu: fans a colour wheel's events out to its CQN_ColorWheelListeners. A base
// of the wheel, so listeners register on the wheel itself with a mask of the bits below (0: all); the
// wheel has several accumulators, so name this one: wheel.CQN_ColorWheelListenerAccu::registerListener(...).
// Each event has a busy bit (its mask bit) that drops the same event raised from inside a listener.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ColorWheelListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_ColorWheelListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskColorChanged = 0x2,
        MaskColorChanging = 0x4,
        MaskScaleChanged = 0x8,
    };

    CQN_ColorWheelListenerAccu();
    CQN_ColorWheelListenerAccu(const CQN_ColorWheelListenerAccu& other);
    ~CQN_ColorWheelListenerAccu() override;
    CQN_ColorWheelListenerAccu& operator=(const CQN_ColorWheelListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyColorChanging(CQN_Sender* sender);
    virtual CQNGoesOn NotifyColorChanged(CQN_Sender* sender);
    virtual CQNGoesOn NotifyScaleChanged(CQN_Sender* sender);

  protected:
    // Implementation
    DWORD m_dwWheelBusyBits; // one bit per event
};
