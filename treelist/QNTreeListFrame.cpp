// The frame preparation of CQNTreeListCtrl: the control's window moved to its main frame, the frame
// pictures loaded or replaced, the two scroll faders made from them (or from the host's owner-drawn
// background) and placed with the header in their areas, and the faders' ranges following the
// layout.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>

#include "QNHeadCtrlEx.h"
#include "QNTreeListCtrl.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"
#include "detail/GdiHandles.h"

using qnlibs::graphics::detail::CSavedDC;

namespace
{
bool HasArea(const RECT& rect)
{
    return rect.right - rect.left >= 1 && rect.bottom - rect.top >= 1;
}

// A 24-bit picture of what is drawn into memory (a DC with a section of the picture's size
// selected) at the section's size.
std::unique_ptr<CQN_DIB> PictureOf(HDC memory, HBITMAP section, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    std::vector<BYTE> bits(stride * static_cast<size_t>(height));
    if (!::GetDIBits(memory, section, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS))
        return nullptr;
    auto picture = std::make_unique<CQN_DIB>();
    if (!picture->Create(&info, bits.data()))
        return nullptr;
    return picture;
}
} // namespace

int CQNTreeListCtrl::SetFrameDIB(const BITMAPINFO* info, const void* bits, int which)
{
    if (!info || !bits)
    {
        PushError(E_POINTER);
        return 0;
    }
    if (which != 0 && which != 1)
    {
        PushError(E_INVALIDARG);
        return 0;
    }
    auto copy = std::make_unique<CQN_DIB>();
    if (!copy->Create(const_cast<BITMAPINFO*>(info), bits))
    {
        PushError(E_INVALIDARG);
        return 0;
    }
    m_pFrame[which] = std::move(copy);
    m_bFrameSubstitute[which] = false;
    // A picture given here replaces the file for good: the next preparation must not load it over it.
    m_bFrameLoaded[which] = true;
    m_rcLayout[1].right = m_rcLayout[1].left + m_pFrame[which]->GetWidth();
    m_rcLayout[1].bottom = m_rcLayout[1].top + m_pFrame[which]->GetHeight();
    InvalidateBackgroundCache();
    const RECT main = m_rcLayout[1];
    SetLayoutRect(1 | 0x80000000u, &main);
    return 1;
}

COLORREF CQNTreeListCtrl::FrameSubstituteColour(int which)
{
    return which == 0 ? RGB(0, 0, 0) : RGB(0xC8, 0x64, 0x32);
}

