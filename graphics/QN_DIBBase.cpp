/*
 * Keeps a bitmap as a header block and a pixel block, and creates, reads, converts and
 * premultiplies it. Blocks handed in from outside go through InitializeDIB, which first drops the
 * old ones; a bit in the flags decides whether Destroy frees them. Each step of ConvertBitCount
 * builds a second picture and replaces the first only once that has worked. The converters on raw
 * blocks and the alpha kernels walk rows in memory order, while GetLinePtr counts rows from the
 * top of the picture.
 */
#include <windows.h>

#include "QN_DIBBase.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "QNGUIGraphicsUtils.h"
#include "detail/DIBMemory.h"

using namespace qnlibs::graphics::detail;

IMPLEMENT_DYNCREATE(CQN_DIBBase, CObject)

void SQN_DIBData::Release()
{
    if (flags & QNDIB_FLAG_OWNED)
    {
        QNGUI_TrackedFree(header);
        QNGUI_TrackedFree(bits);
    }
    // Clearing pointers and flags leaves nothing to free on a second call.
    header = nullptr;
    bits = nullptr;
    flags = 0;
}

unsigned long long CQN_DIBBase::NextIdentity()
{
    // Pictures are made on any thread that loads one.
    static std::atomic<unsigned long long> last{0};
    // The increment precedes the return, so the first caller gets 1, not 0.
    return ++last;
}

CQN_DIBBase::CQN_DIBBase() = default;

// CObject cannot be copied, so the base is default-constructed and the content comes over through
// the rectangle form of Create. That takes a non-const source, hence the cast.
CQN_DIBBase::CQN_DIBBase(const CQN_DIBBase& other) : CObject()
{
    if (!other.IsEmpty())
    {
        const RECT full = {0, 0, other.GetWidth(), other.GetHeight()};
        Create(const_cast<CQN_DIBBase*>(&other), &full);
    }
}

CQN_DIBBase& CQN_DIBBase::operator=(const CQN_DIBBase& other)
{
    if (this != &other && !other.IsEmpty())
    {
        const RECT full = {0, 0, other.GetWidth(), other.GetHeight()};
        Create(const_cast<CQN_DIBBase*>(&other), &full);
    }
    return *this;
}

CQN_DIBBase::~CQN_DIBBase()
{
    Destroy();
}

void CQN_DIBBase::Serialize(CArchive&) {}

void CQN_DIBBase::AssertValid() const {}

void CQN_DIBBase::Dump(CDumpContext&) const {}

// The stored height is negative for a top-down picture; callers get its size without the sign, and
// 1 when there is no header.
int CQN_DIBBase::GetHeight() const
{
    if (!m_pHeader)
        return 1;
    const LONG height = m_pHeader->bmiHeader.biHeight;
    return height < 0 ? -height : height;
}

DWORD CQN_DIBBase::GetBitsSizeByte() const
{
    return m_pHeader ? DWORD(GetLineSizeByte() * GetHeight()) : 0;
}

// The result also locates the rows of a packed bitmap. A non-zero biClrUsed wins over the depth: 8
// bits with biClrUsed 16 give 16 entries, with 0 they give 256.
int CQN_DIBBase::NumDIBColorEntries(const BITMAPINFO* header)
{
    if (!header)
        return 0;
    if (header->bmiHeader.biSize == sizeof(BITMAPCOREHEADER))
    {
        const WORD bits = reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
        return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    }
    if (header->bmiHeader.biClrUsed)
        return int(header->bmiHeader.biClrUsed);
    const WORD bits = header->bmiHeader.biBitCount;
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// Points just past a BITMAPINFOHEADER. In a bit-field picture the three channel masks lie here
// instead of colours, which ConvertBitCount relies on.
RGBQUAD* CQN_DIBBase::GetClrTabAddress(const BITMAPINFO* header)
{
    return header ? reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(const_cast<BITMAPINFO*>(header)) +
                                               sizeof(BITMAPINFOHEADER))
                  : nullptr;
}

