/*
 * Keeps an off-screen bitmap selected into a memory DC, fills it from a DC, a picture or another
 * layer, and copies or blends it out again. Constructors and operator() overloads create the
 * bitmap through CreateSurface, directly or by way of an Init method, and Release undoes that.
 * State lives in one heap-allocated SState whose initialised flag gates most output and
 * composition. Re-initialising resets alpha, rectangle and position, so setAlpha and setPosition
 * belong after it.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNDCLayer.h"

#include <cstdlib>
#include <vector>

#include "QNGUIGenericDrawing.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIBBase.h"
#include "detail/DIBDrawing.h"
#include "detail/DirectAlphaBlend.h"
#include "detail/GdiHandles.h"

using namespace qnlibs::graphics;

namespace
{
// The colour key for pixels that are left out. Red and blue are equal, so the value reads the same
// in RGB and BGR byte order.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
}

struct CQNDCLayer::SState
{
    // dc and owner hold the handles for deletion; memDC and bitmap are plain copies of the same
    // handles for direct GDI calls, so Release has to clear both sets together.
    CDC dc;           // owns the memory DC
    CGdiObject owner; // owns the layer bitmap
    HDC memDC = nullptr;
    HBITMAP bitmap = nullptr;
    // The object that was in memDC before the layer bitmap. It must go back in before the bitmap
    // is deleted or read.
    HGDIOBJ previous = nullptr;
    BYTE alpha = 0;
    // Kept in the coordinates of the DC the layer was taken from; the layer's own pixels always
    // start at (0, 0).
    CRect rect;
    // Says that alpha and rect were set, not that a bitmap exists: the Init methods set it even
    // when CreateSurface returned false, and GDI calls then meet null handles.
    bool initialised = false;
    // Placement used by the position-based blend and by operator<<; bltLayerToDC ignores it.
    long x = 0;
    long y = 0;
};

CQNDCLayer::CQNDCLayer() : m_pState(new SState) {}

CQNDCLayer::CQNDCLayer(HDC dc, const CRect* rect, bool copyBackground) : m_pState(new SState)
{
    InitFromRect(dc, rect, 255, copyBackground);
}

CQNDCLayer::CQNDCLayer(HDC dc, CRect* rect, BYTE alpha) : m_pState(new SState)
{
    InitFromRect(dc, rect, alpha, true);
}

CQNDCLayer::CQNDCLayer(HDC dc, CQN_DIBBase& image) : m_pState(new SState)
{
    InitFromImage(dc, image, 255, true);
}

CQNDCLayer::CQNDCLayer(HDC dc, CQN_DIBBase& image, BYTE alpha) : m_pState(new SState)
{
    InitFromImage(dc, image, alpha, false);
}

CQNDCLayer::CQNDCLayer(HDC dc, const BITMAPINFOHEADER* header) : m_pState(new SState)
{
    if (!header)
        return;
    // A negative biHeight means top-down rows, so -600 gives a layer 600 high. The header itself
    // goes to CreateSurface unchanged, which keeps its row order.
    const int width = header->biWidth, height = std::abs(header->biHeight);
    CreateSurface(dc, width, height, header);
    m_pState->alpha = 255;
    m_pState->rect.SetRect(0, 0, width, height);
    m_pState->initialised = true;
}

CQNDCLayer::CQNDCLayer(CQNDCLayer& other) : m_pState(new SState)
{
    InitFromLayer(other);
}

CQNDCLayer::~CQNDCLayer()
{
    // Must run before the state is deleted, so that the bitmap is deselected before its owner is
    // destroyed.
    Release();
    delete m_pState;
}

void CQNDCLayer::operator()(HDC dc, const CRect* rect)
{
    // Released here because the Init methods can return before CreateSurface gets to its own
    // Release, for example on a null rectangle; the old surface would otherwise stay in use.
    Release();
    InitFromRect(dc, rect, 255, true);
}

void CQNDCLayer::operator()(HDC dc, const CRect* rect, BYTE alpha, bool copyBackground)
{
    Release();
    InitFromRect(dc, rect, alpha, copyBackground);
}

void CQNDCLayer::operator()(CQNDCLayer& other)
{
    // Releasing first would destroy the very pixels that are to be copied.
    if (&other == this)
        return;
    Release();
    InitFromLayer(other);
}

void CQNDCLayer::operator()(HDC dc, CQN_DIBBase image, BYTE alpha)
{
    Release();
    InitFromImage(dc, image, alpha, false);
}

void CQNDCLayer::operator()(HDC dc, CQN_DIBBase image)
{
    Release();
    InitFromImage(dc, image, 255, true);
}

void CQNDCLayer::Release()
{
    SState& s = *m_pState;
    // GDI does not delete a bitmap that is still selected into a DC, so the original object goes
    // back first, then the bitmap and the DC are deleted.
    if (s.memDC && s.previous)
        SelectObject(s.memDC, s.previous);
    s.owner.DeleteObject();
    s.dc.DeleteDC();
    s.memDC = nullptr;
    s.bitmap = nullptr;
    s.previous = nullptr;
    // Alpha, rect and position keep their old values, so Width() and Height() still report the
    // former size after a release.
    s.initialised = false;
}

bool CQNDCLayer::CreateSurface(HDC reference, int width, int height, const BITMAPINFOHEADER* header)
{
    if (!reference || width <= 0 || height <= 0)
        return false;
    Release();
    SState& s = *m_pState;
    if (!s.dc.Attach(CreateCompatibleDC(reference)))
        return false;
    s.memDC = s.dc.GetSafeHdc();
    // Set once per surface, so that stretching into the layer needs no further set-up.
    SetStretchBltMode(s.memDC, HALFTONE);
    // HALFTONE requires the brush origin to be set again after the mode is chosen, or brushes come
    // out misaligned.
    SetBrushOrgEx(s.memDC, 0, 0, nullptr);
    if (header)
    {
        void* bits = nullptr;
        // The size comes from the header, not from width and height, which are only checked above.
        // With DIB_RGB_COLORS, a format of 8 bits or fewer also needs its colour table right
        // behind the header in memory.
        s.bitmap =
            CreateDIBSection(reference, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    else
    {
        // Made from reference rather than memDC: a new memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        s.bitmap = CreateCompatibleBitmap(reference, width, height);
    }
    // When the wrapper does not take the handle nobody owns it, so it is deleted here.
    if (s.bitmap && !s.owner.Attach(s.bitmap))
    {
        DeleteObject(s.bitmap);
        s.bitmap = nullptr;
    }
    if (s.bitmap)
        s.previous = SelectObject(s.memDC, s.bitmap);
    return s.bitmap != nullptr;
}

void CQNDCLayer::InitFromRect(HDC dc, const CRect* rect, BYTE alpha, bool copyBackground)
{
    if (!rect)
        return;
    // For a rectangle (10, 20, 110, 70) the surface is 100 by 50 and the pixel at (10, 20) of dc
    // lands at (0, 0).
    if (CreateSurface(dc, rect->Width(), rect->Height(), nullptr) && copyBackground)
        BitBlt(m_pState->memDC, 0, 0, rect->Width(), rect->Height(), dc, rect->left, rect->top, SRCCOPY);
    m_pState->alpha = alpha;
    m_pState->rect = *rect;
    m_pState->initialised = true;
    m_pState->x = m_pState->y = 0;
}

void CQNDCLayer::InitFromImage(HDC dc, CQN_DIBBase& image, BYTE alpha, bool transparent)
{
    const int width = image.GetWidth(), height = image.GetHeight();
    if (CreateSurface(dc, width, height, nullptr))
    {
        if (transparent && QNGUI_GetProcTransparentBlt())
            detail::DrawDIBTransparent(image, m_pState->memDC, 0, 0, kMagenta, 0, false);
        else
            detail::DrawDIB(image, m_pState->memDC, 0, 0, width, height, 0, 0, width, height, SRCCOPY, 255);
    }
    m_pState->alpha = alpha;
    m_pState->rect.SetRect(0, 0, width, height);
    m_pState->initialised = true;
    m_pState->x = m_pState->y = 0;
}

void CQNDCLayer::InitFromLayer(CQNDCLayer& other)
{
    if (!other.IsInitialized())
        return;
    const SState& o = *other.m_pState;
    // o.memDC has the other layer's bitmap selected, so the new bitmap takes over its colour
    // format.
    if (CreateSurface(o.memDC, o.rect.Width(), o.rect.Height(), nullptr))
        BitBlt(m_pState->memDC, 0, 0, o.rect.Width(), o.rect.Height(), o.memDC, 0, 0, SRCCOPY);
    m_pState->alpha = o.alpha;
    m_pState->rect = o.rect;
    m_pState->initialised = true;
    m_pState->x = m_pState->y = 0;
}

int CQNDCLayer::Width() const
{
    return m_pState->rect.Width();
}

int CQNDCLayer::Height() const
{
    return m_pState->rect.Height();
}

void CQNDCLayer::bltLayerToDC(HDC* dc, const CRect* rect)
{
    if (!m_pState->initialised || !rect || !dc || !*dc)
        return;
    BitBlt(*dc, rect->left, rect->top, rect->Width(), rect->Height(), m_pState->memDC, 0, 0, SRCCOPY);
}

void CQNDCLayer::blendLayerToDC(HDC* dc, const CRect* dst, const CRect* src, bool constantAlphaOnly)
{
    if (!dc || !*dc || !dst || !src)
        return;
    QNGUI_PFNALPHABLEND alphaBlend = QNGUI_GetProcAlphaBlend();
    if (!alphaBlend)
    {
        // The fallback uses neither src nor any alpha: it copies from the layer's origin.
        bltLayerToDC(dc, dst);
        return;
    }
    // A src of (-5, 0, 20, 10) becomes left 0 and width 20. dst is not trimmed along with it.
    const int left = std::max(0L, src->left), top = std::max(0L, src->top);
    const int width = src->right - left, height = src->bottom - top;
    if (width > Width() || height > Height() || !m_pState->initialised)
        return;
    // A layer blended whole-pixel onto a DIB section (the usual back buffer) is blended here: the
    // platform's blend is several times slower and gives the same bytes.
    if (!constantAlphaOnly && m_pState->alpha == 255 && dst->Width() == width && dst->Height() == height &&
        detail::AlphaBlendDirect(*dc, dst->left, dst->top, width, height, m_pState->memDC, left, top))
        return;
    // AC_SRC_ALPHA expects a 32-bit source whose colours are already multiplied by their alpha.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_pState->alpha, BYTE(constantAlphaOnly ? 0 : AC_SRC_ALPHA)};
    alphaBlend(*dc, dst->left, dst->top, dst->Width(), dst->Height(), m_pState->memDC, left, top, width, height, blend);
}

void CQNDCLayer::blendLayerToDC(HDC* dc, const CRect* rect, bool constantAlphaOnly)
{
    if (!dc || !rect)
        return;
    // At position (30, 40) a layer of 100 by 50 goes to (30, 40, 130, 90).
    const CRect dst(m_pState->x, m_pState->y, m_pState->x + Width(), m_pState->y + Height());
    const CRect src(0, 0, Width(), Height());
    blendLayerToDC(dc, &dst, &src, constantAlphaOnly);
}

CQNDCLayer& CQNDCLayer::operator<<(CQNDCLayer& other)
{
    SState& t = *m_pState;
    const SState& o = *other.m_pState;
    if (&other == this || !t.initialised || !o.initialised)
        return *this;

    // Compares position as well as size: (0, 0, 50, 50) and (10, 10, 60, 60) are equally large but
    // take the second path, placed by o.x and o.y.
    if (t.rect.EqualRect(&o.rect))
    {
        if (t.x || t.y || o.x || o.y)
            return *this;
        if (o.alpha == 255)
        {
            BitBlt(t.memDC, 0, 0, o.rect.Width(), o.rect.Height(), o.memDC, 0, 0, SRCCOPY);
            return *this;
        }
        // This tests the receiving layer's own alpha; at 0 its pixels stay as they are.
        if (!t.alpha)
            return *this;
        if (QNGUI_PFNALPHABLEND alphaBlend = QNGUI_GetProcAlphaBlend())
        {
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, o.alpha, 0};
            alphaBlend(t.memDC, 0, 0, t.rect.Width(), t.rect.Height(), o.memDC, 0, 0, o.rect.Width(), o.rect.Height(),
                       blend);
            return *this;
        }
        // No platform blend: mix the two bitmaps' bytes in software.
        const LONG n = LONG(o.rect.Width()) * o.rect.Height() * 4;
        if (n <= 0 || !t.bitmap || !o.bitmap)
            return *this;
        std::vector<BYTE> mine(n), theirs(n);
        // GDI batches drawing calls; they have to be finished before the bitmap's bytes are read.
        GdiFlush();
        if (GetBitmapBits(o.bitmap, n, theirs.data()) != n || GetBitmapBits(t.bitmap, n, mine.data()) != n)
            return *this;
        const float a = o.alpha / 255.f;
        for (LONG i = 0; i < n; ++i)
            mine[i] = BYTE(theirs[i] * a + mine[i] * (1.f - a));
        SetBitmapBits(t.bitmap, n, mine.data());
        return *this;
    }

    // Placed wholly past the right or bottom edge, the other layer would touch nothing here.
    if (o.x >= t.rect.Width() || o.y >= t.rect.Height())
        return *this;
    if (o.alpha == 255)
    {
        BitBlt(t.memDC, o.x, o.y, o.rect.Width(), o.rect.Height(), o.memDC, 0, 0, SRCCOPY);
        return *this;
    }
    QNGUI_PFNALPHABLEND alphaBlend = QNGUI_GetProcAlphaBlend();
    QNGUI_PFNTRANSPARENTBLT transparentBlt = QNGUI_GetProcTransparentBlt();
    if (!alphaBlend || !transparentBlt)
        return *this;
    // The other layer's non-magenta pixels, blended at its constant alpha over what this layer shows.
    const int w = o.rect.Width(), h = o.rect.Height();
    detail::CMemoryDC background(t.memDC);
    detail::CBitmapOwner backgroundBitmap(CreateCompatibleBitmap(t.memDC, w, h));
    if (!background || !backgroundBitmap)
        return *this;
    CSelectObject selectBackground(background.get(), backgroundBitmap.get());
    detail::CMemoryDC overlay(background.get());
    detail::CBitmapOwner overlayBitmap(CreateCompatibleBitmap(t.memDC, w, h));
    if (!overlay || !overlayBitmap)
        return *this;
    CSelectObject selectOverlay(overlay.get(), overlayBitmap.get());
    // Both bitmaps start as this layer's pixels and the keyed copy changes only the overlay. Where
    // the other layer is magenta, overlay and background stay equal, so blending them leaves the
    // old pixel; elsewhere 200 over 100 at alpha 51 gives about 120.
    BitBlt(background.get(), 0, 0, w, h, t.memDC, o.x, o.y, SRCCOPY);
    BitBlt(overlay.get(), 0, 0, w, h, background.get(), 0, 0, SRCCOPY);
    transparentBlt(overlay.get(), 0, 0, w, h, o.memDC, 0, 0, w, h, kMagenta);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, o.alpha, 0};
    alphaBlend(background.get(), 0, 0, w, h, overlay.get(), 0, 0, w, h, blend);
    BitBlt(t.memDC, o.x, o.y, o.rect.Width(), o.rect.Height(), background.get(), 0, 0, SRCCOPY);
    return *this;
}

CQNDCLayer& CQNDCLayer::operator<<=(CQNDCLayer& other)
{
    if (&other == this || !m_pState->initialised || !other.m_pState->initialised)
        return *this;
    const CRect r(0, 0, other.m_pState->rect.Width(), other.m_pState->rect.Height());
    // Neither layer's alpha or position plays a part, and the size is the other layer's.
    QNGUI_GenericTransparentBlt(m_pState->memDC, &r, other.m_pState->memDC, &r, kMagenta);
    return *this;
}

HDC CQNDCLayer::getMemHDC() const
{
    return m_pState->memDC;
}

const CRect* CQNDCLayer::getRect() const
{
    // Points into the layer's own state: a later re-initialisation changes what it shows, and it
    // dies with the layer.
    return m_pState->initialised ? &m_pState->rect : nullptr;
}

bool CQNDCLayer::IsInitialized() const
{
    return m_pState->initialised;
}

BYTE CQNDCLayer::getAlpha() const
{
    return m_pState->alpha;
}

void CQNDCLayer::setAlpha(BYTE alpha)
{
    // Changes no pixels; the value applies from the next blend, or when this layer is composed
    // onto another.
    m_pState->alpha = alpha;
}

void CQNDCLayer::setPosition(long x, long y)
{
    m_pState->x = x;
    m_pState->y = y;
}

bool CQNDCLayer::getContentAsDIB(CQN_DIBBase& image, int bitsPerPixel)
{
    SState& s = *m_pState;
    const int width = Width(), height = Height();
    // image is created at the layer's size first, since GetDIBits writes into its bits using its
    // header.
    if (!s.bitmap || width <= 0 || height <= 0 || !image.Create(width, height, bitsPerPixel, 0))
        return false;
    GdiFlush();
    // The bitmap is read while it is not selected, as the platform asks.
    if (s.previous)
        SelectObject(s.memDC, s.previous);
    const int lines =
        GetDIBits(s.memDC, s.bitmap, 0, UINT(height), image.GetBits(), image.GetBitmapInfo(), DIB_RGB_COLORS);
    // Selected again so that drawing through getMemHDC() keeps reaching the layer.
    if (s.previous)
        SelectObject(s.memDC, s.bitmap);
    // GetDIBits returns the number of rows it copied, so a partial read counts as failure.
    return lines == height;
}

int CQNDCLayer::getBitsPerPixel() const
{
    BITMAP info = {};
    if (!m_pState->bitmap || !GetObject(m_pState->bitmap, sizeof(info), &info))
        return 0;
    return info.bmBitsPixel;
}

bool CQNDCLayer::invalidate()
{
    Release();
    return true;
}
