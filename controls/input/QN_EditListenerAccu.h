// CQN_EditListenerAccu: fans an edit field's events out to its CQN_EditListeners. A base of
// CQN_Edit, so listeners register on the edit itself, with a mask of the bits below (0: all).
//
// The six events share one busy flag: while any notification of an edit is being delivered, every
// further notification of the same edit (a listener that changes the value from inside qneChange)
// is dropped.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_EditListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_EditListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskChange = 0x1,
        MaskSetText = 0x2,
        MaskSetFocus = 0x4,
        MaskEnable = 0x8,
        MaskDestroy = 0x10,
        MaskKillFocus = 0x20,
    };

    CQN_EditListenerAccu();
    CQN_EditListenerAccu(const CQN_EditListenerAccu& other);
    ~CQN_EditListenerAccu() override;
    CQN_EditListenerAccu& operator=(const CQN_EditListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyChange(CQN_Sender* sender);
    virtual CQNGoesOn NotifySetText(CQN_Sender* sender);
    virtual CQNGoesOn NotifySetFocus(CQN_Sender* sender);
    virtual CQNGoesOn NotifyEnable(CQN_Sender* sender, BOOL enabled);
    virtual CQNGoesOn NotifyDestroy(CQN_Sender* sender);
    virtual CQNGoesOn NotifyKillFocus(CQN_Sender* sender);

  private:
    template <class Fn> bool NotifyAll(long maskBit, Fn&& call)
    {
        return Notify<CQN_EditListener>(m_bBusy, BYTE(1), maskBit, [&](CQN_EditListener* listener) {
            call(listener);
            return true;
        });
    }
};
