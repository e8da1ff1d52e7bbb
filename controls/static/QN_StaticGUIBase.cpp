/*
 * Draws a label in layers (background, icon, text), measures its text and builds its background
 * picture from generic options. A draw method chooses a state's font and colour, then Paint
 * redraws if the drawing is marked invalid or the context keeps no buffer. What lasts between
 * paints sits in SDrawingData, behind the property accessors. Callbacks may take over the icon and
 * the plain text; a false result from them means the drawer may be gone, so the chain returns
 * without touching a member. The generator in SDrawingData links building and drawing, as the
 * current picture may hold just a part of the label.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_StaticGUIBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "IQNMemoryRC.h"
#include "QNGUIGraphicsUtils.h"
#include "QN_GeneratedPicture.h"
#include "QNGUIUtils.h"
#include "QNMarkupTextDocument.h"
#include "QN_ControlBase.h"
#include "QN_Sender.h"
#include "detail/BoundedText.h"
#include "detail/GdiHandles.h"
#include "detail/StaticStateFont.h"
#include "detail/StaticTextLayout.h"

using qngui::statics::detail::CStaticStateFont;
using qngui::statics::detail::SStaticTextOutput;

namespace
{
// The three looks, each with its font description, font and text colour.
enum EStateSlot : int
{
    // The values index colors, fonts and stateFonts in SDrawingData, so they must stay 0 to 2 and
    // match the size of those arrays.
    SlotNormal = 0,
    SlotActive = 1,
    SlotDisabled = 2,
};

// textFormat holds this until a format is set, and it is handed on as it is to the text planning,
// the markup document and the draw-text callback.
constexpr UINT kNoFormat = 0xFFFFFFFFu;

// It lives as long as the program, so a text output may keep a pointer to it.
const RGBAColor<short> kShadowColor(255, 255, 255, 255);

// The generic options a new drawer starts with: tiled across between fixed side borders.
tagsQNGUIGenericOptions DefaultGenericOptions()
{
    tagsQNGUIGenericOptions options;
    options.type = QNS_GENERIC_HORIZONTAL;
    options.borders = RECT{10, 0, 10, 0};
    // GenerateBackgroundDIB reads the four edge modes, the centre mode and the quality only for
    // QNS_GENERIC_GENERATE; with the horizontal type set above it uses a centre mode of its own.
    options.left = 4; // tile down
    options.top = 2;  // tile across
    options.right = 4;
    options.bottom = 2;
    options.center = 1; // stretch
    options.quality = 1;
    return options;
}
} // namespace

// The drawer's whole state. A change that alters the look must also set invalid, or a buffered
// context goes on showing the old drawing.
struct CQN_StaticGUIBase::SDrawingData
{
    RGBAColor<short> backgroundColor{0, 0, 0, 255};
    RGBAColor<short> colors[3] = {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}; // by EStateSlot
    // Changed together with font in ChooseStateFont, so the two belong to the same state.
    int currentColor = SlotNormal;                                                 // the colour of the next text output
    CQNRect<int> textOffset;
    unsigned int textFormat = kNoFormat;
    int textRotation = 0;
    // In both limits a zero width or height means no limit in that direction.
    CQNSize<int> minTextExtent;
    CQNSize<int> maxTextExtent;
    // Null until a state that has a description is drawn or GetCurrentMinExtend needs a font.
    SmartPointer<CFont> font;        // of the last drawn state
    // Null until set. The setters ignore null, so a description can be replaced but not taken
    // away.
    SmartPointer<LOGFONTA> fonts[3]; // descriptions, by EStateSlot
    CStaticStateFont stateFonts[3];  // their GDI fonts
    SmartPointer<CQNMarkupTextDocument> markup;
    unsigned char alpha = 255;
    long scrollOffset = 0;
    // Starts true so that the first Paint draws everything.
    bool invalid = true;
    HICON icon = nullptr;
    CQNRect<int> iconRect;
    SmartPointer<CQN_DIB> backgroundDIB;
    CQN_GeneratedPicture generated; // what builds the background again where the label shows
    bool pictureSet = false;        // once a picture was set, the grey fill is left out for good
    // Never null at the start, but the setter accepts null, so every reader checks it first.
    SmartPointer<tagsQNGUIGenericOptions> genericOptions{new tagsQNGUIGenericOptions(DefaultGenericOptions())};
};

// One output of the plain text, with the colour it is drawn in.
struct CQN_StaticGUIBase::STextOutput
{
    SStaticTextOutput where;
    // A pointer, not a copy: it leads to an entry of colors or to kShadowColor. A handler that
    // changes the current state's colour during NotifyDrawText therefore changes the output under
    // way.
    const RGBAColor<short>* color;
};

// The properties get the address of m_pStaticOwner, not its value, so they can be set up first.
// The pointer becomes this only in the body, when m_pData exists and the accessors can work.
CQN_StaticGUIBase::CQN_StaticGUIBase()
    : MinTextExtent(&m_pStaticOwner, &CQN_StaticGUIBase::getMinTextExtent, &CQN_StaticGUIBase::setMinTextExtent),
      MaxTextExtent(&m_pStaticOwner, &CQN_StaticGUIBase::getMaxTextExtent, &CQN_StaticGUIBase::setMaxTextExtent),
      ScrollOffset(&m_pStaticOwner, &CQN_StaticGUIBase::getScrollOffset, &CQN_StaticGUIBase::setScrollOffset),
      DefaultFont(&m_pStaticOwner, &CQN_StaticGUIBase::getDefaultFont, &CQN_StaticGUIBase::setDefaultFont),
      DisabledFont(&m_pStaticOwner, &CQN_StaticGUIBase::getDisabledFont, &CQN_StaticGUIBase::setDisabledFont),
      ActiveFont(&m_pStaticOwner, &CQN_StaticGUIBase::getActiveFont, &CQN_StaticGUIBase::setActiveFont),
      Font(&m_pStaticOwner, &CQN_StaticGUIBase::getFont),
      DisabledTextColor(&m_pStaticOwner, &CQN_StaticGUIBase::getDisabledTextColor,
                        &CQN_StaticGUIBase::setDisabledTextColor),
      ActiveTextColor(&m_pStaticOwner, &CQN_StaticGUIBase::getActiveTextColor, &CQN_StaticGUIBase::setActiveTextColor),
      BackgroundColor(&m_pStaticOwner, &CQN_StaticGUIBase::getBackgroundColor, &CQN_StaticGUIBase::setBackgroundColor),
      Icon(&m_pStaticOwner, &CQN_StaticGUIBase::getIcon, &CQN_StaticGUIBase::setIcon),
      IconRect(&m_pStaticOwner, &CQN_StaticGUIBase::getIconRect, &CQN_StaticGUIBase::setIconRect),
      BackgroundDIB(&m_pStaticOwner, &CQN_StaticGUIBase::getBackgroundDIB, &CQN_StaticGUIBase::setBackgroundDIB),
      GenericOptions(&m_pStaticOwner, &CQN_StaticGUIBase::getGenericOptions, &CQN_StaticGUIBase::setGenericOptions),
      m_pStaticOwner(nullptr), m_pData(new SDrawingData())
{
    m_pStaticOwner = this;
}

// The accessors must not be reached through the properties while the data goes.
CQN_StaticGUIBase::~CQN_StaticGUIBase()
{
    m_pStaticOwner = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Accessors: every setter marks the drawing invalid.

void CQN_StaticGUIBase::InvalidateVisualRepresentation(CQN_ControlBase* /*control*/)
{
    m_pData->invalid = true;
}

