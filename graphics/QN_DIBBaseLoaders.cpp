// Loaders and writers of files, streams, blank pictures and GDI bitmaps, and the picture members
// that run them.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <cstring>
#include <gdiplus.h>
#include <istream>
#include <memory>
#include <ostream>
#include <shlwapi.h>
#include <vector>

#include "QNGUIGraphicsUtils.h"
#include "QN_DIBBase.h"
#include "detail/BmpFormat.h"
#include "detail/DIBLoaders.h"
#include "detail/DIBMemory.h"
#include "detail/GdiHandles.h"
#include "detail/JpegLibrary.h"

using namespace qnlibs::graphics;
using namespace qnlibs::graphics::detail;

namespace
{
// A file handle closed with its scope.
class ScopedFile
{
  public:
    explicit ScopedFile(HANDLE handle) : m_handle(handle) {}
    ~ScopedFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    void Close()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE m_handle;
};

bool ReadExactly(HANDLE file, void* buffer, size_t bytes)
{
    BYTE* p = static_cast<BYTE*>(buffer);
    while (bytes > 0)
    {
        const DWORD chunk = DWORD(bytes < 0x40000000 ? bytes : 0x40000000);
        DWORD read = 0;
        if (!ReadFile(file, p, chunk, &read, nullptr) || read == 0)
            return false;
        p += read;
        bytes -= read;
    }
    return true;
}

bool WriteExactly(HANDLE file, const void* buffer, size_t bytes)
{
    const BYTE* p = static_cast<const BYTE*>(buffer);
    while (bytes > 0)
    {
        const DWORD chunk = DWORD(bytes < 0x40000000 ? bytes : 0x40000000);
        DWORD written = 0;
        if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0)
            return false;
        p += written;
        bytes -= written;
    }
    return true;
}

bool SeekTo(HANDLE file, unsigned long long position)
{
    LARGE_INTEGER to;
    to.QuadPart = (LONGLONG)position;
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

bool ReadStream(std::istream& stream, void* buffer, size_t bytes)
{
    stream.read(static_cast<char*>(buffer), std::streamsize(bytes));
    return stream.gcount() == std::streamsize(bytes);
}

// Bytes left in a seekable stream, or -1 when it cannot tell.
long long RemainingIn(std::istream& stream)
{
    const std::istream::pos_type here = stream.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(here);
    if (end == std::istream::pos_type(-1) || !stream)
    {
        stream.clear();
        stream.seekg(here);
        return -1;
    }
    return (long long)(end - here);
}

// Bytes to skip between the table (or masks) and the rows of a BMP-layout stream. BMP data is read
// where its offset field puts the rows. The stream writer's offset says 58 whatever its table holds
// and its rows follow the table, so an offset inside the header or table means "right after it".
// Both writers give the same header to a picture without table or masks, but the stream writer puts
// its rows at 54 and the file writer at 58, after four bytes of padding: the file is the one whose
// data ends where its size field says, as the stream writer's size counts four bytes it never
// writes. A stream that cannot tell its length is taken for the stream writer's.
long long RowsSkip(std::istream& in, const BmpFileHeader& fileHeader, size_t consumed, bool core)
{
    const long long skip = (long long)fileHeader.offset - (long long)consumed;
    if (core || skip <= 0)
        return skip;
    if (fileHeader.offset == 58 && consumed == kFileHeaderBytes + sizeof(BITMAPINFOHEADER))
    {
        const long long remaining = RemainingIn(in);
        return remaining >= 0 && remaining == (long long)fileHeader.fileSize - (long long)consumed ? skip : 0;
    }
    return skip;
}

// Table bytes a writer puts after the info header: the entries, or the three masks of a bit-field
// picture.
size_t TableBytesOf(const BITMAPINFO* header)
{
    if (header->bmiHeader.biCompression == BI_BITFIELDS)
        return 3 * sizeof(DWORD);
    return size_t(CQN_DIBBase::NumDIBColorEntries(header)) * sizeof(RGBQUAD);
}

// Fills in the image size of a picture with plain rows (BI_RGB or bit fields): the rows it holds,
// whatever size was copied from elsewhere or read from a file. Other compressions keep their size.
DWORD ImageBytesOf(BITMAPINFO* header)
{
    BITMAPINFOHEADER& info = header->bmiHeader;
    if (info.biCompression == BI_RGB || info.biCompression == BI_BITFIELDS)
        info.biSizeImage = DWORD(BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount));
    return info.biSizeImage;
}
} // namespace

