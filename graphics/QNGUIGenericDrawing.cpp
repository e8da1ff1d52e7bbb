#include <windows.h>

#include "QNGUIGenericDrawing.h"

#include <algorithm>
#include <optional>

#include "QNGenericBltOperationAlphaBlend.h"
#include "QNGenericBltOperationBitBlt.h"
#include "QNGenericBltOperationTransparentBlt.h"
#include "QNGenericGeometry.h"
#include "detail/GdiHandles.h"
#include "detail/ScratchLayer.h"

using namespace qnlibs::graphics;
using detail::g_alphaBlendOperation;
using detail::g_bitBltOperation;
using detail::g_currentOperation;
using detail::g_transparentBltOperation;

namespace
{
int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

bool HasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

// Fills (0, 0, w, h) of the scratch layer with the source laid out as the cell says: the first tile
// by a plain copy, the rest by doubling copies inside the layer.
void LayOutCell(HDC scratch, HDC src, const RECT& s, const SGenericCell& cell, int dw, int dh)
{
    const int sw = Width(s), sh = Height(s);
    BitBlt(scratch, 0, 0, sw, sh, src, s.left, s.top, SRCCOPY);
    SGenericTileCopy copies[QN_MAX_TILE_COPIES];
    if (cell.tileAcross)
        for (int i = 0, n = GetGenericTileCopies(sw, dw, copies); i < n; ++i)
            BitBlt(scratch, copies[i].position, 0, copies[i].length, sh, scratch, 0, 0, SRCCOPY);
    if (cell.tileDown)
        for (int i = 0, n = GetGenericTileCopies(sh, dh, copies); i < n; ++i)
            BitBlt(scratch, 0, copies[i].position, cell.content.cx, copies[i].length, scratch, 0, 0, SRCCOPY);
}

// The part of r that dc can show (its clip box, in logical units); false when there is none.
bool VisiblePart(HDC dc, const CRect& r, CRect& shown)
{
    CRect box;
    const int kind = ::GetClipBox(dc, &box);
    if (kind == NULLREGION)
        return false;
    if (kind == ERROR)
        box = r;
    return shown.IntersectRect(&r, &box) != FALSE;
}

// The target of a cell cut to what can be seen without changing a pixel of that part: a tiled side
// that is not shrunk starts at the tile before the shown part, a side copied as it is ends where
// the shown part ends; a stretched side keeps its extent.
CRect CutCellToShown(const CRect& d, const CRect& s, const SGenericCell& cell, const CRect& shown)
{
    // One side: [from, to) of the target's [first, last), tile length n (0 when not tiled).
    auto side = [&cell](LONG first, LONG last, LONG shownFirst, LONG shownLast, LONG n, LONG& from, LONG& to) {
        const bool tiled = n > 0 && last - first >= n;
        if (!tiled && cell.stretch)
            return;
        if (tiled)
            from = first + (shownFirst - first) / n * n;
        to = std::max(from + 1, std::min(last, shownLast));
        // A tiled side keeps at least one whole tile, else the scratch would be shrunk into it.
        if (tiled && to - from < n)
        {
            to = std::min(last, from + n);
            if (to - from < n)
                from -= n;
        }
    };
    CRect cut = d;
    side(d.left, d.right, shown.left, shown.right, cell.tileAcross ? s.Width() : 0, cut.left, cut.right);
    side(d.top, d.bottom, shown.top, shown.bottom, cell.tileDown ? s.Height() : 0, cut.top, cut.bottom);
    return cut;
}

void FillRectWithColor(HDC dc, const RECT& r, COLORREF color)
{
    const COLORREF previous = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}
} // namespace

bool QNGUI_DrawGenericOptions(HDC dst, const CRect* dstRect, HDC src, const tagsQNGUIGenericOptions* options,
                              BYTE useAlpha)
{
    if (!options || IsRectEmpty(&options->source))
        return false;
    if (useAlpha)
    {
        g_currentOperation = g_alphaBlendOperation;
        return QNGUI_DrawGenericNineGrid(dst, dstRect, src, options);
    }
    g_currentOperation = g_bitBltOperation;
    if (options->flags & QNDIB_IMG_FLAG_TRANSPARENT)
        return QNGUI_DrawGenericTransparent(dst, dstRect, src, options);
    return QNGUI_DrawGenericNineGrid(dst, dstRect, src, options);
}

bool QNGUI_DrawGenericTransparent(HDC dst, const CRect* dstRect, HDC src, const tagsQNGUIGenericOptions* options)
{
    if (!dst || !dstRect || !src || !options || dstRect->IsRectEmpty())
        return false;
    // The layer holds only the part the target can show; the skin is laid out over the whole
    // rectangle, moved so that this part lands in the layer.
    CRect shown;
    if (!VisiblePart(dst, *dstRect, shown))
        return true;
    const CRect local(dstRect->left - shown.left, dstRect->top - shown.top, dstRect->right - shown.left,
                      dstRect->bottom - shown.top);
    const CRect layerRect(0, 0, shown.Width(), shown.Height());
    detail::CScratchLayer layer(layerRect.right, layerRect.bottom);
    if (!layer)
        return false;
    // What the skin leaves out (a spared centre or edge) must not come out black.
    layer.Fill(options->transparency);
    return QNGUI_DrawGenericNineGrid(layer.dc(), &local, src, options) &&
           QNGUI_GenericTransparentBlt(dst, &shown, layer.dc(), &layerRect, options->transparency);
}

