// The level-meter drawer's state: its properties, the scale, the bar layout, the pictures and the
// colour table. The painting is in QN_PeakMeterCtrlGUIBasePainting.cpp.
#include <windows.h>

#include <afxwin.h>

#include "QN_PeakMeterCtrlGUIBase.h"

#include <algorithm>
#include <new>

#include "QNGUIUtils.h"
#include "QN_PeakMeterCtrl.h"
#include "detail/PeakMeterDrawingData.h"
#include "detail/PeakMeterGeometry.h"
#include "detail/QNControlHooks.h"

namespace geometry = qngui::peakmeter::detail;

namespace
{

// Yields an empty pointer instead of throwing when the hook asks for a failure or the nothrow
// allocation returns null. The constructor then still completes, which is why the members test
// m_spData before they touch the record.
SmartPointer<SQN_PMDrawingData> MakeData()
{
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return SmartPointer<SQN_PMDrawingData>();
    return SmartPointer<SQN_PMDrawingData>(new (std::nothrow) SQN_PMDrawingData());
}

// Guards each direct index a caller passes into the record's bar array; with room for 14 bars, 13
// passes while 14 and -1 do not.
bool ValidBar(int bar)
{
    return bar >= 0 && bar < QNP_MAX_BARS;
}
} // namespace

// The properties receive the address of m_pSelf, not its value: they are declared before it and so
// are constructed before it holds anything. Each pairs that address with a getter and, except for
// the read-only Bars, a setter.
CQN_PeakMeterCtrlGUIBase::CQN_PeakMeterCtrlGUIBase()
    : SeparationColor(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getSeparationColor,
                      &CQN_PeakMeterCtrlGUIBase::setSeparationColor),
      BackgroundDIB(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getBackgroundDIB, &CQN_PeakMeterCtrlGUIBase::setBackgroundDIB),
      BarDIB(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getBarDIB, &CQN_PeakMeterCtrlGUIBase::setBarDIB),
      ProgressDIB(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getProgressDIB, &CQN_PeakMeterCtrlGUIBase::setProgressDIB),
      GenericOptions(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getGenericOptions,
                     &CQN_PeakMeterCtrlGUIBase::setGenericOptions),
      Length(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getLength, &CQN_PeakMeterCtrlGUIBase::setLength),
      FullScalePos(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getFullScalePos, &CQN_PeakMeterCtrlGUIBase::setFullScalePos),
      HighPos(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getHighPos, &CQN_PeakMeterCtrlGUIBase::setHighPos),
      LowPos(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getLowPos, &CQN_PeakMeterCtrlGUIBase::setLowPos),
      PeakMaxGaps(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getPeakMaxGaps, &CQN_PeakMeterCtrlGUIBase::setPeakMaxGaps),
      Bars(&m_pSelf, &CQN_PeakMeterCtrlGUIBase::getBars), m_spData(MakeData())
{
    // From here on a property used from outside can reach this object; nothing may go through the
    // properties earlier in construction.
    m_pSelf = this;
}

