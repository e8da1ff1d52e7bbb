/*
 * Runs a panel window that paints a frame around or behind other dialog controls and leaves the
 * drawing to an exchangeable drawer object. CreateDefaultFrame builds the window from a record:
 * Init stores the flags and makes the drawer, the setters then fill that drawer, and
 * OnControlInitialized sizes the buffer and asks for a paint. WM_PAINT and WM_PRINTCLIENT meet in
 * PaintTo, which narrows the clip region; DrawFrame then lets the drawer paint and copies the
 * result through that clip. Flags and Size stay in the panel and are read afresh at each paint,
 * while colours, margins and text settings live in the drawer and go with it.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorFrame.h"

#include <cstring>
#include <new>
#include <string>

#include "QNControlCreation.h"
#include "QNDialogSupport.h"
#include "QN_ColorFrameExtended.h"
#include "QN_ColorFrameGUIBase.h"
#include "QN_DIB.h"
#include "detail/QNControlHooks.h"

IMPLEMENT_DYNAMIC(CQN_ColorFrame, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_ColorFrame, CQN_SimpleControl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_ColorFrame::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
    ON_MESSAGE(WM_SETTEXT, &CQN_ColorFrame::OnSetText)
END_MESSAGE_MAP()

namespace
{
CQNRect<int> ToQNRect(const RECT& r)
{
    return CQNRect<int>(r.left, r.top, r.right, r.bottom);
}

CRect ToCRect(const CQNRect<int>& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}
} // namespace

CQN_ColorFrame::CQN_ColorFrame()
{
    CQN_ColorFrameListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

CQN_ColorFrame::~CQN_ColorFrame()
{
    ReleaseDrawer();
}

void CQN_ColorFrame::CreateDrawer(int flags)
{
    // The old drawer goes first, so when the allocation below is refused or fails the panel is
    // left without one; the setters and the paint path test for that.
    ReleaseDrawer();
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return;
    if (flags & QNCOLF_FLG_EXTENDEDDESIGN)
        m_pDrawer.reset(new (std::nothrow) CQN_ColorFrameExtended());
    else
        m_pDrawer.reset(new (std::nothrow) CQN_ColorFrameGUIBase());
    // The accumulator gets a raw pointer while m_pDrawer keeps the ownership, so ReleaseDrawer
    // must unregister the drawer before deleting it.
    if (m_pDrawer)
        CQNPropertyChangedListenerAccu::registerListener(m_pDrawer.get(), 0);
}

void CQN_ColorFrame::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    CQNPropertyChangedListenerAccu::unregisterListener(m_pDrawer.get());
    m_pDrawer.reset();
}

unsigned int CQN_ColorFrame::GetFrameFlags()
{
    return Flags.Get();
}

unsigned int CQN_ColorFrame::SetFrameFlags(long flags)
{
    const unsigned int old = Flags.Get();
    Flags = static_cast<unsigned int>(flags);
    return old;
}

int CQN_ColorFrame::CreateDefaultFrame(CWnd* parent, UINT id, tagsQNCOLFInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::ColorFrame,
                             "STATIC"))
        return 0;
    // Init comes first because the drawer it makes receives all the settings that follow. On a new
    // panel without QNCOLF_OPT_INIT those setters find no drawer and change nothing.
    if (options & QNCOLF_OPT_INIT)
        Init(static_cast<int>(id), record->flags, record->picture, CRect(record->placement), 0);
    // Colours are set with redraw 0, since the one Invalidate in OnControlInitialized covers the
    // whole record.
    if (options & QNCOLF_OPT_FRAMECOLOR)
        SetFrameColor(CQN_ColorFrameGUIBase::ColorFrame, record->frameColor, 0);
    if (options & QNCOLF_OPT_BKGCOLOR)
        SetFrameColor(CQN_ColorFrameGUIBase::ColorBackground, record->backgroundColor, 0);
    if (options & QNCOLF_OPT_PREGENERIC)
        SetGenericOffset(CRect(record->genericOffset), CRect(record->placement));
    // With both generic bits set this step wins, because it replaces the options object that
    // SetGenericOffset has just edited. An all-zero source can take the picture's size here only
    // because Init has already loaded the picture.
    if (options & QNCOLF_OPT_PREGENERICSTRUCT)
        SetGenericOptions(record->genericOptions);
    if (options & QNCOLF_OPT_TEXTOFFSET)
        SetTextOffset(CRect(record->textOffset));
    if (options & QNCOLF_OPT_SETFONT)
        SetFontIndirect(&record->logFont, record->textColor);
    if (options & QNCOLF_OPT_CAPTIONHEIGHT)
        SetCaptionHeight(record->captionHeight);
    if (options & QNCOLF_OPT_DRAWTEXTFORMAT)
        SetDrawTextFormat(record->textFormat);
    if (options & QNCOLF_OPT_FRAMEMARGINS)
        SetFrameMargins(CRect(record->frameMargins));
    if ((options & QNCOLF_OPT_SETTEXT) && m_pDrawer)
    {
        // The record may come from a file: its text is read up to its own size only.
        const CString text(std::string(record->text, strnlen(record->text, sizeof(record->text))).c_str());
        // The text's listeners may be the host's: a frame its host took away meanwhile was not made.
        const LifeWatch watch(*this);
        // Either of the two text calls can end the panel's life, so the watch is asked after each
        // one, before another member is touched.
        setInternText(text);
        if (!watch.GoesOn())
            return 0;
        if (m_hWnd)
        {
            SetWindowText(text);
            if (!watch.GoesOn())
                return 0;
        }
    }
    if (options & QNCOLF_OPT_TRANSPARENCY)
        SetTransparentColor(record->transparentColor);
    SetNotifyCtrlID(static_cast<int>(id));
    // This has to be last: DrawFrame draws nothing until IsInitialized is set, and the repaint
    // asked for here must show the finished settings.
    OnControlInitialized();
    return 1;
}

void CQN_ColorFrame::Init(int /*reserved*/, DWORD flags, CQN_DIB* picture, CRect placement, int /*reserved2*/)
{
    Flags = static_cast<unsigned int>(flags);
    CreateDrawer(static_cast<int>(flags));
    // An empty placement or a missing picture leaves the extended drawer without a picture; it
    // then fills a solid panel with its background colour.
    if (m_pDrawer && (flags & QNCOLF_FLG_EXTENDEDDESIGN) && picture && !placement.IsRectEmpty())
        m_pDrawer->SetDIB(0, picture, &placement, this);
}

