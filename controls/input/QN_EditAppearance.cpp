// CQN_Edit: the frame (non-client edge, owner-drawn border indent, skin picture, active frame, level
// bar), like-static mode, the colour request and its brushes, the background picture and fonts.
// Where the pieces go is computed in detail/QNEditGeometry; here they are applied and drawn.
#include <windows.h>

#include <afxwin.h>

#include "QN_Edit.h"

#include "QNControlRC.h"
#include "QNGUIUtils.h"
#include "QNLocaleSupport.h"
#include "QNValueTable.h"
#include "QN_ScrollBar.h"
#include "detail/GdiHandles.h"
#include "detail/QNEditGeometry.h"
#include "detail/QNNumberFormat.h"

using namespace qngui::input::detail;

namespace
{
// A rectangle here holds four side widths, so (0, 2, 0, 0) has to count as set. IsRectEmpty would
// call it empty because its width is 0.
bool IsAllZero(const CRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// The mask wraps and does not clamp: 256 becomes 0 and -1 becomes 255. Alpha is dropped and the
// top byte is 0, so the result can never equal CLR_INVALID; a colour set this way always counts as
// a real one.
COLORREF ToColorRef(const RGBAColor<short>& color)
{
    return RGB(color.r & 0xFF, color.g & 0xFF, color.b & 0xFF);
}

// CLR_INVALID comes back as opaque white, so a caller can't tell an unset colour from white by
// this result.
RGBAColor<short> ToRGBA(COLORREF color)
{
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// Colours

void CQN_Edit::SetCustomColors(DWORD background, DWORD text, DWORD staticBackground, DWORD staticText)
{
    // Text and background are taken as given, and CLR_INVALID there means that CtlColor leaves
    // that colour alone. The two static colours differ: CLR_INVALID keeps the value set before.
    // Nothing is repainted here.
    m_crText = text;
    m_bCustomColors = true;
    m_crBackground = background;
    m_bCustomBackground = background != CLR_INVALID;
    if (staticBackground != CLR_INVALID)
        m_crStaticBackground = staticBackground;
    if (staticText != CLR_INVALID)
        m_crStaticText = staticText;
}

RGBAColor<short> CQN_Edit::getTextColor()
{
    return ToRGBA(m_crText);
}

void CQN_Edit::setTextColor(RGBAColor<short> color)
{
    m_crText = ToColorRef(color);
    if (m_hWnd)
        Invalidate(TRUE);
}

RGBAColor<short> CQN_Edit::getBackgroundColor()
{
    return ToRGBA(m_crBackground);
}

void CQN_Edit::setBackgroundColor(RGBAColor<short> color)
{
    m_crBackground = ToColorRef(color);
    if (m_hWnd)
        Invalidate(TRUE);
}

void CQN_Edit::ReplaceHatchBrush(CBrush& brush, COLORREF& brushColor, COLORREF color)
{
    // A cross hatch in the DC's background colour paints one plain colour. Made again only when
    // the colour changed: the request comes with every paint.
    if (brush.GetSafeHandle() && brushColor == color)
        return;
    // The wrapper must be empty before a new handle is attached to it, so the old brush goes
    // first.
    brush.DeleteObject();
    brush.CreateHatchBrush(HS_CROSS, color);
    brushColor = color;
}

// Chooses the colours and brush for one paint, in this order: like-static colours, plain
// background, picture pattern. The brushes stay owned by the members, so the receiver must not
// delete the returned handle. The result is null when the chosen brush doesn't exist.
HBRUSH CQN_Edit::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    if (m_bCustomColors && m_crText != CLR_INVALID)
        pDC->SetTextColor(m_crText);
    // A like-static field keeps its label colours until it gets the focus; a read-only one keeps
    // them even then.
    if (m_bLikeStatic && (m_dwFocused == 0 || (GetStyle() & ES_READONLY) != 0))
    {
        // This replaces the custom text colour set above. If only the static text colour is set,
        // the code goes on to the normal background with this text colour still in the DC.
        if (m_crStaticText != CLR_INVALID)
            pDC->SetTextColor(m_crStaticText);
        if (m_crStaticBackground != CLR_INVALID)
        {
            pDC->SetBkColor(m_crStaticBackground);
            ReplaceHatchBrush(m_brStatic, m_crStaticBrush, m_crStaticBackground);
            return static_cast<HBRUSH>(m_brStatic.GetSafeHandle());
        }
    }
    if (m_crBackground != CLR_INVALID)
    {
        // A hatch brush leaves the gaps between its lines to the DC's background colour, so both
        // must be given the same colour to paint an even field.
        pDC->SetBkColor(m_crBackground);
        ReplaceHatchBrush(m_brBackground, m_crBackgroundBrush, m_crBackground);
    }
    if (m_dibBackground.IsEmpty())
        return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
    // In opaque mode each character cell is filled with the background colour and hides the
    // picture behind the text. That is kept only when there is a background brush and the flag
    // does not ask otherwise.
    if (!m_brBackground.GetSafeHandle() || (m_dwExtendedFlags & QNE_XFLG_FIXSMEAREDCHARS) != 0)
        pDC->SetBkMode(TRANSPARENT);
    // The pattern stands for what can be seen of the field: made again when that changed.
    if (m_bmPattern.GetSafeHandle() && m_rcPattern != PatternArea())
        m_bmPattern.DeleteObject();
    // A missing bitmap is enough to have the brush made again. That is why SetDIB and OnSize
    // delete only the bitmap and leave the old brush to this step.
    if (!m_bmPattern.GetSafeHandle() || !m_brPattern.GetSafeHandle())
    {
        m_brPattern.DeleteObject();
        if (const HBRUSH pattern = CreateBkgPatternBrush())
            m_brPattern.Attach(pattern);
    }
    return static_cast<HBRUSH>(m_brPattern.GetSafeHandle());
}

// Makes the pattern bitmap if there is none and wraps it in a new brush. The caller owns the
// returned handle; CtlColor attaches it to m_brPattern.
HBRUSH CQN_Edit::CreateBkgPatternBrush()
{
    if (!m_hWnd)
        return nullptr;
    if (!m_bmPattern.GetSafeHandle())
    {
        // A field far larger than what shows of it gets a pattern of the part that shows, laid so
        // that its tiling from the client area's corner puts each pixel of that part in its place.
        CRect client;
        GetClientRect(&client);
        const CRect area = PatternArea();
        BITMAPINFO info = {};
        info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(area.Width(), area.Height(), true);
        void* bits = nullptr;
        HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!section)
            return nullptr;
        m_bmPattern.Attach(section);
        // Remembered so that CtlColor can see when another part of the field has come into view.
        m_rcPattern = area;
        qnlibs::graphics::detail::CMemoryDC memory(nullptr);
        if (memory)
        {
            CDC* dc = CDC::FromHandle(memory.get());
            CSelectObject select(*dc, &m_bmPattern);
            // Example: with area.left 250 and a width of 100, wrapX is 50 and the offsets are -200
            // and -300. Client column 250 lands on 50 through the first, column 320 on 20 through
            // the second, which is where tiling from column 0 looks for them. The vertical
            // direction works the same way, so up to four copies are drawn.
            const int wrapX = area.left % area.Width(), wrapY = area.top % area.Height();
            for (const int dx : {wrapX - area.left, wrapX - area.left - area.Width()})
                for (const int dy : {wrapY - area.top, wrapY - area.top - area.Height()})
                {
                    // The picture is stretched over the whole client area and then shifted, so its
                    // scale does not depend on how much of the field shows.
                    CRect at = client;
                    at.OffsetRect(dx, dy);
                    // Copies that miss the bitmap are skipped. If all of a 100 wide client area
                    // shows, the copy moved by -100 ends at 0 and adds nothing.
                    if (at.right > 0 && at.bottom > 0 && at.left < area.Width() && at.top < area.Height())
                        DrawBkgDIBForBkgBrush(dc, at);
                }
        }
    }
    CBrush brush;
    if (!brush.CreatePatternBrush(&m_bmPattern))
        return nullptr;
    // Detached so that the local object does not delete the brush on return.
    return static_cast<HBRUSH>(brush.Detach());
}

// Never returns an empty area: the width and height are used as divisors and as the bitmap's size,
// so a hidden field gets a single pixel.
CRect CQN_Edit::PatternArea() const
{
    const CRect shown = CQNControlRC::VisibleClientArea(m_hWnd);
    return shown.IsRectEmpty() ? CRect(0, 0, 1, 1) : shown;
}

// Stretches the picture without its borders over the rectangle. It returns false, with nothing
// drawn, if there is no picture or no DC.
bool CQN_Edit::DrawBkgDIBForBkgBrush(CDC* dc, const CRect& rect)
{
    if (m_dibBackground.IsEmpty() || !dc)
        return false;
    const CRect& borders = m_stBackgroundOptions.borders;
    const int width = m_dibBackground.GetWidth() - borders.left - borders.right;
    const int height = m_dibBackground.GetHeight() - borders.top - borders.bottom;
    // Source rows count from the bottom in a bottom-up picture.
    const bool bottomUp = m_dibBackground.GetBitmapInfo()->bmiHeader.biHeight > 0;
    // For a picture 20 high with borders of 3 at the top and 5 at the bottom, the middle is 12
    // rows. It starts at row 5 when counted from the bottom and at row 3 when counted from the
    // top.
    const int sourceY = bottomUp ? borders.bottom : borders.top;
    m_dibBackground.Draw(dc, rect.left, rect.top, rect.Width(), rect.Height(), borders.left, sourceY, width, height,
                         SRCCOPY, 255);
    return true;
}

/////////////////////////////////////////////////////////////////////////////
// Frame geometry

void CQN_Edit::FrameChange(bool activate)
{
    // SWP_FRAMECHANGED makes Windows ask for the client area again although size and place stay
    // the same, which brings the current indents into OnNcCalcSize.
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
}

void CQN_Edit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // On entry rgrc[0] is the proposed window rectangle, and the base class turns it into the
    // client rectangle, so the window must be saved first.
    const CRect window(lpncsp->rgrc[0]);
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect client(lpncsp->rgrc[0]);
    // Skinned bars take the bottom and right of the window; the text area ends where they start. Their
    // moves tell their listeners, which may be the host's.
    CRect rest = window;
    const LifeWatch watch(*this);
    if ((m_pScrollBarH || m_pScrollBarV) && CQN_ScrollBar::PlaceScrollBars(m_pScrollBarH, m_pScrollBarV, &rest))
    {
        client.right = rest.right;
        client.bottom = rest.bottom;
    }
    // A listener may have ended this object while the bars moved, so the watch is asked before any
    // member is used again.
    if (!watch.GoesOn())
        return;
    if (!IsAllZero(m_rcNonClientEdge))
        client = Shrink(client, m_rcNonClientEdge);
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0)
        client = Shrink(client, m_rcBorderIndent);
    lpncsp->rgrc[0] = client;
    // Kept for painting: OnNcPaint cuts the client area out with it, and DrawLevelDisplay places
    // its band by it.
    m_rcFrameOffset = FrameOffset(window, client);
}

