// The button drawer's four looks and the passes they share: background, caption, marker, icon and
// focus frame, into the render context the button has begun drawing into.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <gdiplus.h>

#include "IQNMemoryRC.h"
#include "QNGUIGraphicsUtils.h"
#include "QNGUIUtils.h"
#include "QN_ControlBase.h"
#include "QN_UniButtonGUIBase.h"
#include "detail/UniButtonGUIData.h"
#include "detail/UniButtonGeometry.h"

namespace geometry = qngui::button::detail;

namespace
{

// The channels are shorts and only their low eight bits are kept, so values outside 0 to 255 wrap
// instead of being clamped: 256 becomes 0 and -1 becomes 255.
COLORREF Rgb(const RGBAColor<short>& color)
{
    return RGB(BYTE(color.r & 0xFF), BYTE(color.g & 0xFF), BYTE(color.b & 0xFF));
}

CDC* DCOf(IQNMemoryRC* rc)
{
    // A CDC object without a handle counts as no context at all, so the callers have a single
    // pointer to test.
    CDC* dc = rc ? rc->GetDC() : nullptr;
    return dc && dc->GetSafeHdc() ? dc : nullptr;
}

bool HasPixels(const CQN_DIB* picture)
{
    // A picture object can exist and still be empty, so a null test alone does not show that there
    // is something to paint.
    return picture && !picture->IsEmpty();
}

namespace flat = Gdiplus::DllExports;

// The dotted outline on a context holding per-pixel alpha: plain pixels would leave the alpha at 0
// and vanish when the context is blended, so GDI+ draws it opaque.
void DrawDottedWithAlpha(HDC dc, const RECT& r, COLORREF color)
{
    // GDI+ has to be started before the first flat call below.
    QNGUI_EnsureGDIPlus();
    Gdiplus::GpGraphics* graphics = nullptr;
    if (flat::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok || !graphics)
        return;
    Gdiplus::GpPen* pen = nullptr;
    // COLORREF keeps red in its lowest byte while ARGB keeps blue there, so the channels are
    // placed one by one. Pure red, 0x000000FF as a COLORREF, becomes 0xFFFF0000 with full alpha.
    const Gdiplus::ARGB argb = 0xFF000000u | (Gdiplus::ARGB(GetRValue(color)) << 16) |
                               (Gdiplus::ARGB(GetGValue(color)) << 8) | Gdiplus::ARGB(GetBValue(color));
    if (flat::GdipCreatePen1(argb, 1.0f, Gdiplus::UnitPixel, &pen) == Gdiplus::Ok && pen)
    {
        flat::GdipSetPenDashStyle(pen, Gdiplus::DashStyleDash);
        // GDI+ draws the far edges at left + width and top + height, whereas r excludes its right
        // and bottom. With r from 0 to 10 the width passed is 9, and the last column drawn is 9,
        // still inside r.
        flat::GdipDrawRectangleI(graphics, pen, r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
        flat::GdipDeletePen(pen);
    }
    // Reached whether or not the pen was made, so the graphics object is released on both paths.
    flat::GdipDeleteGraphics(graphics);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The four looks

void CQN_UniButtonGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!m_spData)
        return;
    // The second picture counts as present when its slot holds an object, even one without pixels;
    // the pressed picture stands in only for an empty slot.
    const int index = geometry::StandardPictureIndex(m_spData->changeState, bool(m_spData->pictures[QNB_DIB_SECOND]));
    // A change state outside 0 to 4 is stored back as -1, so all such values end up as one.
    if (index == QNB_DIB_INVALID)
        m_spData->changeState = -1;
    SetCurrent(GetPicture(index));
    RealiseFont(FontStandard);
    m_spData->currentTextColor = ColorText;
    // The result is dropped here and in the other looks because nothing follows the call: false
    // means that the drawer may be gone, and no member is touched afterwards.
    static_cast<void>(DrawCommon(rc, control, nullptr));
}

void CQN_UniButtonGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    // This look reads the control's state without a fallback, so it tests control and context
    // before it changes the current picture, font or colour.
    if (!m_spData || !control || !DCOf(rc))
        return;
    const unsigned int state = control->State.Get();
    DIBPtr picture;
    if (m_spData->disabledIndex != QNB_DIB_INVALID)
        picture = GetPicture(m_spData->disabledIndex);
    // For a checked button this picture replaces the plain disabled one even if it turns out to be
    // missing or empty; the grey copy below then steps in.
    if ((state & QNSTATE_CHECKED) && m_spData->checkMarkDisabledIndex != QNB_DIB_INVALID)
        picture = GetPicture(m_spData->checkMarkDisabledIndex);
    // Without a disabled picture of its own the button shows a grey copy of what it showed.
    DIBPtr grey;
    if (!HasPixels(picture.GetPtr()))
    {
        // The order is the preference: the mouse-over picture while the mouse is over the button,
        // then the picture of the last paint, then the standard one. The current picture must be
        // read here, before SetCurrent below replaces it.
        const DIBPtr candidates[] = {(state & QNSTATE_MOUSEOVER) ? GetPicture(QNB_DIB_MOUSEOVER) : DIBPtr(),
                                     m_spData->current, GetPicture(QNB_DIB_STANDARD)};
        for (const DIBPtr& candidate : candidates)
            if (HasPixels(candidate.GetPtr()))
            {
                grey = candidate;
                break;
            }
    }
    // An empty picture object taken above still counts: its fill covers the grey copy.
    SetCurrent(picture);
    RealiseFont(FontDisabled);
    m_spData->currentTextColor = ColorDisabledText;
    // DrawCommon gets a bare pointer; the local smart pointer keeps its own reference to the grey
    // picture until the call returns.
    static_cast<void>(DrawCommon(rc, control, grey.GetPtr()));
}

