// CQN_StaticListener: follows a label (CQN_Static): its paints, its text outputs, presses, releases
// and mouse moves. The sender carries the label and an id: the label's CtrlID for the drawing
// callbacks, the window's dialog control id for the mouse callbacks. Points are in the label's
// client coordinates. Every callback has a harmless default.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"
#include "QN_StaticGUIBaseListener.h"

class CDC;
class CPoint;

class CQN_StaticListener : public CQN_Listener
{
  public:
    // After the label was painted, with the DC of its render context: a host may paint over it.
    virtual void qnsBackgroundDraw(CQN_Sender* /*sender*/, CDC* /*dc*/) {}
    // Before each text output of the label's drawer; true means the listener drew the text and the
    // drawer draws nothing (a 3-D shadow and its text are two outputs).
    virtual bool qnsDrawText(CQN_Sender* /*sender*/, const SDrawTextInfo& /*info*/) { return false; }
    virtual void qnsLButtonDown(CQN_Sender* /*sender*/, UINT /*flags*/, CPoint* /*point*/) {}
    virtual void qnsLButtonUp(CQN_Sender* /*sender*/, UINT /*flags*/, CPoint* /*point*/) {}
    // Not while the label is frozen.
    virtual void qnsMouseMove(CQN_Sender* /*sender*/, CPoint* /*point*/) {}
};
