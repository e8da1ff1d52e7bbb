/*
 * Builds the glow, extrusion and text layers of a rendered text from its colour and mask pictures,
 * all with three bytes per pixel. ComposeTextEffects drives the work: it widens the mask with
 * TextGlowFilter, lays the tinted layers down with BlendTowardColor and puts the text's own
 * colours on top with CompositeOver. It collects colour and coverage in separate buffers and
 * overwrites the caller's rows only at the end, because the input is read until then.
 */
#include <windows.h>

#include "QNTextEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace qnlibs::graphics
{
namespace
{
// Rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16. The bit count in the
// header is not looked at, so callers must pass 24-bit pictures.
size_t Stride(const BITMAPINFOHEADER* h)
{
    return size_t((3 * h->biWidth + 3) & ~3);
}

// A negative height marks a top-down picture, so only its size counts here.
int Rows(const BITMAPINFOHEADER* h)
{
    return std::abs(h->biHeight);
}

bool Usable(const BITMAPINFOHEADER* h)
{
    return h && h->biWidth > 0 && h->biHeight != 0;
}

bool SameSize(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b)
{
    return a->biWidth == b->biWidth && Rows(a) == Rows(b);
}

BYTE Trunc(double value)
{
    return BYTE(std::clamp(std::trunc(value), 0.0, 255.0));
}

// The overlap of `rows` x `columns` at two places of two blocks; false when there is none.
bool Overlap(const BITMAPINFOHEADER* a, int rowA, int columnA, const BITMAPINFOHEADER* b, int rowB, int columnB,
             int& rows, int& columns)
{
    // `rows` and `columns` come in as wishes and go out clipped: 10 columns wanted at column 3 of
    // a picture 10 wide become 7. CompositeOver calls this twice, and the second call narrows the
    // first result further.
    if (rowA < 0 || columnA < 0 || rowB < 0 || columnB < 0)
        return false;
    rows = std::min({rows, Rows(a) - rowA, Rows(b) - rowB});
    columns = std::min({columns, int(a->biWidth) - columnA, int(b->biWidth) - columnB});
    return rows > 0 && columns > 0;
}

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
} // namespace

// Grows the mask by one pixel. `out` and `in` must be different buffers, as neighbours are read
// while results are written. Only the first byte of a pixel is read, and the result goes to all
// three.
void TextGlowFilter(const BITMAPINFOHEADER* header, const BITMAPINFOHEADER* second, BYTE* out, const BYTE* in,
                    bool mean)
{
    if (!Usable(header) || !Usable(second) || !out || !in || !SameSize(header, second))
        return;
    const int width = header->biWidth, height = Rows(header);
    const size_t stride = Stride(header);
    for (int r = 0; r < height; ++r)
    {
        BYTE* o = out + r * stride;
        // The outermost pixels lack some of their eight neighbours and are set to 0, so a glow
        // never reaches the picture's border.
        if (r == 0 || r == height - 1)
        {
            std::memset(o, 0, size_t(width) * 3);
            continue;
        }
        const BYTE* up = in + (r - 1) * stride;
        const BYTE* mid = in + r * stride;
        const BYTE* down = in + (r + 1) * stride;
        std::memset(o, 0, 3);
        std::memset(o + 3 * (width - 1), 0, 3);
        for (int c = 1; c < width - 1; ++c)
        {
            const int l = 3 * (c - 1), m = 3 * c, n = 3 * (c + 1);
            BYTE value = 255;
            if (!mid[m])
            {
                const BYTE around[8] = {up[l], up[m], up[n], mid[l], mid[n], down[l], down[m], down[n]};
                if (mean)
                {
                    int sum = 0, covered = 0;
                    for (BYTE a : around)
                    {
                        sum += a;
                        covered += a != 0;
                    }
                    // Only covered neighbours count: 255, 255 and 100 beside five zeros give 610 /
                    // 3 = 203. With none covered the division is avoided and the pixel stays 0.
                    value = BYTE(covered ? sum / covered : 0);
                }
                else
                {
                    value = *std::max_element(around, around + 8);
                }
            }
            o[m] = o[m + 1] = o[m + 2] = value;
        }
    }
}

void BlendTowardColor(const BITMAPINFOHEADER* target, BYTE* targetRows, int targetRow, int targetColumn,
                      const BITMAPINFOHEADER* source, const BYTE* sourceRows, int sourceRow, int sourceColumn, int rows,
                      int columns, COLORREF color, bool inverted)
{
    if (!Usable(target) || !Usable(source) || !targetRows || !sourceRows ||
        !Overlap(target, targetRow, targetColumn, source, sourceRow, sourceColumn, rows, columns))
        return;
    double weight[256];
    for (int i = 0; i < 256; ++i)
        weight[i] = inverted ? 1.0 - i / 255.0 : i / 255.0;
    // Blue comes first, in the byte order of the pixels.
    const int toward[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    const size_t targetStride = Stride(target), sourceStride = Stride(source);
    for (int r = 0; r < rows; ++r)
    {
        BYTE* t = targetRows + (targetRow + r) * targetStride + 3 * size_t(targetColumn);
        const BYTE* s = sourceRows + (sourceRow + r) * sourceStride + 3 * size_t(sourceColumn);
        for (int j = 0; j < columns; ++j)
        {
            const double w = weight[s[3 * j]];
            for (int c = 0; c < 3; ++c)
            {
                // With value 100, target colour 200 and a source byte of 51 the weight is 0.2 and
                // the result 120. Weights lie between 0 and 1, so the result stays between both
                // values and needs no clamping.
                const int value = t[3 * j + c];
                // Rounded to the nearest both ways, so that a full weight reaches the colour.
                t[3 * j + c] = BYTE(value + int(std::lround((toward[c] - value) * w)));
            }
        }
    }
}

void CompositeOver(const BITMAPINFOHEADER* target, BYTE* targetRows, int targetRow, int targetColumn,
                   const BITMAPINFOHEADER* color, const BYTE* colorRows, int colorRow, int colorColumn,
                   const BITMAPINFOHEADER* mask, const BYTE* maskRows, int maskRow, int maskColumn, int rows,
                   int columns)
{
    if (!Usable(target) || !Usable(color) || !Usable(mask) || !targetRows || !colorRows || !maskRows ||
        !Overlap(target, targetRow, targetColumn, color, colorRow, colorColumn, rows, columns) ||
        !Overlap(target, targetRow, targetColumn, mask, maskRow, maskColumn, rows, columns))
        return;
    const size_t targetStride = Stride(target), colorStride = Stride(color), maskStride = Stride(mask);
    for (int r = 0; r < rows; ++r)
    {
        BYTE* t = targetRows + (targetRow + r) * targetStride + 3 * size_t(targetColumn);
        const BYTE* p = colorRows + (colorRow + r) * colorStride + 3 * size_t(colorColumn);
        const BYTE* m = maskRows + (maskRow + r) * maskStride + 3 * size_t(maskColumn);
        for (int j = 0; j < 3 * columns; ++j)
            if (p[j] != t[j])
                t[j] = Trunc(p[j] + t[j] - t[j] * m[j] / 255.0 + 0.5);
    }
}

void ComposeTextEffects(const TTextRenderOptions* options, const BITMAPINFOHEADER* colorHeader,
                        const BITMAPINFOHEADER* maskHeader, BYTE* colorRows, BYTE* maskRows, BYTE* resultMaskRows)
{
    if (!options || !Usable(colorHeader) || !Usable(maskHeader) || !colorRows || !maskRows || !resultMaskRows ||
        !SameSize(colorHeader, maskHeader))
        return;
    const BITMAPINFOHEADER* h = maskHeader;
    const int width = h->biWidth, height = Rows(h);
    // One size serves all buffers, because both headers have the same width and row count; each of
    // the caller's three blocks must hold this many bytes.
    const size_t bytes = Stride(h) * height;
    std::vector<BYTE> accumulated, coverage, glow;
    try
    {
        accumulated.assign(bytes, 0);
        coverage.assign(bytes, 0);
        glow.assign(maskRows, maskRows + bytes);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }

    const bool hasGlow = options->glow && options->glowSize > 0;
    if (hasGlow)
    {
        std::vector<BYTE> next(bytes);
        for (int pass = 0; pass < options->glowSize; ++pass)
        {
            // Every pass but the last spreads the strongest neighbour and the last one averages,
            // which softens the rim. A glowSize of 3 runs maximum, maximum, mean.
            TextGlowFilter(h, h, next.data(), glow.data(), pass == options->glowSize - 1);
            glow.swap(next);
        }
        // Cuts the text out of the glow before the result mask is copied, so the letters stay
        // open. resultMaskRows is written only when there is a glow.
        if (!options->textOverGlow)
            BlendTowardColor(h, glow.data(), 0, 0, h, maskRows, 0, 0, height, width, kBlack, false);
        std::memcpy(resultMaskRows, glow.data(), bytes);
    }

    const int ex = options->extrusionOffsetX, ey = options->extrusionOffsetY;
    // At least one offset is not zero, so f is 1 or more and can be divided by below.
    if (options->extrusion && (ex || ey))
    {
        std::vector<BYTE> trail(bytes, 0);
        const int f = std::max(std::abs(ex), std::abs(ey));
        // "Down" follows the picture: a bottom-up block has its lower rows first in memory.
        const int down = h->biHeight > 0 ? -1 : 1;
        for (int n = 2 * f; n >= 2; n -= 2)
        {
            // Steps from the farthest copy to the nearest: offsets 4 and 2 give (4,2), (3,2),
            // (2,1), (1,1), so the trail has no gaps. A negative offset moves the start in the
            // source instead of the target.
            const int ox = int(std::trunc(ex * 0.5 * n / f + 0.5));
            const int oy = int(std::trunc(ey * 0.5 * n / f + 0.5)) * down;
            BlendTowardColor(h, trail.data(), std::max(oy, 0), std::max(ox, 0), h, maskRows, std::max(-oy, 0),
                             std::max(-ox, 0), height, width, kWhite, false);
        }
        BlendTowardColor(h, coverage.data(), 0, 0, h, trail.data(), 0, 0, height, width, kWhite, false);
        // The buffer starts black, so blending leaves the colour already scaled by its coverage,
        // the form CompositeOver adds to.
        BlendTowardColor(h, accumulated.data(), 0, 0, h, trail.data(), 0, 0, height, width, options->extrusionColor,
                         false);
    }

    if (hasGlow)
    {
        BlendTowardColor(h, coverage.data(), 0, 0, h, glow.data(), 0, 0, height, width, kWhite, false);
        BlendTowardColor(h, accumulated.data(), 0, 0, h, glow.data(), 0, 0, height, width, options->glowColor, false);
        // Coverage needs no step for the text here: the filter has turned covered mask pixels
        // inside the border to 255, so the glow includes them.
        if (options->textOverGlow)
            CompositeOver(h, accumulated.data(), 0, 0, colorHeader, colorRows, 0, 0, h, maskRows, 0, 0, height, width);
    }
    else
    {
        BlendTowardColor(h, coverage.data(), 0, 0, h, maskRows, 0, 0, height, width, kWhite, false);
        CompositeOver(h, accumulated.data(), 0, 0, colorHeader, colorRows, 0, 0, h, maskRows, 0, 0, height, width);
    }
    std::memcpy(colorRows, accumulated.data(), bytes);
    std::memcpy(maskRows, coverage.data(), bytes);
}
} // namespace qnlibs::graphics
