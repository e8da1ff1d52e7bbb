// CQN_ColorFrameListenerAccu: fans a framed panel's caption clicks out to its CQN_ColorFrameListeners.
// A base of CQN_ColorFrame; listeners register on the panel with mask 0 or MaskCaptionClicked. A
// listener's click handling that clicks the caption again is not told again.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ColorFrameListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_ColorFrameListenerAccu : public CQN_ListenerAccu
{
  public:
    enum : long
    {
        MaskCaptionClicked = 0x1,
    };

    CQN_ColorFrameListenerAccu();
    CQN_ColorFrameListenerAccu(const CQN_ColorFrameListenerAccu& other);
    ~CQN_ColorFrameListenerAccu() override;
    CQN_ColorFrameListenerAccu& operator=(const CQN_ColorFrameListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyCaptionClicked(CQN_Sender* sender);
};
