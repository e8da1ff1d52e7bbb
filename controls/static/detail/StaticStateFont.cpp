/*
 * Caches one GDI font together with the adjusted description it was made from, and makes it again
 * only when a newly adjusted description differs.
 */
#include <windows.h>

#include <afxwin.h>

#include "detail/StaticStateFont.h"

#include <cstring>

#include "QNLocaleSupport.h"

namespace qngui::statics::detail
{
bool CStaticStateFont::SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    // The name comparison stops at the terminator, so leftover bytes behind it don't force a new
    // font.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

const SmartPointer<CFont>& CStaticStateFont::Get(const LOGFONTA& description, int rotation)
{
    LOGFONTA wanted = description;
    if (rotation != 0)
    {
        // GDI counts in tenths of a degree: 90 becomes 900. Rotation 0 keeps the description's own
        // angles.
        wanted.lfEscapement = rotation * 10;
        wanted.lfOrientation = rotation * 10;
    }
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &wanted, 1, 0, 0);
    // After a failed creation m_font is empty, so the next call tries again even with an equal
    // description.
    if (m_font && SameFont(wanted, m_made))
        return m_font;
    SmartPointer<CFont> font(new CFont());
    if (!font->CreateFontIndirect(&wanted))
        font = SmartPointer<CFont>();
    m_font = font;
    m_made = wanted;
    return m_font;
}

void CStaticStateFont::Reset()
{
    m_font = SmartPointer<CFont>();
    m_made = LOGFONTA{};
}
} // namespace qngui::statics::detail
