// CQN_PerPixelAlphaWindow: a layered window whose content is drawn per pixel by its
// IQN_PerPixelAlphaWindowListeners into a 32-bit layer and handed to UpdateLayeredWindow whenever the
// window is moved, sized or shown (not when it is hidden). Alpha and colour key only take effect at
// that next repaint. Callers place it with SetWindowPos and show it with ShowWindow.
// Messages: WM_WINDOWPOSCHANGED only; painting and erasing take the default handling.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "IQN_PerPixelAlphaWindowListener.h"
#include "QN_LayeredWindow.h"

class QNGUI_API CQN_PerPixelAlphaWindow : public CQN_LayeredWindow,
                                          public CListenerAccu<IQN_PerPixelAlphaWindowListener>
{
  public:
    explicit CQN_PerPixelAlphaWindow(CWnd* insertAfter);

    // Both listener kinds register through the one name.
    using CListenerAccu<IQN_LayeredWindowListener>::RegisterListener;
    using CListenerAccu<IQN_LayeredWindowListener>::UnregisterListener;
    using CListenerAccu<IQN_PerPixelAlphaWindowListener>::RegisterListener;
    using CListenerAccu<IQN_PerPixelAlphaWindowListener>::UnregisterListener;

    // Overrides
    void SetAlpha(short alpha) override;
    short GetAlpha() override;
    void SetColorKey(unsigned long key) override;
    unsigned long GetColorKey() override;

    // Operations
    // UpdateLayeredWindow with the window's colour key, ULW_ALPHA and, without blend, the window's
    // alpha over per-pixel alpha; false without the entry point or with a null argument.
    BOOL UpdateLayered(CDC* screen, const POINT* dstPos, const SIZE* size, CDC* src, const POINT* srcPos,
                       const BLENDFUNCTION* blend = nullptr);
    // Has the listeners paint and pushes the result to the window.
    void Repaint();

  protected:
    // Implementation
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    BYTE m_nAlpha = 255;
    COLORREF m_crColorKey = 0;
};
