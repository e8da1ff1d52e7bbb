// The process-wide state of the rich edit fields: the module of Rich Edit 2.0 ("RICHED20.DLL"),
// loaded by the first rich edit field that needs it and freed at library unload when it was loaded.
// The state is one of the library's process-wide objects (defined with the others, in load order).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class _AFX_RICHEDITEX_STATE
{
  public:
    // Null until loaded.
    HINSTANCE m_hInstRichEdit20;
};

QNGUI_API extern _AFX_RICHEDITEX_STATE g_afxRichEditStateEx;