void CQNTreeListCtrl::LoadFramePictures()
{
    // A substitute is one colour, drawn over whatever the frame shows: its picture is only the piece
    // the faders cut their background and thumbs from (as thick as a fader, at least three thumbs
    // long), never the frame's size, which a host or a file may make far larger than can be seen.
    static constexpr int kPiece = 64;
    const auto thickness = [](LONG length, int screen) {
        return std::max(kPiece, std::min(static_cast<int>(length), screen));
    };
    const int width = thickness(m_rcLayout[4].right - m_rcLayout[4].left, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int height = thickness(m_rcLayout[5].bottom - m_rcLayout[5].top, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const CString* paths[2] = {&m_strFramePath, &m_strPressedFramePath};
    for (int which = 0; which < 2; ++which)
    {
        // Each path is loaded once, at the first preparation.
        if (m_bFrameLoaded[which] || paths[which]->IsEmpty())
            continue;
        m_bFrameLoaded[which] = true;
        auto picture = std::make_unique<CQN_DIB>();
        const bool loaded = picture->LoadGraphics(*paths[which], qnlibs::graphics::ePixelFormat32Premultiplied) != FALSE;
        if (!loaded)
        {
            picture = std::make_unique<CQN_DIB>();
            if (!picture->Create(width, height, 24, 0))
                continue;
            picture->ColorFill(FrameSubstituteColour(which));
        }
        m_bFrameSubstitute[which] = !loaded;
        m_pFrame[which] = std::move(picture);
    }
}

bool CQNTreeListCtrl::OwnerDrawnFaderSkinsWanted() const
{
    const bool wantV = (m_dwStyle & QNTV_VFADER) != 0;
    const bool wantH = (m_dwStyle & QNTV_HFADER) != 0;
    return (m_dwStyle & QNTV_OWNERDRAW_BG) != 0 && (m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) == 0 &&
           !(m_pFader[0] && m_pFader[1]) && (wantV || wantH) && (!wantV || HasArea(m_rcLayout[4])) &&
           (!wantH || HasArea(m_rcLayout[5])) && m_rcSavedMain.right > m_rcSavedMain.left &&
           m_rcSavedMain.bottom > m_rcSavedMain.top && m_hWnd;
}

std::unique_ptr<CQN_DIB> CQNTreeListCtrl::DrawOwnerDrawnBackground(const CRect& rect, UINT state)
{
    // Asked by a fader's drawing too, outside the control's messages: the host's drawing answer may
    // release the control, which stays until the picture is done.
    const CCallHold hold(*this);
    if (rect.IsRectEmpty() || !hold.GoesOn())
        return nullptr;
    // The host draws the whole background in the control's coordinates; the picture holds only rect.
    const int width = m_rcSavedMain.right - m_rcSavedMain.left;
    const int height = m_rcSavedMain.bottom - m_rcSavedMain.top;
    CClientDC screen(this);
    CDC memory;
    BITMAPINFO info = {};
    info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(rect.Width(), rect.Height());
    void* bits = nullptr;
    CBitmap section;
    if (!memory.CreateCompatibleDC(&screen) ||
        !section.Attach(::CreateDIBSection(screen.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)))
        return nullptr;
    {
        CSelectObject selected(memory, &section);
        CSavedDC saved(memory.GetSafeHdc());
        memory.SetViewportOrg(-rect.left, -rect.top);
        memory.IntersectClipRect(&rect);
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), memory.GetSafeHdc(), {0, 0, width, height}, {0, 0, width, height},
                           state, nullptr};
        if (!NotifyHostDirect(TLCN_DRAWBG, reinterpret_cast<LPARAM>(&draw)))
            return nullptr;
    }
    return PictureOf(memory.GetSafeHdc(), static_cast<HBITMAP>(section.GetSafeHandle()), rect.Width(), rect.Height());
}

