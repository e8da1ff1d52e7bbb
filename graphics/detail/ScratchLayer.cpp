#include <windows.h>

#include "ScratchLayer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "GdiHandles.h"

namespace qnlibs::graphics::detail
{
struct SScratchSurface
{
    CDC dc;
    CGdiObject bitmap;
    HGDIOBJ previous = nullptr;
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    bool leased = false;
};

namespace
{
// Idle surfaces beyond this many, or larger than this, are deleted when given back: the pool serves
// the cells of skin pictures, not whole-screen buffers.
constexpr size_t kMaxIdleSurfaces = 4;
constexpr long long kMaxKeptPixels = 2 << 20;
constexpr int kSizeStep = 32;

// Made by the first lease and deleted by ReleaseScratchLayers, so that no static destructor of its
// own runs at unload before (or after) the pool is released in its place.
std::vector<SScratchSurface*>* g_pSurfaces = nullptr;

std::vector<SScratchSurface*>& Surfaces()
{
    if (!g_pSurfaces)
        g_pSurfaces = new std::vector<SScratchSurface*>;
    return *g_pSurfaces;
}

int RoundUp(int value)
{
    return (value + kSizeStep - 1) / kSizeStep * kSizeStep;
}

void FreeSurface(SScratchSurface& s)
{
    if (s.dc.GetSafeHdc() && s.previous)
        ::SelectObject(s.dc.GetSafeHdc(), s.previous);
    s.bitmap.DeleteObject();
    s.dc.DeleteDC();
    s.previous = nullptr;
    s.bits = nullptr;
    s.width = s.height = 0;
}

bool MakeSurface(SScratchSurface& s, int width, int height)
{
    FreeSurface(s);
    const BITMAPINFOHEADER header = MakeHeader32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return false;
    if (!s.bitmap.Attach(bitmap))
    {
        ::DeleteObject(bitmap);
        return false;
    }
    if (!s.dc.CreateCompatibleDC(nullptr))
    {
        s.bitmap.DeleteObject();
        return false;
    }
    s.previous = ::SelectObject(s.dc.GetSafeHdc(), bitmap);
    s.bits = static_cast<BYTE*>(bits);
    s.width = width;
    s.height = height;
    return true;
}

long long Area(const SScratchSurface* s)
{
    return (long long)s->width * s->height;
}

// The smallest idle surface that is large enough, else the largest idle one grown, else a new one.
SScratchSurface* Lease(int width, int height)
{
    SScratchSurface* fitting = nullptr;
    SScratchSurface* largest = nullptr;
    std::vector<SScratchSurface*>& surfaces = Surfaces();
    for (SScratchSurface* s : surfaces)
    {
        if (s->leased)
            continue;
        if (s->width >= width && s->height >= height && (!fitting || Area(s) < Area(fitting)))
            fitting = s;
        if (!largest || Area(s) > Area(largest))
            largest = s;
    }
    SScratchSurface* chosen = fitting ? fitting : largest;
    if (!chosen)
    {
        surfaces.push_back(new SScratchSurface);
        chosen = surfaces.back();
    }
    if ((chosen->width < width || chosen->height < height) &&
        !MakeSurface(*chosen, RoundUp(std::max(width, chosen->width)), RoundUp(std::max(height, chosen->height))))
        return nullptr;
    chosen->leased = true;
    return chosen;
}

void GiveBack(SScratchSurface* surface)
{
    surface->leased = false;
    std::vector<SScratchSurface*>& surfaces = Surfaces();
    const size_t idle = std::count_if(surfaces.begin(), surfaces.end(), [](auto* s) { return !s->leased; });
    if (idle > kMaxIdleSurfaces || (long long)surface->width * surface->height > kMaxKeptPixels)
    {
        FreeSurface(*surface);
        surfaces.erase(std::find(surfaces.begin(), surfaces.end(), surface));
        delete surface;
    }
}
} // namespace

CScratchLayer::CScratchLayer(int width, int height) : m_surface(nullptr), m_width(width), m_height(height)
{
    if (width <= 0 || height <= 0)
        return;
    m_surface = Lease(width, height);
    if (!m_surface)
    {
        // A surface that could not be grown stays in the pool empty and is made again next time.
        return;
    }
    GdiFlush();
    for (int y = 0; y < height; ++y)
        std::memset(row(y), 0, size_t(width) * 4);
}

CScratchLayer::~CScratchLayer()
{
    if (m_surface)
        GiveBack(m_surface);
}

HDC CScratchLayer::dc() const
{
    return m_surface ? m_surface->dc.GetSafeHdc() : nullptr;
}

BYTE* CScratchLayer::row(int y) const
{
    return m_surface->bits + size_t(y) * m_surface->width * 4;
}

void CScratchLayer::Fill(COLORREF color)
{
    if (!m_surface)
        return;
    const DWORD pixel = (DWORD(GetRValue(color)) << 16) | (DWORD(GetGValue(color)) << 8) | GetBValue(color);
    GdiFlush();
    for (int y = 0; y < m_height; ++y)
    {
        DWORD* p = reinterpret_cast<DWORD*>(row(y));
        std::fill(p, p + m_width, pixel);
    }
}

void ReleaseScratchLayers()
{
    if (!g_pSurfaces)
        return;
    for (SScratchSurface* s : *g_pSurfaces)
    {
        FreeSurface(*s);
        delete s;
    }
    delete g_pSurfaces;
    g_pSurfaces = nullptr;
}
} // namespace qnlibs::graphics::detail
