// IQNGenericBltOperation: one way of copying pixels from a DC area to another (plain copy with a
// raster operation, per-pixel alpha blend, colour key). Generic skin drawing sends every pixel copy
// through the current strategy, so one drawing routine serves opaque, alpha and colour-keyed skins.
// The process keeps one instance of each strategy in a SmartPointer (QNGUIGenericDrawing.h).
// A strategy answers false when it could not draw; the caller may then try another one.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"

class QNGUI_API IQNGenericBltOperation
{
  public:
    virtual ~IQNGenericBltOperation() = default;

    // Operations
    // (x, y, w, h) of dst from (sx, sy) of src at the same size.
    virtual bool Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
                     const tagsQNGUIGenericOptions* options) = 0;
    // (sx, sy, sw, sh) of src brought to (x, y, w, h) of dst.
    virtual bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                            const tagsQNGUIGenericOptions* options) = 0;
};
