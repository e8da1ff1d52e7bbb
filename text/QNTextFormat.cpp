/*
 * Draws a text in a font made from the stored description on first use and kept from then on.
 * DrawText puts the DC's previous text colour and background mode back before it returns. After a
 * later SetLogFont, a new CreateFont call is what brings the font in line.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNTextFormat.h"

#include <cstring>

#include "QNLocaleSupport.h"

CQNTextFormat::CQNTextFormat() : m_margins(0, 0, 0, 0)
{
    std::memset(&m_logFont, 0, sizeof m_logFont);
}

CQNTextFormat::~CQNTextFormat() = default;

void CQNTextFormat::SetLogFont(const LOGFONTA* font)
{
    if (font)
        m_logFont = *font;
}

void CQNTextFormat::CreateFont()
{
    // Replacing the object also destroys the CFont of an earlier call. The hook gets a local copy,
    // so m_logFont keeps the description as it was set.
    m_font = std::make_unique<CFont>();
    LOGFONTA font = m_logFont;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
    // A font that cannot be made leaves the object empty; the text is then drawn in the DC's font.
    if (HFONT handle = ::CreateFontIndirectA(&font))
        m_font->Attach(handle);
}

int CQNTextFormat::DrawText(CDC* dc, const CString& text, CRect& rect)
{
    if (!dc || !dc->GetSafeHdc())
        return 0;
    // The caller's own rectangle shrinks: 0 to 100 with margins 5 and 10 becomes 5 to 90.
    rect.left += m_margins.left;
    rect.top += m_margins.top;
    rect.right -= m_margins.right;
    rect.bottom -= m_margins.bottom;
    if (!m_font)
        CreateFont();

    CSelectObject font(dc->GetSafeHdc(), m_font->GetSafeHandle());
    COLORREF previousColor = dc->SetTextColor(m_textColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);
    int height = dc->DrawText(text, &rect, m_drawTextFlags);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    return height;
}

IQNTextFormat* CQNTextFormat::Clone()
{
    auto clone = std::make_unique<CQNTextFormat>();
    clone->m_logFont = m_logFont;
    clone->m_textColor = m_textColor;
    clone->m_margins = m_margins;
    clone->m_drawTextFlags = m_drawTextFlags;
    // The clone makes its own font, since two owners of one GDI handle would both delete it.
    if (m_font)
        clone->CreateFont();
    return clone.release();
}