bool CQN_StaticGUIBase::getIsVisualRepresentationValid()
{
    // True does not rule out a redraw: Paint draws again on every unbuffered context.
    return !m_pData->invalid;
}

unsigned char CQN_StaticGUIBase::getAlpha()
{
    return m_pData->alpha;
}

void CQN_StaticGUIBase::setAlpha(unsigned char alpha)
{
    m_pData->alpha = alpha;
    m_pData->invalid = true;
}

RGBAColor<short> CQN_StaticGUIBase::getTextColor()
{
    return m_pData->colors[SlotNormal];
}

void CQN_StaticGUIBase::setTextColor(RGBAColor<short> color)
{
    m_pData->colors[SlotNormal] = color;
    m_pData->invalid = true;
}

RGBAColor<short> CQN_StaticGUIBase::getDisabledTextColor()
{
    return m_pData->colors[SlotDisabled];
}

void CQN_StaticGUIBase::setDisabledTextColor(RGBAColor<short> color)
{
    m_pData->colors[SlotDisabled] = color;
    m_pData->invalid = true;
}

RGBAColor<short> CQN_StaticGUIBase::getActiveTextColor()
{
    return m_pData->colors[SlotActive];
}

void CQN_StaticGUIBase::setActiveTextColor(RGBAColor<short> color)
{
    m_pData->colors[SlotActive] = color;
    m_pData->invalid = true;
}

