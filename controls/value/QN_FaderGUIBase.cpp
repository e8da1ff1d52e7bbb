/*
 * Paints a fader and converts between its value and pixel positions. What it knows sits in one
 * shared SFaderDrawingData: setters and SetBitmap write to it and clear its valid flag when the
 * shown picture must change, and Paint does nothing while that flag is set. A full paint refreshes
 * the geometry, redraws an owner-drawn background after a size change, then lays background,
 * default marker, ticks, indicator and thumb over one another. Building a background can run owner
 * code that deletes the fader and this object, so the methods on that path return CQNGoesOn, and
 * after false no member may be touched.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_FaderGUIBase.h"

#include <algorithm>

#include "IQNMemoryRC.h"
#include "QNDCLayer.h"
#include "QNGUIUtils.h"
#include "QN_DIB.h"
#include "QN_Fader.h"
#include "detail/FaderComposition.h"
#include "detail/FaderDrawingData.h"
#include "detail/FaderGeometry.h"
#include "detail/GdiHandles.h"

using namespace qngui::controls::detail;

namespace qngui::controls::detail
{
// The colour slots are told apart by how they are painted: 0 fills the flat bar up to the value, 1
// does so at the default value, 2 is the frame, 3 the frame near zero, 4 the rest of the bar and 5
// the tick marks. Slot 0 is also the text colour.
SFaderDrawingData::SFaderDrawingData()
    : colors{RGBAColor<short>(13, 13, 128, 255),   RGBAColor<short>(50, 50, 50, 255),
             RGBAColor<short>(50, 50, 50, 255),    RGBAColor<short>(240, 13, 13, 255),
             RGBAColor<short>(190, 190, 190, 255), RGBAColor<short>(50, 50, 50, 255)},
      thumbStyle(new tagsQNFThumbStyle), backgroundOptions(new tagsQNGUIGenericOptions),
      thumbOptions(new tagsQNGUIGenericOptions)
{
    // The background composes by default as a row: ten columns of cap at each end, the edges tiled.
    tagsQNGUIGenericOptions& o = *backgroundOptions;
    o.type = QNF_GENERIC_HORIZONTAL;
    o.borders = {10, 0, 10, 0};
    o.left = QNDIB_IMG_TILEY;
    o.top = QNDIB_IMG_TILEX;
    o.right = QNDIB_IMG_TILEY;
    o.bottom = QNDIB_IMG_TILEX;
    o.center = QNDIB_IMG_STRETCH;
    o.quality = 1;
}
} // namespace qngui::controls::detail

namespace
{
// A positive biHeight means the bottom row is stored first. A picture without bitmap info counts
// as top-down.
bool IsBottomUp(const CQN_DIB& picture)
{
    return picture.GetBitmapInfo() && picture.GetBitmapInfo()->bmiHeader.biHeight > 0;
}

// Draws the part (sx, sy, w, h) of a picture (sy counted from the top row) at (x, y), unstretched;
// the part is cut to the picture first. With transparent, magenta is left out.
void DrawPart(CDC& dc, CQN_DIB& picture, int x, int y, int w, int h, int sx, int sy, bool transparent)
{
    const int pw = picture.GetWidth(), ph = picture.GetHeight();
    // A start before the picture moves the target by the same amount, so the remaining pixels keep
    // their place: x 0, w 20 and sx -5 become x 5, w 15 and sx 0.
    if (sx < 0)
    {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0)
    {
        y -= sy;
        h += sy;
        sy = 0;
    }
    // With a picture 50 wide, sx 40 and w 20 leave w 10; a start past the edge leaves nothing and
    // returns below.
    w = std::min(w, pw - sx);
    h = std::min(h, ph - sy);
    if (w <= 0 || h <= 0)
        return;
    if (transparent)
    {
        // The options take the source rectangle counted from the top row, so this branch needs no
        // conversion to storage rows.
        tagsQNGUIGenericOptions options;
        options.flags = QNDIB_IMG_FLAG_TRANSPARENT;
        options.source = {sx, sy, sx + w, sy + h};
        picture.DrawGenericStruct(&dc, CRect(x, y, x + w, y + h), options);
        return;
    }
    // Draw is given storage rows. In a bottom-up picture 100 high, the 20 rows from row 10
    // downwards start at storage row 100 - 10 - 20 = 70.
    const int storageY = IsBottomUp(picture) ? ph - sy - h : sy;
    picture.Draw(&dc, x, y, w, h, sx, storageY, w, h, SRCCOPY, 255);
}

// Sizes such as w - 1 or h - 2 reach zero or less on a tiny fader; such a fill is skipped.
void FillIfAny(CDC& dc, int x, int y, int cx, int cy, COLORREF color)
{
    if (cx > 0 && cy > 0)
        dc.FillSolidRect(x, y, cx, cy, color);
}
} // namespace

// Each property keeps the address of m_pFaderGUIOwner, not its value, together with its getter and
// setter. The pointer may therefore still be null while the properties are built, and setting it
// once in the body reaches them all.
CQN_FaderGUIBase::CQN_FaderGUIBase()
    : ThumbPosition(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbPosition, &CQN_FaderGUIBase::setThumbPosition),
      ThumbTravelEnd(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbTravelEnd, &CQN_FaderGUIBase::setThumbTravelEnd),
      ThumbTravelStart(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbTravelStart,
                       &CQN_FaderGUIBase::setThumbTravelStart),
      DefaultPosition(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getDefaultPosition, &CQN_FaderGUIBase::setDefaultPosition),
      ThumbSize(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbSize, &CQN_FaderGUIBase::setThumbSize),
      MinThumbSize(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getMinThumbSize, &CQN_FaderGUIBase::setMinThumbSize),
      ThumbRect(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbRect, &CQN_FaderGUIBase::setThumbRect),
      ThumbMargins(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbMargins, &CQN_FaderGUIBase::setThumbMargins),
      ThumbLengthPercent(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbLengthPercent,
                         &CQN_FaderGUIBase::setThumbLengthPercent),
      ThumbStyle(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbStyle, &CQN_FaderGUIBase::setThumbStyle),
      Color0(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor0, &CQN_FaderGUIBase::setColor0),
      Color1(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor1, &CQN_FaderGUIBase::setColor1),
      Color2(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor2, &CQN_FaderGUIBase::setColor2),
      Color3(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor3, &CQN_FaderGUIBase::setColor3),
      Color4(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor4, &CQN_FaderGUIBase::setColor4),
      Color5(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getColor5, &CQN_FaderGUIBase::setColor5),
      Bitmap0(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap0, &CQN_FaderGUIBase::setBitmap0),
      Bitmap1(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap1, &CQN_FaderGUIBase::setBitmap1),
      Bitmap2(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap2, &CQN_FaderGUIBase::setBitmap2),
      Bitmap3(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap3, &CQN_FaderGUIBase::setBitmap3),
      Bitmap4(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap4, &CQN_FaderGUIBase::setBitmap4),
      Bitmap5(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap5, &CQN_FaderGUIBase::setBitmap5),
      Bitmap6(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap6, &CQN_FaderGUIBase::setBitmap6),
      Bitmap7(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBitmap7, &CQN_FaderGUIBase::setBitmap7),
      BackgroundOptions(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getBackgroundOptions,
                        &CQN_FaderGUIBase::setBackgroundOptions),
      ThumbOptions(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getThumbOptions, &CQN_FaderGUIBase::setThumbOptions),
      IndicatorOptions(&m_pFaderGUIOwner, &CQN_FaderGUIBase::getIndicatorOptions,
                       &CQN_FaderGUIBase::setIndicatorOptions),
      m_pFaderGUIOwner(nullptr), m_spData(new SFaderDrawingData), m_pFader(nullptr)
{
    // Set only now, when m_spData exists: the accessors dereference it without a check.
    m_pFaderGUIOwner = this;
}

CQN_FaderGUIBase::~CQN_FaderGUIBase()
{
    // The properties are members and outlive this body, so they are cut off from the object before
    // the members are destroyed.
    m_pFaderGUIOwner = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Property accessors

long CQN_FaderGUIBase::getThumbPosition()
{
    return m_spData->thumbPosition;
}

// Clearing valid is what makes the next Paint draw at all, here and in the other setters. The
// position itself is provisional, since UpdateGeometry computes it again from the fader's value.
void CQN_FaderGUIBase::setThumbPosition(long position)
{
    m_spData->thumbPosition = position;
    m_spData->valid = false;
}

long CQN_FaderGUIBase::getThumbTravelEnd()
{
    return m_spData->travelEnd;
}

// The travel only feeds the conversions between value and pixel and is not drawn itself, so the
// painted picture stays valid. UpdateGeometry replaces it in the next full paint.
void CQN_FaderGUIBase::setThumbTravelEnd(long end)
{
    m_spData->travelEnd = end;
}

long CQN_FaderGUIBase::getThumbTravelStart()
{
    return m_spData->travelStart;
}

void CQN_FaderGUIBase::setThumbTravelStart(long start)
{
    m_spData->travelStart = start;
}

long CQN_FaderGUIBase::getDefaultPosition()
{
    return m_spData->defaultPosition;
}

void CQN_FaderGUIBase::setDefaultPosition(long position)
{
    m_spData->defaultPosition = position;
}

CQNSize<int> CQN_FaderGUIBase::getThumbSize()
{
    return m_spData->thumbSize;
}

// The thumb rectangle is not moved here; UpdateGeometry derives it from this size in the next
// paint.
void CQN_FaderGUIBase::setThumbSize(CQNSize<int> size)
{
    m_spData->thumbSize = size;
    m_spData->valid = false;
}

int CQN_FaderGUIBase::getMinThumbSize()
{
    return m_spData->minThumbSize;
}

void CQN_FaderGUIBase::setMinThumbSize(int size)
{
    m_spData->minThumbSize = size;
    m_spData->valid = false;
}

CQNRect<int> CQN_FaderGUIBase::getThumbRect()
{
    return m_spData->thumbRect;
}

// Holds only until the next full paint, where UpdateGeometry overwrites it with the rectangle
// computed from value, size and margins. Until then PtInThumb tests against it.
void CQN_FaderGUIBase::setThumbRect(CQNRect<int> rect)
{
    m_spData->thumbRect = rect;
    m_spData->valid = false;
}

CQNRect<int> CQN_FaderGUIBase::getThumbMargins()
{
    return m_spData->thumbMargins;
}

void CQN_FaderGUIBase::setThumbMargins(CQNRect<int> margins)
{
    m_spData->thumbMargins = margins;
    m_spData->valid = false;
}

float CQN_FaderGUIBase::getThumbLengthPercent()
{
    return m_spData->thumbLengthPercent;
}

void CQN_FaderGUIBase::setThumbLengthPercent(float percent)
{
    m_spData->thumbLengthPercent = percent;
    m_spData->valid = false;
}

// The caller shares the style with the drawer. Editing it in place does not clear valid, so such a
// change shows only once something else invalidates the picture.
SmartPointer<tagsQNFThumbStyle> CQN_FaderGUIBase::getThumbStyle()
{
    return m_spData->thumbStyle;
}

void CQN_FaderGUIBase::setThumbStyle(SmartPointer<tagsQNFThumbStyle> style)
{
    m_spData->thumbStyle = style;
    m_spData->valid = false;
}

// The index is not checked and must be 0 to 5; SetColor maps other numbers to slot 0 before it
// comes here.
RGBAColor<short> CQN_FaderGUIBase::ColorAt(int index)
{
    return m_spData->colors[index];
}

void CQN_FaderGUIBase::SetColorAt(int index, RGBAColor<short> color)
{
    m_spData->colors[index] = color;
    m_spData->valid = false;
}

// Unchecked like ColorAt; GetPicture is the variant that accepts an arbitrary index.
SmartPointer<CQN_DIB> CQN_FaderGUIBase::PictureAt(int index)
{
    return m_spData->pictures[index];
}

void CQN_FaderGUIBase::SetPictureAt(int index, SmartPointer<CQN_DIB> picture)
{
    // A host holding the old picture keeps it; the last holder frees it.
    m_spData->pictures[index] = picture;
    // The generator keeps what it needs to build further parts of one picture. SetBitmap and
    // SetDrawnBackground build into the new picture before storing it, so their state survives
    // this test, while a background from elsewhere drops it.
    if (index == 0 && !m_spData->background.HoldsPart(picture.GetPtr()))
        m_spData->background.Reset();
    // Any other background ends the owner's drawing of it (SetDrawnBackground takes it up again)
    // and is not laid out already (ComposePicture says when it is).
    if (index == 0)
    {
        // Because both marks are cleared here, a caller that wants one sets it after this call,
        // not before.
        m_spData->backgroundDrawer = nullptr;
        m_spData->laidOutBackground = nullptr;
    }
    m_spData->valid = false;
}

SmartPointer<tagsQNGUIGenericOptions> CQN_FaderGUIBase::getBackgroundOptions()
{
    return m_spData->backgroundOptions;
}

// A background composed earlier keeps the copy of the options it was built with. The new ones
// count for how Paint draws the picture and for the next SetBitmap.
void CQN_FaderGUIBase::setBackgroundOptions(SmartPointer<tagsQNGUIGenericOptions> options)
{
    m_spData->backgroundOptions = options;
    m_spData->valid = false;
}

SmartPointer<tagsQNGUIGenericOptions> CQN_FaderGUIBase::getThumbOptions()
{
    return m_spData->thumbOptions;
}

void CQN_FaderGUIBase::setThumbOptions(SmartPointer<tagsQNGUIGenericOptions> options)
{
    m_spData->thumbOptions = options;
    m_spData->valid = false;
}

SmartPointer<tagsQNGUIGenericOptions> CQN_FaderGUIBase::getIndicatorOptions()
{
    return m_spData->indicatorOptions;
}

void CQN_FaderGUIBase::setIndicatorOptions(SmartPointer<tagsQNGUIGenericOptions> options)
{
    m_spData->indicatorOptions = options;
    m_spData->valid = false;
}

// Null for an index out of range or an empty slot. The pointer is borrowed: it does not keep the
// picture alive once the slot is replaced.
CQN_DIB* CQN_FaderGUIBase::GetPicture(int index) const
{
    if (index < 0 || index >= SFaderDrawingData::kPictures)
        return nullptr;
    return m_spData->pictures[index].GetPtr();
}

// A generated background may hold only the part last painted, so the size it stands for comes from
// the generator and not from the DIB's own width and height.
CSize CQN_FaderGUIBase::GetPictureExtent(int index) const
{
    const CQN_DIB* picture = GetPicture(index);
    return picture ? m_spData->background.Extent(picture) : CSize(0, 0);
}

unsigned CQN_FaderGUIBase::GetTickFrequency() const
{
    return m_spData->tickFrequency;
}

unsigned CQN_FaderGUIBase::GetTickPlacement() const
{
    return m_spData->tickPlacement;
}

// ---------------------------------------------------------------------------------------------
// The drawer base's appearance

void CQN_FaderGUIBase::InvalidateVisualRepresentation(CQN_ControlBase* /*control*/)
{
    m_spData->valid = false;
}

