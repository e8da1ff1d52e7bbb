// The library's exported set-up functions and its library-wide settings: the default charset and
// font description, the glass-frame and tool-tip switches. A host calls QNGUI_InitQNGUILibrary once
// (optionally) after load; the tuning calls may come at any time and act from then on.
// Thread: the host's user-interface thread only; nothing here is locked.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class CDialog;
class CSize;
class CWnd;

// The charset of every font the library reads or builds without one (DEFAULT_CHARSET at load).
extern QNGUI_API BYTE g_DefaultCharSet;
// Face "Arial", height 10, weight 400, ANTIALIASED_QUALITY; its charset is the initialisation's.
extern QNGUI_API LOGFONTA g_DefaultLogFont;
// Designer dialogs adapt to the glass window frame; set by the initialisation, never cleared.
extern QNGUI_API bool g_bGlassFrameDialogs;
extern QNGUI_API bool g_bTooltipsEnabled;
// Hover delay of tool tips in milliseconds.
extern QNGUI_API unsigned g_nTooltipDelay;

// Stores flags and charset and reads section "library" of folder followed directly by file (so the
// folder ends with its separator); false only when that file exists but cannot be read.
QNGUI_API bool QNGUI_InitQNGUILibrary(const char* folder, const char* file, DWORD flags, BYTE charset);
// Answers the previous switch; the delay is stored either way.
QNGUI_API bool QNGUI_EnableTooltips(bool enable, unsigned delay);
// Switches the control cut-out cache; answers the previous switch.
QNGUI_API bool QNGUI_EnableControlDIBCaching(bool enable);
// Copies the default font description; a null out does nothing.
QNGUI_API void QNGUI_GetDefaultFontDescription(LOGFONTA* out);
// The first control id from 101 upward that no child of the window uses; 0 for a null window.
QNGUI_API UINT QNGUI_GetFreeRessourceID(HWND window);
QNGUI_API void QNGUI_AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch,
                                   CSize* offset);
// Allows (non-zero) or forbids knobs to follow the mouse around their dial; stored in
// CQN_Knob::m_bRotatingKnobs, 1 at load.
QNGUI_API void QNGUI_DoWeHaveRotatingKnobs(int rotating);

// For skinned dialogs.
QNGUI_API bool QNGUI_AntiBigFontsScaling(CDialog* dialog);
// False when the template was not replaced, also when building it failed.
QNGUI_API bool QNGUI_SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate,
                                                const DLGTEMPLATE*& templateData, void*& initData,
                                                HGLOBAL& initDataHandle);
// The work area of the monitor nearest to the rectangle; the primary screen's where the
// multi-monitor functions are missing.
QNGUI_API RECT GetMonitorWorkAreaFromRect(const RECT& rect);
