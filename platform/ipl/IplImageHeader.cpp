/*
 * Creates image headers, gives them pixel rows, fills those rows and frees both. A header starts
 * without data; one of the two allocating functions, chosen by sample depth, then attaches the
 * rows, and iplDeallocate releases rows, header or both. Failures in allocation are silent, so a
 * caller learns of them by finding imageData still null.
 */
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "QnIpl.h"

namespace
{
// Zero marks an unsupported depth, and the callers refuse on it.
int SampleBytes(int depth)
{
    return depth == IPL_DEPTH_8U ? 1 : depth == IPL_DEPTH_32F ? 4 : 0;
}

// Allocates the rows of an image described by its header; false when the size does not fit.
bool AllocateRows(IplImage* image)
{
    if (!image || image->imageData || image->width <= 0 || image->height <= 0)
        return false;
    const int sample = SampleBytes(image->depth);
    const int align = image->align > 0 ? image->align : 4;
    const long long rowBytes = 1ll * image->width * image->channels * sample;
    // Rounds the row up to a multiple of align: 5 pixels of 3 bytes make 15, and align 4 gives (15
    // + 3) / 4 * 4 = 16.
    const long long step = (rowBytes + align - 1) / align * align;
    const long long total = step * image->height;
    // The sizes are computed in 64 bits and must fit the header's int fields.
    if (sample == 0 || step > 0x7FFFFFFF || total > 0x7FFFFFFF)
        return false;
    char* data = static_cast<char*>(std::calloc(size_t(total), 1));
    if (!data)
        return false;
    image->widthStep = int(step);
    image->imageSize = int(total);
    image->imageData = data;
    // This is the pointer that iplDeallocate frees, so it must keep the address calloc returned.
    image->imageDataOrigin = data;
    return true;
}
} // namespace

IplImage* iplCreateImageHeader(int channels, int alphaChannel, int depth, const char* colorModel,
                               const char* channelSeq, int dataOrder, int origin, int align, int width, int height,
                               IplROI* roi, IplImage* maskROI, void* imageId, IplTileInfo* tileInfo)
{
    if (channels < 1 || channels > 4 || SampleBytes(depth) == 0 || width <= 0 || height <= 0 ||
        dataOrder != IPL_DATA_ORDER_PIXEL || (origin != IPL_ORIGIN_TL && origin != IPL_ORIGIN_BL))
        return nullptr;
    auto* image = static_cast<IplImage*>(std::calloc(1, sizeof(IplImage)));
    if (!image)
        return nullptr;
    image->size = sizeof(IplImage);
    image->channels = channels;
    image->alphaChannel = alphaChannel;
    image->depth = depth;
    // Copies at most four characters without a terminator; a shorter name such as RGB keeps the
    // zero from calloc behind it.
    if (colorModel)
        std::memcpy(image->colorModel, colorModel, strnlen(colorModel, 4));
    if (channelSeq)
        std::memcpy(image->channelSeq, channelSeq, strnlen(channelSeq, 4));
    image->dataOrder = dataOrder;
    image->origin = origin;
    image->align = align > 0 ? align : 4;
    image->width = width;
    image->height = height;
    image->roi = roi;
    image->maskROI = maskROI;
    image->imageId = imageId;
    image->tileInfo = tileInfo;
    return image;
}

void iplAllocateImage(IplImage* image, int doFill, int fillValue)
{
    if (!image || image->depth != IPL_DEPTH_8U || !AllocateRows(image))
        return;
    // Covers the padding at the row ends too, whereas iplSetFP writes samples only.
    if (doFill)
        std::memset(image->imageData, fillValue & 0xFF, size_t(image->imageSize));
}

void iplSetFP(IplImage* image, float value)
{
    if (!image || !image->imageData || image->depth != IPL_DEPTH_32F)
        return;
    const int count = image->width * image->channels;
    for (int y = 0; y < image->height; ++y)
    {
        float* row = reinterpret_cast<float*>(image->imageData + 1ll * y * image->widthStep);
        for (int i = 0; i < count; ++i)
            row[i] = value;
    }
}

void iplAllocateImageFP(IplImage* image, int doFill, float fillValue)
{
    if (!image || image->depth != IPL_DEPTH_32F || !AllocateRows(image))
        return;
    if (doFill)
        iplSetFP(image, fillValue);
}

void iplDeallocate(IplImage* image, int what)
{
    if (!image)
        return;
    // The rows go before the header, which holds their pointer. Nulling both pointers lets a kept
    // header be allocated again, since AllocateRows refuses one that has data.
    if ((what & IPL_IMAGE_DATA) && image->imageDataOrigin)
    {
        std::free(image->imageDataOrigin);
        image->imageDataOrigin = nullptr;
        image->imageData = nullptr;
    }
    if (what & IPL_IMAGE_HEADER)
        std::free(image);
}
