// The JPEG codec's look at a file's frame header before the platform's decoder sees it, on any
// bytes: it stays inside the data and accepts only sizes and component counts a picture may have.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qnjpeg::FrameInfo info;
    if (!qnjpeg::ReadFrameInfo(data, size, info))
        return 0;
    if (info.width <= 0 || info.height <= 0 || info.width > 0xFFFF || info.height > 0xFFFF ||
        (info.components != 1 && info.components != 3 && info.components != 4))
    {
        std::fprintf(stderr, "jpeg frame: accepted %d x %d with %d components\n", info.width, info.height,
                     info.components);
        std::abort();
    }
    return 0;
}
