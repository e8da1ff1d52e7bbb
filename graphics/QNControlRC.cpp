#include <windows.h>

#include <afxwin.h>

#include "QNControlRC.h"

#include "detail/GdiHandles.h"

namespace
{
enum : DWORD
{
    StateBufferSized = 0x1, // the back buffer matches the size
    StateDrawing = 0x2,     // between BeginDrawing and EndDrawing
};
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

void CQNControlRC::EnsureBackBuffer()
{
    SState& s = *m_pState;
    if ((s.state & StateBufferSized) || s.width == 0 || s.height == 0)
        return;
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
    info.bmiHeader = qnlibs::graphics::detail::MakeHeader32(s.width, s.height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return;
    s.backBuffer->Attach(section);
    SelectBackBuffer();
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
    if (dst && dstRect && s.memoryDC)
    {
        const CRect& r = *dstRect;
        BOOL answer = FALSE;
        switch (params->mode)
        {
        case BltStretch:
            answer = dst->StretchBlt(r.left, r.top, r.Width(), r.Height(), s.memoryDC.GetPtr(), 0, 0, s.width, s.height,
                                     SRCCOPY);
            break;
        case BltAlphaBlend: {
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, params->alpha, AC_SRC_ALPHA};
            answer = ::AlphaBlend(dst->GetSafeHdc(), r.left, r.top, r.Width(), r.Height(), s.memoryDC->GetSafeHdc(), 0,
                                  0, s.width, s.height, blend);
            break;
        }
        case BltNothing:
            break;
        default:
            answer = dst->BitBlt(r.left, r.top, r.Width(), r.Height(), s.memoryDC.GetPtr(), 0, 0, SRCCOPY);
            break;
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
    return m_pState->mask->IsVisible(unsigned(x), unsigned(y));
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