CQNGoesOn CQNTreeListCtrl::SyncFaders(bool ownerDrawnSkins)
{
    for (int fader = 0; fader < 2; ++fader)
    {
        const DWORD bit = fader == 0 ? QNTV_VFADER : QNTV_HFADER;
        const bool wanted = (m_dwStyle & bit) != 0 && (m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) == 0;
        if (!wanted)
        {
            m_pFader[fader].reset();
            continue;
        }
        if (m_pFader[fader] || !m_hWnd)
            continue;
        // The fader being made tells this control's handlers, and its drawing asks the host for the
        // background under it: where the host took the window, the fader goes with it.
        const CCallHold hold(*this);
        const RECT& area = m_rcLayout[4 + fader];
        const UINT id = fader == 0 ? 1006 : 1007;
        auto made = std::make_unique<CQN_Fader>();
        made->CQN_FaderListenerAccu::registerListener(static_cast<CQN_FaderListener*>(this), 0);
        if (!made->Create("", WS_CHILD | WS_VISIBLE | 0x120, area, this, id))
            continue;
        tagsQNGUIGenericOptions options;
        options.borders = fader == 0 ? RECT{0, 10, 0, 10} : RECT{10, 0, 10, 0};
        options.left = options.top = options.right = options.bottom = 1;
        options.center = 1;
        options.quality = 1;
        options.ROP = SRCCOPY;
        options.transparency = 0xFF00FF;
        options.centerColor = QNDIB_NO_CENTER_COLOR;
        options.alpha = 255;
        made->PreInitGenericOptions(&options, 0);
        made->PreInitGenericOptions(&options, 1);
        m_dwFaderFlags[fader][0] |= QNF_GENERIC_DRAWING;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const CSize thumb = fader == 0 ? CSize(width, 10) : CSize(10, height);
        const DWORD flags = m_dwFaderFlags[fader][0];
        // The thumb's pictures follow one another along the fader.
        const int thumbCount = (flags & (QNF_GADGETFADER | QNF_SMART_CONTROL)) != 0 ? 1 : 3;
        const CSize step = fader == 0 ? CSize(0, thumb.cy) : CSize(thumb.cx, 0);
        CQN_DIB* thumbs = nullptr;
        std::unique_ptr<CQN_DIB> drawnThumbs;
        // Where the background and the thumbs are cut from their pictures: the fader's area of the
        // frame, or the top-left corner of the host's drawing or of a substitute's solid piece.
        CRect source(area);
        CPoint thumbCorner = source.TopLeft();
        if ((m_dwStyle & QNTV_OWNERDRAW_BG) != 0)
        {
            made->Init(static_cast<int>(id), 0, 0, 0, this, nullptr, nullptr, flags, CRect(0, 0, width, height), thumb,
                       m_dwFaderFlags[fader][1], 0);
            if (!hold.GoesOn())
                return false;
            if (ownerDrawnSkins)
            {
                // The host's background under the fader, drawn where the fader shows (and again for a
                // part that comes to show), and the pressed background under the thumbs' pictures only.
                made->SetDrawnBackground([this, fader](CQN_DIB& target, const CRect& part) {
                    CRect drawn(part);
                    drawn.OffsetRect(m_rcLayout[4 + fader].left, m_rcLayout[4 + fader].top);
                    const std::unique_ptr<CQN_DIB> picture = DrawOwnerDrawnBackground(drawn, 1);
                    if (!picture)
                        return false;
                    target = *picture;
                    return true;
                });
                if (!hold.GoesOn())
                    return false;
                const CSize thumbsSize(fader == 0 ? width : std::min(width, static_cast<int>(thumb.cx) * thumbCount),
                                       fader == 0 ? std::min(height, static_cast<int>(thumb.cy) * thumbCount) : height);
                drawnThumbs = DrawOwnerDrawnBackground(CRect(CPoint(area.left, area.top), thumbsSize), 4);
                if (!hold.GoesOn())
                    return false;
                thumbs = drawnThumbs.get();
                thumbCorner = CPoint(0, 0);
            }
        }
        else
        {
            CQN_DIB* background = m_pFrame[0].get();
            thumbs = m_pFrame[1].get();
            if (m_bFrameSubstitute[0] && background)
                source = CRect(0, 0, std::min(width, background->GetWidth()), std::min(height, background->GetHeight()));
            if (m_bFrameSubstitute[1])
                thumbCorner = CPoint(0, 0);
            made->Init(static_cast<int>(id), 0, 0, 0, this, background, nullptr, flags, source, thumb,
                       m_dwFaderFlags[fader][1], 0);
            if (!hold.GoesOn())
                return false;
        }
        for (int i = 0; thumbs && i < thumbCount; ++i)
        {
            CRect cut(thumbCorner + CSize(step.cx * i, step.cy * i), thumb);
            made->SetDIB(2 + i, thumbs, &cut);
        }
        // Its first drawing may ask this control for the host's background.
        made->OnControlInitialized();
        if (!hold.GoesOn())
            return false;
        m_pFader[fader] = std::move(made);
        m_bScrollRangesCurrent = false;
    }
    return true;
}

CQNGoesOn CQNTreeListCtrl::SyncScrollBars()
{
    if (!m_hWnd)
        return true;
    const bool wanted = (m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0;
    // A bar shown, hidden or given its range tells its listeners, which may be the host's.
    const CCallHold hold(*this);
    for (int bar = 0; bar < 2; ++bar)
    {
        std::unique_ptr<CQN_ScrollBar>& made = m_pScrollBar[bar];
        if (!wanted)
        {
            if (made && made->GetSafeHwnd())
            {
                made->ShowWindow(SW_HIDE);
                if (!hold.GoesOn())
                    return false;
            }
            continue;
        }
        if (!made)
        {
            auto created = std::make_unique<CQN_ScrollBar>();
            const DWORD style = bar == 0 ? 0x50000005 : 0x50000004;
            if (!created->Create(style, m_rcLayout[4 + bar], this, bar == 0 ? 1003 : 1004))
                continue;
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, bar == 0 ? 100 : 1500, 0, 0, 0};
            created->SetScrollInfo(&info, TRUE);
            if (!hold.GoesOn())
                return false;
            made = std::move(created);
            m_bScrollRangesCurrent = false;
        }
        made->ShowWindow(SW_SHOW);
        if (!hold.GoesOn())
            return false;
    }
    return true;
}

