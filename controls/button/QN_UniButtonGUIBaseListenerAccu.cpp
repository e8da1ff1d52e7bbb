/*
 * Forwards three paint events of a button drawer to its registered listeners. Each method hands
 * the inherited Notify template the busy word, one enum value used both as busy bit and as
 * listener mask, and a lambda that makes the callback. The methods share the single busy word, yet
 * a walk for one event leaves the bits of the others alone.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_UniButtonGUIBaseListenerAccu.h"

CQN_UniButtonGUIBaseListenerAccu::CQN_UniButtonGUIBaseListenerAccu() : m_dwDrawBusy(0) {}

// A copy starts with no busy bit set, because no walk is running on the new object even if one is
// running on the source.
CQN_UniButtonGUIBaseListenerAccu::CQN_UniButtonGUIBaseListenerAccu(const CQN_UniButtonGUIBaseListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwDrawBusy(0)
{
}

CQN_UniButtonGUIBaseListenerAccu::~CQN_UniButtonGUIBaseListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it.
CQN_UniButtonGUIBaseListenerAccu& CQN_UniButtonGUIBaseListenerAccu::operator=(
    const CQN_UniButtonGUIBaseListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_UniButtonGUIBaseListenerAccu::NotifyBackgroundDraw(CQN_Sender* sender, CDC* dc)
{
    // The lambda reports true whatever the listener did, as the callback has no result to pass on.
    return Notify<CQN_UniButtonGUIBaseListener>(m_dwDrawBusy, DWORD(MaskBackgroundDraw), MaskBackgroundDraw,
                                                [&](CQN_UniButtonGUIBaseListener* listener) {
                                                    listener->qnubguiblOnBackgroundDraw(sender, dc);
                                                    return true;
                                                });
}

CQNGoesOn CQN_UniButtonGUIBaseListenerAccu::NotifyTextDraw(CQN_Sender* sender, CDC* dc, CRect& rect)
{
    // The lambda captures rect by reference, so the caller's own rectangle is passed on rather
    // than a copy made here.
    return Notify<CQN_UniButtonGUIBaseListener>(m_dwDrawBusy, DWORD(MaskTextDraw), MaskTextDraw,
                                                [&](CQN_UniButtonGUIBaseListener* listener) {
                                                    listener->qnubguiblOnTextDraw(sender, dc, rect);
                                                    return true;
                                                });
}

CQNGoesOn CQN_UniButtonGUIBaseListenerAccu::NotifyIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, CRect& rect)
{
    return Notify<CQN_UniButtonGUIBaseListener>(m_dwDrawBusy, DWORD(MaskIconDraw), MaskIconDraw,
                                                [&](CQN_UniButtonGUIBaseListener* listener) {
                                                    listener->qnubguiblOnIconDraw(sender, rc, icon, rect);
                                                    return true;
                                                });
}
