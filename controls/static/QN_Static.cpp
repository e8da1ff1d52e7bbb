/*
 * Runs a text label that can also show a picture, an icon, a scrolling text or the title of a
 * skinned dialog. The drawer holds colours, fonts, formats and the scroll offset; the label's
 * getters and setters pass through to it and cope with its absence. Changes reach Repaint, which
 * marks the drawer's picture stale; a paint then goes through PaintTo and DrawStatic into the
 * memory context and from there to the DC. Listeners can delete the label or its window in the
 * middle of a call, so a LifeWatch is taken before such calls and asked before members are used
 * again.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_Static.h"

#include <cstring>
#include <new>

#include "IQNMemoryRC.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QN_DIB.h"
#include "QN_StaticGUIBase.h"
#include "detail/BoundedText.h"
#include "detail/QNControlHooks.h"
#include "detail/StaticTextLayout.h"

IMPLEMENT_DYNAMIC(CQN_Static, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_Static, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_Static::OnPrintClient)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, &CQN_Static::OnSetText)
    ON_MESSAGE(WM_GETFONT, &CQN_Static::OnGetFont)
    ON_MESSAGE(STM_SETICON, &CQN_Static::OnSetIcon)
END_MESSAGE_MAP()

namespace
{
enum : int
{
    ScrollInterval = 30, // ms per pixel
    ScrollPause = 2000,  // ms before a text first moves
};

// The colour slots SetTextColor handles, in the order it handles them.
enum EColorSlot : int
{
    // The values are bits, so SetTextColor takes a set of them: 5 sets the normal and the disabled
    // colour and leaves the active one.
    ColorNormal = 1,
    ColorActive = 2,
    ColorDisabled = 4,
};

// A COLORREF carries no alpha, so the colour becomes opaque.
RGBAColor<short> FromColorRef(COLORREF color)
{
    return RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}

// Alpha is not compared: the text colour setters use this to skip the repaint when red, green and
// blue stay the same.
bool SameRgb(const RGBAColor<short>& a, const RGBAColor<short>& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The copy belongs to the smart pointer, so the caller's structure need not outlive the call.
SmartPointer<LOGFONTA> CopyOf(const LOGFONTA& font)
{
    return SmartPointer<LOGFONTA>(new LOGFONTA(font));
}
} // namespace

// The properties are bound to the address of m_pStaticOwner, not to its value, which is why the
// body can fill it in and the destructor can clear it. The drawer must be created before its
// starting values are set, and it may be null when memory ran out.
CQN_Static::CQN_Static()
    : DisabledTextColor(&m_pStaticOwner, &CQN_Static::getDisabledTextColor, &CQN_Static::setDisabledTextColor),
      ActiveTextColor(&m_pStaticOwner, &CQN_Static::getActiveTextColor, &CQN_Static::setActiveTextColor),
      DefaultFont(&m_pStaticOwner, &CQN_Static::getDefaultFont, &CQN_Static::setDefaultFont),
      DisabledFont(&m_pStaticOwner, &CQN_Static::getDisabledFont, &CQN_Static::setDisabledFont),
      ActiveFont(&m_pStaticOwner, &CQN_Static::getActiveFont, &CQN_Static::setActiveFont),
      GenericOptions(&m_pStaticOwner, &CQN_Static::getGenericOptions), m_pStaticOwner(nullptr), m_nScrollTimerID(0),
      m_bScrollTimerRunning(false), m_nScrollTime(0), m_nScrollWidth(0), m_dwLastTick(0), m_nFontHeight(0),
      m_bResetScroll(true), m_hWndCaptionDialog(nullptr)
{
    m_pStaticOwner = this;
    CreateDrawer();
    if (m_pDrawer)
    {
        m_pDrawer->DisabledTextColor = RGBAColor<short>(255, 255, 255, 255);
        m_pDrawer->TextFormat = 0xFFFFFFFFu;
    }
    CQN_StaticListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQNAnimatedIconControlListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

// The dialog's list is left first, while the label is still whole. After OnDestroy this finds no
// remembered dialog and unregisters nothing.
CQN_Static::~CQN_Static()
{
    DeInitCaptionStatic();
    ReleaseDrawer();
    m_pStaticOwner = nullptr;
}

// An earlier drawer is unregistered and freed first. The allocation does not throw; when it fails,
// m_pDrawer stays null and the getters answer their fixed values.
void CQN_Static::CreateDrawer()
{
    ReleaseDrawer();
    m_pDrawer.reset(new (std::nothrow) CQN_StaticGUIBase());
    if (!m_pDrawer)
        return;
    // The drawing callbacks end with the label's window as its own notifications do.
    m_pDrawer->CQN_StaticGUIBaseListenerAccu::EndNotificationsWithWindow(m_hWnd);
    m_pDrawer->registerListener(static_cast<CQN_StaticGUIBaseListener*>(this), 0);
}

// The label takes itself off the drawer's list before the drawer is freed. Without a drawer this
// does nothing.
void CQN_Static::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    m_pDrawer->unregisterListener(static_cast<CQN_StaticGUIBaseListener*>(this));
    m_pDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Text

void CQN_Static::SetText(const char* text, int refresh)
{
    // A null text counts as empty. The text is changed with or without refresh; refresh decides
    // whether RefreshScrollState follows, which measures the text again, starts or stops the
    // scrolling and asks for a repaint where nothing scrolls.
    if (ChangeText(CString(text ? text : "")) && refresh)
        RefreshScrollState();
}

// The pointer leads into the label's own string, so it must not be kept across a text change.
const char* CQN_Static::GetText() const
{
    return m_strInternText;
}

void CQN_Static::GetText(char* buffer, int size)
{
    // A negative size must be refused here, because the cast to size_t would turn -1 into an
    // enormous bound.
    if (size <= 0 || !buffer)
        return;
    qnlibs::settings::CopyBounded(buffer, static_cast<size_t>(size), m_strInternText);
}

// Goes the same way as SetText through ChangeText, and repaints only when that says the label goes
// on.
void CQN_Static::SetInt(int value)
{
    CString text;
    text.Format("%d", value);
    if (ChangeText(text))
        Invalidate(FALSE);
}

void CQN_Static::SetFloat(float value, int decimals)
{
    const double number = static_cast<double>(value);
    CString text;
    // Values other than 2, 3 and 4 give one decimal, 0 included: 3.14159 becomes "3.1" with 0 and
    // "3.142" with 3.
    switch (decimals)
    {
    case 2:
        text.Format("%.2f", number);
        break;
    case 3:
        text.Format("%.3f", number);
        break;
    case 4:
        text.Format("%.4f", number);
        break;
    default:
        text.Format("%.1f", number);
        break;
    }
    if (ChangeText(text))
        Invalidate(FALSE);
}

// Marks the text as changed and the drawer's picture as stale. The window itself is not
// invalidated here; that is left to the code that set the text. False tells the caller to stop,
// since the base class's or the state's listeners have already run by then.
CQNGoesOn CQN_Static::NotifyPropertyChanged(CQN_Sender* sender, int propertyId)
{
    if (!CQN_ControlBase::NotifyPropertyChanged(sender, propertyId))
        return false;
    if (propertyId != QNPROPERTY_TEXT)
        return true;
    // Setting the bit can end the label, so the drawer is touched only after a positive answer.
    if (!SetStateBits(QNSTATE_TEXTCHANGED, true))
        return false;
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    return true;
}

LRESULT CQN_Static::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    // TextSet reports whether the label goes on; after a negative answer the members are left
    // alone and only the constant is returned.
    if (TextSet(reinterpret_cast<const char*>(lParam)))
        Invalidate(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Colours, fonts and the other appearance values, all kept by the drawer

RGBAColor<short> CQN_Static::ColorOfState(int slot)
{
    // A slot that is neither active nor disabled reads the normal colour, so the callers need not
    // check it.
    switch (slot)
    {
    case ColorActive:
        return getActiveTextColor();
    case ColorDisabled:
        return getDisabledTextColor();
    default:
        return getTextColor();
    }
}

// Writes through the properties and not straight into the drawer, so the setters named in the
// constructor decide about the repaint.
void CQN_Static::SetColorOfState(RGBAColor<short> color, int slot)
{
    switch (slot)
    {
    case ColorActive:
        ActiveTextColor = color;
        break;
    case ColorDisabled:
        DisabledTextColor = color;
        break;
    default:
        TextColor = color;
        break;
    }
}

// Answers the old colour of the last slot it set. With states 3 the active colour is set first and
// the normal one second, so the old normal colour comes back; with 0 nothing is set and the answer
// is 0.
COLORREF CQN_Static::SetTextColor(COLORREF color, WORD states)
{
    COLORREF previous = 0;
    // Each colour set is told to the property listeners, which may be the host's.
    const LifeWatch watch(*this);
    for (int slot : {ColorActive, ColorNormal, ColorDisabled})
    {
        if ((states & slot) == 0)
            continue;
        previous = static_cast<COLORREF>(ColorOfState(slot));
        SetColorOfState(FromColorRef(color), slot);
        // The label may be gone here. Only the local previous is used after the loop.
        if (!watch.GoesOn())
            break;
    }
    return previous;
}

// Reads a single slot: a combination such as 3 matches neither named state and gives the normal
// colour.
COLORREF CQN_Static::GetTextColor(WORD state)
{
    const int slot = state == ColorActive || state == ColorDisabled ? static_cast<int>(state) : int(ColorNormal);
    return static_cast<COLORREF>(ColorOfState(slot));
}

// Opaque black stands in when there is no drawer; the disabled and active getters do the same.
RGBAColor<short> CQN_Static::getTextColor()
{
    return m_pDrawer ? m_pDrawer->TextColor.Get() : RGBAColor<short>(0, 0, 0, 255);
}

// Setting the colour already in use ends here, without a repaint.
void CQN_Static::setTextColor(RGBAColor<short> color)
{
    if (!m_pDrawer || SameRgb(m_pDrawer->TextColor.Get(), color))
        return;
    m_pDrawer->TextColor = color;
    Invalidate(FALSE);
}

RGBAColor<short> CQN_Static::getDisabledTextColor()
{
    return m_pDrawer ? m_pDrawer->DisabledTextColor.Get() : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_Static::setDisabledTextColor(RGBAColor<short> color)
{
    if (!m_pDrawer || SameRgb(m_pDrawer->DisabledTextColor.Get(), color))
        return;
    m_pDrawer->DisabledTextColor = color;
    Invalidate(FALSE);
}

RGBAColor<short> CQN_Static::getActiveTextColor()
{
    return m_pDrawer ? m_pDrawer->ActiveTextColor.Get() : RGBAColor<short>(0, 0, 0, 255);
}

void CQN_Static::setActiveTextColor(RGBAColor<short> color)
{
    if (!m_pDrawer || SameRgb(m_pDrawer->ActiveTextColor.Get(), color))
        return;
    m_pDrawer->ActiveTextColor = color;
    Invalidate(FALSE);
}

void CQN_Static::SetBackgroundColor(COLORREF color)
{
    if (m_pDrawer)
        m_pDrawer->BackgroundColor = FromColorRef(color);
    Invalidate(FALSE);
}

// Without a drawer this answers the light grey (212, 208, 200), while the property getter below
// answers opaque red.
COLORREF CQN_Static::GetBackgroundColor() const
{
    return m_pDrawer ? static_cast<COLORREF>(m_pDrawer->BackgroundColor.Get()) : RGB(212, 208, 200);
}

RGBAColor<short> CQN_Static::getBackgroundColor()
{
    return m_pDrawer ? m_pDrawer->BackgroundColor.Get() : RGBAColor<short>(255, 0, 0, 255);
}

// Unlike the text colours, the new value is not compared with the old one, so each call repaints.
void CQN_Static::setBackgroundColor(RGBAColor<short> color)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->BackgroundColor = color;
    Invalidate(FALSE);
}

// The state must be exactly 1 (normal), 2 (active), 4 (disabled) or 7 (all three); another
// combination, such as 3, changes no font. With 7 the three slots get separate copies, so none
// shares its description with another. The method itself asks for no repaint.
void CQN_Static::SetFont(const LOGFONTA* font, WORD state)
{
    if (!font || !m_pDrawer)
        return;
    switch (state)
    {
    case 1:
        DefaultFont = CopyOf(*font);
        break;
    case 2:
        ActiveFont = CopyOf(*font);
        break;
    case 4:
        DisabledFont = CopyOf(*font);
        break;
    case 7:
        DefaultFont = CopyOf(*font);
        ActiveFont = CopyOf(*font);
        DisabledFont = CopyOf(*font);
        break;
    default:
        break;
    }
}

int CQN_Static::GetFont(LOGFONTA* font, WORD state)
{
    if (!font)
        return 0;
    const SmartPointer<LOGFONTA> description = state == 1   ? getDefaultFont()
                                               : state == 2 ? getActiveFont()
                                                            : SmartPointer<LOGFONTA>();
    // The caller's structure is written only when a description exists, so it should hold a
    // sensible value before the call.
    if (description)
        *font = *description;
    return 0;
}

SmartPointer<LOGFONTA> CQN_Static::getDefaultFont()
{
    return m_pDrawer ? m_pDrawer->DefaultFont.Get() : SmartPointer<LOGFONTA>();
}

void CQN_Static::setDefaultFont(SmartPointer<LOGFONTA> font)
{
    if (m_pDrawer)
        m_pDrawer->DefaultFont = font;
}

SmartPointer<LOGFONTA> CQN_Static::getActiveFont()
{
    return m_pDrawer ? m_pDrawer->ActiveFont.Get() : SmartPointer<LOGFONTA>();
}

void CQN_Static::setActiveFont(SmartPointer<LOGFONTA> font)
{
    if (m_pDrawer)
        m_pDrawer->ActiveFont = font;
}

SmartPointer<LOGFONTA> CQN_Static::getDisabledFont()
{
    return m_pDrawer ? m_pDrawer->DisabledFont.Get() : SmartPointer<LOGFONTA>();
}

void CQN_Static::setDisabledFont(SmartPointer<LOGFONTA> font)
{
    if (m_pDrawer)
        m_pDrawer->DisabledFont = font;
}

// The constructor binds this property with a getter alone; PreInitGenericOptions is the way to
// replace the options.
SmartPointer<tagsQNGUIGenericOptions> CQN_Static::getGenericOptions()
{
    return m_pDrawer ? m_pDrawer->GenericOptions.Get() : SmartPointer<tagsQNGUIGenericOptions>();
}

unsigned char CQN_Static::getAlpha()
{
    return m_pDrawer ? m_pDrawer->Alpha.Get() : 255;
}

// As with the offset, format and rotation setters below, the value is stored and a repaint asked
// for without comparing it with the old one.
void CQN_Static::setAlpha(unsigned char alpha)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->Alpha = alpha;
    Invalidate(FALSE);
}

CQNRect<int> CQN_Static::getTextOffset()
{
    return m_pDrawer ? m_pDrawer->TextOffset.Get() : CQNRect<int>();
}

void CQN_Static::setTextOffset(CQNRect<int> offset)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextOffset = offset;
    Invalidate(FALSE);
}

unsigned int CQN_Static::getTextFormat()
{
    return m_pDrawer ? m_pDrawer->TextFormat.Get() : 0;
}

void CQN_Static::setTextFormat(unsigned int format)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextFormat = format;
    Invalidate(FALSE);
}

int CQN_Static::getTextRotation()
{
    return m_pDrawer ? m_pDrawer->TextRotation.Get() : 0;
}

void CQN_Static::setTextRotation(int rotation)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextRotation = rotation;
    Invalidate(FALSE);
}

// With a window the live style is read from it; before creation and after destruction the base
// class answers.
unsigned int CQN_Static::getStyle()
{
    return m_hWnd ? static_cast<unsigned int>(GetStyle()) : CQN_ControlBase::getStyle();
}

// The first argument, the bits to remove, is 0: bits are added and those already set stay. Without
// a window nothing happens.
void CQN_Static::setStyle(unsigned int style)
{
    if (m_hWnd)
        ModifyStyle(0, style, 0);
}

// The old offset is read before the property is assigned. The assignment runs setTextOffset, which
// also repaints.
CRect CQN_Static::SetTextOffset(const CRect& offset)
{
    const CRect previous = m_pDrawer ? CRect(m_pDrawer->TextOffset.Get()) : CRect(0, 0, 0, 0);
    TextOffset = CQNRect<int>(offset.left, offset.top, offset.right, offset.bottom);
    return previous;
}

CRect CQN_Static::GetTextOffset()
{
    return CRect(getTextOffset());
}

// Writes to the drawer directly and not through the TextFormat property, so redraw alone decides
// about the repaint here. The answer is -1 without a drawer, and also while the constructor's
// 0xFFFFFFFF is still the format, as that is -1 when read as an int.
int CQN_Static::SetDrawTextFlags(int format, bool redraw)
{
    int previous = -1;
    if (m_pDrawer)
    {
        previous = static_cast<int>(m_pDrawer->TextFormat.Get());
        m_pDrawer->TextFormat = static_cast<unsigned int>(format);
    }
    if (redraw)
        Invalidate(TRUE);
    return previous;
}

// Answers the old limit so that the caller can put it back later; (0, 0) comes back without a
// drawer. The limit is only stored, and no repaint is asked for here.
CSize CQN_Static::SetMinimumTextExtend(const CSize& size)
{
    if (!m_pDrawer)
        return CSize(0, 0);
    const CSize previous = m_pDrawer->MinTextExtent.Get();
    m_pDrawer->MinTextExtent = CQNSize<int>(size.cx, size.cy);
    return previous;
}

CSize CQN_Static::SetMaximumTextExtend(const CSize& size)
{
    if (!m_pDrawer)
        return CSize(0, 0);
    const CSize previous = m_pDrawer->MaxTextExtent.Get();
    m_pDrawer->MaxTextExtent = CQNSize<int>(size.cx, size.cy);
    return previous;
}

// The drawer gets a copy of its own, so the caller keeps and frees its structure. A null pointer
// leaves the present options in place.
void CQN_Static::PreInitGenericOptions(tagsQNGUIGenericOptions* options)
{
    if (options && m_pDrawer)
        m_pDrawer->GenericOptions = SmartPointer<tagsQNGUIGenericOptions>(new tagsQNGUIGenericOptions(*options));
}

// Starts from the options in use, so fields other than the borders and the type survive. Type 0
// keeps the present type; a larger one is cut to 16 bits, so 0x10002 is stored as 2.
void CQN_Static::PreInitGenericOptions(CRect rect, unsigned int type)
{
    if (!m_pDrawer)
        return;
    const SmartPointer<tagsQNGUIGenericOptions> current = m_pDrawer->GenericOptions.Get();
    tagsQNGUIGenericOptions options = current ? *current : tagsQNGUIGenericOptions();
    if (type != 0)
        options.type = static_cast<unsigned short>(type);
    options.borders = rect;
    PreInitGenericOptions(&options);
}

// ---------------------------------------------------------------------------------------------
// Size and background

CSize CQN_Static::GetCurrentMinExtend()
{
    // Three cases: no window gives 0 x 0, a window without a DC or drawer gives its client size,
    // and otherwise the drawer measures with the label's DC.
    CRect client(0, 0, 0, 0);
    if (!m_hWnd)
        return client.Size();
    GetClientRect(&client);
    CSize extent = client.Size();
    CClientDC dc(this);
    if (dc.GetSafeHdc() && m_pDrawer)
        extent = m_pDrawer->GetCurrentMinExtend(&dc, this);
    return extent;
}

// The extent is measured before the label moves, since both the new place and the new size are
// derived from it. Without centre the top left corner stays and only the size changes.
void CQN_Static::SizeToCurrentMinExtend(bool centre)
{
    if (!m_pDrawer)
        return;
    const CSize extent = GetCurrentMinExtend();
    // The place's and the size's listeners may be the host's.
    const LifeWatch watch(*this);
    if (centre && GetParentHwnd())
    {
        const CRect window = GetWindowRectInParent();
        // Half of the difference goes to each side: a label at 100 that is 80 wide and shrinks to
        // 60 moves to 110. When it grows, the difference is negative and it moves left.
        Position = CQNPoint<int>(window.left + (window.Width() - extent.cx) / 2,
                                 window.top + (window.Height() - extent.cy) / 2);
        if (!watch.GoesOn())
            return;
    }
    Size = CQNSize<int>(extent.cx, extent.cy);
}

// Checks the placement, makes a picture of that part, hands it to the drawer and then moves and
// resizes the label as the flags ask. The answer is 0 without a source or drawer, for a placement
// that is not accepted, and when the label or its window went during the notifications; otherwise
// it is 1.
int CQN_Static::SetBackgroundDIB(CQN_DIB* source, CRect* placement)
{
    if (!source || !m_pDrawer)
        return 0;
    CRect accepted(0, 0, 0, 0);
    if (!CQNGUIUtils::SafeSetPlacement(accepted, source, placement))
        return 0;
    // Built in a new object and not in the one being shown, so a failure half way leaves the
    // drawer's picture untouched.
    SmartPointer<CQN_DIB> picture(new CQN_DIB());
    const bool made = (Flags.Get() & QNS_GENERIC_GRAPHICS)
                          ? m_pDrawer->GenerateBackgroundDIB(picture.GetPtr(), source, accepted, this)
                          : picture->Create(source, &accepted) != FALSE;
    // The previous picture stays, and so do the label's place and size.
    if (!made || picture->IsEmpty())
        return 1;
    // Handed over before the label moves, so a paint run by the new place or size already finds
    // the new picture.
    m_pDrawer->BackgroundDIB = picture;
    // The whole picture's size also when the label is larger than what shows and holds a part.
    const CSize extent = m_pDrawer->GetGeneratedExtent(picture.GetPtr());
    const int width = extent.cx;
    const int height = extent.cy;
    // The place's and the size's listeners may be the host's.
    const LifeWatch watch(*this);
    // The two flags work separately: centring alone moves the label by half the difference and
    // keeps its size, and the size flag alone keeps the top left corner. The place is set first
    // because the centre is taken from the old window rectangle.
    if ((Flags.Get() & QNS_BITMAP_SIZE_CENTERED) && GetParentHwnd())
    {
        const CRect window = GetWindowRectInParent();
        Position =
            CQNPoint<int>(window.left + (window.Width() - width) / 2, window.top + (window.Height() - height) / 2);
        if (!watch.GoesOn())
            return 0; // the label, or its window, went with its place
    }
    if (Flags.Get() & QNS_BITMAP_SIZE)
        Size = CQNSize<int>(width, height);
    return watch.GoesOn() ? 1 : 0;
}

// The picture stays owned by the drawer: the caller must not delete it, nor keep the pointer after
// another picture is set.
CQN_DIB* CQN_Static::GetBackgroundDIB()
{
    return m_pDrawer ? m_pDrawer->BackgroundDIB.Get().GetPtr() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// State and invalidation

void CQN_Static::SetActive(int active)
{
    if (SetStateBits(QNSTATE_ACTIVE, active != 0))
        Invalidate(TRUE);
}

// The argument is the reverse of the bit: 0 sets QNSTATE_ENABLED, which DrawStatic reads to choose
// between the standard and the disabled drawing.
void CQN_Static::SetDisabled(int disabled)
{
    if (SetStateBits(QNSTATE_ENABLED, disabled == 0))
        Invalidate(TRUE);
}

void CQN_Static::Freeze(int freeze)
{
    // The host's own call: nothing of the label follows the state's listeners here.
    static_cast<void>(SetStateBits(QNSTATE_FROZEN, freeze != 0));
}

// Asked anew on each call, so the answer follows the dialog's present state; the details are not
// needed here.
bool CQN_Static::IsMemoryDrawingActive()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

// Drops the answer whether the label still lives. Code that uses members afterwards must call
// Repaint, as OnTimer does, or hold a LifeWatch.
void CQN_Static::Invalidate(int erase)
{
    static_cast<void>(Repaint(erase)); // the host's own call
}

// Marks the window area, then the drawer's picture, then the dialog's composite. The order
// matters: the later steps may paint at once, and they must find the drawer already stale or the
// old picture would be shown again.
CQNGoesOn CQN_Static::Repaint(int erase)
{
    // Freezing holds back only this request to Windows. The drawer is marked stale below all the
    // same, so the first paint after the freeze shows what changed meanwhile.
    if ((State.Get() & QNSTATE_FROZEN) == 0 && CanBeSeen())
        ::InvalidateRect(m_hWnd, nullptr, erase);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    const bool updateNow = (Flags.Get() & QNS_UPDATE_WINDOW) != 0;
    // The dialog's drawing manager and, with QNS_UPDATE_WINDOW, the paint at once run the drawing
    // callbacks, which may be the host's.
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive())
    {
        // In a composed dialog the parent shows the pixels, so it is the parent's window that gets
        // updated, and only if the callbacks left the label alive.
        InvalidateMemoryRC(true);
        if (updateNow && watch.GoesOn() && GetParentHwnd())
            ::UpdateWindow(GetParentHwnd());
    }
    else if (updateNow && m_hWnd)
        ::UpdateWindow(m_hWnd);
    return watch.GoesOn();
}

// Translates the Windows message into the label's own state bit, which picks the colours and font
// through the drawing.
void CQN_Static::OnEnable(BOOL bEnable)
{
    if (EnabledChanged(bEnable))
        SetDisabled(!bEnable);
}

LRESULT CQN_Static::OnSetIcon(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!m_pDrawer)
        return 0;
    m_pDrawer->Icon = reinterpret_cast<HICON>(wParam);
    return static_cast<LRESULT>(wParam);
}

// Tries three sources in turn: the font the drawer holds, a font made from the normal description,
// and the default window procedure. Each handle is checked before it is answered.
LRESULT CQN_Static::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_pDrawer)
    {
        const SmartPointer<CFont> drawn = m_pDrawer->Font.Get();
        if (drawn && drawn->GetSafeHandle())
            return reinterpret_cast<LRESULT>(drawn->GetSafeHandle());
        const SmartPointer<LOGFONTA> normal = m_pDrawer->DefaultFont.Get();
        if (normal)
        {
            // Kept in a member, because the handle is used by the sender after this method has
            // returned; a local font would be deleted by then.
            const SmartPointer<CFont>& made = m_fallbackFont.Get(*normal, 0);
            if (made && made->GetSafeHandle())
                return reinterpret_cast<LRESULT>(made->GetSafeHandle());
        }
    }
    return Default();
}

// ---------------------------------------------------------------------------------------------
// Painting

void CQN_Static::OnControlInitialized()
{
    // The base class finishes first; then the memory context gets its size before the label joins
    // the dialog's drawing and draws for the first time.
    CQN_SimpleControl::OnControlInitialized();
    m_MemoryRC.Size = Size.Get();
    bool composed = false;
    // This call and AskActivation return whether the label goes on and give their real result
    // through the last argument, so a false return must not be read as "not composed".
    if (!RegisterForMemoryDrawing(HandlerOf(m_hWndParent), composed))
        return;
    if (Flags.Get() & QNS_NO_BACKGRND)
    {
        // Where the label paints nothing its parent shows: through the composite's alpha, or by
        // drawing straight into the paint DC.
        memorydrawing::MemoryDrawingActivationDetails details;
        bool active = false;
        if (!AskActivation(details, active))
            return;
        if (active)
            m_MemoryRC.SetAlphaChannelUsed(true);
        else
            m_MemoryRC.Flags = m_MemoryRC.Flags.Get() | CQNControlRC::ModeVirtualBlitting;
    }
    DrawOnceInitialized(composed);
}

// False means the label or its window went, and the caller must not touch it again. A label
// without a drawer, not yet initialized or without a DC answers true with nothing drawn.
CQNGoesOn CQN_Static::DrawStatic(CDC* dc)
{
    if (!m_pDrawer || !IsInitialized.Get() || !dc)
        return true;
    // A picture drawn for another size no longer fits, so the drawer has to draw it again.
    if (FitMemoryRCToWindow(dc))
        m_pDrawer->InvalidateVisualRepresentation(this);
    // Opened before the parent's background is taken, as that is painted into the DC of this
    // context.
    m_MemoryRC.BeginDrawing(dc);
    // A label without a fill of its own stands on its parent's background, also under a parent that
    // clips its children; a dialog that composes its controls has drawn that already.
    if (ShowsParent() && !IsMemoryDrawingActive() &&
        (!m_pDrawer->getIsVisualRepresentationValid() || !m_MemoryRC.IsBuffered()))
        if (CDC* under = m_MemoryRC.GetDC())
            if (!m_ParentBackground.Paint(*this, *under, m_MemoryRC.GetBufferArea()))
                return false; // the parent's handler destroyed the label
    // The drawer's callbacks reach the host, which may delete the label (its drawer and context with
    // it) or destroy its window.
    const LifeWatch watch(*this);
    if (State.Get() & QNSTATE_ENABLED)
        m_pDrawer->DrawStandard(&m_MemoryRC, this);
    else
        m_pDrawer->DrawDisabled(&m_MemoryRC, this);
    // Asks for the object and not for the window: if only the window went, the context still
    // exists and the drawing begun above has to be ended.
    if (!watch.ObjectLives())
        return false;
    m_MemoryRC.EndDrawing();
    return watch.GoesOn();
}

// Draws into the label's own context with a client DC as the reference; the context passed in is
// not used. The client rectangle is read again first because the scrolling and the copying work
// with m_rcClient.
void CQN_Static::DrawToMemoryRC(IQNMemoryRC* /*rc*/)
{
    if (!m_hWnd)
        return;
    GetClientRect(&m_rcClient);
    CClientDC dc(this);
    static_cast<void>(DrawStatic(&dc));
}

