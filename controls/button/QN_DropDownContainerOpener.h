// CQN_DropDownContainerOpener: what makes a control the click header of a drop-down container: the
// container registers on it (IQN_DropDownContainerOpenerListener) and hears every accepted press and
// every handled mouse move. A base of the universal button; the container itself comes with the skinned
// dialogs. The container places its popup by the header's window rectangle and shows the header pressed
// or released through BM_SETSTATE, both through the two virtuals below, which reach the window when the
// object is one and do nothing otherwise. Starts with no listener and no busy bit.
// Thread: the user-interface thread.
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
    // qnddcolOnClickHeaderClicked with a sender of this opener and ctrlId, and 0; answers whether the
    // caller may go on.
    virtual CQNGoesOn NotifyClickHeaderClicked(int ctrlId);
    // qnddcolOnClickHeaderMouseOver likewise.
    virtual CQNGoesOn NotifyClickHeaderMouseOver(int ctrlId);
    // The header window's rectangle in screen coordinates; *rect is left alone (false) when the object
    // has no window.
    virtual bool GetClickHeaderWindowRect(RECT* rect);
    // Sends (message, wParam, 0) to the header window; 0 when the object has no window.
    virtual LRESULT SendClickHeaderMessage(UINT message, WPARAM wParam);

  private:
    // The window this object is, or null.
    HWND HeaderWindow();
};
