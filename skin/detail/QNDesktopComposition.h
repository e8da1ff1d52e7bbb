// Where the designer asks whether the desktop is composed and where a composed window's frame lies:
// the composition DLL, or a stand-in a test sets, so that the composed branch runs on a desktop that
// is not composed.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

namespace qngui::skin::detail
{
struct SDesktopComposition
{
    bool (*isAvailable)();
    bool (*extendedFrameBounds)(HWND window, RECT* bounds);
};

// The stand-in when one is set, else the composition DLL.
QNGUI_API const SDesktopComposition& DesktopComposition();
// Null puts the composition DLL back. The stand-in must outlive its use.
QNGUI_API void SetDesktopCompositionForTesting(const SDesktopComposition* standIn);
} // namespace qngui::skin::detail
