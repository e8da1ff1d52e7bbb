// CScratchLayer: a 32-bit drawing surface lent for one drawing step. Generic skin drawing needs a
// few of them per cell and per paint; the surfaces (memory DC + top-down DIB section) are kept in a
// small process-wide pool and reused, so a paint costs a clear instead of a new DIB section.
// A lease is cleared to zero (or filled with a colour) over the area asked for. UI thread only.
#pragma once
#include <windows.h>

namespace qnlibs::graphics::detail
{
struct SScratchSurface;

class CScratchLayer
{
  public:
    // At least width x height; (0, 0, width, height) is zero (transparent black).
    CScratchLayer(int width, int height);
    ~CScratchLayer();
    CScratchLayer(const CScratchLayer&) = delete;
    CScratchLayer& operator=(const CScratchLayer&) = delete;

    // Null when no surface could be made.
    HDC dc() const;
    explicit operator bool() const { return dc() != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Top-down rows of the leased area (4 bytes per pixel, B G R A); flush GDI before reading.
    BYTE* row(int y) const;
    // Fills (0, 0, width, height) with an opaque colour.
    void Fill(COLORREF color);

  private:
    SScratchSurface* m_surface;
    int m_width;
    int m_height;
};

// Library unload: deletes the pooled surfaces (none may be leased).
void ReleaseScratchLayers();
} // namespace qnlibs::graphics::detail
