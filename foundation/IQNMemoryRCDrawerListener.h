// IQNMemoryRCDrawerListener: how a memory-drawn control talks to the drawing manager of its dialog
// (the manager implements it). Every operation gets the reporting drawer first.
#pragma once
#include <windows.h>

#include "MemoryDrawingArgs.h"
#include "QNRect.h"
#include "QN_Listener.h"

class CDC;
class IQNMemoryRCDrawer;

class IQNMemoryRCDrawerListener : public CQN_Listener
{
  public:
    // Whether memory drawing is active for the drawer; fills the details.
    virtual bool OnRCDrawingActivation(IQNMemoryRCDrawer* drawer,
                                       memorydrawing::MemoryDrawingActivationDetails& details) = 0;
    // The drawer's rectangle in its parent's client coordinates changed; nothing to repaint yet.
    virtual void OnRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect) = 0;
    // The drawer's picture changed; rect is its rectangle now.
    virtual void OnInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect) = 0;
    // The whole control needs repainting (it was shown or hidden).
    virtual void OnRepaint(IQNMemoryRCDrawer* drawer, bool shown) = 0;
    // The drawer leaves memory drawing.
    virtual void OnUnregister(IQNMemoryRCDrawer* drawer) = 0;
    // Paint the drawer's part of the composite into dc.
    virtual void OnPaintToDeviceContext(IQNMemoryRCDrawer* drawer, CDC* dc, const CQNRect<int>& rect) = 0;
    // Route a mouse action to the drawer under its composite point.
    virtual void OnMouseAction(IQNMemoryRCDrawer* drawer, memorydrawing::MouseActionArgs& args) = 0;
};
