/*
 * Turns each knob event into one pass over the listeners: the five event methods each pair a mask
 * bit with a lambda that makes the matching qnk call, and hand both to NotifyAll. Keep the pairs
 * straight when editing, since the enum lists Up bits before Down bits while the methods run the
 * other way. The callbacks return void, so NotifyAll supplies the true itself.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobListenerAccu.h"

CQN_KnobListenerAccu::CQN_KnobListenerAccu() = default;
CQN_KnobListenerAccu::CQN_KnobListenerAccu(const CQN_KnobListenerAccu& other) = default;
CQN_KnobListenerAccu::~CQN_KnobListenerAccu() = default;

CQNGoesOn CQN_KnobListenerAccu::NotifyPositionChanged(CQN_Sender* sender, unsigned ctrlId, double position)
{
    return NotifyAll(MaskPositionChanged,
                     [&](CQN_KnobListener* l) { l->qnkPositionChanged(sender, ctrlId, position); });
}

CQNGoesOn CQN_KnobListenerAccu::NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId)
{
    return NotifyAll(MaskRButtonDown, [&](CQN_KnobListener* l) { l->qnkRButtonDown(sender, ctrlId); });
}

CQNGoesOn CQN_KnobListenerAccu::NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId)
{
    return NotifyAll(MaskRButtonUp, [&](CQN_KnobListener* l) { l->qnkRButtonUp(sender, ctrlId); });
}

CQNGoesOn CQN_KnobListenerAccu::NotifyLButtonDown(CQN_Sender* sender, unsigned ctrlId)
{
    return NotifyAll(MaskLButtonDown, [&](CQN_KnobListener* l) { l->qnkLButtonDown(sender, ctrlId); });
}

CQNGoesOn CQN_KnobListenerAccu::NotifyLButtonUp(CQN_Sender* sender, unsigned ctrlId)
{
    return NotifyAll(MaskLButtonUp, [&](CQN_KnobListener* l) { l->qnkLButtonUp(sender, ctrlId); });
}
