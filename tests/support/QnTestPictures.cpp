/*
 * Fills DIBs pixel by pixel through their row pointers, with the whole-picture fill built on the
 * clipped rectangle fill.
 */
#include <windows.h>

#include <afxwin.h>

#include "QnTestPictures.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qntest
{
void MakePicture(CQN_DIB& picture, int width, int height, COLORREF fill, int bitsPerPixel)
{
    picture.Destroy();
    // A fatal assertion leaves only this function, so the caller goes on running after a failed
    // Create.
    ASSERT_TRUE(picture.Create(width, height, bitsPerPixel, 0));
    FillPicture(picture, RECT{0, 0, width, height}, fill);
}

void FillPicture(CQN_DIB& picture, const RECT& area, COLORREF color)
{
    const int bytes = picture.GetBitsPerPixel() / 8;
    const int right = std::min<int>(area.right, picture.GetWidth());
    const int bottom = std::min<int>(area.bottom, picture.GetHeight());
    for (int y = std::max<int>(area.top, 0); y < bottom; ++y)
    {
        BYTE* row = picture.GetLinePtr(y);
        for (int x = std::max<int>(area.left, 0); x < right; ++x)
        {
            BYTE* p = row + x * bytes;
            // DIB pixels are stored blue, green, red, while COLORREF keeps red in its low byte.
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
            if (bytes == 4)
                p[3] = 255;
        }
    }
}
} // namespace qntest
