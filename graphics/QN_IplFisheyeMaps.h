// CQN_IplFisheyeMaps: the remap tables of a fisheye lens (source column and row of every target
// pixel); empty until a lens is computed.
#pragma once
#include <windows.h>

#include <vector>

class CQN_IplFisheyeMaps
{
  public:
    // Attributes
    bool IsEmpty() const { return m_xMap.empty() && m_yMap.empty(); }

  private:
    std::vector<float> m_xMap;
    std::vector<float> m_yMap;
};
