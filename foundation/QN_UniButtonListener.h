// CQN_UniButtonListener: follows a universal button: presses, releases, clicks, hovering, focus,
// movement and background painting, and answers two questions the button asks before acting. Every
// callback gets the button's sender record first; points are in the button's client coordinates.
// Every operation has a harmless default, so a listener overrides only what it needs.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CPoint;
class CDC;
class CRect;
class CWnd;

class CQN_UniButtonListener : public CQN_Listener
{
  public:
    // A WM_KEYDOWN or WM_SYSKEYDOWN about to be translated; non-zero consumes it.
    virtual int qnbPreTranslateKeyDown(CQN_Sender*, MSG*) { return 0; }
    virtual void qnbMouseMove(CQN_Sender*, CPoint*) {}
    virtual void qnbMouseEnter(CQN_Sender*, CPoint*, UINT) {}
    virtual void qnbMouseLeave(CQN_Sender*) {}
    virtual void qnbCaptureReleased(CQN_Sender*) {}
    virtual void qnbLButtonDown(CQN_Sender*, UINT, CPoint*) {}
    // false cancels the press.
    virtual bool qnbPreLButtonDown(CQN_Sender*, UINT, CPoint*) { return true; }
    virtual void qnbLButtonUp(CQN_Sender*, UINT, CPoint*) {}
    virtual void qnbLButtonClicked(CQN_Sender*, UINT, CPoint*) {}
    virtual void qnbLButtonDblClk(CQN_Sender*, UINT, CPoint*) {}
    virtual void qnbRButtonDown(CQN_Sender*, UINT, CPoint*) {}
    virtual void qnbRButtonUp(CQN_Sender*, UINT, CPoint*) {}
    // Before the button paints its background into the DC; the rectangle is the client rectangle.
    virtual void qnbBackgroundDraw(CQN_Sender*, CDC*, const CRect&) {}
    // The window that lost the focus.
    virtual void qnbSetFocus(CQN_Sender*, CWnd*) {}
    // The window that receives the focus.
    virtual void qnbKillFocus(CQN_Sender*, CWnd*) {}
    // After the button window moved to (x, y); non-zero takes over the move.
    virtual int qnbMove(CQN_Sender*, int, int) { return 0; }
};
