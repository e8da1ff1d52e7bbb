/*
 * Turns each fader event into one NotifyAll call with the event's mask bit and a lambda that calls
 * the matching listener callback. Plain reports return true from the lambda; questions return
 * false as soon as one answer settles them. That answer travels through a reference parameter,
 * while the returned CQNGoesOn tells the caller whether it may go on, so the two must not be
 * confused.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_FaderListenerAccu.h"

CQN_FaderListenerAccu::CQN_FaderListenerAccu() = default;
CQN_FaderListenerAccu::CQN_FaderListenerAccu(const CQN_FaderListenerAccu& other) = default;
CQN_FaderListenerAccu::~CQN_FaderListenerAccu() = default;

CQNGoesOn CQN_FaderListenerAccu::NotifyValueChanged(CQN_Sender* sender, long value, bool horizontal)
{
    return NotifyAll(MaskValueChanged, [&](CQN_FaderListener* listener) {
        listener->qnfValueChanged(sender, value, horizontal);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyRButtonUp(CQN_Sender* sender, unsigned ctrlId, long value)
{
    return NotifyAll(MaskRButtonUp, [&](CQN_FaderListener* listener) {
        listener->qnfRButtonUp(sender, ctrlId, value);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyRButtonDown(CQN_Sender* sender, unsigned ctrlId, long value)
{
    return NotifyAll(MaskRButtonDown, [&](CQN_FaderListener* listener) {
        listener->qnfRButtonDown(sender, ctrlId, value);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyKeyDown(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    return NotifyAll(MaskKeyDown, [&](CQN_FaderListener* listener) {
        listener->qnfKeyDown(sender, key, repeat, flags);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyKeyUp(CQN_Sender* sender, unsigned key, unsigned repeat, unsigned flags)
{
    return NotifyAll(MaskKeyUp, [&](CQN_FaderListener* listener) {
        listener->qnfKeyUp(sender, key, repeat, flags);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyLButtonNotify(CQN_Sender* sender, unsigned code, unsigned ctrlId)
{
    return NotifyAll(MaskLButtonNotify, [&](CQN_FaderListener* listener) {
        listener->qnfLButtonNotify(sender, code, ctrlId);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyPaintWithoutAlpha(CQN_Sender* sender, CDC* dc, CRect& springArea, bool& painted)
{
    // Without a listener the answer stays false. Each callback overwrites it, so the lambda
    // returns false at the first true.
    painted = false;
    return NotifyAll(MaskPaintWithoutAlpha, [&](CQN_FaderListener* listener) {
        painted = listener->qnfPaintWithoutAlpha(sender, dc, springArea);
        return !painted;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyPageRequest(CQN_Sender* sender, long step, bool& allowed)
{
    // No listener means no objection; the first refusal settles the question.
    allowed = true;
    return NotifyAll(MaskPageRequest, [&](CQN_FaderListener* listener) {
        allowed = listener->qnfPageRequest(sender, step);
        return allowed;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyPaged(CQN_Sender* sender, long step)
{
    return NotifyAll(MaskPaged, [&](CQN_FaderListener* listener) {
        listener->qnfPaged(sender, step);
        return true;
    });
}

CQNGoesOn CQN_FaderListenerAccu::NotifyMouseWheel(CQN_Sender* sender, unsigned short delta, CPoint* cursor,
                                                  bool& consumed)
{
    // Tells an empty round from a unanimous one: without it, a fader with no wheel listener would
    // count the wheel as consumed and never step.
    bool asked = false;
    bool all = true;
    const bool goesOn = NotifyAll(MaskMouseWheel, [&](CQN_FaderListener* listener) {
        asked = true;
        all = listener->qnfMouseWheel(sender, delta, cursor);
        return all;
    });
    // Every listener asked must consume the wheel: answers of true and then false leave it to the
    // fader.
    consumed = asked && all;
    return goesOn;
}
