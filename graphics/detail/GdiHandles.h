// Owners of the raw GDI handles the drawing code makes for one step: a memory DC, a GDI object,
// a selection and a DC's saved state. Each releases what it holds when it leaves its scope.
#pragma once
#include <windows.h>

#include <utility>

namespace qnlibs::graphics::detail
{
// A DC this code made (and deletes).
class COwnedDC
{
  public:
    explicit COwnedDC(HDC dc) : m_dc(dc) {}
    ~COwnedDC()
    {
        if (m_dc)
            DeleteDC(m_dc);
    }
    COwnedDC(const COwnedDC&) = delete;
    COwnedDC& operator=(const COwnedDC&) = delete;

    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

  private:
    HDC m_dc;
};

class CMemoryDC : public COwnedDC
{
  public:
    explicit CMemoryDC(HDC reference) : COwnedDC(CreateCompatibleDC(reference)) {}
};

template <class Handle> class CGdiObjectOwner
{
  public:
    explicit CGdiObjectOwner(Handle handle = nullptr) : m_handle(handle) {}
    ~CGdiObjectOwner() { Reset(); }
    CGdiObjectOwner(const CGdiObjectOwner&) = delete;
    CGdiObjectOwner& operator=(const CGdiObjectOwner&) = delete;

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(Handle handle = nullptr)
    {
        if (m_handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }

  private:
    Handle m_handle;
};

using CBitmapOwner = CGdiObjectOwner<HBITMAP>;
using CFontOwner = CGdiObjectOwner<HFONT>;
using CBrushOwner = CGdiObjectOwner<HBRUSH>;

// Selects an object into a DC and puts the previous one back.
class CSelection
{
  public:
    CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~CSelection()
    {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Saves the DC's state (colours, modes, selections) and restores it.
class CSavedDC
{
  public:
    explicit CSavedDC(HDC dc) : m_dc(dc), m_saved(dc ? SaveDC(dc) : 0) {}
    ~CSavedDC()
    {
        if (m_saved)
            RestoreDC(m_dc, m_saved);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

  private:
    HDC m_dc;
    int m_saved;
};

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
