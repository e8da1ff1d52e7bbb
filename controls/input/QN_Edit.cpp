/*
 * Runs a numeric edit field whose window text stands for a double: set-up, limits and steps,
 * conversion between text and value, and change notices. Text read from the window passes the
 * value table, is parsed and clamped, and lands in m_dCurrentValue; a value on its way out is
 * formatted with m_strFormat and passes the table again before it is shown. The flags set by
 * InitFlags steer these paths, so set-up calls it before values are shown. Setting text or
 * notifying can run host code that deletes the edit, so a LifeWatch is taken before such a call
 * wherever members are used afterwards.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_Edit.h"

#include <algorithm>
#include <cstring>

#include "QNControlCreation.h"
#include "QNGUIUtils.h"
#include "QNValueTable.h"
#include "detail/QNNumberFormat.h"

using namespace qngui::input::detail;

IMPLEMENT_DYNAMIC(CQN_Edit, CEdit)

BEGIN_MESSAGE_MAP(CQN_Edit, CEdit)
    ON_WM_DESTROY()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(CQN_Edit::QNWM_WHEEL_DELTA, OnWheelDelta)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnReflectChange)
    ON_CONTROL_REFLECT_EX(EN_UPDATE, OnReflectUpdate)
    ON_CONTROL_REFLECT_EX(EN_HSCROLL, OnReflectHScroll)
    ON_CONTROL_REFLECT_EX(EN_VSCROLL, OnReflectVScroll)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SIZE()
    ON_WM_MOVE()
END_MESSAGE_MAP()

CQN_Edit::CQN_Edit(HWND /*hWnd*/, DWORD flags, DWORD extendedFlags)
    : m_dwFlags(flags), m_dwExtendedFlags(extendedFlags), m_strFormat("%.2f"),
      m_crStaticText(GetSysColor(COLOR_BTNTEXT)), m_crStaticBackground(m_crDefaultStaticBkColor),
      m_crLevelBar(GetSysColor(COLOR_BTNFACE))
{
    // The constructor only stores its flags. Effects such as like-static mode or the reduced key
    // mask come with InitFlags.
    m_stBackgroundOptions.center = 1;
    m_stBackgroundOptions.quality = 1;
    CQN_EditListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQN_ControlBase::EndNotificationsWithWindow(m_hWnd);
}

CQN_Edit::~CQN_Edit()
{
    // The window goes first, while this object still answers its messages.
    if (m_hWnd)
        DestroyWindow();
    ReleaseGDIResources();
    DisposeQNScrollBars(3);
}

/////////////////////////////////////////////////////////////////////////////
// Set-up

