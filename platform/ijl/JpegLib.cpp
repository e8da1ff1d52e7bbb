// The codec's four entries. Reading hands the file to the platform's decoder (GDI+) after the frame
// header has been checked; writing is our own baseline encoder, because the platform's encoders
// ignore the quality asked of them.
#include <windows.h>

#include <gdiplus.h>
#include <memory>
#include <new>
#include <objidl.h>
#include <shlwapi.h>
#include <vector>

#include "JpegEncoder.h"
#include "JpegFile.h"
#include "QnJpegLib.h"

namespace
{
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Kept in the record between the init and release entries.
struct CodecState
{
    // Zero means GDI+ did not start: QnJpegRead then refuses to read images and QnJpegFree skips
    // the shutdown.
    ULONG_PTR gdiplusToken = 0;
};

// Gives null both for a null record and for one that is not initialised, so the entries need a
// single test.
CodecState* StateOf(QNJPEG_PROPERTIES* props)
{
    return props ? static_cast<CodecState*>(props->state) : nullptr;
}

// The whole file in memory; files beyond the codec's limit are refused before they are read.
int ReadWholeFile(const char* name, std::vector<uint8_t>& data)
{
    if (!name || !*name)
        return QNJPEG_ERR_ARGUMENT;
    HANDLE file =
        CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return QNJPEG_ERR_OPEN;
    // Closes the handle on every return below, including the failed ones.
    std::unique_ptr<void, decltype(&CloseHandle)> guard(file, &CloseHandle);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 4)
        return QNJPEG_ERR_CORRUPT;
    // Besides bounding memory, the limit of 512 MiB keeps the size within the DWORD that ReadFile
    // takes below.
    if (static_cast<unsigned long long>(size.QuadPart) > QNJPEG_MAX_IMAGE_BYTES)
        return QNJPEG_ERR_TOO_LARGE;
    try
    {
        data.resize(size_t(size.QuadPart));
    }
    catch (const std::bad_alloc&)
    {
        return QNJPEG_ERR_MEMORY;
    }
    DWORD read = 0;
    if (!ReadFile(file, data.data(), DWORD(data.size()), &read, nullptr) || read != data.size())
        return QNJPEG_ERR_OPEN;
    return QNJPEG_OK;
}

// Bounds the decoded size as well as the file size, since a small file can declare a huge picture.
// The 3ull makes the product 64-bit: 65535 x 65535 pixels come to 12884508675 bytes, which 32 bits
// could not hold.
int CheckedFrame(const std::vector<uint8_t>& data, qnjpeg::FrameInfo& info)
{
    if (!qnjpeg::ReadFrameInfo(data.data(), data.size(), info))
        return QNJPEG_ERR_CORRUPT;
    if (3ull * info.width * info.height > QNJPEG_MAX_IMAGE_BYTES)
        return QNJPEG_ERR_TOO_LARGE;
    return QNJPEG_OK;
}

// A GDI+ bitmap decoded from the file bytes; released with the object.
class DecodedBitmap
{
  public:
    // The bitmap goes first because GDI+ may still read from the stream for as long as the image
    // exists.
    ~DecodedBitmap()
    {
        if (m_bitmap)
            GdipDisposeImage(m_bitmap);
        if (m_stream)
            m_stream->Release();
    }

    // Call it once per object and only while GDI+ is running; a failure halfway leaves the
    // destructor to release what was made.
    bool Decode(const std::vector<uint8_t>& data)
    {
        // A file whose segment lengths run past its end makes the decoder seek past the end of the
        // stream; the memory stream answers reads there with nothing, where Wine's stream on an
        // HGLOBAL reads beyond its block.
        if (data.size() > 0xFFFFFFFFu)
            return false;
        m_stream = SHCreateMemStream(data.data(), static_cast<UINT>(data.size()));
        if (!m_stream)
            return false;
        return GdipCreateBitmapFromStream(m_stream, &m_bitmap) == Ok && m_bitmap;
    }

    GpBitmap* get() const { return m_bitmap; }

  private:
    IStream* m_stream = nullptr;
    GpBitmap* m_bitmap = nullptr;
};

// Needs no GDI+, as it looks only at the frame header. The record is written after both checks
// have passed, so a failure leaves its image fields as they were.
int ReadParams(QNJPEG_PROPERTIES* props)
{
    std::vector<uint8_t> data;
    int result = ReadWholeFile(props->fileName, data);
    if (result != QNJPEG_OK)
        return result;
    qnjpeg::FrameInfo info;
    if ((result = CheckedFrame(data, info)) != QNJPEG_OK)
        return result;
    props->imageWidth = info.width;
    props->imageHeight = info.height;
    props->imageChannels = info.components;
    props->colourSpace = info.components == 1 ? QNJPEG_COLOR_GRAY : QNJPEG_COLOR_YCBCR;
    return QNJPEG_OK;
}