CQNGoesOn CQNTreeListCtrl::UpdateEmbeddedScrollBars()
{
    // The bars' children tell their listeners of new ranges, sizes and visibility.
    const CCallHold hold(*this);
    struct SAxis
    {
        int content;
        int area;
        int target;
        DWORD style;
    };
    const SAxis axes[2] = {
        {std::max(0, m_nWholeHeight), ItemAreaHeight(), static_cast<int>(m_ptScrollTarget.y), QNTV_VFADER},
        {std::max(0, m_nWholeWidth), ItemAreaWidth(), static_cast<int>(m_ptScrollTarget.x), QNTV_HFADER}};
    for (int bar = 0; bar < 2; ++bar)
    {
        CQN_ScrollBar* control = m_pScrollBar[bar].get();
        const SAxis& axis = axes[bar];
        if (!control || !control->GetSafeHwnd() || (m_dwStyle & axis.style) == 0)
            continue;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, axis.content,
                        static_cast<UINT>(std::max(0, axis.area)), axis.target, 0};
        control->SetScrollInfo(&info, TRUE);
        if (!hold.GoesOn())
            return false;
        // A bar the host's style change took meanwhile is not read again.
        if ((m_dwStyle & QNTV_DYNAMIC_FADER) == 0 || control != m_pScrollBar[bar].get())
            continue;
        // The bar is there exactly while the content does not fit; the areas beside it give way.
        const bool needed = axis.content >= axis.area;
        const RECT& barArea = m_rcLayout[4 + bar];
        const LONG edge = bar == 0 ? (needed ? barArea.left : barArea.right) : (needed ? barArea.top : barArea.bottom);
        LONG* edges[3] = {};
        if (bar == 0)
        {
            edges[0] = &m_rcLayout[5].right;
            edges[1] = &m_rcLayout[3].right;
            edges[2] = &m_rcLayout[6].right;
        }
        else
        {
            edges[0] = &m_rcLayout[4].bottom;
            edges[1] = &m_rcLayout[3].bottom;
        }
        bool changed = (control->IsWindowVisible() != FALSE) != needed;
        for (LONG* at : edges)
        {
            if (at && *at != edge)
            {
                *at = edge;
                changed = true;
            }
        }
        if (!changed)
            continue;
        control->ShowWindow(needed ? SW_SHOW : SW_HIDE);
        if (!hold.GoesOn())
            return false;
        if (CHeadCtrlEx* header = GetHeader())
        {
            header->MoveWindow(&m_rcLayout[6], TRUE);
            if (!hold.GoesOn())
                return false;
        }
        if (bar == 0 && m_pScrollBar[1] && m_pScrollBar[1]->GetSafeHwnd())
        {
            m_pScrollBar[1]->MoveWindow(&m_rcLayout[5], TRUE);
            if (!hold.GoesOn())
                return false;
        }
        InvalidateLayout();
    }
    return true;
}

