// GDI+'s start and shutdown as a loaded module sees them, with the threads GDI+ runs on Windows. The
// module's imports of GdiplusStartup and GdiplusShutdown are pointed here; these pass on to GDI+
// (Wine's GDI+ runs no thread of its own) and do what GDI+ does on Windows besides: a start without
// SuppressBackgroundThread runs a background thread, and the shutdown waits for that thread to end.
// A thread ends only when the loader lock is free, so a shutdown under the loader lock waits in vain;
// here it gives up after two seconds and counts it. A start with the thread suppressed hands out a
// notification hook and unhook that count themselves and the threads they run on.
#pragma once
#include <windows.h>

namespace loadtest
{
struct SGdiPlusSeen
{
    int starts = 0;
    int shutdowns = 0;
    int backgroundThreads = 0; // starts that ran one
    int waitsInVain = 0;       // shutdowns whose background thread could not end
    int hooks = 0;
    int unhooks = 0;
    int unhooksOnAnotherThread = 0; // than the hook's
};

// Points the module's two imports at the stand-ins and starts counting afresh; false when the module
// does not import them from gdiplus.dll.
bool WatchGdiPlus(HMODULE module);
const SGdiPlusSeen& GdiPlusSeen();
} // namespace loadtest
