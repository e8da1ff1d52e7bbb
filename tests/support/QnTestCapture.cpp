/*
 * Gives drawing a 32-bit DIB section whose memory the program can read directly, and returns the
 * pixels as an Image32. CaptureWindow passes the client rectangle and the window's DC to
 * CaptureDC, which copies from it, while RenderClient has the window paint itself into the
 * section. Both paths end in TestDib::Read.
 */
#include <windows.h>

#include "QnTestCapture.h"

namespace qntest
{
TestDib::TestDib(int width, int height, uint32_t fill, Rows rows) : m_width(width), m_height(height), m_rows(rows)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height makes GDI keep the top row first in memory, a positive one the bottom row.
    bi.bmiHeader.biHeight = rows == Rows::TopDown ? -height : height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    if (m_bits)
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
            m_bits[i] = fill;
    m_old = SelectObject(m_dc, m_bitmap);
}

TestDib::~TestDib()
{
    // A bitmap cannot be deleted while a DC holds it, so the old one is selected back first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

Image32 TestDib::Read() const
{
    // GDI may batch drawing calls, and without the flush the bits could lack the latest ones.
    GdiFlush();
    Image32 image(m_width, m_height);
    if (!m_bits)
        return image;
    if (m_rows == Rows::TopDown)
        std::copy(m_bits, m_bits + image.pixels.size(), image.pixels.begin());
    else
        for (int y = 0; y < m_height; ++y)
        {
            // With a height of 4, picture row 0 comes from memory row 3 and picture row 3 from
            // memory row 0.
            const uint32_t* row = m_bits + size_t(m_height - 1 - y) * m_width;
            std::copy(row, row + m_width, image.pixels.begin() + ptrdiff_t(y) * m_width);
        }
    return image;
}

Image32 CaptureDC(HDC dc, const RECT& r)
{
    TestDib dib(r.right - r.left, r.bottom - r.top);
    BitBlt(dib.dc(), 0, 0, dib.width(), dib.height(), dc, r.left, r.top, SRCCOPY);
    return dib.Read();
}

Image32 CaptureWindow(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = GetDC(hwnd);
    Image32 image = CaptureDC(dc, rc);
    ReleaseDC(hwnd, dc);
    return image;
}

Image32 RenderClient(HWND hwnd, uint32_t fill)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    TestDib dib(rc.right, rc.bottom, fill);
    SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    return dib.Read();
}
} // namespace qntest