void CQN_UniButtonGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!m_spData)
        return;
    SetCurrent(GetPicture(QNB_DIB_MOUSEOVER));
    RealiseFont(FontHilite);
    const unsigned int state = control ? control->State.Get() : 0;
    // The same state bit decides in DrawCommon whether a caption is painted, so without it the
    // colour slot can keep its old value.
    if (state & QNSTATE_TEXTCHANGED)
    {
        // A button that is held down but not checked keeps the normal text colour even in the
        // hilite look; a checked one takes the hilite colour.
        const bool pressedUnchecked = (state & QNSTATE_PRESSED) && !(state & QNSTATE_CHECKED);
        m_spData->currentTextColor = pressedUnchecked ? ColorText : ColorHiliteText;
    }
    static_cast<void>(DrawCommon(rc, control, nullptr));
}

void CQN_UniButtonGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!m_spData)
        return;
    // A null control reads as no flags and no state, which selects the pressed picture; DrawCommon
    // then returns before painting anything.
    const DWORD flags = control ? control->Flags.Get() : 0;
    const unsigned int state = control ? control->State.Get() : 0;
    const short statusOver = m_spData->checkMarkMouseOverIndex;
    // The check mark's mouse-over picture is used only when the status flag, the mouse-over state
    // and a valid index come together; otherwise the ordinary pressed picture is taken.
    if ((flags & QNB_STATUS) && (state & QNSTATE_MOUSEOVER) && statusOver != QNB_DIB_INVALID)
        SetCurrent(GetPicture(statusOver));
    else
        SetCurrent(GetPicture(QNB_DIB_PRESSED));
    RealiseFont(FontPressed);
    m_spData->currentTextColor = (flags & QNB_HILITE_PRESSED_TXT) ? ColorPressedHiliteText : ColorPressedText;
    static_cast<void>(DrawCommon(rc, control, nullptr));
}

// ---------------------------------------------------------------------------------------------
// The common sequence