void CQN_Edit::Init(float steps, float maximum, float minimum, DWORD flags, CFont* font, DWORD extendedFlags)
{
    InitFlags(flags, extendedFlags);
    m_fSteps = steps;
    m_fMaximum = maximum;
    m_fMinimum = minimum;
    if (font && m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

void CQN_Edit::InitFlags(DWORD flags, DWORD extendedFlags)
{
    // Read before the flags change, because the border step below needs to know whether the window
    // has already grown.
    const bool wasOwnerDrawn = (m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0;
    if ((extendedFlags & QNE_XFLG_COMBINEFLAGS) != 0)
        m_dwFlags |= flags;
    else
        m_dwFlags = flags;
    // Added after the combine or replace step, so that a replacing call cannot drop the
    // library-wide setting.
    if ((CQNGUIUtils::QNGUIFlags() & QNGUI_LIBFLAG_EDITNOTIFYENTER) != 0)
        m_dwFlags |= QNE_NOTIFY_ENTER;
    m_dwExtendedFlags = extendedFlags;
    m_bPressed = false;
    // This and the key mask below only go one way: a later call without the flag does not undo
    // them. With the default mask 0xFD, removing up and down (0x30) leaves 0xCD until HandleKeys
    // sets another.
    if ((m_dwFlags & QNE_LIKE_STATIC) != 0)
        m_bLikeStatic = true;
    if ((m_dwFlags & QNE_DONT_HANDLE_UP_DOWN) != 0)
        m_dwHandledKeys &= ~(QNE_KEY_UP | QNE_KEY_DOWN);
    // A border that is already owner-drawn has grown the window before: growing it again on a
    // second call (Init and InitFlags of one record) would push the text area off its place.
    if ((m_dwFlags & QNE_BORDER_OWNERDRAWN) != 0)
    {
        if (!wasOwnerDrawn)
            ApplyBorderIndentToWindow(CRect(0, 0, 0, 0));
        if (m_bLikeStatic)
            RefreshBorder();
    }
    // Existing bars are deleted on each call, so bars must be made after the last InitFlags;
    // CreateDefaultEdit makes them as its final step for this reason.
    DisposeQNScrollBars(3);
}

// Each option bit guards its own fields of the record, and a later step can override an earlier
// one. The steps before a failure are not rolled back.
int CQN_Edit::CreateDefaultEdit(CWnd* parent, UINT id, tagsQNEInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::Edit, "EDIT"))
        return 0;
    if ((options & QNE_OPT_NONCLIENTEDGE) != 0)
        SetNonClientEdge(CRect(record->nonClientEdge));
    if ((options & QNE_OPT_INIT) != 0)
        Init(record->steps, record->maximum, record->minimum, record->flags, record->font, record->extendedFlags);
    if ((options & QNE_OPT_INITFLAGS) != 0)
        InitFlags(record->flags, record->extendedFlags);
    // CLR_INVALID equals -1, which SetCustomColors takes as "not given". The record's text colour
    // is therefore applied even without the option bit.
    if ((options & QNE_OPT_CUSTOMCOLORS) != 0)
        SetCustomColors(record->backgroundColor, record->textColor, record->dialogColor, CLR_INVALID);
    else
        SetCustomColors(CLR_INVALID, record->textColor, CLR_INVALID, CLR_INVALID);
    if ((options & QNE_OPT_BACKGROUND) != 0)
    {
        // A zero source rectangle means the whole picture, as everywhere else in the options.
        const CRect source(record->backgroundOptions.source);
        SetDIB(1, record->background, source.IsRectNull() ? nullptr : &source, &record->backgroundOptions);
    }
    if ((options & QNE_OPT_BORDERINDENT) != 0)
    {
        // A local copy, because SetBorderIndent takes a non-const reference and the record should
        // stay as the caller filled it.
        CRect indent(record->borderIndent);
        SetBorderIndent(indent);
    }
    // Shares the record's borderIndent field with the step above, so one rectangle serves both
    // when both bits are set.
    if ((options & QNE_OPT_ACTIVEBORDER) != 0)
        SetActiveBorder(CRect(record->borderIndent), CSize(record->activeCorner), record->activeWidth,
                        record->activeColor);
    if ((options & QNE_OPT_LEVELDISPLAY) != 0)
        SetLevelColors(record->levelColor, record->levelBackgroundColor, record->levelOffset, record->levelBarHeight);
    if ((options & QNE_OPT_FORMATSTRING) != 0)
    {
        // The record's array may be filled to its last character without a terminator. The copy
        // forces one, at the cost of that last character.
        char format[sizeof(record->format)];
        std::memcpy(format, record->format, sizeof(format));
        format[sizeof(format) - 1] = '\0';
        SetFormatString(format);
    }
    if ((options & QNE_OPT_FONTINDIRECT) != 0)
    {
        LOGFONTA font = record->logFont;
        SetFontIndirect(&font);
    }
    if ((options & QNE_OPT_SET_DEFAULT_GUI_FONT) != 0)
        SetDefaultGUIFont();
    // An edit its listeners took away while its bars were made is not made.
    return CreateScrollBarsFromRecord(parent, *record) ? 1 : 0;
}

BOOL CQN_Edit::CreateDlgItemEdit(UINT id, CWnd* parent, float value, const char* format, float steps, float maximum,
                                 float minimum, DWORD flags, DWORD extendedFlags)
{
    // A failed subclassing does not stop the set-up: flags, limits and value are stored in the
    // object all the same, and only the answer tells the caller.
    const BOOL subclassed = parent && parent->GetSafeHwnd() ? SubclassDlgItem(id, parent) : FALSE;
    InitFlags(flags, extendedFlags);
    m_fMinimum = minimum;
    m_fSteps = steps;
    m_fMaximum = maximum;
    // The value's listeners may be the host's: an edit they took away was not made.
    const LifeWatch watch(*this);
    // Passing false holds back only SendChangeNotify. The change of the window text can still
    // raise the platform's own notices, hence the watch.
    SetEditValue(value, nullptr, false);
    if (!watch.GoesOn())
        return FALSE;
    if (format)
        SetFormatString(format);
    return subclassed;
}

/////////////////////////////////////////////////////////////////////////////
// Limits, steps and format

void CQN_Edit::SetMin(float value)
{
    m_fMinimum = value;
}

void CQN_Edit::SetMax(float value)
{
    m_fMaximum = value;
}

void CQN_Edit::SetSteps(float value)
{
    m_fSteps = value;
}

// Ctrl is tested first, so Ctrl with Shift gives the big step. With a step of 0.5 and both factors
// 10, Ctrl gives 5, Shift 0.05 and no key 0.5.
float CQN_Edit::GetStepsFloat() const
{
    if (IsKeyCtrlDown())
        return GetBigStepsFloat();
    if (IsKeyShiftDown())
        return GetSmallStepsFloat();
    return m_fSteps;
}

float CQN_Edit::GetBigStepsFloat() const
{
    return static_cast<float>(m_lBigStepFactor) * m_fSteps;
}

float CQN_Edit::GetSmallStepsFloat() const
{
    return m_fSteps / static_cast<float>(m_lSmallStepFactor);
}

// FormatNumber is handed exactly one double, so a format wanting anything else must not get in. A
// refused format is dropped without a report.
void CQN_Edit::SetFormatString(const char* format)
{
    if (IsSingleNumberFormat(format))
        m_strFormat = format;
}

DWORD CQN_Edit::HandleKeys(DWORD mask)
{
    const DWORD previous = m_dwHandledKeys;
    m_dwHandledKeys = mask;
    return previous;
}

// Only the pointer is kept and text is read and shown through it, so the table must outlive its
// use here; pass null before deleting it.
CQNValueTable* CQN_Edit::SetValueTable(CQNValueTable* table)
{
    CQNValueTable* previous = m_pValueTable;
    m_pValueTable = table;
    return previous;
}

void CQN_Edit::SetCursorIDs(short plain, short ctrl, short shift)
{
    m_nCursorIds[0] = plain;
    m_nCursorIds[1] = ctrl;
    m_nCursorIds[2] = shift;
}

/////////////////////////////////////////////////////////////////////////////
// Value

double CQN_Edit::TestRange(double value) const
{
    // Both tests look at the incoming value, so the upper limit wins if the limits cross: with
    // minimum 10 and maximum 5, a value of 7 becomes 5. Until limits are set both are 0, which
    // turns each number into 0. A limit of exactly 100000 counts as none.
    double result = value;
    if (HasLimit(m_fMinimum) && value <= static_cast<double>(m_fMinimum))
        result = m_fMinimum;
    if (HasLimit(m_fMaximum) && value >= static_cast<double>(m_fMaximum))
        result = m_fMaximum;
    return result;
}

double CQN_Edit::ClampStrictly(double value) const
{
    double result = value;
    if (HasLimit(m_fMinimum) && value < static_cast<double>(m_fMinimum))
        result = m_fMinimum;
    if (HasLimit(m_fMaximum) && value > static_cast<double>(m_fMaximum))
        result = m_fMaximum;
    return result;
}

CString CQN_Edit::FormatValue(double value) const
{
    return FormatNumber(m_strFormat, value);
}

// Reads through CWnd directly, because this class's own GetWindowTextA calls back into this
// function and would recurse. Without a window the text starts out empty.
CString CQN_Edit::ReadParsedText() const
{
    CString text;
    if (m_hWnd)
        CWnd::GetWindowText(text);
    if (m_pValueTable)
        m_pValueTable->ParseText(text);
    return text;
}

double CQN_Edit::GetEditValue()
{
    const CString text = ReadParsedText();
    double value = m_dCurrentValue;
    // A text set together with a value need not be a number. After SetEditValue(5, "Auto", false),
    // a window still showing "Auto" yields 5, then clamped. Any other text is parsed, and if that
    // fails the current value stands.
    if (m_strValueText.IsEmpty() || text != m_strValueText)
    {
        float number = 0.0f;
        if (ReadFloat(text, number))
            value = number;
    }
    // The cast costs digits: a text of 0.1 comes back as about 0.10000000149. SynchronizeEditValue
    // keeps the full double.
    return static_cast<float>(TestRange(value));
}

void CQN_Edit::SynchronizeEditValue()
{
    const CString text = ReadParsedText();
    if (!m_strValueText.IsEmpty() && text == m_strValueText)
        return;
    bool reformat = false;
    double value = 0.0;
    if (!ReadDouble(text, value))
    {
        // Unreadable text falls back to the last value, and the window is rewritten so that it
        // shows a number again.
        value = m_dCurrentValue;
        reformat = true;
    }
    const double clamped = TestRange(value);
    if (clamped != value)
        reformat = true;
    // With limits 0 to 100 and "%.2f", typing 12.3456 stores that value and shows 12.35;
    // QNE_HIGH_PRECISION leaves the typed digits. Typing 250 stores 100 and shows 100.00 with or
    // without the flag.
    if (clamped != m_dCurrentValue)
    {
        m_dCurrentValue = clamped;
        if ((m_dwFlags & QNE_HIGH_PRECISION) == 0)
            reformat = true;
    }
    // Kept as the last step, since setting the text may reach listeners that delete the edit.
    if (reformat && m_hWnd)
        SetWindowTextA(FormatValue(m_dCurrentValue));
}

void CQN_Edit::SetEditValue(double value, const char* text, bool notify)
{
    // A focused like-static edit shows the number instead of the text, so that the user edits a
    // value; m_strValueText is then left as it was.
    if (!text || (m_bLikeStatic && m_dwFocused != 0))
    {
        if (m_hWnd)
        {
            // Setting the text can run host code before the new value is stored. If the edit is
            // gone afterwards, writing m_dCurrentValue would touch freed memory.
            const LifeWatch watch(*this);
            SetWindowTextA(FormatValue(value));
            if (!watch.GoesOn())
                return;
        }
    }
    else
    {
        m_strValueText = text;
        if (m_hWnd)
        {
            const LifeWatch watch(*this);
            SetWindowTextA(text);
            if (!watch.GoesOn())
                return;
        }
    }
    // Must be compared before the new value is stored below; afterwards the two would be equal
    // every time.
    if (value == m_dCurrentValue)
        notify = false;
    // Stored unclamped: with a maximum of 100, a value of 250 is kept by GetCurrentValue, while
    // GetEditValue answers 100.
    m_dCurrentValue = value;
    if (notify)
        static_cast<void>(SendChangeNotify()); // the end of the host's call
}

CString CQN_Edit::Increase(CString text, long mode)
{
    return StepValue(text, mode, 1);
}

CString CQN_Edit::Decrease(CString text, long mode)
{
    return StepValue(text, mode, -1);
}

CString CQN_Edit::StepValue(const CString& text, long mode, int direction)
{
    double value = 0.0;
    ReadDouble(text, value);
    value = ClampStrictly(value);
    double result = 0.0;
    // The caller must set one of the two bits, as the result otherwise starts from 0; with both,
    // the big step wins. Bit 0x8 still obeys Ctrl and Shift. Stepping "9.5" up by 1 with a maximum
    // of 10 gives 10.5, cut to 10.
    if ((mode & 0x8) != 0)
        result = value + direction * GetStepsFloat();
    if ((mode & 0x10) != 0)
        result = value + direction * GetBigStepsFloat();
    // Only the limit in the direction of the step applies.
    if (direction > 0 && HasLimit(m_fMaximum) && result >= static_cast<double>(m_fMaximum))
        result = m_fMaximum;
    if (direction < 0 && HasLimit(m_fMinimum) && result <= static_cast<double>(m_fMinimum))
        result = m_fMinimum;
    // Only the stored value changes here; the caller has to put the returned string into the
    // window.
    m_dCurrentValue = result;
    return FormatValue(result);
}

CString CQN_Edit::MouseMove(CString text, CPoint point)
{
    // The text must stay the one from the moment of the press during a whole drag. The distance is
    // measured from m_ptPress each time, so passing the previous answer would count earlier steps
    // again.
    double value = m_dCurrentValue;
    ReadDouble(text, value);
    value = ClampStrictly(value);
    // Truncates towards zero: every full 10 pixels above the press point is one step up.
    const int ticks = (m_ptPress.y - point.y) / 10;
    // With the press at y 200, the pointer at 165 gives 3 ticks, or +1.5 for a step of 0.5; at 209
    // it gives 0.
    const float change = GetStepsFloat() * static_cast<float>(ticks);
    m_dCurrentValue = TestRange(value + change);
    return FormatValue(m_dCurrentValue);
}

/////////////////////////////////////////////////////////////////////////////
// Text

void CQN_Edit::SetWindowTextA(const char* text)
{
    CString shown(text ? text : "");
    if (m_pValueTable)
        m_pValueTable->FormatValue(shown);
    CWnd::SetWindowText(shown);
}

void CQN_Edit::GetWindowTextA(CString& text) const
{
    text = ReadParsedText();
}

int CQN_Edit::GetWindowTextA(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (!m_hWnd)
        return 0;
    const int length = CWnd::GetWindowText(buffer, size);
    if (m_pValueTable)
    {
        CString text;
        CWnd::GetWindowText(text);
        // Parses a fresh copy of the whole text, because the buffer may hold only a cut-off part
        // of it. A size of 8 takes at most 7 characters and the terminator.
        if (m_pValueTable->ParseText(text))
        {
            const size_t count = std::min<size_t>(static_cast<size_t>(text.GetLength()), size_t(size) - 1);
            std::memcpy(buffer, static_cast<const char*>(text), count);
            buffer[count] = '\0';
        }
    }
    // Still the length of the window's own text, even when the table's text has replaced it in the
    // buffer.
    return length;
}

void CQN_Edit::AppendText(const char* text)
{
    if (!text || !m_hWnd)
        return;
    // The caret goes to the very end, whatever was selected.
    const int end = CWnd::GetWindowTextLength();
    SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
    SendMessage(EM_SCROLLCARET, 0, 0);
    // With the caret at the end, replacing the selection inserts. FALSE means the insertion cannot
    // be undone, and the text does not pass the value table.
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

void CQN_Edit::AppendLinebreak()
{
    AppendText("\r\n");
}

/////////////////////////////////////////////////////////////////////////////
// Notification

CQN_Sender CQN_Edit::MakeSender()
{
    return CQN_Sender(this, m_hWnd ? GetDlgCtrlID() : 0);
}

// Listeners come first, then the parent; a false answer means the edit may be gone and the caller
// must not touch it.
CQNGoesOn CQN_Edit::DoNotify()
{
    CQN_Sender sender = MakeSender();
    if (!NotifyChange(&sender))
        return false;
    const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if ((m_dwFlags & QNE_DISABLE_MESSAGES) != 0 || !parent || !::IsWindow(parent))
        return true;
    // Handle, id and flag are copied before the parent runs, so both messages describe the same
    // state even if the parent changes the flags in between.
    const HWND self = m_hWnd;
    const int id = GetDlgCtrlID();
    const bool killFocusToo = (m_dwFlags & QNE_SEND_KILLFOCUS_ON_CHANGE) != 0;
    const LifeWatch watch(*this);
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(self));
    if (!watch.GoesOn())
        return false;
    if (killFocusToo && ::IsWindow(parent))
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(self));
    return watch.GoesOn();
}

