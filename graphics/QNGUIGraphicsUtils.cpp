/*
 * Looks up AlphaBlend and TransparentBlt in Msimg32 on demand and hands them out only while a
 * shared state value is positive. Both getters run the loader first, which returns at once when
 * the module is held or blending is off. The image memory pair and the point rotation stand apart
 * from that state.
 */
#include <windows.h>

#include "QNGUIGraphicsUtils.h"

#include <cmath>
#include <cstdlib>

#include "QnGetProcAs.h"

namespace
{
// > 0 on, 0 switched off by the host, < 0 Msimg32 failed to load or the library is unloading (final).
int g_alphaBlendState = 1;
HMODULE g_msimg32 = nullptr;
QNGUI_PFNALPHABLEND g_alphaBlend = nullptr;
QNGUI_PFNTRANSPARENTBLT g_transparentBlt = nullptr;
} // namespace

void QNGUI_InitAlphaBlending()
{
    if (g_alphaBlendState <= 0 || g_msimg32)
        return;
    g_msimg32 = LoadLibraryA("Msimg32.dll");
    if (!g_msimg32)
    {
        g_alphaBlendState = -1;
        g_alphaBlend = nullptr;
        g_transparentBlt = nullptr;
        return;
    }
    g_transparentBlt = QnOSAL::GetProcAs<QNGUI_PFNTRANSPARENTBLT>(g_msimg32, "TransparentBlt");
    g_alphaBlend = QnOSAL::GetProcAs<QNGUI_PFNALPHABLEND>(g_msimg32, "AlphaBlend");
}

void QNGUI_EnableAlphaBlending(int enable)
{
    // A negative state is final; no later call can bring blending back.
    if (g_alphaBlendState >= 0)
        g_alphaBlendState = enable;
}

QNGUI_PFNALPHABLEND QNGUI_GetProcAlphaBlend()
{
    QNGUI_InitAlphaBlending();
    // Switching off keeps the pointers, so switching on again needs no new look-up.
    return g_alphaBlendState > 0 ? g_alphaBlend : nullptr;
}

QNGUI_PFNTRANSPARENTBLT QNGUI_GetProcTransparentBlt()
{
    QNGUI_InitAlphaBlending();
    return g_alphaBlendState > 0 ? g_transparentBlt : nullptr;
}

void* QNGUI_TrackedMalloc(size_t size)
{
    return size ? std::malloc(size) : nullptr;
}

void QNGUI_TrackedFree(void* block)
{
    if (block)
        std::free(block);
}

float* QNGUI_RotatePoint(float* result, const float* center, const float* point, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // Both differences are taken before result is written, so result may be the same array as
    // point. Turning (1, 0) about (0, 0) by a quarter turn gives (0, 1).
    const float dx = point[0] - center[0], dy = point[1] - center[1];
    result[0] = dx * c - dy * s + center[0];
    result[1] = dx * s + dy * c + center[1];
    return result;
}

namespace qnlibs::graphics::detail
{
void ReleaseAlphaBlending()
{
    if (g_msimg32)
    {
        FreeLibrary(g_msimg32);
        g_msimg32 = nullptr;
        // Keeps a late getter call from loading the module again.
        g_alphaBlendState = -1;
        g_alphaBlend = nullptr;
        g_transparentBlt = nullptr;
    }
}
} // namespace qnlibs::graphics::detail
