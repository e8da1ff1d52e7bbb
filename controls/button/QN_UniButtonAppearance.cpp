// The universal button's appearance operations: pictures, colours, fonts, text placement, frame,
// marker, generic options, the colour dialogs and the recorded effect settings. The values live in
// the drawer; without one every operation does nothing and answers its neutral value.
#include <windows.h>

#include <afxdlgs.h>
#include <afxwin.h>

#include "QN_UniButton.h"

#include "QN_DIB.h"
#include "detail/UniButtonGeometry.h"

namespace geometry = qngui::button::detail;
using Drawer = CQN_UniButtonGUIBase;

namespace
{
// The alpha is fixed at 255 and the top byte of the COLORREF is dropped: 0x000080FF gives red 255,
// green 128, blue 0. 0xFFFFFFFF would become plain white here, so a caller that gives that value a
// meaning must test it first.
RGBAColor<short> FromColorRef(COLORREF color)
{
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}

// Each part is cut to its low byte, so 256 wraps to 0, and the alpha is lost. The top byte of the
// result is 0, which keeps a converted colour distinct from kNoColor.
COLORREF ToColorRef(const RGBAColor<short>& color)
{
    return RGB(BYTE(color.r & 0xFF), BYTE(color.g & 0xFF), BYTE(color.b & 0xFF));
}

constexpr COLORREF kNoColor = 0xFFFFFFFF;

// The drawer's own colour property of a SetColor / GetColor type (the standard text colour aside);
// null for a value that is not one of those type bits.
conceptual::Property<Drawer, RGBAColor<short>>* ColorOf(Drawer& drawer, UINT type)
{
    // The value is compared whole, not bit by bit: 6 (2 and 4 together) reaches the default and
    // names no property.
    switch (type)
    {
    case 2:
        return &drawer.PressedHiliteTextColor;
    case 4:
        return &drawer.DisabledTextColor;
    case 8:
        return &drawer.PressedTextColor;
    case 16:
        return &drawer.HiliteTextColor;
    case 32:
        return &drawer.BackgroundColor;
    case 64:
        return &drawer.BorderColor;
    case 128:
        return &drawer.MarkerColor;
    default:
        return nullptr;
    }
}

// The text colour's property is the drawer base's; the others are the button drawer's own.
template <class Fn> void WithColor(Drawer& drawer, UINT type, Fn&& fn)
{
    // fn may be given either kind of property, so callers pass a generic lambda. For an unknown
    // type fn is not called at all.
    if (type == 1)
        fn(drawer.CQN_ControlGUIBase::TextColor);
    else if (auto* property = ColorOf(drawer, type))
        fn(*property);
}

// The state font of a font state (2 pressed, 4 disabled, 8 hilite, anything else standard).
conceptual::Property<Drawer, Drawer::LogFontPtr>& FontOf(Drawer& drawer, WORD state)
{
    // A combined or zero state reads the standard font here, whereas SetDrawerFont takes such a
    // state to mean all four fonts.
    switch (state)
    {
    case 2:
        return drawer.PressedFont;
    case 4:
        return drawer.DisabledFont;
    case 8:
        return drawer.HiliteFont;
    default:
        return drawer.StandardFont;
    }
}

// The colour dialog's hook when a title is given: the title becomes the caption.
UINT_PTR CALLBACK ColorHookProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    // For this message the common dialog passes its CHOOSECOLOR record in lParam, and lCustData in
    // it is the CString pointer stored by AskUserForColor.
    if (message == WM_INITDIALOG && lParam)
    {
        const auto* record = reinterpret_cast<const CHOOSECOLORA*>(lParam);
        if (const auto* title = reinterpret_cast<const CString*>(record->lCustData))
            ::SetWindowTextA(dialog, *title);
    }
    // Zero leaves the message to the dialog's own procedure, so the hook changes nothing but the
    // caption.
    return 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Pictures

void CQN_UniButton::SizeToStandardPicture(int index)
{
    // Only the standard picture decides the size; the other looks are expected to fit a button
    // already sized by it.
    if (index != QNB_DIB_STANDARD || (Flags.Get() & QNB_BITMAP_SIZE) == 0 || !m_pDrawer)
        return;
    const Drawer::DIBPtr standard = m_pDrawer->StandardDIB.Get();
    if (standard && !standard->IsEmpty())
    {
        // The whole picture's size also when the button is larger than what shows and holds a part.
        const CSize extent = m_pDrawer->GetPictureExtent(standard.GetPtr());
        Size = CQNSize<int>(extent.cx, extent.cy);
    }
}

// The picture is stored first and measured afterwards, because SizeToStandardPicture reads it back
// from the drawer. A refused picture therefore leaves the size alone.
int CQN_UniButton::SetDIB(int index, CQN_DIB* sheet, CRect* placement)
{
    if (!m_pDrawer)
        return 0;
    const int result = m_pDrawer->SetDIB(index, sheet, placement, this);
    if (result)
        SizeToStandardPicture(index);
    return result;
}

int CQN_UniButton::SetLaidOutDIB(int index, CQN_DIB* sheet, const CQN_GeneratedPicture::SLayout& layout)
{
    if (!m_pDrawer)
        return 0;
    const int result = m_pDrawer->SetLaidOutDIB(index, sheet, layout, this);
    if (result)
        SizeToStandardPicture(index);
    return result;
}

// Making index 0 share another look also counts as a new standard picture, so with QNB_BITMAP_SIZE
// the button may change size.
int CQN_UniButton::ShareLaidOutDIB(int index, int from)
{
    if (!m_pDrawer)
        return 0;
    const int result = m_pDrawer->ShareLaidOutDIB(index, from);
    if (result)
        SizeToStandardPicture(index);
    return result;
}

// The drawer reloads only a slot that holds a picture object: a resource for an empty slot gets a
// new object, which goes again when the resource does not load.
int CQN_UniButton::LoadResourcePicture(int index, long resourceId)
{
    if (!m_pDrawer)
        return 0;
    // Resource 0 and an index outside the slots up to QNB_DIB_MOUSEOVER get no placeholder, and
    // the drawer alone decides the result. The flag also remembers that the slot was empty, for
    // the undo below.
    const bool empty = resourceId != 0 && !m_pDrawer->GetDIB(index) && index >= 0 && index <= QNB_DIB_MOUSEOVER;
    if (empty)
        m_pDrawer->SetPicture(index, Drawer::DIBPtr(new CQN_DIB()));
    const int result = m_pDrawer->LoadDIB(index, resourceId);
    // Only a placeholder made by this call is taken out again, so GetDIB does not report a blank
    // picture after a failed load. A picture object that was there before is not removed here.
    if (!result && empty)
        m_pDrawer->SetPicture(index, Drawer::DIBPtr());
    return result;
}

int CQN_UniButton::SetDIB(int index, int resourceId)
{
    const int result = LoadResourcePicture(index, resourceId);
    if (result)
        SizeToStandardPicture(index);
    return result;
}

CQN_DIB* CQN_UniButton::GetDIB(int index, CRect* /*placement*/)
{
    return m_pDrawer ? m_pDrawer->GetDIBPointer(index) : nullptr;
}

// The placement is a local copy, so nothing the drawer writes to it reaches the caller. Unlike the
// resource form, this one leaves the mouse-over state bit as it was.
void CQN_UniButton::SetMouseOverState(CQN_DIB* sheet, CRect placement)
{
    if (m_pDrawer)
        m_pDrawer->SetDIB(QNB_DIB_MOUSEOVER, sheet, &placement, this);
}

void CQN_UniButton::SetMouseOverState(UINT resourceId)
{
    // While the bit is set, GetButtonStateFont answers 8 for an enabled button, wherever the mouse
    // is.
    const bool loaded = LoadResourcePicture(QNB_DIB_MOUSEOVER, static_cast<long>(resourceId)) != 0;
    // The host's own call: nothing of the button follows the state's listeners here.
    static_cast<void>(SetStateBits(QNSTATE_MOUSEOVER, loaded));
}

namespace
{
// QNB_DIB_INVALID passes unchecked, as it stands for no picture. With slot 6 empty, the pair (-1,
// 6) fails because of its second index. Without a drawer only a pair of two invalid indexes
// passes.
bool NamesPictures(Drawer* drawer, short first, short second)
{
    for (const short index : {first, second})
        if (index != QNB_DIB_INVALID && (!drawer || !drawer->GetDIBPointer(index)))
            return false;
    return true;
}
} // namespace

bool CQN_UniButton::SetMouseOverDIBs(short normal, short pressed)
{
    // Both indexes are checked before either is stored, so a failure cannot leave a half-changed
    // pair. Success does not repaint.
    if (!m_pDrawer || !NamesPictures(m_pDrawer.get(), normal, pressed))
        return false;
    m_pDrawer->MouseOverDIBIndex = normal;
    // The second index goes with the check mark, not with a press, in spite of the parameter's
    // name.
    m_pDrawer->CheckMarkMouseOverDIBIndex = pressed;
    return true;
}

bool CQN_UniButton::SetDisabledDIBs(short normal, short whileChecked)
{
    if (!m_pDrawer || !NamesPictures(m_pDrawer.get(), normal, whileChecked))
        return false;
    m_pDrawer->DisabledDIBIndex = normal;
    m_pDrawer->CheckMarkDisabledDIBIndex = whileChecked;
    return true;
}

bool CQN_UniButton::SetAnimationDIBs(short first, short second)
{
    // There is no drawer test of its own because the pair is kept in the button; NamesPictures
    // copes with a null drawer.
    if (!NamesPictures(m_pDrawer.get(), first, second))
        return false;
    m_nAnimationDIBs[0] = first;
    m_nAnimationDIBs[1] = second;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Text colours, colours, fonts

void CQN_UniButton::RepaintIfCaptioned()
{
    // Text colour and placement show only through a caption, so without one a repaint would change
    // nothing. FALSE asks for no background erase.
    if (State.Get() & QNSTATE_TEXTCHANGED)
        Invalidate(FALSE);
}

COLORREF CQN_UniButton::SetTextColor(COLORREF color)
{
    if (!m_pDrawer)
        return kNoColor;
    // Only the standard colour is handed back. Passing it to this method later gives all five
    // states that one colour and does not bring back four different ones.
    const COLORREF previous = ToColorRef(m_pDrawer->CQN_ControlGUIBase::TextColor.Get());
    const RGBAColor<short> value = FromColorRef(color);
    m_pDrawer->CQN_ControlGUIBase::TextColor = value;
    m_pDrawer->PressedHiliteTextColor = value;
    m_pDrawer->DisabledTextColor = value;
    m_pDrawer->PressedTextColor = value;
    m_pDrawer->HiliteTextColor = value;
    RepaintIfCaptioned();
    return previous;
}

// The pressed hilite and disabled colours stay as they are. The redraw argument has no effect: the
// caption alone decides about the repaint.
void CQN_UniButton::SetTextColor(COLORREF standard, COLORREF pressed, COLORREF hilite, bool /*redraw*/)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->CQN_ControlGUIBase::TextColor = FromColorRef(standard);
    m_pDrawer->PressedTextColor = FromColorRef(pressed);
    m_pDrawer->HiliteTextColor = FromColorRef(hilite);
    RepaintIfCaptioned();
}

void CQN_UniButton::SetTextColor(COLORREF standard, COLORREF pressed, COLORREF hilite, COLORREF pressedHilite,
                                 COLORREF disabled, bool redraw)
{
    if (!m_pDrawer)
        return;
    // The keep value is tested before the conversion, which would turn it into white. Only this
    // colour and the disabled one are tested; the other three are passed on as given.
    if (pressedHilite != kNoColor)
        m_pDrawer->PressedHiliteTextColor = FromColorRef(pressedHilite);
    if (disabled != kNoColor)
        m_pDrawer->DisabledTextColor = FromColorRef(disabled);
    // This call comes last because it does the repaint, so all five colours are in place by then.
    SetTextColor(standard, pressed, hilite, redraw);
}

bool CQN_UniButton::SetColor(COLORREF color, UINT type, bool redraw)
{
    if (!m_pDrawer)
        return false;
    WithColor(*m_pDrawer, type, [color](auto& property) { property = FromColorRef(color); });
    // The caption is not asked about here, since background, frame and marker show without one.
    if (redraw)
        Invalidate(FALSE);
    return true;
}

COLORREF CQN_UniButton::GetColor(UINT type)
{
    // This start value is also the answer when there is no drawer or the type is unknown.
    COLORREF color = kNoColor;
    if (m_pDrawer)
        WithColor(*m_pDrawer, type, [&color](auto& property) { color = ToColorRef(property.Get()); });
    return color;
}

bool CQN_UniButton::SetDrawerFont(const Drawer::LogFontPtr& font, WORD state)
{
    // The drawer must exist; SetFont checks it before calling. Any value but the four listed sets
    // every state: 3 does not mean standard and pressed only.
    switch (state)
    {
    case 1:
    case 2:
    case 4:
    case 8:
        FontOf(*m_pDrawer, state) = font;
        break;
    default:
        // One shared copy for all four states.
        m_pDrawer->StandardFont = font;
        m_pDrawer->PressedFont = font;
        m_pDrawer->DisabledFont = font;
        m_pDrawer->HiliteFont = font;
        break;
    }
    return true;
}

bool CQN_UniButton::SetFont(const LOGFONTA* font, WORD state, bool redraw)
{
    if (!m_pDrawer || !font)
        return false;
    // The description is copied, so the caller's record may go after the call. When all four
    // states share the copy, a later call for one state replaces only that state's pointer and
    // leaves the other three alone.
    SetDrawerFont(Drawer::LogFontPtr(new LOGFONTA(*font)), state);
    if (redraw)
        Invalidate(FALSE);
    return true;
}

UINT CQN_UniButton::GetFont(LOGFONTA* out, WORD state)
{
    if (!m_pDrawer || !out)
        return 0;
    // With no font for the state, out keeps its old content, so a caller should preset it.
    if (const Drawer::LogFontPtr font = FontOf(*m_pDrawer, state).Get())
        *out = *font;
    return 0;
}

CFont* CQN_UniButton::GetFont(WORD state)
{
    // Zeroed first because the state may have no font; Windows then picks a default font from the
    // empty description.
    LOGFONTA font = {};
    GetFont(&font, state);
    // The CFont object is reused and only its GDI font is replaced, so the returned pointer stays
    // the same while the handle changes. The old font must go first, as a CFont can hold one
    // handle. Select it out of any device context before calling again.
    if (m_pCachedFont)
        m_pCachedFont->DeleteObject();
    else
        m_pCachedFont = std::make_unique<CFont>();
    m_pCachedFont->CreateFontIndirect(&font);
    return m_pCachedFont.get();
}

WORD CQN_UniButton::GetButtonStateFont()
{
    const unsigned int state = State.Get();
    // The order is the rule: disabled beats mouse over, which beats pressed. State 0x07 (enabled,
    // pressed, mouse over) gives 8, 0x03 gives 2, and 0x06, without the enabled bit, gives 4.
    if ((state & QNSTATE_ENABLED) == 0)
        return 4;
    if (state & QNSTATE_MOUSEOVER)
        return 8;
    if (state & QNSTATE_PRESSED)
        return 2;
    return 1;
}

IQNTextFormat::eTextFormats CQN_UniButton::GetButtonStateTextFormat()
{
    // Derived from the font state, so that font and text format follow the same priority.
    switch (GetButtonStateFont())
    {
    case 2:
        return IQNTextFormat::eTextFormatPressed;
    case 4:
        return IQNTextFormat::eTextFormatDisabled;
    case 8:
        return IQNTextFormat::eTextFormatHilite;
    default:
        return IQNTextFormat::eTextFormatStandard;
    }
}

// ---------------------------------------------------------------------------------------------
// Text placement and extent

void CQN_UniButton::SetTextOffset(const CRect& offset, int format)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextOffset = CQNRect<int>(offset.left, offset.top, offset.right, offset.bottom);
    // SetTextFormat does not repaint, so offset and format appear together in the repaint below. A
    // negative format also leaves m_bTextFormatSet alone, and creation may still choose a format.
    if (format >= 0)
        SetTextFormat(static_cast<UINT>(format));
    RepaintIfCaptioned();
}

