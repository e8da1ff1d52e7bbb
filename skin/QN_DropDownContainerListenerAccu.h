// CQN_DropDownContainerListenerAccu: the host listeners of a drop-down container. Each event has its own
// busy bit, equal to its mask bit. NotifyCommand ANDs the listeners' answers (true when nobody answers).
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
    // *alive (when given) turns false when a listener destroyed the accumulator.
    virtual bool NotifyCommand(CQN_Sender* sender, int command, bool* alive = nullptr);
    virtual void NotifyClickHeaderClicked(CQN_Sender* sender, UINT value);
    virtual void NotifyDialogCharacteristicsInitialized(CQN_Sender* sender, CQN_BeautyDialog* dialog,
                                                        CQNIniFileReader* reader);
    virtual void NotifyDialogControl(CQN_Sender* sender, CQN_BeautyDialog* dialog, int ctrlId);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    // Answers false when a callback destroyed the accumulator.
    template <class Fn> bool NotifyEach(long bit, Fn&& call)
    {
        if ((m_dwBusyBits & DWORD(bit)) != 0 || IsAccuListEmpty())
            return true;
        m_dwBusyBits |= DWORD(bit);
        if (!ForEachListener<CQN_DropDownContainerListener>(bit, call))
            return false;
        m_dwBusyBits &= ~DWORD(bit);
        return true;
    }
};
