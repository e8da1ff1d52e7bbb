#include <windows.h>

#include "QN_UniButtonListenerAccu.h"

CQN_UniButtonListenerAccu::CQN_UniButtonListenerAccu() = default;
CQN_UniButtonListenerAccu::CQN_UniButtonListenerAccu(const CQN_UniButtonListenerAccu& other) = default;
CQN_UniButtonListenerAccu::~CQN_UniButtonListenerAccu() = default;

int CQN_UniButtonListenerAccu::NotifyPreTranslateKeyDown(CQN_Sender* sender, MSG* msg)
{
    int result = 0;
    NotifyAll(MaskPreTranslateKeyDown, [&](CQN_UniButtonListener* listener) {
        if (listener->qnbPreTranslateKeyDown(sender, msg) != 0)
            result = 1;
        return true;
    });
    return result;
}

void CQN_UniButtonListenerAccu::NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskLButtonDown, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonDown(sender, flags, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskLButtonUp, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonUp(sender, flags, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyLButtonDblClk(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskLButtonDblClk, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonDblClk(sender, flags, point);
        return true;
    });
}

int CQN_UniButtonListenerAccu::NotifyMove(CQN_Sender* sender, int x, int y)
{
    int result = 0;
    NotifyAll(MaskMove, [&](CQN_UniButtonListener* listener) {
        if (listener->qnbMove(sender, x, y) != 0)
            result = 1;
        return true;
    });
    return result;
}

void CQN_UniButtonListenerAccu::NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskRButtonDown, [&](CQN_UniButtonListener* listener) {
        listener->qnbRButtonDown(sender, flags, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyRButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskRButtonUp, [&](CQN_UniButtonListener* listener) {
        listener->qnbRButtonUp(sender, flags, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyLButtonClicked(CQN_Sender* sender, UINT flags, CPoint* point)
{
    NotifyAll(MaskLButtonClicked, [&](CQN_UniButtonListener* listener) {
        listener->qnbLButtonClicked(sender, flags, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc, const CRect& rect)
{
    NotifyAll(MaskBackgroundDraw, [&](CQN_UniButtonListener* listener) {
        listener->qnbBackgroundDraw(sender, dc, rect);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyMouseMove(CQN_Sender* sender, CPoint* point)
{
    NotifyAll(MaskMouseMove, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseMove(sender, point);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyMouseEnter(CQN_Sender* sender, CPoint* point, UINT flags)
{
    NotifyAll(MaskMouseEnter, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseEnter(sender, point, flags);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyMouseLeave(CQN_Sender* sender)
{
    NotifyAll(MaskMouseLeave, [&](CQN_UniButtonListener* listener) {
        listener->qnbMouseLeave(sender);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyCaptureReleased(CQN_Sender* sender)
{
    NotifyAll(MaskCaptureReleased, [&](CQN_UniButtonListener* listener) {
        listener->qnbCaptureReleased(sender);
        return true;
    });
}

bool CQN_UniButtonListenerAccu::NotifyPreLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    bool result = true;
    NotifyAll(MaskPreLButtonDown, [&](CQN_UniButtonListener* listener) {
        result = listener->qnbPreLButtonDown(sender, flags, point);
        return result;
    });
    return result;
}

void CQN_UniButtonListenerAccu::NotifySetFocus(CQN_Sender* sender, CWnd* oldWnd)
{
    NotifyAll(MaskSetFocus, [&](CQN_UniButtonListener* listener) {
        listener->qnbSetFocus(sender, oldWnd);
        return true;
    });
}

void CQN_UniButtonListenerAccu::NotifyKillFocus(CQN_Sender* sender, CWnd* newWnd)
{
    NotifyAll(MaskKillFocus, [&](CQN_UniButtonListener* listener) {
        listener->qnbKillFocus(sender, newWnd);
        return true;
    });
}
