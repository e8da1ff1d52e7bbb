#include <windows.h>

#include <afxwin.h>

#include "QNControlRC.h"

#include <algorithm>
#include <iterator>

#include "detail/GdiHandles.h"

namespace
{
enum : DWORD
{
    StateBufferSized = 0x1, // the back buffer matches the size
    StateDrawing = 0x2,     // between BeginDrawing and EndDrawing
};

// Where the screens lie, in screen coordinates: the virtual screen, or the primary screen where the
// platform tells none.
CRect ReadScreens()
{
    CRect screens(CPoint(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)),
                  CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    if (screens.Width() <= 0 || screens.Height() <= 0)
        screens.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    screens.right = std::max(screens.right, screens.left + 1);
    screens.bottom = std::max(screens.bottom, screens.top + 1);
    return screens;
}

// Under Wine each of these metrics costs three round trips to the window server, which checks the
// display settings every time: read at every paint, they doubled a control's round trips. The
// screens change seldom, and a window brought onto another part of them moves, so a thread reads
// them once, and again only when a top-level window it asks for has moved or changed size since.
struct SScreensRecord
{
    struct SSeen
    {
        HWND window = nullptr;
        CRect rect;
    };
    CRect screens;
    bool read = false;
    SSeen seen[8]; // the top-level windows asked for last
    unsigned next = 0;
};
thread_local SScreensRecord t_screens;

CRect Screens(HWND topLevel)
{
    SScreensRecord& record = t_screens;
    if (topLevel)
    {
        CRect rect;
        ::GetWindowRect(topLevel, &rect);
        SScreensRecord::SSeen* seen =
            std::find_if(std::begin(record.seen), std::end(record.seen),
                         [topLevel](const SScreensRecord::SSeen& s) { return s.window == topLevel; });
        if (seen == std::end(record.seen))
            record.seen[record.next++ % std::size(record.seen)] = {topLevel, rect};
        else if (seen->rect != rect)
        {
            seen->rect = rect;
            record.read = false;
        }
    }
    if (!record.read)
    {
        record.screens = ReadScreens();
        record.read = true;
    }
    return record.screens;
}
} // namespace

struct CQNControlRC::SState
{
    SmartPointer<CDC> memoryDC;
    CDC* referenceDC = nullptr; // the caller's, while drawing
    SmartPointer<CBitmap> backBuffer;
    HGDIOBJ previous = nullptr; // what the memory DC held before; set exactly while the buffer is selected
    DWORD mode = 0;
    int width = 0;
    int height = 0;
    DWORD state = 0;
    SmartPointer<CVisibilityMask> mask;
    HWND window = nullptr; // whose visible part the buffer covers; null: the virtual screen's size
    CRect visible;         // that part, in the context's coordinates, when window is set
    CRect buffer;          // the part the current back buffer holds
};

CQNControlRC::CQNControlRC()
    : Flags(&m_pSelf, &CQNControlRC::GetFlags, &CQNControlRC::SetFlags),
      Size(&m_pSelf, &CQNControlRC::GetSize, &CQNControlRC::SetSize),
      VisibilityMask(&m_pSelf, &CQNControlRC::GetVisibilityMask, &CQNControlRC::SetVisibilityMask),
      m_pState(new SState())
{
    m_pSelf = this;
}

CQNControlRC::~CQNControlRC()
{
    DeselectBackBuffer();
    delete m_pState;
    m_pState = nullptr;
}

void CQNControlRC::SelectBackBuffer()
{
    SState& s = *m_pState;
    if (s.previous || !s.memoryDC || !s.backBuffer || !s.backBuffer->GetSafeHandle())
        return;
    s.previous = s.memoryDC->SelectObject(s.backBuffer->GetSafeHandle());
}

void CQNControlRC::DeselectBackBuffer()
{
    SState& s = *m_pState;
    if (!s.previous || !s.memoryDC)
        return;
    s.memoryDC->SelectObject(s.previous);
    s.previous = nullptr;
}

CRect CQNControlRC::BufferArea() const
{
    const SState& s = *m_pState;
    if (s.width <= 0 || s.height <= 0)
        return CRect();
    CRect area(0, 0, s.width, s.height);
    if (s.window)
        return area.IntersectRect(&area, &s.visible) ? area : CRect();
    // Without a window: the top-left part of the virtual screen's size.
    const CSize screen = Screens(nullptr).Size();
    area.right = std::min<LONG>(area.right, screen.cx);
    area.bottom = std::min<LONG>(area.bottom, screen.cy);
    return area;
}

