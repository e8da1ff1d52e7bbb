// Generated pictures for the benchmark rows: the same pixels on every run, looking like what skins
// and photos hold (smooth gradients, hard-edged shapes, fine texture), so that resampling and
// compression meet neither flat nor random data.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace qnbench
{
// Top-down rows of width x height pixels, B G R A, no padding. Alpha is 255 unless withAlpha asks
// for a picture whose alpha varies (straight, not premultiplied).
std::vector<uint8_t> MakePicture(int width, int height, bool withAlpha);
// The same in R G B (A) order, for the alternatives that take pixels that way.
std::vector<uint8_t> SwapRedBlue(const std::vector<uint8_t>& pixels, int channels);
// Mean absolute difference per sample, and the largest, between two equally long runs of bytes.
struct SDifference
{
    double mean = 0;
    int largest = 0;
};
SDifference Compare(const uint8_t* a, const uint8_t* b, size_t count);
// The same over the colour bytes of B G R A pixels, alpha left out.
SDifference CompareColours(const uint8_t* a, const uint8_t* b, size_t pixels);
} // namespace qnbench
