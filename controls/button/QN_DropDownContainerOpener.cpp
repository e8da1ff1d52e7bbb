#include <windows.h>

#include "QN_DropDownContainerOpener.h"

CQN_DropDownContainerOpener::CQN_DropDownContainerOpener() = default;

CQN_DropDownContainerOpener::~CQN_DropDownContainerOpener() = default;

void CQN_DropDownContainerOpener::NotifyClickHeaderClicked(int ctrlId)
{
    CQN_Sender sender(this, ctrlId);
    NotifyHeaderClicked(&sender, 0);
}

void CQN_DropDownContainerOpener::NotifyClickHeaderMouseOver(int ctrlId)
{
    CQN_Sender sender(this, ctrlId);
    NotifyHeaderMouseOver(&sender, 0);
}