CQNRect<int> CQN_StaticGUIBase::getTextOffset()
{
    return m_pData->textOffset;
}

void CQN_StaticGUIBase::setTextOffset(CQNRect<int> offset)
{
    // The four values are insets from the label's sides, not a rectangle. With left 4 and right 6,
    // a label 100 wide gives markup the range 4 to 94, and the measured width grows by 10.
    m_pData->textOffset = offset;
    m_pData->invalid = true;
}

unsigned int CQN_StaticGUIBase::getTextFormat()
{
    return m_pData->textFormat;
}

void CQN_StaticGUIBase::setTextFormat(unsigned int format)
{
    m_pData->textFormat = format;
    m_pData->invalid = true;
}

int CQN_StaticGUIBase::getTextRotation()
{
    return m_pData->textRotation;
}

void CQN_StaticGUIBase::setTextRotation(int rotation)
{
    // The fonts are not touched here; the new rotation reaches them when a state's font is next
    // fetched.
    m_pData->textRotation = rotation;
    m_pData->invalid = true;
}

CQNSize<int> CQN_StaticGUIBase::getMinTextExtent()
{
    return m_pData->minTextExtent;
}

void CQN_StaticGUIBase::setMinTextExtent(CQNSize<int> extent)
{
    m_pData->minTextExtent = extent;
    m_pData->invalid = true;
}

CQNSize<int> CQN_StaticGUIBase::getMaxTextExtent()
{
    return m_pData->maxTextExtent;
}

void CQN_StaticGUIBase::setMaxTextExtent(CQNSize<int> extent)
{
    m_pData->maxTextExtent = extent;
    m_pData->invalid = true;
}

long CQN_StaticGUIBase::getScrollOffset()
{
    return m_pData->scrollOffset;
}

void CQN_StaticGUIBase::setScrollOffset(long offset)
{
    m_pData->scrollOffset = offset;
    m_pData->invalid = true;
}

RGBAColor<short> CQN_StaticGUIBase::getBackgroundColor()
{
    return m_pData->backgroundColor;
}

void CQN_StaticGUIBase::setBackgroundColor(RGBAColor<short> color)
{
    m_pData->backgroundColor = color;
    m_pData->invalid = true;
}

HICON CQN_StaticGUIBase::getIcon()
{
    return m_pData->icon;
}

void CQN_StaticGUIBase::setIcon(HICON icon)
{
    // Only the handle is stored. The previous icon is not destroyed here, and the new one must
    // stay valid while it is set.
    m_pData->icon = icon;
    m_pData->invalid = true;
}

CQNRect<int> CQN_StaticGUIBase::getIconRect()
{
    return m_pData->iconRect;
}

void CQN_StaticGUIBase::setIconRect(CQNRect<int> rect)
{
    // Only the icon callback gets this rectangle; the drawer's own icon drawing goes by the
    // label's size and style.
    m_pData->iconRect = rect;
    m_pData->invalid = true;
}

SmartPointer<CQN_DIB> CQN_StaticGUIBase::getBackgroundDIB()
{
    return m_pData->backgroundDIB;
}

void CQN_StaticGUIBase::setBackgroundDIB(SmartPointer<CQN_DIB> picture)
{
    // Any other picture than the part the generator keeps building ends what it keeps for it.
    if (!m_pData->generated.HoldsPart(picture.GetPtr()))
        m_pData->generated.Reset();
    m_pData->backgroundDIB = picture;
    // Set for a null picture too, so taking the picture away does not bring the grey fill back.
    m_pData->pictureSet = true;
    m_pData->invalid = true;
}

SmartPointer<tagsQNGUIGenericOptions> CQN_StaticGUIBase::getGenericOptions()
{
    return m_pData->genericOptions;
}

void CQN_StaticGUIBase::setGenericOptions(SmartPointer<tagsQNGUIGenericOptions> options)
{
    // Null is accepted: the label then draws no picture under QNS_GENERIC_GRAPHICS, and
    // GenerateBackgroundDIB returns false.
    m_pData->genericOptions = options;
    m_pData->invalid = true;
}

