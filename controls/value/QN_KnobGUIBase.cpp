/*
 * Draws a knob as a filled or pictured background with a line for a needle, and keeps all it needs
 * for that in one data block. The setters for the picture, colours, pivot and needle write to the
 * block and clear its QNK_DRAWING_VALID bit. DrawStandard and DrawDisabled choose whether the
 * needle shows and go on to Paint, which works only while that bit is clear and sets it when done.
 * A change must therefore clear the bit before a draw call, or the earlier picture stays. Position
 * and range are not kept here but read from the knob at each paint.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_KnobGUIBase.h"

#include <new>

#include "IQNMemoryRC.h"
#include "QNGUIUtils.h"
#include "QN_DIB.h"
#include "QN_Knob.h"
#include "detail/KnobDrawingData.h"
#include "detail/KnobGeometry.h"
#include "detail/QNControlHooks.h"

using Base = CQN_KnobGUIBase;

namespace
{
// Answers null when the hook reports failure or the allocation fails, without throwing. The drawer
// then lives on without data: its getters answer fixed values, its setters do nothing and Paint
// draws nothing, which is why each use of Data() is checked.
SQN_KnobDrawingData* MakeData()
{
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return nullptr;
    return new (std::nothrow) SQN_KnobDrawingData();
}

constexpr COLORREF kMagenta = RGB(255, 0, 255);
} // namespace

// The properties receive the address of m_pKnobOwner, not its value, so they can be built before
// it is set. They reach this drawer from the constructor's body until the destructor clears the
// pointer.
CQN_KnobGUIBase::CQN_KnobGUIBase()
    : BackgroundDIB(&m_pKnobOwner, &Base::getBackgroundDIB, &Base::setBackgroundDIB),
      BackgroundColor(&m_pKnobOwner, &Base::getBackgroundColor, &Base::setBackgroundColor),
      PenColor(&m_pKnobOwner, &Base::getPenColor, &Base::setPenColor),
      DefaultColor(&m_pKnobOwner, &Base::getDefaultColor, &Base::setDefaultColor),
      NeedleReduction(&m_pKnobOwner, &Base::getNeedleReduction, &Base::setNeedleReduction),
      PivotPoint(&m_pKnobOwner, &Base::getPivotPoint, &Base::setPivotPoint),
      StartAngle(&m_pKnobOwner, &Base::getStartAngle, &Base::setStartAngle),
      RangeAngle(&m_pKnobOwner, &Base::getRangeAngle, &Base::setRangeAngle), m_pKnobOwner(nullptr),
      m_spData(MakeData()), m_pKnob(nullptr)
{
    m_pKnobOwner = this;
}

// The properties outlive this body: they must not reach the accessors of a drawer that is going.
CQN_KnobGUIBase::~CQN_KnobGUIBase()
{
    m_pKnobOwner = nullptr;
}

// Null for a null control and for one that is not a knob; callers must check.
CQN_Knob* CQN_KnobGUIBase::KnobOf(CQN_ControlBase* control)
{
    return dynamic_cast<CQN_Knob*>(control);
}

// Gathers the dial afresh on every call, the position, range and flags from the knob and the two
// angles from the drawer, so no stored angle can fall behind the knob. A control that is not a
// knob gives 0.
float CQN_KnobGUIBase::AngleOf(CQN_ControlBase* control)
{
    CQN_Knob* knob = KnobOf(control);
    if (!knob)
        return 0.f;
    qngui::controls::detail::SKnobDial dial;
    dial.position = knob->KnobPosition.Get();
    dial.range = knob->KnobRange.Get();
    dial.fullCircle = (knob->Flags.Get() & QNK_360DEGREES) != 0;
    dial.startAngle = getStartAngle();
    dial.rangeAngle = getRangeAngle();
    return qngui::controls::detail::KnobAngle(dial);
}

// A null source passes with any rectangle that is not empty, as there is no picture to check it
// against; SetDIB below then stops at CutOut. The adjusted rectangle is thrown away here, since
// CutOut works it out again.
bool CQN_KnobGUIBase::AcceptsPlacement(CQN_DIB* source, CRect* placement)
{
    if (!placement || placement->IsRectEmpty())
        return false;
    CRect checked;
    return !source || CQNGUIUtils::SafeSetPlacement(checked, source, placement);
}

// Makes a new DIB from the part of the source that SafeSetPlacement settles on. Every failure
// gives an empty pointer, and the control is only tested for null.
Base::DIBPtr CQN_KnobGUIBase::CutOut(CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    if (!source || !placement || !control)
        return DIBPtr();
    CRect rect;
    if (!CQNGUIUtils::SafeSetPlacement(rect, source, placement))
        return DIBPtr();
    DIBPtr copy(new CQN_DIB());
    if (!copy->Create(source, &rect))
        return DIBPtr();
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_KnobGUIBase::InvalidateVisualRepresentation(CQN_ControlBase* /*control*/)
{
    // Only marks the picture as out of date. Nothing is painted until the next draw call.
    if (SQN_KnobDrawingData* d = Data())
        d->state &= ~QNK_DRAWING_VALID;
}