CQNGoesOn CQN_Edit::SendChangeNotify()
{
    // In timer mode no host code runs here, so the caller may go on.
    if ((m_dwFlags & QNE_USE_TIMER_FOR_UPDATES) == 0)
        return DoNotify();
    DelayedNotify();
    return true;
}

void CQN_Edit::DelayedNotify()
{
    // Restarting the timer merges quick changes: changes at 0, 30 and 60 ms lead to one notice at
    // about 110 ms.
    KillNotifyTimer();
    if (m_hWnd)
        m_nNotifyTimer = SetTimer(TimerIdNotify, NotifyDelayMs);
}

void CQN_Edit::KillNotifyTimer()
{
    if (m_nNotifyTimer != 0 && m_hWnd)
        KillTimer(m_nNotifyTimer);
    m_nNotifyTimer = 0;
}

CQNGoesOn CQN_Edit::SendSetTextNotify()
{
    CQN_Sender sender = MakeSender();
    return NotifySetText(&sender);
}

bool CQN_Edit::IsKeyShiftDown() const
{
    return GetKeyState(VK_SHIFT) < 0 && (m_dwFlags & QNE_DONT_HANDLE_SHIFT) == 0;
}

bool CQN_Edit::IsKeyCtrlDown() const
{
    return GetKeyState(VK_CONTROL) < 0;
}

