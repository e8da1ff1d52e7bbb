/*
 * Keeps the listeners' masks in a vector beside the inherited list, matched by pointer in a linear
 * search. The walk in the header looks a mask up just before it calls that listener, so a mask
 * changed by a callback already counts for the listeners after it.
 */
#include <windows.h>

#include "QN_ListenerAccu.h"

CQN_ListenerAccu::CQN_ListenerAccu() : m_bBusy(0) {}

CQN_ListenerAccu::CQN_ListenerAccu(const CQN_ListenerAccu& other)
    : CListenerAccu<CQN_Listener>(other), m_bBusy(0), m_messageMasks(other.m_messageMasks)
{
}

CQN_ListenerAccu::~CQN_ListenerAccu() = default;

CQN_ListenerAccu& CQN_ListenerAccu::operator=(const CQN_ListenerAccu& other)
{
    if (&other == this)
        return *this;
    CListenerAccu<CQN_Listener>::operator=(other);
    m_messageMasks = other.m_messageMasks;
    return *this;
}

void CQN_ListenerAccu::registerListener(CQN_Listener* listener, long mask)
{
    if (!listener)
        return;
    // Mask first: should storing it throw, the listener is not left registered with every event
    // selected.
    setMessageMask(listener, mask);
    RegisterListener(listener);
}

void CQN_ListenerAccu::unregisterListener(CQN_Listener* listener)
{
    if (!listener)
        return;
    UnregisterListener(listener);
}

void CQN_ListenerAccu::setMessageMask(CQN_Listener* listener, long mask)
{
    if (!listener)
        return;
    // Searching before the zero test lets 0 overwrite a mask left by an earlier registration, say
    // 0x4.
    for (SMessageMask& entry : m_messageMasks)
    {
        if (entry.listener == listener)
        {
            entry.mask = mask;
            return;
        }
    }
    // A missing entry already reads as 0.
    if (mask != 0)
        m_messageMasks.push_back({listener, mask});
}

long CQN_ListenerAccu::getMessageMask(CQN_Listener* listener) const
{
    if (!listener)
        return 0;
    for (const SMessageMask& entry : m_messageMasks)
    {
        if (entry.listener == listener)
            return entry.mask;
    }
    return 0;
}