// Asking has a side effect: the flag is cleared, so the next Paint after this call draws
// everything afresh.
bool CQN_FaderGUIBase::getIsVisualRepresentationValid()
{
    m_spData->valid = false;
    return false;
}

unsigned char CQN_FaderGUIBase::getAlpha()
{
    return m_spData->alpha;
}

void CQN_FaderGUIBase::setAlpha(unsigned char alpha)
{
    m_spData->alpha = alpha;
    m_spData->valid = false;
}

RGBAColor<short> CQN_FaderGUIBase::getTextColor()
{
    return m_spData->colors[0];
}

// Text colour and Color0 are the same slot, so either one changes the other.
void CQN_FaderGUIBase::setTextColor(RGBAColor<short> color)
{
    m_spData->colors[0] = color;
}

CQNRect<int> CQN_FaderGUIBase::getTextOffset()
{
    return m_spData->textOffset;
}

void CQN_FaderGUIBase::setTextOffset(CQNRect<int> offset)
{
    m_spData->textOffset = offset;
    m_spData->valid = false;
}

unsigned int CQN_FaderGUIBase::getTextFormat()
{
    return static_cast<unsigned int>(m_spData->textFormat);
}

void CQN_FaderGUIBase::setTextFormat(unsigned int format)
{
    m_spData->textFormat = static_cast<int>(format);
    m_spData->valid = false;
}