void CQN_Edit::SetFrameOffset(long left, long top, long right, long bottom)
{
    m_rcFrameOffset.SetRect(left, top, right, bottom);
}

CRect CQN_Edit::SetNonClientEdge(const CRect& edge)
{
    const CRect previous = m_rcNonClientEdge;
    m_rcNonClientEdge = edge;
    if (m_hWnd)
    {
        const DWORD edges = WS_EX_CLIENTEDGE | 0x00800000; // the client edge and the thin border
        // ModifyStyleEx already brings a frame change when it removes a style bit, so FrameChange
        // is needed only when no bit was set and the edge differs.
        if ((GetExStyle() & edges) != 0)
            ModifyStyleEx(edges, 0, SWP_FRAMECHANGED);
        else if (previous != edge)
            FrameChange();
    }
    return previous;
}

void CQN_Edit::ApplyBorderIndentToWindow(const CRect& oldIndent)
{
    if (!m_hWnd)
        return;
    // The window keeps its size in this mode, and the client area gives up the room for the indent
    // in OnNcCalcSize.
    if ((m_dwExtendedFlags & QNE_XFLG_NOBORDERRESIZE) != 0)
    {
        FrameChange();
        return;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(&placement))
        return;
    // Both indents are passed so that the window changes by their difference; repeated calls must
    // not add the full indent each time.
    const CRect grown = GrowByIndentChange(CRect(placement.rcNormalPosition), oldIndent, m_rcBorderIndent);
    SetWindowPos(nullptr, grown.left, grown.top, grown.Width(), grown.Height(),
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQN_Edit::SetBorderIndent(CRect& indent)
{
    const CRect old = m_rcBorderIndent;
    m_rcBorderIndent = indent;
    // Without the owner-drawn flag the indent is only stored; OnNcCalcSize ignores it until the
    // flag is set.
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0)
        ApplyBorderIndentToWindow(old);
}

void CQN_Edit::SetActiveBorder(CRect indent, CSize corner, WORD width, DWORD color)
{
    // The look of the frame is stored before SetBorderIndent, because that call can cause a
    // repaint that already uses it.
    m_szActiveCorner = corner;
    m_wActiveWidth = width;
    m_crActive = color;
    SetBorderIndent(indent);
}

void CQN_Edit::SetActiveBorder(UINT indent, UINT corner, WORD width, DWORD color)
{
    const int i = static_cast<int>(indent);
    const int c = static_cast<int>(corner);
    SetActiveBorder(CRect(i, i, i, i), CSize(c, c), width, color);
}

void CQN_Edit::SetActive(BOOL active)
{
    const DWORD before = m_dwRuntime;
    if (active)
        m_dwRuntime |= QNE_RUNTIME_HAS_ACTIVEFRAME;
    else
        m_dwRuntime &= ~QNE_RUNTIME_HAS_ACTIVEFRAME;
    if (before != m_dwRuntime)
        FrameChange();
}

// Turns the edit frame of a like-static field on while the mouse is over it or it has the focus.
// The mouse bit and m_dwFocused must be up to date before the call. The frame is recalculated only
// when the state flips.
void CQN_Edit::RefreshBorder()
{
    if (!m_bLikeStatic)
        return;
    const bool wanted = (m_dwRuntime & QNE_RUNTIME_MOUSE_ON_EDIT) != 0 || m_dwFocused != 0;
    const bool shown = (m_dwRuntime & QNE_RUNTIME_HAS_EDITFRAME) != 0;
    if (wanted == shown)
        return;
    if (wanted)
        m_dwRuntime |= QNE_RUNTIME_HAS_EDITFRAME;
    else
        m_dwRuntime &= ~QNE_RUNTIME_HAS_EDITFRAME;
    FrameChange();
}

// Takes the rectangle without the border indent and adds the indent to it, as GetOriginalRect
// takes it off. That method answers in screen coordinates, however, while a child window is placed
// in its parent's, so its result needs converting before it is used here.
void CQN_Edit::SetOriginalPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_hWnd)
        return;
    CRect area(x, y, x + cx, y + cy);
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0 && (m_dwExtendedFlags & QNE_XFLG_NOBORDERRESIZE) == 0)
        area = GrowByIndentChange(area, CRect(0, 0, 0, 0), m_rcBorderIndent);
    SetWindowPos(insertAfter, area.left, area.top, area.Width(), area.Height(), flags);
}