CQNGoesOn CQN_UniButtonGUIBase::DrawCommon(IQNMemoryRC* rc, CQN_ControlBase* control, CQN_DIB* grey)
{
    // False is returned only when a listener notification returned false, and then no member may
    // be used any more. The exits that paint nothing, for a missing context or a drawing that is
    // still valid, return true.
    CDC* dc = DCOf(rc);
    if (!m_spData || !control || !dc)
        return true;
    // A buffered context still holds the last paint; an unbuffered one (virtual blitting) does not.
    if (IsValid() && rc->IsBuffered())
        return true;
    CRect part;
    // CoverPart has two answers. False means an ordinary picture, drawn whole at the corner. True
    // means a partly built one, drawn at the place given by part, or not at all when part is
    // empty.
    if (grey && !CoverPart(dc, grey, CPoint(0, 0), part))
        grey->DrawGrayed(dc, 0, 0, GetGreyLevel());
    else if (grey && !part.IsRectEmpty())
        grey->DrawGrayed(dc, part.left, part.top, GetGreyLevel());
    // This comes after the grey copy, which therefore stays visible only when the current picture
    // is null and DrawBackground returns without filling.
    DrawBackground(rc, control, dc);
    // A listener that deletes the button deletes this drawer with it.
    CQN_Sender sender(this, static_cast<int>(control->CtrlID.Get()));
    if (!NotifyBackgroundDraw(&sender, dc))
        return false;
    // The state is read from the control again after the background listeners have run, so a
    // change they made to it counts in this paint.
    if ((control->State.Get() & QNSTATE_TEXTCHANGED) && !DrawCaption(rc, control, dc))
        return false;
    const CQNRect<int> marker = m_spData->markerRect;
    // A marker rectangle of zero width or zero height means that there is no marker.
    if (marker.right != marker.left && marker.bottom != marker.top)
        DrawMarker(dc);
    // The listeners are handed a copy, so a rectangle they move for this paint leaves the stored
    // one as it was.
    CRect iconRect = m_spData->iconRect;
    if (!NotifyIconDraw(&sender, rc, m_spData->icon, iconRect))
        return false;
    // The focus frame comes last so that background, caption, marker and icon cannot cover it.
    if ((control->Flags.Get() & QNB_NO_FOCUSFRAME) == 0 && (control->State.Get() & QNSTATE_FOCUSLOOK) != 0)
        DrawFocusFrame(rc, control, dc);
    // Set only after all passes have run; a return on the way leaves an unfinished drawing, which
    // must not be marked valid.
    m_spData->drawerState |= SQN_UniButtonGUIData::kDrawingValid;
    return true;
}

void CQN_UniButtonGUIBase::DrawBackground(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc)
{
    // The local smart pointer holds its own reference to the picture while it is drawn.
    const DIBPtr current = m_spData->current;
    if (!current)
        return;
    const CQNSize<int> size = control->Size.Get();
    // The whole button is filled first because the picture may cover less than that: it can be
    // empty, smaller than the button or built only in part.
    dc->FillSolidRect(0, 0, size.cx, size.cy, Rgb(m_spData->colors[ColorBackground]));
    DrawPicture(rc, control, current.GetPtr(), CRect(0, 0, size.cx, size.cy));
}

bool CQN_UniButtonGUIBase::IsGeneratedPart(const CQN_DIB* picture) const
{
    // DrawPicture asks this again after CoverPart, because covering the needed area can turn a
    // part into a whole picture.
    for (const CQN_GeneratedPicture& generated : m_spData->generated)
        if (generated.HoldsPart(picture))
            return true;
    return false;
}

bool CQN_UniButtonGUIBase::CoverPart(CDC* dc, CQN_DIB* picture, CPoint origin, CRect& part)
{
    part.SetRectEmpty();
    for (CQN_GeneratedPicture& generated : m_spData->generated)
    {
        if (!generated.HoldsPart(picture))
            continue;
        // The clip box is in the context's coordinates and the generated picture counts from its
        // own corner, so the area is moved by minus origin and the answer is moved back. With
        // origin (10, 5), a clip from (30, 20) to (60, 40) asks for (20, 15) to (50, 35).
        CRect need;
        if (dc && dc->GetClipBox(&need) != ERROR)
        {
            need.OffsetRect(-origin.x, -origin.y);
            part = generated.Cover(picture, need);
            if (!part.IsRectEmpty())
                part.OffsetRect(origin);
        }
        // True even if the clip box could not be read. The part is then empty and the caller draws
        // nothing, instead of taking a partial picture for a whole one.
        return true;
    }
    return false;
}

