// CQN_LabelDlgListener: hears that an in-place label editor has ended. The callback reads the outcome,
// the text and the value given at creation from the editor (CQN_LabelDlg, the sender's object), which
// deletes itself right after the callback: a listener must not keep the pointer.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_LabelDlgListener : public CQN_Listener
{
  public:
    virtual void qnldlgEditClosed(CQN_Sender*) {}
};
