/*
 * Passes each layer notice through the base's Notify to the listeners whose mask admits it, and
 * hands back Notify's answer to the caller.
 */
#include <windows.h>

#include "QN_ListCtrlListenerAccu.h"

CQN_ListCtrlListenerAccu::CQN_ListCtrlListenerAccu() = default;
CQN_ListCtrlListenerAccu::~CQN_ListCtrlListenerAccu() = default;

CQNGoesOn CQN_ListCtrlListenerAccu::qnlcLayerUpdated(CQN_Sender* sender, CQNDCLayer* layer)
{
    return Notify<CQN_ListCtrlListener>(m_bBusy, BYTE(1), MaskLayerUpdated, [&](CQN_ListCtrlListener* listener) {
        listener->qnlcLayerUpdated(sender, layer);
        return true;
    });
}
