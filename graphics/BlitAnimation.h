// CBlitAnimation: the blit effect (type 11) of a universal button; holds nothing beyond its base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CBlitAnimation : public CGUIAnimation
{
  public:
    CBlitAnimation() = default;
};