// Blank pictures ---------------------------------------------------------------------------------

bool CQN_DIBLoaderFromParams::Load(SQN_DIBData& data)
{
    ScopedDIBData guard(data);
    if (m_width <= 0 || m_height <= 0 || !IsReadableBitCount(m_bitCount) || m_colorsUsed < 0 || m_colorsUsed > 256 ||
        (m_bitCount <= 8 && m_colorsUsed > (1 << m_bitCount)))
        return false;
    const unsigned long long bytes = BitsBytesOf(m_width, m_height, m_bitCount);
    if (!bytes)
        return false;
    if (!(data.header = AllocateHeaderBlock()))
        return false;
    BITMAPINFOHEADER& info = data.header->bmiHeader;
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biWidth = m_width;
    info.biHeight = m_height;
    info.biPlanes = 1;
    info.biBitCount = WORD(m_bitCount);
    info.biCompression = BI_RGB;
    info.biClrUsed = DWORD(m_colorsUsed);
    RGBQUAD* table = data.header->bmiColors;
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    const size_t total = size_t(bytes) + 4 * size_t(m_colorsUsed) + 44;
    if (!(data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(total))))
        return false;
    std::memset(data.bits, 0, total);
    return guard.Keep();
}

BOOL CQN_DIBBase::Create(int width, int height, int bitCount, int colorsUsed)
{
    CQN_DIBLoaderFromParams loader(width, height, bitCount, colorsUsed);
    return Create(loader);
}

// BMP files --------------------------------------------------------------------------------------

bool CQN_DIBLoaderFromBMP::Load(SQN_DIBData& data)
{
    ScopedDIBData guard(data);
    if (m_path.IsEmpty())
        return false;
    ScopedFile file(
        CreateFileA(m_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER fileSize;
    if (!file.IsOpen() || !GetFileSizeEx(file.get(), &fileSize))
        return false;

    BYTE fileHeaderBytes[kFileHeaderBytes];
    if (!ReadExactly(file.get(), fileHeaderBytes, sizeof(fileHeaderBytes)))
        return false;
    const BmpFileHeader fileHeader = ParseFileHeader(fileHeaderBytes);
    if (fileHeader.type != kBmpType)
        return false;

    BITMAPINFOHEADER info = {};
    bool core = false;
    if (!ReadExactly(file.get(), &info, sizeof(DWORD)))
        return false;
    if (info.biSize == sizeof(BITMAPINFOHEADER))
    {
        if (!ReadExactly(file.get(), reinterpret_cast<BYTE*>(&info) + sizeof(DWORD), sizeof(info) - sizeof(DWORD)))
            return false;
    }
    else if (info.biSize == sizeof(BITMAPCOREHEADER))
    {
        BITMAPCOREHEADER coreHeader = {};
        coreHeader.bcSize = sizeof(BITMAPCOREHEADER);
        if (!ReadExactly(file.get(), reinterpret_cast<BYTE*>(&coreHeader) + sizeof(DWORD),
                         sizeof(coreHeader) - sizeof(DWORD)))
            return false;
        info = WidenCoreHeader(coreHeader);
        core = true;
    }
    else
    {
        return false; // the larger header versions are not read
    }
    if (!IsAcceptableInfoHeader(info, false) || (core && info.biBitCount > 8 && info.biBitCount != 24))
        return false;

    const int entries = TableEntriesOf(info);
    if (!(data.header = AllocateHeaderBlock()))
        return false;
    data.header->bmiHeader = info;
    if (info.biCompression == BI_BITFIELDS)
    {
        // The three masks follow the info header; a table after them is not needed.
        if (!ReadExactly(file.get(), data.header->bmiColors, 3 * sizeof(DWORD)))
            return false;
    }
    else if (core)
    {
        for (int i = 0; i < entries; ++i)
        {
            BYTE rgb[3];
            if (!ReadExactly(file.get(), rgb, sizeof(rgb)))
                return false;
            data.header->bmiColors[i] = RGBQUAD{rgb[0], rgb[1], rgb[2], 0};
        }
    }
    else if (!ReadExactly(file.get(), data.header->bmiColors, size_t(entries) * sizeof(RGBQUAD)))
    {
        return false;
    }
    data.header->bmiHeader.biClrUsed = DWORD(entries);

    // The rows must lie inside the file, after the headers.
    const unsigned long long rowBytes = BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount);
    const unsigned long long headersEnd = kFileHeaderBytes + (core ? sizeof(BITMAPCOREHEADER) : sizeof(info));
    if (fileHeader.offset < headersEnd ||
        fileHeader.offset + rowBytes > static_cast<unsigned long long>(fileSize.QuadPart))
        return false;
    if (!(data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(size_t(rowBytes)))))
        return false;
    if (!SeekTo(file.get(), fileHeader.offset) || !ReadExactly(file.get(), data.bits, size_t(rowBytes)))
        return false;
    return guard.Keep();
}