// A new value moves the thumb at once, using the travel stored last, and the property write clears
// valid. A new state moves nothing, but the choice of thumb picture and indicator depends on it,
// so the picture is only invalidated.
void CQN_FaderGUIBase::OnPropertyChanged(CQN_Sender* /*sender*/, int propertyId)
{
    if (propertyId == QNPROPERTY_VALUE && m_pFader)
        ThumbPosition = ValueToPixel(m_pFader->getValue(), m_pFader);
    else if (propertyId == QNPROPERTY_STATE)
        m_spData->valid = false;
}

// ---------------------------------------------------------------------------------------------
// Geometry

SFaderLayout CQN_FaderGUIBase::LayoutOf(CQN_ControlBase* control) const
{
    // Gathers a snapshot for the geometry functions, so each caller works from the fader's current
    // size and flags. A null control gives a vertical layout of size zero.
    SFaderLayout layout;
    const SFaderDrawingData& d = *m_spData;
    const unsigned int flags = control ? control->Flags.Get() : 0;
    layout.horizontal = (flags & QNF_HORIZONTAL) != 0;
    layout.spansControl = (flags & (QNF_SMALLCONTROL | QNF_SMART_CONTROL)) != 0;
    const CQNSize<int> size = control ? control->Size.Get() : CQNSize<int>();
    layout.width = size.cx;
    layout.height = size.cy;
    layout.thumbWidth = d.thumbSize.cx;
    layout.thumbHeight = d.thumbSize.cy;
    layout.margins = CRect(d.thumbMargins);
    return layout;
}

// Needed before a conversion whenever size, margins or thumb size may have changed; ValueToPixel
// reads the stored result as it is.
void CQN_FaderGUIBase::CalcThumbTravel(CQN_ControlBase* control)
{
    const SFaderTravel travel = FaderTravel(LayoutOf(control));
    m_spData->travelStart = travel.start;
    m_spData->travelEnd = travel.end;
}

// Takes the size from the given client area instead of the control, but the position stored last.
// Writing through the property clears valid even if the rectangle stays the same, which
// UpdateGeometry avoids.
void CQN_FaderGUIBase::CalcThumbRect(const CRect& client, CQN_ControlBase* control)
{
    SFaderLayout layout = LayoutOf(control);
    layout.width = client.Width();
    layout.height = client.Height();
    const CRect thumb = FaderThumbRect(layout, m_spData->thumbPosition);
    ThumbRect = CQNRect<int>(thumb.left, thumb.top, thumb.right, thumb.bottom);
}

// The order matters: the travel follows from the layout, the positions from the travel, and the
// thumb rectangle from the position. A null fader leaves everything as it was.
void CQN_FaderGUIBase::UpdateGeometry(CQN_Fader* fader)
{
    if (!fader)
        return;
    SFaderDrawingData& d = *m_spData;
    const SFaderLayout layout = LayoutOf(fader);
    const SFaderTravel travel = FaderTravel(layout);
    d.travelStart = travel.start;
    d.travelEnd = travel.end;
    const bool horizontal = layout.horizontal;
    const long minimum = fader->getMinimum(), maximum = fader->getMaximum();
    // Computed from the fader's value each time, so a position set earlier through the property
    // does not survive a full paint.
    const long position = FaderValueToPixel(horizontal, travel, minimum, maximum, fader->getValue());
    d.defaultPosition = FaderValueToPixel(horizontal, travel, minimum, maximum, fader->getDefaultValue());
    const CRect thumb = FaderThumbRect(layout, position);
    const CQNRect<int> thumbRect(thumb.left, thumb.top, thumb.right, thumb.bottom);
    // Only a change of what is shown spoils the painted picture.
    if (position != d.thumbPosition || thumbRect != d.thumbRect)
        d.valid = false;
    d.thumbPosition = position;
    d.thumbRect = thumbRect;
}

// Relies on the stored travel being current, so CalcThumbTravel or UpdateGeometry must have run
// since the last change of size. Returns 0 without a fader.
long CQN_FaderGUIBase::ValueToPixel(long value, CQN_Fader* fader)
{
    if (!fader)
        return 0;
    const SFaderTravel travel{m_spData->travelStart, m_spData->travelEnd};
    return FaderValueToPixel((fader->Flags.Get() & QNF_HORIZONTAL) != 0, travel, fader->getMinimum(),
                             fader->getMaximum(), value);
}

