/*
 * Counts the living instances with interlocked operations to allow only one at a time.
 */
#include <windows.h>

#include "QNTimerObject.h"

#include "QNTextException.h"

volatile LONG CQNTimerObject::s_nInstances = 0;

CQNTimerObject::CQNTimerObject()
{
    if (InterlockedIncrement(&s_nInstances) > 1)
    {
        // A constructor that throws gets no destructor call, so the count is taken back here.
        InterlockedDecrement(&s_nInstances);
        throw CQNTextException("CQNTimerObject::CQNTimerObject (): More than one instance requested. \n");
    }
}

CQNTimerObject::~CQNTimerObject()
{
    InterlockedDecrement(&s_nInstances);
}
