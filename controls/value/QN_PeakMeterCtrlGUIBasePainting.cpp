// The level-meter drawer's painting: the strip in front of the first bar, each bar's unlit part, lit
// part, separation and peak marker, and the progress picture, into the meter's render context.
//
// Pictures are placed against the meter: "top-aligned" cuts the picture's block under the part when the
// picture's top-left corner sits on the meter's, "bottom-aligned" when its bottom row lies on the
// meter's bottom row. The drawing calls count the source's y from the picture's bottom row.
#include <windows.h>

#include <afxwin.h>

#include "QN_PeakMeterCtrlGUIBase.h"

#include <algorithm>

#include "IQNMemoryRC.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_DIB.h"
#include "QN_PeakMeterCtrl.h"
#include "detail/DIBDrawing.h"
#include "detail/PeakMeterDrawingData.h"
#include "detail/PeakMeterGeometry.h"
#include "detail/ScratchLayer.h"

namespace geometry = qngui::peakmeter::detail;
namespace graphics = qnlibs::graphics::detail;

namespace
{

CDC* DCOf(IQNMemoryRC* rc)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    return dc && dc->GetSafeHdc() ? dc : nullptr;
}

bool HasPixels(const CQN_DIB* picture)
{
    return picture && !picture->IsEmpty();
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

COLORREF Rgb(const RGBAColor<short>& color)
{
    return COLORREF(color);
}

// Draws the block of the whole picture whose top-left is (left, top) to part, through `held`: the
// part of the whole the picture holds (all of it but for a generated picture larger than what shows).
template <class Context>
void DrawBlock(CQN_DIB& picture, Context* context, const RECT& part, const CRect& held, int left, int top)
{
    picture.Draw(context, part.left, part.top, Width(part), Height(part), left - held.left,
                 held.bottom - top - Height(part), 255);
}

template <class Context> void DrawTopAligned(CQN_DIB& picture, Context* context, const RECT& part, const CRect& held)
{
    DrawBlock(picture, context, part, held, part.left, part.top);
}

template <class Context>
void DrawBottomAligned(CQN_DIB& picture, Context* context, const RECT& part, int cy, const CRect& held, int height)
{
    DrawBlock(picture, context, part, held, part.left, part.top - (cy - height));
}

// Part of `need` moved by dy, inside the whole picture.
CRect Moved(const CRect& need, int dy, const CRect& whole)
{
    CRect moved(need);
    moved.OffsetRect(0, dy);
    moved.IntersectRect(&moved, &whole);
    return moved;
}
} // namespace

void CQN_PeakMeterCtrlGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    DrawPeakMeter(rc, control);
}

void CQN_PeakMeterCtrlGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    DrawPeakMeter(rc, control);
}

void CQN_PeakMeterCtrlGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    DrawPeakMeter(rc, control);
}

void CQN_PeakMeterCtrlGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    DrawPeakMeter(rc, control);
}

void CQN_PeakMeterCtrlGUIBase::DrawPeakMeter(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    CQN_PeakMeterCtrl* meter = dynamic_cast<CQN_PeakMeterCtrl*>(control);
    CDC* dc = DCOf(rc);
    if (!m_spData || !meter || !dc)
        return;
    // A buffered context still holds the valid drawing; drawing straight into the caller's DC has
    // nothing to keep.
    if ((m_spData->state & SQN_PMDrawingData::kDrawingValid) && rc->IsBuffered())
        return;
    const DWORD flags = meter->Flags.Get();
    const CQNSize<int> size = meter->Size.Get();
    if (rc->IsAlphaChannelUsed())
        rc->Clear();
    CoverParts(dc, flags, size.cx, size.cy);
    DrawBackgroundStrip(dc, flags, size.cx, size.cy);
    const int count = std::clamp(meter->NumberOfBars.Get(), 0, QNP_MAX_BARS);
    for (int i = 0; i < count; ++i)
        DrawBar(rc, dc, *meter, flags, size.cx, size.cy, i, count);
    if ((flags & QNP_PROGRESS_INDICATION) && m_spData->progressPosition > 0.0f)
        DrawProgressIndication(rc, flags, size.cx);
    ValidateDrawing();
}

