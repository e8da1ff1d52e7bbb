#include <windows.h>

#include "QNMemoryRCDrawingManagerListenerAccu.h"

CQNMemoryRCDrawingManagerListenerAccu::CQNMemoryRCDrawingManagerListenerAccu() : m_dwBusyBits(0) {}

CQNMemoryRCDrawingManagerListenerAccu::~CQNMemoryRCDrawingManagerListenerAccu() = default;

void CQNMemoryRCDrawingManagerListenerAccu::NotifyInvalidated(CQN_Sender* sender, const CQNRect<int>& rect)
{
    NotifyOne(MaskInvalidated, [&](IQNMemoryRCDrawingManagerListener* listener) {
        listener->qnmrcdmlOnInvalidated(sender, rect);
        return true;
    });
}

bool CQNMemoryRCDrawingManagerListenerAccu::NotifyRCDrawingActivation(
    CQN_Sender* sender, memorydrawing::MemoryDrawingActivationDetails& details)
{
    bool answer = false;
    NotifyOne(MaskRCDrawingActivation, [&](IQNMemoryRCDrawingManagerListener* listener) {
        answer = listener->qnmrcdmlOnRCDrawingActivation(sender, details);
        return !answer;
    });
    return answer;
}

void CQNMemoryRCDrawingManagerListenerAccu::NotifyPaintToDeviceContext(CQN_Sender* sender, CDC* dc,
                                                                       const CQNRect<int>& rect)
{
    NotifyOne(MaskPaintToDeviceContext, [&](IQNMemoryRCDrawingManagerListener* listener) {
        listener->qnmrcdmlOnPaintToDeviceContext(sender, dc, rect);
        return true;
    });
}
