/*
 * Passes a button's mouse, keyboard, focus, move and paint events to its listeners: each notifier
 * gives NotifyAll its mask bit and a small function that makes one callback and answers whether to
 * go on to the next listener. Where listeners give an answer, it comes back through a reference
 * argument set to its neutral value beforehand, so it is defined even when nobody is called.
 */
#include <windows.h>

#include "QN_UniButtonListenerAccu.h"

CQN_UniButtonListenerAccu::CQN_UniButtonListenerAccu() = default;
CQN_UniButtonListenerAccu::CQN_UniButtonListenerAccu(const CQN_UniButtonListenerAccu& other) = default;
CQN_UniButtonListenerAccu::~CQN_UniButtonListenerAccu() = default;

CQNGoesOn CQN_UniButtonListenerAccu::NotifyPreTranslateKeyDown(CQN_Sender* sender, MSG* msg, int& result)
{
    result = 0;
    return NotifyAll(MaskPreTranslateKeyDown, [&](CQN_UniButtonListener* listener) {
        // Answers are gathered: 0, 5, 0 gives 1, and listeners after the one that consumed the key
        // still see it. The write follows a callback that may have deleted the button, so result
        // must not refer to a member of the button.
        if (listener->qnbPreTranslateKeyDown(sender, msg) != 0)
            result = 1;
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    // The listeners share one point object, so a change made by one is seen by those after it.
    return NotifyAll(MaskLButtonDown, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonDown(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return NotifyAll(MaskLButtonUp, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonUp(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyLButtonDblClk(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return NotifyAll(MaskLButtonDblClk, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonDblClk(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyMove(CQN_Sender* sender, int x, int y, int& result)
{
    result = 0;
    return NotifyAll(MaskMove, [&](CQN_UniButtonListener* listener) {
        // One taker is enough and a later zero does not undo it: -1 then 0 gives 1.
        if (listener->qnbMove(sender, x, y) != 0)
            result = 1;
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return NotifyAll(MaskRButtonDown, [&](CQN_UniButtonListener* listener) {
        listener->qnbRButtonDown(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyRButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return NotifyAll(MaskRButtonUp, [&](CQN_UniButtonListener* listener) {
        listener->qnbRButtonUp(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyLButtonClicked(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return NotifyAll(MaskLButtonClicked, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonClicked(sender, flags, point);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc, const CRect& rect)
{
    // The listeners paint in turn into the same DC, so a later one draws over an earlier one and
    // inherits whatever that one left selected.
    return NotifyAll(MaskBackgroundDraw, [&](CQN_UniButtonListener* listener) {
        listener->qnbBackgroundDraw(sender, dc, rect);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyMouseMove(CQN_Sender* sender, CPoint* point)
{
    return NotifyAll(MaskMouseMove, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseMove(sender, point);
        return true;
    });
}

// The point comes before the flags here, the reverse of the button notifiers.
CQNGoesOn CQN_UniButtonListenerAccu::NotifyMouseEnter(CQN_Sender* sender, CPoint* point, UINT flags)
{
    return NotifyAll(MaskMouseEnter, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseEnter(sender, point, flags);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyMouseLeave(CQN_Sender* sender)
{
    return NotifyAll(MaskMouseLeave, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseLeave(sender);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyCaptureReleased(CQN_Sender* sender)
{
    return NotifyAll(MaskCaptureReleased, [&](CQN_UniButtonListener* listener) {
        listener->qnbCaptureReleased(sender);
        return true;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifyPreLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point, bool& result)
{
    result = true;
    return NotifyAll(MaskPreLButtonDown, [&](CQN_UniButtonListener* listener) {
        // Assigned rather than gathered, because the first false ends the walk: after true, false
        // a third listener is not asked and result stays false. The return value does not carry
        // this refusal, so the caller has to test both.
        result = listener->qnbPreLButtonDown(sender, flags, point);
        return result;
    });
}

CQNGoesOn CQN_UniButtonListenerAccu::NotifySetFocus(CQN_Sender* sender, CWnd* oldWnd)
{
    return NotifyAll(MaskSetFocus, [&](CQN_UniButtonListener* listener) {
        listener->qnbSetFocus(sender, oldWnd);
        return true;
    });
}

// A listener may close the window when the focus goes, so the caller must check the answer before
// touching the button again.
CQNGoesOn CQN_UniButtonListenerAccu::NotifyKillFocus(CQN_Sender* sender, CWnd* newWnd)
{
    return NotifyAll(MaskKillFocus, [&](CQN_UniButtonListener* listener) {
        listener->qnbKillFocus(sender, newWnd);
        return true;
    });
}
