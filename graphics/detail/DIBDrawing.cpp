/*
 * Draws a CQN_DIBBase picture into a device context: plain, blended, with a key colour left out,
 * greyed or as a nine-grid. Either GDI gets the picture's own bits, or the pixels are prepared in
 * a CScratchLayer and transferred from there, which leaves the picture itself unchanged.
 * CopyDIBToScratch fills that layer for the blended and nine-grid drawing. The keyed and greyed
 * functions work on 24-bit rows and hand other depths to a plain draw or, in one case, draw
 * nothing. Row order needs care: GetLinePtr serves the code that counts rows from the top,
 * StorageRow the code that counts them as they lie in memory.
 */
#include <windows.h>

#include "DIBDrawing.h"

#include <algorithm>
#include <cstring>

#include "QNGUIGenericDrawing.h"
#include "QNGUIGraphicsUtils.h"
#include "QNGenericGeometry.h"
#include "QN_DIBBase.h"
#include "ScratchLayer.h"

namespace qnlibs::graphics::detail
{
namespace
{
// The sign of biHeight gives the row order: positive means the bottom row is stored first.
bool IsBottomUp(const CQN_DIBBase& dib)
{
    return dib.GetBitmapInfo()->bmiHeader.biHeight > 0;
}

// Row k in memory order, so in a bottom-up picture row 0 is the bottom one.
const BYTE* StorageRow(const CQN_DIBBase& dib, int k)
{
    return dib.GetBits() + size_t(k) * dib.GetLineSizeByte();
}

bool IsZero(const RECT& r)
{
    return !r.left && !r.top && !r.right && !r.bottom;
}

void OffsetBy(RECT& r, LONG dx, LONG dy)
{
    OffsetRect(&r, dx, dy);
}

// The whole picture at (x, y) as it is, nothing left out.
void DrawWhole(const CQN_DIBBase& dib, HDC dc, int x, int y)
{
    SetStretchBltMode(dc, HALFTONE);
    // GDI asks for the brush origin to be set again after HALFTONE is chosen, or brushes may be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    const int w = dib.GetWidth(), h = dib.GetHeight();
    StretchDIBits(dc, x, y, w, h, 0, 0, w, h, dib.GetBits(), dib.GetBitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
}

// Copies the runs of pixels first..first+count of one 24-bit row for which keep(pixel) holds, pixel
// `first` going to (x, y): one scan-line transfer per run.
template <class Keep> void BlitRuns24(HDC dc, const BYTE* row, int first, int count, int x, int y, Keep keep)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    // The header describes a picture one row high that ends at the last pixel needed. The row
    // pointer stays at pixel 0, so a run is addressed by its own column.
    header.biWidth = first + count;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const int end = first + count;
    for (int j = first; j < end;)
    {
        // Skips the pixels to leave out, then measures the run to copy. With first 0 and the
        // pattern keep, keep, skip, keep, this makes two transfers: 2 pixels at x and 1 pixel at x
        // + 3.
        while (j < end && !keep(row + 3 * j))
            ++j;
        const int start = j;
        while (j < end && keep(row + 3 * j))
            ++j;
        if (j > start)
            SetDIBitsToDevice(dc, x + start - first, y, j - start, 1, start, 0, 0, 1, row,
                              reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS);
    }
}

bool IsExactly(const BYTE* p, BYTE blue, BYTE green, BYTE red)
{
    return p[0] == blue && p[1] == green && p[2] == red;
}

// Limits the value before the cast, because converting a float outside the range of the target
// type is undefined.
BYTE ClampToByte(float value)
{
    return static_cast<BYTE>(value <= 0.f ? 0 : value >= 255.f ? 255 : int(value));
}
} // namespace

// Puts the region, given in top-based picture coordinates, at the top left corner of the scratch
// layer as 32-bit pixels. A region that is empty, leaves the picture or exceeds the layer is
// refused before any pixel is read.
bool CopyDIBToScratch(const CQN_DIBBase& dib, const RECT& region, CScratchLayer& scratch)
{
    if (dib.IsEmpty() || !scratch)
        return false;
    const int rw = region.right - region.left, rh = region.bottom - region.top;
    if (rw <= 0 || rh <= 0 || region.left < 0 || region.top < 0 || region.right > dib.GetWidth() ||
        region.bottom > dib.GetHeight() || scratch.width() < rw || scratch.height() < rh)
        return false;
    // GDI may still hold batched drawing into these bitmaps; it has to be finished before their
    // memory is accessed directly.
    GdiFlush();
    switch (dib.GetBitsPerPixel())
    {
    case 32: {
        // Without premultiplied alpha the top byte has no meaning for the blend and is cleared:
        // 0x80112233 becomes 0x00112233.
        const DWORD alphaMask = dib.IsPremultiplied() ? 0xFFFFFFFF : 0x00FFFFFF;
        for (int r = 0; r < rh; ++r)
        {
            const DWORD* s = reinterpret_cast<const DWORD*>(dib.GetLinePtr(region.top + r)) + region.left;
            DWORD* t = reinterpret_cast<DWORD*>(scratch.row(r));
            for (int j = 0; j < rw; ++j)
                t[j] = s[j] & alphaMask;
        }
        return true;
    }
    case 24:
        for (int r = 0; r < rh; ++r)
        {
            const BYTE* s = dib.GetLinePtr(region.top + r) + 3 * region.left;
            BYTE* t = scratch.row(r);
            for (int j = 0; j < rw; ++j)
            {
                t[4 * j] = s[3 * j];
                t[4 * j + 1] = s[3 * j + 1];
                t[4 * j + 2] = s[3 * j + 2];
                t[4 * j + 3] = 0;
            }
        }
        return true;
    case 8: {
        const RGBQUAD* table = dib.GetClrTabAddress();
        // Without a table the count is 0, so every index fails the test below and gives black, as
        // does an index past the end of a short table.
        const int entries = table ? dib.GetNumClrEntries() : 0;
        for (int r = 0; r < rh; ++r)
        {
            const BYTE* s = dib.GetLinePtr(region.top + r) + region.left;
            BYTE* t = scratch.row(r);
            for (int j = 0; j < rw; ++j)
            {
                const RGBQUAD c = s[j] < entries ? table[s[j]] : RGBQUAD{0, 0, 0, 0};
                t[4 * j] = c.rgbBlue;
                t[4 * j + 1] = c.rgbGreen;
                t[4 * j + 2] = c.rgbRed;
                t[4 * j + 3] = 0;
            }
        }
        return true;
    }
    default: {
        // StretchDIBits counts source rows of a bottom-up picture from the bottom. With height 100
        // and a region from 10 to 30, the source starts at 100 - 30 = 70.
        const int ySource = IsBottomUp(dib) ? dib.GetHeight() - region.bottom : region.top;
        return StretchDIBits(scratch.dc(), 0, 0, rw, rh, region.left, ySource, rw, rh, dib.GetBits(),
                             dib.GetBitmapInfo(), DIB_RGB_COLORS, SRCCOPY) > 0;
    }
    }
}

// Here sy follows the StretchDIBits convention, counted from the bottom for bottom-up pictures.
// Premultiplied pictures take the blending path, where rop has no effect; for the others alpha has
// none.
void DrawDIB(const CQN_DIBBase& dib, HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop,
             short alpha)
{
    if (!dc || dib.IsEmpty())
        return;
    SetStretchBltMode(dc, HALFTONE);
    if (dib.IsPremultiplied())
    {
        // The blending function counts from the top: with height 100, sy 0 and sh 30, the piece
        // starts at row 70.
        const int top = IsBottomUp(dib) ? dib.GetHeight() - sy - sh : sy;
        DrawDIBPerPixelAlpha(dib, dc, x, y, w, h, sx, top, sw, sh, alpha);
        return;
    }
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, x, y, w, h, sx, sy, sw, sh, dib.GetBits(), dib.GetBitmapInfo(), DIB_RGB_COLORS, rop);
}

