/*
 * Passes the drawer's paint, text and icon events to the listeners through the inherited Notify,
 * which gets the busy word, the event's bit, its mask and a lambda making the call. The lambda's
 * result steers the walk: true goes on to the next listener, false ends it. The three events share
 * one busy word but use different bits, so an icon event (0x04) raised inside a text event (0x02)
 * still goes out.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_StaticGUIBaseListenerAccu.h"

CQN_StaticGUIBaseListenerAccu::CQN_StaticGUIBaseListenerAccu() : m_dwGUIBusyBits(0) {}

// Starts at 0 because a bit copied from a source in mid-walk would have no walk here to clear it.
CQN_StaticGUIBaseListenerAccu::CQN_StaticGUIBaseListenerAccu(const CQN_StaticGUIBaseListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwGUIBusyBits(0)
{
}

CQN_StaticGUIBaseListenerAccu::~CQN_StaticGUIBaseListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQN_StaticGUIBaseListenerAccu& CQN_StaticGUIBaseListenerAccu::operator=(const CQN_StaticGUIBaseListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_StaticGUIBaseListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, IQNMemoryRC* rc)
{
    return Notify<CQN_StaticGUIBaseListener>(m_dwGUIBusyBits, DWORD(MaskBackgroundDraw), MaskBackgroundDraw,
                                             [&](CQN_StaticGUIBaseListener* listener) {
                                                 listener->qnsguibBackgroundDraw(sender, rc);
                                                 // The listener's own answer is dropped, so no
                                                 // listener can keep the paint notice from the next.
                                                 return true;
                                             });
}

CQNGoesOn CQN_StaticGUIBaseListenerAccu::NotifyDrawText(CQN_Sender* sender, const SDrawTextInfo& info, bool& drawn)
{
    // Cleared first because the lambda may not run at all, for instance when the busy bit is set;
    // the caller then reads false and draws the text itself.
    drawn = false;
    return Notify<CQN_StaticGUIBaseListener>(m_dwGUIBusyBits, DWORD(MaskDrawText), MaskDrawText,
                                             [&](CQN_StaticGUIBaseListener* listener) {
                                                 drawn = listener->qnsguibDrawText(sender, info);
                                                 return !drawn;
                                             });
}

CQNGoesOn CQN_StaticGUIBaseListenerAccu::NotifyIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon,
                                                        const CRect& rect, bool& drawn)
{
    drawn = false;
    return Notify<CQN_StaticGUIBaseListener>(m_dwGUIBusyBits, DWORD(MaskIconDraw), MaskIconDraw,
                                             [&](CQN_StaticGUIBaseListener* listener) {
                                                 drawn = listener->qnsguibIconDraw(sender, rc, icon, rect);
                                                 return !drawn;
                                             });
}
