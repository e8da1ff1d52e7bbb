// CQN_PointFieldListener: follows a point field (CQN_PointField): presses, releases and changes of
// its points, its drawing stages, and two questions asked of every drag step. The sender carries the
// field and its dialog control id; positions are client coordinates (the right press gives the
// point's screen position). Every callback has a harmless default.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNPointFieldTypes.h"
#include "QN_Listener.h"
#include "QN_Sender.h"

class CQN_PointFieldListener : public CQN_Listener
{
  public:
    // point: the index hit, -1 for none.
    virtual void qnpfLButtonDown(CQN_Sender* /*sender*/, UINT /*flags*/, CPoint /*position*/, long /*point*/) {}
    virtual void qnpfRButtonDown(CQN_Sender* /*sender*/, UINT /*flags*/, CPoint /*position*/, long /*point*/) {}
    virtual void qnpfLButtonUp(CQN_Sender* /*sender*/, UINT /*flags*/, CPoint /*position*/) {}
    virtual void qnpfChanged(CQN_Sender* /*sender*/, CPoint /*position*/, long /*point*/) {}
    // Drawing stages, with the field's memory DC.
    virtual void qnpfPointDrawn(CQN_Sender* /*sender*/, long /*number*/, CPoint /*position*/, CDC* /*dc*/) {}
    virtual void qnpfForegroundDraw(CQN_Sender* /*sender*/, CDC* /*dc*/) {}
    virtual void qnpfBackgroundDraw(CQN_Sender* /*sender*/, CDC* /*dc*/) {}
    // A drag step proposes a value, which the listener may change; false refuses the step.
    virtual bool qnpfInspector(CQN_Sender* /*sender*/, long /*point*/, QNPF_VALUE_POINT* /*proposed*/) { return true; }
    // Told of drag steps; the answer is not used.
    virtual bool qnpfDistributorFunction(CQN_Sender* /*sender*/, long /*point*/) { return true; }
    virtual void qnpfFunctionLayerDraw(CQN_Sender* /*sender*/, CDC* /*dc*/) {}
};
