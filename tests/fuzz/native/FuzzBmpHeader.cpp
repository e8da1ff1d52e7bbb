// The checks a BMP file's headers pass before the picture loaders allocate anything, on any bytes:
// an accepted header has a colour table that fits the loaders' 256-entry header block and a pixel
// block that is positive, under the cap and exactly stride times height, and the loaders' reading
// of table and rows stays inside a block of that size and inside the file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "detail/BmpFormat.h"
#include "detail/DIBSizes.h"

using namespace qnlibs::graphics::detail;

namespace
{
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bmp header: %s\n", what);
    std::abort();
}

// What the loaders do with an accepted header, over the file's bytes: the table into a header block
// of 256 entries, the rows from the offset into a block of the computed size.
void ReadLikeTheLoaders(const BITMAPINFOHEADER& info, bool core, const BmpFileHeader& file, const uint8_t* data,
                        size_t size)
{
    const int entries = TableEntriesOf(info);
    if (entries < 0 || entries > 256)
        Fail("table larger than the header block");
    std::vector<RGBQUAD> block(256);
    size_t tableAt = kFileHeaderBytes + (core ? sizeof(BITMAPCOREHEADER) : sizeof(BITMAPINFOHEADER));
    size_t entryBytes = core ? 3 : 4;
    if (info.biCompression == BI_BITFIELDS)
    {
        if (tableAt + 12 <= size)
            std::memcpy(block.data(), data + tableAt, 12);
    }
    else if (tableAt + size_t(entries) * entryBytes <= size)
    {
        for (int i = 0; i < entries; ++i)
            std::memcpy(&block[size_t(i)], data + tableAt + size_t(i) * entryBytes, entryBytes);
    }

    const unsigned long long rowBytes = BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount);
    if (rowBytes == 0 || rowBytes > QNDIB_MAX_BITS_BYTES)
        Fail("accepted header without a pixel block under the cap");
    const long long rows = info.biHeight < 0 ? -(long long)info.biHeight : info.biHeight;
    if (rowBytes != static_cast<unsigned long long>(StrideOf(info.biWidth, info.biBitCount)) * rows ||
        StrideOf(info.biWidth, info.biBitCount) % 4 != 0 ||
        StrideOf(info.biWidth, info.biBitCount) * 8 < (long long)info.biWidth * info.biBitCount)
        Fail("stride does not hold a row");
    if (file.offset >= tableAt && file.offset + rowBytes <= size)
    {
        std::vector<uint8_t> bits(static_cast<size_t>(rowBytes));
        std::memcpy(bits.data(), data + file.offset, bits.size());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kFileHeaderBytes + sizeof(DWORD))
        return 0;
    BYTE headerBytes[kFileHeaderBytes];
    std::memcpy(headerBytes, data, sizeof(headerBytes));
    const BmpFileHeader file = ParseFileHeader(headerBytes);
    BYTE again[kFileHeaderBytes];
    StoreFileHeader(again, file.fileSize, file.offset);
    if (ParseFileHeader(again).fileSize != file.fileSize || ParseFileHeader(again).offset != file.offset)
        Fail("file header does not read back");

    BITMAPINFOHEADER info = {};
    bool core = false;
    std::memcpy(&info.biSize, data + kFileHeaderBytes, sizeof(DWORD));
    if (info.biSize == sizeof(BITMAPINFOHEADER) && size >= kFileHeaderBytes + sizeof(info))
    {
        std::memcpy(&info, data + kFileHeaderBytes, sizeof(info));
    }
    else if (info.biSize == sizeof(BITMAPCOREHEADER) && size >= kFileHeaderBytes + sizeof(BITMAPCOREHEADER))
    {
        BITMAPCOREHEADER coreHeader;
        std::memcpy(&coreHeader, data + kFileHeaderBytes, sizeof(coreHeader));
        info = WidenCoreHeader(coreHeader);
        core = true;
    }
    else
    {
        // Any 40 bytes as an info header: the checks see every field value.
        if (size < kFileHeaderBytes + sizeof(info))
            return 0;
        std::memcpy(&info, data + kFileHeaderBytes, sizeof(info));
        info.biSize = sizeof(BITMAPINFOHEADER);
    }
    for (bool topDown : {false, true})
    {
        if (!IsAcceptableInfoHeader(info, topDown))
            continue;
        if (info.biHeight < 0 && !topDown)
            Fail("top-down rows accepted where they may not be");
        ReadLikeTheLoaders(info, core, file, data, size);
    }
    return 0;
}
