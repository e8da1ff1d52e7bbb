/*
 * Keeps a self-painting static control and its window in step. Changes go through the window:
 * setting text, size or position only sends a request to it, and the messages that come back write
 * the cached fields and tell the property listeners. Text, size and position are then read from
 * those fields, while visibility and enabling are asked of the window. Listeners and the parent
 * may delete the control during a call, so a LifeWatch taken beforehand, or a CQNGoesOn result,
 * decides whether members may still be touched. Two window timers serve mouse leaving and tool
 * tips.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_SimpleControl.h"

#include <algorithm>

#include <cstring>

#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QN_Sender.h"

IMPLEMENT_DYNAMIC(CQN_SimpleControl, CStatic)

int CQN_SimpleControl::m_nButtonMsgId = 0;

BEGIN_MESSAGE_MAP(CQN_SimpleControl, CStatic)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GETTEXTLENGTH, &CQN_SimpleControl::OnGetTextLength)
    ON_MESSAGE(WM_GETTEXT, &CQN_SimpleControl::OnGetText)
    ON_MESSAGE(WM_SETTEXT, &CQN_SimpleControl::OnSetText)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CQN_SimpleControl::CQN_SimpleControl()
    : InternText(&m_pSimpleOwner, &CQN_SimpleControl::getInternText, &CQN_SimpleControl::setInternText),
      m_hWndParent(nullptr), m_rcClient(0, 0, 0, 0), m_ptPosition(0, 0), m_nLeaveTimerID(0), m_ptHover(0, 0),
      m_nHoverTimerID(0), m_pSimpleOwner(nullptr)
{
    // InternText was bound to the address of this pointer, not its value, so it could be
    // constructed first. Its accessors have an object to run on only from here.
    m_pSimpleOwner = this;
    CQN_ControlBase::EndNotificationsWithWindow(m_hWnd);
}

CQN_SimpleControl::~CQN_SimpleControl()
{
    m_pSimpleOwner = nullptr;
}

// The id is static, so one value applies to every control derived from this class.
void CQN_SimpleControl::SetButtonMsgId(int id)
{
    m_nButtonMsgId = id;
}

// ---------------------------------------------------------------------------------------------
// State taken from the window

CRect CQN_SimpleControl::GetWindowRectInParent() const
{
    CRect rect(0, 0, 0, 0);
    if (!m_hWnd)
        return rect;
    ::GetWindowRect(m_hWnd, &rect);
    const HWND parent = ::GetParent(m_hWnd);
    // GetParent also answers with the owner of a popup, hence the WS_CHILD test: only a child is
    // mapped, everything else stays in screen coordinates. With the parent's client origin at
    // screen (100, 200), a child at (110, 220)-(160, 240) becomes (10, 20)-(60, 40).
    if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) != 0 && parent)
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CQN_SimpleControl::InitializeFromWindow()
{
    m_hWndParent = ::GetParent(m_hWnd);
    GetWindowText(m_strInternText);
    const CRect rect = GetWindowRectInParent();
    m_ptPosition = rect.TopLeft();
    m_rcClient.SetRect(0, 0, rect.Width(), rect.Height());
}

void CQN_SimpleControl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    InitializeFromWindow();
}

int CQN_SimpleControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The static's own creation handling runs first, and its result is handed back, since -1 must
    // still make the creation fail.
    const int result = static_cast<int>(Default());
    InitializeFromWindow();
    if (lpCreateStruct)
    {
        // By now WM_GETTEXT is answered by OnGetText from m_strInternText itself, so the caption
        // has to come from the creation parameters. A null name gives an empty text.
        m_strInternText = lpCreateStruct->lpszName ? lpCreateStruct->lpszName : "";
        m_rcClient.SetRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
        m_ptPosition.SetPoint(lpCreateStruct->x, lpCreateStruct->y);
    }
    return result;
}

CQNGoesOn CQN_SimpleControl::NotifyWindowPropertyChanged(int propertyId)
{
    // The sender lives on the stack for this one call, so a listener must not keep its address.
    // Without a window the id is 0.
    CQN_Sender sender(static_cast<CWnd*>(this), m_hWnd ? GetDlgCtrlID() : 0);
    return NotifyPropertyChanged(&sender, propertyId);
}

void CQN_SimpleControl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // The result can be dropped because nothing touches the object afterwards. The other message
    // handlers that discard a CQNGoesOn rely on the same.
    static_cast<void>(SizeChanged());
}

CQNGoesOn CQN_SimpleControl::SizeChanged()
{
    Default();
    // The size in the message is that of the client area. The whole window rectangle is read
    // instead, so m_rcClient includes a border if the window has one.
    const CRect rect = GetWindowRectInParent();
    m_rcClient.SetRect(0, 0, rect.Width(), rect.Height());
    return NotifyWindowPropertyChanged(QNPROPERTY_SIZE);
}

void CQN_SimpleControl::OnMove(int /*x*/, int /*y*/)
{
    static_cast<void>(Moved());
}