// On FALSE the rectangle is left unwritten.
BOOL CQN_Edit::GetDlgItemRect(CWnd* parent, UINT id, RECT* rect)
{
    if (!parent || !parent->GetSafeHwnd() || !rect)
        return FALSE;
    const HWND item = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id));
    if (!item)
        return FALSE;
    ::GetWindowRect(item, rect);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(rect), 2);
    return TRUE;
}

// For a reflected notice, TRUE ends the handling and FALSE lets it travel on to the parent.
BOOL CQN_Edit::OnReflectChange()
{
    const bool keepFromParent = (m_dwFlags & QNE_DISABLE_MESSAGES) != 0;
    CQN_Sender sender = MakeSender();
    // An edit a listener took away keeps the notice from its parent as well.
    if (!NotifyChange(&sender))
        return TRUE;
    return keepFromParent ? TRUE : FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Control-base properties

CQNPoint<int> CQN_Edit::getPosition()
{
    return CQNPoint<int>(m_ptCachedPosition.x, m_ptCachedPosition.y);
}

// The window is moved without a redraw, so the caller must repaint. Without a window the call does
// nothing.
void CQN_Edit::setPosition(CQNPoint<int> position)
{
    if (m_hWnd)
        SetWindowPos(nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CQNSize<int> CQN_Edit::getSize()
{
    return CQNSize<int>(m_rcCachedSize.Width(), m_rcCachedSize.Height());
}

void CQN_Edit::setSize(CQNSize<int> size)
{
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// The cast picks one accumulator base of the edit; a listener of another kind gets null and cannot
// register here.
CQN_ListenerAccu* CQN_Edit::GetListenerAccuFor(CQN_Listener* listener)
{
    return dynamic_cast<CQN_EditListener*>(listener) ? static_cast<CQN_EditListenerAccu*>(this) : nullptr;
}
