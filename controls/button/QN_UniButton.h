// CQN_UniButton: the skinned universal button. So far it holds the ids of the two window messages
// of list-box drag and drop, registered once at library load (with the library's other process-wide
// objects, where they are defined) and never changed.
// Thread: any; the ids are read only.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class QNGUI_API CQN_UniButton
{
  public:
    // Attributes (class-wide)
    // "MyListBox.DoDrop" and "MyListBox.QueryDrop"; 0 when a message could not be registered.
    static unsigned int regDoDropMsgID;
    static unsigned int regQueryDropMsgID;
};