int CQN_DIBBase::GetLineSizeByte(const BITMAPINFO* header)
{
    if (!header)
        return 0;
    const long long stride = StrideOf(header->bmiHeader.biWidth, header->bmiHeader.biBitCount);
    return stride <= 0x7FFFFFFF ? int(stride) : 0;
}

// A positive height means the bottom row is stored first: with height 10, row 0 starts 9 strides
// into the bits and row 9 at their start. A negative height stores row 0 first. Rows outside the
// picture give null.
BYTE* CQN_DIBBase::GetLinePtr(const BITMAPINFO* header, BYTE* bits, int row, int height)
{
    const int rows = height < 0 ? -height : height;
    if (!bits || row < 0 || row >= rows)
        return nullptr;
    const long long stride = GetLineSizeByte(header);
    return height > 0 ? bits + (height - row - 1) * stride : bits + row * stride;
}

BYTE* CQN_DIBBase::GetLinePtr(int row) const
{
    return m_pHeader ? GetLinePtr(m_pHeader, m_pBits, row, m_pHeader->bmiHeader.biHeight) : nullptr;
}

// Each edge is clamped by itself: on a picture 100 wide, left -5 and right 120 become 0 and 100. A
// rectangle wholly outside collapses to no area, and edges in the wrong order are not swapped.
void CQN_DIBBase::ReduceRectToDIB(CRect& rect) const
{
    const int width = GetWidth(), height = GetHeight();
    // A header may carry a negative width, and std::clamp needs an upper bound that is not below
    // the lower one.
    rect.left = std::clamp<LONG>(rect.left, 0, std::max(0, width));
    rect.right = std::clamp<LONG>(rect.right, 0, std::max(0, width));
    rect.top = std::clamp<LONG>(rect.top, 0, height);
    rect.bottom = std::clamp<LONG>(rect.bottom, 0, height);
}

// Magenta answers for an empty picture, a point outside it and depths below whole bytes, so it
// cannot be told from a real magenta pixel. The colour table is not consulted: at 8 bits the blue
// value is the pixel's index.
COLORREF CQN_DIBBase::GetColorFromPoint(const CPoint& point) const
{
    const int bitCount = GetBitsPerPixel();
    if (IsEmpty() || point.x < 0 || point.y < 0 || point.x >= GetWidth() || point.y >= GetHeight() || bitCount % 8 != 0)
        return RGB(255, 0, 255);
    // Three bytes from the pixel on, as far as the pixel block goes: narrow pixels read on into
    // their neighbours but never past the end of the bits.
    const BYTE* p = GetLinePtr(point.y) + point.x * (bitCount / 8);
    const BYTE* end = m_pBits + GetBitsSizeByte();
    const BYTE blue = p < end ? p[0] : 0, green = p + 1 < end ? p[1] : 0, red = p + 2 < end ? p[2] : 0;
    return RGB(red, green, blue);
}

// The caller must have checked the point and a depth of 24 or 32 bits; GetLinePtr gives null for a
// row outside, and that is not tested here.
COLORREF CQN_DIBBase::GetColorFromPointUnguarded(int x, int y) const
{
    const BYTE* p = GetLinePtr(y) + x * (GetBitsPerPixel() / 8);
    return RGB(p[2], p[1], p[0]);
}

// Borrowed blocks are only let go, but the temporary bitmap is deleted whatever the flags say. The
// flags must survive until the ownership test is done.
void CQN_DIBBase::Destroy()
{
    if (m_dwFlags & QNDIB_FLAG_OWNED)
    {
        QNGUI_TrackedFree(m_pHeader);
        QNGUI_TrackedFree(m_pBits);
    }
    m_pHeader = nullptr;
    m_pBits = nullptr;
    if (m_hTempBitmap)
    {
        DeleteObject(m_hTempBitmap);
        m_hTempBitmap = nullptr;
    }
    m_dwFlags = 0;
}

