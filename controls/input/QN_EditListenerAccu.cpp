/*
 * Hands an edit field's events to the listeners registered on it. Each notifier pairs one mask bit
 * with one listener callback and leaves the walk over the listeners and the shared busy flag to
 * NotifyAll. The answer tells CQN_Edit whether it may go on: after false its handlers return
 * without touching the edit again.
 */
#include <windows.h>

#include "QN_EditListenerAccu.h"

CQN_EditListenerAccu::CQN_EditListenerAccu() = default;
CQN_EditListenerAccu::CQN_EditListenerAccu(const CQN_EditListenerAccu& other) = default;
CQN_EditListenerAccu::~CQN_EditListenerAccu() = default;

CQNGoesOn CQN_EditListenerAccu::NotifyChange(CQN_Sender* sender)
{
    return NotifyAll(MaskChange, [&](CQN_EditListener* listener) { listener->qneChange(sender); });
}

CQNGoesOn CQN_EditListenerAccu::NotifySetText(CQN_Sender* sender)
{
    return NotifyAll(MaskSetText, [&](CQN_EditListener* listener) { listener->qneSetText(sender); });
}

CQNGoesOn CQN_EditListenerAccu::NotifySetFocus(CQN_Sender* sender)
{
    return NotifyAll(MaskSetFocus, [&](CQN_EditListener* listener) { listener->qneSetFocus(sender); });
}

CQNGoesOn CQN_EditListenerAccu::NotifyEnable(CQN_Sender* sender, BOOL enabled)
{
    return NotifyAll(MaskEnable, [&](CQN_EditListener* listener) { listener->qneEnable(sender, enabled); });
}

CQNGoesOn CQN_EditListenerAccu::NotifyDestroy(CQN_Sender* sender)
{
    // CQN_Edit::OnDestroy releases its GDI resources only when this answers true.
    return NotifyAll(MaskDestroy, [&](CQN_EditListener* listener) { listener->qneDestroy(sender); });
}

CQNGoesOn CQN_EditListenerAccu::NotifyKillFocus(CQN_Sender* sender)
{
    return NotifyAll(MaskKillFocus, [&](CQN_EditListener* listener) { listener->qneKillFocus(sender); });
}