void CQN_PeakMeterCtrlGUIBase::CoverParts(CDC* dc, DWORD flags, int cx, int cy)
{
    SQN_PMDrawingData& d = *m_spData;
    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR)
        clip.SetRect(0, 0, cx, cy);
    for (int i = PictureBackground; i <= PictureBar; ++i)
    {
        CQN_DIB* picture = d.pictures[i].GetPtr();
        d.whole[i] = d.generated[i].Extent(picture);
        const CRect whole(0, 0, d.whole[i].cx, d.whole[i].cy);
        d.held[i] = whole;
        if (!d.generated[i].HoldsPart(picture))
            continue;
        // What this paint reads: the clip box placed top- and bottom-aligned, and the strip in front
        // of the first bar, which shows the picture's bottom-left corner.
        CRect need = Moved(clip, 0, whole);
        need.UnionRect(&need, Moved(clip, whole.bottom - cy, whole));
        const CRect strip = geometry::BackgroundStrip(flags, cx, cy, d.bars[0].offset);
        CRect shownStrip;
        if (i == PictureBackground && shownStrip.IntersectRect(&clip, &strip))
            need.UnionRect(&need, Moved(shownStrip, whole.bottom - strip.bottom, whole));
        d.held[i] = d.generated[i].Cover(picture, need);
    }
}

bool CQN_PeakMeterCtrlGUIBase::Drawable(int index) const
{
    return HasPixels(m_spData->pictures[index].GetPtr()) && !m_spData->held[index].IsRectEmpty();
}

void CQN_PeakMeterCtrlGUIBase::DrawBackgroundStrip(CDC* dc, DWORD flags, int cx, int cy)
{
    CQN_DIB* background = m_spData->pictures[PictureBackground].GetPtr();
    if ((flags & QNP_ANALOGFADING) || !Drawable(PictureBackground))
        return;
    const RECT strip = geometry::BackgroundStrip(flags, cx, cy, m_spData->bars[0].offset);
    // The picture's bottom-left corner.
    if (!IsEmpty(strip))
        DrawBlock(*background, dc, strip, m_spData->held[PictureBackground], 0,
                  m_spData->whole[PictureBackground].cy - Height(strip));
}

void CQN_PeakMeterCtrlGUIBase::DrawBar(IQNMemoryRC* rc, CDC* dc, CQN_PeakMeterCtrl& meter, DWORD flags, int cx,
                                       int cy, int bar, int count)
{
    SQN_PMDrawingData& d = *m_spData;
    const tagsQNPMBARDrawing& b = d.bars[bar];
    geometry::SBarInput in;
    in.flags = flags;
    in.cx = cx;
    in.cy = cy;
    in.lit = b.pixelLength;
    in.markerWidth = d.markerWidth;
    in.offset = b.offset;
    in.thickness = b.thickness;
    in.separationEnd = bar + 1 < count ? d.bars[bar + 1].offset : (flags & QNP_HORIZONTAL) ? cy : cx;
    if (flags & QNP_DRAWPEAKMAX)
    {
        const tagsQNPMBAR* levels = meter.Bars.Get();
        in.peak = std::max(GetPixPosFromLevel(levels ? levels[bar].peakMax : 0.0f, &meter), b.pixelLength);
    }
    const geometry::SBarRects parts = geometry::BarRects(in);
    CQN_DIB* background = d.pictures[PictureBackground].GetPtr();
    CQN_DIB* barPicture = d.pictures[PictureBar].GetPtr();
    const bool hasBackground = Drawable(PictureBackground);
    const CRect& backgroundHeld = d.held[PictureBackground];
    const int backgroundHeight = d.whole[PictureBackground].cy;

    if (!IsEmpty(parts.unlit))
        DrawUnlitLook(rc, flags, parts.unlit);
    if (!IsEmpty(parts.lit))
        DrawLitPart(rc, dc, flags, cy, parts.lit, Rgb(b.color));
    if (!IsEmpty(parts.separation))
    {
        if (flags & QNP_DRAWSEPARATION)
            dc->FillSolidRect(&parts.separation, Rgb(d.separationColor));
        else if (hasBackground)
            DrawBottomAligned(*background, rc, parts.separation, cy, backgroundHeld, backgroundHeight);
    }
    if ((flags & QNP_DRAWPEAKMAX) && !IsEmpty(parts.marker))
    {
        const RECT inset = geometry::InsetPeakMarker(parts.marker, d.peakMaxGaps);
        if (hasBackground)
            DrawBottomAligned(*background, dc, inset, cy, backgroundHeld, backgroundHeight);
        if ((flags & QNP_DRAWPEAKMAXDIB) && Drawable(PictureBar))
            DrawTopAligned(*barPicture, dc, inset, d.held[PictureBar]);
        else if (const tagsQNPMMaxColor* entry = GetMaximumColorFromPixPos(in.peak))
            dc->FillSolidRect(&inset, entry->color);
    }
}