void CQN_UniButtonGUIBase::DrawPicture(IQNMemoryRC* rc, CQN_ControlBase* control, CQN_DIB* picture, CRect rect)
{
    const GenericOptionsPtr options = m_spData->genericOptions;
    if (!picture || !rc || !options)
        return;
    // A part that became the whole picture (the button shows whole now) is drawn as one from here on.
    CRect part;
    // CoverPart must run before IsGeneratedPart: it may complete the picture, and only the second
    // test sees that. A completed picture falls through to the ordinary drawing below.
    if (CoverPart(DCOf(rc), picture, rect.TopLeft(), part) && IsGeneratedPart(picture))
    {
        if (!part.IsRectEmpty())
            picture->Draw(rc, part.left, part.top, SRCCOPY);
        return;
    }
    // Without generic drawing the picture keeps its own size, and only the top left corner of rect
    // is used.
    if ((control->ExtendedFlags.Get() & QNB_XFLG_GENERICDRAWING) == 0)
    {
        picture->Draw(rc, rect.left, rect.top, SRCCOPY);
        return;
    }
    // A horizontal layout takes its height from the picture, not from the button: in a button 30
    // high, a picture 22 high gets a rectangle from 0 to 22.
    if (options->type == QNB_GENERIC_HORIZONTAL)
        rect.bottom = rect.top + picture->GetHeight();
    picture->DrawGenericStruct(rc, rect, *options);
}

// ---------------------------------------------------------------------------------------------
// Caption

CQNGoesOn CQN_UniButtonGUIBase::DrawCaption(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc)
{
    const CQNSize<int> size = control->Size.Get();
    // This box is for the listeners only. The caption methods compute their own rectangles, so a
    // change to it does not move the text.
    CRect box(0, 0, size.cx, size.cy);
    CQN_Sender sender(this, static_cast<int>(control->CtrlID.Get()));
    // After false the drawer may no longer exist, so the result goes straight up through
    // DrawCommon.
    if (!NotifyTextDraw(&sender, dc, box))
        return false;
    if (control->ExtendedFlags.Get() & QNB_XFLG_MARKUPTEXTFORMAT)
        DrawMarkupCaption(rc, control);
    else
        DrawPlainCaption(rc, control, dc);
    return true;
}

void CQN_UniButtonGUIBase::DrawPlainCaption(IQNMemoryRC* /*rc*/, CQN_ControlBase* control, CDC* dc)
{
    SQN_UniButtonGUIData& data = *m_spData;
    const CQNSize<int> size = control->Size.Get();
    const CRect box(0, 0, size.cx, size.cy);
    const CString caption = control->Text.Get();
    CFont* font = data.font.GetPtr();
    dc->SetBkMode(TRANSPARENT);
    // The font must be selected before the text is measured, because the extent depends on the
    // font in the context.
    CSelectObject selection(dc->GetSafeHdc(), font ? font->GetSafeHandle() : nullptr);
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(dc->GetSafeHdc(), caption, caption.GetLength(), &extent);
    // The slot was chosen by the look that called DrawCommon, so each look sets it beforehand.
    const RGBAColor<short> color = data.colors[data.currentTextColor];
    const RECT offset = {data.textOffset.left, data.textOffset.top, data.textOffset.right, data.textOffset.bottom};
    // The extent measures the caption as a single line. CaptionRect ignores it for multi-line
    // captions and gives them the whole box.
    CRect text = geometry::CaptionRect(SIZE{size.cx, size.cy}, extent, control->Flags.Get(), data.buttonFlags, offset);
    // Rotation is tested first and so wins over a premultiplied picture. That second case has its
    // own routine because plain GDI text does not maintain the alpha channel. Only the last branch
    // depends on the font selected above.
    if (data.textRotation != 0)
        QNGUI_DrawRotatedText(dc, caption, &text, &box, font, data.textRotation, &color);
    else if (data.current && data.current->IsPremultiplied())
        QNGUI_DrawAlphaText(dc, caption, &text, &box, font, data.textFormat, &color);
    else
    {
        dc->SetTextColor(Rgb(color));
        dc->DrawText(caption, caption.GetLength(), &text, data.textFormat);
    }
}

