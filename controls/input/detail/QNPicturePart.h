// Draws the part of a picture that lies at a point counted from the picture's top row, whichever
// row order the picture has: the report list and its header lay their background pictures under
// cells and titles by the cells' own coordinates.
#pragma once
#include <windows.h>

#include <afxwin.h>

class CQN_DIBBase;

namespace qngui::controls::detail
{
// Copies (opaque) the picture's w x h part at `source` (from the top left) to dst's top left;
// nothing without a DC or picture.
void DrawPicturePart(CQN_DIBBase& picture, CDC* dc, const CRect& dst, CPoint source);
} // namespace qngui::controls::detail
