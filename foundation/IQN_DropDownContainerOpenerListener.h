// IQN_DropDownContainerOpenerListener: how the click header of a drop-down container (a button) tells
// the container that it was clicked or hovered.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class IQN_DropDownContainerOpenerListener : public CQN_Listener
{
  public:
    virtual void qnddcolOnClickHeaderClicked(CQN_Sender* sender, UINT param) = 0;
    virtual void qnddcolOnClickHeaderMouseOver(CQN_Sender* sender, UINT param) = 0;
};
