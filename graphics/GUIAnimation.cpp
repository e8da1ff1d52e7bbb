/*
 * Turns an effect type number into a newly allocated effect object, so callers need only the base
 * class.
 */
#include <windows.h>

#include "GUIAnimation.h"

#include "BlitAnimation.h"
#include "ContourAnimation.h"
#include "FCAnimation.h"
#include "FisheyeAnimation.h"
#include "HueSatAnimation.h"
#include "LightHueAnimation.h"
#include "LightSatAnimation.h"
#include "SparkleAnimation.h"
#include "StarAnimation.h"

// Virtual, so deleting through the base also destroys members of a derived effect, such as the
// fisheye's maps.
CGUIAnimation::~CGUIAnimation() = default;

CGUIAnimation* CGUIAnimation::CreateForType(int type)
{
    switch (type)
    {
    case 0:
        return nullptr;
    case 1:
        return new CFCAnimation();
    case 3:
    case 4:
    case 5:
        return new CSparkleAnimation(type - 2);
    case 6:
        return new CContourAnimation();
    case 7:
        return new CHueSatAnimation();
    case 8:
        return new CStarAnimation();
    case 9:
        return new CLightSatAnimation();
    case 10:
        return new CLightHueAnimation();
    case 11:
        return new CBlitAnimation();
    // Type 2, negatives and numbers above 11 land here, so only 0 yields null.
    default:
        return new CFisheyeAnimation();
    }
}
