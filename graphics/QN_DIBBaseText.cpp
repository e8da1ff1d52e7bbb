/*
 * Draws text onto 8-bit and 24-bit pictures by way of a coverage mask. GDI writes white text on
 * black into a scratch bitmap, optionally enlarged, and an enlarged rendering is averaged down to
 * a smooth mask. The mask is then placed by the alignment options and painted in the text colour,
 * or first passed with a colour canvas through the text effects. A shadow uses the same placement
 * and is painted before the text, so that the text covers it.
 */
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "QNTextEffects.h"
#include "QN_DIB.h"
#include "QN_DIBBase.h"
#include "detail/GdiHandles.h"

using namespace qnlibs::graphics;

namespace
{
// Weighs the three channels equally: pure red gives 255 / 3 = 85.
BYTE GreyOf(COLORREF color)
{
    return BYTE((GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3);
}

const BITMAPINFOHEADER* HeaderOf(const CQN_DIBBase& dib)
{
    return &dib.GetBitmapInfo()->bmiHeader;
}

// Paints `color` (or its grey level on an 8-bit picture) through a coverage mask.
void PaintThroughMask(CQN_DIBBase& target, const CQN_DIBBase& mask, float opacity, int x, int y, COLORREF color)
{
    if (target.GetBitsPerPixel() == 8)
        target.SetBitsFromMask8(&mask, opacity, x, y, GreyOf(color));
    else
        target.SetBitsFromMask24(&mask, opacity, x, y, color);
}

// The average of every s x s block's first bytes, rounded: the antialiased mask of a text rendered
// at s times its size.
bool AverageDown(const CQN_DIBBase& large, int scale, int width, int height, CQN_DIB& mask)
{
    if (!mask.Create(width, height, 24, 0))
        return false;
    const double area = double(scale) * scale;
    for (int i = 0; i < height; ++i)
    {
        BYTE* t = mask.GetLinePtr(i);
        for (int j = 0; j < width; ++j)
        {
            int sum = 0;
            for (int bi = 0; bi < scale; ++bi)
            {
                const BYTE* s = large.GetLinePtr(i * scale + bi) + 3 * size_t(j) * scale;
                for (int bj = 0; bj < scale; ++bj)
                    sum += s[3 * bj];
            }
            t[3 * j] = t[3 * j + 1] = t[3 * j + 2] = BYTE(std::floor(sum / area + 0.5));
        }
    }
    return true;
}
} // namespace

bool CQN_DIBBase::RenderText(const RECT* rect, const char* text, const TTextRenderOptions* options, bool effects)
{
    const int bitCount = m_pHeader ? GetBitsPerPixel() : 0;
    if ((bitCount != 24 && bitCount != 8) || !m_pBits || !text || !options || !rect)
        return false;
    if (!*text)
        return true;

    // A copy, because the font is changed below; the effects later receive this changed copy as
    // well.
    TTextRenderOptions o = *options;
    const int s = o.scaleFactor ? o.scaleFactor : 1;
    if (s != 1)
    {
        // Rendered large without antialiasing; the averaging smooths the edges.
        o.font.lfQuality = BYTE((o.font.lfQuality & ~4) | NONANTIALIASED_QUALITY);
        o.font.lfHeight *= s;
        o.font.lfWidth *= s;
    }
    else if (o.font.lfQuality & 4)
    {
        o.font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    }

    detail::CFontOwner font(CreateFontIndirectA(&o.font));
    detail::COwnedDC display(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    if (!font || !display)
        return false;
    detail::CMemoryDC memory(display.get());
    if (!memory)
        return false;

    // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
    UINT format = DT_NOPREFIX | DT_WORDBREAK;
    format |= o.horizontalAlignment == 1 ? DT_CENTER : o.horizontalAlignment == 2 ? DT_RIGHT : 0;
    // GDI heeds these two flags only for single-line text, so the vertical place really comes from
    // y further down.
    format |= o.verticalAlignment == 1 ? DT_VCENTER : o.verticalAlignment == 2 ? DT_BOTTOM : 0;
    RECT measured = {0, 0, s * (rect->right - rect->left), 1};
    {
        CSelectObject selectFont(display.get(), font.get());
        DrawTextA(display.get(), text, -1, &measured, format | DT_CALCRECT);
    }
    int w = measured.right - measured.left, h = measured.bottom - measured.top;
    const int width = GetWidth(), height = GetHeight();
    // Limits the text to what is left of the picture, in enlarged pixels; the rectangle's own
    // right edge is not the limit here.
    if (w >= s * (width - rect->left))
        w = s * (width - rect->left);
    if (h >= s * (height - rect->top))
        h = s * (height - rect->top);
    if (s >= 2)
    {
        // Rounds up to a multiple of s, so that averaging finds full blocks: 101 at scale 4
        // becomes 104, which later divides to 26.
        w = (w + s - 1) / s * s;
        h = (h + s - 1) / s * s;
    }
    if (w <= 0 || h <= 0)
        return false;

    // White text on black in a scratch bitmap: its grey is the coverage.
    BITMAPINFO scratchInfo = {};
    scratchInfo.bmiHeader = detail::MakeHeader32(w, h);
    scratchInfo.bmiHeader.biBitCount = 24;
    void* scratchBits = nullptr;
    detail::CBitmapOwner section(
        CreateDIBSection(display.get(), &scratchInfo, DIB_RGB_COLORS, &scratchBits, nullptr, 0));
    detail::CBrushOwner black(CreateSolidBrush(RGB(0, 0, 0)));
    if (!section || !black)
        return false;
    CQN_DIB rendered;
    // Called before anything is drawn, so rendered has to refer to the section's memory and not to
    // a copy of it.
    rendered.CreateFromWinDIB(&scratchInfo, static_cast<BYTE*>(scratchBits));
    {
        detail::CSavedDC saved(memory.get());
        SelectObject(memory.get(), section.get());
        SelectObject(memory.get(), black.get());
        SelectObject(memory.get(), font.get());
        SetBkColor(memory.get(), RGB(0, 0, 0));
        SetTextColor(memory.get(), RGB(255, 255, 255));
        SetBkMode(memory.get(), TRANSPARENT);
        Rectangle(memory.get(), 0, 0, w, h);
        DrawTextA(memory.get(), text, -1, &measured, format);
        // GDI may queue drawing calls; they must be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
    }

    CQN_DIB averaged;
    const CQN_DIBBase* mask = &rendered;
    if (s >= 2)
    {
        w /= s;
        h /= s;
        if (!AverageDown(rendered, s, w, h, averaged))
            return true;
        mask = &averaged;
    }

    // From here on sizes are in picture pixels. Centring a 40-wide text between 10 and 110 gives
    // (120 - 40) / 2 = 40.
    int x = o.horizontalAlignment == 1   ? (rect->left + rect->right - w) / 2
            : o.horizontalAlignment == 2 ? rect->right - w
                                         : rect->left;
    int y = o.verticalAlignment == 0   ? rect->top
            : o.verticalAlignment == 2 ? rect->bottom - h
                                       : (rect->bottom + rect->top - h) / 2;
    const float opacity = (255 - o.textTransparency) / 255.f;
    const COLORREF textColor =
        bitCount == 8 ? RGB(GreyOf(o.textColor), GreyOf(o.textColor), GreyOf(o.textColor)) : o.textColor;

    CQN_DIB colorCanvas, maskCanvas, resultMask;
    bool canvas = false;
    if (effects)
    {
        // The canvas is half as large again, giving effects a margin around the text. For w 40 it
        // is 60 wide, x moves left by 10 and cx is 10, so the letters stay where they were.
        const int canvasWidth = w + w / 2, canvasHeight = h + h / 2;
        y -= h / 4;
        x -= w / 4;
        canvas = colorCanvas.Create(canvasWidth, canvasHeight, 24, 0) &&
                 maskCanvas.Create(canvasWidth, canvasHeight, 24, 0) &&
                 resultMask.Create(canvasWidth, canvasHeight, 24, 0);
        if (canvas)
        {
            const int cx = (canvasWidth - w) / 2, cy = (canvasHeight - h) / 2;
            mask->Copy(&maskCanvas, cx, cy);
            mask->Copy(&resultMask, cx, cy);
            colorCanvas.SetBitsFromMask24(&maskCanvas, opacity, 0, 0, textColor);
            ComposeTextEffects(&o, HeaderOf(colorCanvas), HeaderOf(maskCanvas), colorCanvas.GetBits(),
                               maskCanvas.GetBits(), resultMask.GetBits());
        }
    }

    if (o.shadow && (!effects || canvas))
    {
        // The text's opacity scales the shadow's, so a shadow fades together with its text.
        const float shadowOpacity = (255 - o.shadowTransparency) / 255.f * opacity;
        PaintThroughMask(*this, effects ? resultMask : *mask, shadowOpacity, x + o.shadowOffsetX, y + o.shadowOffsetY,
                         o.shadowColor);
    }
    if (!effects)
        PaintThroughMask(*this, *mask, opacity, x, y, textColor);
    else if (canvas && bitCount == 8)
        SetDIBitsWithMask8(&maskCanvas, &colorCanvas, opacity, x, y);
    else if (canvas)
        SetDIBitsWithMask24(&maskCanvas, &colorCanvas, opacity, x, y);
    return true;
}