bool CQN_KnobGUIBase::getIsVisualRepresentationValid()
{
    const SQN_KnobDrawingData* d = Data();
    return d && (d->state & QNK_DRAWING_VALID) != 0;
}

// Setting the needle bit does not clear the valid bit: going from the disabled to the standard
// look needs an invalidation first, or Paint returns at once and the needle stays away. The same
// holds for the way back in DrawDisabled.
void CQN_KnobGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (SQN_KnobDrawingData* d = Data())
        d->state |= QNK_DRAWING_NEEDLE;
    Paint(rc, control);
}

void CQN_KnobGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (SQN_KnobDrawingData* d = Data())
        d->state &= ~QNK_DRAWING_NEEDLE;
    Paint(rc, control);
}

// Leaves the needle bit as the last DrawStandard or DrawDisabled set it, and so does DrawPressed.
void CQN_KnobGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    Paint(rc, control);
}

void CQN_KnobGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    Paint(rc, control);
}

void CQN_KnobGUIBase::Paint(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    SQN_KnobDrawingData* d = Data();
    // While the bit is set the render context is taken to hold the finished picture still, so
    // repeated draw calls cost nothing.
    if (!d || !rc || !control || (d->state & QNK_DRAWING_VALID) != 0)
        return;
    CDC* dc = rc->GetDC();
    // Returns with the valid bit still clear, so the next draw call tries again.
    if (!dc || !dc->GetSafeHdc())
        return;
    const CQNSize<int> size = control->Size.Get();
    const COLORREF background = d->backgroundColor;
    // Magenta means no fill. Any other colour covers the whole knob and the picture is not drawn,
    // even when there is one; with magenta and no picture the context keeps what it held.
    if (background != kMagenta)
        dc->FillSolidRect(0, 0, size.cx, size.cy, background);
    else if (d->background && !d->background->IsEmpty())
    {
        if ((control->Flags.Get() & QNK_TRANSPARENT) != 0)
        {
            // The left-out pixels show what the knob put under them before this paint (its parent's
            // background), so that no needle of an earlier paint stays.
            d->background->DrawTransparent(dc, 0, 0);
        }
        else
            d->background->Draw(dc, 0, 0, SRCCOPY, 255);
    }
    CQN_Knob* knob = KnobOf(control);
    if ((d->state & QNK_DRAWING_NEEDLE) != 0 && knob)
    {
        const auto needle = qngui::controls::detail::KnobNeedle(AngleOf(control), d->pivot.x, d->needleReduction);
        // With a default of 50 the needle has the default colour at 50 and the pen colour at 49 or
        // 51.
        const bool atDefault = knob->KnobPosition.Get() == knob->KnobDefaultPosition.Get();
        CPen pen;
        if (pen.CreatePen(PS_SOLID, 2, atDefault ? COLORREF(d->defaultColor) : COLORREF(d->penColor)))
        {
            // Declared after the pen and so destroyed before it, since GDI does not delete a pen
            // that is still selected into a device context.
            CSelectObject selected(*dc, &pen);
            dc->MoveTo(needle.from);
            dc->LineTo(needle.to);
        }
    }
    d->state |= QNK_DRAWING_VALID;
}

// ---------------------------------------------------------------------------------------------
// Pictures

int CQN_KnobGUIBase::SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    // This drawer has the background slot only and answers 0 for other indexes. The old picture is
    // replaced only after the new one has been cut, so a failure leaves it in place.
    if (!AcceptsPlacement(source, placement) || index != QNK_DIB_BACKGROUND || !Data())
        return 0;
    const DIBPtr copy = CutOut(source, placement, control);
    if (!copy)
        return 0;
    setBackgroundDIB(copy);
    return 1;
}

