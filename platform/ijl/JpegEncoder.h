// Baseline JPEG encoder: Huffman-coded 8 x 8 DCT blocks with the standard tables, quantisation
// tables scaled by a quality, optional 2 x 2 chroma reduction. Produces the file bytes in memory.
#pragma once

#include <cstdint>
#include <vector>

namespace qnjpeg
{
struct EncodeInput
{
    const unsigned char* pixels; // first row in memory
    int width;
    int height;
    long long stride;  // bytes from one stored row to the next
    bool bottomUp;     // the first stored row is the bottom row of the picture
    int channels;      // 1 (grey) or 3
    bool bgr;          // three channels stored blue, green, red
    int quality;       // 0..100
    bool reduceChroma; // 2 x 2 chroma subsampling
};

// Quantisation table (natural order) of the standard luminance or chrominance table at a quality.
void ScaledQuantTable(bool chroma, int quality, uint8_t out[64]);

// Encodes the picture; false for unsupported input.
bool EncodeBaseline(const EncodeInput& in, std::vector<uint8_t>& out);
} // namespace qnjpeg
