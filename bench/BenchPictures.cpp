/*
 * Builds repeatable B G R A test pictures and measures how far two byte buffers differ.
 * MakePicture computes every pixel from its position plus a fixed-seed noise sequence, so equal
 * arguments give equal bytes. SwapRedBlue derives the R G B or R G B A copy from such a buffer,
 * and both comparisons share one loop that can pass over the alpha bytes.
 */
#include <windows.h>

#include "BenchPictures.h"

#include <cmath>
#include <cstdlib>

namespace qnbench
{
std::vector<uint8_t> MakePicture(int width, int height, bool withAlpha)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = &pixels[size_t(y) * width * 4];
        const double fy = double(y) / height;
        for (int x = 0; x < width; ++x)
        {
            const double fx = double(x) / width;
            // Unsigned arithmetic wraps by definition, so the sequence repeats exactly from the
            // seed. It advances once per pixel in row order.
            noise = noise * 1103515245u + 12345u;
            // Three bits from the upper half give 0 to 7, shifted to -4 to 3; the lowest bits of
            // such a generator repeat after a few steps.
            const int grain = int((noise >> 16) & 7) - 4;
            // Gradients and soft waves, with a few hard-edged panels and rings on top.
            double b = 255 * fx, g = 255 * fy, r = 128 + 100 * std::sin(9 * fx + 5 * fy);
            const int cellX = x * 8 / width, cellY = y * 6 / height;
            if ((cellX + cellY) % 3 == 0)
            {
                b = 0.6 * b + 40;
                g = 200 - 0.5 * g;
            }
            const double dx = fx - 0.5, dy = fy - 0.5;
            if (int(std::sqrt(dx * dx + dy * dy) * 40) % 4 == 0)
                r = 255 - r;
            auto clamp = [grain](double v) {
                const int i = int(v) + grain;
                return uint8_t(i < 0 ? 0 : i > 255 ? 255 : i);
            };
            row[4 * x] = clamp(b);
            row[4 * x + 1] = clamp(g);
            row[4 * x + 2] = clamp(r);
            // A ramp across the row, shifted by one per line and wrapped at 256. The inner test
            // keeps a picture one pixel wide from dividing by zero.
            row[4 * x + 3] = withAlpha ? uint8_t((x * 255 / (width > 1 ? width - 1 : 1) + y) & 0xFF) : 255;
        }
    }
    return pixels;
}

std::vector<uint8_t> SwapRedBlue(const std::vector<uint8_t>& pixels, int channels)
{
    std::vector<uint8_t> result;
    result.reserve(pixels.size() / 4 * channels);
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        result.push_back(pixels[i + 2]);
        result.push_back(pixels[i + 1]);
        result.push_back(pixels[i]);
        if (channels == 4)
            result.push_back(pixels[i + 3]);
    }
    return result;
}

namespace
{
SDifference CompareEvery(const uint8_t* a, const uint8_t* b, size_t count, size_t skipEvery)
{
    SDifference d;
    unsigned long long sum = 0;
    size_t compared = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // With skipEvery 4 this passes over bytes 3, 7, 11 and so on, the alpha of each pixel; 0
        // compares every byte.
        if (skipEvery && i % skipEvery == skipEvery - 1)
            continue;
        ++compared;
        const int diff = std::abs(int(a[i]) - int(b[i]));
        sum += unsigned(diff);
        d.largest = diff > d.largest ? diff : d.largest;
    }
    d.mean = compared ? double(sum) / double(compared) : 0;
    return d;
}
} // namespace

SDifference Compare(const uint8_t* a, const uint8_t* b, size_t count)
{
    return CompareEvery(a, b, count, 0);
}

SDifference CompareColours(const uint8_t* a, const uint8_t* b, size_t pixels)
{
    return CompareEvery(a, b, pixels * 4, 4);
}
} // namespace qnbench