// Decodes to 24-bit rows and converts them into the caller's layout. The caller must already have
// set the pixel size to that of the file, which a QNJPEG_READ_PARAMS call reports; nothing is
// scaled here.
int ReadImage(QNJPEG_PROPERTIES* props)
{
    const int channels = props->pixelChannels;
    const bool orderOk =
        (channels == 3 && (props->pixelOrder == QNJPEG_COLOR_BGR || props->pixelOrder == QNJPEG_COLOR_RGB)) ||
        (channels == 1 && props->pixelOrder == QNJPEG_COLOR_GRAY);
    if (!props->pixels || !orderOk || props->rowFill < 0 || props->pixelWidth <= 0 || props->pixelHeight == 0)
        return QNJPEG_ERR_ARGUMENT;

    std::vector<uint8_t> data;
    int result = ReadWholeFile(props->fileName, data);
    if (result != QNJPEG_OK)
        return result;
    qnjpeg::FrameInfo info;
    if ((result = CheckedFrame(data, info)) != QNJPEG_OK)
        return result;
    // The sign only tells the row order, so a 640 x 480 file matches a pixelHeight of 480 or -480.
    const int height = props->pixelHeight < 0 ? -props->pixelHeight : props->pixelHeight;
    if (info.width != props->pixelWidth || info.height != height)
        return QNJPEG_ERR_ARGUMENT;

    DecodedBitmap bitmap;
    if (!bitmap.Decode(data))
        return QNJPEG_ERR_DECODER;
    UINT decodedWidth = 0, decodedHeight = 0;
    GdipGetImageWidth(bitmap.get(), &decodedWidth);
    GdipGetImageHeight(bitmap.get(), &decodedHeight);
    // The copy loop runs on the header's size, so the decoder must agree with it before rows are
    // locked and read.
    if (int(decodedWidth) != info.width || int(decodedHeight) != info.height)
        return QNJPEG_ERR_DECODER;

    GpRect rect(0, 0, info.width, info.height);
    BitmapData locked = {};
    // GDI+ converts to this format whatever the file holds, grey included, and despite its name
    // the bytes lie in memory as blue, green, red.
    if (GdipBitmapLockBits(bitmap.get(), &rect, ImageLockModeRead, PixelFormat24bppRGB, &locked) != Ok)
        return QNJPEG_ERR_DECODER;
    // Three channels, width 5 and rowFill 1 give 15 + 1 = 16 bytes per stored row. The sum is
    // 64-bit so that row offsets do not overflow an int.
    const long long stride = 1ll * channels * info.width + props->rowFill;
    for (int y = 0; y < height; ++y)
    {
        // Source rows are stepped by the decoder's own stride, which has its own padding and need
        // not equal the caller's.
        const uint8_t* src = static_cast<const uint8_t*>(locked.Scan0) + 1ll * y * locked.Stride;
        // With pixelHeight -4, picture row 0 goes to stored row 3 and picture row 3 to stored row
        // 0.
        const int stored = props->pixelHeight < 0 ? height - 1 - y : y;
        uint8_t* dst = props->pixels + stored * stride;
        if (channels == 1)
        {
            // The weights for blue, green and red add up to 256, so the shift by 8 keeps the
            // range: white gives (255 * 256 + 128) >> 8 = 255. The 128 rounds to nearest.
            for (int x = 0; x < info.width; ++x)
                dst[x] = uint8_t((src[3 * x] * 29 + src[3 * x + 1] * 150 + src[3 * x + 2] * 77 + 128) >> 8);
        }
        else if (props->pixelOrder == QNJPEG_COLOR_BGR)
        {
            memcpy(dst, src, size_t(3) * info.width);
        }
        else
        {
            for (int x = 0; x < info.width; ++x)
            {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
        // The fill is cleared after the last row too, so the caller's buffer must hold height *
        // stride bytes.
        memset(dst + size_t(channels) * info.width, 0, size_t(props->rowFill));
    }
    GdipBitmapUnlockBits(bitmap.get(), &locked);
    return QNJPEG_OK;
}

// Checks the record, encodes the whole picture in memory and only then opens the file, so a
// refused or failed encoding leaves an existing file of that name untouched.
int WriteImage(QNJPEG_PROPERTIES* props)
{
    const int channels = props->pixelChannels;
    const int height = props->pixelHeight < 0 ? -props->pixelHeight : props->pixelHeight;
    if (!props->pixels || !props->fileName || !*props->fileName || props->rowFill < 0 || props->pixelWidth <= 0 ||
        height == 0)
        return QNJPEG_ERR_ARGUMENT;
    // The file's size and channels must repeat those of the pixel rows, with imageHeight positive:
    // a pixelHeight of -480 goes with an imageHeight of 480.
    if (props->imageWidth != props->pixelWidth || props->imageHeight != height || props->imageChannels != channels)
        return QNJPEG_ERR_UNSUPPORTED;
    const bool colour = channels == 3 &&
                        (props->pixelOrder == QNJPEG_COLOR_BGR || props->pixelOrder == QNJPEG_COLOR_RGB) &&
                        props->colourSpace == QNJPEG_COLOR_YCBCR;
    // Grey rows are accepted whatever pixelOrder says; only colour rows depend on it.
    const bool grey = channels == 1 && props->colourSpace == QNJPEG_COLOR_GRAY;
    if (!colour && !grey)
        return QNJPEG_ERR_UNSUPPORTED;
    if (props->chromaReduction != QNJPEG_CHROMA_NONE && props->chromaReduction != QNJPEG_CHROMA_2X2)
        return QNJPEG_ERR_UNSUPPORTED;
    if (3ull * props->pixelWidth * height > QNJPEG_MAX_IMAGE_BYTES)
        return QNJPEG_ERR_TOO_LARGE;

    qnjpeg::EncodeInput in;
    in.pixels = props->pixels;
    in.width = props->pixelWidth;
    in.height = height;
    in.stride = 1ll * channels * props->pixelWidth + props->rowFill;
    // The encoder gets a positive height and this flag instead of the record's signed height.
    in.bottomUp = props->pixelHeight < 0;
    in.channels = channels;
    in.bgr = props->pixelOrder == QNJPEG_COLOR_BGR;
    in.quality = props->quality;
    in.reduceChroma = props->chromaReduction == QNJPEG_CHROMA_2X2;
    std::vector<uint8_t> bytes;
    try
    {
        if (!qnjpeg::EncodeBaseline(in, bytes))
            return QNJPEG_ERR_UNSUPPORTED;
    }
    catch (const std::bad_alloc&)
    {
        return QNJPEG_ERR_MEMORY;
    }

    // CREATE_ALWAYS empties an existing file at once, which is why the finished bytes must be
    // ready by now.
    HANDLE file = CreateFileA(props->fileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return QNJPEG_ERR_OPEN;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    // The handle must be closed before the deletion below, because it was opened without delete
    // sharing and DeleteFileA would fail.
    CloseHandle(file);
    if (!ok)
    {
        DeleteFileA(props->fileName); // no half-written picture is left behind
        return QNJPEG_ERR_WRITE;
    }
    return QNJPEG_OK;
}
} // namespace

extern "C"
{
    // The caller must have zeroed the record, since a non-null state counts as already
    // initialised. The defaults describe colour; to write grey, the caller sets pixelChannels and
    // imageChannels to 1 and colourSpace to QNJPEG_COLOR_GRAY.
    int QnJpegInit(QNJPEG_PROPERTIES* props)
    {
        if (!props)
            return QNJPEG_ERR_ARGUMENT;
        if (props->state)
            return QNJPEG_ERR_ARGUMENT; // initialised twice
        // The nothrow form turns lack of memory into a result code instead of an exception leaving
        // a C entry.
        auto* state = new (std::nothrow) CodecState;
        if (!state)
            return QNJPEG_ERR_MEMORY;
        GdiplusStartupInput input;
        if (GdiplusStartup(&state->gdiplusToken, &input, nullptr) != Ok)
            state->gdiplusToken = 0; // writing still works; reading will report the decoder's failure
        props->state = state;
        props->pixelOrder = QNJPEG_COLOR_BGR;
        props->pixelChannels = 3;
        props->colourSpace = QNJPEG_COLOR_YCBCR;
        props->imageChannels = 3;
        props->chromaReduction = QNJPEG_CHROMA_2X2;
        props->quality = 75;
        return QNJPEG_OK;
    }

    // Clearing the state makes a second release return an argument error and lets the record be
    // initialised again. No bitmap outlives the shutdown, as ReadImage destroys its own before
    // returning.
    int QnJpegFree(QNJPEG_PROPERTIES* props)
    {
        CodecState* state = StateOf(props);
        if (!state)
            return QNJPEG_ERR_ARGUMENT;
        if (state->gdiplusToken)
            GdiplusShutdown(state->gdiplusToken);
        delete state;
        props->state = nullptr;
        return QNJPEG_OK;
    }

    int QnJpegRead(QNJPEG_PROPERTIES* props, int mode)
    {
        CodecState* state = StateOf(props);
        if (!state)
            return QNJPEG_ERR_ARGUMENT;
        try
        {
            switch (mode)
            {
            case QNJPEG_READ_PARAMS:
                return ReadParams(props);
            case QNJPEG_READ_IMAGE:
                // Only decoding depends on GDI+, so the parameters stay readable when its startup
                // failed.
                return state->gdiplusToken ? ReadImage(props) : QNJPEG_ERR_DECODER;
            default:
                return QNJPEG_ERR_UNSUPPORTED;
            }
        }
        catch (...)
        {
            // The vectors may throw while reading; no exception may cross the C boundary, so each
            // one becomes this result.
            return QNJPEG_ERR_MEMORY;
        }
    }

    // The GDI+ token is not consulted, because encoding does not use the platform's decoder.
    int QnJpegWrite(QNJPEG_PROPERTIES* props, int mode)
    {
        if (!StateOf(props))
            return QNJPEG_ERR_ARGUMENT;
        if (mode != QNJPEG_WRITE_IMAGE)
            return QNJPEG_ERR_UNSUPPORTED;
        return WriteImage(props);
    }
}
