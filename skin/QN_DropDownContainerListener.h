// CQN_DropDownContainerListener: what a host hears from a drop-down container (the sender is always the
// container, with id 0): a mapped command of the nested dialog (answering false keeps the popups open),
// a click on the header, the nested dialog's section read from its dialog INI file, and each child
// window of a freshly loaded nested dialog. Every callback has a harmless default.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_BeautyDialog;
class CQNIniFileReader;

class CQN_DropDownContainerListener : public CQN_Listener
{
  public:
    // A command mapped with AddCommand or AddNameTableCtrlAndCommand arrived; false keeps the chain open.
    virtual bool qnddclOnCommand(CQN_Sender* /*sender*/, int /*command*/) { return true; }
    // The header was clicked (drop option 0x2); the value is the header's.
    virtual void qnddclOnClickHeaderClicked(CQN_Sender* /*sender*/, UINT /*value*/) {}
    virtual void qnddclOnDialogCharacteristicsInitialized(CQN_Sender* /*sender*/, CQN_BeautyDialog* /*dialog*/,
                                                          CQNIniFileReader* /*reader*/)
    {
    }
    virtual void qnddclOnDialogControl(CQN_Sender* /*sender*/, CQN_BeautyDialog* /*dialog*/, int /*ctrlId*/) {}
};
