// Draws text with a bitmap font: glyphs cut from one picture (the codes of a range side by side)
// by the widths of a description file, scaled to the requested height and coloured by their
// darkness: white is transparent, darker pixels blend the text colour over the background (a
// plain colour or an area captured from a DC beforehand). Owns its glyph pictures and the captured
// background. Used by skinned dialogs for their caption; GUI thread only.
#pragma once
#include <windows.h>

#include <afx.h>

#include <string>
#include <vector>

#include "QNDCLayer.h"
#include "QNGUIExport.h"
#include "QN_DIB.h"
#include "detail/TexFontDescription.h"

class QNGUI_API CQNTexFontMapper
{
  public:
    // The longest font name Load accepts: the name and its longest suffix, ".png.description.txt"
    // (or ".bmp..."), have to fit 255 characters.
    static constexpr size_t kMaxNameLength = 235;

    CQNTexFontMapper();
    CQNTexFontMapper(const CQNTexFontMapper&) = delete;
    CQNTexFontMapper& operator=(const CQNTexFontMapper&) = delete;
    virtual ~CQNTexFontMapper();

    // Operations
    // Loads "<name>.bmp" (else "<name>.png") and "<picture>.description.txt" and cuts the glyphs.
    // A second load adds to the first one's table.
    bool Load(const char* name);
    // Draws the bytes of the text that have glyphs, `height` pixels high, with the top-left
    // corner at (x, y). False when not loaded or nothing can be drawn.
    bool DrawText(HDC dc, int x, int y, const unsigned char* text, int length, int height);
    // Keeps a copy of the DC's pixels under the rectangle, to blend over when switched on. The
    // copy is laid into the text's own surface at the rectangle's top-left, and each glyph pixel
    // reads the captured pixel at its own position within the text.
    bool CaptureBackground(HDC dc, const CRect* rect);

    // Attributes
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    void SetBlendOverBackground(bool blend) { m_blend = blend; }
    bool IsLoaded() const { return m_loaded; }
    int GetLowestCode() const { return m_table.lowest; }
    int GetHighestCode() const { return m_table.highest; }
    int GetGlyphHeight() const { return m_glyphHeight; }
    const std::string& GetTitle() const { return m_table.title; }
    // The picture width of a code's glyph (0 for codes without one).
    int GetGlyphWidth(int code) const;
    // The width the text takes when drawn `height` pixels high.
    int MeasureText(const unsigned char* text, int length, int height) const;

  private:
    int ScaledWidth(int code, int height) const;
    // `background` holds the captured pixels while blending over them (empty otherwise).
    void BlendGlyph(HDC dc, CQN_DIB& glyph, int gx, int gy, int w, int h, const CQN_DIB& background);

    qngui::text::detail::TexFontTable m_table;
    std::vector<CQN_DIB> m_glyphs;
    int m_glyphHeight = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backgroundColor = 0xFFFFFF;
    // The captured background and where it was taken.
    CQNDCLayer m_layer;
    CRect m_capture;
    bool m_blend = false;
    bool m_loaded = false;
};
