// The universal button's window: input, state bits, auto-repeat, notifications, painting and the
// window's messages.
#include <windows.h>

#include <afxwin.h>

#include "QN_UniButton.h"

#include <cstring>

#include "QN_DIB.h"
#include "QN_Sender.h"
#include "detail/UniButtonGeometry.h"

namespace geometry = qngui::button::detail;

IMPLEMENT_DYNAMIC(CQN_UniButton, CQN_SimpleControl)

int CQN_UniButton::DrawAllowed = 1;
int CQN_UniButton::AnimationAllowed = 1;

// The two drag and drop messages get their numbers at run time, so they need
// ON_REGISTERED_MESSAGE, which reads the number from a variable, where ON_MESSAGE takes a
// constant.
BEGIN_MESSAGE_MAP(CQN_UniButton, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_UniButton::OnPrintClient)
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, &CQN_UniButton::OnSetText)
    ON_MESSAGE(WM_GETFONT, &CQN_UniButton::OnGetFont)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_DESTROY()
    ON_WM_STYLECHANGING()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_GETCHECK, &CQN_UniButton::OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, &CQN_UniButton::OnSetCheck)
    ON_MESSAGE(BM_SETSTATE, &CQN_UniButton::OnSetState)
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_REGISTERED_MESSAGE(CQN_UniButton::regQueryDropMsgID, &CQN_UniButton::queryDrop)
    ON_REGISTERED_MESSAGE(CQN_UniButton::regDoDropMsgID, &CQN_UniButton::dropIt)
END_MESSAGE_MAP()

CQN_UniButton::CQN_UniButton()
    : GenericOptions(&m_pButtonOwner, &CQN_UniButton::getGenericOptions), m_nRepeatTimerID(0),
      m_nRepeatInterval(geometry::kFirstRepeatInterval), m_ptLastMouse(0, 0), m_rcClipping(0, 0, 0, 0),
      m_dwKeys(QNB_HANDLE_DEFAULT), m_bTextFormatSet(false), m_nAnimationDIBs{-1, -1}, m_nAutoAskUser(1),
      m_nDisabledIconAlpha(255), m_bPushed(false), m_pButtonOwner(nullptr), m_nDefaultDepth(0),
      m_pCloseListener(nullptr)
{
    // The GenericOptions property was given the address of this pointer, not its value, so the
    // pointer must be set before the property is first read.
    m_pButtonOwner = this;
    CQN_UniButtonListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQN_DropDownContainerOpener::EndNotificationsWithWindow(m_hWnd);
    CQNAnimatedIconControlListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CreateDrawer();
}

CQN_UniButton::~CQN_UniButton()
{
    // Destroyed here, the window's WM_DESTROY still reaches this object whole (it undoes the
    // close-button registration and stops the timers).
    if (m_hWnd)
        DestroyWindow();
    // The listener bases are still whole while this body runs, which ReleaseDrawer needs to
    // unregister the drawer from them.
    m_pButtonOwner = nullptr;
    m_pCachedFont.reset();
    ReleaseDrawer();
}

// Makes a new drawer and links it both ways: it hears the button's property changes, and the
// button hears its drawing callbacks. An old drawer is unlinked and deleted first, so there is at
// most one registered at a time.
void CQN_UniButton::CreateDrawer()
{
    ReleaseDrawer();
    m_pDrawer = std::make_unique<CQN_UniButtonGUIBase>();
    // The drawing callbacks end with the button's window as its own notifications do.
    m_pDrawer->CQN_UniButtonGUIBaseListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQNPropertyChangedListenerAccu::registerListener(m_pDrawer.get(), 0);
    m_pDrawer->CQN_UniButtonGUIBaseListenerAccu::registerListener(static_cast<CQN_UniButtonGUIBaseListener*>(this), 0);
}

// Undoes both links before the drawer is deleted; otherwise the next property change would be
// delivered to a deleted object. Without a drawer it does nothing, so it can be called repeatedly.
// Other methods test m_pDrawer because it is null from here on.
void CQN_UniButton::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    CQNPropertyChangedListenerAccu::unregisterListener(m_pDrawer.get());
    m_pDrawer->CQN_UniButtonGUIBaseListenerAccu::unregisterListener(static_cast<CQN_UniButtonGUIBaseListener*>(this));
    m_pDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Small helpers

bool CQN_UniButton::HasParent() const
{
    // The stored handle can outlive the parent window, so a non-null value alone is not enough.
    return m_hWndParent && ::IsWindow(m_hWndParent);
}

// Answers true when there is no parent or the message was only posted, since no handler has run by
// then. Only a sent message can end the button before the call returns, so only that way needs the
// watch.
CQNGoesOn CQN_UniButton::ToParent(UINT message, WPARAM wParam, LPARAM lParam, bool post)
{
    if (!HasParent())
        return true;
    if (post)
    {
        ::PostMessageA(m_hWndParent, message, wParam, lParam);
        return true;
    }
    const LifeWatch watch(*this);
    ::SendMessageA(m_hWndParent, message, wParam, lParam);
    return watch.GoesOn();
}

// Builds WM_COMMAND as a standard button does: the control id in the low word, the code in the
// high word and the window in lParam. For id 1001 and BN_CLICKED, which is 0, wParam is 1001. Ids
// are cut to 16 bits.
CQNGoesOn CQN_UniButton::CommandToParent(UINT code, bool post)
{
    const WPARAM wParam = MAKEWPARAM(LOWORD(CtrlID.Get()), code);
    return ToParent(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_hWnd), post);
}

CRect CQN_UniButton::ClientRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return client;
}

// The right and bottom edges do not count: in a client area of 100 by 20, (99, 19) is inside and
// (100, 19) is not. Without a window the rectangle is empty and no point is inside.
bool CQN_UniButton::Inside(const CPoint& point) const
{
    return ClientRect().PtInRect(point) != FALSE;
}

bool CQN_UniButton::IsMemoryDrawingActive()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

// A narrower test than IsMemoryDrawingActive: the mode must be 1 as well. In that mode the press
// handlers take no system capture, so no WM_CAPTURECHANGED will end the hold and they have to call
// ReleaseButtonCapture themselves.
bool CQN_UniButton::IsVirtualBlitting()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details) && details.nMode == 1;
}

// ---------------------------------------------------------------------------------------------
// The window's default procedure and subclassing