CQNGoesOn CQN_SimpleControl::Moved()
{
    Default();
    m_ptPosition = GetWindowRectInParent().TopLeft();
    return NotifyWindowPropertyChanged(QNPROPERTY_POSITION);
}

void CQN_SimpleControl::OnEnable(BOOL bEnable)
{
    static_cast<void>(EnabledChanged(bEnable));
}

CQNGoesOn CQN_SimpleControl::EnabledChanged(BOOL enabled)
{
    // The state bit changes first and its listeners may end the control, in which case neither the
    // flag nor the second notification may follow.
    if (!SetStateBits(QNSTATE_ENABLED, enabled != FALSE))
        return false;
    // The qualified call only records the flag. The override in this class would go back to
    // EnableWindow.
    CQN_ControlBase::setIsEnabled(enabled ? 1 : 0);
    return NotifyWindowPropertyChanged(QNPROPERTY_ENABLED);
}

void CQN_SimpleControl::OnShowWindow(BOOL bShow, UINT /*nStatus*/)
{
    static_cast<void>(VisibilityChanged(bShow));
}

CQNGoesOn CQN_SimpleControl::VisibilityChanged(BOOL shown)
{
    Default();
    CQN_ControlBase::setVisibility(shown ? eVisible : eHidden);
    return NotifyWindowPropertyChanged(QNPROPERTY_VISIBILITY);
}

BOOL CQN_SimpleControl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claiming the background as erased keeps Windows from filling it before each paint, so a
    // derived control has to cover its whole area itself.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Text

CString CQN_SimpleControl::getInternText()
{
    return m_strInternText;
}

void CQN_SimpleControl::setInternText(CString text)
{
    // Stored before the announcement, so that a listener reading the text back gets the new one.
    m_strInternText = text;
    static_cast<void>(NotifyWindowPropertyChanged(QNPROPERTY_TEXT));
}

LRESULT CQN_SimpleControl::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return m_strInternText.GetLength();
}

LRESULT CQN_SimpleControl::OnGetText(WPARAM wParam, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    const size_t size = static_cast<size_t>(wParam);
    if (size == 0 || !buffer)
        return 0;
    const size_t length = static_cast<size_t>(m_strInternText.GetLength());
    // The buffer size counts the terminating zero, the returned length does not. "Volume" (6) in a
    // buffer of 4 gives "Vol" and 3; a buffer of 7 or more takes all of it and gives 6.
    const size_t copied = length < size ? length : size - 1;
    std::memcpy(buffer, static_cast<LPCTSTR>(m_strInternText), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

LRESULT CQN_SimpleControl::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    static_cast<void>(TextSet(reinterpret_cast<const char*>(lParam)));
    return TRUE;
}

CQNGoesOn CQN_SimpleControl::TextSet(const char* text)
{
    // A null text leaves the stored one alone but still repaints. The watch is asked twice because
    // both the text's listeners and the immediate painting run other code before this returns.
    const LifeWatch watch(*this);
    if (text)
        InternText = CString(text); // tells the text's listeners
    if (!watch.GoesOn())
        return false;
    if (IsInitialized.Get() && CanBeSeen())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); // paints at once
    return watch.GoesOn();
}