CQN_PeakMeterCtrlGUIBase::~CQN_PeakMeterCtrlGUIBase()
{
    // The destructor body runs before the members are destroyed, so the properties lose their way
    // back to the object while they still exist.
    m_pSelf = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Properties

RGBAColor<short> CQN_PeakMeterCtrlGUIBase::getSeparationColor()
{
    return m_spData ? m_spData->separationColor : RGBAColor<short>();
}

void CQN_PeakMeterCtrlGUIBase::setSeparationColor(RGBAColor<short> color)
{
    if (m_spData)
        m_spData->separationColor = color;
}

CQN_PeakMeterCtrlGUIBase::DIBPtr CQN_PeakMeterCtrlGUIBase::getBackgroundDIB()
{
    return m_spData ? m_spData->pictures[PictureBackground] : DIBPtr();
}

void CQN_PeakMeterCtrlGUIBase::setBackgroundDIB(DIBPtr picture)
{
    SetPicture(PictureBackground, picture);
}

CQN_PeakMeterCtrlGUIBase::DIBPtr CQN_PeakMeterCtrlGUIBase::getBarDIB()
{
    return m_spData ? m_spData->pictures[PictureBar] : DIBPtr();
}

void CQN_PeakMeterCtrlGUIBase::setBarDIB(DIBPtr picture)
{
    SetPicture(PictureBar, picture);
}

CQN_PeakMeterCtrlGUIBase::DIBPtr CQN_PeakMeterCtrlGUIBase::getProgressDIB()
{
    return m_spData ? m_spData->pictures[PictureProgress] : DIBPtr();
}

void CQN_PeakMeterCtrlGUIBase::setProgressDIB(DIBPtr picture)
{
    SetPicture(PictureProgress, picture);
}

// Common end of the three picture setters and of SetDIB. Only the slot's pointer changes; its
// stored placement and its generated-picture record stay as they are, so SetDIB deals with those
// before it comes here.
void CQN_PeakMeterCtrlGUIBase::SetPicture(int index, DIBPtr picture)
{
    if (!m_spData)
        return;
    m_spData->pictures[index] = picture;
    InvalidateDrawing();
}

CQN_PeakMeterCtrlGUIBase::GenericOptionsPtr CQN_PeakMeterCtrlGUIBase::getGenericOptions()
{
    return m_spData ? m_spData->genericOptions : GenericOptionsPtr();
}

void CQN_PeakMeterCtrlGUIBase::setGenericOptions(GenericOptionsPtr options)
{
    if (!m_spData)
        return;
    // The options steer the painting under QNP_GENERIC_DRAWING and decide whether GenerateBarDIB
    // builds at all. Pictures already in the slots are not rebuilt for new options; that takes
    // another SetDIB.
    m_spData->genericOptions = options;
    InvalidateDrawing();
}

int CQN_PeakMeterCtrlGUIBase::getLength()
{
    return m_spData ? m_spData->length : 0;
}

// Changes the scale alone: the bars keep their lit lengths in pixels, unlike in
// InvalidateVisualRepresentation, which rescales them along with the length.
void CQN_PeakMeterCtrlGUIBase::setLength(int length)
{
    if (m_spData)
        m_spData->length = length;
}

int CQN_PeakMeterCtrlGUIBase::getFullScalePos()
{
    return m_spData ? m_spData->fullScalePos : 0;
}

void CQN_PeakMeterCtrlGUIBase::setFullScalePos(int position)
{
    if (m_spData)
        m_spData->fullScalePos = position;
}

int CQN_PeakMeterCtrlGUIBase::getHighPos()
{
    return m_spData ? m_spData->highPos : 0;
}

void CQN_PeakMeterCtrlGUIBase::setHighPos(int position)
{
    if (m_spData)
        m_spData->highPos = position;
}

int CQN_PeakMeterCtrlGUIBase::getLowPos()
{
    return m_spData ? m_spData->lowPos : 0;
}

void CQN_PeakMeterCtrlGUIBase::setLowPos(int position)
{
    if (m_spData)
        m_spData->lowPos = position;
}

CQNRect<int> CQN_PeakMeterCtrlGUIBase::getPeakMaxGaps()
{
    return m_spData ? m_spData->peakMaxGaps : CQNRect<int>();
}

void CQN_PeakMeterCtrlGUIBase::setPeakMaxGaps(CQNRect<int> gaps)
{
    if (m_spData)
        m_spData->peakMaxGaps = gaps;
}

const tagsQNPMBARDrawing* CQN_PeakMeterCtrlGUIBase::getBars()
{
    // Hands out the record's own bars, not a copy, so later changes by SetBar, SetBarLevel or a
    // resize show through the pointer.
    return m_spData ? m_spData->bars : nullptr;
}

float CQN_PeakMeterCtrlGUIBase::GetProgressPosition() const
{
    return m_spData ? m_spData->progressPosition : 0.0f;
}

unsigned char CQN_PeakMeterCtrlGUIBase::getAlpha()
{
    // The neutral value is 255 because that is fully opaque as AlphaBlend's constant alpha; 0
    // would make the lit parts vanish.
    return m_spData ? m_spData->alpha : 255;
}

void CQN_PeakMeterCtrlGUIBase::setAlpha(unsigned char alpha)
{
    if (m_spData)
        m_spData->alpha = alpha;
}

RGBAColor<short> CQN_PeakMeterCtrlGUIBase::getTextColor()
{
    return RGBAColor<short>();
}

void CQN_PeakMeterCtrlGUIBase::setTextColor(RGBAColor<short> /*color*/)
{
}

CQNRect<int> CQN_PeakMeterCtrlGUIBase::getTextOffset()
{
    return CQNRect<int>();
}

void CQN_PeakMeterCtrlGUIBase::setTextOffset(CQNRect<int> /*offset*/)
{
}

unsigned int CQN_PeakMeterCtrlGUIBase::getTextFormat()
{
    return 0;
}

void CQN_PeakMeterCtrlGUIBase::setTextFormat(unsigned int /*format*/)
{
}

void CQN_PeakMeterCtrlGUIBase::OnPropertyChanged(CQN_Sender* /*sender*/, int /*propertyId*/)
{
}

// ---------------------------------------------------------------------------------------------
// Validity

void CQN_PeakMeterCtrlGUIBase::InvalidateDrawing()
{
    // Clears one bit and keeps the rest of the state word. The next paint into a buffered context
    // then redraws instead of returning early.
    if (m_spData)
        m_spData->state &= ~SQN_PMDrawingData::kDrawingValid;
}

void CQN_PeakMeterCtrlGUIBase::ValidateDrawing()
{
    if (m_spData)
        m_spData->state |= SQN_PMDrawingData::kDrawingValid;
}

bool CQN_PeakMeterCtrlGUIBase::getIsVisualRepresentationValid()
{
    return m_spData && (m_spData->state & SQN_PMDrawingData::kDrawingValid) != 0;
}

// Keeps each visible bar at the same fraction of the scale. With a length going from 150 to 100, a
// lit length of 50 becomes 100 * 50 / 150 = 33. The division truncates, so going back to 150 gives
// 49, not 50, until the next level arrives. A control that is not a peak meter still updates the
// length and invalidates, but no bar is rescaled.
void CQN_PeakMeterCtrlGUIBase::InvalidateVisualRepresentation(CQN_ControlBase* control)
{
    if (!m_spData || !control)
        return;
    SQN_PMDrawingData& d = *m_spData;
    // Must be read before the new length overwrites it. The lower bound of 1 avoids a division by
    // zero when no length has been set yet, and the 64-bit type keeps the product below from
    // overflowing.
    const long long old = std::max(d.length, 1);
    const CQNSize<int> size = control->Size.Get();
    d.length = (control->Flags.Get() & QNP_HORIZONTAL) ? size.cx : size.cy;
    if (CQN_PeakMeterCtrl* meter = dynamic_cast<CQN_PeakMeterCtrl*>(control))
    {
        const int count = std::clamp(meter->NumberOfBars.Get(), 0, QNP_MAX_BARS);
        for (int i = 0; i < count; ++i)
            d.bars[i].pixelLength = int(d.length * (long long)d.bars[i].pixelLength / old);
    }
    InvalidateDrawing();
}

// ---------------------------------------------------------------------------------------------
// Scale and bars

int CQN_PeakMeterCtrlGUIBase::GetPixPosFromLevel(float level, CQN_ControlBase* control)
{
    // The cast also gives null for a null control, so one test covers both a missing control and
    // one of another kind.
    CQN_PeakMeterCtrl* meter = dynamic_cast<CQN_PeakMeterCtrl*>(control);
    if (!m_spData || !meter)
        return 0;
    // Flags, range, dB bounds and zone levels come from the meter, while the length and the pixel
    // positions come from the record. The result therefore fits the window only if the record's
    // length has been brought up to date after a resize.
    geometry::SScale scale;
    scale.flags = meter->Flags.Get();
    scale.range = meter->Range.Get();
    scale.minimumDB = meter->MinimumDBValue.Get();
    scale.maximumDB = meter->MaximumDBValue.Get();
    scale.highLevel = meter->HighLevel.Get();
    scale.lowLevel = meter->LowLevel.Get();
    scale.length = m_spData->length;
    scale.fullScalePos = m_spData->fullScalePos;
    scale.highPos = m_spData->highPos;
    scale.lowPos = m_spData->lowPos;
    return geometry::PixelLengthFromLevel(scale, level);
}

int CQN_PeakMeterCtrlGUIBase::SetBarLevel(int bar, float level, CQN_ControlBase* control)
{
    if (!m_spData || !ValidBar(bar))
        return 0;
    // A control that is not a peak meter makes the conversion answer 0, and that 0 is stored: the
    // bar goes dark rather than keeping its old length.
    return m_spData->bars[bar].pixelLength = GetPixPosFromLevel(level, control);
}

int CQN_PeakMeterCtrlGUIBase::GetBarPixelLevel(int bar)
{
    return m_spData && ValidBar(bar) ? m_spData->bars[bar].pixelLength : 0;
}

void CQN_PeakMeterCtrlGUIBase::SetBarPixelLevel(int bar, int pixels)
{
    // An unchanged length returns before the invalidation, so a steady level does not force a
    // redraw.
    if (!m_spData || !ValidBar(bar) || m_spData->bars[bar].pixelLength == pixels)
        return;
    m_spData->bars[bar].pixelLength = pixels;
    InvalidateDrawing();
}

// The offset assumes that all bars before this one have the same thickness and gap. Bar 2 with
// thickness 10, gap 2 and start 3 lands at 2 * 12 + 3 = 27. Start and gap are shared by the whole
// meter, yet the offsets of the other bars are not recomputed here, so a new layout needs a call
// for each bar.
void CQN_PeakMeterCtrlGUIBase::SetBar(int bar, int thickness, int gap, int start)
{
    if (!m_spData || !ValidBar(bar))
        return;
    SQN_PMDrawingData& d = *m_spData;
    if (start >= 0)
        d.barStart = start;
    d.barGap = gap;
    tagsQNPMBARDrawing& b = d.bars[bar];
    b.pixelLength = 0;
    b.offset = bar * (thickness + gap) + d.barStart;
    b.thickness = thickness;
    // Red, green and blue go to white, while the alpha component keeps what the bar had before.
    b.color = RGBAColor<short>(255, 255, 255, b.color.a);
}

RGBAColor<short> CQN_PeakMeterCtrlGUIBase::SetBarColor(int bar, RGBAColor<short> color)
{
    if (!m_spData || !ValidBar(bar))
        return RGBAColor<short>();
    const RGBAColor<short> previous = m_spData->bars[bar].color;
    m_spData->bars[bar].color = color;
    return previous;
}

void CQN_PeakMeterCtrlGUIBase::SetPeakMaxColor(RGBAColor<short> color, short width)
{
    if (!m_spData)
        return;
    // Writes entry 0 in place and so relies on the table never being empty; SetPeakMaxColors
    // upholds this by shrinking it to one entry, not to none.
    m_spData->maxColors[0] = tagsQNPMMaxColor{COLORREF(color), 0};
    m_spData->markerWidth = width;
}

void CQN_PeakMeterCtrlGUIBase::SetPeakMaxColors(const tagsQNPMMaxColor* entries, int count)
{
    if (!m_spData || !entries)
        return;
    std::vector<tagsQNPMMaxColor>& table = m_spData->maxColors;
    // Drops the previous zones but keeps the base colour in front. A count of zero or less then
    // appends nothing, leaving the base colour alone in the table.
    table.resize(1);
    table.insert(table.end(), entries, entries + std::max(count, 0));
}

const tagsQNPMMaxColor* CQN_PeakMeterCtrlGUIBase::GetMaximumColorFromPixPos(int position)
{
    if (!m_spData)
        return nullptr;
    const std::vector<tagsQNPMMaxColor>& table = m_spData->maxColors;
    const int index = geometry::MaximumColorIndex(table.data(), int(table.size()), position);
    // The pointer leads into the vector's storage, so it should be used at once: a later
    // SetPeakMaxColors can move or drop the entry.
    return index < 0 ? nullptr : &table[size_t(index)];
}

void CQN_PeakMeterCtrlGUIBase::SetBarThickness(int bar, float percent, int count, CQN_ControlBase* control)
{
    if (!m_spData || !control)
        return;
    const CQNSize<int> size = control->Size.Get();
    // Thickness is measured across the scale, the opposite choice to the length: a horizontal
    // meter of 200 x 20 has a cross size of 20, a vertical one of 20 x 200 as well.
    const int cross = (control->Flags.Get() & QNP_HORIZONTAL) ? size.cy : size.cx;
    geometry::LayOutBarThickness(m_spData->bars, count, bar, percent, cross, m_spData->barStart, m_spData->barGap);
}

// The rectangle serves as input and output. On an early return it keeps the client rectangle it
// came with, so a caller that repaints it covers more than needed, not less.
void CQN_PeakMeterCtrlGUIBase::CalcUpdateRect(int bar, int pixelA, int pixelB, CRect* rect, CQN_ControlBase* control)
{
    if (!m_spData || !rect || !control || !ValidBar(bar))
        return;
    const CQNSize<int> size = control->Size.Get();
    const tagsQNPMBARDrawing& b = m_spData->bars[bar];
    *rect = geometry::UpdateRect(control->Flags.Get(), size.cx, size.cy, b.offset, b.thickness, pixelA, pixelB, *rect);
}

void CQN_PeakMeterCtrlGUIBase::StepProgressIndication(int mode, CQN_ControlBase* control)
{
    // The picture has to be present before the mode is looked at, because a step in mode 1 depends
    // on the picture's width as well as the meter's.
    if (!m_spData || !control || !m_spData->pictures[PictureProgress])
        return;
    SQN_PMDrawingData& d = *m_spData;
    if (mode == 1)
        d.progressPosition =
            geometry::NextProgressPosition(d.progressPosition, control->Size.Get().cx, d.pictures[PictureProgress]->GetWidth());
    else if (mode == 2)
        d.progressPosition = 0.0f;
    // Reached for other modes too: they leave the position alone but still cause a redraw.
    InvalidateDrawing();
}

// ---------------------------------------------------------------------------------------------
// Pictures

int CQN_PeakMeterCtrlGUIBase::SetDIB(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    if (!m_spData || index < PictureBackground || index > PictureProgress)
        return 0;
    if (!source)
        return 1;
    CRect& stored = m_spData->placements[index];
    // Works on the slot's remembered rectangle itself, so the cut and the generated layout below
    // must be taken from it after this call, not from the caller's placement, which may be null.
    if (!CQNGUIUtils::SafeSetPlacement(stored, source, placement))
        return 0;
    // Built in a fresh object and put into the slot only at the end, so a failed build leaves the
    // picture now shown, and anyone sharing it, untouched.
    DIBPtr picture(new CQN_DIB());
    const RECT cut = stored;
    // Generation needs the control for its size. Without one, without the flag, or for the
    // progress picture, the placement is simply copied.
    const bool generated = index != PictureProgress && control && (control->Flags.Get() & QNP_GENERIC_GRAPHICS);
    const bool made = generated ? GenerateBarDIB(index, *picture, source, stored, control)
                                : picture->Create(source, &cut) != FALSE;
    // Answers 1 as success does, although the slot keeps its old picture and the drawing is not
    // invalidated.
    if (!made)
        return 1;
    // The new picture is a plain cut, so the record of an earlier generated one is dropped before
    // the swap; the painting and GetPictureExtent consult that record for the picture's size.
    if (!generated && index != PictureProgress)
        m_spData->generated[index].Reset();
    SetPicture(index, picture);
    return 1;
}

// Uses m_spData and control without testing them; SetDIB, its caller here, has checked both.
bool CQN_PeakMeterCtrlGUIBase::GenerateBarDIB(int index, CQN_DIB& target, CQN_DIB* source,
                                              const CRect& placement, CQN_ControlBase* control)
{
    const GenericOptionsPtr options = m_spData->genericOptions;
    // Without options of type 1 the build counts as failed, and SetDIB does not fall back to a
    // plain cut.
    if (!options || options->type != 1)
        return false;
    const CQNSize<int> size = control->Size.Get();
    const bool horizontal = (control->Flags.Get() & QNP_HORIZONTAL) != 0;
    // Only the direction along the scale takes the meter's size; the other stays as in the source.
    // A 50 x 20 placement for a horizontal meter 300 wide gives a whole picture of 300 x 20.
    const int width = horizontal ? size.cx : placement.Width();
    const int height = horizontal ? placement.Height() : size.cy;
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = placement;
    layout.borders = CRect(options->borders);
    layout.whole = CSize(width, height);
    layout.centre = horizontal ? 2 : 4; // tiled along the scale
    CWnd* window = dynamic_cast<CWnd*>(control);
    // The layout describes the whole picture even when only part of it gets built. The generated
    // record remains in the slot, and CoverParts later asks it for the parts a paint needs.
    return m_spData->generated[index].Build(&target, source, layout, window ? window->GetSafeHwnd() : nullptr);
}

CSize CQN_PeakMeterCtrlGUIBase::GetPictureExtent(int index) const
{
    if (!m_spData || index < PictureBackground || index > PictureProgress)
        return CSize(0, 0);
    const CQN_DIB* picture = m_spData->pictures[index].GetPtr();
    // The progress picture has no generated record, so its own dimensions count, or 0 x 0 without
    // a picture. The other two ask their record, which is given the slot's current picture,
    // possibly null.
    return index == PictureProgress ? CSize(picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0)
                                    : m_spData->generated[index].Extent(picture);
}