// The system button class sends BM_SETSTATE to its own window from its default handling (Space, and
// moves while it holds the capture); the depth tells those messages from a caller's.
LRESULT CQN_UniButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LifeWatch watch(*this);
    ++m_nDefaultDepth;
    const LRESULT result = CQNMemoryRCDrawer<CQN_SimpleControl>::DefWindowProc(message, wParam, lParam);
    // ObjectLives and not GoesOn: when only the window went, the counter still has to be put back,
    // or OnSetState would ignore callers from then on. When the object went, there is no counter
    // to touch.
    if (watch.ObjectLives())
        --m_nDefaultDepth;
    return result;
}

void CQN_UniButton::PreSubclassWindow()
{
    // A dialog's check box keeps its mark; the window still runs its own procedure here. The state's
    // listeners may be the host's.
    if (!ChangeCheck(m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0, FALSE))
        return;
    CQNMemoryRCDrawer<CQN_SimpleControl>::PreSubclassWindow();
}

// ---------------------------------------------------------------------------------------------
// Mouse routing

void CQN_UniButton::RouteMouse(int action, int button, UINT flags, CPoint point)
{
    // The button number is 1 for left, 2 for right and 0 for a move; DoMouseAction tests the same
    // numbers when the action comes back.
    memorydrawing::MouseActionArgs args;
    args.nAction = action;
    args.ptControl = point;
    args.nKeyFlags = flags;
    args.nButton = button;
    HandleMouseAction(args);
}

// While memory drawing is active the dialog's drawing manager hands the action to the control under
// the mouse; otherwise this button handles it.
void CQN_UniButton::RouteOrHandle(int action, int button, UINT flags, CPoint point, MouseHandler handler)
{
    // Only one of the two ways may run, or a single press would be handled twice.
    if (IsMemoryDrawingActive())
        RouteMouse(action, button, flags, point);
    else
        (this->*handler)(flags, point, 1);
}

void CQN_UniButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    RouteOrHandle(memorydrawing::MouseActionButtonDown, 1, nFlags, point, &CQN_UniButton::LBtnDown);
}

void CQN_UniButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    RouteOrHandle(memorydrawing::MouseActionButtonUp, 1, nFlags, point, &CQN_UniButton::LBtnUp);
}

void CQN_UniButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    RouteOrHandle(memorydrawing::MouseActionDoubleClick, 1, nFlags, point, &CQN_UniButton::LBtnDblClicked);
}

void CQN_UniButton::OnRButtonDown(UINT nFlags, CPoint point)
{
    RouteOrHandle(memorydrawing::MouseActionButtonDown, 2, nFlags, point, &CQN_UniButton::RBtnDown);
}

void CQN_UniButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    RouteOrHandle(memorydrawing::MouseActionButtonUp, 2, nFlags, point, &CQN_UniButton::RBtnUp);
}

void CQN_UniButton::OnMouseMove(UINT nFlags, CPoint point)
{
    const LifeWatch watch(*this);
    CQN_SimpleControl::OnMouseMove(nFlags, point);
    if (!watch.GoesOn())
        return;
    // A hold in progress keeps its moves here: the manager routes only to the control under the mouse.
    if (!IsMemoryDrawingActive() || (State.Get() & QNSTATE_LBUTTONHELD))
        MouseMoved(nFlags, point, 1);
    else
        RouteMouse(memorydrawing::MouseActionMove, 0, nFlags, point);
}