CRect CQNControlRC::VisibleClientArea(HWND window)
{
    CRect area;
    if (!window || !::IsWindow(window) || !::GetClientRect(window, &area))
        return CRect();
    HWND current = window;
    // Each parent's client area, in the window's client coordinates; the depth is bounded so that a
    // broken chain of parents cannot keep this going.
    for (int depth = 0; depth < 64 && (::GetWindowLongA(current, GWL_STYLE) & WS_CHILD); ++depth)
    {
        const HWND parent = ::GetParent(current);
        if (!parent)
            break;
        CRect client;
        ::GetClientRect(parent, &client);
        ::MapWindowPoints(parent, window, reinterpret_cast<POINT*>(&client), 2);
        if (!area.IntersectRect(&area, &client))
            return CRect();
        current = parent;
    }
    // The top-level window: its client area as far as it lies on the screens.
    CRect top;
    ::GetClientRect(current, &top);
    POINT corner = {0, 0};
    ::ClientToScreen(current, &corner);
    CRect screens = Screens(current);
    screens.OffsetRect(-corner.x, -corner.y);
    if (!top.IntersectRect(&top, &screens))
        return CRect();
    if (current != window)
        ::MapWindowPoints(current, window, reinterpret_cast<POINT*>(&top), 2);
    if (!area.IntersectRect(&area, &top))
        return CRect();
    return area;
}

CRect CQNControlRC::PaintableClientArea(HWND window, HDC target)
{
    CRect box;
    const int kind = target && window && !::WindowFromDC(target) ? ::GetClipBox(target, &box) : ERROR;
    if (kind == ERROR)
        return VisibleClientArea(window);
    CRect client;
    if (kind == NULLREGION || !::GetClientRect(window, &client) || !box.IntersectRect(&box, &client))
        return CRect();
    return box;
}

bool CQNControlRC::SetVisibleArea(HWND window, CDC* target)
{
    SState& s = *m_pState;
    const CRect before = BufferArea();
    s.window = window;
    s.visible = PaintableClientArea(window, target ? target->GetSafeHdc() : nullptr);
    if (BufferArea() == before)
        return false;
    s.state &= ~DWORD(StateBufferSized);
    if (s.mask)
        s.mask->Reset();
    return true;
}

bool CQNControlRC::IsVisibleAreaCurrent()
{
    SState& s = *m_pState;
    if (!s.window)
        return true;
    const CRect before = BufferArea();
    const CRect kept = s.visible;
    s.visible = VisibleClientArea(s.window);
    const bool same = BufferArea() == before;
    s.visible = kept;
    return same;
}

CRect CQNControlRC::GetBufferArea()
{
    return m_pState ? BufferArea() : CRect();
}

void CQNControlRC::EnsureBackBuffer()
{
    SState& s = *m_pState;
    if (s.state & StateBufferSized)
        return;
    const CRect area = BufferArea();
    if (area.IsRectEmpty())
    {
        // Nothing of the context can be seen: no buffer, and drawing goes nowhere.
        DeselectBackBuffer();
        if (s.backBuffer)
            s.backBuffer->DeleteObject();
        s.buffer.SetRectEmpty();
        return;
    }
    const HDC reference = s.referenceDC ? s.referenceDC->GetSafeHdc() : nullptr;
    if (!s.memoryDC)
    {
        SmartPointer<CDC> dc(new CDC());
        if (!dc->Attach(CreateCompatibleDC(reference)))
            return;
        s.memoryDC = dc;
    }
    if (!s.backBuffer)
        s.backBuffer = SmartPointer<CBitmap>(new CBitmap());
    DeselectBackBuffer();
    s.backBuffer->DeleteObject();

    BITMAPINFO info = {};
    info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(area.Width(), area.Height());
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    s.buffer.SetRectEmpty();
    if (!section)
        return;
    s.backBuffer->Attach(section);
    SelectBackBuffer();
    // The context's own coordinates: its point area.TopLeft() is the buffer's first pixel.
    ::SetViewportOrgEx(s.memoryDC->GetSafeHdc(), -area.left, -area.top, nullptr);
    s.buffer = area;
    s.state |= StateBufferSized;
}

void CQNControlRC::BeginDrawing(CDC* referenceDC)
{
    m_pState->state |= StateDrawing;
    m_pState->referenceDC = referenceDC;
    SelectBackBuffer();
}

void CQNControlRC::EndDrawing()
{
    DeselectBackBuffer();
    m_pState->referenceDC = nullptr;
    m_pState->state &= ~DWORD(StateDrawing);
    if (IsAlphaChannelUsed())
        UpdateVisibilityMask();
}

CDC* CQNControlRC::GetDC()
{
    if (!m_pState)
        return nullptr;
    if (m_pState->mode & ModeVirtualBlitting)
        return m_pState->referenceDC;
    EnsureBackBuffer();
    // Whatever is drawn through the answer lands in the back buffer, also outside BeginDrawing.
    SelectBackBuffer();
    return m_pState->memoryDC.GetPtr();
}

bool CQNControlRC::IsBuffered()
{
    return m_pState && !(m_pState->mode & ModeVirtualBlitting);
}

void CQNControlRC::SetAlphaChannelUsed(bool used)
{
    if (used)
        m_pState->mode |= ModeAlphaChannel;
    else
        m_pState->mode &= ~DWORD(ModeAlphaChannel);
}

bool CQNControlRC::IsAlphaChannelUsed()
{
    return !m_pState || (m_pState->mode & ModeAlphaChannel) != 0;
}

