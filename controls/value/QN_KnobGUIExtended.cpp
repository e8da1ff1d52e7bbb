/*
 * Paints a knob from pictures in a fixed order: the background, the indicator clipped to a pie,
 * then the knob picture turned to the current angle. The four looks all end in PaintDesign, which
 * leaves at once while the valid bit is set and sets it when done; the setters here, a new
 * position and an invalidation clear it. That bit lives in this drawer's own record, apart from
 * the base's, while background and pivot come from the base through its getters. Give the
 * background and pivot before SetIndicatorStartAngle, which computes from both.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobGUIExtended.h"

#include <algorithm>
#include <new>
#include <vector>

#include "IQNMemoryRC.h"
#include "QN_DIB.h"
#include "QN_Knob.h"
#include "detail/GdiHandles.h"
#include "detail/KnobDrawingData.h"
#include "detail/KnobGeometry.h"
#include "detail/QNControlHooks.h"

using Extended = CQN_KnobGUIExtended;

namespace
{
// Null when the allocation hook or the nothrow new fails. The constructor still completes, so the
// methods have to test the record before using it.
SQN_KnobExtendedData* MakeExtendedData()
{
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return nullptr;
    return new (std::nothrow) SQN_KnobExtendedData();
}
} // namespace

CQN_KnobGUIExtended::CQN_KnobGUIExtended()
    : PositionIndicatorDIB(&m_pExtendedOwner, &Extended::getPositionIndicatorDIB, &Extended::setPositionIndicatorDIB),
      KnobDIB(&m_pExtendedOwner, &Extended::getKnobDIB, &Extended::setKnobDIB), m_pExtendedOwner(nullptr),
      m_spExtended(MakeExtendedData())
{
    // The properties were given the address of this pointer, so filling it in here connects both
    // at once, after the record has been made.
    m_pExtendedOwner = this;
}

CQN_KnobGUIExtended::~CQN_KnobGUIExtended()
{
    m_pExtendedOwner = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_KnobGUIExtended::InvalidateVisualRepresentation(CQN_ControlBase* control)
{
    // The control only has to be there; which one it is makes no difference, because the record
    // holds a single valid bit.
    if (m_spExtended && control)
        m_spExtended->state &= ~QNK_DRAWING_VALID;
}

bool CQN_KnobGUIExtended::getIsVisualRepresentationValid()
{
    return m_spExtended && (m_spExtended->state & QNK_DRAWING_VALID) != 0;
}

void CQN_KnobGUIExtended::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintDesign(rc, control);
}

void CQN_KnobGUIExtended::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintDesign(rc, control);
}

void CQN_KnobGUIExtended::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintDesign(rc, control);
}

void CQN_KnobGUIExtended::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    PaintDesign(rc, control);
}

// Gathers what both picture steps need and is the only caller of DrawIndicator and DrawTurnedKnob,
// which therefore use the record and their picture without testing them. A valid drawing is left
// alone, so a caller that has lost the pixels must invalidate first.
void CQN_KnobGUIExtended::PaintDesign(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    SQN_KnobExtendedData* x = m_spExtended.GetPtr();
    if (!x || !rc || !control || (x->state & QNK_DRAWING_VALID) != 0)
        return;
    // Read once, so that the end of the pie and the turned picture agree on the angle.
    const float angle = AngleOf(control);
    const DIBPtr background = getBackgroundDIB();
    const bool hasBackground = background && !background->IsEmpty();
    if (hasBackground)
    {
        // Clearing has to come before the background goes in, as clearing later would take the
        // picture with it.
        if (rc->IsAlphaChannelUsed())
            rc->Clear();
        background->Draw(rc, 0, 0, SRCCOPY);
    }
    CDC* dc = rc->GetDC();
    if (dc && dc->GetSafeHdc())
    {
        // The indicator depends on a background because DrawIndicator reads its size while the
        // pivot's x is 0. The knob picture makes its own check and comes last, so it lies over the
        // pie.
        if (x->indicator && hasBackground)
            DrawIndicator(*dc, angle, control->Size.Get());
        if (x->knob)
            DrawTurnedKnob(*dc, angle);
    }
    // Set even if no picture was there to draw: the next paint then waits until something clears
    // the bit.
    x->state |= QNK_DRAWING_VALID;
}

void CQN_KnobGUIExtended::DrawIndicator(CDC& dc, float angle, const CQNSize<int>& size)
{
    const SQN_KnobExtendedData& x = *m_spExtended;
    const CQN_DIB& indicator = *x.indicator;
    const DIBPtr background = getBackgroundDIB();
    const CQNPoint<int> pivot = getPivotPoint();
    POINT centre, corner;
    // A pivot x of 0 counts as no pivot, whatever its y, and the middle of the background takes
    // its place. With a background 101 wide and an indicator 40 wide, the centre is at 50 and the
    // left edge at 50 - 20 = 30.
    if (pivot.x != 0)
    {
        centre = POINT{pivot.x, pivot.y};
        corner = POINT{centre.x - indicator.GetWidth() / 2, centre.y - indicator.GetHeight() / 2};
    }
    else
    {
        centre = POINT{background->GetWidth() / 2, background->GetHeight() / 2};
        corner = POINT{background->GetWidth() / 2 - indicator.GetWidth() / 2,
                       background->GetHeight() / 2 - indicator.GetHeight() / 2};
    }
    std::vector<POINT> polygon =
        qngui::controls::detail::KnobIndicatorPolygon(centre, x.indicatorStart, angle, SIZE{size.cx, size.cy});
    CRgn pie;
    // Without the region the indicator is left out, since drawing it unclipped would show the
    // whole picture instead of the swept part.
    if (!pie.CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING))
        return;
    // The state is saved before the clip goes in, because DrawTurnedKnob paints on the same device
    // context next and must not be cut to the pie.
    const qnlibs::graphics::detail::CSavedDC saved(dc.GetSafeHdc());
    qnlibs::graphics::detail::SelectLogicalClipRgn(dc.GetSafeHdc(), static_cast<HRGN>(pie.GetSafeHandle()));
    x.indicator->Draw(&dc, corner.x, corner.y, SRCCOPY, 255);
}

void CQN_KnobGUIExtended::DrawTurnedKnob(CDC& dc, float angle)
{
    SQN_KnobExtendedData& x = *m_spExtended;
    CQN_DIB& knob = *x.knob;
    if (knob.IsEmpty())
        return;
    const int width = knob.GetWidth(), height = knob.GetHeight();
    const CQNPoint<int> pivot = getPivotPoint();
    POINT corner;
    if (pivot.x != 0)
        corner = POINT{pivot.x - width / 2, pivot.y - height / 2};
    else
    {
        const DIBPtr background = getBackgroundDIB();
        // With neither pivot nor background there is nothing to centre on, so the knob picture is
        // left out.
        if (!background || background->IsEmpty())
            return;
        corner = POINT{background->GetWidth() / 2 - width / 2, background->GetHeight() / 2 - height / 2};
    }
    // The longer edge leaves room for a quarter turn: a picture of 60 by 40 becomes 40 by 60 and
    // still fits the square of 60.
    const int side = std::max(width, height);
    const int bits = knob.GetBitsPerPixel();
    const bool premultiplied = knob.IsPremultiplied() != FALSE;
    // The canvas is made again only for another side, colour depth or premultiplication; a turn to
    // a new angle reuses it. The three keys are stored after Create succeeds, so they describe a
    // canvas that exists.
    if (x.canvas.IsEmpty() || x.canvasSide != side || x.canvasBits != bits || x.canvasPremultiplied != premultiplied)
    {
        x.canvas.Destroy();
        if (!x.canvas.Create(side, side, bits, 0))
            return;
        x.canvasSide = side;
        x.canvasBits = bits;
        x.canvasPremultiplied = premultiplied;
    }
    else
    {
        // The turn leaves the canvas's corners as they were: the last angle's corners must go.
        x.canvas.ZeroOutPixel();
    }
    // Turned about the canvas's middle. A square picture of 64 with the pivot at (50, 50) is drawn
    // from (18, 18), so its turning point (32, 32) lands on the pivot.
    x.canvas.Rotate(&knob, side / 2.0f, side / 2.0f, angle);
    x.canvas.Draw(&dc, corner.x, corner.y, SRCCOPY, 255);
}

// ---------------------------------------------------------------------------------------------
// Pictures

int CQN_KnobGUIExtended::SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    if (!AcceptsPlacement(source, placement) || !m_spExtended)
        return 0;
    if (index == QNK_DIB_BACKGROUND)
    {
        // The base stores the picture in its slot, but the valid bit tested by PaintDesign is in
        // this record and has to be cleared here.
        if (CQN_KnobGUIBase::SetDIB(QNK_DIB_BACKGROUND, source, placement, control))
            m_spExtended->state &= ~QNK_DRAWING_VALID;
        return 0;
    }
    if (index != QNK_DIB_INDICATOR && index != QNK_DIB_KNOB)
        return 0;
    // The copy is made before a slot is touched, so a failure keeps the old picture. The setters
    // below clear the valid bit.
    const DIBPtr copy = CutOut(source, placement, control);
    if (!copy)
        return 0;
    if (index == QNK_DIB_INDICATOR)
        setPositionIndicatorDIB(copy);
    else
        setKnobDIB(copy);
    return 1;
}

CQN_DIB* CQN_KnobGUIExtended::GetDIB(int /*index*/)
{
    return nullptr;
}

