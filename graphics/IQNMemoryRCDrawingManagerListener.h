// IQNMemoryRCDrawingManagerListener: how the drawing manager asks its handler (the dialog) to repaint,
// to paint a child's part of the composite, and whether memory drawing is active. The sender is the
// manager.
#pragma once
#include <windows.h>

#include "MemoryDrawingArgs.h"
#include "QNRect.h"
#include "QN_Listener.h"
#include "QN_Sender.h"

class CDC;

class IQNMemoryRCDrawingManagerListener : public CQN_Listener
{
  public:
    virtual void qnmrcdmlOnInvalidated(CQN_Sender* sender, const CQNRect<int>& rect) = 0;
    virtual void qnmrcdmlOnPaintToDeviceContext(CQN_Sender* sender, CDC* dc, const CQNRect<int>& rect) = 0;
    virtual bool qnmrcdmlOnRCDrawingActivation(CQN_Sender* sender,
                                               memorydrawing::MemoryDrawingActivationDetails& details) = 0;
};
