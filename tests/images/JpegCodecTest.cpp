// The JPEG codec DLL through its ordinals, as the library reaches it: our own encoder's files decode
// through the platform's decoder close to the original, quality trades size for error, and files
// that are not JPEG or claim absurd sizes are refused before the decoder sees them.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include "QnGetProcAs.h"
#include "QnJpegLib.h"
#include "QnTestPaths.h"

using namespace qntest;

namespace
{
// Bottom-up BGR rows with fill bytes, as the library hands them over.
struct Picture
{
    // The fill is the count of padding bytes after each row's 3 * width colour bytes, so one
    // stored row takes 3 * width + fill bytes and the vector must hold height such rows.
    int width, height, fill;
    std::vector<unsigned char> bytes;
    unsigned char* Pixel(int x, int yFromTop)
    {
        // The top row is stored last, so the row index is mirrored first. For 37 x 23 with one
        // fill byte a row takes 112 bytes, and the top left pixel starts at 22 * 112 = 2464.
        // Nothing checks the range: x and yFromTop must lie inside the picture.
        return &bytes[size_t(height - 1 - yFromTop) * (3 * width + fill) + 3 * x];
    }
};

// Loads the codec anew for each test and resolves its four entry points. Write and Read each wrap
// a whole codec call sequence around a Picture (init, fill in the record, run, release), while
// tests that probe the record's state call the function pointers themselves.
class JpegCodec : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure here or at the lookups below keeps the test body from running, so no
        // test calls through a null pointer.
        m_module = LoadLibraryA("ijl20x64.dll");
        ASSERT_NE(m_module, nullptr);
        init = QnOSAL::GetProcAs<QNJPEG_PFNINIT>(m_module, QNJPEG_ORDINAL_INIT);
        release = QnOSAL::GetProcAs<QNJPEG_PFNFREE>(m_module, QNJPEG_ORDINAL_FREE);
        read = QnOSAL::GetProcAs<QNJPEG_PFNREAD>(m_module, QNJPEG_ORDINAL_READ);
        write = QnOSAL::GetProcAs<QNJPEG_PFNWRITE>(m_module, QNJPEG_ORDINAL_WRITE);
        ASSERT_TRUE(init && release && read && write);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no module to free.
        if (m_module)
            FreeLibrary(m_module);
    }

    static Picture Smooth(int width, int height)
    {
        // Since 3 * width + width % 4 is a multiple of 4 for any width, this fill aligns each row
        // to four bytes: width 37 gives 111 + 1 = 112.
        Picture p{width, height, width % 4, {}};
        p.bytes.assign(size_t(3 * width + p.fill) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                unsigned char* px = p.Pixel(x, y);
                // The three gradients stay inside a byte for any size: blue runs from 40 to below
                // 190, green from 30 to below 210, red from 200 down to no less than 100.
                px[0] = (unsigned char)(40 + 150 * x / width);                   // blue
                px[1] = (unsigned char)(30 + 180 * y / height);                  // green
                px[2] = (unsigned char)(200 - 100 * (x + y) / (width + height)); // red
            }
        return p;
    }

    // Encodes p into a file and returns the codec's result, or -100 if the record could not even
    // be initialised.
    int Write(Picture& p, const std::string& path, int quality)
    {
        // Each call starts from a zeroed record, because init refuses one that is already
        // initialised.
        QNJPEG_PROPERTIES props = {};
        if (init(&props) != QNJPEG_OK)
            return -100;
        props.fileName = path.c_str();
        props.pixels = p.bytes.data();
        props.pixelWidth = p.width;
        // The negative height goes with the bottom-up rows of Picture. Read passes the same sign,
        // so Pixel addresses the same spot in the original and in the decoded copy.
        props.pixelHeight = -p.height;
        props.rowFill = p.fill;
        props.pixelChannels = 3;
        props.pixelOrder = QNJPEG_COLOR_BGR;
        props.imageWidth = p.width;
        props.imageHeight = p.height;
        props.imageChannels = 3;
        props.colourSpace = QNJPEG_COLOR_YCBCR;
        props.chromaReduction = QNJPEG_CHROMA_2X2;
        props.quality = quality;
        // The result is kept before the release, so the record is released on failure too and the
        // caller still sees what the write returned.
        const int result = write(&props, QNJPEG_WRITE_IMAGE);
        release(&props);
        return result;
    }

    // Decodes in two passes over one record: the first delivers the dimensions, from which the
    // buffer is sized, and the second fills that buffer. If the first pass fails, p is left as it
    // was.
    int Read(const std::string& path, Picture& p)
    {
        QNJPEG_PROPERTIES props = {};
        if (init(&props) != QNJPEG_OK)
            return -100;
        props.fileName = path.c_str();
        int result = read(&props, QNJPEG_READ_PARAMS);
        if (result == QNJPEG_OK)
        {
            p.width = props.imageWidth;
            p.height = props.imageHeight;
            // Pads the row to a multiple of four. Width 37 gives 111 % 4 = 3 and so one byte; the
            // outer % 4 turns the 4 of an already aligned row, such as 48 bytes, into 0.
            p.fill = (4 - 3 * p.width % 4) % 4;
            // The buffer must have its final size before its address goes into the record. The
            // 0xEE start value makes bytes that the decoder never wrote recognisable.
            p.bytes.assign(size_t(3 * p.width + p.fill) * p.height, 0xEE);
            props.pixels = p.bytes.data();
            props.pixelWidth = p.width;
            props.pixelHeight = -p.height;
            props.rowFill = p.fill;
            props.pixelChannels = 3;
            props.pixelOrder = QNJPEG_COLOR_BGR;
            result = read(&props, QNJPEG_READ_IMAGE);
        }
        release(&props);
        return result;
    }

    static long long FileSize(const std::string& path)
    {
        // Opening at the end makes the first position equal to the file size; a file that cannot
        // be opened gives -1.
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        return f ? (long long)f.tellg() : -1;
    }

    // The pointers below lead into this module and are valid only while it stays loaded.
    HMODULE m_module = nullptr;
    QNJPEG_PFNINIT init = nullptr;
    QNJPEG_PFNFREE release = nullptr;
    QNJPEG_PFNREAD read = nullptr;
    QNJPEG_PFNWRITE write = nullptr;
};

