// IQN_PerPixelAlphaWindowListener: paints the content of a per-pixel-alpha window into its 32-bit
// layer whenever the window is placed.
#pragma once
#include <windows.h>

#include <afxwin.h>

class IQN_PerPixelAlphaWindowListener
{
  public:
    virtual ~IQN_PerPixelAlphaWindowListener() = default;
    // Opaque content; set useColorKey to have the pixels of the window's colour key made transparent.
    virtual void qnppawOnPaintWithoutAlpha(CDC* dc, CRect& clientRect, bool& useColorKey) = 0;
    // Content that carries premultiplied alpha, drawn over the opaque content.
    virtual void qnppawOnPaintAlpha(CDC* dc, CRect& clientRect) = 0;
};
