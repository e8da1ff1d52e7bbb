// Reading back what windows and DCs show, into 32-bit top-down pictures.
#pragma once
#include <windows.h>

#include "QnTestImage.h"

namespace qntest
{
// A memory DC with a selected 32-bit DIB section; what is drawn into dc() is read by Read(). Rows
// run top-down unless the section is made bottom-up (bits() then starts with the bottom row).
class TestDib
{
public:
    enum class Rows
    {
        TopDown,
        BottomUp
    };
    TestDib(int width, int height, uint32_t fill = 0, Rows rows = Rows::TopDown);
    ~TestDib();
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    uint32_t* bits() const { return m_bits; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t bytes() const { return size_t(m_width) * m_height * 4; }
    Image32 Read() const; // flushes GDI first; top-down whatever the section's rows

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width, m_height;
    Rows m_rows;
};

// Exact pixels of a window's client area: BitBlt from the window's own DC (also when covered).
Image32 CaptureWindow(HWND hwnd);
// The client area as the window draws it on WM_PRINTCLIENT into a memory DC.
Image32 RenderClient(HWND hwnd, uint32_t fill = 0);
// A rectangle of any DC.
Image32 CaptureDC(HDC dc, const RECT& r);
} // namespace qntest
