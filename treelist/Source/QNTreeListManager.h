// QNTreeListManager: the element pools of one text length, shared by every tree-list control that
// uses that length. So far it holds the registry of managers: one per text length, each held once
// by the registry from its creation until the library unloads. The registry is empty after load and
// freed at unload (it is defined with the library's other process-wide objects).
// Thread: the user-interface thread only; nothing is locked.
#pragma once
#include <windows.h>

#include <map>

#include "QNGUIExport.h"
#include "SmartPointer.h"

class QNTreeListManager
{
  public:
    // Attributes (class-wide)
    // The managers by text length.
    static QNGUI_API std::map<int, SmartPointer<QNTreeListManager>> m_mapManagers;
};