BOOL CQN_DIBBase::LoadBmp(const char* path)
{
    CQN_DIBLoaderFromBMP loader(path);
    return Create(loader);
}

bool CQN_DIBWriterToBMP::Write(const SQN_DIBData& data)
{
    if (!data.header || !data.bits || m_path.IsEmpty())
        return false;
    const DWORD imageBytes = ImageBytesOf(data.header);
    const size_t tableBytes = TableBytesOf(data.header);
    // At least four table bytes, as readers of the format expect; padding is written as zeros
    // rather than read from beyond the picture's table.
    std::vector<BYTE> table(tableBytes < 4 ? 4 : tableBytes, 0);
    std::memcpy(table.data(), data.header->bmiColors, tableBytes);
    const DWORD offset = DWORD(kFileHeaderBytes + sizeof(BITMAPINFOHEADER) + table.size());
    BYTE fileHeader[kFileHeaderBytes];
    StoreFileHeader(fileHeader, imageBytes + offset, offset);

    ScopedFile file(
        CreateFileA(m_path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    const bool ok = WriteExactly(file.get(), fileHeader, sizeof(fileHeader)) &&
                    WriteExactly(file.get(), &data.header->bmiHeader, sizeof(BITMAPINFOHEADER)) &&
                    WriteExactly(file.get(), table.data(), table.size()) &&
                    WriteExactly(file.get(), data.bits, imageBytes);
    file.Close();
    return ok;
}

BOOL CQN_DIBBase::SaveBmp(const char* path) const
{
    CQN_DIBWriterToBMP writer(path);
    return path && Save(writer);
}

// BMP-layout streams -----------------------------------------------------------------------------

bool CQN_DIBLoaderFromStream::Load(SQN_DIBData& data)
{
    ScopedDIBData guard(data);
    std::istream& in = *m_stream;
    BYTE fileHeaderBytes[kFileHeaderBytes];
    if (!ReadStream(in, fileHeaderBytes, sizeof(fileHeaderBytes)))
        return false;
    const BmpFileHeader fileHeader = ParseFileHeader(fileHeaderBytes);
    if (fileHeader.type != kBmpType)
        return false;

    BITMAPINFOHEADER info = {};
    bool core = false;
    if (!ReadStream(in, &info, sizeof(DWORD)))
        return false;
    if (info.biSize == sizeof(BITMAPINFOHEADER))
    {
        if (!ReadStream(in, reinterpret_cast<BYTE*>(&info) + sizeof(DWORD), sizeof(info) - sizeof(DWORD)))
            return false;
    }
    else if (info.biSize == sizeof(BITMAPCOREHEADER))
    {
        BITMAPCOREHEADER coreHeader = {};
        if (!ReadStream(in, reinterpret_cast<BYTE*>(&coreHeader) + sizeof(DWORD), sizeof(coreHeader) - sizeof(DWORD)))
            return false;
        info = WidenCoreHeader(coreHeader);
        core = true;
    }
    else
    {
        return false;
    }
    if (!IsAcceptableInfoHeader(info, !core) || (core && info.biBitCount > 8 && info.biBitCount != 24))
        return false;

    const int entries = TableEntriesOf(info);
    if (!(data.header = AllocateHeaderBlock()))
        return false;
    data.header->bmiHeader = info;
    size_t consumed = kFileHeaderBytes + (core ? sizeof(BITMAPCOREHEADER) : sizeof(BITMAPINFOHEADER));
    if (info.biCompression == BI_BITFIELDS)
    {
        if (!ReadStream(in, data.header->bmiColors, 3 * sizeof(DWORD)))
            return false;
        consumed += 3 * sizeof(DWORD);
    }
    else if (core)
    {
        for (int i = 0; i < entries; ++i)
        {
            BYTE rgb[3];
            if (!ReadStream(in, rgb, sizeof(rgb)))
                return false;
            data.header->bmiColors[i] = RGBQUAD{rgb[0], rgb[1], rgb[2], 0};
        }
        consumed += 3 * size_t(entries);
    }
    else
    {
        if (!ReadStream(in, data.header->bmiColors, size_t(entries) * sizeof(RGBQUAD)))
            return false;
        consumed += size_t(entries) * sizeof(RGBQUAD);
    }
    data.header->bmiHeader.biClrUsed = DWORD(entries);

    const long long skip = RowsSkip(in, fileHeader, consumed, core);
    if (skip > 0)
    {
        if (skip > (long long)QNDIB_MAX_BITS_BYTES)
            return false;
        in.ignore(std::streamsize(skip));
        if (in.gcount() != std::streamsize(skip))
            return false;
    }
    const unsigned long long rowBytes = BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount);
    const long long remaining = RemainingIn(in);
    if (remaining >= 0 && static_cast<unsigned long long>(remaining) < rowBytes)
        return false;
    if (!(data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(size_t(rowBytes)))))
        return false;
    if (!ReadStream(in, data.bits, size_t(rowBytes)))
        return false;
    return guard.Keep();
}