bool QNGUI_DrawGenericNineGrid(HDC dst, const CRect* dstRect, HDC src, const tagsQNGUIGenericOptions* options)
{
    if (!g_currentOperation || !dst || !dstRect || !src || !options)
        return false;
    SGenericNineGrid grid;
    GetGenericNineGrid(*options, *dstRect, grid);
    // Corners keep their natural size: in a target smaller than the borders they would reach out of it.
    std::optional<detail::CSavedDC> clip;
    if (grid.borders.left + grid.borders.right > dstRect->Width() ||
        grid.borders.top + grid.borders.bottom > dstRect->Height())
    {
        clip.emplace(dst);
        IntersectClipRect(dst, dstRect->left, dstRect->top, dstRect->right, dstRect->bottom);
    }

    for (const SGenericPiece& edge : grid.edges)
        if (edge.drawn)
        {
            const CRect target(edge.target), source(edge.source), inner(edge.inner);
            QNGUI_DrawGenericArea(dst, &target, src, &source, &inner, edge.mode, options);
        }
    for (const SGenericPiece& corner : grid.corners)
        if (corner.drawn)
            QNGUI_GenericBlt(dst, corner.target.left, corner.target.top, Width(corner.target), Height(corner.target),
                             src, corner.source.left, corner.source.top, options);

    if (!grid.centre.drawn)
        return true;
    if (grid.fillCentre)
    {
        if (HasArea(grid.centre.target))
            FillRectWithColor(dst, grid.centre.target, options->centerColor);
        return true;
    }
    const CRect target(grid.centre.target), source(grid.centre.source), inner(grid.centre.inner);
    QNGUI_DrawGenericArea(dst, &target, src, &source, &inner, grid.centre.mode, options);
    return true;
}

bool QNGUI_DrawGenericArea(HDC dst, const CRect* dstArea, HDC src, const CRect* srcArea, const CRect* inner, int mode,
                           const tagsQNGUIGenericOptions* options)
{
    if (!dst || !dstArea || !src || !srcArea)
        return false;
    const CRect none;
    SGenericArea area;
    if (!GetGenericArea(*dstArea, *srcArea, inner ? *inner : none, area))
        return false;
    if (area.whole)
    {
        QNGUI_DrawGenericCell(dst, dstArea, src, srcArea, mode, options);
        return true;
    }
    for (const SGenericPiece& piece : area.pieces)
        if (piece.drawn)
        {
            const CRect target(piece.target), source(piece.source);
            QNGUI_DrawGenericCell(dst, &target, src, &source, mode, options);
        }
    if (area.inner.drawn)
        QNGUI_GenericBlt(dst, area.inner.target.left, area.inner.target.top, Width(area.inner.target),
                         Height(area.inner.target), src, area.inner.source.left, area.inner.source.top, options);
    return true;
}

bool QNGUI_DrawGenericCell(HDC dst, const CRect* dstArea, HDC src, const CRect* srcArea, int mode,
                           const tagsQNGUIGenericOptions* options)
{
    if (!g_currentOperation || !dst || !dstArea || !src || !srcArea)
        return false;
    CRect d = *dstArea;
    const CRect& s = *srcArea;
    SGenericCell cell;
    if (!GetGenericCell({s.Width(), s.Height()}, {d.Width(), d.Height()}, mode, cell))
        return false;
    if (!cell.direct)
    {
        // A cell laid out in a scratch picture: only the part the target can show is laid out, so
        // that the picture never grows with a cell larger than what can be seen.
        CRect shown;
        if (!VisiblePart(dst, d, shown))
            return true;
        const CRect cut = CutCellToShown(d, s, cell, shown);
        if (cut != d)
        {
            d = cut;
            if (!GetGenericCell({s.Width(), s.Height()}, {d.Width(), d.Height()}, mode, cell))
                return false;
        }
    }

    if (cell.direct)
    {
        if (cell.stretch)
            QNGUI_GenericStretchBlt(dst, d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(),
                                    s.Height(), options);
        else
            QNGUI_GenericBlt(dst, d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, options);
        return true;
    }

    detail::CScratchLayer scratch(cell.scratch.cx, cell.scratch.cy);
    if (!scratch)
        return false;
    LayOutCell(scratch.dc(), src, s, cell, d.Width(), d.Height());
    if (cell.stretch)
        QNGUI_GenericStretchBlt(dst, d.left, d.top, d.Width(), d.Height(), scratch.dc(), 0, 0, cell.content.cx,
                                cell.content.cy, options);
    else
        QNGUI_GenericBlt(dst, d.left, d.top, d.Width(), d.Height(), scratch.dc(), 0, 0, options);
    return true;
}