void CQN_Edit::GetOriginalRect(RECT* rect) const
{
    if (!rect || !m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0 && (m_dwExtendedFlags & QNE_XFLG_NOBORDERRESIZE) == 0)
        window = Shrink(window, m_rcBorderIndent);
    *rect = window;
}

/////////////////////////////////////////////////////////////////////////////
// Frame painting

void CQN_Edit::OnNcPaint()
{
    // A like-static field at rest looks like a label: its frame band takes the colour its client
    // area shows, so that a frame drawn before does not stay on the screen.
    const bool restingLikeStatic = m_bLikeStatic && (m_dwRuntime & QNE_RUNTIME_HAS_EDITFRAME) == 0;
    // Windows draws the frame itself only if the border is not owner-drawn, the field is not a
    // resting like-static one, and there is no picture or no frame band to show it in.
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) == 0 && !restingLikeStatic &&
        (m_dibBackground.IsEmpty() || IsAllZero(m_rcFrameOffset)))
    {
        CEdit::OnNcPaint();
        return;
    }
    CWindowDC dc(this);
    if (!dc.GetSafeHdc())
        return;
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    dc.IntersectClipRect(&window);
    // Clipping out the client area lets the fill and the picture below cover the whole window
    // rectangle without painting over the text.
    dc.ExcludeClipRect(Shrink(window, m_rcFrameOffset));
    if (restingLikeStatic && m_crStaticBackground != CLR_INVALID)
        dc.FillSolidRect(&window, m_crStaticBackground);
    // An owner-drawn field at rest still comes here, so its active frame and level bar are drawn
    // over the fill. The skin picture stays away because its runtime bit is off.
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0 || !restingLikeStatic)
        DrawBorder(&dc, window);
    dc.SelectClipRgn(nullptr);
}

