// Size arithmetic of pictures: strides and pixel-block sizes computed in 64 bits under the cap, and
// the bit counts a file may have. Needs nothing but the picture types, so that the file-format
// checks built on it can be tried alone.
#pragma once
#include <windows.h>

#include "QN_DIBTypes.h"

namespace qnlibs::graphics::detail
{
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
} // namespace qnlibs::graphics::detail
