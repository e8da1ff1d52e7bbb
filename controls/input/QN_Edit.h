// CQN_Edit: the skinned numeric edit field. So far it holds its class-wide default colour: the
// system's button-face colour as it was when the library loaded (read once, with the library's other
// process-wide objects, where it is defined; a later change of the system colour is not seen). Every
// edit takes it as the colour of its hatched like-static background brush.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class QNGUI_API CQN_Edit
{
  public:
    // Attributes (class-wide)
    static COLORREF m_crDefaultStaticBkColor;
};
