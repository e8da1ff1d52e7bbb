// CQN_ComboBoxListenerAccu: fans a combo box's events out to its CQN_ComboBoxListeners. A base of
// the combo box, so listeners register on the combo box itself, with a mask of the bits below (0:
// all). Each event has a busy bit of its own: a nested raise of the same event is dropped, other
// events may nest. The two questions stop at the first listener that answers true.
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
    void NotifySelChange(CQN_Sender* sender);
    void NotifyCustomMenuCommand(CQN_Sender* sender, UINT command);
    // Whether a listener set the button up.
    bool NotifyCreateDropDownButton(CQN_Sender* sender, CWnd* button, tagsQNBInitProperties* record);
    void NotifyDropDown(CQN_Sender* sender);
    // Whether a listener replaced the text.
    bool NotifyGetItemText(CQN_Sender* sender, UINT index, std::string& text);

  private:
    DWORD m_dwBusy = 0;
};
