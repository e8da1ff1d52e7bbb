#include <windows.h>

#include "QN_EditListenerAccu.h"

CQN_EditListenerAccu::CQN_EditListenerAccu() = default;
CQN_EditListenerAccu::CQN_EditListenerAccu(const CQN_EditListenerAccu& other) = default;
CQN_EditListenerAccu::~CQN_EditListenerAccu() = default;

void CQN_EditListenerAccu::NotifyChange(CQN_Sender* sender)
{
    NotifyAll(MaskChange, [&](CQN_EditListener* listener) { listener->qneChange(sender); });
}

void CQN_EditListenerAccu::NotifySetText(CQN_Sender* sender)
{
    NotifyAll(MaskSetText, [&](CQN_EditListener* listener) { listener->qneSetText(sender); });
}

void CQN_EditListenerAccu::NotifySetFocus(CQN_Sender* sender)
{
    NotifyAll(MaskSetFocus, [&](CQN_EditListener* listener) { listener->qneSetFocus(sender); });
}

void CQN_EditListenerAccu::NotifyEnable(CQN_Sender* sender, BOOL enabled)
{
    NotifyAll(MaskEnable, [&](CQN_EditListener* listener) { listener->qneEnable(sender, enabled); });
}

void CQN_EditListenerAccu::NotifyDestroy(CQN_Sender* sender)
{
    NotifyAll(MaskDestroy, [&](CQN_EditListener* listener) { listener->qneDestroy(sender); });
}

void CQN_EditListenerAccu::NotifyKillFocus(CQN_Sender* sender)
{
    NotifyAll(MaskKillFocus, [&](CQN_EditListener* listener) { listener->qneKillFocus(sender); });
}