// Receives routed actions and passes them to the same handlers that window messages reach
// directly. The point arrives in composite coordinates and is made relative to the button: with
// Position (40, 10), the point (45, 12) becomes (5, 2).
void CQN_UniButton::DoMouseAction(const memorydrawing::MouseActionArgs& args, bool /*routed*/)
{
    const CQNPoint<int> at = Position.Get();
    const CPoint point(args.ptComposite.x - at.x, args.ptComposite.y - at.y);
    const UINT flags = args.nKeyFlags;
    switch (args.nAction)
    {
    case memorydrawing::MouseActionMove:
        MouseMoved(flags, point, 0);
        break;
    case memorydrawing::MouseActionLeave:
        MouseLeave();
        break;
    case memorydrawing::MouseActionButtonDown:
        if (args.nButton == 1)
            LBtnDown(flags, point, 0);
        else if (args.nButton == 2)
            RBtnDown(flags, point, 0);
        break;
    case memorydrawing::MouseActionButtonUp:
        if (args.nButton == 1)
            LBtnUp(flags, point, 0);
        else if (args.nButton == 2)
            RBtnUp(flags, point, 0);
        break;
    case memorydrawing::MouseActionDoubleClick:
        if (args.nButton == 1)
            LBtnDblClicked(flags, point, 0);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Presses and releases

void CQN_UniButton::LBtnDown(UINT flags, CPoint point, int /*fromWindow*/)
{
    const LifeWatch watch(*this);
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    // Listeners get a copy. What they write through the pointer cannot shift the hit test below,
    // but it does reach NotifyLButtonDown later.
    CPoint at = point;
    bool allowed = true;
    // A listener can refuse the press by clearing allowed. Nothing has been changed by then, and
    // the message at the end of the method is not sent either.
    if (!NotifyPreLButtonDown(&sender, flags, &at, allowed) || !allowed)
        return;
    if (Inside(point) && (State.Get() & QNSTATE_FROZEN) == 0)
    {
        if (Flags.Get() & QNB_NO_LBUTTONDOWN)
        {
            const HWND parent = ::GetParent(m_hWnd);
            if (parent)
            {
                // Mouse messages carry coordinates of the window that receives them: for a button
                // at (30, 40) in the parent's client area, the point (5, 5) is sent as (35, 45).
                POINT inParent = point;
                ::MapWindowPoints(m_hWnd, parent, &inParent, 1);
                ::SendMessageA(parent, WM_LBUTTONDOWN, flags, MAKELPARAM(inParent.x, inParent.y));
                if (!watch.GoesOn())
                    return;
            }
        }
        else
        {
            const bool virtualBlitting = IsVirtualBlitting();
            if (!virtualBlitting)
                SetCapture();
            // The first false ends the chain, because a state listener may have ended the button
            // and nothing of it may be touched then. Clearing the hover bit means that the first
            // move after the release reports a new mouse enter if there is a hover picture.
            if (!SetStateBits(QNSTATE_LBUTTONHELD, true) || !SetStateBits(QNSTATE_PRESSED, true) ||
                !SetStateBits(QNSTATE_MOUSEOVER, false))
                return;
            if ((Flags.Get() & QNB_FOCUSONLBUTTON) && !virtualBlitting)
            {
                // SetFocus runs the focus handlers of this window and of the one losing the focus
                // before it returns, so the button may be gone afterwards.
                SetFocus();
                if (!watch.GoesOn())
                    return;
            }
            const CRect client = ClientRect();
            if (!RepaintRect(&client, FALSE))
                return;
            // Started before the listeners are told, so that a release they cause can still stop
            // it. Without QNB_PRESS_BUTTON the call does nothing.
            SetPressBtnTimer(geometry::kFirstRepeatInterval);
            if (!NotifyLButtonDown(&sender, flags, &at))
                return;
            if (!NotifyClickHeaderClicked(m_hWnd ? GetDlgCtrlID() : 0))
                return;
            // Both messages go the same way, so the parent gets QNWM_BUTTON_PRESSED before
            // QNBN_PRESSED whether they are sent or posted.
            const bool post = (Flags.Get() & QNB_POSTMESSAGE_CTRL) != 0;
            if (!ToParent(QNWM_BUTTON_PRESSED, 0, 0, post) || !CommandToParent(QNBN_PRESSED, post))
                return;
        }
    }
    // Also reached when the press was outside the client area, the button was frozen, or the press
    // went to the parent; the early returns above skip it.
    if (m_nButtonMsgId != 0)
        static_cast<void>(ToParent(static_cast<UINT>(m_nButtonMsgId), 0, 0, false));
}

void CQN_UniButton::LBtnUp(UINT flags, CPoint point, int /*fromWindow*/)
{
    // A release without a hold is ignored, for instance after a press that was refused or handed
    // to the parent. The hold bit is tested rather than the pressed bit, because dragging the
    // mouse outside can clear the latter while the hold goes on.
    if ((State.Get() & QNSTATE_LBUTTONHELD) == 0)
        return;
    const LifeWatch watch(*this);
    KillPressBtnTimer();
    // Both ways lead through ReleaseButtonCapture, here directly and below by way of
    // OnCaptureChanged, so listeners hear that the capture was released before they hear of the
    // button-up.
    if (IsVirtualBlitting())
    {
        if (!ReleaseButtonCapture())
            return;
    }
    else
    {
        ::ReleaseCapture(); // its WM_CAPTURECHANGED ends the hold
        if (!watch.GoesOn())
            return;
    }
    if (!SetStateBits(QNSTATE_PRESSED, false))
        return;
    const bool inside = Inside(point);
    // Read once: a listener that changes the flags during the toggle does not alter the colour
    // step further down.
    const DWORD buttonFlags = Flags.Get();
    if ((buttonFlags & QNB_STATUS) && inside)
    {
        const bool checked = (State.Get() & QNSTATE_CHECKED) != 0;
        // A checked radio button stays checked when clicked, while a plain status button goes from
        // checked to unchecked and back. The toggle comes before the button-up and click
        // notifications, so a listener that calls GetCheck there gets the new mark.
        if (!((buttonFlags & QNB_RADIO) && checked))
        {
            if (!SetStateBits(QNSTATE_CHECKED, !checked) || !UncheckRadioButtons())
                return;
        }
    }
    const CRect client = ClientRect();
    if (!RepaintRect(&client, FALSE))
        return;
    if ((buttonFlags & QNB_COLORBUTTON) && m_nAutoAskUser)
    {
        ChangeColor(nullptr);
        if (!watch.GoesOn())
            return;
    }
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    CPoint at = point;
    if (!NotifyLButtonUp(&sender, flags, &at))
        return;
    // The button-up was reported wherever the mouse was let go; a click counts only inside the
    // client area and with a living parent window.
    if (inside && HasParent())
    {
        if (!NotifyLButtonClicked(&sender, flags, &at))
            return;
        // Posted: nothing of the host runs before the release is over.
        static_cast<void>(CommandToParent(QNBN_RELEASED, true) && CommandToParent(BN_CLICKED, true));
    }
}

// The common end of a hold with either mouse button. It does not release the system capture:
// OnCaptureChanged calls it once that is gone, and the handlers call it directly under virtual
// blitting, where none was taken. False means the button or its window went on the way.
CQNGoesOn CQN_UniButton::ReleaseButtonCapture()
{
    CQN_Sender sender(this, static_cast<int>(CtrlID.Get()));
    if (!NotifyCaptureReleased(&sender))
        return false;
    KillPressBtnTimer();
    if (!SetStateBits(QNSTATE_LBUTTONHELD, false) || !SetStateBits(QNSTATE_RBUTTONHELD, false) ||
        !SetStateBits(QNSTATE_PRESSED, false))
        return false;
    const CRect client = ClientRect();
    return RepaintRect(&client, FALSE);
}

// Windows sends the second press of a quick pair as a double click instead of a button-down, so
// the hold has to begin here too. The release then runs through LBtnUp as usual, so a double click
// toggles a status button twice. No repeat timer is started for this hold.
void CQN_UniButton::LBtnDblClicked(UINT flags, CPoint point, int /*fromWindow*/)
{
    if (!Inside(point) || (Flags.Get() & QNB_NO_LBUTTONDOWN) || (State.Get() & QNSTATE_FROZEN))
        return;
    if (!IsVirtualBlitting())
        SetCapture();
    if (!SetStateBits(QNSTATE_LBUTTONHELD, true) || !SetStateBits(QNSTATE_PRESSED, true))
        return;
    const CRect client = ClientRect();
    if (!RepaintRect(&client, FALSE))
        return;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    CPoint at = point;
    if (!NotifyLButtonDblClk(&sender, flags, &at))
        return;
    static_cast<void>(CommandToParent(BN_DOUBLECLICKED, (Flags.Get() & QNB_POSTMESSAGE_CTRL) != 0));
}

// Takes the hold without a pressed look. Unlike the left press, it heeds neither the frozen bit
// nor QNB_NO_LBUTTONDOWN.
void CQN_UniButton::RBtnDown(UINT flags, CPoint point, int /*fromWindow*/)
{
    if (Inside(point))
    {
        if (!IsVirtualBlitting())
            SetCapture();
        if (!SetStateBits(QNSTATE_RBUTTONHELD, true))
            return;
        CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
        CPoint at = point;
        if (!NotifyRButtonDown(&sender, flags, &at))
            return;
    }
    if (m_nButtonMsgId != 0)
        static_cast<void>(ToParent(static_cast<UINT>(m_nButtonMsgId), 0, 0, false));
}

// Ends the hold first and wherever the mouse is; only a release inside the client area goes on to
// the listeners and to QNBN_RCLICKED.
void CQN_UniButton::RBtnUp(UINT flags, CPoint point, int /*fromWindow*/)
{
    if ((State.Get() & QNSTATE_RBUTTONHELD) == 0)
        return;
    const LifeWatch watch(*this);
    if (IsVirtualBlitting())
    {
        if (!ReleaseButtonCapture())
            return;
    }
    else
    {
        ::ReleaseCapture();
        if (!watch.GoesOn())
            return;
    }
    if (!Inside(point))
        return;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    CPoint at = point;
    if (!NotifyRButtonUp(&sender, flags, &at))
        return;
    static_cast<void>(CommandToParent(QNBN_RCLICKED, (Flags.Get() & QNB_POSTMESSAGE_CTRL) != 0));
}

void CQN_UniButton::RBtnDblClicked(UINT /*flags*/, CPoint /*point*/, int /*fromWindow*/) {}

// Plays a whole click at the centre, (50, 10) in a client area of 100 by 20. It goes through the
// window's own handlers, so routing, refusal by a listener, state bits and notifications work as
// for the mouse. The release is left out when the press ended the button or its window.
void CQN_UniButton::PressButton()
{
    const CRect client = ClientRect();
    const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    const LifeWatch watch(*this);
    OnLButtonDown(0, centre);
    if (watch.GoesOn())
        OnLButtonUp(0, centre);
}

// ---------------------------------------------------------------------------------------------
// Moves, hover and leave

namespace
{
bool IsEditWindow(HWND window)
{
    if (!window)
        return false;
    // A longer class name is cut to 15 characters and so cannot be mistaken for the four compared
    // here.
    char name[16] = {};
    if (::GetClassNameA(window, name, sizeof(name)) && ::lstrcmpiA(name, "Edit") == 0)
        return true;
    // Catches windows of CEdit-derived classes registered under another name. FromHandlePermanent
    // finds only objects already attached to the handle and creates no temporary one.
    CWnd* object = CWnd::FromHandlePermanent(window);
    return object && object->IsKindOf(RUNTIME_CLASS(CEdit));
}
} // namespace

// During a left hold a move only makes the pressed look follow the mouse; otherwise it deals with
// focus on hover, the hover bit and the tooltip. Both ways end in the move notifications unless a
// callback ended the button.
void CQN_UniButton::MouseMoved(UINT flags, CPoint point, int /*fromWindow*/)
{
    if (!m_pDrawer)
        return;
    const LifeWatch watch(*this);
    const unsigned int state = State.Get();
    if (state & QNSTATE_LBUTTONHELD)
    {
        const CRect client = ClientRect();
        if (client.PtInRect(point))
        {
            if ((state & QNSTATE_PRESSED) == 0)
            {
                if (!SetStateBits(QNSTATE_PRESSED, true) || !RepaintRect(&client, FALSE))
                    return;
            }
        }
        else
        {
            // A checked button keeps its pressed bit while the mouse is dragged outside.
            if ((state & QNSTATE_PRESSED) && (state & QNSTATE_CHECKED) == 0 && !SetStateBits(QNSTATE_PRESSED, false))
                return;
            // With the system capture the hold goes on outside, and coming back inside sets the
            // pressed bit again. Under virtual blitting there is no capture to bring further
            // moves, so leaving ends the hold.
            if (IsVirtualBlitting())
            {
                if (!ReleaseButtonCapture())
                    return;
            }
            else if (!RepaintRect(&client, FALSE))
                return;
        }
    }
    else
    {
        if ((ExtendedFlags.Get() & QNB_XFLG_SETFOCUSONMOUSEOVER) && m_hWnd)
        {
            const HWND focus = ::GetFocus();
            // Focus is not taken from an edit field, nor by a button outside the active window.
            // The comparison with the last point matters because Windows also sends WM_MOUSEMOVE
            // when the mouse has not moved, for instance after a window above was closed.
            if (focus != m_hWnd && !IsEditWindow(focus) && ::IsChild(::GetActiveWindow(), m_hWnd) &&
                point != m_ptLastMouse)
            {
                SetFocus();
                if (!watch.GoesOn())
                    return;
            }
        }
        // State is read again because SetFocus above may have changed it. The bit keeps
        // NotifyMouseEnter from being repeated at each move, until a leave or a press clears it.
        // Without a hover picture there is no enter notification.
        if (m_pDrawer->MouseOverDIB.Get() && (State.Get() & QNSTATE_MOUSEOVER) == 0)
        {
            if (!SetStateBits(QNSTATE_MOUSEOVER, true))
                return;
            CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
            CPoint at = point;
            if (!NotifyMouseEnter(&sender, &at, flags) || !Repaint(FALSE))
                return;
        }
        HandleQNGUITooltipProcessing(point);
    }
    m_ptLastMouse = point;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    CPoint at = point;
    if (!NotifyMouseMove(&sender, &at))
        return;
    static_cast<void>(NotifyClickHeaderMouseOver(m_hWnd ? GetDlgCtrlID() : 0));
}

void CQN_UniButton::MouseLeave()
{
    CQN_SimpleControl::MouseLeave();
    // Done whether or not the hover bit was set, so a button without a hover picture still reports
    // the leave.
    if (!SetStateBits(QNSTATE_MOUSEOVER, false) || !Repaint(FALSE))
        return;
    CQN_Sender sender(this, static_cast<int>(CtrlID.Get()));
    static_cast<void>(NotifyMouseLeave(&sender));
}

bool CQN_UniButton::IsMouseOnControl()
{
    POINT cursor;
    if (!m_hWnd || !::GetCursorPos(&cursor))
        return false;
    ::ScreenToClient(m_hWnd, &cursor);
    if (!ClientRect().PtInRect(cursor))
        return false;
    if (!IsMemoryDrawingActive())
        return true;
    const CQNPoint<int> at = Position.Get();
    // IsHitByMouse expects coordinates in the system of Position: the client point (5, 2) of a
    // button at (40, 10) is passed as (45, 12).
    return IsHitByMouse(CQNPoint<int>(cursor.x + at.x, cursor.y + at.y));
}

// With the extended flag the whole rectangle counts as hit, without its right and bottom edges:
// position 40 and width 100 cover x from 40 to 139. Without the flag the base class decides.
bool CQN_UniButton::IsHitByMouse(const CQNPoint<int>& point)
{
    if (ExtendedFlags.Get() & QNB_XFLG_ALPHA_HITTEST_FEATURE_SUBSOIL)
    {
        const CQNPoint<int> at = Position.Get();
        const CQNSize<int> size = Size.Get();
        return at.x <= point.x && point.x < at.x + size.cx && at.y <= point.y && point.y < at.y + size.cy;
    }
    return CQNMemoryRCDrawer<CQN_SimpleControl>::IsHitByMouse(point);
}

// ---------------------------------------------------------------------------------------------
// Auto-repeat

void CQN_UniButton::SetPressBtnTimer(int interval)
{
    if ((Flags.Get() & QNB_PRESS_BUTTON) == 0)
        return;
    if (m_nRepeatTimerID != 0 && m_hWnd)
        KillTimer(m_nRepeatTimerID);
    // An interval of -1 asks for the step that follows the current one; other values are taken as
    // they are.
    m_nRepeatInterval = interval == -1 ? geometry::NextRepeatInterval(m_nRepeatInterval) : interval;
    // The id is 0 when there is no window or SetTimer fails, and OnTimer then takes no timer for
    // the repeat.
    m_nRepeatTimerID = m_hWnd ? SetTimer(TimerIdRepeat, static_cast<UINT>(m_nRepeatInterval), nullptr) : 0;
}

// Stops the repeat and sets the interval back to its first value, so that the next hold starts the
// sequence over and does not go on at the pace the last one had reached.
void CQN_UniButton::KillPressBtnTimer()
{
    if ((Flags.Get() & QNB_PRESS_BUTTON) == 0)
        return;
    if (m_nRepeatTimerID != 0 && m_hWnd)
        KillTimer(m_nRepeatTimerID);
    m_nRepeatTimerID = 0;
    m_nRepeatInterval = geometry::kFirstRepeatInterval;
}

void CQN_UniButton::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nRepeatTimerID != 0 && nIDEvent == m_nRepeatTimerID && (Flags.Get() & QNB_PRESS_BUTTON) && HasParent())
    {
        // Listeners are given the centre of the button for a repeated press, not the place of the
        // mouse.
        const CRect client = ClientRect();
        CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
        CQN_Sender sender(this, GetDlgCtrlID());
        if (!NotifyLButtonDown(&sender, 0, &centre) || !CommandToParent(BN_CLICKED, true))
            return;
        // Set again after each tick, which is how the interval changes while the button is held.
        // It comes after the notifications, since a listener may have ended the button.
        SetPressBtnTimer(-1);
    }
    CQN_SimpleControl::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// Radio groups, check marks and keys

CQNGoesOn CQN_UniButton::UncheckRadioButtons()
{
    // Nothing is cleared unless this is a radio button that is checked, so callers can use it
    // after a change in either direction.
    if ((Flags.Get() & QNB_RADIO) == 0 || (State.Get() & QNSTATE_CHECKED) == 0 || !m_hWnd)
        return true;
    auto isGroupStart = [](HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_GROUP) != 0; };
    HWND start = m_hWnd;
    // Goes back to the nearest sibling with WS_GROUP, or to the first sibling if there is none.
    // With four siblings of which the first and third have the style, the second finds the first,
    // and the loop below covers the first two.
    while (!isGroupStart(start))
    {
        const HWND previous = ::GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    const LifeWatch watch(*this);
    for (HWND window = start; window; window = ::GetWindow(window, GW_HWNDNEXT))
    {
        // The start usually has WS_GROUP itself and would end the loop at once without the first
        // test.
        if (window != start && isGroupStart(window))
            break;
        if (window == m_hWnd)
            continue;
        // Asking for the dialog code leaves siblings alone that are not radio buttons. A button of
        // this class that is unchecked this way starts no round of its own, because OnSetCheck
        // clears the group only when it sets a mark.
        if (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            ::SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

int CQN_UniButton::GetCheck()
{
    return (State.Get() & QNSTATE_CHECKED) ? 1 : 0;
}

void CQN_UniButton::SetCheck(int check, int redraw)
{
    static_cast<void>(ChangeCheck(check, redraw)); // the host's own call
}

// Sets the mark, clears the rest of the group and repaints on request. Without a window the call
// is dropped and not remembered. False means that a listener or a sibling's handler ended the
// button, and the caller must touch nothing of it.
CQNGoesOn CQN_UniButton::ChangeCheck(int check, int redraw)
{
    if (!m_hWnd)
        return true;
    const bool wanted = check != 0;
    // Any non-zero value means checked, so SetCheck(2) on a checked button changes nothing and
    // causes no notification or repaint.
    if (wanted == ((State.Get() & QNSTATE_CHECKED) != 0))
        return true;
    if (!SetStateBits(QNSTATE_CHECKED, wanted) || !UncheckRadioButtons())
        return false;
    return !redraw || !m_hWnd || Repaint(FALSE);
}

LRESULT CQN_UniButton::OnGetCheck(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return GetCheck();
}

LRESULT CQN_UniButton::OnSetCheck(WPARAM wParam, LPARAM /*lParam*/)
{
    const bool checked = (State.Get() & QNSTATE_CHECKED) != 0;
    // Values other than BST_CHECKED and BST_UNCHECKED, such as BST_INDETERMINATE, match neither
    // branch and leave the mark as it is.
    if (wParam == BST_CHECKED && !checked)
    {
        if (!SetStateBits(QNSTATE_CHECKED, true) || !UncheckRadioButtons() || !Repaint(FALSE))
            return 1;
    }
    else if (wParam == BST_UNCHECKED && checked)
    {
        if (!SetStateBits(QNSTATE_CHECKED, false) || !Repaint(FALSE))
            return 1;
    }
    if ((ExtendedFlags.Get() & QNB_XFLG_NOTABSTOPREMOVE) == 0 && m_hWnd)
        ModifyStyle(WS_TABSTOP, 0);
    return 1;
}

// A pushed mark of the button's own: the State bits stay as input, listeners and the drawer see them.
LRESULT CQN_UniButton::OnSetState(WPARAM wParam, LPARAM /*lParam*/)
{
    if (m_nDefaultDepth > 0)
        return 1;
    const bool pushed = wParam != 0;
    if (pushed != m_bPushed)
    {
        m_bPushed = pushed;
        // Called here as well because Invalidate does nothing until the button is initialized; the
        // drawer's picture is marked out of date even before that.
        if (m_pDrawer)
            m_pDrawer->InvalidateVisualRepresentation(this);
        Invalidate(FALSE);
    }
    return 1;
}

BOOL CQN_UniButton::PreTranslateMessage(MSG* pMsg)
{
    // Listeners see the key before the base class can translate it. TRUE tells MFC that the
    // message is used up, so it is not dispatched to the window either.
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
    {
        CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
        int taken = 0;
        // A button that went meanwhile takes the key with it: its window is not there to get it.
        if (!NotifyPreTranslateKeyDown(&sender, pMsg, taken) || taken)
            return TRUE;
    }
    return CQNMemoryRCDrawer<CQN_SimpleControl>::PreTranslateMessage(pMsg);
}

// Plays a click when the key's bit is in the mask set by HandleKeys. The starting mask
// QNB_HANDLE_DEFAULT is 0x7, which holds the bits for Return, Prior and Next but not the 0x8 of
// Space. Nothing of the button is touched after PressButton, which may have ended it.
int CQN_UniButton::KeyDown(UINT key)
{
    if ((geometry::KeyBit(key) & m_dwKeys) == 0)
        return 0;
    PressButton();
    return 1;
}

void CQN_UniButton::HandleKeys(DWORD mask)
{
    m_dwKeys = mask;
}

void CQN_UniButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const LifeWatch watch(*this);
    CQN_SimpleControl::OnKeyDown(nChar, nRepCnt, nFlags);
    if (watch.GoesOn())
        KeyDown(nChar);
}

UINT CQN_UniButton::OnGetDlgCode()
{
    const UINT code = geometry::DialogCode(Flags.Get(), m_hWnd && ::GetFocus() == m_hWnd);
    // A code of 0 means that the flags ask for nothing special and leaves the answer to the base
    // class.
    return code != 0 ? code : CQN_SimpleControl::OnGetDlgCode();
}

void CQN_UniButton::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // WM_STYLECHANGING comes before the style is applied, and what is written to styleNew takes
    // effect, so the tab stop never gets in.
    if (nStyleType == GWL_STYLE && lpStyleStruct && (ExtendedFlags.Get() & QNB_XFLG_NOTABSTOP))
        lpStyleStruct->styleNew &= ~DWORD(WS_TABSTOP);
    Default();
}

void CQN_UniButton::OnCaptureChanged(CWnd* /*pWnd*/)
{
    // The message also comes when another window takes the capture, so a hold ends even if no
    // button-up ever arrives.
    const LifeWatch watch(*this);
    Default();
    // Also when the window went: the hold ends with the capture.
    if (watch.ObjectLives())
        static_cast<void>(ReleaseButtonCapture());
}

// ---------------------------------------------------------------------------------------------
// Focus, enabling, text, font

void CQN_UniButton::OnSetFocus(CWnd* pOldWnd)
{
    const LifeWatch watch(*this);
    if ((ExtendedFlags.Get() & QNB_XFLG_OWNERDRAWSTYLE) == 0)
        Default();
    // The bit is set before the listeners are told, so they find the focus look already in State.
    if (!watch.GoesOn() || !SetStateBits(QNSTATE_FOCUSLOOK, true) || !Repaint(FALSE))
        return;
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(NotifySetFocus(&sender, pOldWnd));
}

void CQN_UniButton::OnKillFocus(CWnd* pNewWnd)
{
    const LifeWatch watch(*this);
    if ((ExtendedFlags.Get() & QNB_XFLG_OWNERDRAWSTYLE) == 0)
        Default();
    if (!watch.GoesOn() || !SetStateBits(QNSTATE_FOCUSLOOK, false) || !Repaint(FALSE))
        return;
    // Losing the focus stops the repeated clicks even if the mouse button is still held down.
    KillPressBtnTimer();
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(NotifyKillFocus(&sender, pNewWnd));
}

void CQN_UniButton::OnEnable(BOOL bEnable)
{
    if (EnabledChanged(bEnable))
        Invalidate(FALSE);
}

LRESULT CQN_UniButton::OnSetText(WPARAM /*wParam*/, LPARAM lParam)
{
    if (TextSet(reinterpret_cast<const char*>(lParam)))
        Invalidate(FALSE);
    return TRUE;
}

LRESULT CQN_UniButton::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const CQN_UniButtonGUIBase::FontPtr font = m_pDrawer ? m_pDrawer->Font.Get() : CQN_UniButtonGUIBase::FontPtr();
    if (font && font->GetSafeHandle())
        return reinterpret_cast<LRESULT>(font->GetSafeHandle());
    return Default();
}

void CQN_UniButton::SetText(const char* text)
{
    // A null text is ignored, while an empty string is passed on and can clear the caption.
    if (text && ChangeText(CString(text)))
        Invalidate(FALSE);
}

CString CQN_UniButton::GetText()
{
    return InternText.Get();
}

CQNGoesOn CQN_UniButton::NotifyPropertyChanged(CQN_Sender* sender, int propertyId)
{
    if (!CQNMemoryRCDrawer<CQN_SimpleControl>::NotifyPropertyChanged(sender, propertyId))
        return false;
    // Only a new text needs the steps below. The test also ends a nested call, should setting the
    // state bit report a property of its own.
    if (propertyId != QNPROPERTY_TEXT)
        return true;
    if (!SetStateBits(QNSTATE_TEXTCHANGED, true))
        return false;
    const LifeWatch watch(*this);
    // The resize comes before the drawer's picture is marked out of date, so the next drawing is
    // made for the final size.
    if (ExtendedFlags.Get() & (QNB_XFLG_DYNAMICHRESIZE | QNB_XFLG_DYNAMICVRESIZE))
    {
        SizeToCurrentMinExtend(1); // moves and sizes the window: its notifications run
        if (!watch.GoesOn())
            return false;
    }
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Size, move, destroy

void CQN_UniButton::OnSize(UINT nType, int cx, int cy)
{
    if (!SizeChanged())
        return;
    if (m_pDrawer)
    {
        m_MemoryRC.Size = Size.Get();
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    Invalidate(TRUE);
}

void CQN_UniButton::OnMove(int x, int y)
{
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    int taken = 0;
    // A listener that sets taken keeps the move to itself, and the steps below are left out. The
    // window is tested again because they need its rectangle.
    if (!NotifyMove(&sender, x, y, taken) || taken || !m_hWnd)
        return;
    if (IsMemoryDrawingActive())
    {
        const CRect rect = GetWindowRectInParent();
        if (!NotifyInvalidated(this, CQNRect<int>(rect.left, rect.top, rect.right, rect.bottom)))
            return;
    }
    static_cast<void>(Moved());
}

void CQN_UniButton::OnDestroy()
{
    // During WM_DESTROY the window still exists, so the cleared mark can be reported and the timer
    // can still be stopped through its window.
    if (State.Get() & QNSTATE_CHECKED)
    {
        if (!SetStateBits(QNSTATE_CHECKED, false) || !Repaint(FALSE))
            return;
    }
    KillPressBtnTimer();
    m_bPushed = false;
    // The parent object may go before this button: a later press must not reach it.
    if (m_pCloseListener)
    {
        CQN_UniButtonListenerAccu::unregisterListener(m_pCloseListener);
        m_pCloseListener = nullptr;
    }
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Drag and drop relay

LRESULT CQN_UniButton::queryDrop(WPARAM /*wParam*/, LPARAM lParam)
{
    // The parent decides: it gets the control id and the untouched lParam, and its answer goes
    // back as it is. Without a parent the answer is 0.
    if (!HasParent())
        return 0;
    return ::SendMessageA(m_hWndParent, QNWM_BUTTON_QUERYDROP, CtrlID.Get(), lParam);
}

LRESULT CQN_UniButton::dropIt(WPARAM /*wParam*/, LPARAM lParam)
{
    // Nothing of the button is used in this method after the message, so it needs no watch even if
    // the parent destroys the button on the drop.
    if (HasParent())
        ::SendMessageA(m_hWndParent, QNWM_BUTTON_DROP, CtrlID.Get(), lParam);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Painting

CQNGoesOn CQN_UniButton::DrawButton(CDC* dc, const CRect& rect, IQNMemoryRC* rc)
{
    // Leaving without drawing still answers true, as the button is there. A size is skipped only
    // when both sides are below 2: 1 by 1 is not drawn, 1 by 20 is.
    if (!DrawAllowed || (rect.Width() < 2 && rect.Height() < 2) || !m_pDrawer || !IsInitialized.Get())
        return true;
    // A context passed in by DrawToMemoryRC is used as it is. Only the button's own is fitted to
    // the window, and a refit makes the picture drawn for the old one useless.
    IQNMemoryRC* target = rc ? rc : &m_MemoryRC;
    if (target == &m_MemoryRC && FitMemoryRCToWindow(dc))
        m_pDrawer->InvalidateVisualRepresentation(this);
    target->BeginDrawing(dc);
    geometry::SDrawStateInputs in;
    in.state = State.Get();
    in.pushedMark = m_bPushed;
    in.extendedFlags = ExtendedFlags.Get();
    // The focus counts only with the extended flag; without it the field stays false although the
    // window has the focus.
    in.focused = (in.extendedFlags & QNB_XFLG_DRAWMOUSEOVERONFOCUS) && m_hWnd && ::GetFocus() == m_hWnd;
    const CQN_UniButtonGUIBase::DIBPtr over = m_pDrawer->MouseOverDIB.Get();
    const CQN_UniButtonGUIBase::DIBPtr standard = m_pDrawer->StandardDIB.Get();
    in.hasMouseOverPicture = over && !over->IsEmpty();
    in.changeState = m_pDrawer->ChangeState.Get();
    in.hasStandardPicture = standard && !standard->IsEmpty();
    // The drawer's callbacks reach the host, which may delete the button (its drawer and context with
    // it) or destroy its window.
    const LifeWatch watch(*this);
    switch (geometry::ChooseDrawState(in))
    {
    case geometry::EDrawState::Disabled:
        m_pDrawer->DrawDisabled(target, this);
        break;
    case geometry::EDrawState::Pressed:
        m_pDrawer->DrawPressed(target, this);
        break;
    case geometry::EDrawState::Hilite:
        m_pDrawer->DrawHilite(target, this);
        break;
    default:
        m_pDrawer->DrawStandard(target, this);
        break;
    }
    // ObjectLives and not GoesOn: if only the window went, BeginDrawing still has to be matched by
    // EndDrawing. If the button went, target may have been its own member and cannot be touched.
    if (!watch.ObjectLives())
        return false;
    target->EndDrawing();
    return watch.GoesOn();
}

void CQN_UniButton::Paint(CDC* dc)
{
    if (IsMemoryDrawingActive())
    {
        // A parent with WS_CLIPCHILDREN leaves the button's area out of its own painting, so the
        // button has to copy its part of the composite. Without that style nothing is painted
        // here.
        if (HasParent() && (::GetWindowLongA(m_hWndParent, GWL_STYLE) & WS_CLIPCHILDREN))
            CopyFromCompositeMemoryRC(dc);
        return;
    }
    const CRect client = ClientRect();
    if (!DrawButton(dc, client, nullptr))
        return;
    CRect copy(0, 0, client.Width(), client.Height());
    // Only the width and height of the clipping rectangle are used: (10, 10, 60, 30) gives the
    // copy rectangle (0, 0, 50, 20).
    if (!m_rcClipping.IsRectEmpty())
        copy.SetRect(0, 0, m_rcClipping.Width(), m_rcClipping.Height());
    m_MemoryRC.Blt(dc, &copy, IQNMemoryRC::BltCopy);
}

void CQN_UniButton::OnPaint()
{
    // Needed even when Paint draws nothing: its BeginPaint validates the update region, and
    // without it Windows would send WM_PAINT again and again.
    CPaintDC dc(this);
    Paint(&dc);
}

LRESULT CQN_UniButton::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        Paint(dc);
    return 0;
}

void CQN_UniButton::DrawToMemoryRC(IQNMemoryRC* rc)
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    static_cast<void>(DrawButton(&dc, ClientRect(), rc));
}

void CQN_UniButton::Invalidate(int erase)
{
    static_cast<void>(Repaint(erase)); // the host's own call
}

void CQN_UniButton::InvalidateRect(const RECT* rect, int erase)
{
    static_cast<void>(RepaintRect(rect, erase)); // the host's own call
}

CQNGoesOn CQN_UniButton::Repaint(int erase)
{
    if (!IsInitialized.Get())
        return true;
    // A frozen or unseen button gets no paint message from here, but Refresh still marks the
    // drawer's picture as out of date, so a later paint does not show the old one.
    if ((State.Get() & QNSTATE_FROZEN) == 0 && CanBeSeen())
        ::InvalidateRect(m_hWnd, nullptr, erase);
    return Refresh();
}

// Unlike Repaint, this tests neither initialization nor the frozen bit nor visibility. A null rect
// stands for the whole client area.
CQNGoesOn CQN_UniButton::RepaintRect(const RECT* rect, int erase)
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, rect, erase);
    return Refresh();
}

CQNGoesOn CQN_UniButton::Refresh()
{
    // Must come before the paint below: UpdateWindow paints at once and would otherwise find the
    // old picture still marked as valid.
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    // The dialog's drawing manager and, with QNB_XFLG_UPDATEWINDOW, the paint at once run the drawing
    // callbacks, which may be the host's.
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
    else if ((ExtendedFlags.Get() & QNB_XFLG_UPDATEWINDOW) && m_hWnd)
        UpdateWindow();
    return watch.GoesOn();
}

void CQN_UniButton::SetClippingRegion(CRect& rect)
{
    m_rcClipping = rect;
}

// ---------------------------------------------------------------------------------------------
// Plain operations

void CQN_UniButton::Freeze(int freeze)
{
    // The host's own call: nothing of the button follows the state's listeners here.
    static_cast<void>(SetStateBits(QNSTATE_FROZEN, freeze != 0));
}

void CQN_UniButton::HiliteButton(int on)
{
    // This is the same bit that real focus sets, so a later OnKillFocus takes the look away again.
    if (SetStateBits(QNSTATE_FOCUSLOOK, on != 0))
        Invalidate(FALSE);
}

void CQN_UniButton::ChangeState(int state)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->ChangeState = state;
    Invalidate(TRUE);
}

