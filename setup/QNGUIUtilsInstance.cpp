// The library's own utilities object. It is the one definition of the process-wide instance, so that
// library load can place it among the other process-wide objects; its construction creates the shared
// objects and its destruction at unload releases them.
#include <windows.h>

#include <afxwin.h>

#include "QNGUIUtils.h"

CQNGUIUtils CQNGUIUtils::m_TheInstance{CQNGUIUtils::ProcessWide{}};
