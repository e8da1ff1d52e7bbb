// CQNGenericBltOperationTransparentBlt: the colour-key strategy. Leaves out the pixels of the
// options' transparent colour (magenta without options). Answers false when the host has switched
// blending off or the platform has no TransparentBlt.
#pragma once
#include <windows.h>

#include "IQNGenericBltOperation.h"

class QNGUI_API CQNGenericBltOperationTransparentBlt : public IQNGenericBltOperation
{
  public:
    // Overrides
    bool Blt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy,
             const tagsQNGUIGenericOptions* options) override;
    bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    const tagsQNGUIGenericOptions* options) override;
};
