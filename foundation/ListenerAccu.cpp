#include <windows.h>

#include "ListenerAccu.h"

#include "QNGUIExport.h"
#include "QN_Listener.h"

// The one instance the library exports (declared in QN_ListenerAccu.h). Apart from that header, so
// that the instance is defined before anything derives from it.
template class QNGUI_API CListenerAccu<CQN_Listener>;