// Averages over all samples of a, so b must be at least as large. The fills may differ, since each
// picture computes its own row length.
double MeanAbsoluteError(Picture& a, Picture& b)
{
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(a.Pixel(x, y)[c]) - int(b.Pixel(x, y)[c]));
    return sum / (3.0 * a.width * a.height);
}
} // namespace

TEST_F(JpegCodec, ExportsOnlyByTheFourOrdinals)
{
    EXPECT_EQ(QnOSAL::GetProcAs<QNJPEG_PFNINIT>(m_module, 1), nullptr);
    EXPECT_EQ(QnOSAL::GetProcAs<QNJPEG_PFNINIT>(m_module, 6), nullptr);
}

TEST_F(JpegCodec, WrittenFileDecodesCloseToTheOriginal)
{
    // Odd sizes: partial blocks and partial 2 x 2 chroma cells at the right and bottom edges.
    Picture original = Smooth(37, 23);
    const std::string path = OutputPath("codec_q90.jpg");
    ASSERT_EQ(Write(original, path, 90), QNJPEG_OK);
    Picture decoded{};
    ASSERT_EQ(Read(path, decoded), QNJPEG_OK);
    // The dimensions are asserted before any comparison, because Pixel would index outside a
    // smaller decoded buffer.
    ASSERT_EQ(decoded.width, 37);
    ASSERT_EQ(decoded.height, 23);
    // A smooth picture at quality 90 comes back within 2 levels on average, 12 at worst.
    EXPECT_LT(MeanAbsoluteError(original, decoded), 2.0);
    // The mean could hide a few badly wrong pixels, for example in the partial edge blocks, so the
    // largest single difference is bounded as well.
    int worst = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(original.Pixel(x, y)[c]) - int(decoded.Pixel(x, y)[c])));
    EXPECT_LE(worst, 12);
    // Fill bytes are written as zeros.
    EXPECT_EQ(decoded.bytes[3 * 37], 0);
}