void CQN_UniButton::SetTextOffset(int left, int top, int right, int bottom)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextOffset = CQNRect<int>(left, top, right, bottom);
    RepaintIfCaptioned();
}

CRect CQN_UniButton::GetTextOffset()
{
    return m_pDrawer ? CRect(m_pDrawer->TextOffset.Get()) : CRect(0, 0, 0, 0);
}

UINT CQN_UniButton::SetTextFormat(UINT format)
{
    // Set before the drawer test, so the caller's wish is on record even when there is nowhere to
    // store the format.
    m_bTextFormatSet = true;
    if (!m_pDrawer)
        return 0;
    const UINT previous = m_pDrawer->TextFormat.Get();
    m_pDrawer->TextFormat = format;
    return previous;
}

UINT CQN_UniButton::GetTextFormat()
{
    return m_pDrawer ? m_pDrawer->TextFormat.Get() : 0;
}

// The argument is only read, despite the non-const reference. The old limit is the result, so a
// caller can put it back.
CSize CQN_UniButton::SetMinimumTextExtend(CSize& size)
{
    if (!m_pDrawer)
        return CSize(0, 0);
    const CSize previous = m_pDrawer->MinimumTextExtend.Get();
    m_pDrawer->MinimumTextExtend = CQNSize<int>(size.cx, size.cy);
    return previous;
}

