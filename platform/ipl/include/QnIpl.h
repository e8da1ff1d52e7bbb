// The image-processing DLL (qoxsig60_04_x64.dll): image headers over caller-owned or kit-allocated
// pixel rows, resizing with four interpolations, rotation about the origin plus a shift, and the
// shift that turns such a rotation into one about a centre.
//
// Coordinates: x to the right, y down, row 0 the top row whatever the storage order (origin field);
// pixel (i, j) covers [i, i + 1) x [j, j + 1). A positive angle turns the picture the way
// x' = x cos a - y sin a, y' = x sin a + y cos a turns a point: clockwise on screen.
// Only pixel-interleaved unsigned 8-bit images with 1, 3 or 4 channels are resized and rotated;
// other images are left untouched. Regions of interest and masks are not used: the whole image is.
// Thread: any; the functions keep no state.
#pragma once

#ifdef QNIPL_BUILDING
#define QNIPL_API extern "C" __declspec(dllexport)
#else
#define QNIPL_API extern "C" __declspec(dllimport)
#endif

// Depths.
enum
{
    IPL_DEPTH_8U = 8,
    IPL_DEPTH_32F = 32,
};

// Origins: where the first stored row is.
enum
{
    IPL_ORIGIN_TL = 0,
    IPL_ORIGIN_BL = 1,
};

enum
{
    IPL_DATA_ORDER_PIXEL = 0,
};

// Interpolations of iplResize and iplRotate (iplRotate takes cubic and super as linear).
enum
{
    IPL_INTER_NN = 0,
    IPL_INTER_LINEAR = 1,
    IPL_INTER_CUBIC = 2,
    IPL_INTER_SUPER = 3,
};

// What iplDeallocate releases.
enum
{
    IPL_IMAGE_HEADER = 1,
    IPL_IMAGE_DATA = 2,
    IPL_IMAGE_ALL = 3,
};

struct IplROI;
struct IplTileInfo;

struct IplImage
{
    int size; // of this header
    int id;
    int channels;
    int alphaChannel;
    int depth;
    char colorModel[4]; // not terminated
    char channelSeq[4]; // not terminated
    int dataOrder;
    int origin;
    int align;
    int width;
    int height;
    IplROI* roi;
    IplImage* maskROI;
    void* imageId;
    IplTileInfo* tileInfo;
    int imageSize; // bytes
    char* imageData;
    int widthStep; // bytes per stored row
    int borderMode[4];
    int borderConst[4];
    char* imageDataOrigin; // what iplAllocateImage* allocated; null for caller-owned rows
};
static_assert(sizeof(IplImage) == 144, "the header keeps its published size");

// A new header (no pixel rows yet); null for unsupported parameters. Free with iplDeallocate.
QNIPL_API IplImage* iplCreateImageHeader(int channels, int alphaChannel, int depth, const char* colorModel,
                                         const char* channelSeq, int dataOrder, int origin, int align, int width,
                                         int height, IplROI* roi, IplImage* maskROI, void* imageId,
                                         IplTileInfo* tileInfo);
// Allocates the rows of an 8-bit image, filled with fillValue when doFill is set.
QNIPL_API void iplAllocateImage(IplImage* image, int doFill, int fillValue);
// Allocates the rows of a 32-bit float image, filled with fillValue when doFill is set.
QNIPL_API void iplAllocateImageFP(IplImage* image, int doFill, float fillValue);
// Sets every sample of a float image.
QNIPL_API void iplSetFP(IplImage* image, float value);
// Releases the rows the kit allocated, the header, or both (IPL_IMAGE_*).
QNIPL_API void iplDeallocate(IplImage* image, int what);

// Resizes the whole source into the whole destination; xDst / xSrc and yDst / ySrc are the scale
// factors (normally destination size / source size). Both images must have the same channel count.
QNIPL_API void iplResize(const IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate);
// This kit's own addition: the same resize, of which the destination holds only a part, the one
// whose top-left pixel is (left, top) of the whole resized picture. Its pixels are those of that
// part of the whole, however large the whole would be.
QNIPL_API void iplResizePart(const IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc,
                             int interpolate, int left, int top);
// dst(R p + shift) = src(p), angle in degrees. Destination pixels whose centre comes from outside
// the source keep their value.
QNIPL_API void iplRotate(const IplImage* src, IplImage* dst, double angle, double xShift, double yShift,
                         int interpolate);
// Adds to the shifts what makes a rotation about the origin one about (xCenter, yCenter). Returns 0.
QNIPL_API int ippiAddRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift);
