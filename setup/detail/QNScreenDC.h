// The screen's DC for the debug drawings of CQNGUIUtils, released on every path.
#pragma once
#include <windows.h>

namespace qngui::setup::detail
{
class ScreenDC
{
  public:
    ScreenDC() : m_hdc(GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_hdc)
            ReleaseDC(nullptr, m_hdc);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return m_hdc; }

  private:
    HDC m_hdc;
};

} // namespace qngui::setup::detail