void CQN_Edit::DrawPic(CDC* /*dc*/) {}

// Draws from back to front: the picture covers the whole rectangle, so the active frame and the
// level bar have to follow it.
void CQN_Edit::DrawBorder(CDC* dc, const CRect& rect)
{
    const CRect all(0, 0, rect.Width(), rect.Height());
    if ((m_dwRuntime & QNE_RUNTIME_HAS_EDITFRAME) != 0)
        DrawBkgDIB(dc, all, CRect(0, 0, 0, 0));
    if ((m_dwRuntime & QNE_RUNTIME_HAS_ACTIVEFRAME) != 0)
        DrawActiveFrame(dc, all, m_wActiveWidth, m_szActiveCorner, m_crActive);
    if ((m_dwFlags & QNE_LEVELDISPLAY) != 0)
        DrawLevelDisplay(dc, rect);
}

bool CQN_Edit::DrawBkgDIB(CDC* dc, const CRect& destination, const CRect& inset)
{
    if (m_dibBackground.IsEmpty() || !dc)
        return false;
    const CRect source(inset.left, inset.top, m_dibBackground.GetWidth() - inset.right,
                       m_dibBackground.GetHeight() - inset.bottom);
    const tagsQNGUIGenericOptions& options = m_stBackgroundOptions;
    CRect edgeModes(options.left, options.top, options.right, options.bottom);
    // The four edge values are passed on only if at least one is set; otherwise DrawGeneric gets a
    // null pointer.
    m_dibBackground.DrawGeneric(dc, destination, source, CRect(options.borders), options.center,
                                IsAllZero(edgeModes) ? nullptr : &edgeModes, nullptr, CLR_INVALID);
    return true;
}

