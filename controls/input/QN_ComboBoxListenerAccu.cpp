/*
 * Turns each combo box event into a call on the registered listeners through the shared Notify
 * template. The mask bit of an event also serves as its bit in m_dwBusy, so different events do
 * not block one another. A lambda's result tells Notify whether to go on to the next listener:
 * plain events return true throughout, the two questions return false once a listener has answered
 * yes.
 */
#include <windows.h>

#include "QN_ComboBoxListenerAccu.h"

CQN_ComboBoxListenerAccu::CQN_ComboBoxListenerAccu() = default;
CQN_ComboBoxListenerAccu::~CQN_ComboBoxListenerAccu() = default;

CQNGoesOn CQN_ComboBoxListenerAccu::NotifySelChange(CQN_Sender* sender)
{
    return Notify<CQN_ComboBoxListener>(m_dwBusy, DWORD(MaskSelChange), MaskSelChange, [&](CQN_ComboBoxListener* l) {
        l->qncbSelChange(sender);
        return true;
    });
}

CQNGoesOn CQN_ComboBoxListenerAccu::NotifyCustomMenuCommand(CQN_Sender* sender, UINT command)
{
    return Notify<CQN_ComboBoxListener>(m_dwBusy, DWORD(MaskCustomMenuCommand), MaskCustomMenuCommand,
                                        [&](CQN_ComboBoxListener* l) {
                                            l->qncbCustomMenuCommand(sender, command);
                                            return true;
                                        });
}

CQNGoesOn CQN_ComboBoxListenerAccu::NotifyCreateDropDownButton(CQN_Sender* sender, CWnd* button,
                                                               tagsQNBInitProperties* record, bool& taken)
{
    // Cleared first, so the caller gets a definite no when no listener is called.
    taken = false;
    return Notify<CQN_ComboBoxListener>(m_dwBusy, DWORD(MaskCreateDropDownButton), MaskCreateDropDownButton,
                                        [&](CQN_ComboBoxListener* l) {
                                            taken = l->qncbCreateDropDownButton(sender, button, record);
                                            return !taken;
                                        });
}

CQNGoesOn CQN_ComboBoxListenerAccu::NotifyDropDown(CQN_Sender* sender)
{
    return Notify<CQN_ComboBoxListener>(m_dwBusy, DWORD(MaskDropDown), MaskDropDown, [&](CQN_ComboBoxListener* l) {
        l->qncbDropDown(sender);
        return true;
    });
}

CQNGoesOn CQN_ComboBoxListenerAccu::NotifyGetItemText(CQN_Sender* sender, UINT index, std::string& text, bool& replaced)
{
    replaced = false;
    return Notify<CQN_ComboBoxListener>(m_dwBusy, DWORD(MaskGetItemText), MaskGetItemText,
                                        [&](CQN_ComboBoxListener* l) {
                                            // The text goes by reference from listener to
                                            // listener, so what one writes while answering false
                                            // is what the next one sees.
                                            replaced = l->qncbGetItemText(sender, index, text);
                                            return !replaced;
                                        });
}
