// CLightSatAnimation: the lightness and saturation effect (type 9) of a universal button; holds nothing beyond its
// base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CLightSatAnimation : public CGUIAnimation
{
  public:
    CLightSatAnimation() = default;
};