TEST_F(JpegCodec, LowerQualityGivesSmallerFileAndLargerError)
{
    Picture original = Smooth(64, 48);
    // Some detail, so that the quantisation has something to take away.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x / 3 + y / 5) % 2)
                original.Pixel(x, y)[1] ^= 0x40;
    long long size[3];
    double error[3];
    const int qualities[3] = {10, 50, 95};
    for (int i = 0; i < 3; ++i)
    {
        const std::string path = OutputPath("codec_q" + std::to_string(qualities[i]) + ".jpg");
        ASSERT_EQ(Write(original, path, qualities[i]), QNJPEG_OK);
        size[i] = FileSize(path);
        Picture decoded{};
        ASSERT_EQ(Read(path, decoded), QNJPEG_OK);
        error[i] = MeanAbsoluteError(original, decoded);
    }
    // The comparisons are strict: a codec that ignored the quality would give equal sizes and
    // errors and fail here.
    EXPECT_LT(size[0], size[1]);
    EXPECT_LT(size[1], size[2]);
    EXPECT_GT(error[0], error[1]);
    EXPECT_GT(error[1], error[2]);
}

TEST_F(JpegCodec, ExtremeQualitiesAndSolidPicturesEncode)
{
    // Rows of 48 bytes are already aligned, so no fill is needed and the loop can step through the
    // buffer in plain triples.
    Picture flat{16, 16, 0, std::vector<unsigned char>(16 * 16 * 3, 0)};
    for (size_t i = 0; i < flat.bytes.size(); i += 3)
    {
        flat.bytes[i] = 255;
        flat.bytes[i + 1] = 0;
        flat.bytes[i + 2] = 128;
    }
    for (int quality : {0, 1, 100})
    {
        const std::string path = OutputPath("codec_flat.jpg");
        ASSERT_EQ(Write(flat, path, quality), QNJPEG_OK) << quality;
        Picture decoded{};
        ASSERT_EQ(Read(path, decoded), QNJPEG_OK) << quality;
        // At quality 0 and 1 every step is 255: the flat colour lands within one coarse DC step.
        EXPECT_LT(MeanAbsoluteError(flat, decoded), quality == 100 ? 1.0 : 33.0) << quality;
    }
}

