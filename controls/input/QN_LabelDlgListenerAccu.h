// CQN_LabelDlgListenerAccu: fans an in-place label editor's end out to its CQN_LabelDlgListeners. A
// base of the editor, so listeners register on the editor itself (mask bit 1 or 0 for all).
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_LabelDlgListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_LabelDlgListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskEditClosed = 0x1,
    };

    CQN_LabelDlgListenerAccu();
    ~CQN_LabelDlgListenerAccu() override;

    // Operations
    CQNGoesOn NotifyEditClosed(CQN_Sender* sender);
};