SmartPointer<CFont> CQN_StaticGUIBase::getFont()
{
    return m_pData->font;
}

SmartPointer<LOGFONTA> CQN_StaticGUIBase::getDefaultFont()
{
    return m_pData->fonts[SlotNormal];
}

void CQN_StaticGUIBase::setDefaultFont(SmartPointer<LOGFONTA> font)
{
    // Null keeps the description already there and leaves the drawing valid.
    if (!font)
        return;
    m_pData->fonts[SlotNormal] = font;
    m_pData->invalid = true;
}

SmartPointer<LOGFONTA> CQN_StaticGUIBase::getActiveFont()
{
    return m_pData->fonts[SlotActive];
}

void CQN_StaticGUIBase::setActiveFont(SmartPointer<LOGFONTA> font)
{
    if (!font)
        return;
    m_pData->fonts[SlotActive] = font;
    m_pData->invalid = true;
}

SmartPointer<LOGFONTA> CQN_StaticGUIBase::getDisabledFont()
{
    return m_pData->fonts[SlotDisabled];
}

void CQN_StaticGUIBase::setDisabledFont(SmartPointer<LOGFONTA> font)
{
    if (!font)
        return;
    m_pData->fonts[SlotDisabled] = font;
    m_pData->invalid = true;
}

// ---------------------------------------------------------------------------------------------
// Fonts

SmartPointer<CFont> CQN_StaticGUIBase::FontForState(unsigned int state)
{
    // Active wins over enabled: a state with both bits gives the active font, one with neither
    // gives the disabled font.
    const int slot = (state & QNSTATE_ACTIVE) ? SlotActive : (state & QNSTATE_ENABLED) ? SlotNormal : SlotDisabled;
    const SmartPointer<LOGFONTA>& description = m_pData->fonts[slot];
    // A state without a description gives a null font, not another state's. Unlike
    // ChooseStateFont, this method leaves the drawer's current font and colour alone.
    if (!description)
        return SmartPointer<CFont>();
    return m_pData->stateFonts[slot].Get(*description, m_pData->textRotation);
}

void CQN_StaticGUIBase::ChooseStateFont(int slot)
{
    const SmartPointer<LOGFONTA>& description = m_pData->fonts[slot];
    // Without a description both the font and the colour of the last choice stay. A state's text
    // colour thus takes effect in plain text only once that state has a font description too.
    if (!description)
        return;
    m_pData->font = m_pData->stateFonts[slot].Get(*description, m_pData->textRotation);
    m_pData->currentColor = slot;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_StaticGUIBase::DrawStandard(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!control)
        return;
    ChooseStateFont((control->State.Get() & QNSTATE_ACTIVE) ? SlotActive : SlotNormal);
    // The result can be dropped because nothing is touched after Paint; code added below would
    // have to check it first.
    static_cast<void>(Paint(rc, control));
}

void CQN_StaticGUIBase::DrawDisabled(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!control)
        return;
    // The control's state bits are not looked at: the caller has already decided that the label is
    // drawn disabled.
    ChooseStateFont(SlotDisabled);
    static_cast<void>(Paint(rc, control));
}

void CQN_StaticGUIBase::DrawHilite(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    // Highlighted and pressed have no look of their own; an active label keeps its active look in
    // both.
    DrawStandard(rc, control);
}

void CQN_StaticGUIBase::DrawPressed(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    DrawStandard(rc, control);
}

// Brings the drawing up to date if needed, then tells the background callback. False means that a
// callback ended the drawing and neither this object nor the control may be used any more.
CQNGoesOn CQN_StaticGUIBase::Paint(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!rc || !control)
        return true;
    // A buffered context still holds the last drawing, so a valid one is reused. An unbuffered
    // context keeps nothing and is drawn in full each time.
    if (m_pData->invalid || !rc->IsBuffered())
    {
        // The background step may paint nothing at all, and the old text would then show through
        // the new.
        if (rc->IsAlphaChannelUsed())
            rc->Clear();
        // The order is the stacking: the icon covers the background and the text covers both.
        DrawLabelBackground(rc, control);
        if (!DrawLabelIcon(rc, control) || !DrawLabelText(rc, control))
            return false;
        // Reached only when all layers are done, so a drawing broken off by a callback stays
        // invalid.
        m_pData->invalid = false;
    }
    if (!rc->GetDC())
        return true;
    CQN_Sender sender(this, static_cast<int>(control->CtrlID.Get()));
    // Runs on every paint with a DC, also when the buffered drawing was reused. It comes last, so
    // its result is passed straight on.
    return NotifyBackgroundDraw(&sender, rc);
}

