// The fader's set-up, value model, appearance, painting and notification; its input is in
// QN_FaderInput.cpp, its creation from a record in QN_FaderCreation.cpp.
#include <windows.h>

#include <afxwin.h>

#include <commctrl.h>

#include "QN_Fader.h"

#include "QN_DIB.h"
#include "QN_Sender.h"
#include "detail/FaderGeometry.h"

using namespace qngui::controls::detail;

// The runtime class names CQN_SimpleControl as its base, while the message map below chains
// through CQNMemoryRCDrawer, so messages not listed there go to the memory-drawing base first.
IMPLEMENT_DYNAMIC(CQN_Fader, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_Fader, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_Fader::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(QNWM_MOUSEWHEEL_REFLECT, &CQN_Fader::OnMouseWheelReflect)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CAPTURECHANGED()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(TBM_GETPOS, &CQN_Fader::OnTBMGetPos)
    ON_MESSAGE(TBM_GETRANGEMIN, &CQN_Fader::OnTBMGetRangeMin)
    ON_MESSAGE(TBM_GETRANGEMAX, &CQN_Fader::OnTBMGetRangeMax)
    ON_MESSAGE(TBM_SETPOS, &CQN_Fader::OnTBMSetPos)
    ON_MESSAGE(TBM_SETRANGE, &CQN_Fader::OnTBMSetRange)
    ON_MESSAGE(TBM_SETPAGESIZE, &CQN_Fader::OnTBMSetPageSize)
    ON_MESSAGE(TBM_GETPAGESIZE, &CQN_Fader::OnTBMGetPageSize)
END_MESSAGE_MAP()

CQN_Fader::CQN_Fader()
    : Value(&m_pFaderOwner, &CQN_Fader::getValue, &CQN_Fader::setValue),
      DefaultValue(&m_pFaderOwner, &CQN_Fader::getDefaultValue, &CQN_Fader::setDefaultValue),
      Minimum(&m_pFaderOwner, &CQN_Fader::getMinimum, &CQN_Fader::setMinimum),
      Maximum(&m_pFaderOwner, &CQN_Fader::getMaximum, &CQN_Fader::setMaximum),
      ZemberFaderState(&m_pFaderOwner, &CQN_Fader::getZemberFaderState), m_lValue(0), m_lMaximum(0), m_lMinimum(0),
      m_lDefaultValue(0), m_lLastValue(0), m_nPageSize(10), m_pFaderOwner(nullptr), m_bMagnet(0), m_nFlashTime(200),
      m_lInertTarget(0), m_bInertGlide(false), m_ptLastDrag(0, 0), m_dDragPosition(0), m_ptDragStart(0, 0),
      m_rcDragStartThumb(0, 0, 0, 0), m_nZoomZone(0), m_rcThumbAreas(0, 10, 0, 10), m_lMagnetGrid(0), m_lMagnetSnap(0),
      m_nQuantMode(0), m_fQuantFactor(1.f), m_hWndInitParent(nullptr), m_bInitParentGiven(false)
{
    // The properties above were given the address of this pointer, not its value, so they could be
    // built while it was still null. It has to be set before one of them is used.
    m_pFaderOwner = this;
    CQN_FaderListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CreateDrawer();
    static_cast<void>(SetFaderFlags(QNF_HORIZONTAL, 0)); // nobody listens to a fader being made
}

CQN_Fader::~CQN_Fader()
{
    // Runs in the destructor body, while the listener lists in the base classes still exist;
    // ReleaseDrawer has to take the drawer out of them.
    ReleaseDrawer();
    // A host may hold the state longer; its overlay must not call a fader that is gone.
    ReleaseSpringState();
    m_pFaderOwner = nullptr;
}

void CQN_Fader::CreateDrawer()
{
    // A second call replaces the drawer, so the old one leaves both listener lists first.
    ReleaseDrawer();
    m_pDrawer = std::make_unique<CQN_FaderGUIBase>();
    m_pDrawer->AttachFader(this);
    // The two objects listen to each other: the drawer hears the fader's property changes, the
    // fader hears the drawer's events. ReleaseDrawer must undo both registrations.
    CQNPropertyChangedListenerAccu::registerListener(m_pDrawer.get(), 0);
    m_pDrawer->CQN_FaderGUIBaseListenerAccu::registerListener(static_cast<CQN_FaderGUIBaseListener*>(this), 0);
}

void CQN_Fader::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    // Both lists were given plain pointers, so both entries go before the drawer is deleted.
    CQNPropertyChangedListenerAccu::unregisterListener(m_pDrawer.get());
    m_pDrawer->CQN_FaderGUIBaseListenerAccu::unregisterListener(static_cast<CQN_FaderGUIBaseListener*>(this));
    m_pDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Set-up

void CQN_Fader::Init(int id, long maximum, long defaultValue, long value, CWnd* parent, DWORD flags,
                     DWORD extendedFlags, int initialized)
{
    // The state's, the values' and the size's listeners may be the host's: the set-up stops where they
    // took the fader away.
    const LifeWatch watch(*this);
    setCtrlID(static_cast<unsigned int>(id));
    m_hWndParent = parent ? parent->GetSafeHwnd() : nullptr;
    SetInitParent(parent);
    if (!SetStateBits(QNFSTATE_THUMBSHOWN, true) || !SetFaderFlags(flags, extendedFlags))
        return;
    m_lLastValue = value;
    // The lower limit starts at 0 here; a host that needs another one calls SetRange afterwards.
    setMinimum(0);
    if (!watch.GoesOn())
        return;
    setMaximum(maximum);
    // The value is stored as given, since setValue does not clamp; the caller passes one that fits
    // 0 to maximum.
    if (!watch.GoesOn() || !StoreFaderValue(value))
        return;
    setDefaultValue(defaultValue);
    if (!watch.GoesOn())
        return;
    m_nPageSize = 10;
    if (m_pDrawer)
        m_pDrawer->MinThumbSize = 25;
    if (m_hWnd && (flags & QNF_SMALLCONTROL) != 0)
    {
        // A small control keeps its width and becomes 10 pixels high. The width comes from the
        // restored placement: left 20 and right 220 give a size of 200 by 10.
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(m_hWnd, &placement))
        {
            const RECT& normal = placement.rcNormalPosition;
            Size = CQNSize<int>(normal.right - normal.left, 10);
            if (!watch.GoesOn())
                return;
        }
    }
    // The inertia timer needs a window, so a call made before the window exists starts none.
    // Calling again without the flag stops a timer that an earlier call started.
    if (m_hWnd)
    {
        if ((flags & QNF_INERT_FADER) != 0)
            SetTimer(TimerIdInertia, InertiaInterval, nullptr);
        else
            KillTimer(TimerIdInertia);
    }
    // The overloads with pictures pass 0 here and call OnControlInitialized themselves, so that
    // the first drawing comes after their pictures are set.
    if (initialized)
        OnControlInitialized();
}

