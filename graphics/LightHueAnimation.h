// CLightHueAnimation: the lightness and hue effect (type 10) of a universal button; holds nothing beyond its base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CLightHueAnimation : public CGUIAnimation
{
  public:
    CLightHueAnimation() = default;
};
