/*
 * Passes the label's paint, text, press, release and mouse move events to the registered
 * listeners, each through the inherited Notify with a lambda that makes the call. Four events are
 * guarded by their own bit in m_dwStaticBusyBits; the mouse move tests the whole word instead.
 * Only the text event lets a listener end the walk, by claiming the output.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_StaticListenerAccu.h"

CQN_StaticListenerAccu::CQN_StaticListenerAccu() : m_dwStaticBusyBits(0) {}

// The copy begins with no event marked as running, even when the source is copied from inside one
// of its own callbacks.
CQN_StaticListenerAccu::CQN_StaticListenerAccu(const CQN_StaticListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwStaticBusyBits(0)
{
}

CQN_StaticListenerAccu::~CQN_StaticListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQN_StaticListenerAccu& CQN_StaticListenerAccu::operator=(const CQN_StaticListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_StaticListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc)
{
    return Notify<CQN_StaticListener>(m_dwStaticBusyBits, DWORD(MaskBackgroundDraw), MaskBackgroundDraw,
                                      [&](CQN_StaticListener* listener) {
                                          listener->qnsBackgroundDraw(sender, dc);
                                          return true;
                                      });
}

CQNGoesOn CQN_StaticListenerAccu::NotifyDrawText(CQN_Sender* sender, const SDrawTextInfo& info, bool& drawn)
{
    // A nested text event reaches nobody, so without this the caller could read a leftover true
    // and leave the text undrawn.
    drawn = false;
    return Notify<CQN_StaticListener>(m_dwStaticBusyBits, DWORD(MaskDrawText), MaskDrawText,
                                      [&](CQN_StaticListener* listener) {
                                          drawn = listener->qnsDrawText(sender, info);
                                          // The first listener that drew the text ends the walk,
                                          // so the same output isn't drawn twice.
                                          return !drawn;
                                      });
}

CQNGoesOn CQN_StaticListenerAccu::NotifyLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point)
{
    return Notify<CQN_StaticListener>(m_dwStaticBusyBits, DWORD(MaskLButtonDown), MaskLButtonDown,
                                      [&](CQN_StaticListener* listener) {
                                          listener->qnsLButtonDown(sender, flags, point);
                                          return true;
                                      });
}

CQNGoesOn CQN_StaticListenerAccu::NotifyLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    // Uses bit 0x08, not the press's 0x04, so a release raised while a press listener is still
    // running is delivered.
    return Notify<CQN_StaticListener>(m_dwStaticBusyBits, DWORD(MaskLButtonUp), MaskLButtonUp,
                                      [&](CQN_StaticListener* listener) {
                                          listener->qnsLButtonUp(sender, flags, point);
                                          return true;
                                      });
}

// Sent only while no notification of the label runs at all. The word is 1 while it runs, which is
// also the paint notice's busy bit.
CQNGoesOn CQN_StaticListenerAccu::NotifyMouseMove(CQN_Sender* sender, CPoint* point)
{
    // With a press running the word is 0x04, so the move is dropped. The answer is still true:
    // nobody was called, so the caller may go on.
    if (m_dwStaticBusyBits != 0)
        return true;
    // The busy bit (1) and the listener mask (0x10) differ on purpose here: listeners are still
    // chosen by MaskMouseMove.
    return Notify<CQN_StaticListener>(m_dwStaticBusyBits, DWORD(1), MaskMouseMove, [&](CQN_StaticListener* listener) {
        listener->qnsMouseMove(sender, point);
        return true;
    });
}
