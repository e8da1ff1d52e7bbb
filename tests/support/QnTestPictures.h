// Skin pictures made in code for the controls' tests: one colour, and filled rectangles in it.
#pragma once
#include <windows.h>

#include "QN_DIB.h"

namespace qntest
{
// 24 bits per pixel unless told otherwise, rows counted from the top; 32-bit pixels are opaque.
void MakePicture(CQN_DIB& picture, int width, int height, COLORREF fill, int bitsPerPixel = 24);
// The part of area that lies in the picture.
void FillPicture(CQN_DIB& picture, const RECT& area, COLORREF color);
} // namespace qntest
