// CQN_PointFieldListenerAccu: fans a point field's events out to its CQN_PointFieldListeners. A base
// of the field, so listeners register on the field itself with a mask of the bits below (0: all); the
// field has two accumulators, so name this one: field.CQN_PointFieldListenerAccu::registerListener(...).
//
// One busy state guards all ten notifications: while any of them is delivered, a notification of any
// kind raised from a listener reaches nobody, and the two questions then give false. The questions
// ask every listener and give true only when all agree (true without listeners). Every notifier
// answers whether its caller may go on (QNLifeToken.h).
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"
#include "QN_PointFieldListener.h"

class QNGUI_API CQN_PointFieldListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask bits of the events
    enum : long
    {
        MaskLButtonDown = 0x1,
        MaskRButtonDown = 0x2,
        MaskLButtonUp = 0x4,
        MaskChanged = 0x8,
        MaskPointDrawn = 0x10,
        MaskForegroundDraw = 0x20,
        MaskFunctionLayerDraw = 0x40,
        MaskBackgroundDraw = 0x80,
        MaskInspector = 0x100,
        MaskDistributorFunction = 0x200,
    };

    CQN_PointFieldListenerAccu();
    CQN_PointFieldListenerAccu(const CQN_PointFieldListenerAccu& other);
    ~CQN_PointFieldListenerAccu() override;
    CQN_PointFieldListenerAccu& operator=(const CQN_PointFieldListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point);
    virtual CQNGoesOn NotifyRButtonDown(CQN_Sender* sender, UINT flags, CPoint position, long point);
    virtual CQNGoesOn NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint position);
    virtual CQNGoesOn NotifyChanged(CQN_Sender* sender, CPoint position, long point);
    virtual CQNGoesOn NotifyPointDrawn(CQN_Sender* sender, long number, CPoint position, CDC* dc);
    virtual CQNGoesOn NotifyForegroundDraw(CQN_Sender* sender, CDC* dc);
    virtual CQNGoesOn NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc);
    // The questions: agreed is true only when every listener asked agrees (also with none); false
    // when the question was dropped while another notification ran.
    virtual CQNGoesOn NotifyInspector(CQN_Sender* sender, long point, QNPF_VALUE_POINT* proposed, bool& agreed);
    virtual CQNGoesOn NotifyDistributorFunction(CQN_Sender* sender, long point, bool& agreed);
    virtual CQNGoesOn NotifyFunctionLayerDraw(CQN_Sender* sender, CDC* dc);

  protected:
    // Implementation
    // The shared busy state: calls call(listener) for every listener the event's mask selects.
    // Answers whether the caller may go on; `delivered` is false when the event was dropped because
    // another one was being delivered.
    template <class Fn> bool Deliver(long maskBit, Fn&& call, bool* delivered = nullptr)
    {
        if (delivered)
            *delivered = m_bBusy == 0;
        return Notify<CQN_PointFieldListener>(m_bBusy, BYTE(1), maskBit, call);
    }
};