// Header and flags stay, so the size remains readable and a later Destroy still frees an owned
// header.
void CQN_DIBBase::FreeBitsBuffer()
{
    if (m_dwFlags & QNDIB_FLAG_OWNED)
        QNGUI_TrackedFree(m_pBits);
    m_pBits = nullptr;
}

// Destroy runs before the new pointers are stored, so the blocks passed in must not be ones this
// picture already owns. Owned blocks must suit QNGUI_TrackedFree.
void CQN_DIBBase::InitializeDIB(BITMAPINFO* header, BYTE* bits, bool owned, bool premultiplied)
{
    Destroy();
    m_pHeader = header;
    m_pBits = bits;
    m_dwFlags = (owned ? QNDIB_FLAG_OWNED : 0) | (premultiplied ? QNDIB_FLAG_PREMULTIPLIED : 0);
}

void CQN_DIBBase::SetPremultiplied(bool premultiplied)
{
    // The flag means something for 32-bit pixels only.
    if (premultiplied && GetBitsPerPixel() == 32)
        m_dwFlags |= QNDIB_FLAG_PREMULTIPLIED;
    else
        m_dwFlags &= ~QNDIB_FLAG_PREMULTIPLIED;
}

// Takes the blocks over without copying. If the owned bit is set, this picture frees them from now
// on, and the caller must not release the data as well.
BOOL CQN_DIBBase::Create(const SQN_DIBData& data)
{
    InitializeDIB(data.header, data.bits, (data.flags & QNDIB_FLAG_OWNED) != 0,
                  (data.flags & QNDIB_FLAG_PREMULTIPLIED) != 0);
    // InitializeDIB sets the flag without looking at the depth; this call removes it again for
    // anything but 32 bits.
    SetPremultiplied(IsPremultiplied() != FALSE);
    return TRUE;
}

BOOL CQN_DIBBase::Create(IQN_DIBLoader& loader)
{
    SQN_DIBData data;
    if (!loader.Load(data))
    {
        data.Release();
        return FALSE;
    }
    return Create(data);
}

BOOL CQN_DIBBase::Save(IQN_DIBWriter& writer) const
{
    SQN_DIBData data;
    data.header = m_pHeader;
    data.bits = m_pBits;
    // The owned bit is left out, so a writer that calls Release on the data does not free this
    // picture's blocks.
    data.flags = m_dwFlags & QNDIB_FLAG_PREMULTIPLIED;
    return writer.Write(data);
}

// The blocks are borrowed: they must stay valid while the picture uses them, and the caller still
// frees them.
BOOL CQN_DIBBase::CreateFromWinDIB(BITMAPINFO* header, BYTE* bits)
{
    if (!header || !bits)
        return FALSE;
    InitializeDIB(header, bits, false, false);
    return TRUE;
}

BOOL CQN_DIBBase::Create(BITMAPINFO* header, const void* bits)
{
    if (!header || !bits)
        return FALSE;
    // This wrapper lets the rectangle form of Create serve raw blocks; as it owns nothing, its
    // destructor leaves the caller's memory alone.
    CQN_DIBBase borrowed;
    borrowed.CreateFromWinDIB(header, static_cast<BYTE*>(const_cast<void*>(bits)));
    const RECT full = {0, 0, borrowed.GetWidth(), borrowed.GetHeight()};
    return Create(&borrowed, &full);
}

// Crops in place, for owned 24-bit pictures only. The piece is made before anything is destroyed,
// so a refused rectangle leaves the picture as it was.
BOOL CQN_DIBBase::Truncate(const RECT* rect)
{
    if (!rect || GetBitsPerPixel() != 24 || !(m_dwFlags & QNDIB_FLAG_OWNED) || IsEmpty())
        return FALSE;
    CQN_DIBBase piece;
    if (!piece.Create(this, rect))
        return FALSE;
    const CString path = m_strPath;
    const RECT full = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
    Destroy();
    Create(&piece, &full);
    m_strPath = path;
    return TRUE;
}