// Common to WM_PAINT and WM_PRINTCLIENT. A composed label is normally shown by its parent. A
// parent with WS_CLIPCHILDREN cannot paint inside its children, so there the label copies its
// piece of the composite itself.
void CQN_Static::PaintTo(CDC* dc)
{
    if (IsMemoryDrawingActive())
    {
        const HWND parent = GetParentHwnd();
        if (parent && ::IsWindow(parent) && (::GetWindowLongA(parent, GWL_STYLE) & WS_CLIPCHILDREN))
            CopyFromCompositeMemoryRC(dc);
        return;
    }
    // A paint the label did not ask for (its drawing is still valid): its parent painted over it or
    // it was uncovered, and what shows through is taken again.
    if (m_pDrawer && m_pDrawer->getIsVisualRepresentationValid() && ShowsParent())
    {
        // Both steps are needed: forgetting the old background makes it be fetched again, and
        // DrawStatic fetches it for a buffered label only when the drawer's picture is not valid.
        m_ParentBackground.Forget();
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    // The copy uses members, so it depends on the label having survived its callbacks.
    if (DrawStatic(dc))
        m_MemoryRC.Blt(dc, &m_rcClient, IQNMemoryRC::BltCopy);
}

bool CQN_Static::ShowsParent()
{
    // No background, or a picture that leaves its key colour out.
    const unsigned int flags = Flags.Get();
    // One of the first two flags must be set and neither fill flag: QNS_NO_BACKGRND together with
    // QNS_USER_BACKGRND has a fill and does not show the parent.
    return (flags & (QNS_NO_BACKGRND | QNS_TRANSPARENT_BACKGRND)) != 0 &&
           (flags & (QNS_BLACK_BACKGRND | QNS_USER_BACKGRND)) == 0;
}

void CQN_Static::OnPaint()
{
    // The paint DC is created even if PaintTo draws nothing: it validates the update region,
    // without which Windows would send WM_PAINT again and again.
    CPaintDC dc(this);
    PaintTo(&dc);
}

LRESULT CQN_Static::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    // The sender owns the DC; the wrapper from FromHandle is temporary and must not be deleted.
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(dc);
    return 0;
}

