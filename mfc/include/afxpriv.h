// The layer's implementation helpers that hosts and the library may also use: the editable dialog
// template and the window messages the layer defines for itself.
#pragma once

#include <afx/CDialogTemplate.h>
#include <afxwin.h>

#define WM_COMMANDHELP 0x0365 // F1 help for a command; lParam is the help context (0: the window's own)
#define WM_HELPHITTEST 0x0366
#define WM_KICKIDLE 0x036A // sent by a modal loop at idle time; wParam MSGF_DIALOGBOX, lParam the idle count
