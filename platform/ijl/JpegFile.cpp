/*
 * Hops from one marker segment to the next by their length fields until a frame header turns up,
 * checking each segment against the end of the data before using it. On failure info may already
 * hold rejected values, so a caller must test the result first.
 */
#include <windows.h>

#include "JpegFile.h"

namespace qnjpeg
{
bool ReadFrameInfo(const uint8_t* data, size_t size, FrameInfo& info)
{
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= size)
    {
        if (data[at] != 0xFF)
            return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF)
        {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            return false; // image data or the end before any frame header
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return false;
        // C4, C8 and CC lie in the frame headers' number range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // The length counts its own two bytes, so 8 just covers p[0] to p[5].
            if (length < 8)
                return false;
            const uint8_t* p = data + at + 4;
            info.height = p[1] << 8 | p[2];
            info.width = p[3] << 8 | p[4];
            info.components = p[5];
            if (p[0] != 8 || info.width == 0 || info.height == 0 || length != 8 + 3 * size_t(info.components))
                return false;
            return info.components == 1 || info.components == 3 || info.components == 4;
        }
        at += 2 + length;
    }
    return false;
}
} // namespace qnjpeg