// Fills first, then lays the picture over the fill. Only one fill applies: with 0x4 and 0x8 both
// set the label is black, and the grey is left only for a label with neither flag.
void CQN_StaticGUIBase::DrawLabelBackground(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    if (!dc || !control)
        return;
    const CQNSize<int> size = control->Size.Get();
    const CRect all(0, 0, size.cx, size.cy);
    const unsigned int flags = control->Flags.Get();
    SDrawingData& d = *m_pData;

    if (flags & QNS_BLACK_BACKGRND)
        dc->FillSolidRect(&all, RGB(0, 0, 0));
    else if (flags & QNS_USER_BACKGRND)
        dc->FillSolidRect(&all, static_cast<COLORREF>(d.backgroundColor));
    else if (!d.pictureSet && (flags & QNS_NO_BACKGRND) == 0)
        ::FillRect(dc->GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));

    CQN_DIB* picture = d.backgroundDIB.GetPtr();
    // Without a picture the fill above is the whole background.
    if (!d.pictureSet || !picture)
        return;
    if (flags & QNS_GENERIC_GRAPHICS)
    {
        if (!d.genericOptions)
            return;
        if (d.generated.HoldsPart(picture))
        {
            // The picture holds a part of the label: build the part the context holds when that is
            // another one, and copy it to its place.
            CRect need;
            // The clip box limits the work to the area that can be seen in this context.
            dc->GetClipBox(&need);
            // The result is where the part lies in the label; an empty one means there is nothing
            // to copy.
            const CRect part = d.generated.Cover(picture, need);
            if (part.IsRectEmpty())
                return;
            // Read after Cover, because Cover may have built another part into the same picture.
            const int w = picture->GetWidth(), h = picture->GetHeight();
            if (flags & QNS_TRANSPARENT_BACKGRND)
                picture->DrawTransparent(dc, part.left, part.top, 0, 0, w, h, d.genericOptions->transparency);
            else
                picture->Draw(rc, part.left, part.top, w, h, 0, 0, w, h, SRCCOPY, 255);
            return;
        }
        // The picture is no generated part here, so the options are applied to it directly at
        // every drawing.
        if (flags & QNS_TRANSPARENT_BACKGRND)
            picture->DrawGenericStructTransparent(dc, all, *d.genericOptions);
        else
            picture->DrawGenericStruct(rc, all, *d.genericOptions);
        return;
    }
    if (flags & QNS_TRANSPARENT_BACKGRND)
    {
        // Never more than the picture has: a part reaching beyond it would draw nothing at all.
        const int width = std::min(size.cx, picture->GetWidth());
        // A label of 120 by 20 with a picture of 100 by 30 copies 100 by 20, unscaled from the
        // top-left corner.
        const int height = std::min(size.cy, picture->GetHeight());
        picture->DrawTransparent(dc, 0, 0, 0, 0, width, height, 0xFF00FF);
        return;
    }
    // Without transparency the whole picture is scaled to the whole label.
    picture->Draw(rc, 0, 0, size.cx, size.cy, 0, 0, picture->GetWidth(), picture->GetHeight(), SRCCOPY, 255);
}