void CQN_Static::OnSize(UINT nType, int cx, int cy)
{
    // SizeChanged may run listeners, and a negative answer means that members can no longer be
    // used.
    if (!SizeChanged())
        return;
    if (m_pDrawer)
    {
        m_MemoryRC.Size = Size.Get();
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    // Called after the context and the drawer know about the change, because a text that fitted
    // before may have to scroll now, and the other way round.
    RefreshScrollState();
}

// Passes the drawer's callback on to the label's own listeners, with the label and its control id
// as the sender.
bool CQN_Static::qnsguibBackgroundDraw(CQN_Sender* /*sender*/, IQNMemoryRC* rc)
{
    // A label whose window the host destroyed in an earlier callback of the paint tells nothing more.
    if (rc && m_hWnd)
    {
        CQN_Sender sender(this, static_cast<int>(CtrlID.Get()));
        // A host that deletes the label deletes its drawer: the drawer's own walk ends the paint.
        if (!CQN_StaticListenerAccu::NotifyBackgroundDraw(&sender, rc->GetDC()))
            return false;
    }
    return false;
}

// The animated icon is drawn into the context of the paint in progress, so it reaches the screen
// with the rest of the label.
bool CQN_Static::qnsguibIconDraw(CQN_Sender* /*sender*/, IQNMemoryRC* rc, HICON /*icon*/, const CRect& /*rect*/)
{
    if (rc)
        DrawAnimatedIcon(rc);
    return false;
}

// True tells the drawer that the text is done. That needs both a label that goes on and a listener
// that reported the text as drawn; otherwise the drawer is left to draw it.
bool CQN_Static::qnsguibDrawText(CQN_Sender* /*sender*/, const SDrawTextInfo& info)
{
    if (!m_hWnd)
        return true; // nothing more is drawn for a label whose window went
    CQN_Sender sender(this, static_cast<int>(CtrlID.Get()));
    bool drawn = false;
    return CQN_StaticListenerAccu::NotifyDrawText(&sender, info, drawn) && drawn;
}

// Reads the client area from Windows and not from m_rcClient, then applies the icon offset.
// Without a window the answer is 0 and *rect stays as it was.
int CQN_Static::GetAnimatedIconRect(RECT* rect)
{
    if (!rect || !m_hWnd)
        return 0;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    *rect = ApplyIconOffset(client);
    return 1;
}

int CQN_Static::InvalidateAnimatedIconRect()
{
    if (Visibility.Get() == eVisible)
    {
        // The icon's listeners may be the host's.
        const LifeWatch watch(*this);
        // The base class goes first, and the whole label is repainted after it only if its
        // listeners left the label in place. A label that is not visible skips both.
        CQNAnimatedIconControl::InvalidateAnimatedIconRect();
        if (watch.GoesOn())
            Invalidate(TRUE);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CQN_Static::KillScrollTimer()
{
    // By the id it was started with: SetTimer's answer differs from it for id 0.
    if (m_bScrollTimerRunning && m_hWnd)
        KillTimer(m_nScrollTimerID);
    // Cleared without a window too: Windows drops a window's timers with it, and a flag left true
    // would keep RefreshScrollState from starting a new one.
    m_bScrollTimerRunning = false;
    m_nScrollTimerID = 0;
}

// Takes effect at the next RefreshScrollState: true starts a new text from the beginning, false
// lets the offset and a running timer carry on across the change.
void CQN_Static::ResetScrollTimer(bool reset)
{
    m_bResetScroll = reset;
}

void CQN_Static::RefreshScrollState()
{
    // Decides whether the text scrolls: it must be allowed by the flag, not be empty, and be wider
    // than the client area. A text that scrolls gets the timer, and its ticks do the repainting;
    // the other cases end the timer and repaint at once.
    if (!m_hWnd)
        return;
    const int clientWidth = m_rcClient.Width();
    if ((Flags.Get() & QNS_SCROLL_STRING) == 0 || m_strInternText.IsEmpty() || clientWidth <= 2)
    {
        KillScrollTimer(); // nothing scrolls any more
        Invalidate(FALSE);
        return;
    }
    if (m_bResetScroll)
        KillScrollTimer();
    // 0 stands for "fits" until the measuring below finds a wider text.
    m_nScrollWidth = 0;
    if (m_pDrawer && m_bResetScroll)
        m_pDrawer->ScrollOffset = 0;
    {
        // Measured in the font of the present state, since the states can have different fonts.
        // The block gives the DC back before Invalidate runs, which may call the host.
        const SmartPointer<CFont> font = m_pDrawer ? m_pDrawer->FontForState(State.Get()) : SmartPointer<CFont>();
        if (!font)
            return;
        CClientDC dc(this);
        CSelectObject selected(dc.GetSafeHdc(), font->GetSafeHandle());
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), m_strInternText, m_strInternText.GetLength(), &extent);
        // In a client area 100 wide a text of 100 fits and one of 101 scrolls.
        if (clientWidth < extent.cx)
            m_nScrollWidth = extent.cx;
        else
        {
            KillScrollTimer();
            if (m_pDrawer)
                m_pDrawer->ScrollOffset = 0;
        }
    }
    if (m_nScrollWidth == 0)
    {
        Invalidate(FALSE);
        return;
    }
    // Counting starts now, so the time before this call is not added by the first tick.
    m_dwLastTick = qngui::controls::detail::ControlClockNow();
    if (!m_bScrollTimerRunning)
    {
        // The id is remembered with the timer, so KillScrollTimer ends the right one even if the
        // control id changes meanwhile.
        m_nScrollTimerID = CtrlID.Get();
        m_bScrollTimerRunning = SetTimer(m_nScrollTimerID, ScrollInterval, nullptr) != 0;
    }
}

// Adds up the time between ticks and, once the pause is over, moves the text by one pixel per
// tick, however long the tick took.
void CQN_Static::OnTimer(UINT_PTR nIDEvent)
{
    const UINT_PTR scrollTimerID = m_bScrollTimerRunning ? m_nScrollTimerID : UINT_PTR(CtrlID.Get());
    if ((Flags.Get() & QNS_SCROLL_STRING) && nIDEvent == scrollTimerID)
    {
        const DWORD now = qngui::controls::detail::ControlClockNow();
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFB to 5 it is 10.
        m_nScrollTime += static_cast<int>(now - m_dwLastTick);
        m_dwLastTick = now;
        // Counted from 0 with ticks of exactly 30 ms, the 67th brings 2010 and is the first to
        // move the text.
        if (m_nScrollTime > ScrollPause && m_pDrawer)
        {
            const long offset = m_pDrawer->ScrollOffset.Get() + 1;
            m_pDrawer->ScrollOffset = offset;
            // After a negative answer neither the members nor the base class's OnTimer may be
            // used.
            if (!Repaint(FALSE))
                return;
            // A text 150 wide in a client area 100 wide runs from 0 to 150, where it has left on
            // the left side, and goes on from -100.
            if (offset >= m_nScrollWidth)
            {
                // The text enters again from the right edge, without a pause.
                m_pDrawer->ScrollOffset = m_rcClient.left - m_rcClient.right;
                // Put back to the limit and not to 0: the next tick's 30 ms exceed it again. This
                // also keeps the sum from growing from pass to pass.
                m_nScrollTime = ScrollPause;
            }
        }
    }
    // The base class gets each tick, the scroll timer's included, as it may have timers of its
    // own.
    CQN_SimpleControl::OnTimer(nIDEvent);
}

// Uses a run of the wide letter 'w' as the measure and hands MatchingCharacters a function that
// gives the width of its first length characters. The run has no terminator, so length must stay
// within the array. Without a DC each width is 0.
long CQN_Static::GetMatchingCharacters(CDC* dc)
{
    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    const int clientWidth = m_rcClient.Width();
    char run[qngui::statics::detail::kStaticMaxTextLength];
    std::memset(run, 'w', sizeof(run));
    return qngui::statics::detail::MatchingCharacters(clientWidth, [&](int length) {
        SIZE extent = {0, 0};
        if (hdc)
            ::GetTextExtentPoint32A(hdc, run, length, &extent);
        return static_cast<int>(extent.cx);
    });
}

// The timer is ended while the window handle is still there, and the dialog is left before the
// label loses its window.
void CQN_Static::OnDestroy()
{
    KillScrollTimer();
    DeInitCaptionStatic();
    Default();
}

// ---------------------------------------------------------------------------------------------
// Caption of a skinned dialog

bool CQN_Static::InitCaptionStatic()
{
    // True means that the label is a caption with a window, not that it was registered: it also
    // comes back when the parent is no skinned dialog or a listener ended the label.
    if ((Flags.Get() & QNS_CAPTIONSTATIC) == 0 || !m_hWnd)
        return false;
    const HWND parent = GetParentHwnd();
    if (parent && ::IsWindow(parent))
    {
        CString title;
        CWnd::FromHandle(parent)->GetWindowText(title);
        // Each of the three steps can run the host's code, and the first negative answer ends the
        // method before the label is registered anywhere.
        if (!ChangeText(title) || !SetStateBits(QNSTATE_ACTIVE, true) || !Repaint(TRUE))
            return true;
        // Only the permanent map gives the program's own dialog object; a temporary wrapper would
        // fail the cast. Under another kind of parent the title is taken once and not followed.
        auto* dialog = dynamic_cast<CQN_BeautyDialogDesignerListenerAccu*>(CWnd::FromHandlePermanent(parent));
        if (dialog)
        {
            dialog->registerListener(static_cast<CQN_BeautyDialogDesignerListener*>(this),
                                     CQN_BeautyDialogDesignerListenerAccu::MaskSetText |
                                         CQN_BeautyDialogDesignerListenerAccu::MaskActivate);
            // The handle is kept and not the pointer, so that leaving can look the dialog up
            // again.
            m_hWndCaptionDialog = parent;
        }
    }
    return true;
}

// Unregisters from the dialog it registered with, also when the flag or the parent changed since:
// the dialog must not keep a listener that goes away.
bool CQN_Static::DeInitCaptionStatic()
{
    if (m_hWndCaptionDialog)
    {
        // A dialog that is no longer in MFC's permanent map gives null here, where a stored
        // pointer would dangle.
        auto* dialog =
            dynamic_cast<CQN_BeautyDialogDesignerListenerAccu*>(CWnd::FromHandlePermanent(m_hWndCaptionDialog));
        if (dialog)
            dialog->unregisterListener(static_cast<CQN_BeautyDialogDesignerListener*>(this));
        // Cleared so that the second call, from the destructor after OnDestroy, has nothing left
        // to do.
        m_hWndCaptionDialog = nullptr;
    }
    return (Flags.Get() & QNS_CAPTIONSTATIC) != 0;
}

// Reads the title from the dialog itself. The scroll state is worked out again because the new
// title may be wider than the label.
void CQN_Static::qnbddSetText(CQN_Sender* /*sender*/, CWnd* dialog)
{
    if ((Flags.Get() & QNS_CAPTIONSTATIC) == 0 || !m_hWnd || !dialog || !dialog->GetSafeHwnd())
        return;
    CString title;
    dialog->GetWindowText(title);
    if (ChangeText(title))
        RefreshScrollState();
}

void CQN_Static::qnbddActivate(CQN_Sender* /*sender*/, CWnd* /*dialog*/, UINT state, CWnd* /*other*/,
                               BOOL /*minimized*/)
{
    if ((Flags.Get() & QNS_CAPTIONSTATIC) == 0)
        return;
    // WA_INACTIVE is the remaining state and shows the caption as inactive.
    SetActive(state == WA_ACTIVE || state == WA_CLICKACTIVE);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CQN_Static::SendMouseAction(int action, UINT flags, const CPoint& point, int button)
{
    // The point is given in the label's own coordinates; DoMouseAction works from ptComposite
    // instead.
    memorydrawing::MouseActionArgs args;
    args.nAction = action;
    args.ptControl = point;
    args.nKeyFlags = flags;
    args.nButton = button;
    HandleMouseAction(args);
}

void CQN_Static::OnMouseMove(UINT nFlags, CPoint point)
{
    CQN_SimpleControl::OnMouseMove(nFlags, point);
    // One of the two ways is taken, never both: a composed label hands the move to
    // HandleMouseAction, another tells its listeners directly.
    if (IsMemoryDrawingActive())
        SendMouseAction(memorydrawing::MouseActionMove, nFlags, point, 0);
    else
        InternMouseMove(nFlags, point);
}

void CQN_Static::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsMemoryDrawingActive())
    {
        // Button 1 is the left one, the number DoMouseAction checks for.
        SendMouseAction(memorydrawing::MouseActionButtonDown, nFlags, point, 1);
        return;
    }
    // The press message to the parent and the class's own STN_CLICKED may delete the label.
    const LifeWatch watch(*this);
    CQN_SimpleControl::OnLButtonDown(nFlags, point);
    if (watch.GoesOn())
        InternLBtnDown(nFlags, point);
}

