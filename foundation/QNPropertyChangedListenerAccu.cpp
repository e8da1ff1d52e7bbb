/*
 * Sends one kind of event, the change of a value, to the registered listeners. The id goes through
 * as given, so sorting out unknown ids is left to the listeners.
 */
#include <windows.h>

#include "QNPropertyChangedListenerAccu.h"

CQNPropertyChangedListenerAccu::CQNPropertyChangedListenerAccu() : m_dwBusyBits(0) {}

// Starts with no walk marked as running, whatever the source is doing at that moment.
CQNPropertyChangedListenerAccu::CQNPropertyChangedListenerAccu(const CQNPropertyChangedListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusyBits(0)
{
}

CQNPropertyChangedListenerAccu::~CQNPropertyChangedListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQNPropertyChangedListenerAccu& CQNPropertyChangedListenerAccu::operator=(const CQNPropertyChangedListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQNPropertyChangedListenerAccu::NotifyPropertyChanged(CQN_Sender* sender, int propertyId)
{
    return Notify<CQNPropertyChangedListener>(m_dwBusyBits, DWORD(0x1), 0x1, [&](CQNPropertyChangedListener* listener) {
        listener->OnPropertyChanged(sender, propertyId);
        // One listener's handling does not use up the change, so the walk goes on.
        return true;
    });
}
