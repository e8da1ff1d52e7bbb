/*
 * Loads, saves, compares and measures 32-bit pictures, and reports differences as gtest results.
 * MatchesGolden reads the stored picture through LoadBmp and hands it to ImagesMatch, which judges
 * each pixel by its channels and writes pictures to the output folder on a mismatch. RegionIs and
 * InkBounds look at a single picture and need no stored one, and Mix computes the colour to expect
 * from a blend. Row order in the files follows the sign of the header's height, which LoadBmp
 * reads and SaveBmp sets.
 */
#include <windows.h>

#include "QnTestImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "QnTestPaths.h"

namespace qntest
{
void Image32::Fill(const RECT& r, uint32_t value)
{
    // The rectangle is clipped to the picture: on one 10 pixels wide, left -3 and right 20 fill
    // columns 0 to 9. An empty or reversed rectangle fills nothing.
    for (int y = std::max<int>(0, r.top); y < std::min<int>(height, r.bottom); ++y)
        for (int x = std::max<int>(0, r.left); x < std::min<int>(width, r.right); ++x)
            at(x, y) = value;
}

bool LoadBmp(const std::string& path, Image32& image)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    // The second header starts at byte 14, which is not aligned for its 32-bit fields, so both are
    // copied out instead of being read in place.
    memcpy(&fh, data.data(), sizeof fh);
    memcpy(&ih, data.data() + sizeof fh, sizeof ih);
    // The upper limits keep the size arithmetic below in range: at most 65536 bytes per row times
    // 16384 rows, which is 1 GB.
    if (fh.bfType != 0x4D42 || (ih.biBitCount != 24 && ih.biBitCount != 32) || ih.biWidth <= 0 || ih.biHeight == 0 ||
        ih.biWidth > 16384 || std::abs(ih.biHeight) > 16384)
        return false;
    const int w = ih.biWidth, h = std::abs(ih.biHeight);
    // BMP rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // is 4 words, so the row takes 16 bytes.
    const size_t stride = ((size_t(w) * ih.biBitCount + 31) / 32) * 4;
    // The offset is compared first, so that the unsigned subtraction after it cannot wrap.
    if (fh.bfOffBits > data.size() || data.size() - fh.bfOffBits < stride * h)
        return false;
    image = Image32(w, h);
    const unsigned char* bits = reinterpret_cast<const unsigned char*>(data.data()) + fh.bfOffBits;
    const int bpp = ih.biBitCount / 8;
    for (int y = 0; y < h; ++y)
    {
        // A positive height means the bottom row comes first, so with h = 3 picture row 0 is read
        // from file row 2.
        const unsigned char* row = bits + stride * (ih.biHeight > 0 ? h - 1 - y : y);
        for (int x = 0; x < w; ++x)
        {
            const unsigned char* p = row + size_t(x) * bpp;
            // A 24-bit file has no alpha byte and its pixels get alpha 0, which ImagesMatch
            // ignores unless compareAlpha is set.
            uint32_t a = bpp == 4 ? p[3] : 0;
            image.at(x, y) = (a << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
    return true;
}

bool SaveBmp(const std::string& path, const Image32& image)
{
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = image.width;
    // The negative height declares the rows top-down, so the pixels are written in their memory
    // order; rows of 4-byte pixels need no padding.
    ih.biHeight = -image.height;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    ih.biCompression = BI_RGB;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = DWORD(fh.bfOffBits + image.pixels.size() * 4);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
    out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size() * 4));
    return bool(out);
}

namespace
{
int ChannelDiff(uint32_t a, uint32_t b, int shift)
{
    // Both channels become int before the subtraction, as an unsigned difference would wrap when b
    // is the larger.
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
}

std::string Hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}
} // namespace