CQNGoesOn CQN_SimpleControl::ChangeText(const CString& text)
{
    const LifeWatch watch(*this);
    // Runs setText, SetWindowText, WM_SETTEXT, OnSetText and TextSet in turn, all before the
    // assignment returns, so the control may already be gone by the next line.
    Text = text;
    return watch.GoesOn();
}

CString CQN_SimpleControl::getText()
{
    return InternText.Get();
}

void CQN_SimpleControl::setText(CString text)
{
    if (m_hWnd)
        SetWindowText(text);
}

// ---------------------------------------------------------------------------------------------
// Visibility, enabling, placement

int CQN_SimpleControl::ShowWindow(int command)
{
    // Recorded before the window is asked: showing or hiding it sends WM_SHOWWINDOW at once, whose
    // listeners run inside that call, and no member is touched after it. EnableWindow keeps the
    // same order.
    CQN_ControlBase::setVisibility(command == SW_HIDE ? eHidden : eVisible);
    return m_hWnd ? CWnd::ShowWindow(command) : 0;
}

int CQN_SimpleControl::EnableWindow(int enable)
{
    CQN_ControlBase::setIsEnabled(enable);
    return m_hWnd ? CWnd::EnableWindow(enable) : 0;
}

EVisibility CQN_SimpleControl::getVisibility()
{
    // Ancestors count here: a shown control on a hidden dialog reads as eHidden, while
    // GetNoneCWndRelatedVisibility still gives the recorded eVisible.
    return CanBeSeen() ? eVisible : eHidden;
}

void CQN_SimpleControl::setVisibility(EVisibility visibility)
{
    ShowWindow(visibility == eHidden ? SW_HIDE : SW_SHOWNORMAL);
}

int CQN_SimpleControl::getIsEnabled()
{
    return m_hWnd && IsWindowEnabled() ? 1 : 0;
}

void CQN_SimpleControl::setIsEnabled(int enabled)
{
    EnableWindow(enabled);
}

EVisibility CQN_SimpleControl::GetNoneCWndRelatedVisibility()
{
    return CQN_ControlBase::getVisibility();
}

int CQN_SimpleControl::GetNoneCWndRelatedIsEnabled()
{
    return CQN_ControlBase::getIsEnabled();
}

CQNPoint<int> CQN_SimpleControl::getPosition()
{
    return CQNPoint<int>(m_ptPosition.x, m_ptPosition.y);
}