BOOL CQN_DIBBase::LoadFromStream(std::istream& stream)
{
    CQN_DIBLoaderFromStream loader(stream);
    return Create(loader);
}

bool CQN_DIBWriterToStream::Write(const SQN_DIBData& data)
{
    if (!data.header || !data.bits)
        return false;
    const DWORD imageBytes = ImageBytesOf(data.header);
    BYTE fileHeader[kFileHeaderBytes];
    StoreFileHeader(fileHeader, imageBytes + 58, 58);
    std::ostream& out = *m_stream;
    out.write(reinterpret_cast<const char*>(fileHeader), sizeof(fileHeader));
    out.write(reinterpret_cast<const char*>(&data.header->bmiHeader), sizeof(BITMAPINFOHEADER));
    out.write(reinterpret_cast<const char*>(data.header->bmiColors), std::streamsize(TableBytesOf(data.header)));
    out.write(reinterpret_cast<const char*>(data.bits), imageBytes);
    return true;
}

BOOL CQN_DIBBase::WriteToStream(std::ostream& stream) const
{
    CQN_DIBWriterToStream writer(stream);
    return Save(writer);
}

// GDI bitmaps ------------------------------------------------------------------------------------

bool CQN_DIBLoaderFromBitmap::Load(SQN_DIBData& data)
{
    ScopedDIBData guard(data);
    if (!m_bitmap)
        return false;
    CClientDC screenDC(nullptr);
    HDC screen = screenDC.GetSafeHdc();
    if (!screen)
        return false;

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    if (!GetDIBits(screen, m_bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
        return false;
    info.biHeight = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    if (info.biWidth <= 0 || info.biHeight <= 0 || !IsReadableBitCount(info.biBitCount))
        return false;
    const unsigned long long rowBytes = BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount);
    if (!rowBytes || !(data.header = AllocateHeaderBlock()))
        return false;
    data.header->bmiHeader = info;
    if (!(data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(size_t(rowBytes)))))
        return false;
    if (!GetDIBits(screen, m_bitmap, 0, UINT(info.biHeight), data.bits, data.header, DIB_RGB_COLORS))
        return false;
    if (data.header->bmiHeader.biBitCount == 1)
        data.header->bmiHeader.biClrUsed = 2;
    return guard.Keep();
}

