// Synchronisation: CSyncObject, CCriticalSection and CSingleLock.
#pragma once

#include <afx.h>
#include <afx/CCriticalSection.h>
#include <afx/CSingleLock.h>
#include <afx/CSyncObject.h>
