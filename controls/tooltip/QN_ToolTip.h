// CQN_ToolTip: the rich tool-tip window. So far it holds its class-wide state, which every tool tip
// shares: the window class it is created with, the base font, the style file and the list of live
// tool tips.
// Ownership: the statics are process-wide objects, built at library load and released at unload in
// the library's fixed order (they are defined with its other process-wide objects). The list does
// not own the tool tips in it: freeing it at unload deletes none of them.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxtempl.h>
#include <afxwin.h>

#include "QNGUIExport.h"
#include "QnPath.h"

class QNGUI_API CQN_ToolTip
{
  public:
    // Attributes (class-wide)
    // The window class of the next tool-tip window; empty means a class is registered for it.
    static CString m_strClassName;
    // The base font of all tool tips; holds no font after load, and one created into it is deleted
    // at unload.
    static CFont m_fntFont;
    // The style file: "Bitmaps\Default\surface.ini" after load.
    static QnOSAL::QnPath m_iniPath;
    // The live tool tips, in construction order.
    static CList<CQN_ToolTip*, CQN_ToolTip*> m_TooltipList;
};
