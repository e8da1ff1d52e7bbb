// Process-wide graphics services: the run-time look-up of the platform's AlphaBlend and
// TransparentBlt with the host's switch to turn blending off, the allocation pair of image memory and
// the GDI+ start-up.
// GUI thread only; the state is a set of plain globals.
#pragma once
#include <windows.h>

#include <cstddef>

#include "QNGUIExport.h"

typedef BOOL(WINAPI* QNGUI_PFNALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* QNGUI_PFNTRANSPARENTBLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// Loads Msimg32 once while blending is on; a module that cannot be loaded switches blending off for good.
QNGUI_API void QNGUI_InitAlphaBlending();
// 0 switches blending off, a positive value on, a negative value off for good.
QNGUI_API void QNGUI_EnableAlphaBlending(int enable);
// The platform's entry points while blending is on, else null: callers fall back to another path.
QNGUI_API QNGUI_PFNALPHABLEND QNGUI_GetProcAlphaBlend();
QNGUI_API QNGUI_PFNTRANSPARENTBLT QNGUI_GetProcTransparentBlt();

// Image memory: null for size 0; every block is freed by QNGUI_TrackedFree.
QNGUI_API void* QNGUI_TrackedMalloc(size_t size);
QNGUI_API void QNGUI_TrackedFree(void* block);

// Starts GDI+ once for the process; false only when the start-up token could not be made.
QNGUI_API bool QNGUI_EnsureGDIPlus();

// Turns point (x, y) about center (x, y) by angle radians (positive: clockwise on screen, y down)
// and writes (x, y) to result; answers result.
QNGUI_API float* QNGUI_RotatePoint(float* result, const float* center, const float* point, float angle);

namespace qnlibs::graphics::detail
{
// Unload: frees Msimg32 and makes the state final.
void ReleaseAlphaBlending();
// Unload: shuts GDI+ down when it was started.
void ReleaseGDIPlus();
// Unload: frees the JPEG codec DLL when it was loaded.
void ReleaseJpegLibrary();
} // namespace qnlibs::graphics::detail
