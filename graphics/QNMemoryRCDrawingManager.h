// CQNMemoryRCDrawingManager: the drawers of one memory-drawn dialog in registration order. It composes
// their render contexts into the dialog's composite, answers which drawer lies under a point (later
// walked drawers lie above earlier ones: registration order, or its reverse) and routes mouse actions
// with hover and capture.
//
// Listens to every registered drawer's CQNMemoryRCDrawerListenerAccu and tells its own listeners (the
// handler, IQNMemoryRCDrawingManagerListener) to invalidate, to paint a child and whether memory
// drawing is active; it is always the sender. Drawers are not owned: a drawer leaves by
// UnregisterDrawer (also through its unregister notification) and the manager then stops listening
// to it. A drawer may unregister itself, or destroy the dialog and with it the manager, from inside
// any call the manager makes to it.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <vector>

#include "IQNMemoryRCDrawingManager.h"
#include "QNGUIExport.h"
#include "QNMemoryRCDrawingManagerListenerAccu.h"
#include "SmartPointer.h"

class CQNMemoryRCDrawerListenerAccu;
class IQNMemoryRCDrawerControl;

class QNGUI_API CQNMemoryRCDrawingManager : public IQNMemoryRCDrawingManager,
                                            public CQNMemoryRCDrawingManagerListenerAccu
{
  public:
    explicit CQNMemoryRCDrawingManager(bool reverseOrder = false);
    CQNMemoryRCDrawingManager(const CQNMemoryRCDrawingManager&) = delete;
    CQNMemoryRCDrawingManager& operator=(const CQNMemoryRCDrawingManager&) = delete;
    ~CQNMemoryRCDrawingManager() override;

    // Overrides
    // IQNMemoryRCDrawerListener: the drawers' reports
    bool OnRCDrawingActivation(IQNMemoryRCDrawer* drawer,
                               memorydrawing::MemoryDrawingActivationDetails& details) override;
    void OnRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect) override;
    void OnInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect) override;
    void OnRepaint(IQNMemoryRCDrawer* drawer, bool shown) override;
    void OnUnregister(IQNMemoryRCDrawer* drawer) override;
    void OnPaintToDeviceContext(IQNMemoryRCDrawer* drawer, CDC* dc, const CQNRect<int>& rect) override;
    void OnMouseAction(IQNMemoryRCDrawer* drawer, memorydrawing::MouseActionArgs& args) override;

    // IQNMemoryRCDrawingManager
    bool RegisterDrawer(IQNMemoryRCDrawer* drawer) override;
    bool UnregisterDrawer(IQNMemoryRCDrawer* drawer) override;
    CQNRect<int> GetInvalidRect() override;
    IQNMemoryRCDrawer* GetDrawerAtPoint(const CQNPoint<int>& point) override;
    IQNMemoryRCDrawer* InjectMouseAction(memorydrawing::MouseActionArgs& args) override;
    IQNMemoryRCDrawer* GetMouseInteractingDrawer() override;
    bool UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect, IQNMemoryRC::EBltMode mode) override;

  private:
    struct SEntry
    {
        IQNMemoryRCDrawer* drawer;           // null once unregistered
        CQNMemoryRCDrawerListenerAccu* accu; // where the manager listens; null when the drawer has none
        CQNRect<int> rect;                   // last reported, empty at registration
    };
    struct SDrawerList
    {
        std::vector<SmartPointer<SEntry>> entries; // registration order
        IQNMemoryRCDrawer* hover = nullptr;
        IQNMemoryRCDrawer* captured = nullptr;
        bool reverseOrder = false;
        bool managerGone = false; // set by the destructor for walks still running
    };
    using DrawerListPtr = SmartPointer<SDrawerList>;

    // The entries in walking order, as a copy that survives changes made by the drawers.
    std::vector<SmartPointer<SEntry>> WalkingOrder() const;
    SmartPointer<SEntry> FindEntry(IQNMemoryRCDrawer* drawer) const;
    bool IsRegistered(IQNMemoryRCDrawer* drawer) const;
    static IQNMemoryRCDrawerControl* AsControl(IQNMemoryRCDrawer* drawer);
    IQNMemoryRCDrawer* RouteMouseAction(memorydrawing::MouseActionArgs& args, bool allowCapture);
    // The activation question, asked of the manager's listeners; `activated` tells their answer.
    CQNGoesOn AskActivation(memorydrawing::MemoryDrawingActivationDetails& details, bool& activated);
    // GetDrawerAtPoint, answering whether the caller may go on; `hit` is the drawer on top there.
    CQNGoesOn DrawerAtPoint(const CQNPoint<int>& point, IQNMemoryRCDrawer*& hit);

    DrawerListPtr m_spList;
};