void CQNControlRC::Clear()
{
    SState& s = *m_pState;
    if (!s.memoryDC)
        return;
    const bool wasSelected = s.previous != nullptr;
    SelectBackBuffer();
    // A GDI fill writes 0 into the alpha bytes too: transparent black.
    s.memoryDC->FillSolidRect(0, 0, s.width, s.height, RGB(0, 0, 0));
    GdiFlush();
    if (!wasSelected)
        DeselectBackBuffer();
    SetAlphaChannelUsed(true);
}

bool CQNControlRC::Blt(CDC* dst, const CRect* dstRect, const BltParams* params)
{
    if (!m_pState || (m_pState->mode & ModeVirtualBlitting) || !params)
        return false;
    SState& s = *m_pState;
    const bool wasSelected = s.previous != nullptr;
    SelectBackBuffer();
    bool done = false;
    // Only the part the buffer holds is copied, to where that part of the context goes.
    const CRect& b = s.buffer;
    if (dst && dstRect && s.memoryDC && !b.IsRectEmpty() && s.width > 0 && s.height > 0)
    {
        const CRect& r = *dstRect;
        BOOL answer = FALSE;
        switch (params->mode)
        {
        case BltStretch:
        case BltAlphaBlend: {
            // The whole context maps to r: the buffer's part to its share of r.
            const CRect to(r.left + ::MulDiv(b.left, r.Width(), s.width), r.top + ::MulDiv(b.top, r.Height(), s.height),
                           r.left + ::MulDiv(b.right, r.Width(), s.width),
                           r.top + ::MulDiv(b.bottom, r.Height(), s.height));
            if (params->mode == BltStretch)
            {
                answer = dst->StretchBlt(to.left, to.top, to.Width(), to.Height(), s.memoryDC.GetPtr(), b.left, b.top,
                                         b.Width(), b.Height(), SRCCOPY);
                break;
            }
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, params->alpha, AC_SRC_ALPHA};
            answer = ::AlphaBlend(dst->GetSafeHdc(), to.left, to.top, to.Width(), to.Height(), s.memoryDC->GetSafeHdc(),
                                  b.left, b.top, b.Width(), b.Height(), blend);
            break;
        }
        case BltNothing:
            break;
        default: {
            const int w = std::min<int>(r.Width(), b.right) - b.left, h = std::min<int>(r.Height(), b.bottom) - b.top;
            if (w > 0 && h > 0)
                answer = dst->BitBlt(r.left + b.left, r.top + b.top, w, h, s.memoryDC.GetPtr(), b.left, b.top, SRCCOPY);
            break;
        }
        }
        done = answer == TRUE;
    }
    if (!wasSelected || !(s.state & StateDrawing))
        DeselectBackBuffer();
    return done;
}

bool CQNControlRC::Blt(CDC* dst, const CRect* dstRect, EBltMode mode)
{
    const BltParams params = {mode, 255};
    return Blt(dst, dstRect, &params);
}

void CQNControlRC::SetFlags(DWORD flags)
{
    m_pState->mode = flags;
}

DWORD CQNControlRC::GetFlags()
{
    return m_pState ? m_pState->mode : 0;
}

void CQNControlRC::SetSize(const CQNSize<int>& size)
{
    SState& s = *m_pState;
    if (size.cx == s.width && size.cy == s.height)
        return;
    s.width = size.cx;
    s.height = size.cy;
    s.state &= ~DWORD(StateBufferSized);
    if (s.mask)
        s.mask->Reset();
}

CQNSize<int> CQNControlRC::GetSize()
{
    return m_pState ? CQNSize<int>(m_pState->width, m_pState->height) : CQNSize<int>();
}

SmartPointer<CVisibilityMask> CQNControlRC::GetVisibilityMask()
{
    return m_pState ? m_pState->mask : SmartPointer<CVisibilityMask>();
}

void CQNControlRC::SetVisibilityMask(SmartPointer<CVisibilityMask> mask)
{
    m_pState->mask = mask;
}

bool CQNControlRC::IsVisibleAt(int x, int y)
{
    if (!m_pState || !m_pState->mask)
        return true;
    // The mask covers the buffer's part of the context; what lies outside it cannot be seen.
    const CRect& b = m_pState->buffer;
    return m_pState->mask->IsVisible(unsigned(x - b.left), unsigned(y - b.top));
}

CBitmap* CQNControlRC::GetBackBuffer()
{
    return m_pState ? m_pState->backBuffer.GetPtr() : nullptr;
}

void CQNControlRC::UpdateVisibilityMask()
{
    SState& s = *m_pState;
    if (!s.mask)
        s.mask = SmartPointer<CVisibilityMask>(new CVisibilityMask());
    // Built once per size; SetSize empties it.
    if (s.mask->GetStride() != 0 && s.mask->GetRows() != 0)
        return;
    if (s.backBuffer)
        s.mask->CreateFromAlpha(s.backBuffer.GetPtr());
}
