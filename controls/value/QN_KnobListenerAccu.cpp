#include <windows.h>

#include <afxwin.h>

#include "QN_KnobListenerAccu.h"

CQN_KnobListenerAccu::CQN_KnobListenerAccu() = default;
CQN_KnobListenerAccu::CQN_KnobListenerAccu(const CQN_KnobListenerAccu& other) = default;
CQN_KnobListenerAccu::~CQN_KnobListenerAccu() = default;

void CQN_KnobListenerAccu::NotifyPositionChanged(CQN_Sender* sender, unsigned ctrlId, double position)
{
    NotifyAll(MaskPositionChanged, [&](CQN_KnobListener* l) { l->qnkPositionChanged(sender, ctrlId, position); });
}

void CQN_KnobListenerAccu::NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId)
{
    NotifyAll(MaskRButtonDown, [&](CQN_KnobListener* l) { l->qnkRButtonDown(sender, ctrlId); });
}

void CQN_KnobListenerAccu::NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId)
{
    NotifyAll(MaskRButtonUp, [&](CQN_KnobListener* l) { l->qnkRButtonUp(sender, ctrlId); });
}

void CQN_KnobListenerAccu::NotifyLButtonDown(CQN_Sender* sender, unsigned ctrlId)
{
    NotifyAll(MaskLButtonDown, [&](CQN_KnobListener* l) { l->qnkLButtonDown(sender, ctrlId); });
}

void CQN_KnobListenerAccu::NotifyLButtonUp(CQN_Sender* sender, unsigned ctrlId)
{
    NotifyAll(MaskLButtonUp, [&](CQN_KnobListener* l) { l->qnkLButtonUp(sender, ctrlId); });
}
