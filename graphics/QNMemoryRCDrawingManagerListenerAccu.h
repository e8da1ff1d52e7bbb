// CQNMemoryRCDrawingManagerListenerAccu: through it the drawing manager tells its handler. Each event
// has its own busy bit, equal to its mask bit, so only the re-entry of one and the same event is
// dropped. Every notifier answers whether its caller may go on (QNLifeToken.h);
// NotifyRCDrawingActivation's `taken` is true at the first listener that answers true.
#pragma once
#include <windows.h>

#include "IQNMemoryRCDrawingManagerListener.h"
#include "QNGUIExport.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQNMemoryRCDrawingManagerListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the events
    enum : long
    {
        MaskInvalidated = 0x1,
        MaskRCDrawingActivation = 0x2,
        MaskPaintToDeviceContext = 0x4,
    };

    CQNMemoryRCDrawingManagerListenerAccu();
    ~CQNMemoryRCDrawingManagerListenerAccu() override;

    // Operations
    virtual CQNGoesOn NotifyInvalidated(CQN_Sender* sender, const CQNRect<int>& rect);
    virtual CQNGoesOn NotifyRCDrawingActivation(CQN_Sender* sender,
                                                memorydrawing::MemoryDrawingActivationDetails& details, bool& taken);
    virtual CQNGoesOn NotifyPaintToDeviceContext(CQN_Sender* sender, CDC* dc, const CQNRect<int>& rect);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    template <class Fn> bool NotifyOne(long bit, Fn&& call)
    {
        return Notify<IQNMemoryRCDrawingManagerListener>(m_dwBusyBits, DWORD(bit), bit, call);
    }
};
