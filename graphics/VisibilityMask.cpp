/*
 * Turns the alpha bytes of a bitmap into one bit per pixel and answers hit tests from them.
 * CreateFromAlpha drops the old mask, copies the pixels, packs them into a new block and hands
 * that to the members as its last step, so a failure on the way leaves no bits and IsVisible
 * answers false.
 */
#include <windows.h>

#include <afxwin.h>

#include "VisibilityMask.h"

#include "QNGUIGraphicsUtils.h"

CVisibilityMask::~CVisibilityMask()
{
    Reset();
}

bool CVisibilityMask::IsVisible(unsigned x, unsigned y) const
{
    if (!m_pBits || x >= m_nWidth || y >= m_nHeight)
        return false;
    // With a stride of 32, pixel (3, 2) is bit 67: byte 8, bit 3 from the top, mask 0x10.
    const size_t bit = size_t(x) + size_t(y) * m_nStride;
    return (m_pBits[bit / 8] & (0x80u >> (bit % 8))) != 0;
}

void CVisibilityMask::Reset()
{
    QNGUI_TrackedFree(m_pBits);
    m_pBits = nullptr;
    m_nStride = 0;
    m_nRows = 0;
}

bool CVisibilityMask::CreateFromAlpha(CBitmap* bitmap)
{
    if (!bitmap)
        return false;
    Reset();
    BITMAP info = {};
    if (!bitmap->GetSafeHandle() || !bitmap->GetObject(sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    m_nWidth = UINT(info.bmWidth);
    m_nHeight = UINT(info.bmHeight);
    // Only 32-bit pixels carry alpha; the copy is sized by the bitmap's own row length.
    if (info.bmBitsPixel != 32 || info.bmWidthBytes < info.bmWidth * 4)
        return false;
    const size_t rowBytes = size_t(info.bmWidthBytes);
    const size_t copyBytes = rowBytes * m_nHeight;
    if (copyBytes > 0x7FFFFFFF)
        return false;
    BYTE* pixels = static_cast<BYTE*>(QNGUI_TrackedMalloc(copyBytes));
    if (!pixels)
        return false;
    const LONG read = bitmap->GetBitmapBits(DWORD(copyBytes), pixels);
    if (read <= 0)
    {
        QNGUI_TrackedFree(pixels);
        return false;
    }
    // Rounds up to a multiple of 16: a width of 20 gives 32, a width of 16 stays 16.
    const UINT stride = (m_nWidth + 15) & ~15u;
    const size_t maskBytes = (size_t(m_nHeight) * stride + 7) / 8;
    BYTE* bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(maskBytes));
    if (!bits)
    {
        QNGUI_TrackedFree(pixels);
        return false;
    }
    ZeroMemory(bits, maskBytes);
    // Only the rows GetBitmapBits filled are read.
    const UINT rowsRead = UINT(size_t(read) / rowBytes);
    // Rows that were not read keep their zero bits and so count as invisible.
    for (UINT y = 0; y < rowsRead && y < m_nHeight; ++y)
    {
        const BYTE* row = pixels + y * rowBytes;
        BYTE* maskRow = bits + size_t(y) * stride / 8; // stride is a multiple of 16: rows start on bytes
        for (UINT x = 0; x < m_nWidth; ++x)
        {
            if (row[x * 4 + 3] != 0)
                maskRow[x / 8] |= BYTE(0x80u >> (x % 8));
        }
    }
    QNGUI_TrackedFree(pixels);
    m_pBits = bits;
    m_nStride = stride;
    m_nRows = m_nHeight;
    return true;
}
