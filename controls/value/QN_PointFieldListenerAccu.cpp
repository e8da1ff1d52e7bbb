#include <windows.h>

#include <afxwin.h>

#include "QN_PointFieldListenerAccu.h"

CQN_PointFieldListenerAccu::CQN_PointFieldListenerAccu() = default;

CQN_PointFieldListenerAccu::CQN_PointFieldListenerAccu(const CQN_PointFieldListenerAccu& other)
    : CQN_ListenerAccu(other)
{
}

CQN_PointFieldListenerAccu::~CQN_PointFieldListenerAccu() = default;

CQN_PointFieldListenerAccu& CQN_PointFieldListenerAccu::operator=(const CQN_PointFieldListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

void CQN_PointFieldListenerAccu::NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    Deliver(MaskLButtonDown, [&](CQN_PointFieldListener* listener) {
        listener->qnpfLButtonDown(sender, flags, position, point);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    Deliver(MaskRButtonDown, [&](CQN_PointFieldListener* listener) {
        listener->qnpfRButtonDown(sender, flags, position, point);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint position)
{
    Deliver(MaskLButtonUp, [&](CQN_PointFieldListener* listener) {
        listener->qnpfLButtonUp(sender, flags, position);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyChanged(CQN_Sender* sender, CPoint position, long point)
{
    Deliver(MaskChanged, [&](CQN_PointFieldListener* listener) {
        listener->qnpfChanged(sender, position, point);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyPointDrawn(CQN_Sender* sender, long number, CPoint position, CDC* dc)
{
    Deliver(MaskPointDrawn, [&](CQN_PointFieldListener* listener) {
        listener->qnpfPointDrawn(sender, number, position, dc);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyForegroundDraw(CQN_Sender* sender, CDC* dc)
{
    Deliver(MaskForegroundDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfForegroundDraw(sender, dc);
        return true;
    });
}

void CQN_PointFieldListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc)
{
    Deliver(MaskBackgroundDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfBackgroundDraw(sender, dc);
        return true;
    });
}

// Every listener is asked, also after one refused.
bool CQN_PointFieldListenerAccu::NotifyInspector(CQN_Sender* sender, long point, QNPF_VALUE_POINT* proposed)
{
    bool agreed = true;
    const bool delivered = Deliver(MaskInspector, [&](CQN_PointFieldListener* listener) {
        agreed = listener->qnpfInspector(sender, point, proposed) && agreed;
        return true;
    });
    return delivered && agreed;
}

bool CQN_PointFieldListenerAccu::NotifyDistributorFunction(CQN_Sender* sender, long point)
{
    bool agreed = true;
    const bool delivered = Deliver(MaskDistributorFunction, [&](CQN_PointFieldListener* listener) {
        agreed = listener->qnpfDistributorFunction(sender, point) && agreed;
        return true;
    });
    return delivered && agreed;
}

void CQN_PointFieldListenerAccu::NotifyFunctionLayerDraw(CQN_Sender* sender, CDC* dc)
{
    Deliver(MaskFunctionLayerDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfFunctionLayerDraw(sender, dc);
        return true;
    });
}