int CQN_UniButton::GetChangeState()
{
    return m_pDrawer ? m_pDrawer->ChangeState.Get() : 0;
}

DWORD CQN_UniButton::GetButtonFlags(int extended)
{
    return extended ? ExtendedFlags.Get() : Flags.Get();
}

int CQN_UniButton::SetButtonFlags(DWORD add, DWORD remove, int extended)
{
    const DWORD old = GetButtonFlags(extended);
    // Removing comes first, so a bit in both masks ends up set: old 0x5 with add 0x2 and remove
    // 0x3 gives 0x4 and then 0x6.
    const DWORD updated = (old & ~remove) | add;
    if (extended)
        ExtendedFlags = updated;
    else
        Flags = updated;
    // Read back rather than compared with the computed value, so the answer tells whether the
    // stored flags really changed.
    return GetButtonFlags(extended) != old ? 1 : 0;
}

UINT CQN_UniButton::GetCtrlID()
{
    return CtrlID.Get();
}

int CQN_UniButton::GetAutoAskUser()
{
    return m_nAutoAskUser;
}

void CQN_UniButton::SetAutoAskUser(int ask)
{
    m_nAutoAskUser = ask;
}

// ---------------------------------------------------------------------------------------------
// The drawer's accessors seen through the control

unsigned char CQN_UniButton::getAlpha()
{
    return m_pDrawer ? m_pDrawer->Alpha.Get() : 255;
}

