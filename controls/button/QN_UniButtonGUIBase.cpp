/*
 * Holds the look of a button for its drawer: colours, fonts, pictures with their placements, text
 * layout, border and marker, all in the one record behind m_spData. Property objects lead to the
 * getters and setters here, and many setters call Invalidate, which marks the last drawing as out
 * of date. Pictures are built aside by SetDIB or SetLaidOutDIB, or shared between slots by
 * ShareLaidOutDIB, and KeepPicture then stores them; the getters hand them out through OwnPicture,
 * which separates shared ones first. RealiseFont has to run for a state before getFont gives that
 * state's font. If the record could not be allocated, getters return defaults and setters do
 * nothing.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_UniButtonGUIBase.h"

#include <cstring>
#include <new>

#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNLocaleSupport.h"
#include "QN_ControlBase.h"
#include "detail/QNControlHooks.h"
#include "detail/UniButtonGUIData.h"

using Base = CQN_UniButtonGUIBase;

namespace
{
// One value for all drawers in the process, kept outside the data record.
float g_greyLevel = -1.0f;

// Makes the record with its default look, or returns null when there is no memory for it. The
// constructor stores the result in m_spData without a check, which is why the accessors test that
// pointer.
SQN_UniButtonGUIData* MakeData()
{
    // Gives the same null as a failed allocation, so the paths for a drawer without a record can
    // be exercised.
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return nullptr;
    auto* data = new (std::nothrow) SQN_UniButtonGUIData();
    if (!data)
        return nullptr;
    // Every slot starts as opaque black; the border and the marker then get their own colours,
    // white and red.
    for (RGBAColor<short>& color : data->colors)
        color = RGBAColor<short>(0, 0, 0, 255);
    data->colors[Base::ColorBorder] = RGBAColor<short>(255, 255, 255, 255);
    data->colors[Base::ColorMarker] = RGBAColor<short>(255, 0, 0, 255);
    LOGFONTA font = {};
    QNGUI_GetDefaultFontDescription(&font);
    font.lfHeight = data->defaultFontHeight;
    // Each state gets a LOGFONTA of its own, so changing one state's description in place does not
    // alter the others.
    for (Base::LogFontPtr& slot : data->fonts)
        slot = Base::LogFontPtr(new LOGFONTA(font));
    data->borderStyle.style = QNB_BST_DOTTED;
    data->borderStyle.lineWidth = 2;
    data->borderStyle.cornerSize = SIZE{6, 6};
    // The default frame has fixed strips of 10 on the left and right and none at the top and
    // bottom. The edges are tiled along their length and the centre is stretched.
    auto* options = new tagsQNGUIGenericOptions();
    options->type = QNB_GENERIC_HORIZONTAL;
    options->borders = RECT{10, 0, 10, 0};
    options->left = QNDIB_IMG_TILEY;
    options->top = QNDIB_IMG_TILEX;
    options->right = QNDIB_IMG_TILEY;
    options->bottom = QNDIB_IMG_TILEX;
    options->center = QNDIB_IMG_STRETCH;
    data->genericOptions = Base::GenericOptionsPtr(options);
    for (CRect& placement : data->placements)
        placement.SetRectEmpty();
    return data;
}
} // namespace

// Each property is given the address of m_pUniOwner and not the drawer itself, so one assignment
// to that member connects or disconnects them all. Font is the only one without a setter, because
// RealiseFont decides which font it shows.
CQN_UniButtonGUIBase::CQN_UniButtonGUIBase()
    : MinimumTextExtend(&m_pUniOwner, &Base::getMinimumTextExtend, &Base::setMinimumTextExtend),
      MaximumTextExtend(&m_pUniOwner, &Base::getMaximumTextExtend, &Base::setMaximumTextExtend),
      BorderStyle(&m_pUniOwner, &Base::getBorderStyle, &Base::setBorderStyle),
      MarkerStyle(&m_pUniOwner, &Base::getMarkerStyle, &Base::setMarkerStyle),
      MarkerRect(&m_pUniOwner, &Base::getMarkerRect, &Base::setMarkerRect),
      ButtonFlags(&m_pUniOwner, &Base::getButtonFlags, &Base::setButtonFlags),
      StandardFont(&m_pUniOwner, &Base::getStandardFont, &Base::setStandardFont),
      DisabledFont(&m_pUniOwner, &Base::getDisabledFont, &Base::setDisabledFont),
      PressedFont(&m_pUniOwner, &Base::getPressedFont, &Base::setPressedFont),
      HiliteFont(&m_pUniOwner, &Base::getHiliteFont, &Base::setHiliteFont),
      Font(&m_pUniOwner, &Base::getFont),
      PressedHiliteTextColor(&m_pUniOwner, &Base::getPressedHiliteTextColor, &Base::setPressedHiliteTextColor),
      PressedTextColor(&m_pUniOwner, &Base::getPressedTextColor, &Base::setPressedTextColor),
      DisabledTextColor(&m_pUniOwner, &Base::getDisabledTextColor, &Base::setDisabledTextColor),
      BackgroundColor(&m_pUniOwner, &Base::getBackgroundColor, &Base::setBackgroundColor),
      HiliteTextColor(&m_pUniOwner, &Base::getHiliteTextColor, &Base::setHiliteTextColor),
      BorderColor(&m_pUniOwner, &Base::getBorderColor, &Base::setBorderColor),
      MarkerColor(&m_pUniOwner, &Base::getMarkerColor, &Base::setMarkerColor),
      Icon(&m_pUniOwner, &Base::getIcon, &Base::setIcon),
      IconRect(&m_pUniOwner, &Base::getIconRect, &Base::setIconRect),
      CurrentDIB(&m_pUniOwner, &Base::getCurrentDIB, &Base::setCurrentDIB),
      StandardDIB(&m_pUniOwner, &Base::getStandardDIB, &Base::setStandardDIB),
      SecondDIB(&m_pUniOwner, &Base::getSecondDIB, &Base::setSecondDIB),
      ThirdDIB(&m_pUniOwner, &Base::getThirdDIB, &Base::setThirdDIB),
      FourthDIB(&m_pUniOwner, &Base::getFourthDIB, &Base::setFourthDIB),
      FifthDIB(&m_pUniOwner, &Base::getFifthDIB, &Base::setFifthDIB),
      MouseOverDIB(&m_pUniOwner, &Base::getMouseOverDIB, &Base::setMouseOverDIB),
      PressedDIB(&m_pUniOwner, &Base::getPressedDIB, &Base::setPressedDIB),
      DisabledDIB(&m_pUniOwner, &Base::getDisabledDIB, &Base::setDisabledDIB),
      MarkerDIB(&m_pUniOwner, &Base::getMarkerDIB, &Base::setMarkerDIB),
      DisabledDIBIndex(&m_pUniOwner, &Base::getDisabledDIBIndex, &Base::setDisabledDIBIndex),
      CheckMarkDisabledDIBIndex(&m_pUniOwner, &Base::getCheckMarkDisabledDIBIndex,
                                &Base::setCheckMarkDisabledDIBIndex),
      MouseOverDIBIndex(&m_pUniOwner, &Base::getMouseOverDIBIndex, &Base::setMouseOverDIBIndex),
      CheckMarkMouseOverDIBIndex(&m_pUniOwner, &Base::getCheckMarkMouseOverDIBIndex,
                                 &Base::setCheckMarkMouseOverDIBIndex),
      GenericOptions(&m_pUniOwner, &Base::getGenericOptions, &Base::setGenericOptions),
      ChangeState(&m_pUniOwner, &Base::getChangeState, &Base::setChangeState), m_pUniOwner(nullptr),
      m_spData(MakeData())
{
    // Set last, once m_spData has its value, so no property reaches an accessor before the record
    // is in place.
    m_pUniOwner = this;
}

// The properties outlive this body: they must not reach the accessors of a drawer that is going.
CQN_UniButtonGUIBase::~CQN_UniButtonGUIBase()
{
    m_pUniOwner = nullptr;
}

float CQN_UniButtonGUIBase::GetGreyLevel()
{
    return g_greyLevel;
}

// Returns the former level so that a caller can put it back. No drawer is invalidated by the
// change, so a drawing that counts as valid stays so.
float CQN_UniButtonGUIBase::SetGreyLevel(float level)
{
    const float previous = g_greyLevel;
    g_greyLevel = level;
    return previous;
}

// ---------------------------------------------------------------------------------------------
// Validity

bool CQN_UniButtonGUIBase::IsValid() const
{
    // A drawer without a record is never valid.
    return m_spData && (m_spData->drawerState & SQN_UniButtonGUIData::kDrawingValid) != 0;
}

void CQN_UniButtonGUIBase::Invalidate()
{
    // Clears the one bit and leaves the rest of drawerState as it was.
    if (m_spData)
        m_spData->drawerState &= ~SQN_UniButtonGUIData::kDrawingValid;
}

void CQN_UniButtonGUIBase::InvalidateVisualRepresentation(CQN_ControlBase* /*control*/)
{
    // The control makes no difference: the drawer has a single validity bit for its whole drawing.
    Invalidate();
}

