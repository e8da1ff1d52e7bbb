// CQN_ComboBoxListenerAccu: fans a combo box's events out to its CQN_ComboBoxListeners. A base of
// the combo box, so listeners register on the combo box itself, with a mask of the bits below (0:
// all). Each event has a busy bit of its own: a nested raise of the same event is dropped, other
// events may nest. The two questions stop at the first listener that answers true. Every notifier
// answers whether its caller may go on (QNLifeToken.h).
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"
#include "QN_ComboBoxListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_ComboBoxListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskSelChange = 0x1,
        MaskCustomMenuCommand = 0x2,
        MaskCreateDropDownButton = 0x8,
        MaskDropDown = 0x10,
        MaskGetItemText = 0x20,
    };

    CQN_ComboBoxListenerAccu();
    ~CQN_ComboBoxListenerAccu() override;

    // Operations
    CQNGoesOn NotifySelChange(CQN_Sender* sender);
    CQNGoesOn NotifyCustomMenuCommand(CQN_Sender* sender, UINT command);
    // taken: a listener set the button up.
    CQNGoesOn NotifyCreateDropDownButton(CQN_Sender* sender, CWnd* button, tagsQNBInitProperties* record, bool& taken);
    CQNGoesOn NotifyDropDown(CQN_Sender* sender);
    // replaced: a listener replaced the text.
    CQNGoesOn NotifyGetItemText(CQN_Sender* sender, UINT index, std::string& text, bool& replaced);

  private:
    DWORD m_dwBusy = 0;
};
