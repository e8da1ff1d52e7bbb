#include <windows.h>

#include "QN_DropDownContainerListenerAccu.h"

CQN_DropDownContainerListenerAccu::CQN_DropDownContainerListenerAccu() : m_dwBusyBits(0) {}

CQN_DropDownContainerListenerAccu::~CQN_DropDownContainerListenerAccu() = default;

bool CQN_DropDownContainerListenerAccu::NotifyCommand(CQN_Sender* sender, int command, bool* alive)
{
    bool agreed = true;
    const bool stillHere = NotifyEach(MaskCommand, [&](CQN_DropDownContainerListener* listener) {
        if (!listener->qnddclOnCommand(sender, command))
            agreed = false;
        return true;
    });
    if (alive)
        *alive = stillHere;
    return agreed;
}

void CQN_DropDownContainerListenerAccu::NotifyClickHeaderClicked(CQN_Sender* sender, UINT value)
{
    NotifyEach(MaskClickHeaderClicked, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnClickHeaderClicked(sender, value);
        return true;
    });
}

void CQN_DropDownContainerListenerAccu::NotifyDialogCharacteristicsInitialized(CQN_Sender* sender,
                                                                               CQN_BeautyDialog* dialog,
                                                                               CQNIniFileReader* reader)
{
    NotifyEach(MaskDialogCharacteristicsInitialized, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnDialogCharacteristicsInitialized(sender, dialog, reader);
        return true;
    });
}

void CQN_DropDownContainerListenerAccu::NotifyDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog, int ctrlId)
{
    NotifyEach(MaskDialogControl, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnDialogControl(sender, dialog, ctrlId);
        return true;
    });
}
