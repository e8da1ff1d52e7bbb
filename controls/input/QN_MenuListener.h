// CQN_MenuListener: follows the items an owner-drawn menu draws, for hosts that add to an item's
// look (a badge, a colour chip) after the menu has drawn it.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CDC;
class CQN_MenuItem;

class CQN_MenuListener : public CQN_Listener
{
  public:
    // After an item was drawn into the DC; the sender holds the menu and the low 32 bits of its
    // handle.
    virtual void qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT*, CQN_MenuItem*) {}
};