void DrawDIBPerPixelAlpha(const CQN_DIBBase& dib, HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                          short alpha)
{
    if (!dc || dib.IsEmpty() || !dib.IsPremultiplied() || dib.GetBitsPerPixel() != 32)
        return;
    const int width = dib.GetWidth(), height = dib.GetHeight();
    // The platform's blend refuses a source that leaves the picture; so does this one.
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > width || sy + sh > height)
        return;
    // Only the part that is blended is copied, into a surface that is reused from paint to paint.
    CScratchLayer scratch(sw, sh);
    if (!CopyDIBToScratch(dib, {sx, sy, sx + sw, sy + sh}, scratch))
        return;
    // The constant alpha scales the pixels' own alpha; 255 leaves it as it is.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, BYTE(alpha & 0xFF), AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, w, h, scratch.dc(), 0, 0, sw, sh, blend);
}

void DrawDIBTransparent(const CQN_DIBBase& dib, HDC dc, int x, int y)
{
    if (!dc || dib.IsEmpty())
        return;
    if (dib.GetBitsPerPixel() != 24)
    {
        DrawWhole(dib, dc, x, y);
        return;
    }
    const int width = dib.GetWidth();
    // The fixed key is magenta, blue 255, green 0 and red 255, and must match exactly. Each row is
    // drawn apart, so the picture's row order does not matter to the target.
    for (int i = 0, n = dib.GetHeight(); i < n; ++i)
        BlitRuns24(dc, dib.GetLinePtr(i), 0, width, x, y + i, [](const BYTE* p) { return !IsExactly(p, 255, 0, 255); });
}

