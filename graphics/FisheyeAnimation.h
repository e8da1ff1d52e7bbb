// CFisheyeAnimation: the fisheye effect of a universal button (type 2 and every unknown type); its
// lens tables stay empty.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"
#include "QN_IplFisheyeMaps.h"

class QNGUI_API CFisheyeAnimation : public CGUIAnimation
{
  public:
    CFisheyeAnimation() = default;

    // Attributes
    const CQN_IplFisheyeMaps& GetMaps() const { return m_maps; }

  private:
    CQN_IplFisheyeMaps m_maps;
};