void CQN_Static::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsMemoryDrawingActive())
    {
        SendMouseAction(memorydrawing::MouseActionButtonUp, nFlags, point, 1);
        return;
    }
    // Taken before Default, as the handling of the message there may end the label.
    const LifeWatch watch(*this);
    Default();
    if (watch.GoesOn())
        InternLBtnUp(nFlags, point);
}

void CQN_Static::InternMouseMove(UINT /*flags*/, const CPoint& point)
{
    // Tooltips come before the frozen test, so they work on a frozen label too, while its
    // listeners hear no moves.
    if (g_bTooltipsEnabled)
        HandleQNGUITooltipProcessing(point);
    if (State.Get() & QNSTATE_FROZEN)
        return;
    // Listeners get a pointer to this copy, so a change they make does not reach the caller's
    // point.
    CPoint at = point;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(CQN_StaticListenerAccu::NotifyMouseMove(&sender, &at));
}

// A press is told also while the label is frozen, unlike a move; the same goes for the release
// below.
void CQN_Static::InternLBtnDown(UINT flags, const CPoint& point)
{
    CPoint at = point;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(CQN_StaticListenerAccu::NotifyLButtonDown(&sender, flags, &at));
}

void CQN_Static::InternLBtnUp(UINT flags, const CPoint& point)
{
    CPoint at = point;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(CQN_StaticListenerAccu::NotifyLButtonUp(&sender, flags, &at));
}

// The way back for composed labels: the action ends in the same three methods that the window
// messages use. Presses and releases of buttons other than 1 are ignored.
void CQN_Static::DoMouseAction(const memorydrawing::MouseActionArgs& args, bool /*routed*/)
{
    const CQNPoint<int> at = Position.Get();
    // With the label at (20, 10), the composite's point (25, 14) becomes (5, 4) in the label.
    const CPoint point(args.ptComposite.x - at.x, args.ptComposite.y - at.y);
    switch (args.nAction)
    {
    case memorydrawing::MouseActionMove:
        InternMouseMove(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonDown:
        if (args.nButton == 1)
            InternLBtnDown(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonUp:
        if (args.nButton == 1)
            InternLBtnUp(args.nKeyFlags, point);
        break;
    default:
        break;
    }
}