// The document is given the caption again whenever caption, format or standard font changed since
// it last got them; it keeps its layout otherwise.
void CQN_UniButtonGUIBase::DrawMarkupCaption(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    SQN_UniButtonGUIData& data = *m_spData;
    if (!data.markup)
        data.markup = SmartPointer<CQNMarkupTextDocument>(new CQNMarkupTextDocument(0));
    const CString caption = control->Text.Get();
    const LogFontPtr font = data.fonts[FontStandard];
    SQN_UniButtonGUIData::SMarkupInput& given = data.markupInput;
    // The fonts are compared byte by byte, so a difference in any field counts as a change.
    // Without a standard font this is false and the document is given the caption at each paint.
    const bool sameFont = font && std::memcmp(&given.font, font.GetPtr(), sizeof(LOGFONTA)) == 0;
    if (!given.given || given.caption != caption || given.format != data.textFormat || !sameFont)
    {
        data.markup->SetText(caption, data.textFormat, font);
        given.given = true;
        given.caption = caption;
        given.format = data.textFormat;
        given.font = font ? *font : LOGFONTA();
    }
    const CQNSize<int> size = control->Size.Get();
    // The text offset acts as margins on four sides: in a button 100 wide, a left offset of 4 and
    // a right one of 6 leave 4 to 94.
    const RECT area = {data.textOffset.left, data.textOffset.top, size.cx - data.textOffset.right,
                       size.cy - data.textOffset.bottom};
    data.markup->Draw(rc, &area);
}

// ---------------------------------------------------------------------------------------------
// Marker and focus frame

void CQN_UniButtonGUIBase::DrawMarker(CDC* dc)
{
    SQN_UniButtonGUIData& data = *m_spData;
    const CRect marker = data.markerRect;
    CQN_DIB* picture = data.pictures[QNB_DIB_MARKER].GetPtr();
    // A marker picture is drawn at its own size from the marker's top left corner; the marker
    // rectangle is filled with colour only when there is no such picture.
    if (HasPixels(picture))
        picture->Draw(dc, marker.left, marker.top, SRCCOPY, 255);
    else
        dc->FillSolidRect(&marker, Rgb(data.colors[ColorMarker]));
    if ((data.markerStyle & QNB_MST_BORDER) == 0)
        return;
    // The lines are painted over the marker in the order given, so a later line wins where two of
    // them meet.
    for (const geometry::SColoredRect& line : geometry::MarkerFrameLines(marker))
        dc->FillSolidRect(&line.rect, line.color);
}

