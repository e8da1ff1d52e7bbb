/*
 * Passes a point field's events to its registered listeners. Each notifier gives Deliver the mask
 * bit of its event and a lambda that makes the one matching callback, and returns Deliver's answer
 * on whether the caller may go on. The two questions also collect the listeners' answers into the
 * caller's agreed and turn it false when the event was dropped. No state is kept here: the busy
 * state they share comes with the base class.
 */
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
    // This class adds no data members, so the base's assignment is the whole job.
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    return Deliver(MaskLButtonDown, [&](CQN_PointFieldListener* listener) {
        listener->qnpfLButtonDown(sender, flags, position, point);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point)
{
    return Deliver(MaskRButtonDown, [&](CQN_PointFieldListener* listener) {
        listener->qnpfRButtonDown(sender, flags, position, point);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint position)
{
    return Deliver(MaskLButtonUp, [&](CQN_PointFieldListener* listener) {
        listener->qnpfLButtonUp(sender, flags, position);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyChanged(CQN_Sender* sender, CPoint position, long point)
{
    return Deliver(MaskChanged, [&](CQN_PointFieldListener* listener) {
        listener->qnpfChanged(sender, position, point);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyPointDrawn(CQN_Sender* sender, long number, CPoint position, CDC* dc)
{
    return Deliver(MaskPointDrawn, [&](CQN_PointFieldListener* listener) {
        listener->qnpfPointDrawn(sender, number, position, dc);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyForegroundDraw(CQN_Sender* sender, CDC* dc)
{
    return Deliver(MaskForegroundDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfForegroundDraw(sender, dc);
        return true;
    });
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc)
{
    return Deliver(MaskBackgroundDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfBackgroundDraw(sender, dc);
        return true;
    });
}

// Every listener is asked, also after one refused.
CQNGoesOn CQN_PointFieldListenerAccu::NotifyInspector(CQN_Sender* sender, long point, QNPF_VALUE_POINT* proposed,
                                                      bool& agreed)
{
    // Starting from true makes a question without listeners count as agreed.
    agreed = true;
    bool delivered = false;
    const bool goesOn = Deliver(
        MaskInspector,
        [&](CQN_PointFieldListener* listener) {
            // The callback stands left of && so that it still runs once agreed is false. With
            // answers false, then true, agreed ends false. All listeners get the same proposed
            // pointer, so a later one sees what an earlier one changed.
            agreed = listener->qnpfInspector(sender, point, proposed) && agreed;
            return true;
        },
        &delivered);
    // A dropped question asked nobody and left agreed true; delivered turns it false here. Only
    // the caller's variable and locals are touched, as the field may be gone by now.
    agreed = agreed && delivered;
    return goesOn;
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyDistributorFunction(CQN_Sender* sender, long point, bool& agreed)
{
    agreed = true;
    bool delivered = false;
    const bool goesOn = Deliver(
        MaskDistributorFunction,
        [&](CQN_PointFieldListener* listener) {
            // As in NotifyInspector, the call comes first so that an earlier refusal does not skip
            // it.
            agreed = listener->qnpfDistributorFunction(sender, point) && agreed;
            return true;
        },
        &delivered);
    // Tells "nobody registered" (stays true) from "dropped while busy" (becomes false).
    agreed = agreed && delivered;
    return goesOn;
}

CQNGoesOn CQN_PointFieldListenerAccu::NotifyFunctionLayerDraw(CQN_Sender* sender, CDC* dc)
{
    return Deliver(MaskFunctionLayerDraw, [&](CQN_PointFieldListener* listener) {
        listener->qnpfFunctionLayerDraw(sender, dc);
        return true;
    });
}