void CQN_Fader::SetInitParent(CWnd* parent)
{
    // Whether a parent was given is kept apart from its handle, which is null for a parent without
    // a window. DoNotify tests the flag before it tells anyone, and the handle before it sends a
    // message.
    m_bInitParentGiven = parent != nullptr;
    m_hWndInitParent = parent ? parent->GetSafeHwnd() : nullptr;
}

void CQN_Fader::Init(int id, long maximum, long defaultValue, long value, CWnd* parent, int thumbId, int thumbDefaultId,
                     int backgroundId, DWORD flags, int flashThumbId, int disabledThumbId, DWORD extendedFlags,
                     int initialized)
{
    const LifeWatch watch(*this);
    Init(id, maximum, defaultValue, value, parent, flags, extendedFlags, 0);
    if (!watch.GoesOn())
        return;
    // Id 0 means no background and goes straight on to the thumbs; a background that could not be
    // set leaves the thumbs unset too.
    if (backgroundId == 0 || SetDIB(0, backgroundId))
    {
        // Pairs of picture index and resource id: 2 is the normal thumb, 3 the one for the default
        // position, 4 the flashing and 5 the disabled one. An id of 0 leaves its picture as it
        // was.
        const int thumbs[][2] = {{2, thumbId}, {3, thumbDefaultId}, {4, flashThumbId}, {5, disabledThumbId}};
        for (const auto& thumb : thumbs)
            if (thumb[1] != 0)
                SetDIB(thumb[0], thumb[1]);
    }
    if (initialized)
        OnControlInitialized();
}

void CQN_Fader::Init(int id, long maximum, long defaultValue, long value, CWnd* parent, CQN_DIB* background,
                     CQN_DIB* thumbs, DWORD flags, CRect backgroundPlacement, CSize thumbSize, DWORD extendedFlags,
                     int initialized)
{
    const LifeWatch watch(*this);
    Init(id, maximum, defaultValue, value, parent, flags, extendedFlags, 0);
    if (!watch.GoesOn())
        return;
    if (SetDIB(0, background, &backgroundPlacement))
    {
        // The thumbs lie in their own sheet, starting at the corner of the background's placement,
        // side by side for a horizontal fader and below each other otherwise. With the corner at
        // (10, 0), a thumb of 20 by 30 and a horizontal fader, pictures 2, 3 and 4 are cut at x =
        // 10, 30 and 50. With either of the two single-thumb flags only picture 2 is cut.
        const CPoint corner = backgroundPlacement.TopLeft();
        const bool single = (flags & (QNF_GADGETFADER | QNF_SMART_CONTROL)) != 0;
        const CSize step = (flags & QNF_HORIZONTAL) != 0 ? CSize(thumbSize.cx, 0) : CSize(0, thumbSize.cy);
        for (int i = 0; i < (single ? 1 : 3); ++i)
        {
            CRect cut(corner + CSize(step.cx * i, step.cy * i), thumbSize);
            SetDIB(2 + i, thumbs, &cut);
        }
    }
    if (initialized)
        OnControlInitialized();
}