// A picture that already has 24 bits gives 0 when 24 are asked for, as the switch has no case for
// it. If the second step of a conversion to 8 bits fails, the picture stays at 24 bits.
int CQN_DIBBase::ConvertBitCount(int bitCount)
{
    if (!(m_dwFlags & QNDIB_FLAG_OWNED) || IsEmpty())
        return 0;
    const BITMAPINFOHEADER& info = m_pHeader->bmiHeader;
    CQN_DIBBase converted;
    int result = 0;
    if (bitCount == 24)
    {
        // The signed height is passed because the converters copy rows in memory order, so source
        // and target must run the same way.
        if (!converted.Create(info.biWidth, info.biHeight, 24, 0))
            return 0;
        const int w = info.biWidth, h = GetHeight();
        BYTE* dst = converted.m_pBits;
        const bool bitFields = info.biCompression == BI_BITFIELDS;
        const DWORD* masks = reinterpret_cast<const DWORD*>(GetClrTabAddress());
        switch (info.biBitCount)
        {
        case 1: {
            // A table of one entry is legal: its colour is used, and the missing second one is black.
            const int entries = std::min(GetNumClrEntries(), 2);
            RGBQUAD table[2] = {};
            std::memcpy(table, GetClrTabAddress(), size_t(entries) * sizeof(RGBQUAD));
            result = Convert1To24(dst, m_pBits, w, h, entries > 0 ? table : nullptr);
            break;
        }
        case 4:
            result = Convert4To24(dst, m_pBits, GetClrTabAddress(), w, h);
            break;
        case 8:
            result = Convert8To24(dst, m_pBits, GetClrTabAddress(), w, h);
            break;
        case 16:
            result = bitFields ? Convert16To24(dst, m_pBits, w, h, WORD(masks[0]), WORD(masks[1]), WORD(masks[2]))
                               : Convert16To24(dst, m_pBits, w, h, 0x7C00, 0x03E0, 0x001F);
            break;
        case 32:
            result = Convert32To24(dst, m_pBits, bitFields ? masks : nullptr, w, h);
            break;
        default:
            return 0;
        }
    }
    else if (bitCount == 8)
    {
        // The grey conversion reads three bytes a pixel, so other depths go through 24 bits first,
        // even an 8-bit picture, which comes back grey. The depth is tested again because that
        // step can fail.
        if (GetBitsPerPixel() != 24)
            ConvertBitCount(24);
        if (GetBitsPerPixel() != 24)
            return 0;
        // The conversion to 24 bits replaced the header block.
        const BITMAPINFOHEADER& now = m_pHeader->bmiHeader;
        if (!converted.Create(now.biWidth, now.biHeight, 8, 0))
            return 0;
        result = Convert24To8(converted.m_pBits, converted.GetClrTabAddress(), m_pBits, now.biWidth, GetHeight());
    }
    else
    {
        return 0;
    }
    if (!result)
        return 0;
    Destroy();
    const RECT full = {0, 0, converted.GetWidth(), converted.GetHeight()};
    Create(&converted, &full);
    m_strPath.Empty();
    return result;
}

// Already premultiplied pixels are refused, since scaling twice darkens them: at alpha 128 a
// channel of 200 becomes 100, then 50.
BOOL CQN_DIBBase::PremultiplyAlpha()
{
    if (IsEmpty() || IsPremultiplied() || !qnlibs::graphics::PremultiplyAlpha32(m_pHeader, m_pBits))
        return FALSE;
    m_dwFlags |= QNDIB_FLAG_PREMULTIPLIED;
    return TRUE;
}

// Conversions ------------------------------------------------------------------------------------

namespace
{
// The limit is measured at 32 bits a pixel, the widest depth converted here, so it covers source
// and target alike.
bool SizesOk(const void* dst, const void* src, int width, int height)
{
    return dst && src && width > 0 && height > 0 && StrideOf(width, 32) * height <= (long long)QNDIB_MAX_BITS_BYTES;
}

// Left shift that brings a mask's top bit to bit `top`; -1 when the mask is empty.
int ShiftToTop(unsigned long long mask, int top)
{
    if (!mask)
        return -1;
    // With top 15, mask 0x7C00 has its highest bit at 14 and gives 1, while 0x001F gives 11. The
    // mask must have no bits above `top`.
    int shift = 0;
    while (!((mask << shift) & (1ull << top)))
        ++shift;
    return shift;
}
} // namespace

