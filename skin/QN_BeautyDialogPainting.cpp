// The skinned dialog's painting: the erase handler's three paths (composed, plain, back-buffered),
// background pictures and their cache, the composed picture of memory-drawn controls, the bitmap-font
// caption, and the window's shape.
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "IQNMemoryRCDrawer.h"
#include "QNDCLayer.h"
#include "QNDialogSupport.h"
#include "QNGUIUtils.h"
#include "QNTexFontMapper.h"
#include "QN_DIB.h"
#include "QN_SimpleControl.h"

namespace
{
constexpr unsigned int kPictureInvalid = 0x1;
// The flags that decide what the background looks like, besides its colour and picture.
constexpr unsigned long kBackgroundLookFlags =
    QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND | QNBDLG_FLG_GENERICDRAWING;

// A window DC released when it goes.
class CWindowDCHolder
{
  public:
    explicit CWindowDCHolder(HWND window) : m_hWnd(window), m_hDC(window ? ::GetDC(window) : nullptr) {}
    ~CWindowDCHolder()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    CWindowDCHolder(const CWindowDCHolder&) = delete;
    CWindowDCHolder& operator=(const CWindowDCHolder&) = delete;
    CDC* dc() const { return m_hDC ? CDC::FromHandle(m_hDC) : nullptr; }

  private:
    HWND m_hWnd;
    HDC m_hDC;
};

// A render context's drawing brackets. The context belongs to the dialog; when the drawing inside ran
// host code, the owner's watch tells whether the context is still there to close.
class CDrawingScope
{
  public:
    CDrawingScope(IQNMemoryRC& rc, CDC* reference, const CQNLifeToken::Watch* owner = nullptr)
        : m_rc(rc), m_pOwner(owner)
    {
        m_rc.BeginDrawing(reference);
    }
    ~CDrawingScope()
    {
        if (!m_pOwner || m_pOwner->ObjectLives())
            m_rc.EndDrawing();
    }
    CDrawingScope(const CDrawingScope&) = delete;
    CDrawingScope& operator=(const CDrawingScope&) = delete;

  private:
    IQNMemoryRC& m_rc;
    const CQNLifeToken::Watch* m_pOwner;
};
} // namespace

bool CQN_BeautyDialog::IsMemoryDrawingOn() const
{
    return (m_dwDialogFlags & (QNBDLG_FLG_USE_CONTROL_BLITTING | QNBDLG_FLG_USE_VIRTUAL_CONTROL_BLITTING)) != 0;
}

bool CQN_BeautyDialog::IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const
{
    details.nMode = (m_dwDialogFlags & QNBDLG_FLG_USE_VIRTUAL_CONTROL_BLITTING) ? 1 : 0;
    details.bDetail = false;
    return IsMemoryDrawingOn();
}

// ---------------------------------------------------------------------------------------------
// Erasing and painting

BOOL CQN_BeautyDialog::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (IsMemoryDrawingOn())
    {
        CRect clip;
        if (!dc || dc->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty())
            clip = client;
        DrawBeautyDialogBackbuffered(dc, client, clip);
        return TRUE;
    }
    BOOL answer = TRUE;
    if ((m_dwDialogFlags & QNBDLG_FLG_SOLIDERASEBKGND) == 0)
    {
        // The default erase asks the dialog for its colour, which a host's dialog answers.
        const CQNLifeToken::Watch watch(*this);
        answer = static_cast<BOOL>(Default());
        if (!watch.GoesOn())
            return answer;
    }
    if (!dc)
        return answer;
    if (m_dwDialogFlags & QNBDLG_FLG_BACKBUFFERERASEBKGND)
    {
        // The layer covers only what the erase can show; the background is drawn over the whole
        // client area, moved so that this part lands in the layer.
        CRect area, clip;
        if (dc->GetClipBox(&clip) == ERROR)
            clip = client;
        if (!area.IntersectRect(&client, &clip))
            return answer;
        const CRect* const shown = &area;
        CQNDCLayer layer(dc->GetSafeHdc(), shown, true);
        if (layer.IsInitialized() && layer.getMemHDC())
        {
            ::SetViewportOrgEx(layer.getMemHDC(), -area.left, -area.top, nullptr);
            DrawBackground(CDC::FromHandle(layer.getMemHDC()), client, nullptr, nullptr, true);
            ::SetViewportOrgEx(layer.getMemHDC(), 0, 0, nullptr);
            HDC target = dc->GetSafeHdc();
            layer.bltLayerToDC(&target, &area);
            return answer;
        }
    }
    DrawBackground(dc, client, nullptr, nullptr, true);
    return answer;
}

