// CQNAnimatedIconControlListenerAccu: the listeners of an animated icon control. Both events share one
// busy flag of their own; NotifyGetIconRect asks every listener and answers 1 when any answered non-zero.
#pragma once
#include <windows.h>

#include "QNAnimatedIconControlListener.h"
#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQNAnimatedIconControlListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskGetIconRect = 0x1,
        MaskIconRectInvalidated = 0x2,
    };

    CQNAnimatedIconControlListenerAccu();
    CQNAnimatedIconControlListenerAccu(const CQNAnimatedIconControlListenerAccu& other);
    ~CQNAnimatedIconControlListenerAccu() override;
    CQNAnimatedIconControlListenerAccu& operator=(const CQNAnimatedIconControlListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyGetIconRect(CQN_Sender* sender, RECT* rect, int& result);
    virtual CQNGoesOn NotifyIconRectInvalidated(CQN_Sender* sender, const RECT* rect, int reserved);

  protected:
    // Implementation
    DWORD m_dwIconBusy;
};