void CQN_PeakMeterCtrlGUIBase::DrawUnlitLook(IQNMemoryRC* rc, DWORD flags, const RECT& part)
{
    CQN_DIB* background = m_spData->pictures[PictureBackground].GetPtr();
    if ((flags & QNP_ANALOGFADING) || !Drawable(PictureBackground))
        return;
    if ((flags & QNP_GENERIC_DRAWING) && m_spData->genericOptions &&
        !m_spData->generated[PictureBackground].HoldsPart(background))
        background->DrawGenericStruct(rc, CRect(part), *m_spData->genericOptions);
    else
        DrawTopAligned(*background, rc, part, m_spData->held[PictureBackground]);
}

void CQN_PeakMeterCtrlGUIBase::DrawLitPart(IQNMemoryRC* rc, CDC* dc, DWORD flags, int cy, const RECT& part,
                                           COLORREF color)
{
    CQN_DIB* picture = m_spData->pictures[PictureBar].GetPtr();
    if (!Drawable(PictureBar))
        picture = nullptr;
    const CRect& held = m_spData->held[PictureBar];
    const QNGUI_PFNALPHABLEND alphaBlend = (flags & QNP_USE_ALPHABLENDING) ? QNGUI_GetProcAlphaBlend() : nullptr;
    if (alphaBlend)
    {
        // The lit look goes onto a pooled surface and is blended over the unlit look of the part, which
        // is laid down first: the context still holds the last paint there.
        const int w = Width(part), h = Height(part);
        graphics::CScratchLayer layer(w, h);
        if (layer)
        {
            DrawUnlitLook(rc, flags, part);
            if (picture)
            {
                // Bottom-aligned, as below.
                const int top = part.top - (cy - m_spData->whole[PictureBar].cy);
                graphics::DrawDIB(*picture, layer.dc(), 0, 0, w, h, part.left - held.left, held.bottom - top - h, w, h,
                                  SRCCOPY, 255);
            }
            else
                layer.Fill(color);
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_spData->alpha, 0};
            alphaBlend(dc->GetSafeHdc(), part.left, part.top, w, h, layer.dc(), 0, 0, w, h, blend);
            return;
        }
    }
    if (!picture)
        dc->FillSolidRect(&part, color);
    else if ((flags & QNP_GENERIC_DRAWING) && m_spData->genericOptions &&
             !m_spData->generated[PictureBar].HoldsPart(picture))
        picture->DrawGenericStruct(rc, CRect(part), *m_spData->genericOptions);
    else
        DrawTopAligned(*picture, rc, part, held);
}

void CQN_PeakMeterCtrlGUIBase::DrawProgressIndication(IQNMemoryRC* rc, DWORD flags, int cx)
{
    CQN_DIB* progress = m_spData->pictures[PictureProgress].GetPtr();
    if ((flags & QNP_HORIZONTAL) == 0 || !HasPixels(progress))
        return;
    const geometry::SProgressSlice slice = geometry::ProgressSlice(cx, progress->GetWidth(), m_spData->progressPosition);
    if (slice.width > 0)
        progress->Draw(rc, slice.x, 0, slice.width, progress->GetHeight(), slice.sourceX, 0, 255);
}
