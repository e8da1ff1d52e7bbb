// CIQN_PointFieldInterface: the host's hooks into a point field (CQN_PointField), given to the
// field's constructor; the host derives from it and overrides what it needs. The field calls the
// hooks before its listeners: the drawing stages with the field's memory DC, the input events with
// client positions (the right press with the point's screen position), and two questions asked of
// every drag step. The host owns the object and keeps it alive as long as the field.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"
#include "QNPointFieldTypes.h"

class QNGUI_API CIQN_PointFieldInterface
{
  public:
    CIQN_PointFieldInterface(const CIQN_PointFieldInterface& other);
    CIQN_PointFieldInterface& operator=(const CIQN_PointFieldInterface& other);
    virtual ~CIQN_PointFieldInterface();

    // Overrides
    // Drawing stages (userData: the field's user data).
    virtual void pointFieldForegroundDraw(CDC* dc);
    virtual void pointFieldFunctionLayerDraw(void* userData, CDC* dc);
    virtual void pointFieldBackgroundDraw(void* userData, CDC* dc);
    // After each point was drawn at position.
    virtual void pointFieldPointDrawn(long number, CPoint position, CDC* dc);
    // A drag step proposes a value, which the hook may change; false refuses the step.
    virtual bool pointFieldInspector(long point, A_POINT* proposed);
    // Told of drag phases; the answer is not used.
    virtual bool pointFieldDistributorFunction(long point);
    virtual void pointFieldLButtonDown(UINT flags, CPoint position, int point);
    virtual void pointFieldRButtonDown(UINT flags, CPoint position, int point);
    virtual void pointFieldLButtonUp(UINT flags, CPoint position);
    // Not called: a joystick press calls pointFieldLButtonDown.
    virtual void pointFieldJoyButton1Down(CPoint position, int point);
    virtual void pointFieldChanged(CPoint position, long point);

  protected:
    CIQN_PointFieldInterface();
};
