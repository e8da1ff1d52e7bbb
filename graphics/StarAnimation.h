// CStarAnimation: the star effect of a universal button (type 8).
#pragma once
#include <windows.h>

#include "GUIAnimation.h"
#include "GuiSternPrimitive.h"

class QNGUI_API CStarAnimation : public CGUIAnimation
{
  public:
    CStarAnimation() = default;

  private:
    CGuiSternPrimitive m_star;
};
