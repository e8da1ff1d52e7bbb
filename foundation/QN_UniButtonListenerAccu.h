// CQN_UniButtonListenerAccu: fans a universal button's events out to its CQN_UniButtonListeners. A base
// of the button, so listeners register on the button itself, with a mask of the bits below (0: all).
//
// All sixteen events share one busy flag: while any notification of a button runs, every further
// notification of the same button (a listener pressing or moving the button from inside a callback)
// is dropped and gives its default. Every notifier answers whether its caller may go on
// (QNLifeToken.h); results come through the last argument: NotifyPreTranslateKeyDown and NotifyMove
// give 1 when any called listener answered non-zero (all are called); NotifyPreLButtonDown gives false
// at the first listener that refuses, asking no further listener, and true otherwise.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_UniButtonListener.h"

class QNGUI_API CQN_UniButtonListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskPreTranslateKeyDown = 0x1,
        MaskLButtonDown = 0x2,
        MaskLButtonUp = 0x4,
        MaskLButtonDblClk = 0x8,
        MaskMove = 0x10,
        MaskRButtonDown = 0x20,
        MaskLButtonClicked = 0x40,
        MaskBackgroundDraw = 0x80,
        MaskMouseMove = 0x100,
        MaskPreLButtonDown = 0x200,
        MaskRButtonUp = 0x400,
        MaskMouseLeave = 0x800,
        MaskSetFocus = 0x1000,
        MaskKillFocus = 0x2000,
        MaskMouseEnter = 0x4000,
        MaskCaptureReleased = 0x8000,
    };

    CQN_UniButtonListenerAccu();
    CQN_UniButtonListenerAccu(const CQN_UniButtonListenerAccu& other);
    ~CQN_UniButtonListenerAccu() override;
    CQN_UniButtonListenerAccu& operator=(const CQN_UniButtonListenerAccu& other) = default;

    // Operations
    virtual CQNGoesOn NotifyPreTranslateKeyDown(CQN_Sender* sender, MSG* msg, int& result);
    virtual CQNGoesOn NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyLButtonDblClk(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyMove(CQN_Sender* sender, int x, int y, int& result);
    virtual CQNGoesOn NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyRButtonUp(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyLButtonClicked(CQN_Sender* sender, UINT flags, CPoint* point);
    virtual CQNGoesOn NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc, const CRect& rect);
    virtual CQNGoesOn NotifyMouseMove(CQN_Sender* sender, CPoint* point);
    virtual CQNGoesOn NotifyMouseEnter(CQN_Sender* sender, CPoint* point, UINT flags);
    virtual CQNGoesOn NotifyMouseLeave(CQN_Sender* sender);
    virtual CQNGoesOn NotifyCaptureReleased(CQN_Sender* sender);
    virtual CQNGoesOn NotifyPreLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point, bool& result);
    virtual CQNGoesOn NotifySetFocus(CQN_Sender* sender, CWnd* oldWnd);
    virtual CQNGoesOn NotifyKillFocus(CQN_Sender* sender, CWnd* newWnd);

  private:
    template <class Fn> bool NotifyAll(long maskBit, Fn&& call)
    {
        return Notify<CQN_UniButtonListener>(m_bBusy, BYTE(1), maskBit, call);
    }
};