namespace
{
// Indexed rows through a table of `entries` colours; indices beyond the table give black rather
// than bytes from beyond it.
int IndexedTo24(BYTE* dst, const BYTE* src, const RGBQUAD* table, int entries, int bitCount, int width, int height)
{
    if (!SizesOk(dst, src, width, height) || !table)
        return 0;
    RGBQUAD colours[256] = {};
    // The depth limits the copy: a 1-bit header that claims 5 colours supplies 2, and no depth
    // exceeds the 256 slots.
    std::memcpy(colours, table, size_t(std::clamp(entries, 0, 1 << bitCount)) * sizeof(RGBQUAD));
    const long long srcStride = StrideOf(width, bitCount), dstStride = StrideOf(width, 24);
    const int perByte = 8 / bitCount, mask = (1 << bitCount) - 1;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit, x = 0 shifts by 7.
            const int shift = 8 - bitCount * (x % perByte + 1);
            const RGBQUAD& c = colours[(s[x / perByte] >> shift) & mask];
            d[3 * x] = c.rgbBlue;
            d[3 * x + 1] = c.rgbGreen;
            d[3 * x + 2] = c.rgbRed;
        }
    }
    return 1;
}
} // namespace

// A table must hold two entries; without one, 0 is black and 1 is white, whereas the 4-bit and
// 8-bit forms refuse a null table.
int CQN_DIBBase::Convert1To24(BYTE* dst, BYTE* src, int width, int height, const RGBQUAD* table)
{
    if (!SizesOk(dst, src, width, height))
        return 0;
    const long long srcStride = StrideOf(width, 1), dstStride = StrideOf(width, 24);
    RGBQUAD colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (table)
    {
        colours[0] = table[0];
        colours[1] = table[1];
    }
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            const RGBQUAD& c = colours[(s[x >> 3] >> (7 - (x & 7))) & 1];
            d[3 * x] = c.rgbBlue;
            d[3 * x + 1] = c.rgbGreen;
            d[3 * x + 2] = c.rgbRed;
        }
    }
    return 1;
}

int CQN_DIBBase::Convert4To24(BYTE* dst, BYTE* src, RGBQUAD* table, int width, int height)
{
    if (!SizesOk(dst, src, width, height) || !table)
        return 0;
    const long long srcStride = StrideOf(width, 4), dstStride = StrideOf(width, 24);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            const int index = (x & 1) ? s[x >> 1] & 0x0F : s[x >> 1] >> 4;
            d[3 * x] = table[index].rgbBlue;
            d[3 * x + 1] = table[index].rgbGreen;
            d[3 * x + 2] = table[index].rgbRed;
        }
    }
    return 1;
}

int CQN_DIBBase::Convert8To24(BYTE* dst, BYTE* src, RGBQUAD* table, int width, int height)
{
    if (!SizesOk(dst, src, width, height) || !table)
        return 0;
    const long long srcStride = StrideOf(width, 8), dstStride = StrideOf(width, 24);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            const RGBQUAD& c = table[s[x]];
            d[3 * x] = c.rgbBlue;
            d[3 * x + 1] = c.rgbGreen;
            d[3 * x + 2] = c.rgbRed;
        }
    }
    return 1;
}

