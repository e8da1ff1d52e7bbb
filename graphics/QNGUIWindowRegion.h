// Copying window regions onto layered windows (the darkening overlay follows its dialog's shape).
// The system owns a region once it is a window's region; these functions hand it copies.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"

// The source's window region becomes the target's; nothing when the source has none.
QNGUI_API void QNGUI_CopyWindowRegion(CWnd* target, CWnd* source);
// A copy of the region becomes the target's window region.
QNGUI_API void QNGUI_ApplyWindowRegion(CWnd* target, CRgn* region);