BOOL CQN_DIBBase::InitFromBitmap(HBITMAP bitmap)
{
    CQN_DIBLoaderFromBitmap loader(bitmap);
    return Create(loader);
}

BOOL CQN_DIBBase::LoadRC(long id)
{
    LPCSTR name = MAKEINTRESOURCEA(WORD(id));
    const qnlibs::graphics::detail::CBitmapOwner bitmap(LoadBitmapA(AfxFindResourceHandle(name, RT_BITMAP), name));
    return bitmap ? InitFromBitmap(bitmap.get()) : FALSE;
}

// JPEG files -------------------------------------------------------------------------------------

namespace
{
// A codec record initialised on construction and released with its scope.
class JpegSession
{
  public:
    explicit JpegSession(const JpegEntries* codec) : m_codec(codec)
    {
        std::memset(&props, 0, sizeof(props));
        m_ok = m_codec && m_codec->init(&props) == QNJPEG_OK;
    }
    ~JpegSession()
    {
        if (m_ok)
            m_codec->release(&props);
    }
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
    bool IsOk() const { return m_ok; }

    QNJPEG_PROPERTIES props;

  private:
    const JpegEntries* m_codec;
    bool m_ok;
};
} // namespace

bool CQN_DIBLoaderFromJPG::Load(SQN_DIBData& data)
{
    ScopedDIBData guard(data);
    const JpegEntries* codec = GetJpegLibrary(m_path);
    JpegSession session(codec);
    if (!session.IsOk() || m_path.IsEmpty())
        return false;
    QNJPEG_PROPERTIES& props = session.props;
    props.fileName = m_path;
    if (codec->read(&props, QNJPEG_READ_PARAMS) != QNJPEG_OK)
        return false;
    const int width = props.imageWidth, height = props.imageHeight;
    const unsigned long long rowBytes = BitsBytesOf(width, height, 24);
    if (width <= 0 || height <= 0 || !rowBytes)
        return false;
    if (!(data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(size_t(rowBytes)))))
        return false;
    props.pixels = data.bits;
    props.pixelWidth = width;
    props.pixelHeight = -height; // bottom-up rows
    props.rowFill = (4 - 3 * width % 4) % 4;
    props.pixelChannels = 3;
    props.pixelOrder = QNJPEG_COLOR_BGR;
    if (codec->read(&props, QNJPEG_READ_IMAGE) != QNJPEG_OK)
        return false;
    if (!(data.header = AllocateHeaderBlock()))
        return false;
    BITMAPINFOHEADER& info = data.header->bmiHeader;
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    return guard.Keep();
}

BOOL CQN_DIBBase::LoadJpg(const char* path)
{
    CQN_DIBLoaderFromJPG loader(path);
    return Create(loader);
}

bool CQN_DIBWriterToJPG::Write(const SQN_DIBData& data)
{
    const float quality = m_quality > 1 ? 1 : m_quality < 0 ? 0 : m_quality;
    if (!data.header || !data.bits || m_path.IsEmpty())
        return false;
    // The codec takes 24-bit rows: other pictures are written through a 24-bit copy.
    CQN_DIBBase converted;
    const BITMAPINFO* header = data.header;
    const BYTE* bits = data.bits;
    if (header->bmiHeader.biBitCount != 24)
    {
        if (!converted.Create(data.header, data.bits) || !converted.ConvertBitCount(24))
            return false;
        header = converted.GetBitmapInfo();
        bits = converted.GetBits();
    }
    const JpegEntries* codec = GetJpegLibrary(m_path);
    JpegSession session(codec);
    if (!session.IsOk())
        return false;
    QNJPEG_PROPERTIES& props = session.props;
    const int width = header->bmiHeader.biWidth, height = std::abs(header->bmiHeader.biHeight);
    props.fileName = m_path;
    props.pixels = const_cast<BYTE*>(bits);
    props.pixelWidth = width;
    props.pixelHeight = -header->bmiHeader.biHeight;
    props.rowFill = width % 4;
    props.pixelChannels = 3;
    props.pixelOrder = QNJPEG_COLOR_BGR;
    props.imageWidth = width;
    props.imageHeight = height;
    props.imageChannels = 3;
    props.colourSpace = QNJPEG_COLOR_YCBCR;
    props.chromaReduction = QNJPEG_CHROMA_2X2;
    props.quality = int(std::floor(quality * 100 + 0.5f));
    return codec->write(&props, QNJPEG_WRITE_IMAGE) == QNJPEG_OK;
}

