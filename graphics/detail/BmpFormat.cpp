/*
 * Checks BMP info headers before their sizes are relied on, and tells how many colour table
 * entries follow one.
 */
#include <windows.h>

#include "detail/BmpFormat.h"

#include "detail/DIBSizes.h"

namespace qnlibs::graphics::detail
{
bool IsAcceptableInfoHeader(const BITMAPINFOHEADER& info, bool allowTopDown)
{
    if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biWidth <= 0 || info.biHeight == 0 ||
        (info.biHeight < 0 && !allowTopDown) || !IsReadableBitCount(info.biBitCount))
        return false;
    const bool bitFields = info.biCompression == BI_BITFIELDS;
    if (info.biCompression != BI_RGB && !(bitFields && (info.biBitCount == 16 || info.biBitCount == 32)))
        return false;
    // A table may not hold more colours than the pixels can address: 4-bit pictures may name up to
    // 16.
    if (info.biClrUsed > 256 || (info.biBitCount <= 8 && info.biClrUsed > (1u << info.biBitCount)))
        return false;
    return BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount) != 0;
}

int TableEntriesOf(const BITMAPINFOHEADER& info)
{
    if (info.biCompression == BI_BITFIELDS)
        return 0;
    // A stated count wins over the depth: an 8-bit picture naming 20 colours has 20 entries, one
    // naming 0 has 256.
    if (info.biClrUsed)
        return int(info.biClrUsed);
    return info.biBitCount == 1 ? 2 : info.biBitCount == 4 ? 16 : info.biBitCount == 8 ? 256 : 0;
}
} // namespace qnlibs::graphics::detail
