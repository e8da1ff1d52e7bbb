/*
 * Draws an opaque, unscaled part of a picture, turning a row counted from the top into the row the
 * drawing expects.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNPicturePart.h"

#include "QN_DIBBase.h"

namespace qngui::controls::detail
{
void DrawPicturePart(CQN_DIBBase& picture, CDC* dc, const CRect& dst, CPoint source)
{
    if (!dc || picture.IsEmpty() || dst.IsRectEmpty())
        return;
    // The drawing counts a bottom-up picture's rows from its bottom.
    const bool bottomUp = picture.GetBitmapInfo()->bmiHeader.biHeight > 0;
    // In a bottom-up picture 100 high, a part 20 high at row 10 starts at 100 - 10 - 20 = 70.
    const int sy = bottomUp ? picture.GetHeight() - source.y - dst.Height() : source.y;
    picture.Draw(dc, dst.left, dst.top, dst.Width(), dst.Height(), source.x, sy, dst.Width(), dst.Height(), SRCCOPY,
                 255);
}
} // namespace qngui::controls::detail
