// CQN_StaticListenerAccu: fans a label's events out to its CQN_StaticListeners. A base of the label, so
// listeners register on the label itself with a mask of the bits below (0: all); the label has
// several accumulators, so name this one: label.CQN_StaticListenerAccu::registerListener(...).
//
// Busy rules: the paint, text, press and release notifications each have a busy bit (the mask bit)
// that drops the same notification raised from inside a listener; a mouse move is sent only while no
// notification of the label runs at all (a move raised inside a press, or inside a move, reaches
// nobody), and while it runs the paint notice is dropped.
// Every notifier answers whether its caller may go on (QNLifeToken.h); NotifyDrawText's `drawn` is true
// at the first listener that answers true, which ends the walk.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_StaticListener.h"

class QNGUI_API CQN_StaticListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskBackgroundDraw = 0x01,
        MaskDrawText = 0x02,
        MaskLButtonDown = 0x04,
        MaskLButtonUp = 0x08,
        MaskMouseMove = 0x10,
    };

    CQN_StaticListenerAccu();
    CQN_StaticListenerAccu(const CQN_StaticListenerAccu& other);
    ~CQN_StaticListenerAccu() override;
    CQN_StaticListenerAccu& operator=(const CQN_StaticListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc);
    virtual CQNGoesOn NotifyDrawText(CQN_Sender* sender, const SDrawTextInfo& info, bool& drawn);
    virtual CQNGoesOn NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyMouseMove(CQN_Sender* sender, CPoint* point);

  protected:
    // Implementation
    DWORD m_dwStaticBusyBits; // one bit per event; the whole word is 1 while a mouse move runs
};
