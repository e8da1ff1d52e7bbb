// The drawing of a picture onto a DC, on plain HDCs: the body of CQN_DIBBase's drawing members,
// which the paint double buffer (CQNDCLayer) also uses. Every function does nothing without a DC
// or without the picture's header and bits.
#pragma once
#include <windows.h>

#include "QNGUIGenericOptions.h"

class CQN_DIBBase;

namespace qnlibs::graphics::detail
{
class CScratchLayer;

// Source (sx, sy, sw, sh) in StretchDIBits' terms (bottom-up pictures count y from the bottom row)
// to (x, y, w, h). Premultiplied pictures are blended with constant alpha `alpha`; others copied
// with `rop`.
void DrawDIB(const CQN_DIBBase& dib, HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop,
             short alpha);
// Premultiplied 32-bit pictures only; sy counts from the top row.
void DrawDIBPerPixelAlpha(const CQN_DIBBase& dib, HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                          short alpha);
// The whole picture; 24-bit pictures leave out magenta, others are drawn opaque.
void DrawDIBTransparent(const CQN_DIBBase& dib, HDC dc, int x, int y);
// The whole picture; 24-bit pictures leave out colours near the key (squared distance), others are
// drawn opaque.
void DrawDIBTransparent(const CQN_DIBBase& dib, HDC dc, int x, int y, DWORD key, UINT tolerance, bool noBlt);
// Storage rows sy.. of a 24-bit picture, upright for bottom-up pictures; the key left out exactly.
void DrawDIBTransparentPart(const CQN_DIBBase& dib, HDC dc, int x, int y, int sx, int sy, int w, int h, DWORD key);
void DrawDIBTransparent24Bit(const CQN_DIBBase& dib, HDC dc, int x, int y, DWORD key, int alpha);
void DrawDIBGrayed(const CQN_DIBBase& dib, HDC dc, int x, int y, float factor);
void DrawDIBGeneric(const CQN_DIBBase& dib, HDC dc, const RECT& dst, const tagsQNGUIGenericOptions& options);

// Copies `region` (rows from the top, inside the picture) into (0, 0) of a scratch layer as 32-bit
// pixels. Alpha is kept for premultiplied pictures and zero for all others, so that colour keys,
// which compare all four bytes, match.
bool CopyDIBToScratch(const CQN_DIBBase& dib, const RECT& region, CScratchLayer& scratch);
} // namespace qnlibs::graphics::detail
