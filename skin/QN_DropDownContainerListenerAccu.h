// CQN_DropDownContainerListenerAccu: the host listeners of a drop-down container. Each event has its own
// busy bit, equal to its mask bit. Every notifier answers whether its caller may go on (QNLifeToken.h);
// NotifyCommand's `agreed` ANDs the listeners' answers (true when nobody answers).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_DropDownContainerListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_DropDownContainerListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the events
    enum : long
    {
        MaskClickHeaderClicked = 0x1,
        MaskCommand = 0x2,
        MaskDialogCharacteristicsInitialized = 0x4,
        MaskDialogControl = 0x8,
    };

    CQN_DropDownContainerListenerAccu();
    ~CQN_DropDownContainerListenerAccu() override;

    // Operations
    virtual CQNGoesOn NotifyCommand(CQN_Sender* sender, int command, bool& agreed);
    virtual CQNGoesOn NotifyClickHeaderClicked(CQN_Sender* sender, UINT value);
    virtual CQNGoesOn NotifyDialogCharacteristicsInitialized(CQN_Sender* sender, CQN_BeautyDialog* dialog,
                                                             CQNIniFileReader* reader);
    virtual CQNGoesOn NotifyDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog, int ctrlId);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    template <class Fn> bool NotifyEach(long bit, Fn&& call)
    {
        return Notify<CQN_DropDownContainerListener>(m_dwBusyBits, DWORD(bit), bit, call);
    }
};