void CQN_Fader::PreInitGenericOptions(tagsQNGUIGenericOptions* options, unsigned part)
{
    if (!options || !m_pDrawer || part > 2)
        return;
    // The drawer gets a copy of the record, so the caller may change or delete its own afterwards.
    // Part 0 is the background, 1 the thumb and 2 the indicator.
    const SmartPointer<tagsQNGUIGenericOptions> copy(new tagsQNGUIGenericOptions(*options));
    if (part == 0)
        m_pDrawer->BackgroundOptions = copy;
    else if (part == 1)
        m_pDrawer->ThumbOptions = copy;
    else
        m_pDrawer->IndicatorOptions = copy;
}

void CQN_Fader::PreInitGenericOptions(const CRect& border, unsigned type)
{
    if (!m_pDrawer)
        return;
    // Starts from the background's present options, or from defaults when there are none, so that
    // fields other than the borders and a non-zero type carry over. The change is made on a local
    // record and handed over as a new copy.
    const SmartPointer<tagsQNGUIGenericOptions> current = m_pDrawer->BackgroundOptions.Get();
    tagsQNGUIGenericOptions options = current ? *current : tagsQNGUIGenericOptions();
    if (type != 0)
        options.type = static_cast<unsigned short>(type);
    options.borders = border;
    PreInitGenericOptions(&options, 0);
}

CQNGoesOn CQN_Fader::SetFaderFlags(DWORD flags, DWORD extendedFlags)
{
    // Replaces both flag words whole, so bits missing from the arguments are lost; SetFaderFlag
    // changes single bits. The answer tells whether the fader outlived the state change.
    Flags = flags;
    ExtendedFlags = extendedFlags;
    return SetStateBits(QNFSTATE_CLEARED, false);
}

DWORD CQN_Fader::SetFaderFlag(DWORD flag, bool remove)
{
    // The answer is what the bits were before the change: with flags 0x5, removing 0x4 stores 0x1
    // and returns 0x4.
    const DWORD flags = Flags.Get();
    Flags = remove ? (flags & ~flag) : (flags | flag);
    return flags & flag;
}

void CQN_Fader::EnableUserInput(int enable, int redraw)
{
    const bool wasDisabled = HasFlag(QNF_DISABLE_USERINPUT);
    // The flag means disabled, so enabling removes it; that is why enable is passed on as the
    // remove argument.
    SetFaderFlag(QNF_DISABLE_USERINPUT, enable != 0);
    // Enabling a fader that was already enabled is the one case in which a wanted redraw is
    // skipped.
    if (redraw && (wasDisabled || enable == 0))
        Invalidate(1);
}

void CQN_Fader::EnableThumbDraw(int enable)
{
    // Asks for no redraw here, so that the single repaint follows the change of the thumb's state.
    EnableUserInput(enable, 0);
    if (SetStateBits(QNFSTATE_THUMBSHOWN, enable != 0))
        Invalidate(1);
}

bool CQN_Fader::HideThumb(bool hide)
{
    const bool wasHidden = (State.Get() & QNFSTATE_THUMBSHOWN) == 0;
    // The host's own call: nothing of the fader follows the state's listeners here.
    static_cast<void>(SetStateBits(QNFSTATE_THUMBSHOWN, !hide));
    return wasHidden;
}

// ---------------------------------------------------------------------------------------------
// Value and range

long CQN_Fader::getValue()
{
    return m_lValue;
}

void CQN_Fader::setValue(long value)
{
    // Stored before the listeners run, so that they read the new value through getValue. There is
    // no clamp and no test for an equal value: range checks are the callers' part, and setting the
    // same value notifies again.
    m_lValue = value;
    if (HasFlag(QNF_ZEMBER_FADER) && m_spZemberState)
        m_spZemberState->value = value;
    CQN_Sender sender(static_cast<CWnd*>(this), static_cast<int>(getCtrlID()));
    // A listener may delete the fader, so nothing of it is touched unless the notifier says it
    // goes on.
    if (!NotifyPropertyChanged(&sender, QNPROPERTY_VALUE))
        return;
    Invalidate(1);
}

