/*
 * Forwards the picture's drawing calls to the functions in detail, which do the actual painting.
 * The forms taking a CDC reduce it to its handle and fill in what their shorter argument lists
 * leave out, such as source size or raster operation. The forms taking an IQNMemoryRC first pass
 * through PrepareContext, which reports the alpha state and fetches the DC, and then call the
 * matching CDC form. Null contexts stop there, while a null CDC travels on as a null handle.
 */
#include <windows.h>

#include <afxwin.h>

#include "IQNMemoryRC.h"
#include "QNGUIGenericOptions.h"
#include "QN_DIBBase.h"
#include "detail/DIBDrawing.h"

using namespace qnlibs::graphics;

namespace
{
HDC HandleOf(CDC* dc)
{
    return dc ? dc->GetSafeHdc() : nullptr;
}

// Tells the context whether what is drawn next carries alpha and answers its DC.
CDC* PrepareContext(IQNMemoryRC* rc, const CQN_DIBBase& dib)
{
    if (!rc)
        return nullptr;
    // Reported before the DC is fetched and anew for each draw, so the context hears about this
    // picture and not the one drawn before it.
    rc->SetAlphaChannelUsed(dib.IsPremultiplied() != FALSE);
    return rc->GetDC();
}
} // namespace

void CQN_DIBBase::Draw(CDC* dc, int x, int y, DWORD rop, short alpha)
{
    const int w = GetWidth(), h = GetHeight();
    detail::DrawDIB(*this, HandleOf(dc), x, y, w, h, 0, 0, w, h, rop, alpha);
}

void CQN_DIBBase::Draw(CDC* dc, int x, int y, int w, int h, int sx, int sy, short alpha)
{
    // The destination size doubles as the source size, so this form copies one to one and never
    // scales.
    detail::DrawDIB(*this, HandleOf(dc), x, y, w, h, sx, sy, w, h, SRCCOPY, alpha);
}

void CQN_DIBBase::Draw(CDC* dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop, short alpha)
{
    detail::DrawDIB(*this, HandleOf(dc), x, y, w, h, sx, sy, sw, sh, rop, alpha);
}

void CQN_DIBBase::DrawPerPixelAlpha(CDC* dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, short alpha)
{
    detail::DrawDIBPerPixelAlpha(*this, HandleOf(dc), x, y, w, h, sx, sy, sw, sh, alpha);
}

void CQN_DIBBase::DrawGenericStruct(CDC* dc, const CRect& dst, const tagsQNGUIGenericOptions& options)
{
    detail::DrawDIBGeneric(*this, HandleOf(dc), dst, options);
}

void CQN_DIBBase::DrawGenericStructTransparent(CDC* dc, const CRect& dst, const tagsQNGUIGenericOptions& options)
{
    // The options belong to the caller and are const, so the flag is added to a copy; flags
    // already set stay set.
    tagsQNGUIGenericOptions keyed = options;
    keyed.flags |= QNDIB_IMG_FLAG_TRANSPARENT;
    DrawGenericStruct(dc, dst, keyed);
}

void CQN_DIBBase::DrawGeneric(CDC* dc, const CRect& dst, const CRect& src, const CRect& borders,
                              unsigned short centreMode, CRect* edgeModes, CRect* inner, DWORD centreColor)
{
    tagsQNGUIGenericOptions options;
    options.source = src;
    if (inner)
        options.inner = *inner;
    options.borders = borders;
    // The rectangle carries four modes here, not coordinates: CRect(1, 0, 1, 0) gives mode 1 to
    // the left and right edges and mode 0 to the top and bottom.
    options.left = edgeModes ? edgeModes->left : centreMode;
    options.top = edgeModes ? edgeModes->top : centreMode;
    options.right = edgeModes ? edgeModes->right : centreMode;
    options.bottom = edgeModes ? edgeModes->bottom : centreMode;
    options.center = centreMode;
    options.centerColor = centreColor;
    DrawGenericStruct(dc, dst, options);
}

void CQN_DIBBase::DrawTransparent(CDC* dc, int x, int y)
{
    detail::DrawDIBTransparent(*this, HandleOf(dc), x, y);
}

void CQN_DIBBase::DrawTransparent(CDC* dc, int x, int y, DWORD key, UINT tolerance, bool noBlt)
{
    detail::DrawDIBTransparent(*this, HandleOf(dc), x, y, key, tolerance, noBlt);
}

void CQN_DIBBase::DrawTransparent(CDC* dc, int x, int y, int sx, int sy, int w, int h, DWORD key)
{
    detail::DrawDIBTransparentPart(*this, HandleOf(dc), x, y, sx, sy, w, h, key);
}

void CQN_DIBBase::DrawTransparent24Bit(HDC dc, int x, int y, DWORD key, int alpha)
{
    detail::DrawDIBTransparent24Bit(*this, dc, x, y, key, alpha);
}

void CQN_DIBBase::DrawGrayed(CDC* dc, int x, int y, float factor) const
{
    detail::DrawDIBGrayed(*this, HandleOf(dc), x, y, factor);
}

void CQN_DIBBase::DrawToScreen(int x, int y)
{
    if (IsEmpty())
        return;
    // A local DC for the whole display, so x and y are screen coordinates; its destructor releases
    // it on each way out.
    CDC display;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return;
    if (GetBitsPerPixel() == 8)
        DrawGrayed(&display, x, y, -1.f);
    else
        Draw(&display, x, y, SRCCOPY, 255);
}

void CQN_DIBBase::Draw(IQNMemoryRC* rc, int x, int y, DWORD rop)
{
    // The pointer is null both without a context and when the context has no DC, and either way
    // nothing is drawn. Passing a CDC selects the other overload, so this does not call itself.
    if (CDC* dc = PrepareContext(rc, *this))
        Draw(dc, x, y, rop, 255);
}

void CQN_DIBBase::Draw(IQNMemoryRC* rc, int x, int y, int w, int h, int sx, int sy, short alpha)
{
    if (CDC* dc = PrepareContext(rc, *this))
        Draw(dc, x, y, w, h, sx, sy, alpha);
}

void CQN_DIBBase::Draw(IQNMemoryRC* rc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop,
                       short alpha)
{
    if (CDC* dc = PrepareContext(rc, *this))
        Draw(dc, x, y, w, h, sx, sy, sw, sh, rop, alpha);
}

void CQN_DIBBase::DrawGenericStruct(IQNMemoryRC* rc, const CRect& dst, const tagsQNGUIGenericOptions& options)
{
    if (CDC* dc = PrepareContext(rc, *this))
        DrawGenericStruct(dc, dst, options);
}
