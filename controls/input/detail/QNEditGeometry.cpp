/*
 * Turns window, client and indent rectangles into the places of an edit field's frame parts.
 * Several functions use a CRect as four side widths instead of a rectangle: FrameOffset produces
 * such a value, and LevelBand and ScrollBarStrip take it as frameOffset. LevelBarWidth then fills
 * part of the band's width. All results depend on the arguments alone.
 */
#include <windows.h>

#include "QNEditGeometry.h"

#include <algorithm>
#include <cmath>

#include "detail/QNTruncateInto.h"

namespace qngui::input::detail
{
CRect Shrink(const CRect& rect, const CRect& widths)
{
    CRect result(rect.left + widths.left, rect.top + widths.top, rect.right - widths.right,
                 rect.bottom - widths.bottom);
    // Widths larger than the rectangle would put right before left; it collapses onto the left
    // edge instead.
    result.right = std::max(result.right, result.left);
    result.bottom = std::max(result.bottom, result.top);
    return result;
}

CRect FrameOffset(const CRect& window, const CRect& client)
{
    return CRect(client.left - window.left, client.top - window.top, window.right - client.right,
                 window.bottom - client.bottom);
}

CRect GrowByIndentChange(const CRect& window, const CRect& oldIndent, const CRect& newIndent)
{
    // A left indent going from 2 to 5 moves the left edge 3 out; a shrinking indent moves it in.
    return CRect(window.left - (newIndent.left - oldIndent.left), window.top - (newIndent.top - oldIndent.top),
                 window.right + (newIndent.right - oldIndent.right),
                 window.bottom + (newIndent.bottom - oldIndent.bottom));
}

CRect LevelBand(int width, int height, const CRect& frameOffset, int offset, int barHeight)
{
    const int top = height - frameOffset.bottom;
    return CRect(frameOffset.left, top, width - frameOffset.right, top + offset + barHeight);
}

int LevelBarWidth(int bandWidth, double numerator, double denominator)
{
    // The two truncations matter: a band of 3 with 0.5 / 0.5 gives 1.5, cut to 1, then 1 / 0.5 =
    // 2, not 3.
    if (denominator == 0.0 || bandWidth <= 0)
        return 0;
    // In double and limited before the conversion: a text such as "1e30" must not overflow an int.
    const double bar = std::trunc(std::trunc(bandWidth * numerator) / denominator);
    return qnlibs::detail::TruncateInto(bar, 0, bandWidth, 0);
}

std::array<CRect, 8> ActiveFrameBars(const CRect& rect, int width, const CSize& corner)
{
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    // The two bars of a corner overlap in its width x width square.
    return {CRect(l, t, l + corner.cx, t + width),         CRect(l, t, l + width, t + corner.cy),
            CRect(r - corner.cx, t, r, t + width),         CRect(r - width, t, r, t + corner.cy),
            CRect(r - corner.cx, b - width, r, b),         CRect(r - width, b - corner.cy, r, b),
            CRect(l, b - width, l + corner.cx, b),         CRect(l, b - corner.cy, l + width, b)};
}
CRect ScrollBarStrip(const CRect& window, const CRect& frameOffset, const CSize& client, const RECT& inset,
                     bool vertical)
{
    const CRect& f = frameOffset;
    // Window (10, 10, 120, 60), frame (2, 2, 16, 2), client 92 x 46 and no insets give a vertical
    // strip from 104 to 120.
    if (vertical)
        return CRect(window.left + f.left + client.cx + inset.left, window.top + inset.top, window.right - inset.right,
                     window.top + f.top + client.cy + f.bottom - inset.bottom);
    return CRect(window.left + inset.left, window.top + f.top + client.cy + inset.top,
                 window.left + f.left + client.cx + f.right - inset.right, window.bottom - inset.bottom);
}

} // namespace qngui::input::detail
