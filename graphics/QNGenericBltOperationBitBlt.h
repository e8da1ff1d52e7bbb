// CQNGenericBltOperationBitBlt: the opaque strategy. Copies with the options' raster operation;
// stretches with HALFTONE (set on the destination). Without options it draws nothing.
#pragma once
#include <windows.h>

#include "IQNGenericBltOperation.h"

class QNGUI_API CQNGenericBltOperationBitBlt : public IQNGenericBltOperation
{
  public:
    // Overrides
    bool Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
             const tagsQNGUIGenericOptions* options) override;
    bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    const tagsQNGUIGenericOptions* options) override;
};