long CQN_Fader::getDefaultValue()
{
    return m_lDefaultValue;
}

void CQN_Fader::setDefaultValue(long value)
{
    m_lDefaultValue = value;
    CQN_Sender sender(static_cast<CWnd*>(this), static_cast<int>(getCtrlID()));
    // The answer can be dropped because nothing of the fader is used after the walk. Callers that
    // continue, such as Init and ChangeRange, hold a LifeWatch of their own.
    static_cast<void>(NotifyPropertyChanged(&sender, QNPROPERTY_DEFAULTVALUE));
}

long CQN_Fader::getMinimum()
{
    return m_lMinimum;
}

void CQN_Fader::setMinimum(long value)
{
    m_lMinimum = value;
    CQN_Sender sender(static_cast<CWnd*>(this), static_cast<int>(getCtrlID()));
    static_cast<void>(NotifyPropertyChanged(&sender, QNPROPERTY_MINIMUM));
}

long CQN_Fader::getMaximum()
{
    return m_lMaximum;
}

void CQN_Fader::setMaximum(long value)
{
    m_lMaximum = value;
    CQN_Sender sender(static_cast<CWnd*>(this), static_cast<int>(getCtrlID()));
    static_cast<void>(NotifyPropertyChanged(&sender, QNPROPERTY_MAXIMUM));
}

SmartPointer<zemberFaderState> CQN_Fader::getZemberFaderState()
{
    return m_spZemberState;
}

void CQN_Fader::SetFaderValue(long value)
{
    Value = value;
}

CQNGoesOn CQN_Fader::StoreFaderValue(long value)
{
    // The assignment to the Value property returns nothing, so the watch is what tells the caller
    // whether the fader survived the value's listeners.
    const LifeWatch watch(*this);
    SetFaderValue(value);
    return watch.GoesOn();
}

void CQN_Fader::SetThumbPos(long pos, int notify, int force)
{
    // While the user drags, a position from outside is dropped unless force is set, so that the
    // thumb does not jump away from the mouse.
    if ((IsUserDragging() && !force) || !m_pDrawer)
        return;
    const long value = FaderClampInto(pos, getMinimum(), getMaximum());
    // Compared after the clamp: in a range of 0 to 100 with the value at 100, a pos of 130 changes
    // nothing and notifies nobody.
    if (value == getValue())
        return;
    if (!StoreFaderValue(value))
        return;
    if (m_hWnd)
        Invalidate(1);
    if (notify)
        static_cast<void>(DoNotify(SB_THUMBPOSITION));
}

void CQN_Fader::SetFader(long pos, int respectDrag, int notify)
{
    // The argument has the opposite sense of force: with respectDrag 0 the thumb moves even during
    // a drag.
    SetThumbPos(pos, notify, respectDrag ? 0 : 1);
}

long CQN_Fader::GetThumbPos()
{
    // Quantising happens on reading only; the stored value keeps its full resolution. DoNotify and
    // TBM_GETPOS report this quantised position, while SetThumbPos compares with the stored value.
    if (m_nQuantMode == 1)
        return FaderQuantisedValue(getValue(), getMinimum(), getMaximum(), m_fQuantFactor);
    return getValue();
}

void CQN_Fader::SetQuantFactor(float factor, unsigned short mode)
{
    m_fQuantFactor = factor;
    m_nQuantMode = mode;
}

void CQN_Fader::SetRange(int minimum, int maximum, int defaultValue)
{
    static_cast<void>(ChangeRange(minimum, maximum, defaultValue)); // the host's own call
}

CQNGoesOn CQN_Fader::ChangeRange(int minimum, int maximum, int defaultValue)
{
    // Each value's listeners may be the host's.
    const LifeWatch watch(*this);
    setMinimum(minimum);
    if (!watch.GoesOn())
        return false;
    setMaximum(maximum);
    if (!watch.GoesOn())
        return false;
    // The default is cut to the new limits and set last, when both are in place: a default of 70
    // becomes 50 in a range of 0 to 50.
    setDefaultValue(defaultValue < minimum ? minimum : defaultValue > maximum ? maximum : defaultValue);
    if (!watch.GoesOn())
        return false;
    // The spring's value per pixel depends on the range, so it is worked out again once both
    // limits are stored.
    if (HasFlag(QNF_ZEMBER_FADER) && m_spZemberState)
        UpdateSpringValuePerPixel();
    Invalidate(0);
    return true;
}

void CQN_Fader::SetRange(int minimum, int maximum, int defaultValue, int lastValue)
{
    if (!ChangeRange(minimum, maximum, defaultValue))
        return;
    // Clamped to the limits as read back, not to the arguments, because a listener may have
    // changed them during ChangeRange.
    m_lLastValue = FaderClampInto(lastValue, getMinimum(), getMaximum());
}

