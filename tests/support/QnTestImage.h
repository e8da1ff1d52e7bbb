// A 32-bit picture as tests see it: top-down rows of pixels 0xAARRGGBB (the byte order B, G, R, A of
// a 32-bit DIB), read back from windows and DCs, compared with expectations and written as BMP files.
#pragma once
#include <windows.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qntest
{
constexpr uint32_t Rgb(int r, int g, int b)
{
    return (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}
// COLORREF (0x00BBGGRR) to a pixel value (0x00RRGGBB).
constexpr uint32_t FromColorRef(COLORREF c)
{
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
// The same, under the short name the controls' pixel tables use.
constexpr uint32_t Px(COLORREF c)
{
    return FromColorRef(c);
}

struct Image32
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // top-down, width * height

    Image32() = default;
    Image32(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFF; }
    void Fill(const RECT& r, uint32_t value);
};

// Reads a 24- or 32-bit BMP file (either row order); false when the file is not one.
bool LoadBmp(const std::string& path, Image32& image);
// Writes a 32-bit top-down BMP file.
bool SaveBmp(const std::string& path, const Image32& image);

struct CompareOptions
{
    int tolerance = 0;         // largest allowed difference per channel
    bool compareAlpha = false; // read-backs from window DCs carry no meaningful alpha
};

// Compares two pictures; on a mismatch writes <name>.actual.bmp, <name>.expected.bmp and
// <name>.diff.bmp to the test's output folder and names the first bad pixel.
::testing::AssertionResult ImagesMatch(const Image32& actual, const Image32& expected, const std::string& name,
                                       CompareOptions options = {});

// Compares with tests/<area>/golden/<name>.bmp. With QN_UPDATE_GOLDEN=1 in the environment the
// golden file is written from the actual picture instead (look at it before committing it).
::testing::AssertionResult MatchesGolden(const Image32& actual, const std::string& name, CompareOptions options = {});

// Every pixel of the rectangle has this colour (RGB only).
::testing::AssertionResult RegionIs(const Image32& image, const RECT& r, uint32_t rgb, int tolerance = 0);

// The smallest rectangle holding every pixel whose colour (RGB only) is not the background's;
// {width, height, 0, 0} when there is none.
RECT InkBounds(const Image32& image, uint32_t background);

// The colour (RGB only) of `top` laid over `bottom` with a constant alpha of 0-255, rounded down.
uint32_t Mix(uint32_t top, uint32_t bottom, int alpha);
} // namespace qntest