// The tolerance is compared with the squared colour distance, so it grows quickly: a pixel that
// differs by 3 in red and 4 in green is at distance 25. With tolerance 0 only the exact key colour
// is left out, on both paths.
void DrawDIBTransparent(const CQN_DIBBase& dib, HDC dc, int x, int y, DWORD key, UINT tolerance, bool noBlt)
{
    if (!dc || dib.IsEmpty())
        return;
    if (dib.GetBitsPerPixel() != 24)
    {
        DrawWhole(dib, dc, x, y);
        return;
    }
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    auto distance = [kr, kg, kb](const BYTE* p) {
        // The largest possible sum is 3 * 255 * 255 = 195075, well inside an int.
        const int db = kb - p[0], dg = kg - p[1], dr = kr - p[2];
        return UINT(dr * dr + dg * dg + db * db);
    };
    const int width = dib.GetWidth(), height = dib.GetHeight();
    QNGUI_PFNTRANSPARENTBLT transparentBlt = QNGUI_GetProcTransparentBlt();
    if (transparentBlt && !noBlt)
    {
        // Colours near the key become the key in a copy; the shared picture stays as it is.
        CScratchLayer scratch(width, height);
        if (!scratch)
            return;
        // A COLORREF has red in its lowest byte, a 32-bit DIB pixel has blue there. The key
        // 0x000000FF, pure red, is therefore written as 0x00FF0000.
        const DWORD keyPixel = (DWORD(kr) << 16) | (DWORD(kg) << 8) | DWORD(kb);
        for (int i = 0; i < height; ++i)
        {
            const BYTE* s = dib.GetLinePtr(i);
            DWORD* t = reinterpret_cast<DWORD*>(scratch.row(i));
            for (int j = 0; j < width; ++j)
            {
                const BYTE* p = s + 3 * j;
                t[j] = distance(p) < tolerance ? keyPixel : (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
            }
        }
        transparentBlt(dc, x, y, width, height, scratch.dc(), 0, 0, width, height, key & 0xFFFFFF);
        return;
    }
    for (int i = 0; i < height; ++i)
        BlitRuns24(dc, dib.GetLinePtr(i), 0, width, x, y + i,
                   [&distance, tolerance](const BYTE* p) { return distance(p) > tolerance; });
}

// Here sy counts rows in memory order, and the loop places them from the bottom of the target
// upwards: with h 10, row sy goes to y + 9 and row sy + 9 to y.
void DrawDIBTransparentPart(const CQN_DIBBase& dib, HDC dc, int x, int y, int sx, int sy, int w, int h, DWORD key)
{
    if (!dc || dib.IsEmpty())
        return;
    if (dib.GetBitsPerPixel() != 24)
    {
        DrawDIB(dib, dc, x, y, w, h, sx, sy, w, h, SRCCOPY, 255);
        return;
    }
    const int width = dib.GetWidth(), height = dib.GetHeight();
    // A size of -1 stands for the full picture size, not for the rest after sx or sy. With sx 5
    // the part would then pass the right edge, and the check below draws nothing.
    if (w == -1)
        w = width;
    if (h == -1)
        h = height;
    // Rows and columns are read from memory: a part that leaves the picture on any side draws nothing.
    if (sx < 0 || sy < 0 || w < 0 || h < 0 || sx + w > width || sy + h > height)
        return;
    const BYTE kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    for (int i = 0; i < h; ++i)
        BlitRuns24(dc, StorageRow(dib, sy + i), sx, w, x, y + h - 1 - i,
                   [kr, kg, kb](const BYTE* p) { return !IsExactly(p, kb, kg, kr); });
}

void DrawDIBTransparent24Bit(const CQN_DIBBase& dib, HDC dc, int x, int y, DWORD key, int alpha)
{
    if (!dc || dib.IsEmpty() || alpha <= 0 || dib.GetBitsPerPixel() != 24)
        return;
    alpha = std::min(alpha, 255);
    const BYTE kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    const int width = dib.GetWidth(), height = dib.GetHeight();
    // At full strength nothing of the target shows through, so the runs are copied directly and
    // the target need not be read.
    if (alpha == 255)
    {
        for (int k = 0; k < height; ++k)
            BlitRuns24(dc, StorageRow(dib, k), 0, width, x, y + height - 1 - k,
                       [kr, kg, kb](const BYTE* p) { return !IsExactly(p, kb, kg, kr); });
        return;
    }
    // Blends with what the DC shows: read the area once, blend in memory, write it back.
    CScratchLayer scratch(width, height);
    if (!scratch)
        return;
    BitBlt(scratch.dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
    // The copy above has to reach the layer's memory before the loop reads it.
    GdiFlush();
    const int keep = 255 - alpha;
    for (int k = 0; k < height; ++k)
    {
        const BYTE* s = StorageRow(dib, k);
        // Memory row 0 belongs to the bottom of the target, hence the reversed row in the layer.
        BYTE* t = scratch.row(height - 1 - k);
        for (int j = 0; j < width; ++j)
        {
            const BYTE* p = s + 3 * j;
            // A key pixel keeps the target colour already in the layer, which the final transfer
            // writes back unchanged.
            if (IsExactly(p, kb, kg, kr))
                continue;
            // With alpha 128, a target value of 100 and a picture value of 200 give (100 * 127 +
            // 200 * 128) / 256 = 149, rounded down.
            for (int c = 0; c < 3; ++c)
                t[4 * j + c] = BYTE((t[4 * j + c] * keep + p[c] * alpha) / 256);
        }
    }
    BitBlt(dc, x, y, width, height, scratch.dc(), 0, 0, SRCCOPY);
}

// Mixes each colour with the mean of its three channels, weighted by factor. Factor 0 keeps the
// colours, larger values move them towards grey, and -1 or less gives pure grey.
void DrawDIBGrayed(const CQN_DIBBase& dib, HDC dc, int x, int y, float factor)
{
    if (!dc || dib.IsEmpty())
        return;
    if (dib.GetBitsPerPixel() != 24)
    {
        DrawWhole(dib, dc, x, y);
        return;
    }
    const int width = dib.GetWidth(), height = dib.GetHeight();
    CScratchLayer scratch(width, height);
    if (!scratch)
        return;
    // Also keeps the division below away from factor -1, where the divisor would be 0.
    const bool allGrey = factor <= -1.f;
    for (int i = 0; i < height; ++i)
    {
        const BYTE* s = dib.GetLinePtr(i);
        BYTE* t = scratch.row(i);
        for (int j = 0; j < width; ++j)
        {
            const BYTE* p = s + 3 * j;
            const int grey = (p[0] + p[1] + p[2]) / 3;
            // For a channel of 200, a grey of 100 and factor 1 the result is (200 + 100) / 2 =
            // 150.
            for (int c = 0; c < 3; ++c)
                t[4 * j + c] = allGrey ? BYTE(grey) : ClampToByte((p[c] + grey * factor) / (factor + 1.f));
        }
    }
    BitBlt(dc, x, y, width, height, scratch.dc(), 0, 0, SRCCOPY);
}

// Draws straight from the picture when no scaling or cutting is needed. Otherwise it copies the
// needed part into a layer, moves the rectangles to match and leaves the nine-grid work to
// QNGUI_DrawGenericOptions.
void DrawDIBGeneric(const CQN_DIBBase& dib, HDC dc, const RECT& dst, const tagsQNGUIGenericOptions& options)
{
    if (!dc || dib.IsEmpty())
        return;
    // The options are adjusted on the way, so a copy is used and the caller's stay untouched.
    tagsQNGUIGenericOptions o = options;
    const RECT whole = {0, 0, dib.GetWidth(), dib.GetHeight()};
    if (IsZero(o.source))
        o.source = whole;
    if (!o.ROP)
        o.ROP = SRCCOPY;

    // The whole picture at its own size: drawn straight from the picture, with what the nine-grid
    // would apply (blend, key, raster operation).
    const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    if (EqualRect(&o.source, &whole) && dw == whole.right && dh == whole.bottom)
    {
        // The key colour is ignored for premultiplied pictures, whose transparency comes from
        // their alpha.
        const bool keyed = !dib.IsPremultiplied() && (o.flags & QNDIB_IMG_FLAG_TRANSPARENT);
        if (!keyed)
        {
            DrawDIB(dib, dc, dst.left, dst.top, dw, dh, 0, 0, dw, dh, o.ROP, o.alpha);
            return;
        }
        // Keyed pictures of other depths go on to the layer below, since DrawDIBTransparent would
        // draw them without the key.
        if (dib.GetBitsPerPixel() == 24)
        {
            DrawDIBTransparent(dib, dc, dst.left, dst.top, o.transparency, 0, false);
            return;
        }
    }
    if (whole.right <= 0 || whole.bottom <= 0)
        return;

    // Only the part the drawing reads is copied: the source piece and the inner piece, inside the
    // picture. Borders are cut at the inner piece before the rectangles move.
    o.borders = GetGenericBorders(o.source, o.inner, o.borders);
    auto clampToPicture = [&whole](RECT& r) {
        r.left = std::clamp(r.left, 0L, whole.right);
        r.right = std::clamp(r.right, 0L, whole.right);
        r.top = std::clamp(r.top, 0L, whole.bottom);
        r.bottom = std::clamp(r.bottom, 0L, whole.bottom);
    };
    // In a picture 100 wide, a source from 80 to 120 is cut to 80 to 100; one that lies wholly
    // outside becomes empty and draws nothing.
    clampToPicture(o.source);
    if (IsRectEmpty(&o.source))
        return;
    RECT region = o.source;
    const bool hasInner = !IsZero(o.inner);
    if (hasInner)
    {
        clampToPicture(o.inner);
        // The smallest rectangle around both pieces. A source from 10 to 30 and an inner piece
        // from 40 to 50 give 10 to 50.
        region = {std::min(region.left, o.inner.left), std::min(region.top, o.inner.top),
                  std::max(region.right, o.inner.right), std::max(region.bottom, o.inner.bottom)};
    }
    CScratchLayer layer(region.right - region.left, region.bottom - region.top);
    if (!CopyDIBToScratch(dib, region, layer))
        return;
    // The layer begins at the region's corner, so both rectangles move by the same amount: with a
    // region starting at 10, an inner left edge of 40 becomes 30.
    OffsetBy(o.source, -region.left, -region.top);
    if (hasInner)
        OffsetBy(o.inner, -region.left, -region.top);
    const CRect target(dst);
    QNGUI_DrawGenericOptions(dc, &target, layer.dc(), &o, dib.IsPremultiplied() ? 1 : 0);
}
} // namespace qnlibs::graphics::detail
