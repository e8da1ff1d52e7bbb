// Reading a JPEG file's frame header without decoding it: size and component count, so that the
// codec refuses what is not a JPEG file or is too large before the platform's decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qnjpeg
{
struct FrameInfo
{
    int width = 0;
    int height = 0;
    int components = 0;
};

// Walks the marker segments from the start of the file to the first frame header; false when the
// data is not a JPEG stream or the frame header is missing or malformed.
bool ReadFrameInfo(const uint8_t* data, size_t size, FrameInfo& info);
} // namespace qnjpeg
