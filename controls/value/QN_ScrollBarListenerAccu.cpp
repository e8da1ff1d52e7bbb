/*
 * Passes each scroll bar event to the base's Notify with its mask bit and a lambda making the
 * matching listener call, and returns Notify's answer unchanged.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ScrollBarListenerAccu.h"

CQN_ScrollBarListenerAccu::CQN_ScrollBarListenerAccu() = default;
CQN_ScrollBarListenerAccu::CQN_ScrollBarListenerAccu(const CQN_ScrollBarListenerAccu& other) = default;
CQN_ScrollBarListenerAccu::~CQN_ScrollBarListenerAccu() = default;

CQNGoesOn CQN_ScrollBarListenerAccu::NotifyPositionChanged(CQN_Sender* sender, SCROLLINFO* info)
{
    // Bit 1 must stay the same as in NotifyArrowPressed, or one event could nest inside the other.
    return Notify<CQN_ScrollBarListener>(m_bBusy, BYTE(1), MaskPositionChanged, [&](CQN_ScrollBarListener* listener) {
        listener->qnsbPositionChanged(sender, info);
        return true;
    });
}

CQNGoesOn CQN_ScrollBarListenerAccu::NotifyArrowPressed(CQN_Sender* sender, SCROLLINFO* info, bool less)
{
    return Notify<CQN_ScrollBarListener>(m_bBusy, BYTE(1), MaskArrowPressed, [&](CQN_ScrollBarListener* listener) {
        // Listeners get the same info pointer, so one that writes to it changes what later ones
        // read.
        listener->qnsbArrowPressed(sender, info, less);
        return true;
    });
}
