// CBenchSurface: a 32-bit top-down DIB section selected into its own memory DC, with its pixels at
// hand, for the drawing rows' sources and alternatives. Owns DC and bitmap.
#pragma once
#include <windows.h>

#include <cstdint>

namespace qnbench
{
class CBenchSurface
{
  public:
    CBenchSurface(int width, int height);
    ~CBenchSurface();
    CBenchSurface(const CBenchSurface&) = delete;
    CBenchSurface& operator=(const CBenchSurface&) = delete;

    explicit operator bool() const { return m_bits != nullptr; }
    HDC dc() const { return m_dc; }
    uint8_t* bits() const { return m_bits; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t bytes() const { return size_t(m_width) * m_height * 4; }

    // The pixels of a 32-bit DIB section selected into dc (top-down or not); null for any other DC.
    static uint8_t* BitsOf(HDC dc);

  private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    uint8_t* m_bits = nullptr;
    int m_width;
    int m_height;
};

// A 32-bit top-down header for CreateDIBSection and the layer's header constructor.
BITMAPINFOHEADER TopDownHeader32(int width, int height);
} // namespace qnbench
