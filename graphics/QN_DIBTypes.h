// The types around the picture class: the exchange record through which loaders fill a picture and
// writers read one, the loader and writer interfaces, the stretch qualities, the build modes of
// cut-outs and nine-grids, and the pixel formats asked of the PNG loader.
//
// Ownership: a record whose owned flag is set holds header and bits allocated with
// QNGUI_TrackedMalloc; Release() frees them. A picture that takes a record over takes its memory.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

// Flags of SQN_DIBData and of the picture.
constexpr DWORD QNDIB_FLAG_OWNED = 0x1;         // header and bits are freed with QNGUI_TrackedFree
constexpr DWORD QNDIB_FLAG_PREMULTIPLIED = 0x2; // 32-bit colour already multiplied by alpha

// The largest pixel block a picture is given (stride times height); anything a file or a caller
// asks beyond it is refused rather than allocated.
constexpr unsigned long long QNDIB_MAX_BITS_BYTES = 512ull << 20;

// Build modes (bits) of scaled cut-outs and nine-grid pieces.
enum
{
    QNDIB_IMG_NOSTRETCH = 0, // copied at natural size to the top-left corner
    QNDIB_IMG_STRETCH = 1,   // stretched to the target size (after any tiling)
    QNDIB_IMG_TILEX = 2,     // repeated across from the left
    QNDIB_IMG_TILEY = 4,     // repeated down from the top
    QNDIB_IMG_SPARE = 8,     // left out when drawing; no effect on builds
};

// Resize interpolation; any other value is taken as linear.
enum TStretchQuality
{
    eStretchNearest = 0,
    eStretchLinear = 1,
    eStretchCubic = 2,
    eStretchSuper = 3, // area-averaging
};

namespace qnlibs::graphics
{
// The pixel format asked of the PNG loader.
enum EPixelFormat
{
    ePixelFormat24 = 0,
    ePixelFormat32 = 2,
    ePixelFormat32Premultiplied = 6, // what the library itself asks for
};
} // namespace qnlibs::graphics

struct QNGUI_API SQN_DIBData
{
    BITMAPINFO* header = nullptr;
    BYTE* bits = nullptr;
    DWORD flags = 0;

    // Frees header and bits when owned; leaves an empty record.
    void Release();
};

class QNGUI_API IQN_DIBLoader
{
  public:
    virtual ~IQN_DIBLoader() = default;
    // Fills the record; on failure nothing stays allocated in it.
    virtual bool Load(SQN_DIBData& data) = 0;
};

class QNGUI_API IQN_DIBWriter
{
  public:
    virtual ~IQN_DIBWriter() = default;
    virtual bool Write(const SQN_DIBData& data) = 0;
};