void CQNTreeListCtrl::RecalcFrame()
{
    // The host's own call (a style, a layout part): its answers to the moves and to the drawing of the
    // faders' pictures may take the window or release the control, which stays until the frame is
    // done; the frame work ends where the window went.
    const CCallHold hold(*this);
    const bool hadWindow = m_hWnd != nullptr;
    auto lost = [&] { return hadWindow && !m_hWnd; };
    InvalidateLayout();
    if (m_hWnd)
    {
        m_bMoveGuard = true;
        const RECT& main = m_rcLayout[1];
        if ((m_dwExStyle & QNTVX_DYNAMIC_GRAPHICAL_FADERS) != 0)
            SetWindowPos(nullptr, main.left, main.top, main.right - main.left, main.bottom - main.top,
                         SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
        else
            MoveWindow(&main, TRUE);
        m_bMoveGuard = false;
        if (lost())
            return;
    }
    const bool ownerDrawnSkins = OwnerDrawnFaderSkinsWanted();
    LoadFramePictures();
    if (!SyncFaders(ownerDrawnSkins) || lost())
        return;
    if (CHeadCtrlEx* header = GetHeader())
    {
        header->MoveWindow(&m_rcLayout[6], TRUE);
        if (lost())
            return;
    }
    for (int bar = 0; bar < 2; ++bar)
    {
        // The embedded scroll bars take the faders' places.
        if ((m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0 && m_pScrollBar[bar] && m_pScrollBar[bar]->GetSafeHwnd())
            m_pScrollBar[bar]->MoveWindow(&m_rcLayout[4 + bar], TRUE);
        if (lost())
            return;
    }
    for (int fader = 0; fader < 2; ++fader)
    {
        if (m_pFader[fader] && m_pFader[fader]->GetSafeHwnd())
        {
            m_pFader[fader]->MoveWindow(&m_rcLayout[4 + fader], TRUE);
            if (!lost() && m_pFader[fader] && m_pFader[fader]->GetSafeHwnd())
                m_pFader[fader]->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        if (lost())
            return;
    }
    InvalidateBackgroundCache();
    m_foregroundRegion.Reset();
    if (m_hWnd)
        Invalidate(TRUE);
}

SIZE CQNTreeListCtrl::GetFramePictureSizeForTesting(int which) const
{
    if (which < 0 || which > 1 || !m_pFrame[which])
        return SIZE{0, 0};
    return SIZE{m_pFrame[which]->GetWidth(), m_pFrame[which]->GetHeight()};
}

CQN_Fader* CQNTreeListCtrl::GetFaderForTesting(int which) const
{
    return which >= 0 && which < 2 ? m_pFader[which].get() : nullptr;
}

CQNGoesOn CQNTreeListCtrl::UpdateScrollRanges()
{
    // The faders tell their property listeners of every new range, position and thumb: the host may
    // take the window, the faders or the items there.
    const CCallHold hold(*this);
    if (!hold.GoesOn())
        return false;
    const int contentHeight = std::max(0, m_nWholeHeight);
    const int contentWidth = std::max(0, m_nWholeWidth);
    const int areaHeight = ItemAreaHeight();
    const int areaWidth = ItemAreaWidth();
    struct SAxis
    {
        int content;
        int area;
        int target;
        int length;
    };
    const SAxis axes[2] = {
        {contentHeight, areaHeight, static_cast<int>(m_ptScrollTarget.y), m_rcLayout[4].bottom - m_rcLayout[4].top},
        {contentWidth, areaWidth, static_cast<int>(m_ptScrollTarget.x), m_rcLayout[5].right - m_rcLayout[5].left}};
    if ((m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0 && !UpdateEmbeddedScrollBars())
        return false;
    for (int fader = 0; fader < 2; ++fader)
    {
        CQN_Fader* control = m_pFader[fader].get();
        if (!control || !control->GetSafeHwnd())
            continue;
        // After each call: the pass ends when the window went, or the fader is no longer ours to set.
        auto stopped = [&] {
            if (hold.GoesOn() && control == m_pFader[fader].get() && control->GetSafeHwnd())
                return false;
            m_bScrollRangesCurrent = false;
            return true;
        };
        const SAxis& axis = axes[fader];
        const int maximum = std::max(0, axis.content - axis.area);
        control->SetRange(0, maximum);
        if (stopped())
            return hold.GoesOn();
        if ((m_dwStyle & QNTV_DESIGN_DRAVOLK) != 0)
        {
            control->HideThumb(maximum == 0);
            if (stopped())
                return hold.GoesOn();
        }
        if (!control->IsUserDragging())
        {
            control->SetThumbPos(fader == 0 ? std::max(0, maximum - axis.target) : std::max(0, axis.target), 0, 0);
            if (stopped())
                return hold.GoesOn();
        }
        // The thumb as long as the visible share of the content, never shorter than 15 pixels.
        int thumb = axis.length;
        if (axis.content > 0)
            thumb = std::max(15, static_cast<int>(static_cast<long long>(axis.area) * axis.length / axis.content));
        const float percent = axis.length > 0 ? std::min(100.0f, 100.0f * thumb / axis.length) : 100.0f;
        control->SetFaderThumbRect(percent);
        if (stopped())
            return hold.GoesOn();
        control->SetPageSize(std::max(1, axis.area));
        control->Invalidate(FALSE);
    }
    m_bScrollRangesCurrent = true;
    return true;
}