// Refreshes the travel first, unlike ValueToPixel, so a click that arrives after a resize but
// before the next paint is converted with the new size.
long CQN_FaderGUIBase::PixelToValue(const CPoint& point, CQN_Fader* fader)
{
    if (!fader)
        return 0;
    CalcThumbTravel(fader);
    const SFaderTravel travel{m_spData->travelStart, m_spData->travelEnd};
    return FaderPixelToValue((fader->Flags.Get() & QNF_HORIZONTAL) != 0, travel, fader->getMinimum(),
                             fader->getMaximum(), point);
}

// Tests against the rectangle stored last, by UpdateGeometry, CalcThumbRect or the property, and
// does not compute it again.
bool CQN_FaderGUIBase::PtInThumb(const CPoint& point, CQN_Fader* fader)
{
    if (!fader)
        return false;
    return FaderPtInThumb((fader->Flags.Get() & QNF_HORIZONTAL) != 0, CRect(m_spData->thumbRect), point);
}

// The caller passes the step in, and it is only turned round: with step 10, a point on the
// negative side of the thumb gives -10 and one on the other side leaves 10. A point on neither
// side returns false with step untouched.
bool CQN_FaderGUIBase::GetPageDirection(const CPoint& point, long& step, CQN_Fader* fader)
{
    if (!fader)
        return false;
    const bool horizontal = (fader->Flags.Get() & QNF_HORIZONTAL) != 0;
    const int length = horizontal ? m_spData->thumbSize.cx : m_spData->thumbSize.cy;
    const int side = FaderPageSide(horizontal, m_spData->thumbPosition, length, point);
    if (side == 0)
        return false;
    if (side < 0)
        step = -step;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Appearance

bool CQN_FaderGUIBase::ComposePicture(CQN_DIB& result, CQN_DIB& source, const CRect& placement, CQN_Fader* fader,
                                      bool& laidOut)
{
    // The fader must not be null; SetBitmap composes only for a real CQN_Fader. Without background
    // options there is nothing to compose by and the call fails.
    laidOut = false;
    const SmartPointer<tagsQNGUIGenericOptions> options = m_spData->backgroundOptions;
    if (!options)
        return false;
    SFaderCompositionInput input;
    // Copied by value, as are the captures below: the builder runs again in later paints, long
    // after this call has returned and perhaps after the options have changed.
    input.options = *options;
    const CQNSize<int> size = fader->Size.Get();
    input.width = size.cx;
    input.height = size.cy;
    const unsigned int flags = fader->Flags.Get();
    input.horizontal = (flags & QNF_HORIZONTAL) != 0;
    input.keepCrossAxis = (flags & QNF_BACKBITMAPSIZE) != 0;
    input.defaultValue = fader->getDefaultValue();
    input.minimum = fader->getMinimum();
    input.maximum = fader->getMaximum();
    // The picture is built only where the fader shows (a fader far larger than what shows of it would
    // hold gigabytes), and again for the part a paint needs. A picture that keeps the placement's size
    // across, which a generic drawing lays out over the fader through the options, is that layout
    // at the fader's size; unless the fader takes the picture's size, which leaves nothing to lay
    // out.
    const CSize whole = FaderComposedSize(placement, input);
    const bool ownSize = whole == CSize(input.width, input.height);
    if (whole.cx <= 0 || whole.cy <= 0)
        return ComposeFaderPicture(result, source, placement, input);
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = placement;
    layout.whole = whole;
    layout.drawnAt = CSize(input.width, input.height);
    layout.buildPart = [input, placement](CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part) {
        return ComposeFaderPicturePart(target, sheet, placement, input, part);
    };
    // For example, a composed size of 300 by 20 on a fader of 300 by 24 differs from the fader, so
    // with generic drawing the picture is built at 300 by 24 instead. The laidOut mark then keeps
    // PaintBackground from applying the options' layout a second time.
    if (!ownSize && (flags & QNF_GENERIC_DRAWING) != 0 && !input.keepCrossAxis)
    {
        layout.whole = layout.drawnAt;
        layout.buildPart = [input, placement](CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part) {
            return LayOutFaderPicturePart(target, sheet, placement, input, part);
        };
        laidOut = true;
    }
    return m_spData->background.Build(&result, &source, layout, fader->GetSafeHwnd());
}

// Returns 0 only for an index out of range or a refused placement. A null source and a picture
// that can't be made both return 1 and leave the slot's earlier picture in place, so 1 does not
// prove that the picture changed.
int CQN_FaderGUIBase::SetBitmap(int index, CQN_DIB* source, CRect* placement, CQN_ControlBase* control)
{
    if (index < 0 || index >= SFaderDrawingData::kPictures)
        return 0;
    if (!source)
        return 1;
    // Worked on as a copy, so a refused placement leaves the stored rectangle alone.
    CRect rect = m_spData->pictureRects[index];
    if (!CQNGUIUtils::SafeSetPlacement(rect, source, placement))
        return 0;
    m_spData->pictureRects[index] = rect;
    CQN_Fader* fader = dynamic_cast<CQN_Fader*>(control);
    const unsigned int flags = control ? control->Flags.Get() : 0;
    // Only generic graphics are composed: the background on any fader, slots 2 and up on a gadget
    // fader alone. The default marker in slot 1 is a plain cut from the source in either case.
    const bool compose = fader && (flags & QNF_GENERIC_GRAPHICS) != 0 &&
                         (index == 0 || (index >= 2 && (flags & QNF_GADGETFADER) != 0));
    SmartPointer<CQN_DIB> picture(new CQN_DIB);
    bool laidOut = false;
    const bool made =
        compose ? ComposePicture(*picture, *source, rect, fader, laidOut) : picture->Create(source, &rect) != FALSE;
    if (!made)
        return 1;
    // Storing comes before the laid-out mark, because SetPictureAt clears that mark for slot 0.
    SetPictureAt(index, picture);
    if (index == 0 && laidOut)
        m_spData->laidOutBackground = picture.GetPtr();
    // The normal thumb picture decides the thumb size, and with it the travel. The pictures in
    // slots 3 to 5 have no say in it.
    if (index == 2)
        ThumbSize = CQNSize<int>(picture->GetWidth(), picture->GetHeight());
    return 1;
}

// Takes slots 0 and 2 to 5. Another slot, an id of 0 or a failed load returns 1 as well, with
// nothing changed. The resource is stored whole, without the composition SetBitmap may do.
int CQN_FaderGUIBase::SetBitmapFromResource(int index, int id, CQN_ControlBase* control)
{
    if ((index != 0 && (index < 2 || index > 5)) || id == 0)
        return 1;
    SmartPointer<CQN_DIB> picture(new CQN_DIB);
    if (!picture->LoadRC(id))
        return 1;
    m_spData->pictureRects[index] = CRect(0, 0, picture->GetWidth(), picture->GetHeight());
    SetPictureAt(index, picture);
    // Here the thumb size follows the picture only when the fader takes its size from its bitmaps,
    // whereas SetBitmap adopts it in each case.
    if (index == 2 && control && (control->Flags.Get() & QNF_BACKBITMAPSIZE) != 0)
        ThumbSize = CQNSize<int>(picture->GetWidth(), picture->GetHeight());
    return 1;
}

// The return value says only whether the fader still exists; made says whether the drawn
// background was taken up. A missing callback, window or area, and a failed build, return true
// with made false.
CQNGoesOn CQN_FaderGUIBase::SetDrawnBackground(const std::function<bool(CQN_DIB& target, const CRect& part)>& draw,
                                               CQN_Fader* fader, bool& made)
{
    made = false;
    if (!draw || !fader || !fader->GetSafeHwnd())
        return true;
    const CQNSize<int> size = fader->Size.Get();
    const CRect client(0, 0, size.cx, size.cy);
    if (client.IsRectEmpty())
        return true;
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = client;
    layout.whole = client.Size();
    // The callback is captured by value, since parts are built again in later paints when the
    // caller's function object may be gone.
    layout.buildPart = [draw](CQN_DIB& target, CQN_DIBBase&, const CRect& part) { return draw(target, part); };
    // The owner draws every part itself: the sheet stands in for the skin piece other layouts cut.
    CQN_DIB sheet;
    SmartPointer<CQN_DIB> picture(new CQN_DIB);
    // The owner's drawing may delete the fader, and this drawer with it: the data it builds in stays
    // until the building is done, and nothing is stored for a fader that went.
    const SmartPointer<SFaderDrawingData> data = m_spData;
    const CQNLifeToken::Watch alive(*fader);
    const bool built =
        sheet.Create(1, 1, 24, 0) && data->background.Build(picture.GetPtr(), &sheet, layout, fader->GetSafeHwnd());
    if (!alive.GoesOn())
        return false;
    if (!built)
        return true;
    data->pictureRects[0] = client;
    SetPictureAt(0, picture);
    // Stored after SetPictureAt, which resets it. Paint uses it to draw the background again once
    // the fader's size differs from the picture's.
    data->backgroundDrawer = draw;
    made = true;
    return true;
}

// Index 9 or -1 lands in slot 0 like index 0 itself. The previous colour is returned so that the
// caller can restore it.
RGBAColor<short> CQN_FaderGUIBase::SetColor(int index, RGBAColor<short> color)
{
    const int slot = index >= 1 && index <= 5 ? index : 0;
    const RGBAColor<short> previous = ColorAt(slot);
    SetColorAt(slot, color);
    return previous;
}

// For a gadget fader the thumb is also cut to the new track, but never lengthened again when the
// margins shrink.
void CQN_FaderGUIBase::SetThumbMargins(const CRect& margins, CQN_Fader* fader)
{
    ThumbMargins = CQNRect<int>(margins.left, margins.top, margins.right, margins.bottom);
    if (!fader || (fader->Flags.Get() & QNF_GADGETFADER) == 0)
        return;
    const SFaderLayout layout = LayoutOf(fader);
    // Computed in 64 bits, because the margins come from the host and the difference could leave
    // the range of int. With length 200 and margins of 10 at both ends the track is 180: a thumb
    // of 190 becomes 180, one of 50 stays.
    const long long track = static_cast<long long>(layout.Length()) - layout.MarginStart() - layout.MarginEnd();
    CQNSize<int> size = m_spData->thumbSize;
    // A reference into size, so the assignment below changes the axis along the track and leaves
    // the other one.
    int& length = layout.horizontal ? size.cx : size.cy;
    if (length > track)
    {
        length = FaderClampToInt(track);
        ThumbSize = size;
    }
}

// Has no effect on a fader that is not a gadget fader. The clamped percentage is what gets stored
// and used, and the minimum thumb size takes part in the resulting length.
void CQN_FaderGUIBase::SetThumbLengthPercent(float percent, CQN_Fader* fader)
{
    if (!fader || (fader->Flags.Get() & QNF_GADGETFADER) == 0)
        return;
    const float stored = FaderClampPercent(percent);
    ThumbLengthPercent = stored;
    const SFaderLayout layout = LayoutOf(fader);
    const int track = FaderClampToInt(static_cast<long long>(layout.Length()) - layout.MarginStart() - layout.MarginEnd());
    const int length = FaderThumbLengthForPercent(track, stored, m_spData->minThumbSize);
    // Across the track the thumb keeps its picture's size: on a horizontal fader a thumb picture
    // of 20 by 16 gives 16.
    int cross = 0;
    const CQN_DIB* thumb = m_spData->pictures[2].GetPtr();
    if (thumb && !thumb->IsEmpty())
        cross = layout.horizontal ? thumb->GetHeight() : thumb->GetWidth();
    // Without a picture the thumb fills the space between the cross margins: height 24 with
    // margins of 2 and 3 gives 19.
    if (cross == 0)
        cross = layout.horizontal ? FaderClampToInt(static_cast<long long>(layout.height) - layout.margins.top -
                                                    layout.margins.bottom)
                                  : FaderClampToInt(static_cast<long long>(layout.width) - layout.margins.left -
                                                    layout.margins.right);
    ThumbSize = layout.horizontal ? CQNSize<int>(length, cross) : CQNSize<int>(cross, length);
}

// A frequency is a distance in pixels; 0 turns the ticks off in PaintTicks.
void CQN_FaderGUIBase::SetTickFrequency(unsigned frequency)
{
    m_spData->tickFrequency = frequency;
    m_spData->valid = false;
}

void CQN_FaderGUIBase::SetTickPlacement(unsigned placement)
{
    m_spData->tickPlacement = placement;
    m_spData->valid = false;
}

// ---------------------------------------------------------------------------------------------
// Painting

// The fader watches itself across these: the drawing ends here whatever the owner did.
void CQN_FaderGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    // The four state entry points all end in Paint, which reads the state and flags from the
    // control itself, so none of them needs a drawing of its own.
    static_cast<void>(Paint(rc, control));
}