int CQN_DIBBase::Convert16To24(BYTE* dst, BYTE* src, int width, int height, WORD redMask, WORD greenMask, WORD blueMask)
{
    // Each field's top bit goes to the top of its byte wherever the field sits and however narrow
    // it is, so a 3-bit field reaches 224 rather than staying in the low bits; a 5-bit field comes
    // out as eight times its value and a 6-bit one as four times, as they always did. An empty blue
    // mask is refused, an empty red or green mask gives 0.
    const int blueShift = ShiftToTop(blueMask, 15);
    if (!SizesOk(dst, src, width, height) || blueShift < 0)
        return 0;
    const int greenShift = std::max(ShiftToTop(greenMask, 15), 0), redShift = std::max(ShiftToTop(redMask, 15), 0);
    const long long srcStride = StrideOf(width, 16), dstStride = StrideOf(width, 24);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            const unsigned pixel = s[2 * x] | unsigned(s[2 * x + 1]) << 8;
            // For the pixel 0x7FFF with blue mask 0x001F, the shift by 11 gives 0xF800 and the
            // byte 248, so a full five-bit field stays below 255.
            d[3 * x] = BYTE(((pixel & blueMask) << blueShift) >> 8);
            d[3 * x + 1] = BYTE(((pixel & greenMask) << greenShift) >> 8);
            d[3 * x + 2] = BYTE(((pixel & redMask) << redShift) >> 8);
        }
    }
    return 1;
}

int CQN_DIBBase::Convert32To24(BYTE* dst, BYTE* src, const DWORD* masks, int width, int height)
{
    const DWORD red = masks ? masks[0] : 0xFF0000, green = masks ? masks[1] : 0xFF00, blue = masks ? masks[2] : 0xFF;
    const int redShift = ShiftToTop(red, 31), greenShift = ShiftToTop(green, 31), blueShift = ShiftToTop(blue, 31);
    if (!SizesOk(dst, src, width, height) || redShift < 0 || greenShift < 0 || blueShift < 0)
        return 0;
    const long long dstStride = StrideOf(width, 24);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * StrideOf(width, 32);
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
        {
            DWORD pixel;
            std::memcpy(&pixel, s + 4 * x, 4);
            // The field's top bit moves to bit 31 and the upper eight bits are kept: the default
            // red mask shifts by 8, so 0x00AB0000 gives 0xAB. A ten-bit field loses its two lowest
            // bits.
            d[3 * x] = BYTE(((pixel & blue) << blueShift) >> 24);
            d[3 * x + 1] = BYTE(((pixel & green) << greenShift) >> 24);
            d[3 * x + 2] = BYTE(((pixel & red) << redShift) >> 24);
        }
    }
    return 1;
}

// Grey is the plain mean of the channels: 10, 20 and 40 give 23. The ramp makes index and grey
// level agree; a null table converts the pixels alone.
int CQN_DIBBase::Convert24To8(BYTE* dst, RGBQUAD* table, BYTE* src, int width, int height)
{
    if (!SizesOk(dst, src, width, height))
        return 0;
    if (table)
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    const long long srcStride = StrideOf(width, 24), dstStride = StrideOf(width, 8);
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src + y * srcStride;
        BYTE* d = dst + y * dstStride;
        for (int x = 0; x < width; ++x)
            d[x] = BYTE((s[3 * x] + s[3 * x + 1] + s[3 * x + 2]) / 3);
    }
    return 1;
}

namespace
{
// Where a packed DIB's rows start: after its colour table, or its masks for bit-field pictures.
BYTE* PackedBits(BITMAPINFOHEADER* header)
{
    // At 8 bits with biClrUsed 0 the rows start 256 * 4 = 1024 bytes after the header; with bit
    // fields, 12 bytes after it.
    BYTE* after = reinterpret_cast<BYTE*>(header) + sizeof(BITMAPINFOHEADER);
    if ((header->biBitCount == 16 || header->biBitCount == 32) && header->biCompression == BI_BITFIELDS)
        return after + 3 * sizeof(DWORD);
    return after + CQN_DIBBase::NumDIBColorEntries(reinterpret_cast<BITMAPINFO*>(header)) * sizeof(RGBQUAD);
}

// The sign of the height is ignored, yet rows are copied in memory order, so the caller must give
// both headers the same row direction.
bool SameSize(const BITMAPINFOHEADER* dst, const BITMAPINFOHEADER* src)
{
    return dst && src && dst->biWidth == src->biWidth && std::abs(dst->biHeight) == std::abs(src->biHeight);
}

// The target header needs biClrUsed 0, or PackedBits would later look for its rows further on.
BYTE* After24BitHeader(BITMAPINFOHEADER* header)
{
    return reinterpret_cast<BYTE*>(header) + sizeof(BITMAPINFOHEADER);
}

// A packed DIB of 1, 4 or 8 bits into a packed 24-bit DIB of the same size.
int PackedIndexedTo24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int bits)
{
    if (!SameSize(dst, src))
        return 0;
    BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(src);
    return IndexedTo24(After24BitHeader(dst), PackedBits(src), CQN_DIBBase::GetClrTabAddress(info),
                       CQN_DIBBase::NumDIBColorEntries(info), bits, src->biWidth, std::abs(src->biHeight));
}
} // namespace

