// Owners of the DCs and GDI objects the drawing code makes for one step, and of a DC's saved state.
// DCs and objects are held by the MFC-compatible layer's wrappers, so that the layer's live-object
// counters (AfxGetGdiObjectCounts) see every one of them; selections use CSelectObject.
#pragma once
#include <windows.h>

#include <afxwin.h>

namespace qnlibs::graphics::detail
{
// A DC this code made (and deletes).
class COwnedDC
{
  public:
    explicit COwnedDC(HDC dc)
    {
        if (dc && !m_dc.Attach(dc))
            ::DeleteDC(dc);
    }
    COwnedDC(const COwnedDC&) = delete;
    COwnedDC& operator=(const COwnedDC&) = delete;

    HDC get() const { return m_dc.GetSafeHdc(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    CDC m_dc;
};

class CMemoryDC : public COwnedDC
{
  public:
    explicit CMemoryDC(HDC reference) : COwnedDC(::CreateCompatibleDC(reference)) {}
};

// A GDI object this code made (and deletes).
template <class Handle> class CGdiObjectOwner
{
  public:
    explicit CGdiObjectOwner(Handle handle = nullptr) { Reset(handle); }
    CGdiObjectOwner(const CGdiObjectOwner&) = delete;
    CGdiObjectOwner& operator=(const CGdiObjectOwner&) = delete;

    Handle get() const { return static_cast<Handle>(m_object.GetSafeHandle()); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset(Handle handle = nullptr)
    {
        m_object.DeleteObject();
        if (handle && !m_object.Attach(handle))
            ::DeleteObject(handle);
    }

  private:
    CGdiObject m_object;
};

using CBitmapOwner = CGdiObjectOwner<HBITMAP>;
using CFontOwner = CGdiObjectOwner<HFONT>;
using CBrushOwner = CGdiObjectOwner<HBRUSH>;

// Saves the DC's state (colours, modes, selections, clipping) and restores it.
class CSavedDC
{
  public:
    explicit CSavedDC(HDC dc) : m_dc(dc), m_saved(dc ? ::SaveDC(dc) : 0) {}
    ~CSavedDC()
    {
        if (m_saved)
            ::RestoreDC(m_dc, m_saved);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

  private:
    HDC m_dc;
    int m_saved;
};

// Selects a region given in the DC's logical units as its clip region. Clip regions are in device
// units: a DC whose viewport origin is moved (a render context covering part of a large control)
// needs the region moved with it.
inline int SelectLogicalClipRgn(HDC dc, HRGN region)
{
    POINT origin = {0, 0};
    ::GetViewportOrgEx(dc, &origin);
    if (region && (origin.x || origin.y))
        ::OffsetRgn(region, origin.x, origin.y);
    const int result = ::SelectClipRgn(dc, region);
    if (region && (origin.x || origin.y))
        ::OffsetRgn(region, -origin.x, -origin.y);
    return result;
}

// A 32-bit DIB section header of w x h; top-down unless bottomUp.
inline BITMAPINFOHEADER MakeHeader32(int width, int height, bool bottomUp = false)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = bottomUp ? height : -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}
} // namespace qnlibs::graphics::detail