void CQN_FaderGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    static_cast<void>(Paint(rc, control));
}

void CQN_FaderGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    static_cast<void>(Paint(rc, control));
}

void CQN_FaderGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    static_cast<void>(Paint(rc, control));
}

// Returns false only when the fader went away during the paint. True also covers the cases where
// nothing was drawn: no context, no fader, or a picture that is still valid.
CQNGoesOn CQN_FaderGUIBase::Paint(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    if (!dc || !control || m_spData->valid)
        return true;
    CQN_Fader* fader = dynamic_cast<CQN_Fader*>(control);
    if (!fader)
        return true;
    const CQNSize<int> size = fader->Size.Get();
    const CRect rect(0, 0, size.cx, size.cy);
    // Comes before all drawing, since the marker, indicator and thumb read the positions stored
    // here.
    UpdateGeometry(fader);
    // The owner's drawing of the background runs from here and may delete the fader, and this
    // drawer with it: the drawing data (the picture being built, the owner's callback) stays until
    // the paint is done.
    const SmartPointer<SFaderDrawingData> data = m_spData;
    const CQNLifeToken::Watch alive(*fader);
    // A background its owner draws is drawn again for a fader sized since.
    bool made = false;
    // Runs when, say, the background was drawn for 200 by 20 and the fader is now 300 by 20. The
    // callback is handed over as a copy: SetPictureAt clears the stored one during the call, and a
    // reference to it would be emptied before it is stored again.
    if (data->backgroundDrawer && data->background.Extent(data->pictures[0].GetPtr()) != rect.Size() &&
        !SetDrawnBackground(std::function<bool(CQN_DIB&, const CRect&)>(data->backgroundDrawer), fader, made))
        return false;

    // A background with alpha is blended into a cleared context; an opaque one covers it.
    const unsigned int flags = fader->Flags.Get();
    // Read only after the redraw above, which may have put another picture into the slot.
    const CQN_DIB* background = m_spData->pictures[0].GetPtr();
    const bool alphaBackground = (flags & (QNF_SMALLCONTROL | QNF_WINDOWSBKG)) == 0 && background &&
                                 !background->IsEmpty() && background->IsPremultiplied();
    // Cleared too when the previous paint left alpha in the context, even if the background is
    // opaque now. The flag set after PaintBackground carries that knowledge to the next paint.
    if (rc->IsAlphaChannelUsed() || alphaBackground)
        rc->Clear();
    if (!PaintBackground(*dc, *fader, rect, alive))
        return false;
    rc->SetAlphaChannelUsed(alphaBackground);
    if ((flags & QNF_ENABLETICKMARKS) != 0 && (flags & QNF_HORIZONTAL) != 0)
        PaintTicks(*dc, rect);
    if ((flags & QNF_POSITIONINDICATOR) != 0 && (fader->State.Get() & QNSTATE_ENABLED) != 0)
        PaintIndicator(*dc, *fader, rect);
    // Drawn last, so that the thumb lies above ticks and indicator.
    if ((fader->State.Get() & QNFSTATE_THUMBSHOWN) != 0)
        PaintThumb(*dc, *fader);
    // Set at the very end, because storing a redrawn background earlier in this paint clears the
    // flag.
    m_spData->valid = true;
    return true;
}

