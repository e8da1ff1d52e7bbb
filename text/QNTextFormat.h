// One text format: a font description, a text colour, margins (insets from the rectangle it is
// given) and DrawText flags. Owns the GDI font it makes from the description on its first draw;
// the font is not remade when the description changes afterwards. Filled by the template reader,
// owned by a control or a multiple text format. GUI thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "IQNTextFormat.h"
#include "QNGUIExport.h"

class QNGUI_API CQNTextFormat : public IQNTextFormat
{
  public:
    // Empty font description, black, no margins, centred on one line with an ellipsis.
    CQNTextFormat();
    CQNTextFormat(const CQNTextFormat&) = delete;
    CQNTextFormat& operator=(const CQNTextFormat&) = delete;
    ~CQNTextFormat() override;

    // Overrides
    int DrawText(CDC* dc, const CString& text, CRect& rect) override;
    IQNTextFormat* Clone() override;

    // Attributes
    void SetLogFont(const LOGFONTA* font);
    const LOGFONTA& GetLogFont() const { return m_logFont; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetMargins(const CRect& margins) { m_margins = margins; }
    CRect& GetMargins() { return m_margins; }
    void SetDrawTextFormat(UINT flags) { m_drawTextFlags = flags; }
    UINT GetDrawTextFormat() const { return m_drawTextFlags; }
    // The font made by the first draw (null before).
    CFont* GetFont() const { return m_font.get(); }

    // Implementation
    void CreateFont();

  private:
    LOGFONTA m_logFont;
    COLORREF m_textColor = 0;
    CRect m_margins;
    UINT m_drawTextFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    std::unique_ptr<CFont> m_font;
};
