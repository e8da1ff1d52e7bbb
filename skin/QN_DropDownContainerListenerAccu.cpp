/*
 * Turns each container event into one callback on the host listeners registered for it. The four
 * notifiers share one busy-bits member and hand NotifyEach a small lambda that makes the call; its
 * result goes straight back to the caller, who must check it before touching the container again.
 */
#include <windows.h>

#include "QN_DropDownContainerListenerAccu.h"

CQN_DropDownContainerListenerAccu::CQN_DropDownContainerListenerAccu() : m_dwBusyBits(0) {}

CQN_DropDownContainerListenerAccu::~CQN_DropDownContainerListenerAccu() = default;

CQNGoesOn CQN_DropDownContainerListenerAccu::NotifyCommand(CQN_Sender* sender, int command, bool& agreed)
{
    // Set before the loop because listeners can only clear it: answers of true, false, true leave
    // false.
    agreed = true;
    return NotifyEach(MaskCommand, [&](CQN_DropDownContainerListener* listener) {
        if (!listener->qnddclOnCommand(sender, command))
            agreed = false;
        // A refusal is reported through agreed alone, so the return value still speaks only of
        // going on.
        return true;
    });
}

CQNGoesOn CQN_DropDownContainerListenerAccu::NotifyClickHeaderClicked(CQN_Sender* sender, UINT value)
{
    return NotifyEach(MaskClickHeaderClicked, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnClickHeaderClicked(sender, value);
        return true;
    });
}

CQNGoesOn CQN_DropDownContainerListenerAccu::NotifyDialogCharacteristicsInitialized(CQN_Sender* sender,
                                                                                    CQN_BeautyDialog* dialog,
                                                                                    CQNIniFileReader* reader)
{
    return NotifyEach(MaskDialogCharacteristicsInitialized, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnDialogCharacteristicsInitialized(sender, dialog, reader);
        return true;
    });
}

// Handles a single control; a caller looping over the dialog's child windows must check the answer
// after each call.
CQNGoesOn CQN_DropDownContainerListenerAccu::NotifyDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog,
                                                                 int ctrlId)
{
    return NotifyEach(MaskDialogControl, [&](CQN_DropDownContainerListener* listener) {
        listener->qnddclOnDialogControl(sender, dialog, ctrlId);
        return true;
    });
}
