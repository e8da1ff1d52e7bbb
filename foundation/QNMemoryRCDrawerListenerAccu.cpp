/*
 * Passes a drawer's events on to the registered IQNMemoryRCDrawerListener objects. Each notifier
 * wraps one listener callback in a lambda and gives it, with the event's bit, to NotifyOne, which
 * runs the base class's walk over the listeners. The lambda's answer steers that walk: true goes
 * on to the next listener, false ends it. The walks share m_dwBusyBits, where each event owns a
 * separate bit, so a repaint announced during a rectangle change still goes out.
 */
#include <windows.h>

#include "QNMemoryRCDrawerListenerAccu.h"

CQNMemoryRCDrawerListenerAccu::CQNMemoryRCDrawerListenerAccu() : m_dwBusyBits(0) {}

// No walk is running on a new object, so its bits start at zero even if the source is copied in
// the middle of one.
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

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyRCDrawingActivation(
    IQNMemoryRCDrawer* drawer, memorydrawing::MemoryDrawingActivationDetails& details, bool& taken)
{
    // Set before the walk because the lambda may not run at all, and the caller's variable would
    // then keep its old value.
    taken = false;
    return NotifyOne(MaskRCDrawingActivation, [&](IQNMemoryRCDrawerListener* listener) {
        taken = listener->OnRCDrawingActivation(drawer, details);
        // Ending at the first true also protects the answer: a later listener's false would
        // otherwise overwrite taken.
        return !taken;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyRectChanged(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    // The lambda holds rect by reference, so the caller's rectangle has to stay alive until the
    // walk is over.
    return NotifyOne(MaskRectChanged, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnRectChanged(drawer, rect);
        // OnRectChanged has no say in the walk, so the constant true lets the next listener hear
        // of the change too.
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyInvalidated(IQNMemoryRCDrawer* drawer, const CQNRect<int>& rect)
{
    return NotifyOne(MaskInvalidated, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnInvalidated(drawer, rect);
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyRepaint(IQNMemoryRCDrawer* drawer, bool shown)
{
    return NotifyOne(MaskRepaint, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnRepaint(drawer, shown);
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyUnregister(IQNMemoryRCDrawer* drawer)
{
    return NotifyOne(MaskUnregister, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnUnregister(drawer);
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyPaintToDeviceContext(IQNMemoryRCDrawer* drawer, CDC* dc,
                                                                    const CQNRect<int>& rect)
{
    return NotifyOne(MaskPaintToDeviceContext, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnPaintToDeviceContext(drawer, dc, rect);
        return true;
    });
}

CQNGoesOn CQNMemoryRCDrawerListenerAccu::NotifyMouseAction(IQNMemoryRCDrawer* drawer,
                                                           memorydrawing::MouseActionArgs& args)
{
    return NotifyOne(MaskMouseAction, [&](IQNMemoryRCDrawerListener* listener) {
        listener->OnMouseAction(drawer, args);
        return true;
    });
}