void CQN_UniButton::setAlpha(unsigned char alpha)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->Alpha = alpha;
    Invalidate(TRUE);
}

CQNRect<int> CQN_UniButton::getTextOffset()
{
    return m_pDrawer ? m_pDrawer->TextOffset.Get() : CQNRect<int>();
}

void CQN_UniButton::setTextOffset(CQNRect<int> offset)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextOffset = offset;
    Invalidate(FALSE);
}

unsigned int CQN_UniButton::getTextFormat()
{
    return m_pDrawer ? m_pDrawer->TextFormat.Get() : 0;
}

void CQN_UniButton::setTextFormat(unsigned int format)
{
    if (m_pDrawer)
        m_pDrawer->TextFormat = format;
}

int CQN_UniButton::getTextRotation()
{
    return m_pDrawer ? m_pDrawer->TextRotation.Get() : 0;
}

void CQN_UniButton::setTextRotation(int rotation)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->TextRotation = rotation;
    Invalidate(FALSE);
}

bool CQN_UniButton::getIsVisualRepresentationValid()
{
    return m_pDrawer && m_pDrawer->getIsVisualRepresentationValid();
}

CQN_UniButtonGUIBase::GenericOptionsPtr CQN_UniButton::getGenericOptions()
{
    return m_pDrawer ? m_pDrawer->GenericOptions.Get() : CQN_UniButtonGUIBase::GenericOptionsPtr();
}

