/*
 * Pairs a memory DC with a 32-bit DIB section, so that GDI draws into pixels the caller can also
 * reach through a pointer. The constructor sets m_bits last, after DC and bitmap both exist, so a
 * null pointer marks a failed surface; the destructor copes with a half-built one.
 */
#include <windows.h>

#include "BenchSurface.h"

namespace qnbench
{
BITMAPINFOHEADER TopDownHeader32(int width, int height)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    // A negative height makes the DIB top-down: with height 48 the field is -48 and row 0 comes
    // first in memory.
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

CBenchSurface::CBenchSurface(int width, int height) : m_width(width), m_height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader = TopDownHeader32(width, height);
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_dc || !m_bitmap)
        return;
    m_previous = SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<uint8_t*>(bits);
}

CBenchSurface::~CBenchSurface()
{
    // The bitmap has to leave the DC before DeleteObject, since GDI objects must not be deleted
    // while selected.
    if (m_dc && m_previous)
        SelectObject(m_dc, m_previous);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

uint8_t* CBenchSurface::BitsOf(HDC dc)
{
    DIBSECTION section = {};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller BITMAP size.
    if (!bitmap || GetObject(bitmap, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBitsPixel != 32)
        return nullptr;
    return static_cast<uint8_t*>(section.dsBm.bmBits);
}
} // namespace qnbench