BOOL CQN_DIBBase::SaveJpg(const char* path, float quality) const
{
    CQN_DIBWriterToJPG writer(path, quality);
    return path && Save(writer);
}

// PNG and other GDI+ files -----------------------------------------------------------------------

namespace
{
// Reads a file's bytes at any offset through one block, so that walking many small records costs a
// read per block, not per record.
class BlockReader
{
  public:
    explicit BlockReader(HANDLE file) : m_file(file) {}
    // Copies `bytes` (at most one block) from `offset`; false past the end of the file.
    bool ReadAt(unsigned long long offset, BYTE* out, size_t bytes)
    {
        if (offset < m_start || offset + bytes > m_start + m_filled)
        {
            LARGE_INTEGER to;
            to.QuadPart = LONGLONG(offset);
            DWORD read = 0;
            if (!SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN) ||
                !ReadFile(m_file, m_block, sizeof(m_block), &read, nullptr))
                return false;
            m_start = offset;
            m_filled = read;
            if (bytes > m_filled)
                return false;
        }
        std::memcpy(out, m_block + (offset - m_start), bytes);
        return true;
    }

  private:
    HANDLE m_file;
    unsigned long long m_start = 0;
    size_t m_filled = 0;
    BYTE m_block[1 << 16];
};

DWORD BigEndian32(const BYTE* p)
{
    return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3];
}

// Whether a PNG file must not reach the decoder: its header claims more than a picture can hold, or
// its chunk chain breaks before the end chunk (a type that is not four letters, a length over 2^31 - 1,
// a chunk running past the end of the file). The platform decoder spends many seconds on some such
// files before it fails. A chain that stops at a chunk boundary without its end chunk, and files that
// are not PNG at all, are left to the decoder.
bool PngFileIsUnusable(const char* path)
{
    ScopedFile file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BYTE head[24];
    if (!file.IsOpen() || !ReadExactly(file.get(), head, sizeof(head)))
        return false;
    static const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const unsigned long long width = BigEndian32(head + 16);
    const unsigned long long height = BigEndian32(head + 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        BitsBytesOf((long long)width, (long long)height, 32) == 0)
        return true;

    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        return true;
    const unsigned long long end = static_cast<unsigned long long>(size.QuadPart);
    auto reader = std::make_unique<BlockReader>(file.get());
    for (unsigned long long offset = 8; offset != end;)
    {
        BYTE chunk[8];
        if (!reader->ReadAt(offset, chunk, sizeof(chunk)))
            return true;
        const unsigned long long length = BigEndian32(chunk);
        if (length > 0x7FFFFFFF)
            return true;
        for (int i = 4; i < 8; ++i)
            if (!((chunk[i] >= 'A' && chunk[i] <= 'Z') || (chunk[i] >= 'a' && chunk[i] <= 'z')))
                return true;
        // Length, type, data and check sum.
        const unsigned long long next = offset + 12 + length;
        if (next > end)
            return true;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return false;
        offset = next;
    }
    return false;
}

// One row of the decoder's straight-alpha pixels premultiplied as its own conversion does it,
// (c * a + 127) / 255, written as ((c * a + 128) * 257) >> 16, which is equal over the whole range
// and leaves the compiler a multiply instead of a division.
void PremultiplyRow(BYTE* out, const BYTE* in, UINT width)
{
    for (UINT x = 0; x < width; ++x)
    {
        const unsigned alpha = in[4 * x + 3];
        for (UINT c = 0; c < 3; ++c)
            out[4 * x + c] = BYTE(((in[4 * x + c] * alpha + 128u) * 257u) >> 16);
        out[4 * x + 3] = BYTE(alpha);
    }
}
} // namespace