void CQN_SimpleControl::setPosition(CQNPoint<int> position)
{
    // The new position is not stored here; the WM_MOVE sent during the call does that through
    // Moved. SWP_NOREDRAW leaves the repainting to the caller. setSize works alike through
    // WM_SIZE.
    if (m_hWnd)
        SetWindowPos(nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CQNSize<int> CQN_SimpleControl::getSize()
{
    return CQNSize<int>(m_rcClient.Width(), m_rcClient.Height());
}

void CQN_SimpleControl::setSize(CQNSize<int> size)
{
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

int CQN_SimpleControl::GetNotifyCtrlID()
{
    return CQN_ControlBase::GetNotifyCtrlID();
}

unsigned int CQN_SimpleControl::getCtrlID()
{
    return CQN_ControlBase::getCtrlID();
}

void CQN_SimpleControl::AdjustWndPos(const RECT* rect, int repaint)
{
    if (!rect || !m_hWnd || !m_hWndParent || !::IsWindow(m_hWndParent))
        return;
    CRect window;
    ::GetWindowRect(m_hWndParent, &window);
    // With FALSE as wParam, WM_NCCALCSIZE turns the window rectangle in place into the client
    // rectangle, still in screen coordinates. The difference of the two corners is the parent's
    // frame.
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = window;
    ::SendMessageA(m_hWndParent, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    const CRect client = params.rgrc[0];
    CRect placed = *rect;
    // With the window at (100, 100) and its client area at (108, 131) the shift is (-8, -31), so a
    // left of 20 becomes 12. The clamps below move one edge only: 5 to 55 becomes -3 to 47, then 0
    // to 47, and the width drops from 50 to 47.
    placed.OffsetRect(window.left - client.left, window.top - client.top);
    if (placed.left < 0)
        placed.left = 0;
    if (placed.top < 0)
        placed.top = 0;
    MoveWindow(placed.left, placed.top, placed.Width(), placed.Height(), repaint);
}

void CQN_SimpleControl::AlignToControl(CWnd* other, unsigned short flags, unsigned short flags2, int resize,
                                       CSize* offset)
{
    QNGUI_AlignControls(this, other, flags, flags2, resize, offset);
}

void CQN_SimpleControl::ScreenToParent(CWnd* wnd, RECT* rect)
{
    if (!wnd || !rect || !wnd->GetSafeHwnd() || (wnd->GetStyle() & WS_CHILD) == 0)
        return;
    const HWND parent = ::GetParent(wnd->GetSafeHwnd());
    if (parent)
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(rect), 2);
}

void CQN_SimpleControl::ResizeDIB(CQN_DIB* master, CQN_DIB* target, int width, int height, int force)
{
    if (!force || !master || !target || target->IsEmpty())
        return;
    // The first picture is kept before target is destroyed, so repeated resizing does not stretch
    // an already stretched result and lose more detail each time.
    if (master->IsEmpty())
    {
        const RECT whole = {0, 0, target->GetWidth(), target->GetHeight()};
        master->Create(target, &whole);
    }
    // No picture larger than a screen can show, whatever size a host asks for: a larger one keeps
    // the top-left part of the stretched picture, with the pixels the whole one has there.
    const int screenWidth = std::max(1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int screenHeight = std::max(1, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    target->Destroy();
    if (!target->Create(std::min(width, screenWidth), std::min(height, screenHeight), master->GetBitsPerPixel(), 0))
        return;
    // Gets the full size asked for, not the clamped one, so the scale stays right: for a width of
    // 5000 on a 1920 wide screen, target holds the first 1920 columns of the 5000.
    master->StretchPart(target, eStretchLinear, width, height, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Mouse, keys and timers

void CQN_SimpleControl::OnButtonDown()
{
    if (m_nButtonMsgId != 0 && m_hWndParent && ::IsWindow(m_hWndParent))
    {
        // SendMessage returns only after the parent has handled the press, and the parent may
        // delete this control in it. Default() would then run on a dead object.
        const LifeWatch watch(*this);
        ::SendMessageA(m_hWndParent, static_cast<UINT>(m_nButtonMsgId), 0, 0);
        if (!watch.GoesOn())
            return;
    }
    Default();
}

void CQN_SimpleControl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    OnButtonDown();
}

void CQN_SimpleControl::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    OnButtonDown();
}

void CQN_SimpleControl::OnMButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    OnButtonDown();
}

void CQN_SimpleControl::ForwardKeyToParent(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_hWndParent && ::IsWindow(m_hWndParent))
    {
        // MFC split the key message's lParam into repeat count and flags; MAKELPARAM joins them
        // again. Count 1 and flags 0x001E give 0x001E0001.
        const LifeWatch watch(*this);
        ::SendMessageA(m_hWndParent, message, nChar, MAKELPARAM(nRepCnt, nFlags));
        if (!watch.GoesOn())
            return;
    }
    Default();
}

void CQN_SimpleControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToParent(WM_KEYDOWN, nChar, nRepCnt, nFlags);
}

void CQN_SimpleControl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToParent(WM_KEYUP, nChar, nRepCnt, nFlags);
}

void CQN_SimpleControl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToParent(WM_SYSKEYDOWN, nChar, nRepCnt, nFlags);
}

void CQN_SimpleControl::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToParent(WM_SYSKEYUP, nChar, nRepCnt, nFlags);
}

UINT CQN_SimpleControl::OnGetDlgCode()
{
    // Otherwise the dialog manager would keep Tab, Enter, Escape and the arrows for itself, and
    // they would never arrive as key messages to be forwarded.
    return DLGC_WANTALLKEYS;
}

void CQN_SimpleControl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_hWnd)
        m_nLeaveTimerID = SetTimer(TimerIdMouseLeave, MouseLeaveInterval);
    Default();
}