// Paints one kind of track and then the default marker over it: the system groove, the background
// picture, or the flat bar of a small horizontal fader. False means that the fader went while a
// part of the background was being built.
CQNGoesOn CQN_FaderGUIBase::PaintBackground(CDC& dc, CQN_Fader& fader, const CRect& rect,
                                            const CQNLifeToken::Watch& alive)
{
    const unsigned int flags = fader.Flags.Get();
    const bool horizontal = (flags & QNF_HORIZONTAL) != 0;
    bool painted = false;
    CQN_DIB* background = m_spData->pictures[0].GetPtr();
    if ((flags & QNF_SMALLCONTROL) == 0)
    {
        if ((flags & QNF_WINDOWSBKG) != 0)
        {
            dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
            if (horizontal)
            {
                // A two-pixel groove in the middle: with a height of 24, the shadow is on row 11
                // and the highlight on row 12.
                const int y = rect.top + rect.Height() / 2 - 1;
                dc.FillSolidRect(rect.left, y, rect.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
                dc.FillSolidRect(rect.left, y + 1, rect.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
            }
            else
            {
                const int x = rect.left + rect.Width() / 2 - 1;
                dc.FillSolidRect(x, rect.top, 1, rect.Height(), ::GetSysColor(COLOR_BTNSHADOW));
                dc.FillSolidRect(x + 1, rect.top, 1, rect.Height(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            }
            painted = true;
        }
        else if (background && !background->IsEmpty())
        {
            const SmartPointer<tagsQNGUIGenericOptions> options = m_spData->backgroundOptions;
            // A background laid out through the options already: drawn as it is, with what the
            // options do to the pixels it covers (colour key, raster operation).
            const bool laidOut = background == m_spData->laidOutBackground && options;
            tagsQNGUIGenericOptions finish;
            if (laidOut)
            {
                // A copy, so the host's shared options keep their values. Borders, edge modes and
                // source are neutralised because the picture already contains the layout; what
                // remains acts on the pixels alone.
                finish = *options;
                finish.source = finish.inner = finish.borders = {0, 0, 0, 0};
                finish.left = finish.top = finish.right = finish.bottom = 0;
                finish.center = QNDIB_IMG_STRETCH;
                finish.centerColor = QNDIB_NO_CENTER_COLOR;
            }
            CRect part;
            // Such a picture may hold just a section of the background, so it is drawn over the
            // part it stands for and not over the whole rectangle. An empty part leaves nothing to
            // draw but is no failure.
            if (m_spData->background.HoldsPart(background))
            {
                if (!CoverBackground(dc, rect, alive, part))
                    return false;
                if (!part.IsRectEmpty() && laidOut)
                    background->DrawGenericStruct(&dc, part, finish);
                else if (!part.IsRectEmpty())
                    background->Draw(&dc, part.left, part.top, part.Width(), part.Height(), 0, 0,
                                     background->GetWidth(), background->GetHeight(), SRCCOPY, 255);
            }
            else if (laidOut)
            {
                background->DrawGenericStruct(&dc, rect, finish);
            }
            else if ((flags & QNF_GENERIC_DRAWING) != 0 && options)
            {
                // The source rectangle is dropped in a copy, since the slot holds a picture
                // already cut from its sheet.
                tagsQNGUIGenericOptions whole = *options;
                whole.source = {0, 0, 0, 0};
                background->DrawGenericStruct(&dc, rect, whole);
            }
            else
            {
                background->Draw(&dc, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, background->GetWidth(),
                                 background->GetHeight(), SRCCOPY, 255);
            }
            painted = true;
        }
    }
    else if (horizontal)
    {
        PaintFlatBar(dc, fader, rect);
        painted = true;
    }
    // Nothing of the track to show (no picture, a vertical flat bar): the dialog face, so that no
    // earlier thumb stays behind.
    if (!painted)
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));

    CQN_DIB* marker = m_spData->pictures[1].GetPtr();
    if (marker && !marker->IsEmpty())
    {
        // The marker is centred on the default position: with position 100 on a horizontal fader
        // starting at 0, a marker 9 wide starts at 100 - 5 = 95. The sum is made in 64 bits and
        // then clamped, as a position is not bound to the fader's range here.
        const long position = m_spData->defaultPosition;
        const int mw = marker->GetWidth(), mh = marker->GetHeight();
        if (horizontal)
            marker->Draw(&dc, FaderClampToInt(static_cast<long long>(position) + rect.left - (mw + 1) / 2),
                         rect.top + (rect.Height() - mh) / 2, SRCCOPY, 255);
        else
            marker->Draw(&dc, rect.left + (rect.Width() - mw) / 2,
                         FaderClampToInt(static_cast<long long>(position) + rect.top - (mh + 1) / 2), SRCCOPY, 255);
    }
    return true;
}

// Makes the generated background hold what the clip box of dc needs and gives back, in part, where
// its picture belongs in rect. An empty part with true means nothing to draw; false means that the
// fader is gone.
CQNGoesOn CQN_FaderGUIBase::CoverBackground(CDC& dc, const CRect& rect, const CQNLifeToken::Watch& alive, CRect& part)
{
    part.SetRectEmpty();
    CQN_DIB* background = m_spData->pictures[0].GetPtr();
    CQN_GeneratedPicture& generated = m_spData->background;
    // The picture stands for the fader at the size it had when it was built; a fader sized since
    // stretches it over rect.
    const CSize whole = generated.Extent(background);
    CRect need;
    // The checks also keep the divisions by the picture's extent below from dividing by zero.
    if (whole.cx <= 0 || whole.cy <= 0 || rect.IsRectEmpty() || dc.GetClipBox(&need) == ERROR)
        return true;
    // Scales from picture to fader: for a picture standing for 200 columns and a fader of 300,
    // columns 50 to 100 map to 75 to 150. The product is made in 64 bits so that large faders do
    // not overflow.
    const auto toFader = [&](LONG value, LONG origin, LONG length, LONG extent) {
        return static_cast<LONG>(origin + static_cast<long long>(value) * length / extent);
    };
    // Only the visible section is asked for, which keeps the bitmap small on a fader much larger
    // than its window shows.
    need.IntersectRect(&need, &rect);
    // Rounded outwards, so that the part covers what is needed.
    need = CQN_GeneratedPicture::PictureArea(need, rect, whole);
    // Building the part may run the owner's drawing (the caller holds the data that generated and
    // background live in).
    const CRect held = generated.Cover(background, need);
    // Tested before anything else, because Cover may have run the owner's drawing.
    if (!alive.GoesOn())
        return false;
    if (held.IsRectEmpty())
        return true;
    // Maps the area actually held, not the one asked for, since the caller draws the whole bitmap
    // into this part. Each edge is scaled by itself, so the size is the difference of two rounded
    // edges.
    part = CRect(toFader(held.left, rect.left, rect.Width(), whole.cx), toFader(held.top, rect.top, rect.Height(), whole.cy),
                 toFader(held.right, rect.left, rect.Width(), whole.cx), toFader(held.bottom, rect.top, rect.Height(), whole.cy));
    return true;
}

void CQN_FaderGUIBase::PaintFlatBar(CDC& dc, CQN_Fader& fader, const CRect& rect)
{
    const SFaderDrawingData& d = *m_spData;
    const unsigned int flags = fader.Flags.Get();
    // Kept inside the bar, so that neither the filled nor the empty section gets a negative width.
    const long position = std::clamp(d.thumbPosition, static_cast<long>(rect.left), static_cast<long>(rect.right));
    const COLORREF frame = (position <= 1 && (flags & QNF_HILITE_ZERO) != 0) ? COLORREF(d.colors[3])
                                                                             : COLORREF(d.colors[2]);
    const bool atDefault = fader.getValue() == fader.getDefaultValue();
    const int x = rect.left, y = rect.top, w = rect.Width(), h = rect.Height();
    const int p = static_cast<int>(position);
    // With a bar of 100 by 20 and position 40, columns 0 to 39 of rows 1 to 18 get the fill colour
    // and 40 to 99 the empty colour. The side frames follow the fills, which cover columns 0 and
    // 99 as well.
    FillIfAny(dc, x, y, w - 1, 1, frame);
    FillIfAny(dc, x, y + 1, p - x, h - 2, COLORREF(atDefault ? d.colors[1] : d.colors[0]));
    FillIfAny(dc, p, y + 1, rect.right - p, h - 2, COLORREF(d.colors[4]));
    FillIfAny(dc, x, y + h - 1, w - 1, 1, frame);
    FillIfAny(dc, x, y, 1, h, frame);
    FillIfAny(dc, rect.right - 1, y, 1, h, frame);
    // The line at the value is left out at the default value, and at 0, where the left frame
    // already stands.
    if (!atDefault && p != 0)
        FillIfAny(dc, p, y, 1, h, frame);
}

void CQN_FaderGUIBase::PaintTicks(CDC& dc, const CRect& rect)
{
    const unsigned frequency = m_spData->tickFrequency;
    const unsigned placement = m_spData->tickPlacement;
    if (frequency == 0 || rect.Width() <= 0)
        return;
    const COLORREF color = m_spData->colors[5];
    // The division keeps each tick inside the bar: a width of 100 and a frequency of 30 give three
    // ticks, at 0, 30 and 60.
    const unsigned count = static_cast<unsigned>(rect.Width()) / frequency;
    for (unsigned i = 0; i < count; ++i)
    {
        const int x = rect.left + static_cast<int>(i * frequency);
        // Placement 1 puts ticks at the top, 2 at the bottom, 3 at both edges; another number
        // draws none.
        if (placement == 1 || placement == 3)
            dc.FillSolidRect(x, rect.top, 1, 4, color);
        if (placement == 2 || placement == 3)
            dc.FillSolidRect(x, rect.bottom - 4, 1, 4, color);
    }
}

void CQN_FaderGUIBase::PaintIndicator(CDC& dc, CQN_Fader& fader, const CRect& rect)
{
    CQN_DIB* picture = m_spData->pictures[6].GetPtr();
    if (!picture || picture->IsEmpty())
        return;
    const unsigned int flags = fader.Flags.Get();
    // Uses the thumb rectangle and positions that UpdateGeometry stored at the start of this
    // paint.
    const CRect r = FaderIndicatorRect((flags & QNF_HORIZONTAL) != 0, (flags & QNF_POSITIONINDICATOR_FROM_DEF_VAL) != 0,
                                       rect, CRect(m_spData->thumbRect), m_spData->defaultPosition,
                                       m_spData->thumbPosition);
    if (r.IsRectEmpty())
        return;
    const SmartPointer<tagsQNGUIGenericOptions> options = m_spData->indicatorOptions;
    if ((flags & QNF_GENERIC_DRAWING) == 0 || !options)
    {
        // Source and target coordinates are the same, so the picture acts as a full-size track of
        // which the indicator uncovers a section, without stretching.
        DrawPart(dc, *picture, r.left, r.top, r.Width(), r.Height(), r.left, r.top, false);
        return;
    }
    // The picture fills the whole track through its options; only r of it is shown, and the layer
    // holds no more of it than dc can show.
    CRect shown = r, box;
    // If the clip box can't be read, shown stays the full indicator. If it can, and nothing of the
    // indicator is visible, no layer is made.
    if (dc.GetClipBox(&box) != ERROR && !shown.IntersectRect(&r, &box))
        return;
    const BITMAPINFOHEADER header = qnlibs::graphics::detail::MakeHeader32(shown.Width(), shown.Height());
    CQNDCLayer layer(dc.GetSafeHdc(), &header);
    CDC* layerDC = CDC::FromHandle(layer.getMemHDC());
    if (!layerDC)
        return;
    tagsQNGUIGenericOptions whole = *options;
    whole.source = {0, 0, 0, 0};
    // Shifted so that the first shown pixel falls on the layer's origin: for a track from 0 to 300
    // and columns 120 to 180 shown, the track runs from -120 to 180 on a layer 60 wide.
    CRect track = rect;
    track.OffsetRect(-shown.left, -shown.top);
    picture->DrawGenericStruct(layerDC, track, whole);
    HDC target = dc.GetSafeHdc();
    const CRect from(0, 0, shown.Width(), shown.Height());
    // A premultiplied picture has to be blended with the background; a plain copy would replace
    // what lies under its translucent pixels.
    if (picture->IsPremultiplied())
        layer.blendLayerToDC(&target, &shown, &from, false);
    else
        ::BitBlt(target, shown.left, shown.top, shown.Width(), shown.Height(), layer.getMemHDC(), 0, 0, SRCCOPY);
}

void CQN_FaderGUIBase::PaintThumb(CDC& dc, CQN_Fader& fader)
{
    const SFaderDrawingData& d = *m_spData;
    const unsigned int flags = fader.Flags.Get();
    const CRect thumb(d.thumbRect);
    const bool transparent = (flags & QNF_TRANSPARENT_THUMB) != 0;
    CQN_DIB* normal = d.pictures[2].GetPtr();
    const bool hasNormal = normal && !normal->IsEmpty();
    // The cases from here down are in order of precedence, and each one that applies ends the
    // method. A spring fader without spring state goes on to the ordinary cases.
    if ((flags & QNF_ZEMBER_FADER) != 0)
    {
        const SmartPointer<zemberFaderState> spring = fader.getZemberFaderState();
        if (spring)
        {
            PaintSpringThumb(dc, *spring, thumb);
            return;
        }
    }
    if ((flags & QNF_SMART_CONTROL) != 0)
    {
        // Here the thumb is the stretch between default and current position, so at the default
        // there is nothing to draw. With default 50 and position 80 on a horizontal fader, columns
        // 50 to 79 of the picture appear at the same columns.
        if (!hasNormal || d.defaultPosition == d.thumbPosition)
            return;
        const int from = static_cast<int>(std::min(d.defaultPosition, d.thumbPosition));
        const int to = static_cast<int>(std::max(d.defaultPosition, d.thumbPosition));
        const CQNSize<int> size = fader.Size.Get();
        if ((flags & QNF_HORIZONTAL) != 0)
            DrawPart(dc, *normal, from, 0, to - from, size.cy, from, 0, false);
        else
            DrawPart(dc, *normal, 0, from, size.cx, to - from, 0, from, false);
        return;
    }
    if ((flags & QNF_GADGETFADER) != 0)
    {
        if (hasNormal)
            PaintGadgetThumb(dc, fader, *normal);
        return;
    }
    auto usable = [&d](int index) {
        CQN_DIB* picture = d.pictures[index].GetPtr();
        return picture && !picture->IsEmpty() ? picture : nullptr;
    };
    // Without a picture for disabled input, the fader falls through to its ordinary thumb.
    if ((flags & QNF_DISABLE_USERINPUT) != 0 && usable(5))
    {
        usable(5)->DrawTransparent(&dc, thumb.left, thumb.top);
        return;
    }
    // The method ends here even without a flash picture, so in that case no thumb is seen while
    // the flash state is on.
    if ((fader.State.Get() & QNFSTATE_FLASH) != 0)
    {
        if (CQN_DIB* flash = usable(4))
            flash->Draw(&dc, thumb.left, thumb.top, SRCCOPY, 255);
        return;
    }
    if (fader.getValue() == fader.getDefaultValue())
    {
        // At the default value only the picture in slot 3 counts; without one the thumb is left
        // out and the normal picture does not step in.
        CQN_DIB* atDefault = usable(3);
        if (!atDefault)
            return;
        if (transparent)
            atDefault->DrawTransparent(&dc, thumb.left, thumb.top);
        else
            DrawPart(dc, *atDefault, thumb.left, thumb.top, thumb.Width(), thumb.Height(), 0, 0, false);
        return;
    }
    if (!hasNormal)
        return;
    if (transparent)
        normal->DrawTransparent(&dc, thumb.left, thumb.top);
    else
        normal->Draw(&dc, thumb.left, thumb.top, SRCCOPY, 255);
}

void CQN_FaderGUIBase::PaintSpringThumb(CDC& dc, zemberFaderState& spring, const CRect& thumb)
{
    // While pulled, the grabbed edge travels in the overlay and is left out here.
    const bool drawLeft = !spring.active || !spring.pointerOnLeft;
    const bool drawRight = !spring.active || spring.pointerOnLeft;
    if (drawLeft && !spring.leftSlice.IsEmpty())
        spring.leftSlice.Draw(&dc, thumb.left, thumb.top, SRCCOPY, 255);
    if (!spring.middleSlice.IsEmpty())
        spring.middleSlice.Draw(&dc, thumb.left + spring.edgeMargins.left, thumb.top, SRCCOPY, 255);
    if (drawRight && !spring.rightSlice.IsEmpty())
        spring.rightSlice.Draw(&dc, thumb.right - spring.edgeMargins.right, thumb.top, SRCCOPY, 255);
}

void CQN_FaderGUIBase::PaintGadgetThumb(CDC& dc, CQN_Fader& fader, CQN_DIB& picture)
{
    const SFaderDrawingData& d = *m_spData;
    const unsigned int flags = fader.Flags.Get();
    const CRect thumb(d.thumbRect);
    const bool transparent = (flags & QNF_TRANSPARENT_THUMB) != 0;
    const SmartPointer<tagsQNGUIGenericOptions> options = d.thumbOptions;
    if ((flags & QNF_GENERIC_DRAWING) != 0 && options)
    {
        // The options are shared with the host, so the transparency of this fader's flag is put
        // into a copy. The flag is also taken out when the fader is opaque, whatever the host's
        // options say.
        tagsQNGUIGenericOptions o = *options;
        if (transparent)
        {
            o.flags |= QNDIB_IMG_FLAG_TRANSPARENT;
            o.transparency = 0xFF00FF;
        }
        else
            o.flags &= ~QNDIB_IMG_FLAG_TRANSPARENT;
        o.source = {0, 0, 0, 0};
        picture.DrawGenericStruct(&dc, thumb, o);
    }
    else if ((flags & QNF_HORIZONTAL) != 0)
    {
        // Each half of the thumb from its own end of the picture.
        const int first = thumb.Width() / 2, second = thumb.Width() - first;
        DrawPart(dc, picture, thumb.left, thumb.top, first, thumb.Height(), 0, 0, transparent);
        DrawPart(dc, picture, thumb.left + first, thumb.top, second, thumb.Height(), picture.GetWidth() - second, 0,
                 transparent);
    }
    else
    {
        const int first = thumb.Height() / 2, second = thumb.Height() - first;
        DrawPart(dc, picture, thumb.left, thumb.top, thumb.Width(), first, 0, 0, transparent);
        DrawPart(dc, picture, thumb.left, thumb.top + first, thumb.Width(), second, 0, picture.GetHeight() - second,
                 transparent);
    }
    const SmartPointer<tagsQNFThumbStyle> style = d.thumbStyle;
    if (!style || !style->enable)
        return;
    // Declared before the selections and so destroyed after them. Without a pen the outline is
    // skipped and the thumb stays as painted.
    CPen pen;
    if (!pen.CreatePen(static_cast<int>(style->penStyle), static_cast<int>(style->penWidth), style->color))
        return;
    CSelectObject selectPen(dc, &pen);
    // The null brush leaves the interior alone, so that only the outline is drawn over the thumb.
    CSelectObject selectBrush(dc.GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    dc.Rectangle(&thumb);
}
