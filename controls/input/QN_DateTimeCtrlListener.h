// CQN_DateTimeCtrlListener and its accumulator: a date-time picker (CQN_DateTimeCtrl) offers its
// listeners the parts it replaces, so that a host can set them up itself. Header only: the picker is
// not exported, so neither are these.
//
// The notifiers walk the listeners in registration order (mask 0, or bit 1 for the drop-down button,
// bit 2 for the spin), stop at the first that answers true and tell whether one did; they answer
// whether the caller may go on (QNLifeToken.h). An offer made from inside another offer of the same
// picker reaches nobody.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_ListenerAccu.h"
#include "QN_Sender.h"

class CQN_SpinButtonCtrl;
class CQN_UniButton;
struct tagsQNBInitProperties;
struct tagsQNSPInitProperties;

class CQN_DateTimeCtrlListener : public CQN_Listener
{
  public:
    // The freshly made drop-down button; true: the listener set it up.
    virtual bool qndtcCustomDropDown(CQN_Sender*, CQN_UniButton*, tagsQNBInitProperties*) { return false; }
    // The spin that took over the native up-down part; true: the listener set it up.
    virtual bool qndtcCustomSpin(CQN_Sender*, CQN_SpinButtonCtrl*, tagsQNSPInitProperties*) { return false; }
};

class CQN_DateTimeCtrlListenerAccu : public CQN_ListenerAccu
{
  public:
    enum : long
    {
        MaskCustomDropDown = 0x1,
        MaskCustomSpin = 0x2,
    };

    // Operations: each answers whether the caller may go on; taken: a listener set the part up.
    CQNGoesOn NotifyCustomDropDown(CQN_Sender* sender, CQN_UniButton* button, tagsQNBInitProperties* record,
                                   bool& taken)
    {
        return Offer(MaskCustomDropDown, taken, [&](CQN_DateTimeCtrlListener* listener) {
            return listener->qndtcCustomDropDown(sender, button, record);
        });
    }
    CQNGoesOn NotifyCustomSpin(CQN_Sender* sender, CQN_SpinButtonCtrl* spin, tagsQNSPInitProperties* record,
                               bool& taken)
    {
        return Offer(MaskCustomSpin, taken, [&](CQN_DateTimeCtrlListener* listener) {
            return listener->qndtcCustomSpin(sender, spin, record);
        });
    }

  private:
    template <class Fn> bool Offer(long maskBit, bool& taken, Fn&& ask)
    {
        taken = false;
        return Notify<CQN_DateTimeCtrlListener>(m_bBusy, BYTE(1), maskBit, [&](CQN_DateTimeCtrlListener* listener) {
            taken = ask(listener);
            return !taken;
        });
    }
};
