// CQNGenericBltOperationAlphaBlend: the per-pixel alpha strategy for premultiplied sources. Blends
// over the destination with the options' constant alpha (255 without options). Answers false when
// the host has switched blending off or the platform has no AlphaBlend.
#pragma once
#include <windows.h>

#include "IQNGenericBltOperation.h"

class QNGUI_API CQNGenericBltOperationAlphaBlend : public IQNGenericBltOperation
{
  public:
    // Overrides
    bool Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
             const tagsQNGUIGenericOptions* options) override;
    bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    const tagsQNGUIGenericOptions* options) override;
};
