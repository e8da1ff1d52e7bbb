// IQNMemoryRCDrawingManager: the drawers of one memory-drawn dialog, their composition into the
// dialog's composite and the routing of mouse actions to them. It listens to every registered
// drawer (IQNMemoryRCDrawerListener).
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRC.h"
#include "IQNMemoryRCDrawerListener.h"
#include "MemoryDrawingArgs.h"
#include "QNPoint.h"
#include "QNRect.h"

class IQNMemoryRCDrawer;

class IQNMemoryRCDrawingManager : public IQNMemoryRCDrawerListener
{
  public:
    virtual bool RegisterDrawer(IQNMemoryRCDrawer* drawer) = 0;
    virtual bool UnregisterDrawer(IQNMemoryRCDrawer* drawer) = 0;
    // Always the empty rectangle.
    virtual CQNRect<int> GetInvalidRect() = 0;
    // The drawer that takes mouse input at the composite point; null when none.
    virtual IQNMemoryRCDrawer* GetDrawerAtPoint(const CQNPoint<int>& point) = 0;
    // Routes a mouse action of the dialog to its drawers, with capture by button presses.
    virtual IQNMemoryRCDrawer* InjectMouseAction(memorydrawing::MouseActionArgs& args) = 0;
    // The drawer that took the last mouse move; null when none.
    virtual IQNMemoryRCDrawer* GetMouseInteractingDrawer() = 0;
    // Copies every visible drawer that meets rect into the composite.
    virtual bool UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect, IQNMemoryRC::EBltMode mode) = 0;
};
