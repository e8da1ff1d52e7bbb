// CQN_EditListener: follows a numeric edit field (CQN_Edit): its changes, texts set on it, focus,
// enabling and the end of its window. Every callback gets the edit's sender record first (the edit
// and its dialog control id). Every operation has an empty default, so a listener overrides only
// what it needs; combo boxes and combined faders implement it to stay in step with their edits.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_EditListener : public CQN_Listener
{
  public:
    // A change notification of the edit, or a change of its text that the platform reported.
    virtual void qneChange(CQN_Sender*) {}
    // A text was set on a numeric edit, or it gained or lost the focus.
    virtual void qneSetText(CQN_Sender*) {}
    virtual void qneSetFocus(CQN_Sender*) {}
    // The window was enabled (non-zero) or disabled.
    virtual void qneEnable(CQN_Sender*, BOOL) {}
    // The window is being destroyed.
    virtual void qneDestroy(CQN_Sender*) {}
    // The edit lost the focus (temporary fields end instead and do not say so).
    virtual void qneKillFocus(CQN_Sender*) {}
};
