// CGUIAnimation: the effect object a universal button keeps for its effect type (the template key
// "animationType" or the button's SetAnimation). The library creates and destroys effect objects but
// nothing starts, steps or draws them; the sparkle effects share three palette pictures.
// Ownership: the button owns its effect object and deletes it through this base.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class QNGUI_API CGUIAnimation
{
  public:
    CGUIAnimation() = default;
    CGUIAnimation(const CGUIAnimation&) = delete;
    CGUIAnimation& operator=(const CGUIAnimation&) = delete;
    virtual ~CGUIAnimation();

    // The effect object of an effect type: 1 CFCAnimation, 2 CFisheyeAnimation, 3 to 5
    // CSparkleAnimation with palette 1 to 3, 6 CContourAnimation, 7 CHueSatAnimation, 8 CStarAnimation,
    // 9 CLightSatAnimation, 10 CLightHueAnimation, 11 CBlitAnimation, any other type CFisheyeAnimation;
    // null for 0 (no effect).
    static CGUIAnimation* CreateForType(int type);
};