CSize CQN_UniButton::SetMaximumTextExtend(CSize& size)
{
    if (!m_pDrawer)
        return CSize(0, 0);
    const CSize previous = m_pDrawer->MaximumTextExtend.Get();
    m_pDrawer->MaximumTextExtend = CQNSize<int>(size.cx, size.cy);
    return previous;
}

CSize CQN_UniButton::GetCurrentMinExtend(WORD /*reserved*/)
{
    return m_pDrawer ? m_pDrawer->CalcMinExtent(this) : CSize(0, 0);
}

void CQN_UniButton::SizeToCurrentMinExtend(WORD reserved)
{
    CSize extent = GetCurrentMinExtend(reserved);
    const DWORD xflags = ExtendedFlags.Get();
    // With horizontal resizing alone the window keeps its height: a minimum of 80 by 20 in a
    // window 60 by 30 gives 80 by 30. With both flags, with neither, or without a window, the
    // minimum is used in both directions.
    if ((xflags & QNB_XFLG_DYNAMICHRESIZE) && !(xflags & QNB_XFLG_DYNAMICVRESIZE) && m_hWnd)
    {
        CRect window;
        GetWindowRect(&window);
        extent.cy = window.Height();
    }
    Size = CQNSize<int>(extent.cx, extent.cy);
}