void CQN_ColorFrame::SetFrameColor(int index, COLORREF color, int redraw)
{
    if (!m_pDrawer || index < 0 || index >= CQN_ColorFrameGUIBase::ColorCount)
        return;
    m_pDrawer->SetColor(index, CQN_ColorFrameGUIBase::OpaqueColor(color));
    if (redraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQN_ColorFrame::SetFrameColors(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    // Only the first five entries of the colour table change, and nothing is repainted; a visible
    // panel needs an Invalidate from the caller.
    const COLORREF colors[] = {c0, c1, c2, c3, c4};
    for (int i = 0; i < 5; ++i)
        SetFrameColor(i, colors[i], 0);
}

CRect CQN_ColorFrame::SetFrameMargins(const CRect& margins)
{
    if (!m_pDrawer)
        return CRect(0, 0, 0, 0);
    m_pDrawer->FrameMargins = ToQNRect(margins);
    // The value is read back through the property, so the caller sees what the drawer's getter
    // reports and not merely its own argument.
    return ToCRect(m_pDrawer->FrameMargins.Get());
}

CRect CQN_ColorFrame::SetTextOffset(const CRect& offset)
{
    if (!m_pDrawer)
        return CRect(0, 0, 0, 0);
    m_pDrawer->TextOffset = ToQNRect(offset);
    return ToCRect(m_pDrawer->TextOffset.Get());
}

UINT CQN_ColorFrame::SetDrawTextFormat(UINT format)
{
    if (!m_pDrawer)
        return 0;
    m_pDrawer->TextFormat = format;
    return m_pDrawer->TextFormat.Get();
}

void CQN_ColorFrame::SetCaptionHeight(int height)
{
    if (m_pDrawer)
        m_pDrawer->CaptionHeight = height;
}

void CQN_ColorFrame::SetFontIndirect(LOGFONTA* font, COLORREF textColor)
{
    if (!font || !m_pDrawer)
        return;
    // The drawer gets its own copy, so the caller's structure may go out of scope. If the
    // allocation fails the old font stays, but the text colour below is still applied.
    SmartPointer<LOGFONTA> copy(new (std::nothrow) LOGFONTA(*font));
    if (copy)
        m_pDrawer->Font = copy;
    if (textColor != 0xFFFFFFFF)
        m_pDrawer->TextColor = CQN_ColorFrameGUIBase::OpaqueColor(textColor);
}

void CQN_ColorFrame::SetTransparentColor(COLORREF color)
{
    if (m_pDrawer)
        m_pDrawer->TransparentColor = CQN_ColorFrameGUIBase::OpaqueColor(color);
}

void CQN_ColorFrame::SetGenericOptions(const tagsQNGUIGenericOptions& options)
{
    if (!m_pDrawer)
        return;
    SmartPointer<tagsQNGUIGenericOptions> copy(new (std::nothrow) tagsQNGUIGenericOptions(options));
    if (copy)
        m_pDrawer->GenericOptions = copy;
}

void CQN_ColorFrame::SetGenericOffset(CRect border, CRect placement)
{
    if (!m_pDrawer)
        return;
    // This pointer shares the drawer's own options object, so the assignments below act on the
    // drawer directly. A plain drawer answers null and is left alone.
    const SmartPointer<tagsQNGUIGenericOptions> options = m_pDrawer->GenericOptions.Get();
    if (!options)
        return;
    options->borders = border;
    // The source starts at 0, 0 because the drawer holds only the cut-out piece of the picture. A
    // placement of (100, 50, 140, 70) gives the source (0, 0, 40, 20).
    options->source = RECT{0, 0, placement.Width(), placement.Height()};
    options->ROP = SRCCOPY;
    options->center = 1;
    options->left = options->top = options->right = options->bottom = 1;
    // Editing in place bypasses setGenericOptions, so the drawer has to be told here that its
    // settings changed.
    m_pDrawer->InvalidateVisualRepresentation(this);
}

// ---------------------------------------------------------------------------------------------
// Registered areas

int CQN_ColorFrame::RegisterControl(CWnd* window, CRect* grow, int keepAbove)
{
    if (!window || !window->m_hWnd)
        return -1;
    // Only the handle is stored; the empty rectangle is not used, since the window's position is
    // looked up at each paint and may change freely. Registering a window twice adds two entries.
    m_areas.push_back({window->m_hWnd, CRect(0, 0, 0, 0), grow ? *grow : CRect(0, 0, 0, 0)});
    if (keepAbove && m_hWnd)
    {
        // The first call puts the window directly behind the panel, the second puts the panel
        // directly behind the window. The panel thus keeps its place among its siblings; the
        // second call alone would move it to wherever the window was.
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        ::SetWindowPos(window->m_hWnd, m_hWnd, 0, 0, 0, 0, keep);
        ::SetWindowPos(m_hWnd, window->m_hWnd, 0, 0, 0, 0, keep);
    }
    return GetRegionCount();
}

int CQN_ColorFrame::RegisterWindowRegion(CWnd* window, CRect* grow)
{
    if (!window || !window->m_hWnd)
        return -1;
    // This is a snapshot taken now: if the window moves later, the spared area stays where it was.
    CRect rect;
    ::GetWindowRect(window->m_hWnd, &rect);
    if (m_hWnd)
        ScreenToClient(&rect);
    m_areas.push_back({nullptr, rect, grow ? *grow : CRect(0, 0, 0, 0)});
    return GetRegionCount();
}

int CQN_ColorFrame::RegisterWindowRegion(CRect* rect, CRect* grow)
{
    if (!rect)
        return -1;
    // A copy is mapped, so the caller's rectangle keeps its parent coordinates. The count of 2
    // makes MapWindowPoints treat the rectangle as its two corner points.
    CRect area = *rect;
    const HWND parent = GetParentHwnd();
    if (m_hWnd && parent && ::IsWindow(parent))
        ::MapWindowPoints(parent, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    m_areas.push_back({nullptr, area, grow ? *grow : CRect(0, 0, 0, 0)});
    return GetRegionCount();
}

void CQN_ColorFrame::DisposeRegions()
{
    m_areas.clear();
}

void CQN_ColorFrame::ProtectControlsInRegion(CRgn* region)
{
    if (!region || !region->GetSafeHandle())
        return;
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
    {
        CRect area = it->rect;
        if (it->window)
        {
            // A window the host destroyed without DisposeRegions is skipped, as is a hidden one.
            if (!::IsWindow(it->window) || !::IsWindowVisible(it->window))
                continue;
            CRect windowRect;
            ::GetWindowRect(it->window, &windowRect);
            area = windowRect;
            // A shaped window is spared by the bounding box of its region, not by its exact
            // outline. GetWindowRgn answers ERROR when the window has no region, and then the full
            // window rectangle stands.
            CRgn shape;
            if (shape.CreateRectRgn(0, 0, 0, 0) &&
                ::GetWindowRgn(it->window, static_cast<HRGN>(shape.GetSafeHandle())) != ERROR)
            {
                shape.GetRgnBox(&area);
                // Region coordinates count from the window's own top left corner, so they are
                // moved to screen coordinates before the conversion below.
                area.OffsetRect(windowRect.TopLeft());
            }
            if (m_hWnd)
                ScreenToClient(&area);
        }
        // The values are added with their signs, so enlarging takes negative left and top values:
        // (10, 10, 50, 30) with a grow of (-2, -2, 2, 2) becomes (8, 8, 52, 32).
        area.left += it->grow.left;
        area.top += it->grow.top;
        area.right += it->grow.right;
        area.bottom += it->grow.bottom;
        CRgn cut;
        if (cut.CreateRectRgnIndirect(&area))
            region->CombineRgn(region, &cut, RGN_DIFF);
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_ColorFrame::OnControlInitialized()
{
    CQN_SimpleControl::OnControlInitialized();
    m_MemoryRC.Size = Size.Get();
    // Paints that came before (a text set while the record was applied) drew nothing.
    if (m_hWnd)
        Invalidate(TRUE);
}

void CQN_ColorFrame::DrawFrame(CDC* dc)
{
    if (!dc || !m_pDrawer || !IsInitialized.Get())
        return;
    // Drawn whole at every paint: the context only has to cover what can be seen of the frame.
    m_MemoryRC.SetVisibleArea(m_hWnd, dc);
    m_MemoryRC.BeginDrawing(dc);
    const CQNSize<int> size = Size.Get();
    const CRect whole(0, 0, size.cx, size.cy);
    // The drawers paint only what their flags name: what they leave must not keep an earlier
    // drawing (a caption that changed), so every paint starts from the fresh, black buffer.
    if (CDC* buffer = m_MemoryRC.IsBuffered() ? m_MemoryRC.GetDC() : nullptr)
        buffer->FillSolidRect(&whole, RGB(0, 0, 0));
    if (State.Get() & QNSTATE_ENABLED)
        m_pDrawer->DrawStandard(&m_MemoryRC, this);
    else
        m_pDrawer->DrawDisabled(&m_MemoryRC, this);
    m_MemoryRC.EndDrawing();
    // The frame is always drawn whole, and the clip that PaintTo set on dc keeps this copy off the
    // spared areas.
    m_MemoryRC.Blt(dc, &whole, IQNMemoryRC::BltCopy);
}

void CQN_ColorFrame::PaintTo(CDC& dc)
{
    if (!m_pDrawer)
        return;
    // All clipping below is undone by RestoreDC, which matters most for WM_PRINTCLIENT, where the
    // context belongs to the sender.
    const int saved = dc.SaveDC();
    if (Flags.Get() & QNCOLF_FLG_CLIPPING)
        CQNDialogSupport::ClipSiblingsFromDC(dc.GetSafeHdc(), m_hWnd);
    if (!m_areas.empty())
    {
        CRect window;
        GetWindowRect(&window);
        // Moving the window rectangle to 0, 0 gives client coordinates because OnNcCalcSize makes
        // the client area as large as the window.
        window.MoveToXY(0, 0);
        CRgn visible;
        if (visible.CreateRectRgnIndirect(&window))
        {
            ProtectControlsInRegion(&visible);
            dc.SelectClipRgn(&visible, RGN_AND);
        }
    }
    if (!(Flags.Get() & QNCOLF_FLG_SOLID))
    {
        // Only the border band is painted, so the controls inside are never overdrawn.
        const CQNRect<int> m = m_pDrawer->FrameMargins.Get();
        // Margins of 4 on a 200 by 100 panel exclude (4, 4, 196, 96). With all margins 0 there is
        // no band, so nothing is excluded and the whole panel is painted.
        if (m.left || m.top || m.right || m.bottom)
        {
            const CQNSize<int> size = Size.Get();
            dc.ExcludeClipRect(m.left, m.top, size.cx - m.right, size.cy - m.bottom);
        }
    }
    DrawFrame(&dc);
    dc.RestoreDC(saved);
}

void CQN_ColorFrame::OnPaint()
{
    // The paint context is made even when there is no drawer, because it validates the update
    // region; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    PaintTo(dc);
}

LRESULT CQN_ColorFrame::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(*dc);
    return 0;
}

void CQN_ColorFrame::OnSize(UINT nType, int cx, int cy)
{
    if (!SizeChanged())
        return;
    if (m_pDrawer)
    {
        // The buffer must follow the panel's size before the next DrawFrame draws into it.
        m_MemoryRC.Size = Size.Get();
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    Invalidate(TRUE);
}

LRESULT CQN_ColorFrame::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    // A false answer skips the repaint, but the sender of WM_SETTEXT is told of success either
    // way.
    if (!TextSet(reinterpret_cast<const char*>(lParam)))
        return TRUE;
    Invalidate(TRUE);
    UpdateWindow();
    return TRUE;
}

void CQN_ColorFrame::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A plain drawer reports a caption height of 0, so clicks inside its panel go straight to the
    // base class.
    if ((Flags.Get() & QNCOLF_FLG_NOTIFY_CAPTIONCLICKED) && m_pDrawer && point.y < m_pDrawer->CaptionHeight.Get())
    {
        LifeWatch alive(*this);
        CQN_Sender sender(this, GetDlgCtrlID());
        // A false answer returns at once, before the base class or any member is used.
        if (!NotifyCaptionClicked(&sender))
            return;
    }
    CQN_SimpleControl::OnLButtonDown(nFlags, point);
}

void CQN_ColorFrame::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The panel has no non-client area whatever its styles ask for.
    const RECT proposed = lpncsp->rgrc[0];
    CQN_SimpleControl::OnNcCalcSize(bCalcValidRects, lpncsp);
    // Restoring the proposed rectangle undoes any border the base class took off. It works for
    // both forms of the message, since rgrc[0] lies where the plain RECT lies when bCalcValidRects
    // is false.
    lpncsp->rgrc[0] = proposed;
}

LRESULT CQN_ColorFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered before the message map is consulted, so neither the base class nor the STATIC
    // control sees it.
    if (message == WM_UPDATEUISTATE)
        return 1;
    return CQN_SimpleControl::WindowProc(message, wParam, lParam);
}
