/*
 * Delivers a click header's two events, a click and the mouse moving over it, to the registered
 * containers. Each notifier hands its own bit to Notify, so a mouse-over raised inside a click
 * callback still goes out, while a click raised there returns true at once and reaches nobody. The
 * list, the masks and the walk come from the base class.
 */
#include <windows.h>

#include "QN_DropDownContainerOpenerListenerAccu.h"

CQN_DropDownContainerOpenerListenerAccu::CQN_DropDownContainerOpenerListenerAccu() : m_dwBusyBits(0) {}

// Watches taken on the source keep following the source; whoever holds the copy calls WatchLife on
// it.
CQN_DropDownContainerOpenerListenerAccu::CQN_DropDownContainerOpenerListenerAccu(
    const CQN_DropDownContainerOpenerListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusyBits(0)
{
}

CQN_DropDownContainerOpenerListenerAccu::~CQN_DropDownContainerOpenerListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQN_DropDownContainerOpenerListenerAccu& CQN_DropDownContainerOpenerListenerAccu::operator=(
    const CQN_DropDownContainerOpenerListenerAccu& other)
{
    // The base tests for self-assignment, so no test is needed here.
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_DropDownContainerOpenerListenerAccu::NotifyHeaderClicked(CQN_Sender* sender, UINT param)
{
    // A listener with mask 0x2 is skipped, since 0x2 & 0x1 is 0; masks 0 and 0x3 both get the
    // click.
    return Notify<IQN_DropDownContainerOpenerListener>(m_dwBusyBits, DWORD(MaskHeaderClicked), MaskHeaderClicked,
                                                       [&](IQN_DropDownContainerOpenerListener* listener) {
                                                           listener->qnddcolOnClickHeaderClicked(sender, param);
                                                           return true;
                                                       });
}

CQNGoesOn CQN_DropDownContainerOpenerListenerAccu::NotifyHeaderMouseOver(CQN_Sender* sender, UINT param)
{
    return Notify<IQN_DropDownContainerOpenerListener>(m_dwBusyBits, DWORD(MaskHeaderMouseOver), MaskHeaderMouseOver,
                                                       [&](IQN_DropDownContainerOpenerListener* listener) {
                                                           listener->qnddcolOnClickHeaderMouseOver(sender, param);
                                                           return true;
                                                       });
}
