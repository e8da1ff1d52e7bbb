// What the kit's functions share: the checks that an image can be worked on, and row addressing
// that makes row 0 the top row whatever the storage order.
#pragma once

#include <cstdint>

#include "QnIpl.h"

namespace qnipl
{
inline bool IsWorkable8u(const IplImage* image)
{
    return image && image->imageData && image->depth == IPL_DEPTH_8U && image->dataOrder == IPL_DATA_ORDER_PIXEL &&
           (image->channels == 1 || image->channels == 3 || image->channels == 4) && image->width > 0 &&
           image->height > 0 && image->widthStep >= image->width * image->channels;
}

inline uint8_t* RowOf(const IplImage* image, int y)
{
    const long long stored = image->origin == IPL_ORIGIN_BL ? image->height - 1 - y : y;
    return reinterpret_cast<uint8_t*>(image->imageData) + stored * image->widthStep;
}
} // namespace qnipl
