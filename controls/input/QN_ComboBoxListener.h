// CQN_ComboBoxListener: follows a combo box (CQN_ComboBox): confirmed selections, commands of an
// appended host menu, the drop-down about to open, and two questions: whether a listener sets the
// custom drop-down button up itself, and whether it replaces an item's text before it shows. Every
// callback gets the combo box's sender record first (the combo box and its dialog control id).
// Every operation has a harmless default, so a listener overrides only what it needs.
#pragma once
#include <windows.h>

#include <string>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CWnd;
struct tagsQNBInitProperties;

class CQN_ComboBoxListener : public CQN_Listener
{
  public:
    // A selection was confirmed (chosen in the drop-down, stepped by keys or typed).
    virtual void qncbSelChange(CQN_Sender*) {}
    // A command of the host menu appended to the drop-down.
    virtual void qncbCustomMenuCommand(CQN_Sender*, UINT) {}
    // true: the listener set the custom drop-down button up, and the record is not applied.
    virtual bool qncbCreateDropDownButton(CQN_Sender*, CWnd*, tagsQNBInitProperties*) { return false; }
    // The drop-down is about to be built.
    virtual void qncbDropDown(CQN_Sender*) {}
    // Before an item's text shows (index -1: the face text); true when the text was replaced.
    virtual bool qncbGetItemText(CQN_Sender*, UINT, std::string&) { return false; }
};