void CQN_BeautyDialog::OnPaint()
{
    CPaintDC dc(this);
}

void CQN_BeautyDialog::OnNcPaint()
{
    if ((m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT) == 0)
        Default();
}

HBRUSH CQN_BeautyDialog::CtlColor(CDC* /*dc*/, UINT /*ctlColor*/)
{
    if ((m_dwDialogFlags & QNBDLG_FLG_CUSTOMBKGND) == 0)
        return nullptr;
    return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void CQN_BeautyDialog::DrawBackground(CDC* dc, const CRect& rect, const CRect* source, const CPoint* destination,
                                      bool drawCaption)
{
    if (!dc)
        return;
    const CRect src = source ? *source : rect;
    const CPoint at = destination ? *destination : rect.TopLeft();
    if (BackgroundCacheServes())
        CopyCachedBackground(dc, src, at);
    else
    {
        InternDrawBackground(dc, rect);
        if (src.TopLeft() != at)
            dc->BitBlt(at.x, at.y, src.Width(), src.Height(), dc, src.left, src.top, SRCCOPY);
    }
    if (drawCaption)
        DrawCaptionFontMapper(dc);
}

bool CQN_BeautyDialog::InternDrawBackground(CDC* dc, const CRect& rect)
{
    if (!dc)
        return false;
    constexpr DWORD solid = QNBDLG_FLG_CUSTOMBKGND | QNBDLG_FLG_SOLIDERASEBKGND;
    if ((m_dwDialogFlags & solid) == solid && m_crBackground != 0xFFFFFFFF)
        dc->FillSolidRect(&rect, m_crBackground);
    CQN_DIB* image = m_pBackground[m_nCurrentBackground].get();
    if (!image || image->IsEmpty())
        return true;
    const RECT& placement = m_rcBackgroundPlacement[m_nCurrentBackground];
    if (m_dwDialogFlags & QNBDLG_FLG_GENERICDRAWING)
    {
        tagsQNGUIGenericOptions options = m_stBackgroundOptions;
        options.source = RECT{0, 0, placement.right - placement.left, placement.bottom - placement.top};
        options.ROP = SRCCOPY;
        image->DrawGenericStruct(dc, rect, options);
    }
    else
    {
        // Picture pixel (x, y) on DC point (x, y), over the part of the rectangle the picture has.
        CRect part;
        if (part.IntersectRect(&rect, CRect(0, 0, image->GetWidth(), image->GetHeight())))
        {
            const BITMAPINFO* info = image->GetBitmapInfo();
            const bool topDown = info && info->bmiHeader.biHeight < 0;
            const int sy = topDown ? part.top : image->GetHeight() - part.bottom;
            image->Draw(dc, part.left, part.top, part.Width(), part.Height(), part.left, sy, 255);
        }
    }
    m_OwnRC.SetAlphaChannelUsed(image->IsPremultiplied() != FALSE);
    return true;
}

// The default erase fills the client area with the brush the dialog answers for its own colour
// message: the colour's brush under CUSTOMBKGND, else the system's dialog face. The cache and the
// composed picture are drawn where no default erase ran, so they lay the same brush under the
// picture; a cache or a composed picture then shows what the plain erase shows, the picture's
// bare or see-through parts included.
void CQN_BeautyDialog::InternEraseBackground(CDC* dc, const CRect& rect)
{
    if (!dc || (m_dwDialogFlags & QNBDLG_FLG_SOLIDERASEBKGND))
        return;
    const HBRUSH own = CtlColor(dc, CTLCOLOR_DLG);
    ::FillRect(dc->GetSafeHdc(), &rect, own ? own : ::GetSysColorBrush(COLOR_3DFACE));
}

// ---------------------------------------------------------------------------------------------
// Background pictures and the cache

void CQN_BeautyDialog::SetBkgndDIB(CQN_DIB* sheet, CRect* placement, int index)
{
    if (!sheet || index < 0 || index > 2)
        return;
    CRect accepted;
    if (!CQNGUIUtils::SafeSetPlacement(accepted, sheet, placement))
        return;
    auto image = std::make_unique<CQN_DIB>();
    if (!image->Create(sheet, &accepted))
        return;
    m_pBackground[index] = std::move(image);
    m_rcBackgroundPlacement[index] = accepted;
    if (index == 0)
        SelectCurrentBkgndDIB(0);
    // A new picture where the old one showed: the cache and the composed picture follow at once.
    if (index == m_nCurrentBackground && m_hWnd)
    {
        CRect client;
        GetClientRect(&client);
        InternUpdateBackground(client);
    }
    if (m_hWnd)
        Invalidate(TRUE);
}

CQN_DIB* CQN_BeautyDialog::GetBkgndDIB(CRect* placement, int index)
{
    if (index < 0 || index > 2)
        return nullptr;
    if (placement)
        *placement = m_rcBackgroundPlacement[index];
    return m_pBackground[index].get();
}

int CQN_BeautyDialog::SelectCurrentBkgndDIB(int index)
{
    if (index == m_nCurrentBackground || index < 0 || index > 2)
        return m_nCurrentBackground;
    const int previous = m_nCurrentBackground;
    m_nCurrentBackground = index;
    if (m_hWnd)
    {
        CRect client;
        GetClientRect(&client);
        InternUpdateBackground(client);
        Invalidate(TRUE);
    }
    return previous;
}

void CQN_BeautyDialog::PreInitGenericOptions(tagsQNGUIGenericOptions* options)
{
    if (options)
        m_stBackgroundOptions = *options;
}

bool CQN_BeautyDialog::CreateBackgroundCache(CDC* dc, const CRect* rect, bool copyContent)
{
    if (!dc || !rect)
        return false;
    DestroyBackgroundCache();
    // The cache holds no more than what can be seen of the dialog, whatever size it was given, and
    // the background is laid out over the whole rectangle, moved so that that part lands in the
    // cache: its pixels are the whole background's there.
    m_rcBackgroundLayout = *rect;
    CRect shown;
    if (!shown.IntersectRect(rect, m_hWnd ? CQNControlRC::VisibleClientArea(m_hWnd) : *rect))
        return false;
    auto cache = std::make_unique<CQNDCLayer>(dc->GetSafeHdc(), &shown, copyContent);
    if (!cache->IsInitialized() || !cache->getMemHDC())
        return false;
    // Read and drawn in client coordinates.
    ::SetViewportOrgEx(cache->getMemHDC(), -shown.left, -shown.top, nullptr);
    CDC* into = CDC::FromHandle(cache->getMemHDC());
    // A layer that starts empty gets what the erase leaves under the picture; one made from the DC
    // keeps what the DC holds there.
    if (!copyContent)
        InternEraseBackground(into, shown);
    const bool drawn = InternDrawBackground(into, *rect);
    m_pBackgroundCache = std::move(cache);
    m_rcBackgroundCache = shown;
    m_crBackgroundCache = m_crBackground;
    m_dwBackgroundCacheFlags = m_dwDialogFlags & kBackgroundLookFlags;
    return drawn;
}

void CQN_BeautyDialog::DestroyBackgroundCache()
{
    m_pBackgroundCache.reset();
    m_rcBackgroundLayout.SetRectEmpty();
    m_rcBackgroundCache.SetRectEmpty();
}

void CQN_BeautyDialog::FollowBackgroundCache()
{
    if (m_rcBackgroundLayout.IsRectEmpty() || !m_hWnd)
        return;
    CRect shown;
    shown.IntersectRect(&m_rcBackgroundLayout, CQNControlRC::VisibleClientArea(m_hWnd));
    // A new colour or look is drawn again as well: the cache shows what drawing without it shows.
    const bool current =
        m_crBackgroundCache == m_crBackground && m_dwBackgroundCacheFlags == (m_dwDialogFlags & kBackgroundLookFlags);
    if (shown == m_rcBackgroundCache && ((m_pBackgroundCache && current) || shown.IsRectEmpty()))
        return;
    const CRect layout = m_rcBackgroundLayout;
    CWindowDCHolder window(m_hWnd);
    CreateBackgroundCache(window.dc(), &layout, false);
}

bool CQN_BeautyDialog::BackgroundCacheServes()
{
    if ((m_dwDialogFlags & QNBDLG_FLG_CACHE_BACKGROUND) == 0)
        return false;
    FollowBackgroundCache();
    return m_pBackgroundCache && m_pBackgroundCache->getMemHDC();
}

void CQN_BeautyDialog::CopyCachedBackground(CDC* dc, const CRect& src, const CPoint& at)
{
    CDC* cache = CDC::FromHandle(m_pBackgroundCache->getMemHDC());
    CRect held;
    held.IntersectRect(&src, &m_rcBackgroundCache);
    if (held == src)
    {
        dc->BitBlt(at.x, at.y, src.Width(), src.Height(), cache, src.left, src.top, SRCCOPY);
        return;
    }
    // A part the cache does not hold (one that does not show, as a printed dialog has it) is drawn
    // as the cache's layout has it, in place, as the drawing without a cache does.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&src);
    if (!held.IsRectEmpty())
        dc->ExcludeClipRect(&held);
    InternEraseBackground(dc, src);
    InternDrawBackground(dc, m_rcBackgroundLayout);
    dc->RestoreDC(saved);
    if (!held.IsRectEmpty())
        dc->BitBlt(held.left, held.top, held.Width(), held.Height(), cache, held.left, held.top, SRCCOPY);
    if (src.TopLeft() != at)
        dc->BitBlt(at.x, at.y, src.Width(), src.Height(), dc, src.left, src.top, SRCCOPY);
}

void CQN_BeautyDialog::InternBltBackground(CDC* dc, const CRect& rect)
{
    FollowBackgroundCache();
    if (dc && m_pBackgroundCache && m_pBackgroundCache->getMemHDC())
        CopyCachedBackground(dc, rect, rect.TopLeft());
}

bool CQN_BeautyDialog::InternUpdateBackground(const CRect& rect)
{
    bool cached = false;
    if ((m_dwDialogFlags & QNBDLG_FLG_CACHE_BACKGROUND) && m_hWnd && ::IsWindow(m_hWnd))
    {
        CWindowDCHolder window(m_hWnd);
        cached = CreateBackgroundCache(window.dc(), &rect, false);
    }
    if (IsMemoryDrawingOn() && m_hWnd)
    {
        CWindowDCHolder window(m_hWnd);
        CDrawingScope drawing(m_OwnRC, window.dc());
        if (CDC* into = m_OwnRC.GetDC())
        {
            const CQNSize<int> size = m_OwnRC.Size.Get();
            const CRect all(0, 0, size.cx, size.cy);
            if (cached)
                InternBltBackground(into, all);
            else
            {
                InternEraseBackground(into, all);
                InternDrawBackground(into, all);
            }
        }
        m_nPaintState |= kPictureInvalid;
    }
    return cached;
}

// ---------------------------------------------------------------------------------------------
// The composed picture of memory-drawn controls

CQNGoesOn CQN_BeautyDialog::InternInvalidateMemoryRC(CDC* dc, const CRect& rect)
{
    // The composed picture holds what a paint into dc can show of the dialog: what can be seen of
    // it on the screens, or what a picture drawn into holds. Another part is composed anew.
    if (m_hWnd && m_OwnRC.SetVisibleArea(m_hWnd, dc))
        m_nPaintState |= kPictureInvalid;
    if ((m_nPaintState & kPictureInvalid) == 0)
        return true;
    // The controls draw with their hosts' callbacks, which may take the dialog away.
    const CQNLifeToken::Watch watch(*this);
    {
        CDrawingScope drawing(m_OwnRC, dc, &watch);
        if (CDC* into = m_OwnRC.GetDC())
        {
            // No erase ran on the picture: the cache holds what it leaves, or it is laid here.
            if (!BackgroundCacheServes())
                InternEraseBackground(into, rect);
            // A host's dialog draws its own background, and may go meanwhile.
            DrawBackground(into, rect, &rect, nullptr, false);
        }
        if (watch.GoesOn())
            static_cast<void>(UpdateMemoryRC(&m_OwnRC, rect, IQNMemoryRC::BltAlphaBlend));
    }
    if (!watch.GoesOn())
        return false;
    m_nPaintState &= ~kPictureInvalid;
    return true;
}

void CQN_BeautyDialog::DrawBeautyDialogBackbuffered(CDC* dc, const CRect& client, const CRect& /*clip*/)
{
    if (!IsMemoryDrawingOn() || !dc)
        return;
    if (!InternInvalidateMemoryRC(dc, client))
        return;
    m_OwnRC.Blt(dc, &client, IQNMemoryRC::BltCopy);
    if ((GetStyle() & WS_CLIPCHILDREN) == 0)
        return;
    // Each control's repaint runs its host's drawing callbacks, which may take the dialog away, or a
    // control (a host's control in the records stays there after the host deleted it). The walk goes
    // over the child windows that are there, and reaches a control only through its live window and
    // only when the records still name it.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    const CQNLifeToken::Watch watch(*this);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CWnd* object = ::IsWindow(*it) ? CWnd::FromHandlePermanent(*it) : nullptr;
        const auto listed = [object](const QN_CONTROL_CHARACTERISTICS& record) { return record.object == object; };
        if (!object || !dynamic_cast<IQNMemoryRCDrawer*>(object) || !object->IsWindowVisible() ||
            std::none_of(m_vecControls.begin(), m_vecControls.end(), listed))
            continue;
        object->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (!watch.GoesOn())
            return;
    }
}

