// Allocation and size arithmetic shared by the picture's loaders, writers and builds: header
// blocks at full size and zeroed, strides and pixel-block sizes computed in 64 bits under the cap.
#pragma once
#include <windows.h>

#include <cstring>

#include "QNGUIGraphicsUtils.h"
#include "QN_DIBBase.h"

namespace qnlibs::graphics::detail
{
// 40-byte info header plus 256 table entries: room for any table or the three bit-field masks.
constexpr size_t kHeaderBlockBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

inline BITMAPINFO* AllocateHeaderBlock()
{
    void* block = QNGUI_TrackedMalloc(kHeaderBlockBytes);
    if (block)
        std::memset(block, 0, kHeaderBlockBytes);
    return static_cast<BITMAPINFO*>(block);
}

// Stride of a row in bytes; 0 for sizes no picture may have.
inline long long StrideOf(long long width, int bitCount)
{
    if (width <= 0 || bitCount <= 0 || bitCount > 32)
        return 0;
    return (bitCount * width + 31) / 32 * 4;
}

// Stride times absolute height when it is positive and within the cap, else 0.
inline unsigned long long BitsBytesOf(long long width, long long height, int bitCount)
{
    const long long stride = StrideOf(width, bitCount);
    const long long rows = height < 0 ? -height : height;
    if (stride == 0 || rows == 0)
        return 0;
    const unsigned long long total = static_cast<unsigned long long>(stride) * static_cast<unsigned long long>(rows);
    return total <= QNDIB_MAX_BITS_BYTES ? total : 0;
}

inline bool IsReadableBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// An owned record that releases itself unless handed over.
class ScopedDIBData
{
  public:
    explicit ScopedDIBData(SQN_DIBData& data) : m_data(data) { m_data.flags |= QNDIB_FLAG_OWNED; }
    ~ScopedDIBData()
    {
        if (!m_kept)
            m_data.Release();
    }
    ScopedDIBData(const ScopedDIBData&) = delete;
    ScopedDIBData& operator=(const ScopedDIBData&) = delete;

    // The loader succeeded: the record keeps what it holds.
    bool Keep()
    {
        m_kept = true;
        return true;
    }

  private:
    SQN_DIBData& m_data;
    bool m_kept = false;
};
} // namespace qnlibs::graphics::detail
