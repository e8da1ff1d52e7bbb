// CQN_FaderListener: follows a fader without window messages. Reports of value changes, presses,
// keys and pages, and three questions the fader asks before acting: may a page click move it, did a
// listener consume the wheel, did a listener paint the spring of a spring fader. Every callback gets
// the fader's sender record first (the fader as CWnd* and its dialog control id); values are the
// fader's GetThumbPos(), control ids its getCtrlID(). Every operation has a harmless default, so a
// listener overrides only what it needs. Register on the fader (CQN_FaderListenerAccu) with a mask of
// the MaskXxx bits there, 0 for everything.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CDC;
class CPoint;
class CRect;

class CQN_FaderListener : public CQN_Listener
{
  public:
    // Every notification of a new value (drags, releases, keys, wheel, pages, double clicks,
    // trackbar positioning, SetThumbPos with notify, inertia). horizontal is false when the fader
    // reports with WM_VSCROLL.
    virtual void qnfValueChanged(CQN_Sender*, long /*value*/, bool /*horizontal*/) {}
    virtual void qnfRButtonUp(CQN_Sender*, unsigned /*ctrlId*/, long /*value*/) {}
    virtual void qnfRButtonDown(CQN_Sender*, unsigned /*ctrlId*/, long /*value*/) {}
    // Keys reach listeners only with QNF_INPUT_NOTIFICATION; auto-repeats never do.
    virtual void qnfKeyDown(CQN_Sender*, unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
    virtual void qnfKeyUp(CQN_Sender*, unsigned /*key*/, unsigned /*repeat*/, unsigned /*flags*/) {}
    // code 1: left press, 3: left release.
    virtual void qnfLButtonNotify(CQN_Sender*, unsigned /*code*/, unsigned /*ctrlId*/) {}
    // The spring overlay's opaque painting; true when the listener painted the spring area.
    virtual bool qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect& /*springArea*/) { return false; }
    // Before a page click moves the fader by step (signed); false keeps it where it is.
    virtual bool qnfPageRequest(CQN_Sender*, long /*step*/) { return true; }
    // After every page click, moved or not.
    virtual void qnfPaged(CQN_Sender*, long /*step*/) {}
    // The reflected wheel: delta is the signed wheel delta as a 16-bit word, cursor in screen
    // coordinates. true consumes the wheel (the fader does not step).
    virtual bool qnfMouseWheel(CQN_Sender*, unsigned short /*delta*/, CPoint* /*cursor*/) { return false; }
};