CQN_DIB* CQN_KnobGUIBase::GetDIB(int index)
{
    const SQN_KnobDrawingData* d = Data();
    // The drawer keeps its hold on the picture; the plain pointer may dangle once another
    // background is set. getBackgroundDIB gives a pointer that shares the hold.
    return d && index == QNK_DIB_BACKGROUND ? d->background.GetPtr() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Accessors

unsigned char CQN_KnobGUIBase::getAlpha()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->alpha : 255;
}

void CQN_KnobGUIBase::setAlpha(unsigned char alpha)
{
    if (SQN_KnobDrawingData* d = Data())
        d->alpha = alpha;
}

// Like the other colour getters, answers opaque black when there is no data.
RGBAColor<short> CQN_KnobGUIBase::getTextColor()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->textColor : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_KnobGUIBase::setTextColor(RGBAColor<short> color)
{
    if (SQN_KnobDrawingData* d = Data())
        d->textColor = color;
}

CQNRect<int> CQN_KnobGUIBase::getTextOffset()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->textOffset : CQNRect<int>();
}

void CQN_KnobGUIBase::setTextOffset(CQNRect<int> offset)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->textOffset = offset;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

unsigned int CQN_KnobGUIBase::getTextFormat()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->textFormat : 0;
}

void CQN_KnobGUIBase::setTextFormat(unsigned int format)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->textFormat = format;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

Base::DIBPtr CQN_KnobGUIBase::getBackgroundDIB()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->background : DIBPtr();
}

void CQN_KnobGUIBase::setBackgroundDIB(DIBPtr picture)
{
    // Only this drawer lets go of the old picture: whoever else holds it keeps it whole.
    if (SQN_KnobDrawingData* d = Data())
    {
        d->background = picture;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

RGBAColor<short> CQN_KnobGUIBase::getBackgroundColor()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->backgroundColor : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_KnobGUIBase::setBackgroundColor(RGBAColor<short> color)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->backgroundColor = color;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

RGBAColor<short> CQN_KnobGUIBase::getPenColor()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->penColor : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_KnobGUIBase::setPenColor(RGBAColor<short> color)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->penColor = color;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

RGBAColor<short> CQN_KnobGUIBase::getDefaultColor()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->defaultColor : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_KnobGUIBase::setDefaultColor(RGBAColor<short> color)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->defaultColor = color;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

int CQN_KnobGUIBase::getNeedleReduction()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->needleReduction : 0;
}

void CQN_KnobGUIBase::setNeedleReduction(int reduction)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->needleReduction = reduction;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

CQNPoint<int> CQN_KnobGUIBase::getPivotPoint()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->pivot : CQNPoint<int>();
}

// The pivot counts from the knob's top left corner. A value set here lasts until a size change
// reaches OnPropertyChanged, which puts the middle in its place.
void CQN_KnobGUIBase::setPivotPoint(CQNPoint<int> pivot)
{
    if (SQN_KnobDrawingData* d = Data())
    {
        d->pivot = pivot;
        d->state &= ~QNK_DRAWING_VALID;
    }
}

float CQN_KnobGUIBase::getStartAngle()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->startAngle : 0.f;
}

void CQN_KnobGUIBase::setStartAngle(float degrees)
{
    if (SQN_KnobDrawingData* d = Data())
        d->startAngle = degrees;
}

float CQN_KnobGUIBase::getRangeAngle()
{
    const SQN_KnobDrawingData* d = Data();
    return d ? d->rangeAngle : 0.f;
}

void CQN_KnobGUIBase::setRangeAngle(float degrees)
{
    if (SQN_KnobDrawingData* d = Data())
        d->rangeAngle = degrees;
}

// A new size moves the pivot to the middle, rounded down: 65 by 64 gives 32, 32, and setPivotPoint
// also clears the valid bit. A new value only clears that bit, so that the next paint puts the
// needle at its new angle. Without a knob a size change does nothing.
void CQN_KnobGUIBase::OnPropertyChanged(CQN_Sender* /*sender*/, int propertyId)
{
    if (propertyId == QNPROPERTY_SIZE && m_pKnob)
    {
        const CQNSize<int> size = m_pKnob->Size.Get();
        // Replaces a pivot chosen by the host too, so such a pivot has to be set after the size.
        setPivotPoint(CQNPoint<int>(size.cx / 2, size.cy / 2));
    }
    else if (propertyId == QNPROPERTY_VALUE)
        CQN_KnobGUIBase::InvalidateVisualRepresentation(m_pKnob);
}
