// CQN_DropDownContainerOpener: what makes a control the click header of a drop-down container: the
// container registers on it (IQN_DropDownContainerOpenerListener) and hears every accepted press and
// every handled mouse move. A base of the universal button; the container itself comes with the skinned
// dialogs. Starts with no listener and no busy bit. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_DropDownContainerOpenerListenerAccu.h"

class QNGUI_API CQN_DropDownContainerOpener : public CQN_DropDownContainerOpenerListenerAccu
{
  public:
    CQN_DropDownContainerOpener();
    ~CQN_DropDownContainerOpener() override;

    // Operations
    // qnddcolOnClickHeaderClicked with a sender of this opener and ctrlId, and 0.
    void NotifyClickHeaderClicked(int ctrlId);
    // qnddcolOnClickHeaderMouseOver likewise.
    void NotifyClickHeaderMouseOver(int ctrlId);
};
