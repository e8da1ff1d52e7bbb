/*
 * Hands one caption click to the listeners that Notify picks by mask; qncolfCaptionClicked returns
 * nothing, so the lambda answers a constant true for each one.
 */
#include <windows.h>

#include "QN_ColorFrameListenerAccu.h"

CQN_ColorFrameListenerAccu::CQN_ColorFrameListenerAccu() = default;
CQN_ColorFrameListenerAccu::CQN_ColorFrameListenerAccu(const CQN_ColorFrameListenerAccu& other) = default;
CQN_ColorFrameListenerAccu::~CQN_ColorFrameListenerAccu() = default;

CQNGoesOn CQN_ColorFrameListenerAccu::NotifyCaptionClicked(CQN_Sender* sender)
{
    return Notify<CQN_ColorFrameListener>(m_bBusy, BYTE(1), MaskCaptionClicked, [&](CQN_ColorFrameListener* listener) {
        listener->qncolfCaptionClicked(sender);
        return true;
    });
}
