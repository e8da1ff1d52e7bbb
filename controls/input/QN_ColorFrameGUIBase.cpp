/*
 * Draws a plain panel frame from a table of colours and four margins, and serves as the base for
 * richer drawers. All four state methods lead to Draw, which finds the panel's context and size
 * and hands them to the virtual Paint. Paint then picks the fill, the bars and the etched line by
 * the panel's flags. The accessors for picture, font, caption and text are neutral here: getters
 * answer empty values and setters ignore their argument, so the panel can call them on either kind
 * of drawer.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorFrameGUIBase.h"

#include "IQNMemoryRC.h"
#include "QN_ColorFrame.h"

// Each property keeps the address of m_pFrameOwner and pointers to virtual accessors, so access
// through a base pointer reaches the overrides of a derived drawer.
CQN_ColorFrameGUIBase::CQN_ColorFrameGUIBase()
    : FrameMargins(&m_pFrameOwner, &CQN_ColorFrameGUIBase::getFrameMargins, &CQN_ColorFrameGUIBase::setFrameMargins),
      GenericOptions(&m_pFrameOwner, &CQN_ColorFrameGUIBase::getGenericOptions,
                     &CQN_ColorFrameGUIBase::setGenericOptions),
      Font(&m_pFrameOwner, &CQN_ColorFrameGUIBase::getFont, &CQN_ColorFrameGUIBase::setFont),
      CaptionHeight(&m_pFrameOwner, &CQN_ColorFrameGUIBase::getCaptionHeight,
                    &CQN_ColorFrameGUIBase::setCaptionHeight),
      TransparentColor(&m_pFrameOwner, &CQN_ColorFrameGUIBase::getTransparentColor,
                       &CQN_ColorFrameGUIBase::setTransparentColor)
{
    // The position in this table is the colour index, so the order must match the index constants.
    // System colours are read once, here; a later change of the system's colours does not reach an
    // existing drawer.
    const COLORREF defaults[ColorCount] = {RGB(0, 0, 0),
                                           RGB(128, 128, 128),
                                           RGB(192, 192, 192),
                                           RGB(255, 255, 255),
                                           RGB(1, 1, 1),
                                           ::GetSysColor(COLOR_BTNFACE),
                                           ::GetSysColor(COLOR_3DLIGHT),
                                           ::GetSysColor(COLOR_BTNHIGHLIGHT),
                                           ::GetSysColor(COLOR_BTNSHADOW),
                                           ::GetSysColor(COLOR_3DDKSHADOW),
                                           RGB(0, 0, 0),
                                           RGB(255, 255, 255),
                                           RGB(0, 0, 0)};
    for (int i = 0; i < ColorCount; ++i)
        m_colors[i] = OpaqueColor(defaults[i]);
    // The properties lead nowhere until this is set, which is why it comes after the members are
    // ready.
    m_pFrameOwner = this;
}

// The derived drawer is gone by now: its accessors must not be reached through the properties.
CQN_ColorFrameGUIBase::~CQN_ColorFrameGUIBase()
{
    m_pFrameOwner = nullptr;
}

RGBAColor<short> CQN_ColorFrameGUIBase::OpaqueColor(COLORREF color)
{
    // The top byte of the COLORREF is dropped and the colour is made fully opaque.
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}

RGBAColor<short> CQN_ColorFrameGUIBase::GetColor(int index) const
{
    // An index outside the table answers opaque black, whereas SetColor ignores such an index.
    return index >= 0 && index < ColorCount ? m_colors[index] : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_ColorFrameGUIBase::SetColor(int index, RGBAColor<short> color)
{
    if (index >= 0 && index < ColorCount)
        m_colors[index] = color;
}

int CQN_ColorFrameGUIBase::SetDIB(int, CQN_DIB*, const CRect*, CQN_ControlBase*)
{
    // A plain drawer takes no picture, so it reports failure for all arguments.
    return 0;
}

CQNRect<int> CQN_ColorFrameGUIBase::getFrameMargins()
{
    return m_rcMargins;
}

void CQN_ColorFrameGUIBase::setFrameMargins(CQNRect<int> margins)
{
    m_rcMargins = margins;
}

int CQN_ColorFrameGUIBase::getCaptionHeight()
{
    // With a height of 0 the panel's caption click test fails for points inside it.
    return 0;
}

void CQN_ColorFrameGUIBase::setCaptionHeight(int) {}

SmartPointer<LOGFONTA> CQN_ColorFrameGUIBase::getFont()
{
    return SmartPointer<LOGFONTA>();
}

void CQN_ColorFrameGUIBase::setFont(SmartPointer<LOGFONTA>) {}

SmartPointer<tagsQNGUIGenericOptions> CQN_ColorFrameGUIBase::getGenericOptions()
{
    // The null answer makes the panel's SetGenericOffset return before it changes anything.
    return SmartPointer<tagsQNGUIGenericOptions>();
}

void CQN_ColorFrameGUIBase::setGenericOptions(SmartPointer<tagsQNGUIGenericOptions>) {}

RGBAColor<short> CQN_ColorFrameGUIBase::getTransparentColor()
{
    return RGBAColor<short>(0, 0, 0, 0);
}

void CQN_ColorFrameGUIBase::setTransparentColor(RGBAColor<short>) {}

void CQN_ColorFrameGUIBase::InvalidateVisualRepresentation(CQN_ControlBase*)
{
    m_bValid = false;
}

bool CQN_ColorFrameGUIBase::getIsVisualRepresentationValid()
{
    return m_bValid;
}

void CQN_ColorFrameGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    // The four states look alike: a disabled panel is drawn exactly like an enabled one.
    Draw(rc, control);
}

void CQN_ColorFrameGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    Draw(rc, control);
}

void CQN_ColorFrameGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    Draw(rc, control);
}

void CQN_ColorFrameGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    Draw(rc, control);
}

unsigned char CQN_ColorFrameGUIBase::getAlpha()
{
    return 0;
}

void CQN_ColorFrameGUIBase::setAlpha(unsigned char) {}

RGBAColor<short> CQN_ColorFrameGUIBase::getTextColor()
{
    return RGBAColor<short>(0, 0, 0, 0);
}

void CQN_ColorFrameGUIBase::setTextColor(RGBAColor<short>) {}

CQNRect<int> CQN_ColorFrameGUIBase::getTextOffset()
{
    return CQNRect<int>();
}

void CQN_ColorFrameGUIBase::setTextOffset(CQNRect<int>) {}

unsigned int CQN_ColorFrameGUIBase::getTextFormat()
{
    // SetDrawTextFormat on the panel therefore answers 0 with a plain drawer, whatever was passed.
    return 0;
}

void CQN_ColorFrameGUIBase::setTextFormat(unsigned int) {}

// The panel registers its drawer as a property listener, but a change needs no action here because
// Paint reads the panel's current values each time.
void CQN_ColorFrameGUIBase::OnPropertyChanged(CQN_Sender*, int) {}

void CQN_ColorFrameGUIBase::Draw(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    // A drawer needs the panel's flags, so any other kind of control, or a null one, draws
    // nothing.
    auto* frame = dynamic_cast<CQN_ColorFrame*>(control);
    if (!dc || !dc->GetSafeHdc() || !frame)
        return;
    const CQNSize<int> size = frame->Size.Get();
    Paint(*dc, CRect(0, 0, size.cx, size.cy), *frame);
}

void CQN_ColorFrameGUIBase::Paint(CDC& dc, const CRect& area, CQN_ColorFrame& frame)
{
    const unsigned int flags = frame.Flags.Get();
    if (flags & QNCOLF_FLG_SOLID)
        FillSolid(dc, area, ColorBackground);
    if (flags & QNCOLF_FLG_SIMPLE)
    {
        const COLORREF bar = GetColor(ColorFrame);
        const CQNRect<int> m = m_rcMargins;
        // The bars overlap at the corners, which does not show because they share one colour.
        // Margins (2, 20, 2, 2) on a 200 by 100 area give a top bar of 200 by 20, a bottom bar at
        // y 98 and side bars 2 wide. A margin of 0 gives an empty bar.
        dc.FillSolidRect(area.left, area.top, area.Width(), m.top, bar);
        dc.FillSolidRect(area.right - m.right, area.top, m.right, area.Height(), bar);
        dc.FillSolidRect(area.left, area.bottom - m.bottom, area.Width(), m.bottom, bar);
        dc.FillSolidRect(area.left, area.top, m.left, area.Height(), bar);
    }
    if (flags & QNCOLF_FLG_AS_LINE)
        DrawEtchedLine(dc, area, frame);
}

void CQN_ColorFrameGUIBase::FillSolid(CDC& dc, const CRect& area, int colorIndex) const
{
    dc.FillSolidRect(&area, GetColor(colorIndex));
}

void CQN_ColorFrameGUIBase::DrawEtchedLine(CDC& dc, const CRect& area, CQN_ColorFrame& frame) const
{
    CPoint start = area.TopLeft();
    // With a static edge both lines move one pixel up and left.
    if (frame.m_hWnd && (frame.GetExStyle() & WS_EX_STATICEDGE))
        start.Offset(-1, -1);
    const COLORREF light = GetColor(ColorLight), dark = GetColor(ColorDark);
    // The longer side gives the direction, and a square counts as vertical. An area of 2 by 50
    // gets a dark column at x 0 and a light one at x 1.
    if (area.Height() >= area.Width())
    {
        dc.FillSolidRect(start.x + 1, start.y, 1, area.Height(), light);
        dc.FillSolidRect(start.x, start.y, 1, area.Height(), dark);
    }
    else
    {
        // The light line reaches one pixel further right, under the dark line's end.
        dc.FillSolidRect(start.x + 1, start.y + 1, area.Width(), 1, light);
        // On an area of 200 by 2 the dark line covers x 0 to 199 in row 0 and the light one x 1 to
        // 200 in row 1.
        dc.FillSolidRect(start.x, start.y, area.Width(), 1, dark);
    }
}