bool QNGUI_GenericBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                      const tagsQNGUIGenericOptions* options)
{
    if (!g_currentOperation)
        return false;
    if (g_currentOperation->Blt(dst, x, y, w, h, src, sx, sy, options))
        return true;
    return g_bitBltOperation && g_bitBltOperation->Blt(dst, x, y, w, h, src, sx, sy, options);
}

bool QNGUI_GenericStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                             const tagsQNGUIGenericOptions* options)
{
    if (!g_currentOperation)
        return false;
    if (g_currentOperation->StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, options))
        return true;
    return g_bitBltOperation && g_bitBltOperation->StretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, options);
}

bool QNGUI_GenericTransparentBlt(HDC dst, const CRect* dstRect, HDC src, const CRect* srcRect, COLORREF key)
{
    if (!dst || !src || !dstRect || !srcRect)
        return false;
    tagsQNGUIGenericOptions options;
    options.transparency = key;
    if (g_transparentBltOperation && g_transparentBltOperation->StretchBlt(
                                         dst, dstRect->left, dstRect->top, dstRect->Width(), dstRect->Height(), src,
                                         srcRect->left, srcRect->top, srcRect->Width(), srcRect->Height(), &options))
        return true;
    const tagsQNGUIGenericOptions opaque;
    return g_bitBltOperation &&
           g_bitBltOperation->StretchBlt(dst, dstRect->left, dstRect->top, dstRect->Width(), dstRect->Height(), src,
                                         srcRect->left, srcRect->top, srcRect->Width(), srcRect->Height(), &opaque);
}

bool QNGUI_MaskedTransparentBlt(HDC dst, int x, int y, int, int, HDC src, int, int, int sw, int sh, COLORREF key)
{
    if (!dst || !src || sw <= 0 || sh <= 0)
        return false;
    detail::CMemoryDC maskDC(dst), inverseDC(dst), workDC(dst), saveDC(dst);
    detail::CBitmapOwner mask(CreateBitmap(sw, sh, 1, 1, nullptr));
    detail::CBitmapOwner inverse(CreateBitmap(sw, sh, 1, 1, nullptr));
    detail::CBitmapOwner work(CreateCompatibleBitmap(dst, sw, sh));
    detail::CBitmapOwner save(CreateCompatibleBitmap(dst, sw, sh));
    if (!maskDC || !inverseDC || !workDC || !saveDC || !mask || !inverse || !work || !save)
        return false;
    CSelectObject selectMask(maskDC.get(), mask.get()), selectInverse(inverseDC.get(), inverse.get());
    CSelectObject selectWork(workDC.get(), work.get()), selectSave(saveDC.get(), save.get());

    SetMapMode(src, GetMapMode(dst));
    BitBlt(saveDC.get(), 0, 0, sw, sh, src, 0, 0, SRCCOPY);

    // Key-coloured pixels become 1 in the mask.
    const COLORREF background = SetBkColor(src, key);
    BitBlt(maskDC.get(), 0, 0, sw, sh, src, 0, 0, SRCCOPY);
    BitBlt(inverseDC.get(), 0, 0, sw, sh, maskDC.get(), 0, 0, NOTSRCCOPY);

    // Monochrome sources map 1 to the background and 0 to the text colour of the colour DC.
    SetBkColor(src, RGB(255, 255, 255));
    const COLORREF text = SetTextColor(src, RGB(0, 0, 0));
    BitBlt(workDC.get(), 0, 0, sw, sh, dst, x, y, SRCCOPY);
    BitBlt(workDC.get(), 0, 0, sw, sh, maskDC.get(), 0, 0, SRCAND);
    BitBlt(src, 0, 0, sw, sh, inverseDC.get(), 0, 0, SRCAND);
    BitBlt(workDC.get(), 0, 0, sw, sh, src, 0, 0, SRCPAINT);
    BitBlt(dst, x, y, sw, sh, workDC.get(), 0, 0, SRCCOPY);

    BitBlt(src, 0, 0, sw, sh, saveDC.get(), 0, 0, SRCCOPY);
    SetTextColor(src, text);
    SetBkColor(src, background);
    return true;
}

bool QNGUI_GenericAlphaBlt(HDC dst, const CRect* dstRect, HDC src, const CRect* srcRect, BYTE)
{
    if (!g_alphaBlendOperation)
    {
        g_alphaBlendOperation = QNGenericBltOperationPtr(new CQNGenericBltOperationAlphaBlend);
        return false;
    }
    if (!dst || !src || !dstRect || !srcRect)
        return false;
    const tagsQNGUIGenericOptions options;
    return g_alphaBlendOperation->Blt(dst, dstRect->left, dstRect->top, dstRect->Width(), dstRect->Height(), src,
                                      srcRect->left, srcRect->top, &options);
}
