// Generic skin drawing: a piece of a source DC fills a destination rectangle as an options record
// says (tagsQNGUIGenericOptions: corners at natural size, edges and centre stretched, tiled, copied
// or left out, an inner piece kept at natural size, a centre colour). The geometry comes from
// QNGenericGeometry.h; every copy into the destination goes through the current blit strategy
// (IQNGenericBltOperation), which QNGUI_DrawGenericOptions chooses on every call: AlphaBlend for
// sources with per-pixel alpha, else BitBlt with the options' raster operation. A strategy that
// fails (the host switched blending off) falls back to the BitBlt strategy.
//
// The options' raster operation and alpha apply once, where a cell reaches the destination: the
// scratch layers that tiling needs are filled by plain copies. Scratch layers start zero-filled and
// come from a reused pool, so repainting costs no new DIB sections.
//
// Every function answers false when it drew nothing because an argument was missing. UI thread only:
// the current strategy is a process-wide setting.
#pragma once
#include <windows.h>

#include <afx.h>

#include "IQNGenericBltOperation.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "SmartPointer.h"

typedef SmartPointer<IQNGenericBltOperation, Deleter<IQNGenericBltOperation>> QNGenericBltOperationPtr;

// The entry point: useAlpha non-zero draws through AlphaBlend (the colour key is then not applied);
// otherwise through BitBlt, colour-keyed when the options' flags ask for it. False for an empty source.
QNGUI_API bool QNGUI_DrawGenericOptions(HDC dst, const CRect* dstRect, HDC src, const tagsQNGUIGenericOptions* options,
                                        BYTE useAlpha);
// Draws the nine-grid into a layer first and copies it with the options' transparent colour left
// out. Whatever the skin leaves out stays transparent.
QNGUI_API bool QNGUI_DrawGenericTransparent(HDC dst, const CRect* dstRect, HDC src,
                                            const tagsQNGUIGenericOptions* options);
// Corners, edges and centre; false before any strategy has been chosen.
QNGUI_API bool QNGUI_DrawGenericNineGrid(HDC dst, const CRect* dstRect, HDC src,
                                         const tagsQNGUIGenericOptions* options);
// One edge or the centre with its inner piece (a null or zero inner piece: the area is one cell).
QNGUI_API bool QNGUI_DrawGenericArea(HDC dst, const CRect* dstArea, HDC src, const CRect* srcArea, const CRect* inner,
                                     int mode, const tagsQNGUIGenericOptions* options);
// One cell by one mode (QNDIB_IMG_* bits).
QNGUI_API bool QNGUI_DrawGenericCell(HDC dst, const CRect* dstArea, HDC src, const CRect* srcArea, int mode,
                                     const tagsQNGUIGenericOptions* options);

// Through the current strategy, then the BitBlt strategy when that fails.
QNGUI_API bool QNGUI_GenericBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                                const tagsQNGUIGenericOptions* options);
QNGUI_API bool QNGUI_GenericStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                                       const tagsQNGUIGenericOptions* options);
// Colour-keyed copy of srcRect to dstRect; an opaque copy when the platform offers no colour key.
QNGUI_API bool QNGUI_GenericTransparentBlt(HDC dst, const CRect* dstRect, HDC src, const CRect* srcRect, COLORREF key);
// Colour key through masks, for systems without TransparentBlt: the source's (0, 0, sw, sh) goes to
// (x, y) at natural size. The source is restored afterwards.
QNGUI_API bool QNGUI_MaskedTransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                                          COLORREF key);
// Per-pixel alpha copy of a DC area at the destination's size (constant alpha 255; the last
// argument is not used).
QNGUI_API bool QNGUI_GenericAlphaBlt(HDC dst, const CRect* dstRect, HDC src, const CRect* srcRect, BYTE);

namespace qnlibs::graphics::detail
{
// The strategy chosen by the last QNGUI_DrawGenericOptions, and the three strategies, one
// process-wide instance each. They are defined with the library's other process-wide objects, which
// make the three at load and release all four at unload.
extern QNGenericBltOperationPtr g_currentOperation;
extern QNGenericBltOperationPtr g_bitBltOperation;
extern QNGenericBltOperationPtr g_transparentBltOperation;
extern QNGenericBltOperationPtr g_alphaBlendOperation;
} // namespace qnlibs::graphics::detail