void CQN_Edit::DrawActiveFrame(CDC* dc, const CRect& rect, int width, const CSize& corner, COLORREF color)
{
    if (!dc)
        return;
    for (const CRect& bar : ActiveFrameBars(rect, width, corner))
        dc->FillSolidRect(&bar, color);
}

void CQN_Edit::DrawLevelDisplay(CDC* dc, const CRect& rect)
{
    if (!dc)
        return;
    const CRect band = LevelBand(rect.Width(), rect.Height(), m_rcFrameOffset, m_wLevelOffset, m_wLevelHeight);
    double numerator = m_fLevelValue;
    double denominator = m_fLevelRange;
    // A range of 0 means that the level follows the number in the text. With a minimum of 10, a
    // maximum of 60 and the text 35, the bar gets 25 out of 50. The numerator can be negative and
    // the denominator 0, and LevelBarWidth receives them as they are.
    if (m_fLevelRange == 0.0f)
    {
        float number = 0.0f;
        ReadFloat(ReadParsedText(), number);
        numerator = static_cast<double>(number) - m_fMinimum;
        denominator = static_cast<double>(m_fMaximum) - m_fMinimum;
    }
    const int bar = LevelBarWidth(band.Width(), numerator, denominator);
    dc->FillSolidRect(&band, m_crLevelBackground);
    dc->FillSolidRect(band.left, band.top + m_wLevelOffset, bar, m_wLevelHeight, m_crLevelBar);
}

void CQN_Edit::SetLevelColors(DWORD bar, DWORD background, WORD offset, WORD height)
{
    m_crLevelBar = bar;
    m_crLevelBackground = background;
    m_wLevelOffset = offset;
    m_wLevelHeight = height;
    FrameChange();
}

void CQN_Edit::SetLevelValue(float value, float range)
{
    // A positive range is stored, 0 keeps the present one, and a negative one returns the bar to
    // the number in the text. After (30, 100), a call with (50, 0) means 50 of 100.
    if (range > 0.0f)
        m_fLevelRange = range;
    else if (range < 0.0f)
        m_fLevelRange = 0.0f;
    m_fLevelValue = value;
    if (m_bLikeStatic)
        RefreshBorder();
}

void CQN_Edit::OnPaint()
{
    // The bar can depend on the text, and a change of text repaints the client area, not the
    // frame. It is therefore drawn with each client paint too, through a window DC because the
    // band is placed in window coordinates.
    if ((m_dwFlags & QNE_LEVELDISPLAY) != 0 && m_hWnd)
    {
        CWindowDC dc(this);
        CRect window;
        GetWindowRect(&window);
        window.OffsetRect(-window.left, -window.top);
        DrawLevelDisplay(&dc, window);
    }
    // The edit control must still get the message: drawing through a window DC does not validate
    // the update region, and WM_PAINT would keep coming.
    Default();
}

