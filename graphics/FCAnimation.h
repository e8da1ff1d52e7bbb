// CFCAnimation: the effect of type 1 of a universal button; holds nothing beyond its base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CFCAnimation : public CGUIAnimation
{
  public:
    CFCAnimation() = default;
};
