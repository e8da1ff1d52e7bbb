/*
 * Turns each colour wheel event into one walk over the registered CQN_ColorWheelListener objects.
 * The three notifiers share one busy word and differ in the bit and the callback: each hands the
 * word, its bit and the same bit as listener mask to the base's Notify template, and passes the
 * CQNGoesOn answer back to the wheel. Copying takes over the base's part only.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorWheelListenerAccu.h"

CQN_ColorWheelListenerAccu::CQN_ColorWheelListenerAccu() : m_dwWheelBusyBits(0) {}

// A copy starts with no busy bit set: a bit taken over from a walk on the source would have no
// walk here to clear it.
CQN_ColorWheelListenerAccu::CQN_ColorWheelListenerAccu(const CQN_ColorWheelListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwWheelBusyBits(0)
{
}

CQN_ColorWheelListenerAccu::~CQN_ColorWheelListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQN_ColorWheelListenerAccu& CQN_ColorWheelListenerAccu::operator=(const CQN_ColorWheelListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_ColorWheelListenerAccu::NotifyColorChanging(CQN_Sender* sender)
{
    // The callback returns nothing, so the lambda supplies a fixed true.
    return Notify<CQN_ColorWheelListener>(m_dwWheelBusyBits, DWORD(MaskColorChanging), MaskColorChanging,
                                          [&](CQN_ColorWheelListener* listener) {
                                              listener->qncwColorChanging(sender);
                                              return true;
                                          });
}

CQNGoesOn CQN_ColorWheelListenerAccu::NotifyColorChanged(CQN_Sender* sender)
{
    return Notify<CQN_ColorWheelListener>(m_dwWheelBusyBits, DWORD(MaskColorChanged), MaskColorChanged,
                                          [&](CQN_ColorWheelListener* listener) {
                                              listener->qncwColorChanged(sender);
                                              return true;
                                          });
}

CQNGoesOn CQN_ColorWheelListenerAccu::NotifyScaleChanged(CQN_Sender* sender)
{
    return Notify<CQN_ColorWheelListener>(m_dwWheelBusyBits, DWORD(MaskScaleChanged), MaskScaleChanged,
                                          [&](CQN_ColorWheelListener* listener) {
                                              listener->qncwScaleChanged(sender);
                                              return true;
                                          });
}
