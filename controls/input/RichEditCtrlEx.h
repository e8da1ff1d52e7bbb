// CRichEditCtrlEx: a rich edit control of the layer that makes Rich Edit 2.0 available itself. Its
// Create takes the library's own reference on "RICHED20.DLL", loaded from the system folder by its
// full path (never through the search path, so a file of that name beside the host cannot stand in
// for it), even when the host or the layer has loaded the module already.
//
// _AFX_RICHEDITEX_STATE is the process-wide state behind it: the module handle, loaded by the first
// rich edit field that needs it and freed at library unload (defined with the library's other
// process-wide objects, in load order).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>

#include "QNGUIExport.h"

class _AFX_RICHEDITEX_STATE
{
  public:
    // Null until loaded.
    HINSTANCE m_hInstRichEdit20;
};

QNGUI_API extern _AFX_RICHEDITEX_STATE g_afxRichEditStateEx;

class CRichEditCtrlEx : public CRichEditCtrl
{
  public:
    CRichEditCtrlEx();
    ~CRichEditCtrlEx() override;

    // Operations
    // FALSE when the layer's rich edit initialisation fails, when "RICHED20.DLL" cannot be loaded or
    // when the window (class "RichEdit20A", no text) cannot be made.
    using CRichEditCtrl::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    // Sends EM_AUTOURLDETECT with the flag; answers the control's answer.
    LRESULT AutoURLDetect(BOOL enable);

    // Implementation
    // The layer's initialisation and the library's own reference; true when both are there.
    static bool LoadRichEdit20();
};
