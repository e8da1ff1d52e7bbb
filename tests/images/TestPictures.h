// Small pictures made in code for the image tests: solid and patterned pictures of any working bit
// count, pixel read-back as 0x00RRGGBB, and BMP files written byte by byte (independently of the
// library's writer) so that loaders see exactly the layout a case needs.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QN_DIB.h"

namespace imgtest
{
// 0x00RRGGBB of pixel (x, y), row 0 at the top; the byte itself for 8-bit pictures.
uint32_t Pixel(const CQN_DIBBase& picture, int x, int y);
uint32_t Alpha(const CQN_DIBBase& picture, int x, int y);
void SetPixel(CQN_DIBBase& picture, int x, int y, uint32_t rgb, int alpha = 255);

// A picture whose pixel (x, y) is colour(x, y) (0x00RRGGBB, or the byte of an 8-bit picture).
CQN_DIB Make(int width, int height, int bitCount, const std::function<uint32_t(int, int)>& colour);
inline CQN_DIB Solid(int width, int height, int bitCount, uint32_t rgb)
{
    return Make(width, height, bitCount, [rgb](int, int) { return rgb; });
}
// Every pixel of the rectangle has the value (RGB, or the byte of an 8-bit picture).
::testing::AssertionResult RegionIs(const CQN_DIBBase& picture, const RECT& r, uint32_t value);
// Both pictures have the same size, bit count and pixels.
::testing::AssertionResult SamePixels(const CQN_DIBBase& a, const CQN_DIBBase& b);

// A BMP file's bytes: the given info header fields, table (or masks) and rows as stored.
struct BmpSpec
{
    int width = 1;
    int height = 1; // as stored in the header
    int bitCount = 24;
    DWORD compression = BI_RGB;
    DWORD colorsUsed = 0;
    std::vector<uint8_t> table; // bytes written right after the info header
    std::vector<uint8_t> rows;  // bytes written at the offset
    bool coreHeader = false;
    long long offsetOverride = -1; // when set, the rows follow the table wherever the offset points
};
std::vector<uint8_t> BuildBmp(const BmpSpec& spec);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);
int Stride(int width, int bitCount);
} // namespace imgtest
