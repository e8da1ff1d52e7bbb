#include <windows.h>

#include "QNGenericBltOperationBitBlt.h"

#include "detail/DirectHalftone.h"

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
    // Skins stretch their cells on every paint; between DIB sections the library does it several
    // times faster, with the same pixels.
    if (options->ROP == SRCCOPY &&
        qnlibs::graphics::detail::StretchHalftoneDirect(dst, x, y, w, h, src, sx, sy, sw, sh))
        return true;
    return ::StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, options->ROP) != FALSE;
}
