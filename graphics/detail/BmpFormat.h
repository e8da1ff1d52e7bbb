// The BMP file layout as the picture's BMP and stream loaders and writers see it: the 14-byte file
// header, the checks an info header must pass before anything is allocated for it, and the bytes
// of table or masks that follow it.
#pragma once
#include <windows.h>

#include <cstdint>

namespace qnlibs::graphics::detail
{
constexpr WORD kBmpType = 0x4D42; // "BM"
constexpr size_t kFileHeaderBytes = 14;

struct BmpFileHeader
{
    WORD type = 0;
    DWORD fileSize = 0;
    DWORD offset = 0;
};

inline BmpFileHeader ParseFileHeader(const BYTE (&bytes)[kFileHeaderBytes])
{
    BmpFileHeader h;
    h.type = WORD(bytes[0] | bytes[1] << 8);
    h.fileSize = DWORD(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | DWORD(bytes[5]) << 24);
    h.offset = DWORD(bytes[10] | bytes[11] << 8 | bytes[12] << 16 | DWORD(bytes[13]) << 24);
    return h;
}

inline void StoreFileHeader(BYTE (&bytes)[kFileHeaderBytes], DWORD fileSize, DWORD offset)
{
    const BYTE out[kFileHeaderBytes] = {
        'B', 'M', BYTE(fileSize), BYTE(fileSize >> 8), BYTE(fileSize >> 16), BYTE(fileSize >> 24), 0, 0,
        0,   0,   BYTE(offset),   BYTE(offset >> 8),   BYTE(offset >> 16),   BYTE(offset >> 24)};
    for (size_t i = 0; i < kFileHeaderBytes; ++i)
        bytes[i] = out[i];
}

// A core header widened to an info header (everything it does not have is 0).
inline BITMAPINFOHEADER WidenCoreHeader(const BITMAPCOREHEADER& core)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biWidth = core.bcWidth;
    info.biHeight = core.bcHeight;
    info.biPlanes = core.bcPlanes;
    info.biBitCount = core.bcBitCount;
    return info;
}

// An info header the loaders accept: size, bit count, compression and colour count as a picture
// may have them; top-down rows only where `allowTopDown` says so. The pixel block is checked
// separately against the cap.
bool IsAcceptableInfoHeader(const BITMAPINFOHEADER& info, bool allowTopDown);

// Entries of the colour table that follow the header in the file (0 for bit-field pictures).
int TableEntriesOf(const BITMAPINFOHEADER& info);
} // namespace qnlibs::graphics::detail
