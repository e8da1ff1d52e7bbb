// CQNMemoryRCDrawerListenerAccu: through it a memory-drawn control reports to its dialog's drawing
// manager (IQNMemoryRCDrawerListener). Each event has its own busy bit, equal to its mask bit, so only
// the re-entry of one and the same event is dropped. Every notifier answers whether its caller may go on
// (QNLifeToken.h). NotifyRCDrawingActivation's `taken` is true at the first listener that answers true
// (asking no further one), and false when none does, when nobody listens or while the question is
// already being asked.
#pragma once
#include <windows.h>

#include "IQNMemoryRCDrawerListener.h"
#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQNMemoryRCDrawerListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the events
    enum : long
    {
        MaskRectChanged = 0x01,
        MaskInvalidated = 0x02,
        MaskRepaint = 0x04,
        MaskMouseAction = 0x08,
        MaskUnregister = 0x10,
        MaskRCDrawingActivation = 0x20,
        MaskPaintToDeviceContext = 0x40,
    };

    CQNMemoryRCDrawerListenerAccu();
    CQNMemoryRCDrawerListenerAccu(const CQNMemoryRCDrawerListenerAccu& other);
    ~CQNMemoryRCDrawerListenerAccu() override;
    CQNMemoryRCDrawerListenerAccu& operator=(const CQNMemoryRCDrawerListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyRCDrawingActivation(IQNMemoryRCDrawer* drawer,
                                                memorydrawing::MemoryDrawingActivationDetails& details, bool& taken);
    virtual CQNGoesOn NotifyRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect);
    virtual CQNGoesOn NotifyInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect);
    virtual CQNGoesOn NotifyRepaint(IQNMemoryRCDrawer* drawer, bool shown);
    virtual CQNGoesOn NotifyUnregister(IQNMemoryRCDrawer* drawer);
    virtual CQNGoesOn NotifyPaintToDeviceContext(IQNMemoryRCDrawer* drawer, CDC* dc, const CQNRect<int>& rect);
    virtual CQNGoesOn NotifyMouseAction(IQNMemoryRCDrawer* drawer, memorydrawing::MouseActionArgs& args);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    template <class Fn> bool NotifyOne(long bit, Fn&& call)
    {
        return Notify<IQNMemoryRCDrawerListener>(m_dwBusyBits, DWORD(bit), bit, call);
    }
};
