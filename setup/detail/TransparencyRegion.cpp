/*
 * Turns picture pixels into a window region by way of a byte mask. The marking methods test pixels
 * against a colour key and store the answers; AddOpaqueRuns then scans the mask for unbroken
 * opaque stretches and passes them to GDI as rectangles through AddBatch. The mask starts fully
 * transparent, so marking has to come before the scan. The caller's region must already exist,
 * because results are merged into it.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/TransparencyRegion.h"

#include <algorithm>
#include <memory>

#include "detail/GdiHandles.h"

namespace qnlibs::dialogsupport
{
namespace
{
// Some platforms refuse very long rectangle lists in one region; batches stay well below that.
const size_t kRectanglesPerBatch = 4000;

// The channel bounds of a colour key with its tolerance (COLORREFs: red in the low byte).
class KeyRanges
{
  public:
    KeyRanges(COLORREF key, COLORREF tolerance)
    {
        for (int channel = 0; channel < 3; ++channel)
        {
            const int centre = static_cast<int>((key >> (8 * channel)) & 0xFF);
            const int spread = static_cast<int>((tolerance >> (8 * channel)) & 0xFF);
            // Bounds stay unclamped ints: centre 250 with spread 10 gives 240 to 260, so 255 still
            // matches, where a byte would wrap 260 to 4.
            m_low[channel] = centre - spread;
            m_high[channel] = centre + spread;
        }
    }
    bool IsTransparent(int blue, int green, int red) const
    {
        return red >= m_low[0] && red <= m_high[0] && green >= m_low[1] && green <= m_high[1] && blue >= m_low[2] &&
               blue <= m_high[2];
    }

  private:
    int m_low[3];
    int m_high[3];
};

// Needs at least one rectangle, since the bounds start from the first.
bool AddBatch(HRGN region, const RECT* rects, size_t count)
{
    const size_t bytes = sizeof(RGNDATAHEADER) + count * sizeof(RECT);
    std::unique_ptr<BYTE[]> block(new BYTE[bytes]);
    auto* data = reinterpret_cast<RGNDATA*>(block.get());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(count);
    data->rdh.nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
    RECT bounds = rects[0];
    for (size_t i = 1; i < count; ++i)
        UnionRect(&bounds, &bounds, &rects[i]);
    data->rdh.rcBound = bounds;
    memcpy(data->Buffer, rects, count * sizeof(RECT));
    const qnlibs::graphics::detail::CGdiObjectOwner<HRGN> runs(
        ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data));
    // An empty result is NULLREGION, not ERROR, and so counts as success.
    return runs && CombineRgn(region, region, runs.get(), RGN_OR) != ERROR;
}
} // namespace

// Negative sizes become zero, giving an empty mask. m_bits is sized from the clamped members, so
// they must stay declared before it.
OpaqueMask::OpaqueMask(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bits(static_cast<size_t>(m_width) * m_height, 0)
{
}

// y is not checked. Only the first three bytes of each pixel are read, so a fourth byte has no
// effect.
void OpaqueMask::MarkRow(int y, const BYTE* pixels, int bytesPerPixel, COLORREF key, COLORREF tolerance)
{
    const KeyRanges ranges(key, tolerance);
    uint8_t* out = row(y);
    for (int x = 0; x < m_width; ++x)
    {
        const BYTE* p = pixels + static_cast<size_t>(x) * bytesPerPixel;
        out[x] = ranges.IsTransparent(p[0], p[1], p[2]) ? 0 : 1;
    }
}

void OpaqueMask::MarkPixel(int x, int y, COLORREF colour, COLORREF key, COLORREF tolerance)
{
    const KeyRanges ranges(key, tolerance);
    row(y)[x] = ranges.IsTransparent(GetBValue(colour), GetGValue(colour), GetRValue(colour)) ? 0 : 1;
}

bool AddOpaqueRuns(HRGN region, const OpaqueMask& mask, int originX, int originY, bool rows)
{
    std::vector<RECT> runs;
    const int lines = rows ? mask.height() : mask.width();
    const int length = rows ? mask.width() : mask.height();
    for (int line = 0; line < lines; ++line)
    {
        int pos = 0;
        while (pos < length)
        {
            auto opaqueAt = [&](int at) { return rows ? mask.row(line)[at] != 0 : mask.row(at)[line] != 0; };
            while (pos < length && !opaqueAt(pos))
                ++pos;
            // Runs are half-open: 0 1 1 0 1 gives 1 to 3 and 4 to 5, matching RECT's exclusive
            // right and bottom.
            const int start = pos;
            while (pos < length && opaqueAt(pos))
                ++pos;
            // A transparent tail leaves start equal to pos, which is no run.
            if (pos > start)
            {
                if (rows)
                    runs.push_back({originX + start, originY + line, originX + pos, originY + line + 1});
                else
                    runs.push_back({originX + line, originY + start, originX + line + 1, originY + pos});
            }
        }
    }
    // 9000 runs go out as 4000, 4000 and 1000. Without runs the region stays unchanged and the
    // result is true; after a failure, earlier batches remain in it.
    for (size_t first = 0; first < runs.size(); first += kRectanglesPerBatch)
    {
        if (!AddBatch(region, runs.data() + first, std::min(kRectanglesPerBatch, runs.size() - first)))
            return false;
    }
    return true;
}
} // namespace qnlibs::dialogsupport
