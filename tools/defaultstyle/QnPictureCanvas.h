// A 24-bit picture drawn in code, pixel by pixel, and written as a BMP file: what the generators of
// the default style and of the sample skin draw their sprite sheets on. Rows are top-down, three
// bytes blue, green, red per pixel; writes outside the picture are dropped.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace qnstyle
{
class Canvas
{
  public:
    Canvas(int width, int height, COLORREF background);

    // Operations
    void Put(int x, int y, COLORREF c);
    void Fill(const RECT& r, COLORREF c);
    void Frame(const RECT& r, COLORREF c);
    void VerticalGradient(const RECT& r, COLORREF top, COLORREF bottom);
    void HorizontalGradient(const RECT& r, COLORREF left, COLORREF right);
    void Disc(int cx, int cy, int radius, COLORREF c);
    // The disabled look: every pixel but those of `keep` half greyed and a third of the way
    // towards `keep`.
    void Grey(COLORREF keep);
    // Writes the picture as a bottom-up 24-bit BMP; false when the file cannot be written.
    bool WriteBmp(const std::string& path) const;

    // Attributes
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF Get(int x, int y) const;
    std::vector<BYTE>& Pixels() { return m_pixels; }

    // `part` of `whole` of the way from a to b.
    static COLORREF Mix(COLORREF a, COLORREF b, int part, int whole);

  private:
    int m_width;
    int m_height;
    std::vector<BYTE> m_pixels;
};
} // namespace qnstyle
