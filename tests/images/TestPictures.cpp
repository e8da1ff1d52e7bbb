/*
 * Builds pictures in memory, reads their pixels back, and assembles BMP files as raw bytes for
 * image tests. Pictures are filled pixel by pixel through a colour callback, and the comparisons
 * return gtest assertion results that name the first mismatch. The BMP side shares no code with
 * the picture side: a spec becomes a byte vector, which can then be written to disk for a loader
 * to open.
 */
#include <windows.h>

#include "TestPictures.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace imgtest
{
// Rows are padded to whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, so 12 bytes.
int Stride(int width, int bitCount)
{
    return (bitCount * width + 31) / 32 * 4;
}

// Colour bytes are stored blue, green, red, so the third byte moves to the top. Another bit count
// gives 0xDEADBEEF, which no supported depth can return because their top byte is zero.
uint32_t Pixel(const CQN_DIBBase& picture, int x, int y)
{
    const BYTE* row = picture.GetLinePtr(y);
    switch (picture.GetBitsPerPixel())
    {
    case 8:
        return row[x];
    case 24:
        return uint32_t(row[3 * x + 2]) << 16 | row[3 * x + 1] << 8 | row[3 * x];
    case 32:
        return uint32_t(row[4 * x + 2]) << 16 | row[4 * x + 1] << 8 | row[4 * x];
    default:
        return 0xDEADBEEF;
    }
}

// Pictures without an alpha byte count as opaque.
uint32_t Alpha(const CQN_DIBBase& picture, int x, int y)
{
    return picture.GetBitsPerPixel() == 32 ? picture.GetLinePtr(y)[4 * x + 3] : 255;
}

void SetPixel(CQN_DIBBase& picture, int x, int y, uint32_t rgb, int alpha)
{
    BYTE* row = picture.GetLinePtr(y);
    const int bytes = picture.GetBitsPerPixel() / 8;
    if (bytes == 1)
    {
        row[x] = BYTE(rgb);
        return;
    }
    row[bytes * x] = BYTE(rgb);
    row[bytes * x + 1] = BYTE(rgb >> 8);
    row[bytes * x + 2] = BYTE(rgb >> 16);
    if (bytes == 4)
        row[bytes * x + 3] = BYTE(alpha);
}

// The alpha byte of a 32-bit picture becomes 255, the default of SetPixel. A failed Create is
// recorded with EXPECT because ASSERT cannot be used in a function that returns a value.
CQN_DIB Make(int width, int height, int bitCount, const std::function<uint32_t(int, int)>& colour)
{
    CQN_DIB picture;
    EXPECT_TRUE(picture.Create(width, height, bitCount, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(picture, x, y, colour(x, y));
    return picture;
}

::testing::AssertionResult RegionIs(const CQN_DIBBase& picture, const RECT& r, uint32_t value)
{
    // Right and bottom are exclusive, so an empty rectangle succeeds without reading a pixel.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (Pixel(picture, x, y) != value)
            {
                std::ostringstream s;
                s << "pixel (" << x << ", " << y << ") is 0x" << std::hex << Pixel(picture, x, y) << ", expected 0x"
                  << value;
                return ::testing::AssertionFailure() << s.str();
            }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixels(const CQN_DIBBase& a, const CQN_DIBBase& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return ::testing::AssertionFailure()
               << "sizes differ: " << a.GetWidth() << "x" << a.GetHeight() << "x" << a.GetBitsPerPixel() << " against "
               << b.GetWidth() << "x" << b.GetHeight() << "x" << b.GetBitsPerPixel();
    // Only bytes that hold pixels are compared, as row padding may differ: 3 pixels at 24 bits
    // compare 9 bytes of a 12-byte row.
    const int bytes = (a.GetBitsPerPixel() * a.GetWidth() + 7) / 8;
    for (int y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetLinePtr(y), b.GetLinePtr(y), size_t(bytes)) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> BuildBmp(const BmpSpec& spec)
{
    std::vector<uint8_t> out;
    auto put16 = [&out](unsigned v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Low byte first, as BMP fields are stored: 54 becomes 36 00 00 00 in hex.
    auto put32 = [&out](unsigned v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    const unsigned headerBytes = spec.coreHeader ? 12 : 40;
    // With a 40-byte header and a 1024-byte table the rows start at 14 + 40 + 1024 = 1078. An
    // override changes only the header fields, not where the rows are put.
    const unsigned offset =
        spec.offsetOverride >= 0 ? unsigned(spec.offsetOverride) : 14 + headerBytes + unsigned(spec.table.size());
    out.push_back('B');
    out.push_back('M');
    put32(offset + unsigned(spec.rows.size()));
    put32(0);
    put32(offset);
    if (spec.coreHeader)
    {
        put32(12);
        put16(unsigned(spec.width));
        put16(unsigned(spec.height));
        put16(1);
        put16(unsigned(spec.bitCount));
    }
    else
    {
        put32(40);
        put32(unsigned(spec.width));
        // The cast keeps the bit pattern of a negative height, which marks rows stored top-down.
        put32(unsigned(spec.height));
        put16(1);
        put16(unsigned(spec.bitCount));
        put32(spec.compression);
        put32(unsigned(spec.rows.size()));
        put32(2835);
        put32(2835);
        put32(spec.colorsUsed);
        put32(0);
    }
    out.insert(out.end(), spec.table.begin(), spec.table.end());
    if (spec.offsetOverride < 0)
        out.resize(std::max<size_t>(out.size(), offset), 0);
    out.insert(out.end(), spec.rows.begin(), spec.rows.end());
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode keeps Windows from expanding each 0x0A byte to 0x0D 0x0A.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
} // namespace imgtest
