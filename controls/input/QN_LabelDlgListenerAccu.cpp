/*
 * Calls qnldlgEditClosed on the listeners that Notify picks by MaskEditClosed, and hands its
 * caller Notify's answer whether it may go on.
 */
#include <windows.h>

#include "QN_LabelDlgListenerAccu.h"

CQN_LabelDlgListenerAccu::CQN_LabelDlgListenerAccu() = default;
CQN_LabelDlgListenerAccu::~CQN_LabelDlgListenerAccu() = default;

CQNGoesOn CQN_LabelDlgListenerAccu::NotifyEditClosed(CQN_Sender* sender)
{
    return Notify<CQN_LabelDlgListener>(m_bBusy, BYTE(1), MaskEditClosed, [&](CQN_LabelDlgListener* listener) {
        listener->qnldlgEditClosed(sender);
        return true;
    });
}