bool CQN_Fader::SetRange(int minimum, int maximum)
{
    // An empty range such as 5 to 5 is refused like a reversed one. The current default is carried
    // over, and ChangeRange cuts it to the new limits.
    if (minimum >= maximum)
        return false;
    SetRange(minimum, maximum, static_cast<int>(getDefaultValue()));
    return true;
}

bool CQN_Fader::SetDefaultPos(long value)
{
    // A value outside the range is refused, not clamped. Setting the present default again answers
    // true without notifying or repainting.
    if (value < getMinimum() || value > getMaximum())
        return false;
    if (value != getDefaultValue())
    {
        const LifeWatch watch(*this);
        setDefaultValue(value); // its listeners may be the host's
        if (!watch.GoesOn())
            return false; // the fader, or its window, went with the value
        Invalidate(1);
    }
    return true;
}

int CQN_Fader::SetPageSize(int size)
{
    const int previous = m_nPageSize;
    m_nPageSize = size;
    return previous;
}

bool CQN_Fader::IsUserDragging()
{
    return (State.Get() & QNFSTATE_DRAGGING) != 0;
}

void CQN_Fader::InitMagnet(long grid, long snap)
{
    // The snap divides by the grid: none means no magnet.
    m_bMagnet = grid > 0 ? 1 : 0;
    m_lMagnetGrid = grid;
    m_lMagnetSnap = snap;
}

void CQN_Fader::FlashThumb(int on)
{
    if (on)
    {
        // Switching on starts only the timer. Switching off also clears the flash state, so that
        // the thumb is not left in its flashing look.
        if (m_hWnd)
            SetTimer(TimerIdFlash, static_cast<UINT>(m_nFlashTime), nullptr);
        return;
    }
    if (m_hWnd)
        KillTimer(TimerIdFlash);
    if (SetStateBits(QNFSTATE_FLASH, false))
        Invalidate(1);
}

void CQN_Fader::SetFlashTime(int milliseconds)
{
    // Read when FlashThumb starts the timer; one that is already running keeps its interval.
    m_nFlashTime = milliseconds;
}

// ---------------------------------------------------------------------------------------------
// Appearance

int CQN_Fader::SetDIB(int index, CQN_DIB* dib, CRect* placement)
{
    if (!m_pDrawer || index < 0 || index > 7)
        return 0;
    const int answer = m_pDrawer->SetBitmap(index, dib, placement, this);
    // With this flag the fader takes the size of its background. The picture is looked up first
    // because the size is read from it.
    if (answer && index == 0 && HasFlag(QNF_BACKBITMAPSIZE))
        if (m_pDrawer->GetPicture(0))
            TakeBackgroundSize();
    return answer;
}

int CQN_Fader::SetDrawnBackground(const std::function<bool(CQN_DIB& target, const CRect& part)>& draw)
{
    // Nothing of the fader is read after the owner's drawing, which may have deleted it.
    bool made = false;
    // The flag is a local variable, so it can be read even when the fader is gone. The result is 1
    // only if the drawer's call goes on and a background was made.
    return m_pDrawer && m_pDrawer->SetDrawnBackground(draw, this, made) && made ? 1 : 0;
}

int CQN_Fader::SetDIB(int index, int resourceId)
{
    if (!m_pDrawer || index < 0 || index > 7)
        return 0;
    const int answer = m_pDrawer->SetBitmapFromResource(index, resourceId, this);
    if (answer && index == 0 && HasFlag(QNF_BACKBITMAPSIZE))
        if (m_pDrawer->GetPicture(0))
            TakeBackgroundSize();
    return answer;
}

void CQN_Fader::TakeBackgroundSize()
{
    const CSize whole = m_pDrawer->GetPictureExtent(0);
    Size = CQNSize<int>(whole.cx, whole.cy);
}

CQN_DIB* CQN_Fader::GetDIB(int index, CRect* /*unused*/)
{
    return m_pDrawer ? m_pDrawer->GetPicture(index) : nullptr;
}

COLORREF CQN_Fader::SetFaderColor(int index, COLORREF color)
{
    // The answer for a bad index cannot be mistaken for a colour made with RGB, whose top byte is
    // zero.
    if (!m_pDrawer || index < 0 || index > 5)
        return 0xFFFFFFFF;
    return m_pDrawer->SetColor(index, RGBAColor<short>(GetRValue(color), GetGValue(color), GetBValue(color), 255));
}

void CQN_Fader::SetThumbBorder(bool enable, long penStyle, long penWidth, COLORREF color)
{
    if (!m_pDrawer)
        return;
    const SmartPointer<tagsQNFThumbStyle> style = m_pDrawer->ThumbStyle.Get();
    if (!style)
        return;
    // The style record is changed in place through the shared pointer, and no repaint is asked for
    // here.
    style->enable = enable ? 1 : 0;
    style->penStyle = penStyle;
    style->penWidth = penWidth;
    style->color = color;
}

