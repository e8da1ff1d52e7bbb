// IQNMemoryRCDrawingHandler: a window (the skinned dialog) that composes memory-drawn controls into one
// composite render context. The hooks (IsMemoryRCDrawingActivated, OnMemoryRCDrawingHandler...) are
// what the window overrides to answer and to repaint.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRC.h"
#include "MemoryDrawingArgs.h"
#include "QNRect.h"

class CDC;
class IQNMemoryRCDrawer;

struct MRCDHandlerInitStruct
{
    enum : DWORD
    {
        FlagReverseOrder = 0x1, // later-registered drawers lie below earlier ones
    };
    DWORD dwFlags;
};

class IQNMemoryRCDrawingHandler
{
  public:
    virtual ~IQNMemoryRCDrawingHandler() = default;
    virtual bool InitializeDrawingHandler(const MRCDHandlerInitStruct& init) = 0;
    virtual bool RegisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer) = 0;
    virtual bool UnregisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer) = 0;
    virtual IQNMemoryRCDrawer* GetMouseInteractingMemoryRCDrawer() = 0;
    virtual bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const = 0;
    virtual void BeginControlInitialization() = 0;
    virtual void EndControlInitialization() = 0;
    virtual bool UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect, IQNMemoryRC::EBltMode mode) = 0;
    virtual IQNMemoryRCDrawer* InjectMouseEvent(memorydrawing::MouseActionArgs& args) = 0;
    virtual void OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect) = 0;
    virtual void OnMemoryRCDrawingHandlerInvalidate() = 0;
    virtual void OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect) = 0;
};