void CQN_BeautyDialog::OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect)
{
    if (!dc || !m_hWnd || (GetStyle() & WS_CLIPCHILDREN) == 0)
        return;
    CClientDC own(this);
    CRect client;
    GetClientRect(&client);
    if (!InternInvalidateMemoryRC(&own, client))
        return;
    CDrawingScope drawing(m_OwnRC, &own);
    if (CDC* picture = m_OwnRC.GetDC())
        dc->BitBlt(0, 0, rect.right - rect.left, rect.bottom - rect.top, picture, rect.left, rect.top, SRCCOPY);
}

void CQN_BeautyDialog::OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect)
{
    m_nPaintState |= kPictureInvalid;
    if (!m_hWnd)
        return;
    if (GetStyle() & WS_CLIPCHILDREN)
        Invalidate(TRUE);
    else
        InvalidateRect(&rect, TRUE);
}

void CQN_BeautyDialog::OnMemoryRCDrawingHandlerInvalidate()
{
    m_nPaintState |= kPictureInvalid;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CQN_BeautyDialog::DrawDialog(CDC* dc, const CRect& target, IQNMemoryRC::EBltMode mode)
{
    if (!dc || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_OwnRC.Size.Get() != CQNSize<int>(client.Width(), client.Height()))
    {
        m_OwnRC.Size = CQNSize<int>(client.Width(), client.Height());
        m_nPaintState |= kPictureInvalid;
    }
    if (!InternInvalidateMemoryRC(dc, client))
        return;
    m_OwnRC.Blt(dc, &target, mode);
}

CQN_SimpleControl* CQN_BeautyDialog::GetControlUnderMousePointer()
{
    if (!IsMemoryDrawingOn())
        return nullptr;
    return dynamic_cast<CQN_SimpleControl*>(GetMouseInteractingMemoryRCDrawer());
}

// ---------------------------------------------------------------------------------------------
// The caption in a bitmap font

int CQN_BeautyDialog::SetCaptionFontMapper(tagsQNBDLGLOGFONTMAPPER* const record)
{
    if (!record)
        return 0;
    m_pCaptionFontMapper = std::make_unique<CQNTexFontMapper>();
    const char* name = record->fontName ? record->fontName : record->fontPath;
    if (!m_pCaptionFontMapper->Load(name))
    {
        m_pCaptionFontMapper.reset();
        return 0;
    }
    m_pCaptionFontMapper->SetTextColor(record->textColor);
    m_pCaptionFontMapper->SetBackgroundColor(record->backgroundColor);
    // The kept copy names its font by its own array, so that the caller's string may go.
    if (&m_stCaptionFontMapper != record)
        m_stCaptionFontMapper = *record;
    if (m_stCaptionFontMapper.fontName)
    {
        const size_t length = std::min(std::strlen(m_stCaptionFontMapper.fontName), sizeof(m_stCaptionFontMapper.fontPath) - 1);
        std::memmove(m_stCaptionFontMapper.fontPath, m_stCaptionFontMapper.fontName, length);
        m_stCaptionFontMapper.fontPath[length] = '\0';
        m_stCaptionFontMapper.fontName = nullptr;
    }
    if ((record->flags & QNBDLG_CFM_USEDIALOGTEXT) == 0)
    {
        CWnd* item = m_hWnd ? GetDlgItem(record->controlId) : nullptr;
        if (!item)
            return 0;
        char text[128] = {};
        ::GetWindowTextA(item->m_hWnd, text, sizeof(text));
        SetWindowText(text);
    }
    if ((record->flags & QNBDLG_CFM_SETBACKGROUND) && record->backgroundImage && m_hWnd)
    {
        CClientDC client(this);
        const CRect layerRect(0, 0, record->area.right, record->area.bottom);
        CQNDCLayer layer(client.GetSafeHdc(), &layerRect, false);
        if (layer.getMemHDC())
        {
            record->backgroundImage->DrawGenericStruct(CDC::FromHandle(layer.getMemHDC()), CRect(record->area),
                                                       record->genericOptions);
            const CRect area(record->area);
            m_pCaptionFontMapper->CaptureBackground(layer.getMemHDC(), &area);
            m_pCaptionFontMapper->SetBlendOverBackground(true);
        }
    }
    return 1;
}

int CQN_BeautyDialog::SetCaptionFontMapper(char* fontPath, unsigned long color, int height, CPoint& position)
{
    tagsQNBDLGLOGFONTMAPPER record = m_stCaptionFontMapper;
    record.fontName = fontPath;
    record.backgroundColor = m_crBackground;
    record.textColor = record.inactiveColor = color;
    record.flags = QNBDLG_CFM_USEDIALOGTEXT;
    record.controlId = 0;
    record.height = height;
    record.position = position;
    return SetCaptionFontMapper(&record);
}

void CQN_BeautyDialog::DrawCaptionFontMapper(CDC* dc)
{
    if (!m_pCaptionFontMapper || !m_hWnd)
        return;
    CWindowDCHolder window(dc ? nullptr : m_hWnd);
    CDC* target = dc ? dc : window.dc();
    if (!target)
        return;
    char text[128] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof(text));
    const tagsQNBDLGLOGFONTMAPPER& record = m_stCaptionFontMapper;
    CPoint origin(record.position);
    if (CWnd* item = record.controlId != 0 ? GetDlgItem(record.controlId) : nullptr)
    {
        CRect rect;
        item->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (record.flags & QNBDLG_CFM_ERASECTRLBKGND)
            target->FillSolidRect(&rect, record.backgroundColor);
        origin = rect.TopLeft();
        if ((record.flags & QNBDLG_CFM_USEDIALOGTEXT) == 0)
            ::GetWindowTextA(item->m_hWnd, text, sizeof(text));
    }
    m_pCaptionFontMapper->DrawText(target->GetSafeHdc(), origin.x, origin.y, reinterpret_cast<unsigned char*>(text),
                                   static_cast<int>(std::strlen(text)), record.height);
}

