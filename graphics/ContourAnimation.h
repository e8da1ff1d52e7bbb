// CContourAnimation: the contour effect (type 6) of a universal button; holds nothing beyond its base.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class QNGUI_API CContourAnimation : public CGUIAnimation
{
  public:
    CContourAnimation() = default;
};
