// The render target of the markup engine on a GDI device context. Every call creates, selects and
// deletes its own font, so nothing is held between calls; the DC is not owned. With the alpha-text
// switch set, drawing (not measuring) goes through the anti-aliased alpha text path, for DCs whose
// surface carries per-pixel alpha.
#pragma once
#include <windows.h>

#include "IRenderTarget.h"
#include "QNGUIExport.h"

class QNGUI_API GDIRenderTarget : public IRenderTarget
{
  public:
    GDIRenderTarget(HDC dc, bool alphaText);

    // Overrides
    void FillRect(int left, int top, int right, int bottom, BYTE red, BYTE green, BYTE blue) override;
    SIZE DrawText(const std::string& text, const EntityFormat& format, RECT& rect, int& descent, UINT flags) override;

    // Attributes
    HDC GetDC() const { return m_dc; }
    bool IsAlphaText() const { return m_alphaText; }

  private:
    void DrawAlphaText(const std::string& text, RECT& rect, HFONT font, UINT flags, const EntityFormat& format);

    HDC m_dc;
    bool m_alphaText;
};