bool CQN_Fader::GetThumbBorder(long* penStyle, long* penWidth, COLORREF* color)
{
    if (!m_pDrawer)
        return false;
    const SmartPointer<tagsQNFThumbStyle> style = m_pDrawer->ThumbStyle.Get();
    if (!style)
        return false;
    // Each output may be null and is then skipped. The values are filled in for a switched-off
    // border too; only the answer tells whether it is on.
    if (penStyle)
        *penStyle = style->penStyle;
    if (penWidth)
        *penWidth = style->penWidth;
    if (color)
        *color = style->color;
    return style->enable != 0;
}

void CQN_Fader::SetThumbMargins(CRect* margins)
{
    if (margins && m_pDrawer)
        m_pDrawer->SetThumbMargins(*margins, this);
}

CRect CQN_Fader::GetThumbMargins()
{
    return m_pDrawer ? CRect(m_pDrawer->ThumbMargins.Get()) : CRect(0, 0, 0, 0);
}

void CQN_Fader::SetMinThumbSize(int size)
{
    if (m_pDrawer)
        m_pDrawer->MinThumbSize = size;
}

int CQN_Fader::GetMinThumbSize()
{
    // Without a drawer the answer is 25, the size that Init sets.
    return m_pDrawer ? m_pDrawer->MinThumbSize.Get() : 25;
}

void CQN_Fader::SetFaderThumbRect(int cx, int cy)
{
    if (m_pDrawer)
        m_pDrawer->ThumbSize = CQNSize<int>(cx, cy);
}

bool CQN_Fader::GetFaderThumbRect(int& cx, int& cy)
{
    if (!m_pDrawer)
        return false;
    const CQNSize<int> size = m_pDrawer->ThumbSize.Get();
    cx = size.cx;
    cy = size.cy;
    return true;
}

void CQN_Fader::SetFaderThumbRect(float percent)
{
    if (m_pDrawer)
        m_pDrawer->SetThumbLengthPercent(percent, this);
}

float CQN_Fader::GetFaderThumbRect()
{
    return m_pDrawer ? m_pDrawer->ThumbLengthPercent.Get() : -1.f;
}

void CQN_Fader::SetTickFreqency(unsigned frequency)
{
    if (m_pDrawer)
        m_pDrawer->SetTickFrequency(frequency);
}

void CQN_Fader::SetTickPlacement(unsigned placement)
{
    if (m_pDrawer)
        m_pDrawer->SetTickPlacement(placement);
}

CSize CQN_Fader::GetSize()
{
    return CSize(m_rcClient.Width(), m_rcClient.Height());
}

unsigned char CQN_Fader::getAlpha()
{
    return m_pDrawer ? m_pDrawer->Alpha.Get() : 255;
}

void CQN_Fader::setAlpha(unsigned char alpha)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->Alpha = alpha;
    Invalidate(1);
}

