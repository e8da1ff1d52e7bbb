// The JPEG codec DLL (ijl20x64.dll): four entries, reached by ordinal, that read a JPEG file into a
// caller's pixel rows and write a caller's pixel rows as a baseline JPEG file.
//
// Ownership: the caller owns the properties record (zeroed, then initialised by the init entry) and
// every pixel buffer; the codec owns only what it keeps in the record's state and frees it in the
// release entry. Not thread-safe per record; separate records may be used on separate threads.
#pragma once

#include <cstddef>

// Ordinals of the exports (fixed by ijl20x64.def).
enum
{
    QNJPEG_ORDINAL_INIT = 2,
    QNJPEG_ORDINAL_FREE = 3,
    QNJPEG_ORDINAL_READ = 4,
    QNJPEG_ORDINAL_WRITE = 5,
};

// Results: 0 success, negative failures.
enum QNJPEG_RESULT
{
    QNJPEG_OK = 0,
    QNJPEG_ERR_ARGUMENT = -1,
    QNJPEG_ERR_OPEN = -2,
    QNJPEG_ERR_CORRUPT = -3,
    QNJPEG_ERR_TOO_LARGE = -4,
    QNJPEG_ERR_MEMORY = -5,
    QNJPEG_ERR_UNSUPPORTED = -6,
    QNJPEG_ERR_WRITE = -7,
    QNJPEG_ERR_DECODER = -8,
};

// Read modes and write modes.
enum
{
    QNJPEG_READ_PARAMS = 0, // image size, channels and colour space of the file
    QNJPEG_READ_IMAGE = 2,  // the whole image into the pixel rows
    QNJPEG_WRITE_IMAGE = 8, // the pixel rows as a whole file
};

// Channel orders and colour spaces.
enum
{
    QNJPEG_COLOR_RGB = 1,
    QNJPEG_COLOR_BGR = 2,
    QNJPEG_COLOR_YCBCR = 3,
    QNJPEG_COLOR_GRAY = 4,
};

// Chroma reduction of written files.
enum
{
    QNJPEG_CHROMA_NONE = 0, // every component at full resolution
    QNJPEG_CHROMA_2X2 = 1,  // one colour sample per 2 x 2 pixels
};

#pragma pack(push, 8)
struct QNJPEG_PROPERTIES
{
    // The caller's pixel rows.
    unsigned char* pixels;
    int pixelWidth;
    int pixelHeight; // negative: rows are stored bottom-up
    int rowFill;     // bytes after each row's pixels
    int pixelChannels;
    int pixelOrder; // QNJPEG_COLOR_BGR, QNJPEG_COLOR_RGB or QNJPEG_COLOR_GRAY

    // The file and its image.
    const char* fileName;
    int imageWidth;
    int imageHeight;
    int imageChannels;
    int colourSpace;
    int chromaReduction;
    int quality; // 0..100 when writing

    // The codec's own state between the init and release calls.
    void* state;
    unsigned char reserved[7344 - 72];
};
#pragma pack(pop)
static_assert(sizeof(QNJPEG_PROPERTIES) == 7344, "the record keeps its published size");

typedef int (*QNJPEG_PFNINIT)(QNJPEG_PROPERTIES*);
typedef int (*QNJPEG_PFNFREE)(QNJPEG_PROPERTIES*);
typedef int (*QNJPEG_PFNREAD)(QNJPEG_PROPERTIES*, int mode);
typedef int (*QNJPEG_PFNWRITE)(QNJPEG_PROPERTIES*, int mode);

// The largest image the codec reads or writes: its 24-bit rows must fit in this many bytes.
constexpr unsigned long long QNJPEG_MAX_IMAGE_BYTES = 512ull << 20;
