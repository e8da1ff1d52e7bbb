#include <windows.h>

#include "QNGenericBltOperationBitBlt.h"

bool CQNGenericBltOperationBitBlt::Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                                       const tagsQNGUIGenericOptions* options)
{
    if (!options)
        return false;
    return ::BitBlt(dst, x, y, w, h, src, sx, sy, options->ROP) != FALSE;
}

bool CQNGenericBltOperationBitBlt::StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw,
                                              int sh, const tagsQNGUIGenericOptions* options)
{
    if (!options)
        return false;
    SetStretchBltMode(dst, HALFTONE);
    return ::StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, options->ROP) != FALSE;
}