CQN_ListenerAccu* CQN_Fader::GetListenerAccuFor(CQN_Listener* listener)
{
    // The run-time type of the listener decides; a null pointer or a listener of another kind gets
    // null.
    return dynamic_cast<CQN_FaderListener*>(listener) ? static_cast<CQN_FaderListenerAccu*>(this) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool CQN_Fader::IsMemoryDrawingActive()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

void CQN_Fader::Invalidate(int erase)
{
    // Changes made during set-up ask for no repaint; the first drawing comes from
    // OnControlInitialized.
    if (!IsInitialized.Get())
        return;
    // Freezing holds back only the window's own repaint. The drawer and the composite are still
    // marked below, so they do not keep an outdated picture.
    if (m_hWnd && (State.Get() & QNSTATE_FROZEN) == 0)
        ::InvalidateRect(m_hWnd, nullptr, erase);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

void CQN_Fader::OnControlInitialized()
{
    CQN_SimpleControl::OnControlInitialized();
    bool composed = false;
    if (!RegisterForMemoryDrawing(HandlerOf(m_hWnd ? ::GetParent(m_hWnd) : nullptr), composed))
        return;
    // The render context takes the control's size before the first drawing.
    m_MemoryRC.Size = Size.Get();
    DrawOnceInitialized(composed);
}

void CQN_Fader::DrawToMemoryRC(IQNMemoryRC* /*rc*/)
{
    if (!m_hWnd)
        return;
    // The window's device context serves as the reference for drawing into m_MemoryRC; nothing is
    // copied to the window here.
    CClientDC dc(this);
    const CRect client(0, 0, m_rcClient.Width(), m_rcClient.Height());
    static_cast<void>(DrawFader(&dc, client, client)); // the drawing ends the call
}

CQNGoesOn CQN_Fader::DrawFader(CDC* dc, const CRect& /*client*/, const CRect& /*rect*/)
{
    // True means that the fader is still there, not that something was drawn.
    if (!m_pDrawer || !IsInitialized.Get() || !dc)
        return true;
    const CQNSize<int> size = Size.Get();
    // A context of another size holds nothing usable, so the drawer has to build its picture
    // again.
    if (m_MemoryRC.Size.Get() != size)
    {
        m_MemoryRC.Size = size;
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    if (FitMemoryRCToWindow(dc))
        m_pDrawer->InvalidateVisualRepresentation(this);
    m_MemoryRC.BeginDrawing(dc);
    // A background its owner draws is drawn from inside the drawer: the owner may delete the fader
    // (its drawer and context with it) or destroy its window.
    const LifeWatch watch(*this);
    if ((State.Get() & QNSTATE_ENABLED) != 0)
        m_pDrawer->DrawStandard(&m_MemoryRC, this);
    else
        m_pDrawer->DrawDisabled(&m_MemoryRC, this);
    // Two different questions are asked. If the object is gone, the render context went with it
    // and must not be touched. If only the window is gone, the context still exists and
    // BeginDrawing needs its EndDrawing; GoesOn then reports the lost window to the caller.
    if (!watch.ObjectLives())
        return false;
    m_MemoryRC.EndDrawing();
    return watch.GoesOn();
}

void CQN_Fader::PaintTo(CDC& dc)
{
    if (IsMemoryDrawingActive())
    {
        // The dialog composes the fader; a window of it only shows its part of the composite, and
        // only where the dialog does not paint over its children.
        if (m_hWndInitParent && ::IsWindow(m_hWndInitParent) &&
            (::GetWindowLongA(m_hWndInitParent, GWL_STYLE) & WS_CLIPCHILDREN) != 0)
            CopyFromCompositeMemoryRC(&dc);
        return;
    }
    if (!IsInitialized.Get())
        return;
    const CRect client(0, 0, m_rcClient.Width(), m_rcClient.Height());
    // The copy uses a member, so it happens only when the drawing left the fader alive.
    if (DrawFader(&dc, client, client))
        m_MemoryRC.Blt(&dc, &client, IQNMemoryRC::BltCopy);
}

CQNGoesOn CQN_Fader::RedrawNow()
{
    if (!m_hWnd)
        return true;
    // RDW_UPDATENOW paints before RedrawWindow returns, so an owner's background drawing can run
    // inside the call and take the fader away.
    const LifeWatch watch(*this);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return watch.GoesOn();
}

void CQN_Fader::OnPaint()
{
    // Creating the paint context validates the update region, so WM_PAINT does not keep coming
    // back even when PaintTo draws nothing.
    CPaintDC dc(this);
    PaintTo(dc);
}

LRESULT CQN_Fader::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(*dc);
    return 0;
}

void CQN_Fader::OnSize(UINT type, int cx, int cy)
{
    // SizeChanged stands first so that it runs for each WM_SIZE, and so that no member is read
    // after it when it answers false. A width or height of 0 leaves the render context at its last
    // size.
    if (!SizeChanged() || !m_pDrawer || cx <= 0 || cy <= 0)
        return;
    m_MemoryRC.Size = Size.Get();
    m_pDrawer->InvalidateVisualRepresentation(this);
    Invalidate(0);
}

void CQN_Fader::OnMove(int x, int y)
{
    // The listeners get the window rectangle in the parent's coordinates instead of the client
    // position in x and y. Moved follows only if the fader survived them.
    const CRect rect = GetWindowRectInParent();
    if (!NotifyRectChanged(this, CQNRect<int>(rect.left, rect.top, rect.right, rect.bottom)))
        return;
    static_cast<void>(Moved());
}

void CQN_Fader::OnDestroy()
{
    // The spring ends first, while the window still exists. The base's handler is skipped when a
    // listener of the state change took the fader away.
    EndSpring();
    if (!SetStateBits(QNFSTATE_CLEARED, false))
        return;
    CQNMemoryRCDrawer<CQN_SimpleControl>::OnDestroy();
}

void CQN_Fader::OnEnable(BOOL enable)
{
    if (EnabledChanged(enable))
        EnableUserInput(enable, 1);
}

// ---------------------------------------------------------------------------------------------
// Notification

CQN_Sender CQN_Fader::MakeSender()
{
    return CQN_Sender(static_cast<CWnd*>(this), m_hWnd ? GetDlgCtrlID() : 0);
}

CQNGoesOn CQN_Fader::DoNotify(long code)
{
    // A fader set up without a parent tells nobody: neither messages nor listeners follow.
    if (!m_bInitParentGiven)
        return true;
    const LifeWatch watch(*this);
    // Read once before anything is sent, so the message and the listeners report the same position
    // even if the parent's handler changes the value.
    const long position = GetThumbPos();
    const bool vertical = !IsHorizontal() || HasFlag(QNF_ALWAYS_VSCROLL);
    if (!HasFlag(QNF_DISABLE_MESSAGES) && m_hWndInitParent && ::IsWindow(m_hWndInitParent))
    {
        const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
        // Code and position share one parameter, so the position is cut to 16 bits: 70000 arrives
        // as 4464. The listeners get the full long.
        const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position));
        const LPARAM lParam = reinterpret_cast<LPARAM>(m_hWnd);
        // A sent message runs the parent's handler at once, and it may destroy the fader, hence
        // the check. A posted one is handled later and needs none.
        if (HasFlag(QNF_SEND_MESSAGES))
        {
            ::SendMessageA(m_hWndInitParent, message, wParam, lParam);
            if (!watch.GoesOn())
                return false;
        }
        else
            ::PostMessageA(m_hWndInitParent, message, wParam, lParam);
    }
    CQN_Sender sender = MakeSender();
    // The last argument says horizontal. It follows the message, so QNF_ALWAYS_VSCROLL makes it
    // false for a horizontal fader as well.
    if (!NotifyValueChanged(&sender, position, !vertical))
        return false;
    if (HasFlag(QNF_ZEMBER_FADER))
        InitZemberFader(nullptr, nullptr);
    return true;
}