// The callback comes first, even when no icon is set, so a handler can draw one of its own; the
// icon held by the drawer follows only if the handler leaves drawn false.
CQNGoesOn CQN_StaticGUIBase::DrawLabelIcon(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    if (!dc)
        return true;
    SDrawingData& d = *m_pData;
    CQN_Sender sender(this, control ? static_cast<int>(control->CtrlID.Get()) : 0);
    const CRect iconRect = d.iconRect;
    bool drawn = false;
    // On false neither d nor the control may be read again. Otherwise d.icon is read afresh below,
    // so an icon set by the handler is the one drawn.
    if (!NotifyIconDraw(&sender, rc, d.icon, iconRect, drawn))
        return false;
    if (drawn || !d.icon || !control)
        return true;
    const CQNSize<int> size = control->Size.Get();
    // Centred, the icon keeps the system size and sits one pixel up and left of the middle: with
    // 32 by 32 icons a label of 100 by 40 gives x = 50 - 16 - 1 = 33 and y = 20 - 16 - 1 = 3.
    // Without the style it is stretched over the label.
    if (control->Style.Get() & SS_CENTERIMAGE)
        ::DrawIcon(dc->GetSafeHdc(), size.cx / 2 - ::GetSystemMetrics(SM_CXICON) / 2 - 1,
                   size.cy / 2 - ::GetSystemMetrics(SM_CYICON) / 2 - 1, d.icon);
    else
        ::DrawIconEx(dc->GetSafeHdc(), 0, 0, d.icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    return true;
}

CQNGoesOn CQN_StaticGUIBase::DrawLabelText(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    if (!rc || !rc->GetDC() || !control)
        return true;
    if ((control->Flags.Get() & QNS_FLG_MARKUPTEXTFORMAT) == 0)
        return DrawPlainText(rc, control);
    // The markup path has no callback result to pass on, hence the fixed true below.
    DrawMarkupText(rc, control);
    return true;
}

void CQN_StaticGUIBase::DrawMarkupText(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    SDrawingData& d = *m_pData;
    const CQNSize<int> size = control->Size.Get();
    const RECT area = {d.textOffset.left, d.textOffset.top, size.cx - d.textOffset.right,
                       size.cy - d.textOffset.bottom};
    // Made at the first markup drawing and kept for the later ones.
    if (!d.markup)
        d.markup = SmartPointer<CQNMarkupTextDocument>(new CQNMarkupTextDocument(0));
    const CString text = control->Text.Get();
    // The text is set again at each drawing, with the normal description whatever the state: the
    // active and disabled fonts and the drawer's text colours are not passed to the markup.
    d.markup->SetText(text, d.textFormat, d.fonts[SlotNormal]);
    d.markup->Draw(rc, &area);
}

// Prepares the DC, shortens and measures the text, lets PlanStaticText decide the places and
// outputs the shadow and the text. The font must be selected before the measuring, since the
// extent depends on it.
CQNGoesOn CQN_StaticGUIBase::DrawPlainText(IQNMemoryRC* rc, CQN_ControlBase* control)
{
    using namespace qngui::statics::detail;
    SDrawingData& d = *m_pData;
    CDC* dc = rc->GetDC();
    const HDC hdc = dc->GetSafeHdc();
    const unsigned int flags = control->Flags.Get();

    // A copy of its own, because truncation shortens it in place. Text beyond kStaticMaxTextLength
    // characters is cut off.
    char buffer[kStaticMaxTextLength + 1];
    const CString text = control->Text.Get();
    qnlibs::settings::CopyBounded(buffer, sizeof(buffer), text);

    const CQNSize<int> size = control->Size.Get();
    const CRect textRect = StaticTextRect(CSize(size.cx, size.cy), control->Margin.Get(), d.textOffset);

    // Mode, colour, alignment, font and the graphics mode all come back with the DC's state.
    qnlibs::graphics::detail::CSavedDC saved(hdc);
    ::SetBkMode(hdc, TRANSPARENT);
    if (d.textRotation != 0)
        ::SetGraphicsMode(hdc, GM_ADVANCED);
    if (d.font && d.font->GetSafeHandle())
        ::SelectObject(hdc, d.font->GetSafeHandle());
    // Must come before the measuring below, so that the extent and the alignment are those of the
    // shortened text.
    if (flags & QNS_TRUNCATE_STRING)
        TruncateTextToWidth(rc, control, buffer, true);
    const RGBAColor<short>& color = d.colors[d.currentColor];
    ::SetTextColor(hdc, static_cast<COLORREF>(color));

    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(hdc, buffer, static_cast<int>(std::strlen(buffer)), &extent);
    const SStaticTextPlan plan =
        PlanStaticText(flags, control->Style.Get(), textRect, extent, d.textFormat, d.scrollOffset);
    ::SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // The shadow goes first so that the text lies over it. The draw-text callback then runs twice
    // in one drawing, once for each output.
    if (plan.shadow)
    {
        STextOutput shadow = {plan.shadowOutput, &kShadowColor};
        // With a point output this rectangle does not place the text; it is what the callback and
        // the clipping step receive.
        if (shadow.where.atPoint)
            shadow.where.rect = textRect;
        // After false the second output must not run, since it would use the drawer and the
        // control again.
        if (!OutputText(rc, control, buffer, shadow))
            return false;
    }
    return OutputText(rc, control, buffer, STextOutput{plan.textOutput, &color});
}

// Offers one output to the callback and draws it here if the handler did not. The place is either
// a point or a rectangle with a DrawText format; for a point the format is 0.
CQNGoesOn CQN_StaticGUIBase::OutputText(IQNMemoryRC* rc, CQN_ControlBase* control, const char* text,
                                        const STextOutput& output)
{
    CDC* dc = rc ? rc->GetDC() : nullptr;
    if (!dc || !control || !text)
        return true;
    SDrawingData& d = *m_pData;
    const unsigned int flags = control->Flags.Get();
    const UINT format = output.where.atPoint ? 0 : output.where.format;
    // Two copies: the clipping step gets working, which is also the one drawn in, while given
    // carries the planned rectangle to the handler.
    CRect working = output.where.rect;
    CRect given = output.where.rect;
    // A scrolling text is meant to run past the label's edge, so it skips this step.
    if ((flags & QNS_SCROLL_STRING) == 0)
        CQNGUIUtils::MarkClippedString(dc, &working, text, format, control);
    // GDI's plain text calls do not keep the alpha channel, so a premultiplied background or a
    // context with alpha needs the alpha text routine.
    const bool alpha = (d.backgroundDIB && d.backgroundDIB->IsPremultiplied()) || rc->IsAlphaChannelUsed();

    // Holds pointers to locals and to the drawer's font, so a handler may use it only during the
    // call. It carries both the format set on the drawer and the one planned for this output.
    const SDrawTextInfo info = {rc,
                                text,
                                &working,
                                &given,
                                d.textFormat,
                                output.color,
                                d.font.GetPtr(),
                                output.where.atPoint ? 1 : 0,
                                alpha ? 1 : 0,
                                format,
                                output.where.point};
    CQN_Sender sender(this, static_cast<int>(control->CtrlID.Get()));
    bool drawn = false;
    if (!NotifyDrawText(&sender, info, drawn))
        return false;
    if (drawn)
        return true;

    // The colour is set again because DrawPlainText set the text's, which is wrong for the shadow,
    // and because the handler may have changed the DC.
    const HDC hdc = dc->GetSafeHdc();
    ::SetTextColor(hdc, static_cast<COLORREF>(*output.color));
    if (alpha)
    {
        // The alpha routine takes no point, so the rectangle is moved by the point instead.
        if (output.where.atPoint)
            working.OffsetRect(output.where.point.x, output.where.point.y);
        const CQNSize<int> size = control->Size.Get();
        RECT all = {0, 0, size.cx, size.cy};
        QNGUI_DrawAlphaText(dc, text, &working, &all, d.font.GetPtr(), format, output.color);
        return true;
    }
    if (output.where.atPoint)
        ::TextOutA(hdc, output.where.point.x, output.where.point.y, text, static_cast<int>(std::strlen(text)));
    else
        ::DrawTextA(hdc, text, -1, &working, format);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Measuring and building

CSize CQN_StaticGUIBase::GetCurrentMinExtend(CDC* dc, CQN_ControlBase* control)
{
    // Measures the text, limits the result and adds the text offset. Without a DC or a control the
    // answer is 0 by 0.
    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (!hdc || !control)
        return CSize(0, 0);
    SDrawingData& d = *m_pData;
    // Before the first drawing the normal font is used; later the measure follows the font of the
    // state drawn last.
    if (!d.font && d.fonts[SlotNormal])
        d.font = d.stateFonts[SlotNormal].Get(*d.fonts[SlotNormal], d.textRotation);
    CSelectObject selected(hdc, d.font ? d.font->GetSafeHandle() : nullptr);

    const unsigned int flags = control->Flags.Get();
    const CString text = control->Text.Get();
    auto measure = [hdc](const CString& s) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(hdc, s, s.GetLength(), &extent);
        return extent;
    };
    const bool multiLine = (flags & QNS_MULTILINE) != 0;
    CString line = text;
    // For multi-line text only the token chosen among the lines counts for the width; the height
    // is worked out from the whole text below.
    if (multiLine)
        CQNGUIUtils::GetLongestToken(line, text, "\n");
    const SIZE measured = measure(line);
    int width = measured.cx;
    if (d.maxTextExtent.cx != 0 && d.maxTextExtent.cx < width)
        width = d.maxTextExtent.cx;
    int height = measured.cy;
    if (multiLine)
    {
        CString word;
        CQNGUIUtils::GetLongestToken(word, text, " \n");
        // Word wrapping does not break inside a word, so the chosen word may push the width past
        // the maximum: a line of 300, a maximum of 120 and a word of 150 give 150.
        width = std::max(width, static_cast<int>(measure(word).cx));
        RECT wrapped = {0, 0, width, 0};
        // DT_CALCRECT draws nothing and only enlarges the rectangle, from which just the height is
        // taken.
        const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | ((flags & QNS_NO_PREFIX) ? DT_NOPREFIX : 0);
        ::DrawTextA(hdc, text, text.GetLength(), &wrapped, format);
        height = wrapped.bottom - wrapped.top;
    }
    // The maximum comes before the minimum, so the minimum wins if they clash: a height of 60 with
    // maximum 40 and minimum 50 ends at 50.
    if (d.maxTextExtent.cy != 0 && height > d.maxTextExtent.cy)
        height = d.maxTextExtent.cy;
    if (d.minTextExtent.cx != 0 && width < d.minTextExtent.cx)
        width = d.minTextExtent.cx;
    if (d.minTextExtent.cy != 0 && height < d.minTextExtent.cy)
        height = d.minTextExtent.cy;
    // The limits apply to the text alone, since the offset is added after them: 120 by 30 with
    // offsets 4, 2, 6, 2 gives 130 by 34.
    return CSize(width + d.textOffset.left + d.textOffset.right, height + d.textOffset.top + d.textOffset.bottom);
}

// Turns the options into a layout and lets the generator build target from source. The two must be
// different pictures, because target is emptied before source is read.
bool CQN_StaticGUIBase::GenerateBackgroundDIB(CQN_DIB* target, CQN_DIB* source, const CRect& placement,
                                              CQN_ControlBase* control)
{
    SDrawingData& d = *m_pData;
    if (!target || !source || !control || !d.genericOptions)
        return false;
    const tagsQNGUIGenericOptions& options = *d.genericOptions;
    // Comes after the argument checks but before the type is known: a missing argument leaves
    // target as it was, while a type without a case below leaves it empty.
    target->Destroy();
    const CQNSize<int> size = control->Size.Get();
    CQN_GeneratedPicture::SLayout made;
    made.placement = placement;
    made.borders = CRect(options.borders);
    switch (options.type)
    {
    case QNS_GENERIC_HORIZONTAL:
        // The horizontal and vertical types fix the centre mode themselves, 2 to tile across and 4
        // to tile down, and leave the layout's edge modes and quality at their defaults.
        made.centre = 2;
        made.whole = CSize(size.cx, size.cy);
        break;
    case QNS_GENERIC_VERTICAL:
        made.centre = 4;
        made.whole = CSize(size.cx, size.cy);
        break;
    case QNS_GENERIC_GENERATE:
        made.centre = options.center;
        made.modes = CRect(options.left, options.top, options.right, options.bottom);
        made.anyMode = options.left != 0 || options.top != 0 || options.right != 0 || options.bottom != 0;
        made.quality = static_cast<TStretchQuality>(options.quality);
        // With QNS_BITMAP_SIZE the height comes from the placement, not from the label: a label of
        // 200 by 24 with a placement 40 high gives 200 by 40.
        made.whole = CSize(size.cx, (control->Flags.Get() & QNS_BITMAP_SIZE) ? placement.Height() : int(size.cy));
        break;
    default:
        // QNS_GENERIC_NONE ends here too, as there is nothing to build for it.
        return false;
    }
    // A control need not be a window; the generator then gets a null handle.
    CWnd* window = dynamic_cast<CWnd*>(control);
    return d.generated.Build(target, source, made, window ? window->GetSafeHwnd() : nullptr);
}

CSize CQN_StaticGUIBase::GetGeneratedExtent(CQN_DIB* target)
{
    // Asks the generator instead of the picture, since target may hold only a part of the label.
    return m_pData->generated.Extent(target);
}