bool CQN_UniButtonGUIBase::getIsVisualRepresentationValid()
{
    return IsValid();
}

void CQN_UniButtonGUIBase::OnPropertyChanged(CQN_Sender* /*sender*/, int propertyId)
{
    // A state change is the only property change that makes the drawing out of date here; the
    // drawer's own values invalidate it through their setters.
    if (propertyId == QNPROPERTY_STATE)
        Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Plain values

unsigned char CQN_UniButtonGUIBase::getAlpha()
{
    // Without a record the button counts as fully opaque.
    return m_spData ? m_spData->alpha : 255;
}

void CQN_UniButtonGUIBase::setAlpha(unsigned char alpha)
{
    if (!m_spData)
        return;
    // This and the similar setters below store without comparing, so giving the same value again
    // still invalidates the drawing.
    m_spData->alpha = alpha;
    Invalidate();
}

CQNRect<int> CQN_UniButtonGUIBase::getTextOffset()
{
    return m_spData ? m_spData->textOffset : CQNRect<int>();
}

void CQN_UniButtonGUIBase::setTextOffset(CQNRect<int> offset)
{
    if (!m_spData)
        return;
    m_spData->textOffset = offset;
    Invalidate();
}

unsigned int CQN_UniButtonGUIBase::getTextFormat()
{
    return m_spData ? m_spData->textFormat : 0;
}

void CQN_UniButtonGUIBase::setTextFormat(unsigned int format)
{
    if (!m_spData)
        return;
    m_spData->textFormat = format;
    Invalidate();
}

int CQN_UniButtonGUIBase::getTextRotation()
{
    return m_spData ? m_spData->textRotation : 0;
}

void CQN_UniButtonGUIBase::setTextRotation(int rotation)
{
    if (!m_spData)
        return;
    // Held in whole degrees; RealiseFont turns it into tenths. Fonts already made are not touched
    // here: the next RealiseFont sees the difference and replaces the font of its state.
    m_spData->textRotation = rotation;
    Invalidate();
}

unsigned int CQN_UniButtonGUIBase::getButtonFlags()
{
    return m_spData ? m_spData->buttonFlags : 0;
}

void CQN_UniButtonGUIBase::setButtonFlags(unsigned int flags)
{
    if (!m_spData)
        return;
    m_spData->buttonFlags = flags;
    Invalidate();
}

CQNSize<int> CQN_UniButtonGUIBase::getMinimumTextExtend()
{
    return m_spData ? m_spData->minimumTextExtent : CQNSize<int>();
}

void CQN_UniButtonGUIBase::setMinimumTextExtend(CQNSize<int> size)
{
    if (!m_spData)
        return;
    m_spData->minimumTextExtent = size;
    Invalidate();
}

CQNSize<int> CQN_UniButtonGUIBase::getMaximumTextExtend()
{
    return m_spData ? m_spData->maximumTextExtent : CQNSize<int>();
}

void CQN_UniButtonGUIBase::setMaximumTextExtend(CQNSize<int> size)
{
    if (!m_spData)
        return;
    m_spData->maximumTextExtent = size;
    Invalidate();
}

tagsQNBBorderStyle CQN_UniButtonGUIBase::getBorderStyle()
{
    return m_spData ? m_spData->borderStyle : tagsQNBBorderStyle();
}

// The frame colour is kept twice, in the style and in the ColorBorder slot. This setter brings the
// slot in line, whereas setBorderColor changes the slot alone, so the style's colour can then
// differ from it. There is no Invalidate here.
void CQN_UniButtonGUIBase::setBorderStyle(tagsQNBBorderStyle style)
{
    if (!m_spData)
        return;
    m_spData->borderStyle = style;
    RGBAColor<short>& frame = m_spData->colors[ColorBorder];
    // A COLORREF has no alpha, so the slot keeps its own: RGB(10, 20, 30) over an alpha of 255
    // becomes (10, 20, 30, 255).
    frame = RGBAColor<short>(GetRValue(style.color), GetGValue(style.color), GetBValue(style.color), frame.a);
}

unsigned int CQN_UniButtonGUIBase::getMarkerStyle()
{
    return m_spData ? m_spData->markerStyle : 0;
}

void CQN_UniButtonGUIBase::setMarkerStyle(unsigned int style)
{
    // Neither the marker's style nor its rectangle invalidates the drawing, unlike its colour and
    // its picture.
    if (m_spData)
        m_spData->markerStyle = style;
}

CQNRect<int> CQN_UniButtonGUIBase::getMarkerRect()
{
    return m_spData ? m_spData->markerRect : CQNRect<int>();
}

void CQN_UniButtonGUIBase::setMarkerRect(CQNRect<int> rect)
{
    if (m_spData)
        m_spData->markerRect = rect;
}

HICON CQN_UniButtonGUIBase::getIcon()
{
    return m_spData ? m_spData->icon : nullptr;
}

void CQN_UniButtonGUIBase::setIcon(HICON icon)
{
    if (!m_spData)
        return;
    // Only the handle is stored. Neither the new icon nor the former one is copied or destroyed
    // here, so the icon's lifetime stays with whoever made it.
    m_spData->icon = icon;
    Invalidate();
}

CQNRect<int> CQN_UniButtonGUIBase::getIconRect()
{
    return m_spData ? m_spData->iconRect : CQNRect<int>();
}

void CQN_UniButtonGUIBase::setIconRect(CQNRect<int> rect)
{
    if (!m_spData)
        return;
    m_spData->iconRect = rect;
    Invalidate();
}

int CQN_UniButtonGUIBase::getChangeState()
{
    return m_spData ? m_spData->changeState : 0;
}

void CQN_UniButtonGUIBase::setChangeState(int state)
{
    if (m_spData)
        m_spData->changeState = state;
}

// Hands out the drawer's own options object. A change made through the returned pointer reaches
// the next GeneratePicture but does not invalidate the drawing.
CQN_UniButtonGUIBase::GenericOptionsPtr CQN_UniButtonGUIBase::getGenericOptions()
{
    return m_spData ? m_spData->genericOptions : GenericOptionsPtr();
}

void CQN_UniButtonGUIBase::setGenericOptions(GenericOptionsPtr options)
{
    if (!m_spData)
        return;
    // Pictures already built keep their old look, since GeneratePicture reads the options only
    // while it builds. New options have to be set before the pictures they are meant for.
    m_spData->genericOptions = options;
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Colours

RGBAColor<short> CQN_UniButtonGUIBase::GetColor(int slot)
{
    // The slot is not checked: it has to be one of the Color constants, as it is in the accessors
    // below.
    return m_spData ? m_spData->colors[slot] : RGBAColor<short>();
}

// Stores a colour, and the caller says whether the drawing becomes out of date. The normal,
// pressed, pressed-hilite and disabled text colours pass false; background, hilite text, border
// and marker pass true.
void CQN_UniButtonGUIBase::SetColor(int slot, RGBAColor<short> color, bool invalidate)
{
    if (!m_spData)
        return;
    m_spData->colors[slot] = color;
    if (invalidate)
        Invalidate();
}

RGBAColor<short> CQN_UniButtonGUIBase::getTextColor()
{
    return GetColor(ColorText);
}

void CQN_UniButtonGUIBase::setTextColor(RGBAColor<short> color)
{
    SetColor(ColorText, color, false);
}

RGBAColor<short> CQN_UniButtonGUIBase::getPressedHiliteTextColor()
{
    return GetColor(ColorPressedHiliteText);
}

void CQN_UniButtonGUIBase::setPressedHiliteTextColor(RGBAColor<short> color)
{
    SetColor(ColorPressedHiliteText, color, false);
}

RGBAColor<short> CQN_UniButtonGUIBase::getPressedTextColor()
{
    return GetColor(ColorPressedText);
}

void CQN_UniButtonGUIBase::setPressedTextColor(RGBAColor<short> color)
{
    SetColor(ColorPressedText, color, false);
}

RGBAColor<short> CQN_UniButtonGUIBase::getDisabledTextColor()
{
    return GetColor(ColorDisabledText);
}

void CQN_UniButtonGUIBase::setDisabledTextColor(RGBAColor<short> color)
{
    SetColor(ColorDisabledText, color, false);
}

RGBAColor<short> CQN_UniButtonGUIBase::getBackgroundColor()
{
    return GetColor(ColorBackground);
}

void CQN_UniButtonGUIBase::setBackgroundColor(RGBAColor<short> color)
{
    SetColor(ColorBackground, color, true);
}

RGBAColor<short> CQN_UniButtonGUIBase::getHiliteTextColor()
{
    return GetColor(ColorHiliteText);
}

void CQN_UniButtonGUIBase::setHiliteTextColor(RGBAColor<short> color)
{
    SetColor(ColorHiliteText, color, true);
}

RGBAColor<short> CQN_UniButtonGUIBase::getBorderColor()
{
    return GetColor(ColorBorder);
}

void CQN_UniButtonGUIBase::setBorderColor(RGBAColor<short> color)
{
    SetColor(ColorBorder, color, true);
}

RGBAColor<short> CQN_UniButtonGUIBase::getMarkerColor()
{
    return GetColor(ColorMarker);
}

void CQN_UniButtonGUIBase::setMarkerColor(RGBAColor<short> color)
{
    SetColor(ColorMarker, color, true);
}

// ---------------------------------------------------------------------------------------------
// Pictures and their indices

CQN_UniButtonGUIBase::DIBPtr CQN_UniButtonGUIBase::GetPicture(int index)
{
    // An index outside the slots gives an empty pointer, as does a missing record, so callers need
    // only one test.
    if (!m_spData || index < 0 || index >= QNB_COUNT_DIBS)
        return DIBPtr();
    return m_spData->pictures[index];
}

// The old picture object is only let go: whoever else holds it (another control, a host, the current
// picture of the last paint) keeps its pixels.
void CQN_UniButtonGUIBase::SetPicture(int index, const DIBPtr& dib)
{
    // Setting the picture a slot already holds changes nothing: the drawing stays valid and the
    // slot's shared mark stays too.
    if (!m_spData || index < 0 || index >= QNB_COUNT_DIBS || m_spData->pictures[index] == dib)
        return;
    m_spData->pictures[index] = dib;
    // A picture given to the slot is the giver's to share as it likes.
    m_spData->sharedLooks &= ~(1u << index);
    Invalidate();
}

// Gives a picture that the caller may change without altering another slot. A picture shared by
// ShareLaidOutDIB is copied at the first such request. If slots 0 and 2 share one, asking for 2
// copies it there; asking for 0 afterwards finds no other holder and returns the original.
CQN_UniButtonGUIBase::DIBPtr CQN_UniButtonGUIBase::OwnPicture(int index)
{
    const DIBPtr picture = GetPicture(index);
    const unsigned bit = 1u << index;
    // The test for a null picture comes first because it also covers a missing record, which the
    // second half would dereference.
    if (!picture || (m_spData->sharedLooks & bit) == 0)
        return picture;
    // The mark goes whatever the search finds: afterwards the slot has either a copy or a picture
    // that no other slot holds.
    m_spData->sharedLooks &= ~bit;
    bool shared = false;
    for (int other = 0; other < QNB_COUNT_DIBS; ++other)
        shared = shared || (other != index && m_spData->pictures[other] == picture);
    if (!shared)
        return picture;
    DIBPtr own(new CQN_DIB());
    *own = *picture;
    // Written directly and not through SetPicture, because the copy has the same pixels and the
    // drawing need not be made again.
    m_spData->pictures[index] = own;
    // Only whole pictures are shared: the copy is drawn as any whole picture.
    m_spData->generated[index].Reset();
    return own;
}

CQN_UniButtonGUIBase::DIBPtr CQN_UniButtonGUIBase::getCurrentDIB()
{
    return m_spData ? m_spData->current : DIBPtr();
}

void CQN_UniButtonGUIBase::setCurrentDIB(DIBPtr dib)
{
    SetCurrent(dib);
}

void CQN_UniButtonGUIBase::SetCurrent(const DIBPtr& dib)
{
    // Making the same picture current again keeps the drawing valid.
    if (!m_spData || m_spData->current == dib)
        return;
    m_spData->current = dib;
    Invalidate();
}

// The named getters go through OwnPicture, so merely reading one can put a private copy into a
// slot that was sharing its picture. The setters change the picture only; the slot's placement
// stays as it was.
Base::DIBPtr Base::getStandardDIB() { return OwnPicture(QNB_DIB_STANDARD); }
void Base::setStandardDIB(DIBPtr dib) { SetPicture(QNB_DIB_STANDARD, dib); }
Base::DIBPtr Base::getSecondDIB() { return OwnPicture(QNB_DIB_SECOND); }
void Base::setSecondDIB(DIBPtr dib) { SetPicture(QNB_DIB_SECOND, dib); }
Base::DIBPtr Base::getThirdDIB() { return OwnPicture(QNB_DIB_THIRD); }
void Base::setThirdDIB(DIBPtr dib) { SetPicture(QNB_DIB_THIRD, dib); }
Base::DIBPtr Base::getFourthDIB() { return OwnPicture(QNB_DIB_FOURTH); }
void Base::setFourthDIB(DIBPtr dib) { SetPicture(QNB_DIB_FOURTH, dib); }
Base::DIBPtr Base::getFifthDIB() { return OwnPicture(QNB_DIB_FIFTH); }
void Base::setFifthDIB(DIBPtr dib) { SetPicture(QNB_DIB_FIFTH, dib); }
Base::DIBPtr Base::getMouseOverDIB() { return OwnPicture(QNB_DIB_MOUSEOVER); }
void Base::setMouseOverDIB(DIBPtr dib) { SetPicture(QNB_DIB_MOUSEOVER, dib); }
Base::DIBPtr Base::getPressedDIB() { return OwnPicture(QNB_DIB_PRESSED); }
void Base::setPressedDIB(DIBPtr dib) { SetPicture(QNB_DIB_PRESSED, dib); }
Base::DIBPtr Base::getDisabledDIB() { return OwnPicture(QNB_DIB_DISABLED); }
void Base::setDisabledDIB(DIBPtr dib) { SetPicture(QNB_DIB_DISABLED, dib); }
Base::DIBPtr Base::getMarkerDIB() { return OwnPicture(QNB_DIB_MARKER); }
void Base::setMarkerDIB(DIBPtr dib) { SetPicture(QNB_DIB_MARKER, dib); }

short CQN_UniButtonGUIBase::getMouseOverDIBIndex()
{
    return m_spData ? m_spData->mouseOverIndex : short(QNB_DIB_INVALID);
}

void CQN_UniButtonGUIBase::setMouseOverDIBIndex(short index)
{
    // The four index setters store the number unchecked and do not invalidate the drawing.
    if (m_spData)
        m_spData->mouseOverIndex = index;
}

short CQN_UniButtonGUIBase::getCheckMarkMouseOverDIBIndex()
{
    return m_spData ? m_spData->checkMarkMouseOverIndex : short(QNB_DIB_INVALID);
}

void CQN_UniButtonGUIBase::setCheckMarkMouseOverDIBIndex(short index)
{
    if (m_spData)
        m_spData->checkMarkMouseOverIndex = index;
}

short CQN_UniButtonGUIBase::getDisabledDIBIndex()
{
    return m_spData ? m_spData->disabledIndex : short(QNB_DIB_INVALID);
}

void CQN_UniButtonGUIBase::setDisabledDIBIndex(short index)
{
    if (m_spData)
        m_spData->disabledIndex = index;
}

short CQN_UniButtonGUIBase::getCheckMarkDisabledDIBIndex()
{
    return m_spData ? m_spData->checkMarkDisabledIndex : short(QNB_DIB_INVALID);
}

void CQN_UniButtonGUIBase::setCheckMarkDisabledDIBIndex(short index)
{
    if (m_spData)
        m_spData->checkMarkDisabledIndex = index;
}

CQN_UniButtonGUIBase::DIBPtr CQN_UniButtonGUIBase::GetDIB(int index)
{
    return OwnPicture(index);
}

CQN_DIB* CQN_UniButtonGUIBase::GetDIBPointer(int index)
{
    // The pointer is borrowed: the slot keeps the picture alive, so it must not be deleted or
    // relied on after the slot has been given another picture.
    return OwnPicture(index).GetPtr();
}

CRect CQN_UniButtonGUIBase::GetPlacement(int index)
{
    // An unknown slot gives an empty rectangle, the same as a slot that has had no picture yet.
    if (!m_spData || index < 0 || index >= QNB_COUNT_DIBS)
        return CRect(0, 0, 0, 0);
    return m_spData->placements[index];
}

// ---------------------------------------------------------------------------------------------
// Fonts

CQN_UniButtonGUIBase::LogFontPtr CQN_UniButtonGUIBase::GetStateFont(int slot)
{
    return m_spData ? m_spData->fonts[slot] : LogFontPtr();
}

void CQN_UniButtonGUIBase::SetStateFont(int slot, LogFontPtr font)
{
    // A null font is ignored, so a slot never loses the description MakeData gave it. The
    // comparison is by pointer: a description edited in place and set again does not invalidate
    // the drawing, though RealiseFont still notices the new contents.
    if (!m_spData || !font || m_spData->fonts[slot] == font)
        return;
    m_spData->fonts[slot] = font;
    Invalidate();
}

Base::LogFontPtr Base::getStandardFont() { return GetStateFont(FontStandard); }
void Base::setStandardFont(LogFontPtr font) { SetStateFont(FontStandard, font); }
Base::LogFontPtr Base::getDisabledFont() { return GetStateFont(FontDisabled); }
void Base::setDisabledFont(LogFontPtr font) { SetStateFont(FontDisabled, font); }
Base::LogFontPtr Base::getPressedFont() { return GetStateFont(FontPressed); }
void Base::setPressedFont(LogFontPtr font) { SetStateFont(FontPressed, font); }
Base::LogFontPtr Base::getHiliteFont() { return GetStateFont(FontHilite); }
void Base::setHiliteFont(LogFontPtr font) { SetStateFont(FontHilite, font); }

// Gives the font chosen by the last successful RealiseFont, whichever state that was for. It is
// empty until a first font has been made.
CQN_UniButtonGUIBase::FontPtr CQN_UniButtonGUIBase::getFont()
{
    return m_spData ? m_spData->font : FontPtr();
}

namespace
{
// Compares field by field rather than as raw memory, because the bytes behind the end of a face
// name may differ between equal fonts; strncmp stops at the terminator.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}
} // namespace

// States whose fonts read the same share one GDI font; a font is made again only when its state
// font or the rotation changed, so handles given out stay valid meanwhile. The state font record
// itself is never turned: the rotation goes into the copy the font is made from.
void CQN_UniButtonGUIBase::RealiseFont(int slot)
{
    if (!m_spData || !m_spData->fonts[slot])
        return;
    SQN_UniButtonGUIData& data = *m_spData;
    // A copy, so the rotation and the locale adjustment below cannot reach the stored description.
    const LOGFONTA wanted = *data.fonts[slot];
    const int rotation = data.textRotation;
    SQN_UniButtonGUIData::SMadeFont& made = data.madeFonts[slot];
    // The contents are compared here, not the pointers, so a description changed in place is found
    // as well.
    if (!made.font || made.rotation != rotation || !SameFont(made.from, wanted))
    {
        // The entry is emptied before the search, so the loop cannot find its own outdated font.
        // If no other state has a match, the empty entry also marks the need for a new font.
        made = SQN_UniButtonGUIData::SMadeFont();
        for (const SQN_UniButtonGUIData::SMadeFont& other : data.madeFonts)
            if (other.font && other.rotation == rotation && SameFont(other.from, wanted))
                made = other;
        if (!made.font)
        {
            LOGFONTA font = wanted;
            // GDI counts angles in tenths of a degree, so a rotation of 90 becomes 900. Both
            // angles are set alike, which turns the characters together with their base line.
            if (rotation != 0)
                font.lfEscapement = font.lfOrientation = rotation * 10;
            qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
            FontPtr object(new CFont());
            // On failure the font in use before stays in place, and this state's entry stays
            // empty, so the next call tries again.
            if (!object->CreateFontIndirect(&font))
                return;
            made.font = object;
            // Keeps the description as it was before rotation and adjustment. That is the form
            // later calls compare with; keeping the adjusted one could make the font look changed
            // each time.
            made.from = wanted;
            made.rotation = rotation;
        }
    }
    data.font = made.font;
}

// ---------------------------------------------------------------------------------------------
// Building pictures

bool CQN_UniButtonGUIBase::GeneratePicture(int index, CQN_DIB& target, CQN_DIB* source, const CRect& placement,
                                           CQN_ControlBase* control)
{
    // Lays out a picture for the button's present size and builds it into target. The record, the
    // index and the control are used unchecked, since SetDIB has tested them. Without generic
    // options nothing can be built and the result is false.
    const GenericOptionsPtr options = getGenericOptions();
    if (!options)
        return false;
    const CQNSize<int> size = control->Size.Get();
    const DWORD flags = control->Flags.Get();
    CQN_GeneratedPicture::SLayout layout;
    layout.placement = placement;
    layout.borders = CRect(options->borders);
    int height = size.cy;
    // With this type the options supply the edge modes, the centre and the quality, and the
    // picture takes the button's height, or the placement's with QNB_BITMAP_SIZE. In both branches
    // the width is the button's.
    if (options->type == QNB_GENERIC_GENERATE)
    {
        layout.modes = CRect(options->left, options->top, options->right, options->bottom);
        layout.anyMode = options->left || options->top || options->right || options->bottom;
        layout.centre = options->center;
        layout.quality = static_cast<TStretchQuality>(options->quality);
        if (flags & QNB_BITMAP_SIZE)
            height = placement.Height();
    }
    else
    {
        // For the other types the centre is tiled both ways and the height is the placement's. A
        // multiline button taller than that stretches the picture: with a placement of 24 and a
        // button of 40 the height is 40, and without QNB_MULTILINE it stays 24.
        layout.centre = QNDIB_IMG_TILEX | QNDIB_IMG_TILEY;
        height = placement.Height();
        if ((flags & QNB_MULTILINE) && size.cy > height)
            height = size.cy;
    }
    layout.whole = CSize(size.cx, height);
    // The marker is drawn at its own place, not over the button: it is built whole.
    CQN_GeneratedPicture& generated = m_spData->generated[index];
    if (index == QNB_DIB_MARKER)
    {
        generated.Reset();
        return target.GenerateDIB(source, placement, layout.borders, layout.whole.cx, layout.whole.cy, layout.centre,
                                  layout.anyMode ? &layout.modes : nullptr, layout.quality) != FALSE;
    }
    // The control need not be a window; the cast then gives null and the picture is built without
    // a window handle.
    CWnd* window = dynamic_cast<CWnd*>(control);
    return generated.Build(&target, source, layout, window ? window->GetSafeHwnd() : nullptr);
}

// A picture that a generated entry holds as a part gets its extent from that entry and not from
// its own bitmap. Other pictures report their width and height, and null reports zero by zero.
CSize CQN_UniButtonGUIBase::GetPictureExtent(const CQN_DIB* picture) const
{
    if (m_spData)
        for (const CQN_GeneratedPicture& generated : m_spData->generated)
            if (generated.HoldsPart(picture))
                return generated.Extent(picture);
    return picture ? CSize(picture->GetWidth(), picture->GetHeight()) : CSize(0, 0);
}

// Builds a picture for a slot from the source and returns 1, or 0 when an argument is unusable or
// a step fails. The slot's picture and placement change only at the end, so after a 0 they are
// still the old ones.
int CQN_UniButtonGUIBase::SetDIB(int index, CQN_DIB* source, const CRect* placement, CQN_ControlBase* control)
{
    if (!m_spData || !source || !placement || !control || index < 0 || index >= QNB_COUNT_DIBS)
        return 0;
    // Worked on as a copy, so a placement that is refused does not reach the slot.
    CRect accepted = m_spData->placements[index];
    if (!CQNGUIUtils::SafeSetPlacement(accepted, source, placement))
        return 0;
    DIBPtr picture(new CQN_DIB());
    // The control's flags choose the way: with QNB_GENERIC_GRAPHICS the picture is composed for
    // the button's size, otherwise it is created from the source with the accepted placement.
    const bool built = (control->Flags.Get() & QNB_GENERIC_GRAPHICS) != 0
                           ? GeneratePicture(index, *picture, source, accepted, control)
                           : picture->Create(source, &accepted) != FALSE;
    if (!built)
        return 0;
    // A plain picture has no generated layout behind it, so the slot's former one is dropped. This
    // waits until the build has succeeded.
    if ((control->Flags.Get() & QNB_GENERIC_GRAPHICS) == 0)
        m_spData->generated[index].Reset();
    KeepPicture(index, picture, accepted);
    return 1;
}

// Like SetDIB, but the caller brings the finished layout, which must have a buildPart. The marker
// slot is refused because the marker is always built whole.
int CQN_UniButtonGUIBase::SetLaidOutDIB(int index, CQN_DIB* source, const CQN_GeneratedPicture::SLayout& layout,
                                        CQN_ControlBase* control)
{
    if (!m_spData || !source || !layout.buildPart || !control || index < 0 || index >= QNB_COUNT_DIBS ||
        index == QNB_DIB_MARKER)
        return 0;
    DIBPtr picture(new CQN_DIB());
    CWnd* window = dynamic_cast<CWnd*>(control);
    if (!m_spData->generated[index].Build(picture.GetPtr(), source, layout, window ? window->GetSafeHwnd() : nullptr))
        return 0;
    // The picture covers its whole layout from the origin: a layout of 120 by 30 gets the
    // placement (0, 0, 120, 30).
    KeepPicture(index, picture, CRect(CPoint(0, 0), layout.whole));
    return 1;
}

// Lets two slots use one picture object instead of building it twice. Both are marked as shared,
// so OwnPicture can separate them when one is handed out. Returns 0 for equal or unknown slots,
// for the marker, and when the source slot is empty or holds only a part.
int CQN_UniButtonGUIBase::ShareLaidOutDIB(int index, int from)
{
    if (!m_spData || index < 0 || index >= QNB_COUNT_DIBS || from < 0 || from >= QNB_COUNT_DIBS || index == from ||
        index == QNB_DIB_MARKER || from == QNB_DIB_MARKER)
        return 0;
    // Read straight from the slot: going through OwnPicture would clear the source's shared mark
    // and might copy its picture.
    const DIBPtr picture = m_spData->pictures[from];
    if (!picture || IsGeneratedPart(picture.GetPtr()))
        return 0;
    m_spData->generated[index] = m_spData->generated[from];
    KeepPicture(index, picture, m_spData->placements[from]);
    // The marks have to follow KeepPicture, because SetPicture inside it clears the mark of the
    // slot it fills. Sharing slot 0 with slot 2 sets the bits 1 and 4.
    m_spData->sharedLooks |= (1u << index) | (1u << from);
    return 1;
}

// The last step of the three ways to fill a slot. The record and the index must have been checked
// by the caller.
void CQN_UniButtonGUIBase::KeepPicture(int index, const DIBPtr& picture, const CRect& placement)
{
    // Stored on its own, because SetPicture returns early when the slot already holds this
    // picture.
    m_spData->placements[index] = placement;
    SetPicture(index, picture);
    // A new standard picture also becomes the current one; pictures for other slots leave the
    // current one alone.
    if (index == QNB_DIB_STANDARD)
        SetCurrent(picture);
}

// Loads a resource into the picture object a slot already holds, so whoever shares that object
// sees the new pixels. An empty slot gives 0, and so do the slots after QNB_DIB_MOUSEOVER. A
// resource id of 0 empties the picture and counts as success.
int CQN_UniButtonGUIBase::LoadDIB(int index, long resourceId)
{
    if (!m_spData || index < 0 || index > QNB_DIB_MOUSEOVER)
        return 0;
    // OwnPicture first separates the slot from others that share its picture; otherwise they would
    // change along with it.
    const DIBPtr picture = OwnPicture(index);
    if (!picture)
        return 0;
    // Loaded aside first: a resource that does not load leaves the picture as it was.
    CQN_DIB loaded;
    if (resourceId != 0 && !loaded.LoadRC(resourceId))
        return 0;
    picture->Destroy();
    // The layout belonged to the old pixels and must not be used for the loaded picture.
    m_spData->generated[index].Reset();
    if (resourceId != 0)
        *picture = loaded;
    // The placement becomes the full size of the picture as it is after loading, replacing the one
    // set earlier.
    m_spData->placements[index].SetRect(0, 0, picture->GetWidth(), picture->GetHeight());
    return 1;
}
