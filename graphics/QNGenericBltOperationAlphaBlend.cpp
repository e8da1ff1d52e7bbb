/*
 * Blends a source with per-pixel alpha through the AlphaBlend entry point; the unscaled copy is a
 * stretch with equal sizes.
 */
#include <windows.h>

#include "QNGenericBltOperationAlphaBlend.h"

#include "QNGUIGraphicsUtils.h"

bool CQNGenericBltOperationAlphaBlend::Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                                           const tagsQNGUIGenericOptions* options)
{
    return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, options);
}

bool CQNGenericBltOperationAlphaBlend::StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw,
                                                  int sh, const tagsQNGUIGenericOptions* options)
{
    QNGUI_PFNALPHABLEND alphaBlend = QNGUI_GetProcAlphaBlend();
    if (!alphaBlend)
        return false;
    // The constant alpha scales the pixel's own: 128 on a pixel of alpha 128 leaves about 64.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, options ? options->alpha : BYTE(255), AC_SRC_ALPHA};
    return alphaBlend(dst, x, y, w, h, src, sx, sy, sw, sh, blend) != FALSE;
}