// ---------------------------------------------------------------------------------------------
// The window's shape

void CQN_BeautyDialog::AdjustDIBRegion()
{
    if (!m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CRgn region;
    if (m_pRegionImage && !m_pRegionImage->IsEmpty())
        CQNDialogSupport::CreateTransparencyRegion(&region, window, CRect(m_stBackgroundOptions.borders),
                                                   m_pRegionImage.get(), m_stRegionOptions, 0xFF00FF, 0x141414);
    else if (m_szRoundedCorners.cx != 0 && m_szRoundedCorners.cy != 0)
        region.CreateRoundRectRgn(window.left, window.top, window.right, window.bottom, m_szRoundedCorners.cx,
                                  m_szRoundedCorners.cy);
    else if (!m_vecRegionPoints.empty())
    {
        CPoint* points = nullptr;
        const int count = CQNGUIUtils::TransformRects(&points, m_vecRegionPoints, window, 0);
        if (points && count > 0)
            region.CreatePolygonRgn(points, count, WINDING);
        delete[] points;
    }
    // The window owns the region it is given.
    SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
}

bool CQN_BeautyDialog::SetRegionDIB(CQN_DIB* image, const tagsQNGUIGenericOptions& options)
{
    if (!image)
        return false;
    auto copy = std::make_unique<CQN_DIB>();
    const RECT& source = options.source;
    const bool whole = source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0;
    const RECT all = {0, 0, image->GetWidth(), image->GetHeight()};
    if (!copy->Create(image, whole ? &all : &source))
        return false;
    m_pRegionImage = std::move(copy);
    m_stRegionOptions = options;
    m_stRegionOptions.source = RECT{0, 0, m_pRegionImage->GetWidth(), m_pRegionImage->GetHeight()};
    if (m_stRegionOptions.ROP == 0)
        m_stRegionOptions.ROP = SRCCOPY;
    AdjustDIBRegion();
    return true;
}

bool CQN_BeautyDialog::SetRoundedRegionCorners(const SIZE& size)
{
    m_szRoundedCorners = size;
    AdjustDIBRegion();
    return true;
}

bool CQN_BeautyDialog::GetRoundedRegionCorners(SIZE* size)
{
    if (!size)
        return false;
    *size = m_szRoundedCorners;
    return true;
}

bool CQN_BeautyDialog::SetWindowRegionPoints(const std::vector<CRect>* points)
{
    if (points)
        m_vecRegionPoints = *points;
    return !m_vecRegionPoints.empty();
}

void CQN_BeautyDialog::HideNonClientArea()
{
    if (!m_hWnd)
        return;
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    m_rcHiddenNonClient = RECT{client.left - window.left, client.top - window.top, window.right - client.right,
                               window.bottom - client.bottom};
    CRect area = client;
    area.OffsetRect(-window.left, -window.top);
    if (area == CRect(m_rcLastNonClient))
        return;
    m_rcLastNonClient = area;
    CRgn region;
    region.CreateRectRgnIndirect(&area);
    SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
}