void CQN_KnobGUIExtended::SetIndicatorStartAngle(float degrees)
{
    const DIBPtr background = getBackgroundDIB();
    if (!m_spExtended || !background || background->IsEmpty())
        return;
    const CQNPoint<int> pivot = getPivotPoint();
    const POINT centre =
        pivot.x != 0 ? POINT{pivot.x, pivot.y} : POINT{background->GetWidth() / 2, background->GetHeight() / 2};
    // Turns the point straight below the centre, on the background's bottom edge. For a background
    // of 100 by 100 without a pivot, 90 degrees takes (50, 100) to about (0, 50), the left edge.
    // The result is kept as a point, so a later change of pivot or background does not move it
    // until this is called again.
    m_spExtended->indicatorStart =
        qngui::controls::detail::KnobTurnPoint(centre, POINT{centre.x, background->GetHeight()}, degrees);
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

POINT CQN_KnobGUIExtended::GetIndicatorStartPoint() const
{
    return m_spExtended ? m_spExtended->indicatorStart : POINT{0, 0};
}

Extended::DIBPtr CQN_KnobGUIExtended::getPositionIndicatorDIB()
{
    return m_spExtended ? m_spExtended->indicator : DIBPtr();
}

void CQN_KnobGUIExtended::setPositionIndicatorDIB(DIBPtr picture)
{
    if (!m_spExtended)
        return;
    // A null picture is accepted and removes the indicator, as PaintDesign skips a missing one.
    m_spExtended->indicator = picture;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

Extended::DIBPtr CQN_KnobGUIExtended::getKnobDIB()
{
    return m_spExtended ? m_spExtended->knob : DIBPtr();
}

void CQN_KnobGUIExtended::setKnobDIB(DIBPtr picture)
{
    if (!m_spExtended)
        return;
    m_spExtended->knob = picture;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

// ---------------------------------------------------------------------------------------------
// Accessors on the drawer's own record

unsigned char CQN_KnobGUIExtended::getAlpha()
{
    return m_spExtended ? m_spExtended->alpha : 255;
}

void CQN_KnobGUIExtended::setAlpha(unsigned char alpha)
{
    if (!m_spExtended)
        return;
    m_spExtended->alpha = alpha;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

RGBAColor<short> CQN_KnobGUIExtended::getTextColor()
{
    return m_spExtended ? m_spExtended->textColor : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_KnobGUIExtended::setTextColor(RGBAColor<short> color)
{
    if (!m_spExtended)
        return;
    m_spExtended->textColor = color;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

CQNRect<int> CQN_KnobGUIExtended::getTextOffset()
{
    return m_spExtended ? m_spExtended->textOffset : CQNRect<int>();
}

void CQN_KnobGUIExtended::setTextOffset(CQNRect<int> offset)
{
    if (!m_spExtended)
        return;
    m_spExtended->textOffset = offset;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

unsigned int CQN_KnobGUIExtended::getTextFormat()
{
    return m_spExtended ? m_spExtended->textFormat : 0;
}

void CQN_KnobGUIExtended::setTextFormat(unsigned int format)
{
    if (!m_spExtended)
        return;
    m_spExtended->textFormat = format;
    m_spExtended->state &= ~QNK_DRAWING_VALID;
}

void CQN_KnobGUIExtended::OnPropertyChanged(CQN_Sender* /*sender*/, int propertyId)
{
    // The base handler is not called: its answer to a resize would give the pivot an x other than
    // 0, and the pictures would stop centring on the background.
    if (propertyId == QNPROPERTY_VALUE && m_spExtended)
        m_spExtended->state &= ~QNK_DRAWING_VALID;
}