::testing::AssertionResult ImagesMatch(const Image32& actual, const Image32& expected, const std::string& name,
                                       CompareOptions options)
{
    // The sizes must agree before the loop, because it indexes both pictures with the same
    // coordinates and at() checks no bounds.
    if (actual.width != expected.width || actual.height != expected.height)
    {
        SaveBmp(OutputPath(name + ".actual.bmp"), actual);
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << " but expected " << expected.width << "x" << expected.height;
    }
    const int channels = options.compareAlpha ? 4 : 3;
    Image32 diff(actual.width, actual.height, 0xFF000000);
    int bad = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
        {
            int worst = 0;
            // The shifts 0, 8 and 16 select blue, green and red, and 24 alpha when asked for. The
            // pixel counts by its worst channel, so differences of 2, 0 and 5 fail a tolerance of
            // 4.
            for (int c = 0; c < channels; ++c)
                worst = std::max(worst, ChannelDiff(actual.at(x, y), expected.at(x, y), c * 8));
            if (worst > options.tolerance)
            {
                // Rows are scanned from the top and each from the left, so this keeps the leftmost
                // bad pixel of the topmost bad row.
                if (bad++ == 0)
                    firstX = x, firstY = y;
                diff.at(x, y) = 0xFFFF0000;
            }
            else
                diff.at(x, y) = 0xFF000000 | ((actual.at(x, y) & 0xFEFEFE) >> 1) >> 1;
        }
    if (!bad)
        return ::testing::AssertionSuccess();
    SaveBmp(OutputPath(name + ".actual.bmp"), actual);
    SaveBmp(OutputPath(name + ".expected.bmp"), expected);
    SaveBmp(OutputPath(name + ".diff.bmp"), diff);
    return ::testing::AssertionFailure() << name << ": " << bad << " pixel(s) differ by more than " << options.tolerance
                                         << "; first at (" << firstX << ", " << firstY << "): actual "
                                         << Hex(actual.at(firstX, firstY)) << ", expected "
                                         << Hex(expected.at(firstX, firstY)) << "; pictures written to "
                                         << OutputPath(name + ".diff.bmp");
}

::testing::AssertionResult MatchesGolden(const Image32& actual, const std::string& name, CompareOptions options)
{
    const std::string path = GoldenPath(name + ".bmp");
    // Only a value that starts with 1 rewrites the golden file, and then nothing is compared.
    // Unset, empty or any other value compares as usual.
    const char* update = std::getenv("QN_UPDATE_GOLDEN");
    if (update && *update == '1')
    {
        SaveBmp(path, actual);
        return ::testing::AssertionSuccess() << "golden written: " << path;
    }
    Image32 expected;
    if (!LoadBmp(path, expected))
    {
        SaveBmp(OutputPath(name + ".actual.bmp"), actual);
        return ::testing::AssertionFailure() << "golden picture missing or unreadable: " << path;
    }
    return ImagesMatch(actual, expected, name, options);
}

::testing::AssertionResult RegionIs(const Image32& image, const RECT& r, uint32_t rgb, int tolerance)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            // Unlike Fill, a rectangle that reaches outside the picture is not clipped but fails
            // the check. An empty one succeeds without reading a pixel.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                return ::testing::AssertionFailure() << "region leaves the picture at (" << x << ", " << y << ")";
            uint32_t p = image.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (ChannelDiff(p, rgb, c * 8) > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << Hex(p & 0xFFFFFF) << ", expected " << Hex(rgb);
        }
    return ::testing::AssertionSuccess();
}

RECT InkBounds(const Image32& image, uint32_t background)
{
    // The bounds start inverted, so the first differing pixel sets all four sides. Right and
    // bottom are exclusive: pixels at (3, 5) and (7, 6) give {3, 5, 8, 7}.
    RECT r = {image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgb(x, y) != (background & 0xFFFFFF))
            {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

uint32_t Mix(uint32_t top, uint32_t bottom, int alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        // Top 200 over bottom 100 with alpha 128 gives (25600 + 12700) / 255 = 150. Alpha 255
        // yields the top channel unchanged and alpha 0 the bottom one.
        out |= uint32_t((t * alpha + b * (255 - alpha)) / 255) << shift;
    }
    return out;
}
} // namespace qntest
