// The library's process-wide objects are defined in one translation unit (QNGUIProcessObjects.cpp)
// in the fixed order in which library load builds them; unload releases them in the reverse order,
// after the DLL entry has taken the library out of MFC's chain of extension modules.
#pragma once
#include <windows.h>

namespace qngui::load
{
// The DLL entry tells on process detach, before the release runs, whether the process is ending
// (true) or the library is being freed (false). An ending process leaves windows, loaded modules
// and GDI+ to the system: its other threads are gone, and the libraries they need may be as well.
void SetProcessTerminating(bool terminating);
} // namespace qngui::load
