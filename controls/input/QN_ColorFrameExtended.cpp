/*
 * Draws a framed panel from a picture, with an optional caption or text box on top. The setters
 * only store values and mark the representation as out of date; the work happens in Paint, which
 * the base class calls with the panel's full area. Paint reads the panel's flags and lays the
 * parts over each other in a fixed order: background, colour-keyed picture, generic drawing, line,
 * then text. SetDIB should run before setGenericOptions, because an empty source rectangle is
 * filled in from the picture held at that moment.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorFrameExtended.h"

#include <new>

#include "QNGUIUtils.h"
#include "QNLocaleSupport.h"
#include "QN_ColorFrame.h"

CQN_ColorFrameExtended::CQN_ColorFrameExtended()
    : Picture(&m_pExtendedOwner, &CQN_ColorFrameExtended::getPicture),
      m_spOptions(new tagsQNGUIGenericOptions())
{
    // Picture was given the address of this pointer, not its value, so setting it here connects
    // the property and clearing it in the destructor disconnects it.
    m_pExtendedOwner = this;
}

CQN_ColorFrameExtended::~CQN_ColorFrameExtended()
{
    m_pExtendedOwner = nullptr;
}

SmartPointer<CQN_DIB> CQN_ColorFrameExtended::getPicture()
{
    return m_spPicture;
}

bool CQN_ColorFrameExtended::HasPicture() const
{
    return m_spPicture && !m_spPicture->IsEmpty();
}

int CQN_ColorFrameExtended::SetDIB(int index, CQN_DIB* picture, const CRect* placement, CQN_ControlBase* control)
{
    if (!picture || !placement || !control || placement->IsRectEmpty() || index != 0)
        return 0;
    CRect piece;
    if (!CQNGUIUtils::SafeSetPlacement(piece, picture, placement))
        return 0;
    // The new picture is completed before the old one is touched, so a failure leaves the drawer
    // as it was.
    SmartPointer<CQN_DIB> copy(new (std::nothrow) CQN_DIB());
    if (!copy)
        return 0;
    const BOOL made = copy->Create(picture, &piece);
    if (made)
    {
        // Destroy acts on the shared object itself, so a pointer fetched earlier through
        // getPicture is affected too.
        if (m_spPicture)
            m_spPicture->Destroy();
        m_spPicture = copy;
        m_bExtendedValid = false;
    }
    return made;
}

CQNRect<int> CQN_ColorFrameExtended::getFrameMargins()
{
    return m_rcMargins;
}

void CQN_ColorFrameExtended::setFrameMargins(CQNRect<int> margins)
{
    m_rcMargins = margins;
    m_bExtendedValid = false;
}

int CQN_ColorFrameExtended::getCaptionHeight()
{
    return m_nCaptionHeight;
}

void CQN_ColorFrameExtended::setCaptionHeight(int height)
{
    m_nCaptionHeight = height;
    m_bExtendedValid = false;
}

SmartPointer<LOGFONTA> CQN_ColorFrameExtended::getFont()
{
    return m_spFont;
}

void CQN_ColorFrameExtended::setFont(SmartPointer<LOGFONTA> font)
{
    if (!font || font == m_spFont)
        return;
    m_spFont = font;
    m_bExtendedValid = false;
}

SmartPointer<tagsQNGUIGenericOptions> CQN_ColorFrameExtended::getGenericOptions()
{
    return m_spOptions;
}

void CQN_ColorFrameExtended::setGenericOptions(SmartPointer<tagsQNGUIGenericOptions> options)
{
    if (!options)
        return;
    // The object is shared, not copied, so the defaults filled in below also show in the caller's
    // object. With a 64 by 32 picture an all-zero source becomes (0, 0, 64, 32); without a picture
    // it stays zero.
    m_spOptions = options;
    RECT& source = m_spOptions->source;
    if (source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0 && HasPicture())
        source = RECT{0, 0, m_spPicture->GetWidth(), m_spPicture->GetHeight()};
    if (m_spOptions->ROP == 0)
        m_spOptions->ROP = SRCCOPY;
    m_bExtendedValid = false;
}

RGBAColor<short> CQN_ColorFrameExtended::getTransparentColor()
{
    return m_transparentColor;
}

void CQN_ColorFrameExtended::setTransparentColor(RGBAColor<short> color)
{
    m_transparentColor = color;
    m_bExtendedValid = false;
}

void CQN_ColorFrameExtended::InvalidateVisualRepresentation(CQN_ControlBase*)
{
    m_bExtendedValid = false;
}

bool CQN_ColorFrameExtended::getIsVisualRepresentationValid()
{
    return m_bExtendedValid;
}

unsigned char CQN_ColorFrameExtended::getAlpha()
{
    return m_nAlpha;
}

void CQN_ColorFrameExtended::setAlpha(unsigned char alpha)
{
    m_nAlpha = alpha;
    m_bExtendedValid = false;
}

RGBAColor<short> CQN_ColorFrameExtended::getTextColor()
{
    return m_textColor;
}

void CQN_ColorFrameExtended::setTextColor(RGBAColor<short> color)
{
    m_textColor = color;
    m_bExtendedValid = false;
}

CQNRect<int> CQN_ColorFrameExtended::getTextOffset()
{
    return m_rcTextOffset;
}

void CQN_ColorFrameExtended::setTextOffset(CQNRect<int> offset)
{
    m_rcTextOffset = offset;
    m_bExtendedValid = false;
}

unsigned int CQN_ColorFrameExtended::getTextFormat()
{
    return m_nTextFormat;
}

void CQN_ColorFrameExtended::setTextFormat(unsigned int format)
{
    m_nTextFormat = format;
    m_bExtendedValid = false;
}

CRect CQN_ColorFrameExtended::OffsetTextRect(const CRect& area, const CQNRect<int>& offset)
{
    // Non-negative offsets are insets from the edges: the area (0, 0, 200, 100) with offsets (10,
    // 5, 20, 15) gives (10, 5, 180, 85).
    CRect text(area.left + offset.left, area.top + offset.top, area.right - offset.right,
               area.bottom - offset.bottom);
    // With left -50 and right 10 in an area 200 wide, left becomes 200 - 50 - 10 = 140 and right
    // stays 190: a box 50 wide, 10 from the right edge.
    if (offset.left < 0)
        text.left = area.right + offset.left - offset.right;
    if (offset.top < 0)
        text.top = area.bottom + offset.top - offset.bottom;
    // This must follow the left and top steps because it builds on their results. With left 10 and
    // right -80 the box runs from 10 to 90, so it is 80 wide whatever the area's width.
    if (offset.right < 0)
        text.right = text.left - offset.right;
    if (offset.bottom < 0)
        text.bottom = text.top - offset.bottom;
    return text;
}

UINT CQN_ColorFrameExtended::CaptionAlignment(DWORD style)
{
    // Both bits together mean the same as neither: centred. A panel without a window passes style
    // 0 and is centred as well.
    const bool left = (style & 0x100) != 0, right = (style & 0x200) != 0;
    if (right && !left)
        return DT_RIGHT;
    if (left && !right)
        return DT_LEFT;
    return DT_CENTER;
}

void CQN_ColorFrameExtended::Paint(CDC& dc, const CRect& area, CQN_ColorFrame& frame)
{
    const unsigned int flags = frame.Flags.Get();
    const bool picture = HasPicture();
    // The flags are tested one by one, not as alternatives, so several may apply and later parts
    // cover earlier ones. The base class's Paint is not called, so the bars of QNCOLF_FLG_SIMPLE
    // do not appear with this drawer.
    if (flags & QNCOLF_FLG_SOLID)
    {
        // The whole picture is stretched over the whole area, whatever their proportions.
        if (picture)
            m_spPicture->Draw(&dc, area.left, area.top, area.Width(), area.Height(), 0, 0, m_spPicture->GetWidth(),
                              m_spPicture->GetHeight(), SRCCOPY, 255);
        else
            FillSolid(dc, area, ColorBackground);
    }
    if ((flags & QNCOLF_FLG_DRAWTRANSPARENT) && picture)
        m_spPicture->DrawTransparent(&dc, area.left, area.top, 0, 0, -1, -1, COLORREF(m_transparentColor));
    if ((flags & QNCOLF_FLG_GENERICDRAWING) && picture && m_spOptions)
        m_spPicture->DrawGenericStruct(&dc, area, *m_spOptions);
    if (flags & QNCOLF_FLG_AS_LINE)
    {
        if (picture && m_spOptions)
        {
            // A local copy carries the tiling mode, so the shared options keep their own centre
            // mode for generic drawing.
            tagsQNGUIGenericOptions tiled = *m_spOptions;
            tiled.center = 6; // tiled across and down
            m_spPicture->DrawGenericStruct(&dc, area, tiled);
        }
        else
        {
            DrawEtchedLine(dc, area, frame);
        }
    }
    if (flags & QNCOLF_FLG_NOCAPTION)
        return;
    DrawText(dc, area, frame);
}

void CQN_ColorFrameExtended::DrawText(CDC& dc, const CRect& area, CQN_ColorFrame& frame)
{
    const CString text = frame.Text.Get();
    if (text.IsEmpty() || !m_spFont)
        return;
    // Equal left and right offsets together with equal top and bottom offsets select the caption
    // band, and the offsets are then ignored: (5, 0, 5, 0) is a caption, (5, 0, 6, 0) a text box.
    const bool caption = m_rcTextOffset.right == m_rcTextOffset.left && m_rcTextOffset.bottom == m_rcTextOffset.top;
    if (caption && m_nCaptionHeight == 0)
        return;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, m_spFont.GetPtr(), 1, 0, 0);
    CFont font;
    if (!font.CreateFontIndirect(m_spFont.GetPtr()))
        return;
    // Declared after font and therefore destroyed before it; a GDI font must not be deleted while
    // it is still selected.
    CSelectObject selected(dc, &font);
    const COLORREF oldColor = dc.SetTextColor(COLORREF(m_textColor));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    if (caption)
    {
        // The band spans the full width at the top: a caption height of 20 in (0, 0, 200, 100)
        // gives (0, 0, 200, 20).
        CRect band(area.left, area.top, area.right, area.top + m_nCaptionHeight);
        const UINT format =
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | CaptionAlignment(frame.m_hWnd ? frame.GetStyle() : 0);
        CQNGUIUtils::MarkClippedString(&dc, &band, text, format, &frame);
        dc.DrawText(text, -1, &band, format);
    }
    else
    {
        CRect box = OffsetTextRect(area, m_rcTextOffset);
        // The box uses the format set by the caller; the caption above builds its own and does not
        // read m_nTextFormat.
        dc.DrawText(text, -1, &box, m_nTextFormat);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}
