// CQN_MenuListenerAccu: fans a menu's events out to its CQN_MenuListeners. A base of the menu, so
// listeners register on the menu itself, with a mask of the bits below (0: all). Each event has a
// busy bit of its own: a listener that makes the menu draw again from inside its callback is not
// called back for that drawing.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_MenuListener.h"

class QNGUI_API CQN_MenuListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskItemDrawn = 0x1,
    };

    CQN_MenuListenerAccu();
    ~CQN_MenuListenerAccu() override;

    // Operations
    CQNGoesOn NotifyItemDrawn(CQN_Sender* sender, CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item);

  private:
    DWORD m_dwBusy = 0;
};