TEST_F(JpegCodec, RefusesWhatIsNotAJpegFile)
{
    const std::string path = OutputPath("codec_not.jpg");
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // A frame header that claims 60000 x 60000 pixels.
    std::vector<unsigned char> huge = {0xFF, 0xD8, 0xFF, 0xC0, 0,    17, 8, 0xEA, 0x60, 0xEA, 0x60, 3,
                                       1,    0x22, 0,    2,    0x11, 1,  3, 0x11, 1,    0xFF, 0xD9};
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"start only", {0xFF, 0xD8}},
        {"no frame", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"segment past the end", {0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 0, 0}},
        {"huge", huge},
    };
    for (const Case& c : cases)
    {
        {
            // The inner scope closes the stream, so the bytes are on file before Read opens it;
            // truncation removes what a longer previous case left.
            std::ofstream f(path, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        Picture decoded{};
        const int result = Read(path, decoded);
        // Only a refusal is required here, not a particular code, unlike the missing file below.
        EXPECT_NE(result, QNJPEG_OK) << c.name;
    }
    Picture decoded{};
    EXPECT_EQ(Read(OutputPath("does_not_exist.jpg"), decoded), QNJPEG_ERR_OPEN);
}

// A segment behind the frame header whose length runs past the end of the file makes the decoder
// skip beyond the data it was handed: that fails the read, and reads nothing outside the data.
TEST_F(JpegCodec, ASegmentRunningPastTheEndFailsTheRead)
{
    const std::string path = OutputPath("codec_long_segment.jpg");
    Picture original = Smooth(16, 16);
    ASSERT_EQ(Write(original, path, 80), QNJPEG_OK);
    std::vector<unsigned char> bytes;
    {
        std::ifstream f(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // Zero can mean "not found" because the search starts at index 2. It stops at the first
    // start-of-scan marker.
    size_t scan = 0;
    for (size_t i = 2; i + 1 < bytes.size() && !scan; ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
            scan = i;
    ASSERT_NE(scan, 0u);
    // A comment segment claiming 16 KiB, then a few bytes and the end of the file.
    bytes.resize(scan);
    const unsigned char comment[] = {0xFF, 0xFE, 0x40, 0x00, 'x', 'y', 'z'};
    bytes.insert(bytes.end(), comment, comment + sizeof(comment));
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Picture decoded{};
    EXPECT_NE(Read(path, decoded), QNJPEG_OK);
}

TEST_F(JpegCodec, RefusesInconsistentRecords)
{
    Picture p = Smooth(8, 8);
    // One record goes through the whole test, so the order of the steps matters: each expectation
    // builds on the state the previous call left.
    QNJPEG_PROPERTIES props = {};
    ASSERT_EQ(init(&props), QNJPEG_OK);
    EXPECT_EQ(init(&props), QNJPEG_ERR_ARGUMENT); // twice
    const std::string path = OutputPath("codec_bad.jpg");
    props.fileName = path.c_str();
    props.pixels = p.bytes.data();
    props.pixelWidth = 8;
    props.pixelHeight = -8;
    props.pixelChannels = 3;
    props.imageWidth = 9; // does not match the pixels
    props.imageHeight = 8;
    EXPECT_NE(write(&props, QNJPEG_WRITE_IMAGE), QNJPEG_OK);
    props.imageWidth = 8;
    EXPECT_NE(write(&props, 3), QNJPEG_OK); // unknown mode
    // The same record now succeeds, which shows that neither the second init nor the two refused
    // writes spoiled it.
    EXPECT_EQ(write(&props, QNJPEG_WRITE_IMAGE), QNJPEG_OK);
    EXPECT_EQ(release(&props), QNJPEG_OK);
    EXPECT_NE(release(&props), QNJPEG_OK);
    EXPECT_NE(read(&props, QNJPEG_READ_PARAMS), QNJPEG_OK); // released
}

TEST_F(JpegCodec, GreyFilesReadAsBgr)
{
    // A grey picture written with one component comes back as equal blue, green and red.
    std::vector<unsigned char> grey(16 * 8);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = (unsigned char)(60 + (i % 16) * 8);
    const std::string path = OutputPath("codec_grey.jpg");
    QNJPEG_PROPERTIES props = {};
    ASSERT_EQ(init(&props), QNJPEG_OK);
    props.fileName = path.c_str();
    props.pixels = grey.data();
    props.pixelWidth = 16;
    props.pixelHeight = 8;
    props.pixelChannels = 1;
    props.pixelOrder = QNJPEG_COLOR_GRAY;
    props.imageWidth = 16;
    props.imageHeight = 8;
    props.imageChannels = 1;
    props.colourSpace = QNJPEG_COLOR_GRAY;
    props.quality = 95;
    ASSERT_EQ(write(&props, QNJPEG_WRITE_IMAGE), QNJPEG_OK);
    release(&props);

    Picture decoded{};
    ASSERT_EQ(Read(path, decoded), QNJPEG_OK);
    for (int x = 0; x < 16; ++x)
    {
        const unsigned char* p = decoded.Pixel(x, 3);
        // The channels must match exactly, while the level itself may be off by up to 3 through
        // lossy coding.
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_NEAR(p[0], 60 + x * 8, 3) << x;
    }
}
