// IQNMemoryRCDrawer: a control that draws itself into its own render context and takes part in the
// composite drawing of its dialog (CQNMemoryRCDrawingHandler). The dialog's drawing manager listens to
// the control's CQNMemoryRCDrawerListenerAccu, composes its render context into the dialog's composite
// and hands it the mouse actions that fall on it.
#pragma once
#include <windows.h>

#include "MemoryDrawingArgs.h"
#include "QNPoint.h"

class CDC;
class IQNMemoryRC;

class IQNMemoryRCDrawer
{
  public:
    virtual ~IQNMemoryRCDrawer() = default;
    // Paints the control into rc; with null, into its own render context.
    virtual void DrawToMemoryRC(IQNMemoryRC* rc) = 0;
    virtual bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) = 0;
    virtual void InvalidateMemoryRC(bool invalid) = 0;
    virtual bool IsMemoryRCInvalid() = 0;
    // A mouse action routed to the control by the drawing manager.
    virtual void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) = 0;
    // Whether the composite point falls on the control (its mask lets it through).
    virtual bool IsHitByMouse(const CQNPoint<int>& point) = 0;
    virtual IQNMemoryRC* GetMemoryRC() = 0;
    virtual void HandleMouseAction(memorydrawing::MouseActionArgs& args) = 0;
    virtual void CopyFromCompositeMemoryRC(CDC* dc) = 0;
};
