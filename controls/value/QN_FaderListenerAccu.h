// CQN_FaderListenerAccu: fans a fader's events out to its CQN_FaderListeners. A base of the fader, so
// listeners register on the fader itself (CQN_Fader makes registerListener name this accumulator),
// with a mask of the bits below (0: every event).
//
// All ten events share one busy flag: while any notification of a fader runs, every further
// notification of the same fader (a listener moving the fader from inside a callback) is skipped and
// answers its busy result: nothing for the reports, false for NotifyPaintWithoutAlpha, true for
// NotifyPageRequest and "not consumed" for NotifyMouseWheel.
//
// Every notifier answers whether its caller may go on (QNLifeToken.h); the questions' answers come
// through their last argument. NotifyPaintWithoutAlpha asks until one listener painted.
// NotifyPageRequest gives false at the first listener that refuses (no further listener is asked),
// else true, also with no listener. NotifyMouseWheel gives "consumed" only when at least one listener
// was asked and every one asked said so; it stops at the first that did not.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_FaderListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_FaderListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskValueChanged = 0x1,
        MaskRButtonUp = 0x2,
        MaskKeyDown = 0x4,
        MaskKeyUp = 0x8,
        MaskLButtonNotify = 0x10,
        MaskPaintWithoutAlpha = 0x20,
        MaskPageRequest = 0x40,
        MaskPaged = 0x80,
        MaskMouseWheel = 0x100,
        MaskRButtonDown = 0x200,
    };

    CQN_FaderListenerAccu();
    CQN_FaderListenerAccu(const CQN_FaderListenerAccu& other);
    ~CQN_FaderListenerAccu() override;
    CQN_FaderListenerAccu& operator=(const CQN_FaderListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyValueChanged(CQN_Sender* sender, long value, bool horizontal);
    virtual CQNGoesOn NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId, long value);
    virtual CQNGoesOn NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId, long value);
    virtual CQNGoesOn NotifyKeyDown(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags);
    virtual CQNGoesOn NotifyKeyUp(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags);
    virtual CQNGoesOn NotifyLButtonNotify(CQN_Sender* sender, unsigned code, unsigned ctrlId);
    virtual CQNGoesOn NotifyPaintWithoutAlpha(CQN_Sender* sender, CDC* dc, CRect& springArea, bool& painted);
    virtual CQNGoesOn NotifyPageRequest(CQN_Sender* sender, long step, bool& allowed);
    virtual CQNGoesOn NotifyPaged(CQN_Sender* sender, long step);
    virtual CQNGoesOn NotifyMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint* cursor, bool& consumed);

  private:
    template <class Fn> bool NotifyAll(long maskBit, Fn&& call)
    {
        return Notify<CQN_FaderListener>(m_bBusy, BYTE(1), maskBit, call);
    }
};