// ---------------------------------------------------------------------------------------------
// Frame, marker, generic options

void CQN_UniButton::SetBorderStyle(tagsQNBBorderStyle* style)
{
    if (style && m_pDrawer)
        m_pDrawer->BorderStyle = *style;
}

void CQN_UniButton::SetBorderStyle(UINT style, CRect insets, WORD lineWidth, CSize corner, int penStyle, DWORD color)
{
    // The record is built here and stored through the other form, which does the drawer check. The
    // style is cut to 16 bits.
    tagsQNBBorderStyle record;
    record.style = static_cast<WORD>(style);
    record.lineWidth = lineWidth;
    record.insets = insets;
    record.cornerSize = corner;
    record.penStyle = penStyle;
    record.color = color;
    SetBorderStyle(&record);
}

CRect CQN_UniButton::GetBorderRect()
{
    return m_pDrawer ? CRect(m_pDrawer->BorderStyle.Get().insets) : CRect(0, 0, 0, 0);
}

void CQN_UniButton::SetMarker(COLORREF color, CRect rect, UINT style)
{
    if (!m_pDrawer)
        return;
    // The style has to be stored before the rectangle is worked out, because the placement below
    // reads it back. Style 0 keeps the present one.
    if (style != 0)
        m_pDrawer->MarkerStyle = style;
    // Four zeros mean that the marker stays where it is. Another empty rectangle, such as (5, 5,
    // 5, 5), is still placed.
    const bool keep = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
    const CRect old = m_pDrawer->MarkerRect.Get();
    if (!keep)
    {
        const Drawer::DIBPtr picture = m_pDrawer->MarkerDIB.Get();
        SIZE pictureSize = {0, 0};
        if (picture && !picture->IsEmpty())
            pictureSize = SIZE{picture->GetWidth(), picture->GetHeight()};
        // The placement gets a null size when there is no picture or it is empty.
        const RECT placed = geometry::MarkerRect(ClientRect(), rect, m_pDrawer->MarkerStyle.Get(),
                                                 pictureSize.cx ? &pictureSize : nullptr);
        m_pDrawer->MarkerRect = CQNRect<int>(placed.left, placed.top, placed.right, placed.bottom);
    }
    m_pDrawer->MarkerColor = FromColorRef(color);
    // A marker that stays needs only its own rectangle repainted. A moved one needs the whole
    // client area, as its old place must be redrawn too.
    InvalidateRect(keep ? &old : nullptr, FALSE);
}

