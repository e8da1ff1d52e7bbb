/*
 * Hands the two icon events to the registered listeners through the base's Notify, each with its
 * own mask bit but both with bit 1 of the same m_dwIconBusy, and returns whether the caller may
 * still touch its object.
 */
#include <windows.h>

#include "QNAnimatedIconControlListenerAccu.h"

CQNAnimatedIconControlListenerAccu::CQNAnimatedIconControlListenerAccu() : m_dwIconBusy(0) {}

CQNAnimatedIconControlListenerAccu::CQNAnimatedIconControlListenerAccu(const CQNAnimatedIconControlListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwIconBusy(0)
{
}

CQNAnimatedIconControlListenerAccu::~CQNAnimatedIconControlListenerAccu() = default;

// The busy flag stays this object's own: it describes walks running on it, not on the source.
CQNAnimatedIconControlListenerAccu& CQNAnimatedIconControlListenerAccu::operator=(
    const CQNAnimatedIconControlListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQNAnimatedIconControlListenerAccu::NotifyGetIconRect(CQN_Sender* sender, RECT* rect, int& result)
{
    // Cleared before the walk, so that the caller reads 0 when no listener is called.
    result = 0;
    return Notify<CQNAnimatedIconControlListener>(m_dwIconBusy, DWORD(1), MaskGetIconRect,
                                                  [&](CQNAnimatedIconControlListener* listener) {
                                                      // A non-zero answer raises result and a zero leaves
                                                      // it as it is: answers 0, 5, 0 give 1. The listeners
                                                      // get the same rect, so a later one can overwrite
                                                      // what an earlier one filled in.
                                                      if (listener->qnaiclGetIconRect(sender, rect) != 0)
                                                          result = 1;
                                                      return true;
                                                  });
}

CQNGoesOn CQNAnimatedIconControlListenerAccu::NotifyIconRectInvalidated(CQN_Sender* sender, const RECT* rect,
                                                                        int reserved)
{
    return Notify<CQNAnimatedIconControlListener>(m_dwIconBusy, DWORD(1), MaskIconRectInvalidated,
                                                  [&](CQNAnimatedIconControlListener* listener) {
                                                      listener->qnaiclIconRectInvalidated(sender, rect, reserved);
                                                      return true;
                                                  });
}
