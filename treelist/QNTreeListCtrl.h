// CQNTreeListCtrl: the tree-list engine. So far it holds its class-wide scratch text, into which a
// text getter copies the text it hands out; empty after library load and released at unload (it is
// defined with the library's other process-wide objects).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"

class CQNTreeListCtrl
{
  public:
    // Attributes (class-wide)
    static QNGUI_API CString m_strScratchText;
};