void CQN_UniButton::PreInitGenericOptions(tagsQNGUIGenericOptions* options)
{
    // The drawer gets its own copy, so the caller keeps ownership of the record.
    if (options && m_pDrawer)
        m_pDrawer->GenericOptions = Drawer::GenericOptionsPtr(new tagsQNGUIGenericOptions(*options));
}

void CQN_UniButton::PreInitGenericOptions(CRect border, UINT type)
{
    if (!m_pDrawer)
        return;
    const Drawer::GenericOptionsPtr held = m_pDrawer->GenericOptions.Get();
    if (!held)
        return;
    // The change is made on a copy and stored as a new record, so anyone still holding the old
    // pointer sees no change. Without a held record there is nothing to start from and the call
    // does nothing.
    tagsQNGUIGenericOptions options = *held;
    if (type != 0)
        options.type = static_cast<unsigned short>(type);
    options.borders = border;
    PreInitGenericOptions(&options);
}

// ---------------------------------------------------------------------------------------------
// Colour dialogs, grey level

COLORREF CQN_UniButton::ChangeColor(CWnd* owner)
{
    CWnd* parent = owner ? owner : (m_hWnd ? GetParent() : nullptr);
    const COLORREF current = m_pDrawer ? ToColorRef(m_pDrawer->MarkerColor.Get()) : 0;
    CColorDialog dialog(current, CC_FULLOPEN | CC_ANYCOLOR, parent);
    // The modal dialog runs a message loop in which the host may delete the button, so the watch
    // must start before DoModal. When it says stop, no member may be touched; the chosen colour is
    // a local and can still be returned.
    const LifeWatch watch(*this);
    if (dialog.DoModal() != IDOK)
        return kNoColor;
    const COLORREF chosen = dialog.GetColor();
    if (!watch.GoesOn())
        return chosen;
    if (m_pDrawer)
        m_pDrawer->MarkerColor = FromColorRef(chosen);
    // The window is asked about again because it may have been destroyed while the dialog was
    // open, even though the object lives on.
    if (m_hWnd)
        Invalidate(FALSE);
    return chosen;
}

