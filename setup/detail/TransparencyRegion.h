// Building window regions from the opaque pixels of a picture: a mask of opaque pixels is made in
// one pass over the rows, its runs are collected row by row or column by column, and the runs
// become one region in a single platform call (per large batch) that is added to the caller's.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace qnlibs::dialogsupport
{
// The opaque pixels of a w x h rectangle, row by row; 1 opaque, 0 transparent.
class OpaqueMask
{
  public:
    OpaqueMask(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint8_t* row(int y) { return m_bits.data() + static_cast<size_t>(y) * m_width; }
    const uint8_t* row(int y) const { return m_bits.data() + static_cast<size_t>(y) * m_width; }

    // Marks row y from pixel bytes in blue, green, red order, bytesPerPixel apart. A pixel is
    // transparent when each channel lies within the tolerance's channel of the key's (COLORREFs).
    void MarkRow(int y, const BYTE* pixels, int bytesPerPixel, COLORREF key, COLORREF tolerance);
    // Marks one pixel from a COLORREF, for sources that hand out single pixels.
    void MarkPixel(int x, int y, COLORREF colour, COLORREF key, COLORREF tolerance);

  private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_bits;
};

// Adds the mask's opaque runs, placed at (originX, originY), to the region: rectangles one row
// high when scanning rows, one column wide otherwise. false when the platform refuses a region.
bool AddOpaqueRuns(HRGN region, const OpaqueMask& mask, int originX, int originY, bool rows);
} // namespace qnlibs::dialogsupport
