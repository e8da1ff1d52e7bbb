// CHueSatAnimation: the hue and saturation effect (type 7) of a universal button; holds nothing beyond its base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CHueSatAnimation : public CGUIAnimation
{
  public:
    CHueSatAnimation() = default;
};