void CQN_Fader::PostToInitParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes to the parent named at set-up, while SendToParent below uses the window's present
    // parent; the two can differ.
    if (!HasFlag(QNF_DISABLE_MESSAGES) && m_hWndInitParent && ::IsWindow(m_hWndInitParent))
        ::PostMessageA(m_hWndInitParent, message, wParam, lParam);
}

CQNGoesOn CQN_Fader::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    // True when nothing was sent: the fader is unharmed, so the caller goes on.
    if (HasFlag(QNF_DISABLE_MESSAGES) || !parent)
        return true;
    const LifeWatch watch(*this);
    ::SendMessageA(parent, message, wParam, lParam);
    return watch.GoesOn();
}

// ---------------------------------------------------------------------------------------------
// Trackbar messages

LRESULT CQN_Fader::OnTBMGetPos(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Without QNF_ACCEPT_TBMESSAGES this message, like the other trackbar messages below, gets
    // default processing.
    return HasFlag(QNF_ACCEPT_TBMESSAGES) ? GetThumbPos() : Default();
}

LRESULT CQN_Fader::OnTBMGetRangeMin(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return HasFlag(QNF_ACCEPT_TBMESSAGES) ? getMinimum() : Default();
}

LRESULT CQN_Fader::OnTBMGetRangeMax(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return HasFlag(QNF_ACCEPT_TBMESSAGES) ? getMaximum() : Default();
}

LRESULT CQN_Fader::OnTBMSetPos(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!HasFlag(QNF_ACCEPT_TBMESSAGES))
        return Default();
    // A position that arrives during a drag is dropped, yet the message counts as handled.
    if (IsUserDragging() || !m_pDrawer)
        return 1;
    const long value = FaderClampInto(static_cast<long>(lParam), getMinimum(), getMaximum());
    if (value != getValue())
    {
        if (!StoreFaderValue(value))
            return 1;
        Invalidate(1);
        static_cast<void>(DoNotify(SB_THUMBPOSITION));
    }
    return 1;
}

LRESULT CQN_Fader::OnTBMSetRange(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!HasFlag(QNF_ACCEPT_TBMESSAGES))
        return Default();
    // Both limits are packed as 16-bit words, and the cast to short brings the sign back:
    // 0x0064FF9C gives a minimum of -100 and a maximum of 100. An empty or reversed range is
    // ignored.
    const int minimum = static_cast<short>(LOWORD(lParam));
    const int maximum = static_cast<short>(HIWORD(lParam));
    if (minimum < maximum)
        SetRange(minimum, maximum, static_cast<int>(getDefaultValue()));
    return 1;
}

LRESULT CQN_Fader::OnTBMSetPageSize(WPARAM /*wParam*/, LPARAM lParam)
{
    if (!HasFlag(QNF_ACCEPT_TBMESSAGES))
        return Default();
    m_nPageSize = static_cast<int>(lParam);
    return 1;
}

LRESULT CQN_Fader::OnTBMGetPageSize(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return HasFlag(QNF_ACCEPT_TBMESSAGES) ? m_nPageSize : Default();
}