bool CQN_DIBLoaderFromGDIPlus::Load(SQN_DIBData& data)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    ScopedDIBData guard(data);
    int bitCount;
    PixelFormat lockFormat;
    switch (m_format)
    {
    case ePixelFormat24:
        bitCount = 24;
        lockFormat = PixelFormat24bppRGB;
        break;
    case ePixelFormat32:
        bitCount = 32;
        lockFormat = PixelFormat32bppRGB;
        break;
    case ePixelFormat32Premultiplied:
        bitCount = 32;
        lockFormat = PixelFormat32bppPARGB;
        data.flags |= QNDIB_FLAG_PREMULTIPLIED;
        break;
    default:
        return false; // other formats are refused
    }
    if (m_path.IsEmpty() || !QNGUI_EnsureGDIPlus() || PngFileIsUnusable(m_path))
        return false;
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, m_path, -1, nullptr, 0);
    if (wideLength <= 0)
        return false;
    std::vector<WCHAR> widePath(static_cast<size_t>(wideLength));
    MultiByteToWideChar(CP_ACP, 0, m_path, -1, widePath.data(), wideLength);

    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromFile(widePath.data(), &bitmap) != Ok || !bitmap)
        return false;
    std::unique_ptr<GpBitmap, void (*)(GpBitmap*)> dispose(bitmap, [](GpBitmap* b) { GdipDisposeImage(b); });
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    const unsigned long long rowBytes = BitsBytesOf(width, height, bitCount);
    if (int(width) <= 0 || int(height) <= 0 || !rowBytes)
        return false;

    // A straight-alpha picture is premultiplied here, on the way into the picture's rows: the
    // decoder would otherwise convert the whole picture into a copy of its own first, and under
    // Wine that copy's fresh pages cost more than the arithmetic.
    PixelFormat decoded = 0;
    const bool premultiplyHere = lockFormat == PixelFormat32bppPARGB &&
                                 GdipGetImagePixelFormat(bitmap, &decoded) == Ok && decoded == PixelFormat32bppARGB;
    GpRect rect(0, 0, INT(width), INT(height));
    BitmapData locked = {};
    if (GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, premultiplyHere ? decoded : lockFormat, &locked) != Ok)
        return false;
    const long long stride = StrideOf(width, bitCount);
    bool ok = (data.header = AllocateHeaderBlock()) != nullptr &&
              (data.bits = static_cast<BYTE*>(QNGUI_TrackedMalloc(size_t(rowBytes)))) != nullptr;
    if (ok)
    {
        BITMAPINFOHEADER& info = data.header->bmiHeader;
        info.biSize = sizeof(info);
        info.biWidth = LONG(width);
        info.biHeight = LONG(height);
        info.biPlanes = 1;
        info.biBitCount = WORD(bitCount);
        info.biCompression = BI_RGB;
        // The decoder's first row is the top one: stored last, so the picture is bottom-up.
        for (UINT y = 0; y < height; ++y)
        {
            BYTE* out = data.bits + (height - 1 - y) * stride;
            const BYTE* in = static_cast<const BYTE*>(locked.Scan0) + (long long)y * locked.Stride;
            if (premultiplyHere)
                PremultiplyRow(out, in, width);
            else
                std::memcpy(out, in, size_t(stride));
        }
    }
    GdipBitmapUnlockBits(bitmap, &locked);
    return ok && guard.Keep();
}

BOOL CQN_DIBBase::LoadPng(const char* path, EPixelFormat format)
{
    CQN_DIBLoaderFromGDIPlus loader(path, format);
    return Create(loader);
}

// By extension -----------------------------------------------------------------------------------

BOOL CQN_DIBBase::LoadGraphics(const char* path, EPixelFormat format)
{
    if (!path)
        return FALSE;
    const char* extension = PathFindExtensionA(path);
    BOOL result = FALSE;
    if (lstrcmpiA(extension, ".jpg") == 0 || lstrcmpiA(extension, ".jpeg") == 0)
        result = LoadJpg(path);
    else if (lstrcmpiA(extension, ".bmp") == 0)
        result = LoadBmp(path);
    else if (lstrcmpiA(extension, ".png") == 0)
        result = LoadPng(path, format);
    m_strPath = path;
    m_rcSource = RECT{0, 0, GetWidth(), GetHeight()};
    return result;
}