// ---------------------------------------------------------------------------------------------
// Drawer callbacks, the animated icon, dialog support

void CQN_UniButton::qnubguiblOnBackgroundDraw(CQN_Sender* /*sender*/, CDC* dc)
{
    // The drawer's sender is replaced by one that names the button and its id, as in the button's
    // other notifications. The result can be dropped because DrawButton watches the button around
    // the whole drawing call.
    CQN_Sender sender(this, m_hWnd ? GetDlgCtrlID() : 0);
    static_cast<void>(NotifyBackgroundDraw(&sender, dc, ClientRect()));
}

void CQN_UniButton::qnubguiblOnIconDraw(CQN_Sender* /*sender*/, IQNMemoryRC* rc, HICON /*icon*/, CRect& /*rect*/)
{
    // A button without an icon makes none here.
    if (!GetAnimatedIcon())
        return;
    // Set at each drawing, because the button may have been enabled or disabled since the last
    // one.
    IconAlpha = (State.Get() & QNSTATE_ENABLED) ? short(255) : m_nDisabledIconAlpha;
    DrawAnimatedIcon(rc);
}

int CQN_UniButton::GetAnimatedIconRect(RECT* rect)
{
    if (!m_hWnd || !rect)
        return 0;
    *rect = ApplyIconOffset(ClientRect());
    return 1;
}

int CQN_UniButton::InvalidateAnimatedIconRect()
{
    // The animation's timer outlives the window: a button whose window went tells nobody any more.
    if (!m_hWnd)
        return 1;
    // The icon's listeners may be the host's.
    const LifeWatch watch(*this);
    CQNAnimatedIconControl::InvalidateAnimatedIconRect();
    if (watch.GoesOn())
        Invalidate(TRUE);
    return 1;
}

CQN_ListenerAccu* CQN_UniButton::GetListenerAccuFor(CQN_Listener* listener)
{
    // The button has several listener bases, so the cast picks the one that fits this kind of
    // listener. A null pointer or another kind of listener gives null.
    return dynamic_cast<CQN_UniButtonListener*>(listener) ? static_cast<CQN_UniButtonListenerAccu*>(this) : nullptr;
}