// The colour is read as the preset and written only on OK, so a cancelled dialog leaves the
// caller's value unchanged.
int CQN_UniButton::AskUserForColor(CWnd* owner, COLORREF& color, CString* title)
{
    CColorDialog dialog(color, CC_FULLOPEN | CC_ANYCOLOR, owner);
    if (title)
    {
        dialog.m_cc.lpfnHook = &ColorHookProc;
        // Only the pointer is passed, so the title must live until DoModal returns. The hook is
        // called only with CC_ENABLEHOOK set.
        dialog.m_cc.lCustData = reinterpret_cast<LPARAM>(title);
        dialog.m_cc.Flags |= CC_ENABLEHOOK;
    }
    if (dialog.DoModal() != IDOK)
        return 0;
    color = dialog.GetColor();
    return 1;
}

float CQN_UniButton::SetGreyLevelForDisabled(float level)
{
    // The level is not tied to one button: both this method and the drawer's are static.
    return Drawer::SetGreyLevel(level);
}

// ---------------------------------------------------------------------------------------------
// Effect settings

void CQN_UniButton::SetAnimation(DWORD type, int period, int parameter1, int parameter2, bool hover)
{
    m_effect.type = type;
    // Periods below 10, zero and negative ones included, become 500: 9 gives 500, 10 stays 10.
    m_effect.period = period < 10 ? 500 : period;
    m_effect.parameter1 = parameter1;
    m_effect.parameter2 = parameter2;
    m_effect.hover = hover;
    // A non-zero type adds the animation flag and type 0 removes it, so the flag follows the
    // recorded type.
    SetButtonFlags(type ? QNB_ANIMATION_CTRL : 0, type ? 0 : QNB_ANIMATION_CTRL, 0);
}

void CQN_UniButton::SetAnimation(QN_UNI_INIT_PARAMS params)
{
    // The hover choice is not taken from the record, so the last one set stays.
    SetAnimation(static_cast<DWORD>(params.effectType), params.effectPeriod, params.effectParameter1,
                 params.effectParameter2, m_effect.hover);
}

bool CQN_UniButton::StartAnimation(bool /*loop*/)
{
    return false;
}

// The recorded settings and the animation flag stay as they are; SetAnimation with type 0 clears
// the flag.
bool CQN_UniButton::StopAnimation()
{
    return false;
}

void CQN_UniButton::FlashButton(UINT /*elapse*/) {}
