// Process-wide graphics services: the run-time look-up of the platform's AlphaBlend and
// TransparentBlt with the host's switch to turn blending off, the allocation pair of image memory and
// the GDI+ start-up.
// GUI thread only; the state is a set of plain globals.
#pragma once
#include <windows.h>

#include <cstddef>

#include "QNGUIExport.h"
#include "RGBAColor.h"

class CDC;
class CFont;
class CRect;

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

// Text with per-pixel alpha: the text's antialiased coverage becomes the alpha of the colour, blended
// onto dc at rect's top-left. False (nothing drawn) without DC, font or colour, for an empty text or
// an empty rectangle. The fourth argument is not used.
QNGUI_API bool QNGUI_DrawAlphaText(CDC* dc, const char* text, RECT* rect, const void* reserved, CFont* font,
                                   UINT format, const RGBAColor<short>* color);
// Text through GDI+, antialiased, in the colour with its alpha, turned by angle degrees (positive:
// clockwise) about the DC's origin after being shifted left by half the rectangle's width. False
// without DC, text, rectangle, font or colour; GDI+ failures are not reported.
QNGUI_API bool QNGUI_DrawRotatedText(CDC* dc, const char* text, const CRect* rect, const void* reserved, CFont* font,
                                     int angle, const RGBAColor<short>* color);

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