bool CQN_SimpleControl::IsMouseOnControl()
{
    POINT cursor;
    if (!m_hWnd || !::GetCursorPos(&cursor))
        return false;
    ::ScreenToClient(m_hWnd, &cursor);
    // The right and bottom edges are outside: at a width of 100, x = 99 is in and 100 is not. Only
    // the rectangle counts, not whether another window covers the control there.
    return m_rcClient.PtInRect(cursor) != FALSE;
}

void CQN_SimpleControl::KillHoverTimer()
{
    if (m_nHoverTimerID != 0 && m_hWnd)
        KillTimer(m_nHoverTimerID);
    // Zero is what lets HandleQNGUITooltipProcessing arm the timer again, so it is set even when
    // there is no window left to stop a timer on.
    m_nHoverTimerID = 0;
}

void CQN_SimpleControl::MouseLeave()
{
    if (m_nLeaveTimerID != 0 && m_hWnd)
        KillTimer(m_nLeaveTimerID);
    m_nLeaveTimerID = 0;
    // Also with tool tips switched off: a hover timer armed before they went off must not outlive
    // the mouse.
    KillHoverTimer();
}

void CQN_SimpleControl::HandleQNGUITooltipProcessing(const CPoint& point)
{
    if (!g_bTooltipsEnabled)
        return;
    if (point.x < 0 || point.y < 0)
    {
        KillHoverTimer();
        return;
    }
    // The point follows each move but the running timer does not restart, so the delay counts from
    // the first move and the request carries the latest point.
    m_ptHover = point;
    if (m_nHoverTimerID == 0 && m_hWnd)
        m_nHoverTimerID = SetTimer(TimerIdTooltipHover, g_nTooltipDelay);
}

void CQN_SimpleControl::UpdateTooltip()
{
    // Posted, not sent: the parent handles it later, so it cannot delete the control within this
    // call.
    if (m_hWndParent && ::IsWindow(m_hWndParent))
        ::PostMessageA(m_hWndParent, QNWM_TOOLTIP_UPDATE, 0, 0);
}

void CQN_SimpleControl::OnTimer(UINT_PTR nIDEvent)
{
    // Read before the branches because the parent can be destroyed while the timer is running.
    const bool parentKnown = m_hWndParent && ::IsWindow(m_hWndParent);
    if (nIDEvent == TimerIdTooltipHover)
    {
        if (!g_bTooltipsEnabled || !parentKnown)
        {
            // Nobody would ever be asked: a timer left running here would fire for ever.
            KillHoverTimer();
        }
        else if ((State.Get() & QNSTATE_FROZEN) == 0)
        {
            // The order is the reverse of the usual mouse lParam: the point (10, 20) is packed as
            // 0x000A0014.
            const LPARAM where = static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(m_ptHover.x)) << 16) |
                                                     static_cast<WORD>(m_ptHover.y));
            ::PostMessageA(m_hWndParent, QNWM_TOOLTIP_REQUEST, static_cast<WPARAM>(GetNotifyCtrlID()), where);
            // Makes the request a single one per hover; the next mouse move handed to the hover
            // check arms the timer anew.
            KillHoverTimer();
        }
    }
    else if (m_nLeaveTimerID != 0 && nIDEvent == m_nLeaveTimerID && !IsMouseOnControl())
    {
        // MouseLeave is virtual, and a derived control may tell others there that the mouse has
        // gone, so the control is checked before default processing.
        const LifeWatch watch(*this);
        MouseLeave();
        if (!watch.GoesOn())
            return;
    }
    Default();
}

// ---------------------------------------------------------------------------------------------
// Window procedure

BOOL CQN_SimpleControl::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CQN_SimpleControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered here so that the static's own window procedure does not see it. Calls to Default()
    // pass through this function too.
    if (message == WM_UPDATEUISTATE)
        return 1;
    return CStatic::DefWindowProc(message, wParam, lParam);
}

// Left empty because painting is the derived control's work; the MFC base version asserts when it
// is reached.
void CQN_SimpleControl::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/) {}
