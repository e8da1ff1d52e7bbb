// Windows, dialogs, device contexts and GDI objects of the MFC-compatible layer.
// Placeholder until the window half of the layer lands: it replaces this file with the real umbrella
// (CWnd, CDialog, CDC, CGdiObject ...), which must keep including afx.h first.
#pragma once

#include <afx.h>