int CQN_DIBBase::Convert1To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    return PackedIndexedTo24(dst, src, 1);
}

int CQN_DIBBase::Convert4To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    return PackedIndexedTo24(dst, src, 4);
}

int CQN_DIBBase::Convert8To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    return PackedIndexedTo24(dst, src, 8);
}

int CQN_DIBBase::Convert16To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    if (!SameSize(dst, src))
        return 0;
    const DWORD* masks = reinterpret_cast<const DWORD*>(src + 1);
    const bool bitFields = src->biCompression == BI_BITFIELDS;
    return Convert16To24(After24BitHeader(dst), PackedBits(src), src->biWidth, std::abs(src->biHeight),
                         WORD(bitFields ? masks[0] : 0x7C00), WORD(bitFields ? masks[1] : 0x03E0),
                         WORD(bitFields ? masks[2] : 0x001F));
}

int CQN_DIBBase::Convert32To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    if (!SameSize(dst, src))
        return 0;
    const DWORD* masks = src->biCompression == BI_BITFIELDS ? reinterpret_cast<const DWORD*>(src + 1) : nullptr;
    return Convert32To24(After24BitHeader(dst), PackedBits(src), masks, src->biWidth, std::abs(src->biHeight));
}

int CQN_DIBBase::Convert24To8(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src)
{
    if (!SameSize(dst, src))
        return 0;
    RGBQUAD* table = GetClrTabAddress(reinterpret_cast<BITMAPINFO*>(dst));
    // The target's own header says how many table entries come before its rows.
    const int entries = dst->biClrUsed ? int(std::min<DWORD>(dst->biClrUsed, 256)) : 256;
    // With biClrUsed 16 the rows begin 64 bytes after the table's start, with 0 they begin 1024
    // bytes after it.
    BYTE* bits = reinterpret_cast<BYTE*>(table) + entries * sizeof(RGBQUAD);
    // Only the entries that lie before the rows are refilled with the grey ramp.
    RGBQUAD ramp[256];
    const int result = Convert24To8(bits, ramp, PackedBits(src), src->biWidth, std::abs(src->biHeight));
    if (result)
        std::memcpy(table, ramp, entries * sizeof(RGBQUAD));
    return result;
}

// Fills an existing 32-bit picture of the same size with one alpha throughout. Rows are fetched
// through GetLinePtr, so the two pictures may be stored in opposite directions.
int CQN_DIBBase::Convert24To32(CQN_DIBBase* dst, CQN_DIBBase* src, BYTE alpha, bool premultiply)
{
    if (!dst || !src || dst->IsEmpty() || src->IsEmpty() || src->GetBitsPerPixel() != 24 ||
        dst->GetBitsPerPixel() != 32 || dst->GetWidth() != src->GetWidth() || dst->GetHeight() != src->GetHeight())
        return 0;
    const int width = src->GetWidth(), height = src->GetHeight();
    const bool scale = premultiply && alpha != 255;
    for (int y = 0; y < height; ++y)
    {
        const BYTE* s = src->GetLinePtr(y);
        BYTE* d = dst->GetLinePtr(y);
        for (int x = 0; x < width; ++x)
        {
            BYTE b = s[3 * x], g = s[3 * x + 1], r = s[3 * x + 2];
            if (scale)
            {
                // Integer division rounds down: 200 at alpha 128 gives 25600 / 255 = 100.
                b = BYTE(b * alpha / 255);
                g = BYTE(g * alpha / 255);
                r = BYTE(r * alpha / 255);
            }
            d[4 * x] = b;
            d[4 * x + 1] = g;
            d[4 * x + 2] = r;
            d[4 * x + 3] = alpha;
        }
    }
    if (premultiply)
        dst->m_dwFlags |= QNDIB_FLAG_PREMULTIPLIED;
    return 1;
}

