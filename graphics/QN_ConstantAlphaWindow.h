// CQN_ConstantAlphaWindow: a layered window with one opacity and one colour key, applied together by
// SetAlpha (the colour key alone waits for the next SetAlpha). It shows nothing before the first
// SetAlpha. With the default key 0, pure black pixels are transparent.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QN_LayeredWindow.h"

class QNGUI_API CQN_ConstantAlphaWindow : public CQN_LayeredWindow
{
  public:
    explicit CQN_ConstantAlphaWindow(CWnd* insertAfter);

    // Overrides
    void SetAlpha(short alpha) override;
    short GetAlpha() override;
    void SetColorKey(unsigned long key) override;
    unsigned long GetColorKey() override;

    // Operations
    // Applies the low byte of alpha and the key to the window; false without layering.
    bool ApplyLayeredAttributes(short alpha, COLORREF key);

  protected:
    BYTE m_nAlpha = 255;
    COLORREF m_crColorKey = 0;
};
