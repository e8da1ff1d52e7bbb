// CQN_DecorationWindow: a constant-alpha window filled with one colour, through which the mouse passes
// (when layering is supported): the darkening overlay of skinned dialogs.
// Messages: WM_ERASEBKGND fills the client area with the colour; WM_PAINT calls the listeners.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "QN_ConstantAlphaWindow.h"
#include "RGBAColor.h"

class QNGUI_API CQN_DecorationWindow : public CQN_ConstantAlphaWindow
{
  public:
    explicit CQN_DecorationWindow(CWnd* insertAfter);

    // Attributes
    conceptual::Property<CQN_DecorationWindow, RGBAColor<short>> Color;

    // Operations
    // Stores the colour and repaints the window at once.
    virtual void SetColor(RGBAColor<short> color);
    virtual RGBAColor<short> GetColor();

  protected:
    // Implementation
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CQN_DecorationWindow* m_pDecorationSelf = nullptr;
    RGBAColor<short> m_color{20, 20, 20, 255};
};
