#include <windows.h>

#include <afxwin.h>

#include "QN_FaderListenerAccu.h"

CQN_FaderListenerAccu::CQN_FaderListenerAccu() = default;
CQN_FaderListenerAccu::CQN_FaderListenerAccu(const CQN_FaderListenerAccu& other) = default;
CQN_FaderListenerAccu::~CQN_FaderListenerAccu() = default;

void CQN_FaderListenerAccu::NotifyValueChanged(CQN_Sender* sender, long value, bool horizontal)
{
    NotifyAll(MaskValueChanged, [&](CQN_FaderListener* listener) {
        listener->qnfValueChanged(sender, value, horizontal);
        return true;
    });
}

void CQN_FaderListenerAccu::NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId, long value)
{
    NotifyAll(MaskRButtonUp, [&](CQN_FaderListener* listener) {
        listener->qnfRButtonUp(sender, ctrlId, value);
        return true;
    });
}

void CQN_FaderListenerAccu::NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId, long value)
{
    NotifyAll(MaskRButtonDown, [&](CQN_FaderListener* listener) {
        listener->qnfRButtonDown(sender, ctrlId, value);
        return true;
    });
}

void CQN_FaderListenerAccu::NotifyKeyDown(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    NotifyAll(MaskKeyDown, [&](CQN_FaderListener* listener) {
        listener->qnfKeyDown(sender, key, repeat, flags);
        return true;
    });
}

void CQN_FaderListenerAccu::NotifyKeyUp(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    NotifyAll(MaskKeyUp, [&](CQN_FaderListener* listener) {
        listener->qnfKeyUp(sender, key, repeat, flags);
        return true;
    });
}

void CQN_FaderListenerAccu::NotifyLButtonNotify(CQN_Sender* sender, unsigned code, unsigned ctrlId)
{
    NotifyAll(MaskLButtonNotify, [&](CQN_FaderListener* listener) {
        listener->qnfLButtonNotify(sender, code, ctrlId);
        return true;
    });
}

bool CQN_FaderListenerAccu::NotifyPaintWithoutAlpha(CQN_Sender* sender, CDC* dc, CRect& springArea)
{
    bool painted = false;
    NotifyAll(MaskPaintWithoutAlpha, [&](CQN_FaderListener* listener) {
        painted = listener->qnfPaintWithoutAlpha(sender, dc, springArea);
        return !painted;
    });
    return painted;
}

bool CQN_FaderListenerAccu::NotifyPageRequest(CQN_Sender* sender, long step)
{
    bool allowed = true;
    NotifyAll(MaskPageRequest, [&](CQN_FaderListener* listener) {
        allowed = listener->qnfPageRequest(sender, step);
        return allowed;
    });
    return allowed;
}

void CQN_FaderListenerAccu::NotifyPaged(CQN_Sender* sender, long step)
{
    NotifyAll(MaskPaged, [&](CQN_FaderListener* listener) {
        listener->qnfPaged(sender, step);
        return true;
    });
}

bool CQN_FaderListenerAccu::NotifyMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint* cursor)
{
    bool asked = false;
    bool consumed = true;
    NotifyAll(MaskMouseWheel, [&](CQN_FaderListener* listener) {
        asked = true;
        consumed = listener->qnfMouseWheel(sender, delta, cursor);
        return consumed;
    });
    return asked && consumed;
}
