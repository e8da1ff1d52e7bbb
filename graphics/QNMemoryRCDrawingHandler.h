// CQNMemoryRCDrawingHandler: the base through which a window (the skinned dialog) composes its
// memory-drawn controls. InitializeDrawingHandler creates the drawing manager; the handler forwards
// registration, composition and mouse actions to it and listens to it (mask 0). The hooks are empty
// here; the window overrides them to answer the activation question and to repaint.
//
// Between BeginControlInitialization and EndControlInitialization the manager's invalidations and
// child paint requests are dropped; the end makes up for them with one whole invalidation.
// Ownership: the manager is shared by copies of the handler and deleted with its last one.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "IQNMemoryRCDrawingHandler.h"
#include "IQNMemoryRCDrawingManager.h"
#include "IQNMemoryRCDrawingManagerListener.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"

class QNGUI_API CQNMemoryRCDrawingHandler : public IQNMemoryRCDrawingHandler, public IQNMemoryRCDrawingManagerListener
{
  public:
    enum : DWORD
    {
        FlagControlInitialization = 0x1,
    };

    CQNMemoryRCDrawingHandler();
    CQNMemoryRCDrawingHandler(const CQNMemoryRCDrawingHandler& other);
    CQNMemoryRCDrawingHandler& operator=(const CQNMemoryRCDrawingHandler& other);
    ~CQNMemoryRCDrawingHandler() override;

    // Overrides
    // IQNMemoryRCDrawingHandler
    bool InitializeDrawingHandler(const MRCDHandlerInitStruct& init) override;
    bool RegisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer) override;
    bool UnregisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer) override;
    IQNMemoryRCDrawer* GetMouseInteractingMemoryRCDrawer() override;
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const override;
    void BeginControlInitialization() override;
    void EndControlInitialization() override;
    bool UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect, IQNMemoryRC::EBltMode mode) override;
    IQNMemoryRCDrawer* InjectMouseEvent(memorydrawing::MouseActionArgs& args) override;
    void OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect) override;
    void OnMemoryRCDrawingHandlerInvalidate() override;
    void OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect) override;

    // IQNMemoryRCDrawingManagerListener
    void qnmrcdmlOnInvalidated(CQN_Sender* sender, const CQNRect<int>& rect) override;
    void qnmrcdmlOnPaintToDeviceContext(CQN_Sender* sender, CDC* dc, const CQNRect<int>& rect) override;
    bool qnmrcdmlOnRCDrawingActivation(CQN_Sender* sender,
                                       memorydrawing::MemoryDrawingActivationDetails& details) override;

    // Attributes
    SmartPointer<IQNMemoryRCDrawingManager> GetDrawingManager() const { return m_spManager; }

  protected:
    // Implementation
    SmartPointer<IQNMemoryRCDrawingManager> m_spManager; // null until initialised
    DWORD m_dwFlags;
};
