// CQN_KnobListenerAccu: fans a knob's events out to its CQN_KnobListeners. A base of the knob, so
// listeners register on the knob itself (CQN_Knob makes registerListener name this accumulator), with
// a mask of the bits below (0: every event).
//
// The five events share one busy flag: while any notification of a knob runs, every further
// notification of the same knob (a listener turning the knob from inside a callback) is dropped.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_KnobListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_KnobListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskPositionChanged = 0x01,
        MaskRButtonUp = 0x02,
        MaskRButtonDown = 0x04,
        MaskLButtonUp = 0x08,
        MaskLButtonDown = 0x10,
    };

    CQN_KnobListenerAccu();
    CQN_KnobListenerAccu(const CQN_KnobListenerAccu& other);
    ~CQN_KnobListenerAccu() override;
    CQN_KnobListenerAccu& operator=(const CQN_KnobListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyPositionChanged(CQN_Sender* sender, unsigned ctrlId, double position);
    virtual CQNGoesOn NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId);
    virtual CQNGoesOn NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId);
    virtual CQNGoesOn NotifyLButtonDown(CQN_Sender* sender, unsigned ctrlId);
    virtual CQNGoesOn NotifyLButtonUp(CQN_Sender* sender, unsigned ctrlId);

  private:
    template <class Fn> bool NotifyAll(long maskBit, Fn&& call)
    {
        return Notify<CQN_KnobListener>(m_bBusy, BYTE(1), maskBit, [&](CQN_KnobListener* listener) {
            call(listener);
            return true;
        });
    }
};
