// The render target of the markup engine on a GDI device context. A caption measures and draws
// thousands of words, spaces and blanks in a few formats: the target makes one font per format
// (reading its metrics once) and keeps the sizes it measured, for as long as it lives, so it
// assumes that the DC's mapping and text settings stay as they are meanwhile (a target is made for
// one layout or one draw). Fonts are selected only during a call and deleted with the target; the
// DC is not owned. Text outside the DC's clip box, and spaces without underline or strike-out, leave
// no ink and are not drawn. With the alpha-text switch set, drawing (not measuring) goes through the
// anti-aliased alpha text path, for DCs whose surface carries per-pixel alpha.
#pragma once
#include <windows.h>

#include <memory>

#include "IRenderTarget.h"
#include "QNGUIExport.h"

class QNGUI_API GDIRenderTarget : public IRenderTarget
{
  public:
    GDIRenderTarget(HDC dc, bool alphaText);
    ~GDIRenderTarget() override;
    GDIRenderTarget(const GDIRenderTarget&) = delete;
    GDIRenderTarget& operator=(const GDIRenderTarget&) = delete;

    // Overrides
    void FillRect(int left, int top, int right, int bottom, BYTE red, BYTE green, BYTE blue) override;
    SIZE DrawText(const std::string& text, const EntityFormat& format, RECT& rect, int& descent, UINT flags) override;

    // Attributes
    HDC GetDC() const { return m_dc; }
    bool IsAlphaText() const { return m_alphaText; }

  private:
    struct Fonts;
    bool LeavesInk(const std::string& text, const EntityFormat& format, const RECT& rect, UINT flags) const;
    void DrawAlphaText(const std::string& text, RECT& rect, HFONT font, UINT flags, const EntityFormat& format);

    HDC m_dc;
    bool m_alphaText;
    std::unique_ptr<Fonts> m_fonts;
};
