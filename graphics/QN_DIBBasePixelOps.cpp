// Pixel operations between pictures. Positions count row 0 from the top; every operation clips at
// all four edges of every picture it reads or writes, so negative positions skip the rows and
// columns that would fall outside.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "CopyAlongLine24.h"
#include "QN_DIB.h"
#include "QN_DIBBase.h"
#include "detail/DIBMemory.h"
#include "detail/GdiHandles.h"

using namespace qnlibs::graphics::detail;

namespace
{
// The part of a w x h source placed at (x, y) that lies inside a target of tw x th: source columns
// [x0, x1) and rows [y0, y1).
struct Overlap
{
    int x0, x1, y0, y1;
    // Ranges are half open, so equal bounds already mean nothing to do. They can also be inverted:
    // a source 10 wide placed at x = -20 gives x0 = 20 and x1 = 10, which counts as empty too.
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
};

// The start skips what hangs over the left or top edge, and the end stops at the source's or the
// target's edge, whichever comes first. With w = 10, x = -3, tw = 5, x0 is 3 and x1 is min(10, 8)
// = 8, so source columns 3 to 7 land on target columns 0 to 4.
Overlap OverlapOf(int w, int h, int x, int y, int tw, int th)
{
    Overlap o;
    o.x0 = x < 0 ? -x : 0;
    o.y0 = y < 0 ? -y : 0;
    // The subtraction is done in 64 bits because tw - x can exceed an int when x is far negative.
    // A source wholly to the right of the target would give a negative end, which becomes 0, so
    // the overlap reads as empty.
    o.x1 = std::min<long long>(w, (long long)tw - x) > 0 ? int(std::min<long long>(w, (long long)tw - x)) : 0;
    o.y1 = std::min<long long>(h, (long long)th - y) > 0 ? int(std::min<long long>(h, (long long)th - y)) : 0;
    return o;
}

int BytesPerPixel(int bitCount)
{
    switch (bitCount)
    {
    case 8:
        return 1;
    case 15:
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return 4;
    default:
        // Zero marks a depth that has no whole-byte pixel here; Copy tests for it before copying
        // any rows.
        return 0;
    }
}

// The null test comes first, so callers can pass an optional picture straight in. The operations
// below use this as their gate before indexing pixels by a fixed byte width.
bool Has(const CQN_DIBBase* p, int bitCount)
{
    return p && !p->IsEmpty() && p->GetBitsPerPixel() == bitCount;
}

// Pixels are stored blue, green, red, so bgr[0] pairs with keyBlue. The result is the squared
// distance, at most 3 * 255 * 255 = 195075, and no root is taken. Callers therefore pass a squared
// tolerance and compare strictly: channel differences 3, 4 and 0 give 25, which matches only from
// tolerance 26 up. Tolerance 0 matches nothing and 1 matches the exact key alone.
unsigned DistanceSquared(const BYTE* bgr, int keyRed, int keyGreen, int keyBlue)
{
    const int db = keyBlue - bgr[0], dg = keyGreen - bgr[1], dr = keyRed - bgr[2];
    return unsigned(dr * dr + dg * dg + db * db);
}

BYTE ToByte(float value)
{
    // Adding a half before truncating rounds to nearest, so 119.6 becomes 120; the clamp then
    // keeps small overshoots from wrapping round in the cast.
    const float v = value + 0.5f;
    return BYTE(v <= 0 ? 0 : v >= 255 ? 255 : int(v));
}

// A picture converted by the system into another picture's format, in a DIB section that lives as
// long as this object.
class ConvertedCopy
{
  public:
    // Takes the header and colour table of the wanted format, puts in the source's dimensions, and
    // lets SetDIBits translate the pixels into a section of that shape. A failure at any step
    // leaves m_picture empty, which get() reports as null.
    ConvertedCopy(const CQN_DIBBase& source, const CQN_DIBBase& format)
        : m_ic(CreateICA("DISPLAY", nullptr, nullptr, nullptr))
    {
        if (!m_ic)
            return;
        const BITMAPINFO* formatHeader = format.GetBitmapInfo();
        // With BI_BITFIELDS three DWORD colour masks follow the header; otherwise the colour table
        // does. The cap of 256 entries keeps the copy within m_header.
        std::memcpy(m_header, formatHeader,
                    sizeof(BITMAPINFOHEADER) + (formatHeader->bmiHeader.biCompression == BI_BITFIELDS
                                                    ? 3 * sizeof(DWORD)
                                                    : std::min(256, format.GetNumClrEntries()) * sizeof(RGBQUAD)));
        BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(m_header);
        info->bmiHeader.biWidth = source.GetWidth();
        info->bmiHeader.biHeight = source.GetHeight();
        // The size copied from the other picture belongs to its dimensions, not to these; zero
        // leaves GDI to work it out for uncompressed data.
        info->bmiHeader.biSizeImage = 0;
        void* bits = nullptr;
        m_section.Reset(CreateDIBSection(m_ic.get(), info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!m_section || !bits)
            return;
        if (SetDIBits(m_ic.get(), m_section.get(), 0, UINT(source.GetHeight()), source.GetBits(),
                      source.GetBitmapInfo(), DIB_RGB_COLORS) > 0)
        {
            // GDI may batch calls, so it must finish before the section's memory is read directly
            // through m_picture.
            GdiFlush();
            m_picture.CreateFromWinDIB(info, static_cast<BYTE*>(bits));
        }
    }
    ConvertedCopy(const ConvertedCopy&) = delete;
    ConvertedCopy& operator=(const ConvertedCopy&) = delete;

    // The pointer is good only while this object lives, since the pixels belong to m_section.
    const CQN_DIBBase* get() const { return m_picture.IsEmpty() ? nullptr : &m_picture; }

  private:
    // Aligned because it is read as a BITMAPINFO, with room for the largest colour table of an
    // 8-bit picture.
    alignas(BITMAPINFO) BYTE m_header[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
    COwnedDC m_ic;
    CBitmapOwner m_section;
    CQN_DIB m_picture; // borrows the section's bits; declared last, so it lets go of them first
};
} // namespace

// Overwrites the overlapped pixels without blending. When the depths differ, the source is first
// converted to the destination's format, and a failed conversion leaves the destination untouched.
void CQN_DIBBase::Copy(CQN_DIBBase* destination, int x, int y) const
{
    if (IsEmpty() || !destination || destination->IsEmpty())
        return;
    const CQN_DIBBase* source = this;
    // Declared outside the branch so that the converted pixels outlive it and are still there for
    // the row loop.
    std::unique_ptr<ConvertedCopy> converted;
    if (GetBitsPerPixel() != destination->GetBitsPerPixel())
    {
        converted = std::make_unique<ConvertedCopy>(*this, *destination);
        if (!(source = converted->get()))
            return;
    }
    const int dw = destination->GetWidth(), dh = destination->GetHeight();
    // The remainder keeps the sign of the position, so in a target 10 wide 25 becomes 5 and -13
    // becomes -3. A position beyond the target thus wraps back instead of missing it.
    // CopyTransparent and CopyAlpha do this only when they fall back to this method.
    x = dw ? x % dw : 0;
    y = dh ? y % dh : 0;
    const int bpp = BytesPerPixel(source->GetBitsPerPixel());
    const Overlap o = OverlapOf(source->GetWidth(), source->GetHeight(), x, y, dw, dh);
    if (bpp && !o.IsEmpty())
    {
        const size_t bytes = size_t(o.x1 - o.x0) * bpp;
        for (int i = o.y0; i < o.y1; ++i)
            std::memcpy(destination->GetLinePtr(y + i) + size_t(x + o.x0) * bpp,
                        source->GetLinePtr(i) + size_t(o.x0) * bpp, bytes);
    }
    // The flag is only raised here; copying a picture without it leaves the destination's flag as
    // it was.
    if (IsPremultiplied())
        destination->SetPremultiplied(true);
}

// Copies every pixel except those close to the key colour, where the destination shows through.
// The key applies only between two 24-bit pictures; other depths get a plain Copy.
void CQN_DIBBase::CopyTransparent(CQN_DIBBase* destination, int x, int y, DWORD key, UINT tolerance) const
{
    if (!Has(this, 24) || !Has(destination, 24))
    {
        Copy(destination, x, y);
        return;
    }
    const Overlap o = OverlapOf(GetWidth(), GetHeight(), x, y, destination->GetWidth(), destination->GetHeight());
    if (o.IsEmpty())
        return;
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    for (int i = o.y0; i < o.y1; ++i)
    {
        const BYTE* s = GetLinePtr(i);
        // Shifting the row pointer by x lets source column j index both rows. With x = -2 the loop
        // starts at j = 2, so the first write still lands on column 0.
        BYTE* d = destination->GetLinePtr(y + i) + 3ll * x;
        for (int j = o.x0; j < o.x1; ++j)
        {
            const BYTE* p = s + 3 * j;
            if (DistanceSquared(p, kr, kg, kb) < tolerance)
                continue;
            d[3 * j] = p[0];
            d[3 * j + 1] = p[1];
            d[3 * j + 2] = p[2];
        }
    }
}

// Alpha works as transparency here: 0 shows the source and 255 keeps the destination. The plane
// must be 8-bit and exactly the source's size, as it is read at source coordinates; if it isn't,
// or the depths don't fit, this becomes a plain Copy.
void CQN_DIBBase::CopyAlpha(CQN_DIBBase* destination, int x, int y, const CQN_DIBBase* alpha) const
{
    const bool sizeMatches = Has(alpha, 8) && alpha->GetWidth() == GetWidth() && alpha->GetHeight() == GetHeight();
    const bool colour = Has(this, 24) && Has(destination, 24) && sizeMatches;
    const bool grey = Has(this, 8) && Has(destination, 8) && sizeMatches;
    if (!colour && !grey)
    {
        Copy(destination, x, y);
        return;
    }
    const Overlap o = OverlapOf(GetWidth(), GetHeight(), x, y, destination->GetWidth(), destination->GetHeight());
    if (o.IsEmpty())
        return;
    for (int i = o.y0; i < o.y1; ++i)
    {
        const BYTE* s = GetLinePtr(i);
        const BYTE* a = alpha->GetLinePtr(i);
        if (colour)
        {
            BYTE* d = destination->GetLinePtr(y + i) + 3ll * x;
            for (int j = o.x0; j < o.x1; ++j)
            {
                const unsigned v = a[j];
                // The weights add up to 255 and the shift divides by 256, rounding down, so the
                // sum always fits a byte. Source 200, destination 100 and v = 64 give (38200 +
                // 6400) >> 8 = 174.
                for (int c = 0; c < 3; ++c)
                    d[3 * j + c] = BYTE((s[3 * j + c] * (255 - v) + d[3 * j + c] * v) >> 8);
            }
        }
        else
        {
            BYTE* d = destination->GetLinePtr(y + i) + x;
            for (int j = o.x0; j < o.x1; ++j)
            {
                const unsigned v = a[j];
                d[j] = BYTE((v * d[j] + (255 - v) * s[j]) >> 8);
            }
        }
    }
}

void CQN_DIBBase::ColorFill(DWORD color)
{
    if (!Has(this, 24))
        return;
    const BYTE red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    if (red == green && green == blue)
    {
        // With equal channels every byte is the same, so one memset can run across pixel and row
        // boundaries.
        std::memset(m_pBits, red, GetBitsSizeByte());
        return;
    }
    const int width = GetWidth();
    for (int i = 0; i < GetHeight(); ++i)
    {
        BYTE* d = GetLinePtr(i);
        for (int j = 0; j < width; ++j)
        {
            d[3 * j] = blue;
            d[3 * j + 1] = green;
            d[3 * j + 2] = red;
        }
    }
}

// The right and bottom edges are excluded: left -5 and right 3 fill columns 0 to 2. Depths other
// than 24 and 8 are left unchanged.
void CQN_DIBBase::FillRect(const RECT* rect, DWORD color)
{
    if (!rect || IsEmpty())
        return;
    const int left = std::max<LONG>(rect->left, 0), top = std::max<LONG>(rect->top, 0);
    const int right = std::min<LONG>(rect->right, GetWidth()), bottom = std::min<LONG>(rect->bottom, GetHeight());
    if (left >= right || top >= bottom)
        return;
    if (GetBitsPerPixel() == 24)
    {
        const BYTE red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
        for (int i = top; i < bottom; ++i)
        {
            BYTE* d = GetLinePtr(i);
            for (int j = left; j < right; ++j)
            {
                d[3 * j] = blue;
                d[3 * j + 1] = green;
                d[3 * j + 2] = red;
            }
        }
    }
    else if (GetBitsPerPixel() == 8)
    {
        const BYTE grey = BYTE((GetRValue(color) + 2 * GetBValue(color)) / 3);
        for (int i = top; i < bottom; ++i)
            std::memset(GetLinePtr(i) + left, grey, size_t(right - left));
    }
}

// Unlike in FillRect, right and bottom are part of the frame: left 2 and right 5 draw columns 2
// and 5. An edge outside the picture is pulled in to the border and drawn there.
void CQN_DIBBase::FrameRect(const RECT* rect, DWORD color)
{
    if (!rect || !Has(this, 24))
        return;
    const int left = std::max<LONG>(rect->left, 0), top = std::max<LONG>(rect->top, 0);
    const int right = std::min<LONG>(rect->right, GetWidth() - 1),
              bottom = std::min<LONG>(rect->bottom, GetHeight() - 1);
    if (left > right || top > bottom)
        return;
    const BYTE bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (int row : {top, bottom})
    {
        BYTE* d = GetLinePtr(row);
        for (int j = left; j <= right; ++j)
            std::memcpy(d + 3 * j, bgr, 3);
    }
    // The corners were drawn with the two rows above, so the sides run only between them.
    for (int i = top + 1; i < bottom; ++i)
    {
        BYTE* d = GetLinePtr(i);
        std::memcpy(d + 3 * left, bgr, 3);
        std::memcpy(d + 3 * right, bgr, 3);
    }
}

void CQN_DIBBase::DrawLine(int x1, int y1, int x2, int y2, DWORD color)
{
    if (!Has(this, 24))
        return;
    const BYTE bytes[3] = {BYTE(color), BYTE(color >> 8), BYTE(color >> 16)};
    const int width = GetWidth(), rows = GetHeight();
    const long long stride = GetLineSizeByte();
    const auto inside = [&](long long x, long long y) { return x >= 0 && y >= 0 && x < width && y < rows; };
    if (inside(x1, y1) && inside(x2, y2))
    {
        // The path never leaves the box of its end points.
        CopyAlongLine24(m_pBits + y1 * stride + 3ll * x1, x2 - x1, y2 - y1, bytes, 0, int(stride));
        return;
    }
    const long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    // The walker takes int offsets, so a longer line is dropped whole: from -2000000000 to
    // 2000000000 dx would be 4000000000.
    if (dx > 0x7FFFFFFF || dx < -0x7FFFFFFF || dy > 0x7FFFFFFF || dy < -0x7FFFFFFF)
        return;
    // At least one end is outside, so each step, an offset from the first point, is tested before
    // it is written.
    WalkLine4(int(dx), int(dy), [&](int col, int row) {
        const long long x = (long long)x1 + col, y = (long long)y1 + row;
        if (inside(x, y))
            std::memcpy(m_pBits + y * stride + 3 * x, bytes, 3);
    });
}

void CQN_DIBBase::ZeroOutPixel()
{
    if (!IsEmpty())
        std::memset(m_pBits, 0, GetBitsSizeByte());
}

// Writes value into the mask wherever this picture matches the key. Other mask pixels keep their
// content, so several pictures can be marked into one mask.
void CQN_DIBBase::FillMask8FromTransparent(CQN_DIBBase* mask, int x, int y, BYTE value, DWORD key, UINT tolerance) const
{
    if (!Has(this, 24) || !Has(mask, 8))
        return;
    const Overlap o = OverlapOf(GetWidth(), GetHeight(), x, y, mask->GetWidth(), mask->GetHeight());
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    for (int i = o.y0; i < o.y1 && !o.IsEmpty(); ++i)
    {
        const BYTE* s = GetLinePtr(i);
        BYTE* m = mask->GetLinePtr(y + i) + x;
        for (int j = o.x0; j < o.x1; ++j)
            if (DistanceSquared(s + 3 * j, kr, kg, kb) < tolerance)
                m[j] = value;
    }
}

// The counterpart of FillMask8FromTransparent: pixels that don't match the key get alpha 0, which
// CopyAlpha shows in full, while matching ones keep the alpha they had.
void CQN_DIBBase::AddToAlphaFromTransparent(CQN_DIBBase* alpha, int x, int y, DWORD key, UINT tolerance) const
{
    if (!Has(this, 24) || !Has(alpha, 8))
        return;
    const Overlap o = OverlapOf(GetWidth(), GetHeight(), x, y, alpha->GetWidth(), alpha->GetHeight());
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    for (int i = o.y0; i < o.y1 && !o.IsEmpty(); ++i)
    {
        const BYTE* s = GetLinePtr(i);
        BYTE* m = alpha->GetLinePtr(y + i) + x;
        for (int j = o.x0; j < o.x1; ++j)
            if (DistanceSquared(s + 3 * j, kr, kg, kb) >= tolerance)
                m[j] = 0;
    }
}

// Here this picture is the alpha plane. The comparison includes the threshold, so 0 still marks
// pixels of alpha 0 and 255 marks the whole overlap.
void CQN_DIBBase::FillMask8FromAlpha(CQN_DIBBase* mask, int x, int y, BYTE value, BYTE threshold) const
{
    if (!Has(this, 8) || !Has(mask, 8))
        return;
    const Overlap o = OverlapOf(GetWidth(), GetHeight(), x, y, mask->GetWidth(), mask->GetHeight());
    for (int i = o.y0; i < o.y1 && !o.IsEmpty(); ++i)
    {
        const BYTE* s = GetLinePtr(i);
        BYTE* m = mask->GetLinePtr(y + i) + x;
        for (int j = o.x0; j < o.x1; ++j)
            if (s[j] <= threshold)
                m[j] = value;
    }
}

namespace
{
// Mask compositing: mask pixel (j, i) lands on target (x + j, y + i); `limit` further bounds the
// columns and rows by a picture read at the mask's position.
template <typename Blend>
void Composite(CQN_DIBBase& target, const CQN_DIBBase& mask, float opacity, int x, int y, int limitWidth,
               int limitHeight, Blend&& blend)
{
    // Callers with no second picture pass INT_MAX, which leaves the mask's own size as the bound.
    const Overlap o = OverlapOf(std::min(mask.GetWidth(), limitWidth), std::min(mask.GetHeight(), limitHeight), x, y,
                                target.GetWidth(), target.GetHeight());
    if (o.IsEmpty())
        return;
    const int maskBytes = mask.GetBitsPerPixel() / 8;
    for (int i = o.y0; i < o.y1; ++i)
    {
        const BYTE* m = mask.GetLinePtr(i);
        BYTE* row = target.GetLinePtr(y + i);
        for (int j = o.x0; j < o.x1; ++j)
        {
            // Only the first byte of a mask pixel counts, blue in a 24-bit mask. A mask value of
            // 128 at opacity 0.5 gives a weight of 64 out of 255.
            float t = m[j * maskBytes] * opacity;
            if (t <= 0)
                continue;
            // Opacity above 1 can push the weight past 255, which would make the 255 - t in the
            // blends negative.
            t = t > 255 ? 255 : t;
            // The blend gets the start of the target row with the target column, then the mask's
            // row and column for reading a picture aligned with it.
            blend(row, x + j, i, j, t);
        }
    }
}
} // namespace

void CQN_DIBBase::SetBitsFromMask8(const CQN_DIBBase* mask, float opacity, int x, int y, BYTE gray)
{
    if (!Has(this, 8) || !Has(mask, 24))
        return;
    Composite(*this, *mask, opacity, x, y, INT_MAX, INT_MAX, [gray](BYTE* row, int col, int, int, float t) {
        // With 100 in the target, gray 200 and t = 51, this is (20400 + 10200) / 255 = 120.
        row[col] = ToByte(((255 - t) * row[col] + gray * t) / 255);
    });
}

void CQN_DIBBase::SetBitsFromMask24(const CQN_DIBBase* mask, float opacity, int x, int y, DWORD color)
{
    if (!Has(this, 24) || !Has(mask, 24))
        return;
    const float bgr[3] = {float(GetBValue(color)), float(GetGValue(color)), float(GetRValue(color))};
    Composite(*this, *mask, opacity, x, y, INT_MAX, INT_MAX, [&bgr](BYTE* row, int col, int, int, float t) {
        BYTE* p = row + 3 * col;
        // The factor is about 1 / 255, and ToByte's rounding absorbs the small difference.
        for (int c = 0; c < 3; ++c)
            p[c] = ToByte((p[c] * (255 - t) + t * bgr[c]) * 0.003921569f);
    });
}

// The picture is aligned with the mask, not with the target, so both are read at (j, i) and only
// their common area is used.
void CQN_DIBBase::SetDIBitsWithMask8(const CQN_DIBBase* mask, const CQN_DIBBase* picture, float opacity, int x, int y)
{
    if (!Has(this, 8) || !Has(mask, 24) || !Has(picture, 24))
        return;
    Composite(*this, *mask, opacity, x, y, picture->GetWidth(), picture->GetHeight(),
              [picture](BYTE* row, int col, int i, int j, float t) {
                  const BYTE* p = picture->GetLinePtr(i) + 3 * j;
                  // The picture is reduced to grey by a plain average, rounded down: 30, 60 and 91
                  // give 60.
                  const int g = (p[0] + p[1] + p[2]) / 3;
                  row[col] = ToByte((g * t + (255 - t) * row[col]) / 255);
              });
}

void CQN_DIBBase::SetDIBitsWithMask24(const CQN_DIBBase* mask, const CQN_DIBBase* picture, float opacity, int x, int y)
{
    if (!Has(this, 24) || !Has(mask, 24) || !Has(picture, 24))
        return;
    Composite(*this, *mask, opacity, x, y, picture->GetWidth(), picture->GetHeight(),
              [picture](BYTE* row, int col, int i, int j, float t) {
                  const BYTE* p = picture->GetLinePtr(i) + 3 * j;
                  BYTE* d = row + 3 * col;
                  for (int c = 0; c < 3; ++c)
                      d[c] = ToByte((p[c] * t + d[c] * (255 - t)) * 0.003921569f);
              });
}