void CQN_UniButtonGUIBase::DrawFocusFrame(IQNMemoryRC* rc, CQN_ControlBase* control, CDC* dc)
{
    SQN_UniButtonGUIData& data = *m_spData;
    const CQNSize<int> size = control->Size.Get();
    const tagsQNBBorderStyle style = data.borderStyle;
    const geometry::SFocusFrame frame = geometry::LayOutFocusFrame(style, SIZE{size.cx, size.cy});
    const COLORREF color = Rgb(data.colors[ColorBorder]);
    if (frame.dotted)
    {
        // Insets that use up the whole button leave no rectangle to outline.
        if (frame.frame.left >= frame.frame.right || frame.frame.top >= frame.frame.bottom)
            return;
        if (rc->IsAlphaChannelUsed())
            DrawDottedWithAlpha(dc->GetSafeHdc(), frame.frame, color);
        else
            for (const POINT& p : geometry::DottedOutline(frame.frame))
                dc->SetPixelV(p.x, p.y, color);
        return;
    }
    // The bars take the border colour slot, while the pen corners below take the colour of the
    // border style. A style with both bits gets both, corners on top.
    for (const RECT& bar : frame.bars)
        dc->FillSolidRect(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, color);
    if (frame.corners.empty())
        return;
    CPen pen;
    if (!pen.CreatePen(style.penStyle, style.lineWidth, style.color))
        return;
    // Declared after the pen and so destroyed before it, because GDI cannot delete a pen that is
    // still selected.
    CSelectObject selection(*dc, &pen);
    for (const geometry::SFocusFrame::SCorner& corner : frame.corners)
        dc->Polyline(corner.points, 3);
}

// ---------------------------------------------------------------------------------------------
// Minimum extent

CSize CQN_UniButtonGUIBase::CalcMinExtent(CQN_ControlBase* control)
{
    if (!control)
        return CSize(0, 0);
    const CQNSize<int> size = control->Size.Get();
    // Without a caption there is nothing to measure, so the present size is the answer, as it is
    // when no memory context can be made.
    if (!m_spData || (control->State.Get() & QNSTATE_TEXTCHANGED) == 0)
        return CSize(size.cx, size.cy);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return CSize(size.cx, size.cy);
    SQN_UniButtonGUIData& data = *m_spData;
    // Before the first paint no state has chosen a font yet, so the standard one is made for
    // measuring.
    if (!data.font)
        RealiseFont(FontStandard);
    CSelectObject selection(dc.GetSafeHdc(), data.font ? data.font->GetSafeHandle() : nullptr);
    const CString caption = control->Text.Get();
    const bool multiLine = (control->Flags.Get() & QNB_MULTILINE) != 0;
    auto measure = [&dc](const CString& text) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, text.GetLength(), &extent);
        return extent;
    };
    CString measured = caption;
    // A multi-line caption is measured by its longest line, since measuring it all as one line
    // would add up the widths.
    if (multiLine)
        CQNGUIUtils::GetLongestToken(measured, caption, "\n");
    const SIZE extent = measure(measured);
    int width = extent.cx;
    int height = extent.cy;
    const CQNSize<int> maximum = data.maximumTextExtent, minimum = data.minimumTextExtent;
    // Zero in a maximum or minimum means no limit in that direction.
    if (maximum.cx != 0 && maximum.cx < width)
        width = maximum.cx;
    if (multiLine)
    {
        // A word is never broken: the box is at least as wide as the longest one.
        CString word;
        CQNGUIUtils::GetLongestToken(word, caption, " \n");
        // This can exceed the maximum width on purpose: with a maximum of 120 and a longest word
        // of 140 the width becomes 140.
        width = std::max(width, static_cast<int>(measure(word).cx));
        CRect layout(0, 0, width, 0);
        // DT_CALCRECT only measures and paints nothing. The width goes in fixed, and only the
        // height is taken from the result.
        dc.DrawText(caption, caption.GetLength(), &layout, data.textFormat | DT_CALCRECT);
        height = layout.Height();
    }
    if (maximum.cy != 0 && maximum.cy < height)
        height = maximum.cy;
    // The minimum is applied after the maximum and so wins when they conflict: a maximum of 50 and
    // a minimum of 80 give 80.
    if (minimum.cx != 0 && minimum.cx > width)
        width = minimum.cx;
    if (minimum.cy != 0 && minimum.cy > height)
        height = minimum.cy;
    const CQNRect<int> offset = data.textOffset;
    // The offsets are added after the limits, which therefore bound the text and not the button: a
    // text width of 80 with offsets 4 and 6 gives 90.
    return CSize(width + offset.left + offset.right, height + offset.top + offset.bottom);
}
