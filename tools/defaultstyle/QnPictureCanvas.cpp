/*
 * Keeps a picture as one packed byte array and offers simple shapes that all end in Put, the one
 * place where drawing is clipped. Rectangles are half-open: right and bottom are the first column
 * and row outside. Grey and WriteBmp go to the bytes directly and so depend on the blue, green,
 * red order that Put stores.
 */
#include <windows.h>

#include "QnPictureCanvas.h"

#include <algorithm>
#include <cstdio>

namespace qnstyle
{
// Sizes below 1 become 1, so the array is not empty. The members are declared in this order, which
// lets the array's size use the corrected width and height.
Canvas::Canvas(int width, int height, COLORREF background)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_pixels(size_t(m_width) * m_height * 3)
{
    Fill({0, 0, m_width, m_height}, background);
}

void Canvas::Put(int x, int y, COLORREF c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    BYTE* p = &m_pixels[(size_t(y) * m_width + size_t(x)) * 3];
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

COLORREF Canvas::Get(int x, int y) const
{
    // Outside the picture the answer is 0, the same as for a black pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const BYTE* p = &m_pixels[(size_t(y) * m_width + size_t(x)) * 3];
    return RGB(p[2], p[1], p[0]);
}

void Canvas::Fill(const RECT& r, COLORREF c)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            Put(x, y, c);
}

void Canvas::Frame(const RECT& r, COLORREF c)
{
    for (int x = r.left; x < r.right; ++x)
    {
        Put(x, r.top, c);
        Put(x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; ++y)
    {
        Put(r.left, y, c);
        Put(r.right - 1, y, c);
    }
}

void Canvas::VerticalGradient(const RECT& r, COLORREF top, COLORREF bottom)
{
    // Dividing by the rows less one makes the last row exactly the bottom colour. The minimum of 1
    // avoids a division by zero for a single row, which then takes the top colour.
    const int h = std::max(1, int(r.bottom - r.top - 1));
    for (int y = r.top; y < r.bottom; ++y)
        Fill({r.left, y, r.right, y + 1}, Mix(top, bottom, y - r.top, h));
}

void Canvas::HorizontalGradient(const RECT& r, COLORREF left, COLORREF right)
{
    const int w = std::max(1, int(r.right - r.left - 1));
    for (int x = r.left; x < r.right; ++x)
        Fill({x, r.top, x + 1, r.bottom}, Mix(left, right, x - r.left, w));
}

void Canvas::Disc(int cx, int cy, int radius, COLORREF c)
{
    // The extra radius / 2 fills out the rim. At radius 3 the limit is 10 instead of 9, so the
    // point 3, 1 is included and the disc does not end in single-pixel tips.
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius + radius / 2)
                Put(cx + x, cy + y, c);
}

void Canvas::Grey(COLORREF keep)
{
    const BYTE bg[3] = {GetBValue(keep), GetGValue(keep), GetRValue(keep)};
    for (size_t i = 0; i + 2 < m_pixels.size(); i += 3)
    {
        BYTE* p = &m_pixels[i];
        if (p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2])
            continue;
        // The weights add up to 256, so the shift keeps white at 255. The colour 74, 79, 105 has
        // grey 80 and, with the default style's background, ends as 125, 127, 138.
        const int grey = (p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8;
        for (int k = 0; k < 3; ++k)
        {
            const int half = (p[k] + grey) / 2;
            p[k] = BYTE(half + (bg[k] - half) / 3);
        }
    }
}

COLORREF Canvas::Mix(COLORREF a, COLORREF b, int part, int whole)
{
    // The division drops fractions, so whole must not be 0, and part must lie between 0 and whole
    // to keep the result within a byte.
    auto mix = [&](int ca, int cb) { return BYTE(ca + (cb - ca) * part / whole); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

bool Canvas::WriteBmp(const std::string& path) const
{
    // BMP rows are padded to a multiple of four bytes: 101 pixels need 303 bytes and take 304.
    const int rowBytes = (m_width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = m_width;
    info.biHeight = m_height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(rowBytes * m_height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&info, sizeof(info), 1, out) == 1;
    std::vector<BYTE> row(size_t(rowBytes), 0);
    // A positive biHeight means bottom-up rows, so the last row goes first. The padding bytes of
    // the buffer are not overwritten and stay zero.
    for (int y = m_height - 1; ok && y >= 0; --y)
    {
        std::copy_n(&m_pixels[size_t(y) * m_width * 3], size_t(m_width) * 3, row.begin());
        ok = std::fwrite(row.data(), row.size(), 1, out) == 1;
    }
    // Closing comes first in the expression so that it happens after a failed write too, and a
    // late error on closing also counts.
    return std::fclose(out) == 0 && ok;
}
} // namespace qnstyle
