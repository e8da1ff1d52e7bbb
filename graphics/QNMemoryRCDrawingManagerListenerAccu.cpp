/*
 * Passes each drawing event to the listeners through NotifyOne, wrapped in a lambda whose result
 * says whether the next listener is asked too. Invalidation and painting go to every listener
 * reached, while the activation question ends at the first yes.
 */
#include <windows.h>

#include "QNMemoryRCDrawingManagerListenerAccu.h"

CQNMemoryRCDrawingManagerListenerAccu::CQNMemoryRCDrawingManagerListenerAccu() : m_dwBusyBits(0) {}

CQNMemoryRCDrawingManagerListenerAccu::~CQNMemoryRCDrawingManagerListenerAccu() = default;

CQNGoesOn CQNMemoryRCDrawingManagerListenerAccu::NotifyInvalidated(CQN_Sender* sender, const CQNRect<int>& rect)
{
    return NotifyOne(MaskInvalidated, [&](IQNMemoryRCDrawingManagerListener* listener) {
        listener->qnmrcdmlOnInvalidated(sender, rect);
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawingManagerListenerAccu::NotifyRCDrawingActivation(
    CQN_Sender* sender, memorydrawing::MemoryDrawingActivationDetails& details, bool& taken)
{
    // Set before the walk, so the answer is a definite no when no listener is called. `taken` is
    // written after the listener returns and must therefore outlive the sender.
    taken = false;
    return NotifyOne(MaskRCDrawingActivation, [&](IQNMemoryRCDrawingManagerListener* listener) {
        taken = listener->qnmrcdmlOnRCDrawingActivation(sender, details);
        return !taken;
    });
}

CQNGoesOn CQNMemoryRCDrawingManagerListenerAccu::NotifyPaintToDeviceContext(CQN_Sender* sender, CDC* dc,
                                                                            const CQNRect<int>& rect)
{
    return NotifyOne(MaskPaintToDeviceContext, [&](IQNMemoryRCDrawingManagerListener* listener) {
        listener->qnmrcdmlOnPaintToDeviceContext(sender, dc, rect);
        return true;
    });
}
