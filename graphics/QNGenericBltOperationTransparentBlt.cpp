/*
 * Copies all but the key-coloured pixels through the TransparentBlt entry point; the unscaled copy
 * is a stretch with equal sizes.
 */
#include <windows.h>

#include "QNGenericBltOperationTransparentBlt.h"

#include "QNGUIGraphicsUtils.h"

bool CQNGenericBltOperationTransparentBlt::Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                                               const tagsQNGUIGenericOptions* options)
{
    return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, options);
}

bool CQNGenericBltOperationTransparentBlt::StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                                                      int sw, int sh, const tagsQNGUIGenericOptions* options)
{
    // Asked for on each call, because the host can switch blending off between two draws.
    QNGUI_PFNTRANSPARENTBLT transparentBlt = QNGUI_GetProcTransparentBlt();
    if (!transparentBlt)
        return false;
    const COLORREF key = options ? options->transparency : RGB(255, 0, 255);
    return transparentBlt(dst, x, y, w, h, src, sx, sy, sw, sh, key) != FALSE;
}