namespace qnlibs::graphics
{
// Scales the colours in place by their own alpha and must run once only. Nothing in the header
// records that it has; the member PremultiplyAlpha keeps that in the picture's flags.
bool PremultiplyAlpha32(const BITMAPINFO* header, BYTE* bits)
{
    if (!header || !bits || header->bmiHeader.biBitCount < 32)
        return false;
    const int width = header->bmiHeader.biWidth, height = std::abs(header->bmiHeader.biHeight);
    const int stride = CQN_DIBBase::GetLineSizeByte(header);
    for (int y = 0; y < height; ++y)
    {
        BYTE* p = bits + (long long)y * stride;
        for (int x = 0; x < width; ++x)
        {
            const unsigned a = p[4 * x + 3];
            p[4 * x] = BYTE(p[4 * x] * a / 255);
            p[4 * x + 1] = BYTE(p[4 * x + 1] * a / 255);
            p[4 * x + 2] = BYTE(p[4 * x + 2] * a / 255);
        }
    }
    return true;
}

// The former alpha is overwritten and the colours are not scaled by the new one, so the result is
// not premultiplied.
bool AlphaFromColorKey32(const BITMAPINFO* header, BYTE* bits, BYTE keyAlpha, COLORREF key, BYTE otherAlpha)
{
    if (!header || !bits || header->bmiHeader.biBitCount < 32)
        return false;
    const int width = header->bmiHeader.biWidth, height = std::abs(header->bmiHeader.biHeight);
    const int stride = CQN_DIBBase::GetLineSizeByte(header);
    for (int y = 0; y < height; ++y)
    {
        BYTE* p = bits + (long long)y * stride;
        for (int x = 0; x < width; ++x)
        {
            // RGB leaves the top byte 0, so a key with anything in that byte matches no pixel.
            const COLORREF colour = RGB(p[4 * x + 2], p[4 * x + 1], p[4 * x]);
            p[4 * x + 3] = colour == key ? keyAlpha : otherAlpha;
        }
    }
    return true;
}

// Brightness becomes alpha and one colour fills the whole picture: white turns opaque, black fully
// transparent. The colours are not premultiplied.
bool AlphaFromGrayLevel32(const BITMAPINFO* header, BYTE* bits, const RGBAColor<short>& color)
{
    if (!header || !bits || header->bmiHeader.biBitCount < 32)
        return false;
    const int width = header->bmiHeader.biWidth, height = std::abs(header->bmiHeader.biHeight);
    const int stride = CQN_DIBBase::GetLineSizeByte(header);
    const BYTE blue = BYTE(color.b & 0xFF), green = BYTE(color.g & 0xFF), red = BYTE(color.r & 0xFF);
    for (int y = 0; y < height; ++y)
    {
        BYTE* p = bits + (long long)y * stride;
        for (int x = 0; x < width; ++x)
        {
            // The mean must be taken before the channels are overwritten: 30, 60 and 90 give alpha
            // 60.
            p[4 * x + 3] = BYTE((p[4 * x] + p[4 * x + 1] + p[4 * x + 2]) / 3);
            p[4 * x] = blue;
            p[4 * x + 1] = green;
            p[4 * x + 2] = red;
        }
    }
    return true;
}
} // namespace qnlibs::graphics
