#include <windows.h>

#include "QNMemoryRCDrawerListenerAccu.h"

CQNMemoryRCDrawerListenerAccu::CQNMemoryRCDrawerListenerAccu() : m_dwBusyBits(0) {}

CQNMemoryRCDrawerListenerAccu::CQNMemoryRCDrawerListenerAccu(const CQNMemoryRCDrawerListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusyBits(0)
{
}

CQNMemoryRCDrawerListenerAccu::~CQNMemoryRCDrawerListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQNMemoryRCDrawerListenerAccu& CQNMemoryRCDrawerListenerAccu::operator=(const CQNMemoryRCDrawerListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

bool CQNMemoryRCDrawerListenerAccu::NotifyRCDrawingActivation(IQNMemoryRCDrawer* drawer,
                                                              memorydrawing::MemoryDrawingActivationDetails& details)
{
    bool result = false;
    NotifyOne(MaskRCDrawingActivation, [&](IQNMemoryRCDrawerListener* listener) {
        result = listener->OnRCDrawingActivation(drawer, details);
        return !result;
    });
    return result;
}

void CQNMemoryRCDrawerListenerAccu::NotifyRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    NotifyOne(MaskRectChanged, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnRectChanged(drawer, rect);
        return true;
    });
}

void CQNMemoryRCDrawerListenerAccu::NotifyInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    NotifyOne(MaskInvalidated, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnInvalidated(drawer, rect);
        return true;
    });
}

void CQNMemoryRCDrawerListenerAccu::NotifyRepaint(IQNMemoryRCDrawer* drawer, bool shown)
{
    NotifyOne(MaskRepaint, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnRepaint(drawer, shown);
        return true;
    });
}

void CQNMemoryRCDrawerListenerAccu::NotifyUnregister(IQNMemoryRCDrawer* drawer)
{
    NotifyOne(MaskUnregister, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnUnregister(drawer);
        return true;
    });
}

void CQNMemoryRCDrawerListenerAccu::NotifyPaintToDeviceContext(IQNMemoryRCDrawer* drawer, CDC* dc,
                                                               const CQNRect<int>& rect)
{
    NotifyOne(MaskPaintToDeviceContext, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnPaintToDeviceContext(drawer, dc, rect);
        return true;
    });
}

void CQNMemoryRCDrawerListenerAccu::NotifyMouseAction(IQNMemoryRCDrawer* drawer, memorydrawing::MouseActionArgs& args)
{
    NotifyOne(MaskMouseAction, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnMouseAction(drawer, args);
        return true;
    });
}