BOOL CQN_Edit::OnEraseBkgnd(CDC* pDC)
{
    const BOOL result = CEdit::OnEraseBkgnd(pDC);
    if ((m_dwFlags & QNE_ERASE_BKGND) != 0 && m_crBackground != CLR_INVALID && pDC)
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, m_crBackground);
    }
    return result;
}

/////////////////////////////////////////////////////////////////////////////
// Size, position, picture and fonts

void CQN_Edit::RefreshCachedRects()
{
    if (!m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    // A rectangle is passed as two points, taking it from screen to parent coordinates. Without a
    // parent it stays in screen coordinates.
    if (const HWND parent = ::GetParent(m_hWnd))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    m_ptCachedPosition = window.TopLeft();
    m_rcCachedSize.SetRect(0, 0, window.Width(), window.Height());
}

void CQN_Edit::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    if (m_bmPattern.GetSafeHandle())
    {
        // The pattern was stretched for the old client size. With the bitmap gone, the next
        // CtlColor builds both bitmap and brush again.
        m_bmPattern.DeleteObject();
        FrameChange();
        Invalidate(TRUE);
    }
    RefreshCachedRects();
}

void CQN_Edit::OnMove(int x, int y)
{
    CEdit::OnMove(x, y);
    // The bitmap is kept here, since a move need not change which part shows; CtlColor compares
    // the areas and replaces it if they differ.
    if (m_bmPattern.GetSafeHandle())
    {
        FrameChange();
        Invalidate(TRUE);
    }
    RefreshCachedRects();
}

int CQN_Edit::SetDIB(int state, CQN_DIB* picture, const CRect* placement, const tagsQNGUIGenericOptions* options)
{
    if (!picture || picture->IsEmpty())
        return 0;
    CRect source(0, 0, picture->GetWidth(), picture->GetHeight());
    if (!CQNGUIUtils::SafeSetPlacement(source, picture, placement))
        return 0;
    // The options are taken over before the state is looked at, so a call with a state other than
    // 1 still changes them although it returns 0.
    if (options)
        m_stBackgroundOptions = *options;
    if (state != 1)
        return 0;
    // Built in a local first, so that a failure leaves the previous picture in place.
    CQN_DIB copy;
    if (!copy.Create(picture, &source))
        return 0;
    m_dibBackground = copy;
    // The pattern behind the background brush shows the old picture.
    m_bmPattern.DeleteObject();
    // The picture's size is given to the whole window, frame included, not to the client area.
    if ((m_dwFlags & QNE_BITMAPSIZE) != 0 && m_hWnd)
        SetWindowPos(nullptr, 0, 0, m_dibBackground.GetWidth(), m_dibBackground.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

void CQN_Edit::SetFontIndirect(LOGFONTA* font)
{
    if (!font)
        return;
    // The adjustment works on a copy and leaves the caller's structure as it was.
    LOGFONTA adjusted = *font;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &adjusted, 1, 0, 0);
    // The new font is in the window before the old one goes.
    CFont created;
    if (!created.CreateFontIndirect(&adjusted))
        return;
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(created.GetSafeHandle()), TRUE);
    m_font.DeleteObject();
    // WM_SETFONT does not hand over ownership, so the member must keep the font alive while the
    // window uses it. Detaching stops the local object from deleting it.
    m_font.Attach(created.Detach());
}

bool CQN_Edit::SetDefaultGUIFont()
{
    HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    // A stock font needs no deleting, so it is not put into m_font, and a font already held there
    // stays.
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(stock), TRUE);
    return stock != nullptr;
}

// The next CtlColor makes the brushes and the pattern again on demand, but not the font: after
// this call the window must not go on using the one from m_font.
void CQN_Edit::ReleaseGDIResources()
{
    m_brBackground.DeleteObject();
    m_crBackgroundBrush = CLR_INVALID;
    m_brStatic.DeleteObject();
    m_crStaticBrush = CLR_INVALID;
    m_brPattern.DeleteObject();
    m_bmPattern.DeleteObject();
    m_font.DeleteObject();
}
