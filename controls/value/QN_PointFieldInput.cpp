/*
 * Turns mouse, wheel and joystick messages into point changes and into calls to the host hooks,
 * the listeners and the parent owner. Button-down handlers pick the current point through
 * FindPoint, move handlers pass a proposed value through inspect and SetPoint by way of
 * MoveCurrentPoint, and button-up handlers let the point go. m_nCurrentPoint carries a drag from
 * one message to the next, with -1 for none. Host code can delete the field in the middle of a
 * handler, so a LifeWatch made before such a call is asked after it, and the handler returns
 * without touching a member when it says no.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_PointField.h"

#include <mmsystem.h>

#include "QNValueControlMessages.h"

// WM_MOUSEWHEEL has no entry here: OnMouseWheel runs when OnMouseWheelReflect calls it.
BEGIN_MESSAGE_MAP(CQN_PointField, CQN_SimpleControl)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_PointField::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_MESSAGE(MM_JOY1BUTTONDOWN, &CQN_PointField::OnJoyButton1Down)
    ON_MESSAGE(MM_JOY1BUTTONUP, &CQN_PointField::OnJoyButton1Up)
    ON_MESSAGE(MM_JOY1MOVE, &CQN_PointField::OnJoy1Move)
    ON_MESSAGE(QNWM_MOUSEWHEEL_REFLECT, &CQN_PointField::OnMouseWheelReflect)
END_MESSAGE_MAP()

namespace
{
// The joystick range when the platform names none.
constexpr WORD kJoystickMaximum = 0xFFFF;
} // namespace

CQN_Sender CQN_PointField::MakeSender()
{
    // Without a window there is no control ID to ask for, so the sender then carries 0.
    return CQN_Sender(this, m_hWnd ? GetDlgCtrlID() : 0);
}

void CQN_PointField::InvalidateField()
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HWND CQN_PointField::ParentOwner() const
{
    if (!m_hWnd)
        return nullptr;
    HWND window = m_hWnd;
    // Climbs past every WS_CHILD window, starting with the field itself. A field in a child pane
    // of a frame yields the frame.
    while (window && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0)
        window = ::GetParent(window);
    // A field that is not a child window stops the loop at once and has no owner, so it never
    // sends the point message to itself.
    return window != m_hWnd ? window : nullptr;
}

CQNGoesOn CQN_PointField::TellParentOwner(long point, bool send)
{
    if (m_lFlags & QNPF_DISABLE_MESSAGES)
        return true;
    const HWND owner = ParentOwner();
    if (!owner)
        return true;
    // The cut to 16 bits turns -1, no point, into 65535, which is what the receiver sees in
    // wParam.
    const WPARAM index = static_cast<WORD>(point);
    if (!send)
    {
        ::PostMessageA(owner, QNWM_POINTFIELD_POINT, index, 0);
        // Posting runs no host code before it returns, so the field needs no watch on this path.
        return true;
    }
    const LifeWatch watch(*this);
    ::SendMessageA(owner, QNWM_POINTFIELD_POINT, index, 0);
    return watch.GoesOn();
}

CQNGoesOn CQN_PointField::NotifyPointChanged(CPoint position, long point)
{
    const LifeWatch watch(*this);
    if (m_pHooks)
    {
        m_pHooks->pointFieldChanged(position, point);
        if (!watch.GoesOn())
            return false;
    }
    // The sender is made only after the hook kept the field, because MakeSender reads the window
    // handle.
    CQN_Sender sender = MakeSender();
    return NotifyChanged(&sender, position, point);
}

bool CQN_PointField::NotifyDistributor(long point)
{
    const LifeWatch watch(*this);
    if (m_pHooks)
    {
        m_pHooks->pointFieldDistributorFunction(point);
        if (!watch.GoesOn())
            return false;
    }
    CQN_Sender sender = MakeSender();
    bool agreed = true;
    // False has two meanings here: the field is gone, or a listener disagreed. Callers stop in
    // both cases.
    return NotifyDistributorFunction(&sender, point, agreed) && agreed;
}

bool CQN_PointField::inspect(long point, QNPF_VALUE_POINT* proposed)
{
    const LifeWatch watch(*this);
    CQN_Sender sender = MakeSender();
    bool agreed = true;
    if (!NotifyInspector(&sender, point, proposed, agreed))
        return false;
    if (m_pHooks)
    {
        // The hook is called before agreed is tested, so it hears of the proposal even after a
        // listener refused. All inspectors get the same pointer, so a value changed by one is what
        // the next one sees.
        agreed = m_pHooks->pointFieldInspector(point, proposed) && agreed;
        if (!watch.GoesOn())
            return false;
    }
    // A derived field's own inspector is the host's code too: a field that went agrees to nothing.
    agreed = InspectorFunction(point, proposed) && agreed;
    return watch.GoesOn() && agreed;
}

// The step shared by mouse drags and joystick moves, once the hit point may move: the locks keep
// the point's present coordinates. A drag tells the hooks and listeners before the field's own
// distributor, a joystick step after it.
CQNGoesOn CQN_PointField::MoveCurrentPoint(QNPF_VALUE_POINT value, bool ownDistributorFirst)
{
    const long current = m_nCurrentPoint;
    const LifeWatch watch(*this);
    // A refusal leaves the point where it was but still answers true while the field lives, so the
    // caller goes on to its own notifications.
    if (!inspect(current, &value))
        return watch.GoesOn();
    // Looked up again by index after inspect, since host code ran in between and may have changed
    // the points.
    QNPF_DialogPointStructure* point = At(current);
    if (!point)
        return true;
    // The locks come after the inspectors, which therefore judge the unlocked value. With the y
    // lock, a proposal of (5, 8) for a point at (2, 3) is stored as (5, 3).
    if (m_lFlags & QNPF_ENABLE_LOCK_MOVE_Y)
        value.y = point->y;
    if (m_lFlags & QNPF_ENABLE_LOCK_MOVE_X)
        value.x = point->x;
    SetPoint(current, &value);
    // The value is already stored here: a listener that disagrees now ends the step without a
    // repaint, but does not put the old position back.
    if (!ownDistributorFirst && !NotifyDistributor(current))
        return false;
    DistributorFunction(current);
    if (!watch.GoesOn() || (ownDistributorFirst && !NotifyDistributor(current)))
        return false;
    InvalidateField();
    if (QNPF_DialogPointStructure* moved = At(current))
        moved->infoRequested = 1;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CQN_PointField::OnLButtonDown(UINT flags, CPoint point)
{
    // Taking the focus tells the window that loses it, which may be the host's.
    const LifeWatch watch(*this);
    SetFocus();
    if (!watch.GoesOn())
        return;
    if (::GetCapture() != m_hWnd)
        SetCapture();
    // FindPoint may overwrite its argument with a screen position, so it works on a copy and the
    // host gets the client position of the click.
    POINT at = point;
    const long hit = FindPoint(&at);
    if (QNPF_DialogPointStructure* record = At(hit))
        record->infoRequested = 1;
    DistributorFunction(-1);
    if (!watch.GoesOn())
        return;
    InvalidateField();
    if (m_pHooks)
    {
        m_pHooks->pointFieldLButtonDown(flags, point, static_cast<int>(hit));
        if (!watch.GoesOn())
            return;
    }
    CQN_Sender sender = MakeSender();
    if (NotifyLButtonDown(&sender, flags, point, hit))
        static_cast<void>(TellParentOwner(hit, false));
}

void CQN_PointField::OnMouseMove(UINT flags, CPoint point)
{
    if ((flags & MK_LBUTTON) == 0)
    {
        // The button is up while a point is still current, so its release never arrived here or
        // the point was picked by something other than a drag. Ending it now keeps later moves
        // from dragging it.
        if (m_nCurrentPoint >= 0)
            OnLButtonUp(flags, point);
        return;
    }
    const QNPF_DialogPointStructure* record = At(m_nCurrentPoint);
    if (!record || (record->flags & QNPF_POINT_MOUSE_DRAGGABLE) == 0)
        return;
    // The clamped position is used both for the new value and for the notification, so the host
    // hears where the point may be and not where the mouse is. PixelToValue gets its own copy.
    const POINT kept = qngui::value::detail::ClampToRegion(POINT{point.x, point.y}, m_rcDraggable);
    POINT pixel = kept;
    if (!MoveCurrentPoint(PixelToValue(&pixel), false))
        return;
    // Read again, because the host code run by the step may have changed the current point.
    const long current = m_nCurrentPoint;
    if (TellParentOwner(current, true))
        static_cast<void>(NotifyPointChanged(CPoint(kept.x, kept.y), current));
}

void CQN_PointField::OnLButtonUp(UINT flags, CPoint point)
{
    ClearInfoRequests();
    const LifeWatch watch(*this);
    DistributorFunction(-2);
    if (!watch.GoesOn())
        return;
    InvalidateField();
    if (m_pHooks)
    {
        m_pHooks->pointFieldLButtonUp(flags, point);
        if (!watch.GoesOn())
            return;
    }
    CQN_Sender sender = MakeSender();
    if (!NotifyLButtonUp(&sender, flags, point))
        return;
    // Posted once the host heard the change and kept the field: a host that closed the field in
    // its answer gets no message about it afterwards.
    const long current = m_nCurrentPoint;
    if (!NotifyPointChanged(point, current))
        return;
    if (!TellParentOwner(current, false))
        return;
    // Cleared only after the messages above, which need the index, and before the release below,
    // whose nested OnCaptureChanged then reports -1.
    m_nCurrentPoint = -1;
    if (m_hWnd && ::GetCapture() == m_hWnd)
    {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so OnCaptureChanged runs
        // inside this call and finds the flag set. DistributorFunction thus gets -2 a second time.
        // That handler calls the host as well, so the flag is reset only if the field survived.
        m_bReleasingCapture = true;
        ::ReleaseCapture();
        if (watch.GoesOn())
            m_bReleasingCapture = false;
    }
}

void CQN_PointField::OnLButtonDblClk(UINT /*flags*/, CPoint point)
{
    if ((m_lFlags & QNPF_ENABLE_LEFTDBCLICK) == 0)
        return;
    POINT at = point;
    const long hit = FindPoint(&at);
    QNPF_DialogPointStructure* record = At(hit);
    if (!record)
        return;
    // A double click puts the point back to its default position without asking inspect.
    QNPF_VALUE_POINT home = {record->defaultX, record->defaultY};
    SetPoint(hit, &home);
    const LifeWatch watch(*this);
    DistributorFunction(hit);
    if (!watch.GoesOn() || !NotifyDistributor(hit))
        return;
    InvalidateField();
    if (NotifyPointChanged(point, hit))
        static_cast<void>(TellParentOwner(hit, false));
}

void CQN_PointField::OnRButtonDown(UINT flags, CPoint point)
{
    if (!m_bRightClick)
        return;
    POINT at = point;
    const long hit = FindPoint(&at);
    if (hit < 0)
        return;
    // On a hit FindPoint has replaced the click position in at, so the host hears the position of
    // the point itself.
    const CPoint screen(at);
    const LifeWatch watch(*this);
    if (m_pHooks)
    {
        m_pHooks->pointFieldRButtonDown(flags, screen, static_cast<int>(hit));
        if (!watch.GoesOn())
            return;
    }
    CQN_Sender sender = MakeSender();
    if (!NotifyRButtonDown(&sender, flags, screen, hit))
        return;
    // Posted after the hooks and listeners (it arrives after them all the same), and only while the
    // field is still there.
    const HWND host = static_cast<HWND>(m_pUserData);
    if ((m_lFlags & QNPF_DISABLE_MESSAGES) == 0 && host && ::IsWindow(host))
        ::PostMessageA(host, QNWM_POINTFIELD_RBUTTON, static_cast<WPARAM>(hit), MAKELPARAM(at.x, at.y));
}

// Losing the capture to another window tells the parent owner, as every other point message does;
// the field's own release at the end of a drag tells nobody.
void CQN_PointField::OnCaptureChanged(CWnd* /*newCapture*/)
{
    ClearInfoRequests();
    const LifeWatch watch(*this);
    DistributorFunction(-2);
    if (!watch.GoesOn())
        return;
    InvalidateField();
    const long current = m_nCurrentPoint;
    // Copied before the host is called. The flag holds back only the message to the parent owner;
    // the hooks and listeners hear of the change either way.
    const bool tell = !m_bReleasingCapture;
    if (!NotifyPointChanged(CPoint(0, 0), current))
        return;
    if (tell)
        if (!TellParentOwner(current, false))
            return;
    m_nCurrentPoint = -1;
}

LRESULT CQN_PointField::OnMouseWheelReflect(WPARAM delta, LPARAM /*flags*/)
{
    // The position is not taken from the message: the cursor is read and converted to the client
    // coordinates that FindPoint expects.
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    // The low word is read as signed: 65416 becomes -120, a turn towards the user.
    OnMouseWheel(0, static_cast<short>(LOWORD(delta)), CPoint(cursor));
    return 1;
}

BOOL CQN_PointField::OnMouseWheel(UINT /*flags*/, short delta, CPoint point)
{
    POINT at = point;
    const long hit = FindPoint(&at);
    // The sum grows by the raw delta, so two notches of 120 add 240. A miss adds nothing but is
    // still reported, with point -1.
    if (QNPF_DialogPointStructure* record = At(hit))
        record->wheelSum += delta;
    if (NotifyPointChanged(point, hit))
        static_cast<void>(TellParentOwner(hit, false));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Joystick

bool CQN_PointField::initializeJoystick()
{
    return false;
}

void CQN_PointField::shutdownJoystick() {}

// The field opens no joystick; the range of joystick 1 comes from the platform when it names one.
bool CQN_PointField::ReadJoystickRange()
{
    if (m_bJoyRangeRead)
        return true;
    // Set before the query, so a failed query is not repeated on each move.
    m_bJoyRangeRead = true;
    if (::joyGetDevCapsA(JOYSTICKID1, &m_joyCaps, sizeof(m_joyCaps)) != JOYERR_NOERROR ||
        m_joyCaps.wXmax <= m_joyCaps.wXmin || m_joyCaps.wYmax <= m_joyCaps.wYmin)
    {
        // One unusable axis replaces the range of both. The maxima then exceed the minima, and
        // OnJoy1Move never divides by zero.
        m_joyCaps.wXmin = m_joyCaps.wYmin = 0;
        m_joyCaps.wXmax = m_joyCaps.wYmax = kJoystickMaximum;
    }
    return true;
}

// The last joystick value as a point value: joystick y grows downwards.
QNPF_VALUE_POINT CQN_PointField::JoystickValue() const
{
    return QNPF_VALUE_POINT{m_fJoyX, m_axisY.maximum - m_fJoyY};
}

LRESULT CQN_PointField::OnJoy1Move(WPARAM buttons, LPARAM position)
{
    ReadJoystickRange();
    m_ptJoyRaw = POINT{LOWORD(position), HIWORD(position)};
    const double rangeX = double(m_joyCaps.wXmax) - m_joyCaps.wXmin;
    const double rangeY = double(m_joyCaps.wYmax) - m_joyCaps.wYmin;
    // With a range of 0 to 65535 and an x axis of 0 to 10, a raw x of 13107 is a fifth of the way
    // and gives 2.
    m_fJoyX = static_cast<float>((m_axisX.maximum - m_axisX.minimum) * (m_ptJoyRaw.x / rangeX) + m_axisX.minimum);
    m_fJoyY = static_cast<float>((m_axisY.maximum - m_axisY.minimum) * (m_ptJoyRaw.y / rangeY) + m_axisY.minimum);
    // Equality and not a bit test: with buttons 1 and 2 held the value is 3, and the move only
    // stores the position and repaints.
    if (buttons == JOY_BUTTON1)
    {
        const QNPF_VALUE_POINT value = JoystickValue();
        QNPF_VALUE_POINT mapped = value;
        const POINT pixel = ValueToPixel(&mapped);
        // Picks a point only when none is current, so a running drag keeps its point even when it
        // passes over another one.
        if (m_nCurrentPoint < 0)
        {
            POINT at = pixel;
            FindPoint(&at);
        }
        const QNPF_DialogPointStructure* record = At(m_nCurrentPoint);
        if (record && (record->flags & QNPF_POINT_JOYSTICK_DRAGGABLE) != 0 && !MoveCurrentPoint(value, true))
            return 1;
        const long current = m_nCurrentPoint;
        if (!TellParentOwner(current, true) || !NotifyPointChanged(CPoint(pixel), current))
            return 1;
    }
    InvalidateField();
    return 1;
}

LRESULT CQN_PointField::OnJoyButton1Down(WPARAM /*buttons*/, LPARAM /*position*/)
{
    // Must be set before FindPoint, which otherwise moves the mouse cursor onto the point it hits.
    m_bJoystickAction = true;
    // The button message's own position is ignored; the value comes from the last OnJoy1Move.
    QNPF_VALUE_POINT value = JoystickValue();
    const CPoint pixel(ValueToPixel(&value));
    if (m_nCurrentPoint < 0)
    {
        POINT at = pixel;
        FindPoint(&at);
    }
    const long current = m_nCurrentPoint;
    const LifeWatch watch(*this);
    if (m_pHooks)
    {
        m_pHooks->pointFieldLButtonDown(0, pixel, static_cast<int>(current));
        if (!watch.GoesOn())
            return 1;
    }
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonDown(&sender, 0, pixel, current));
    return 1;
}

LRESULT CQN_PointField::OnJoyButton1Up(WPARAM /*buttons*/, LPARAM /*position*/)
{
    m_bJoystickAction = false;
    ClearInfoRequests();
    QNPF_VALUE_POINT value = JoystickValue();
    const CPoint pixel(ValueToPixel(&value));
    const LifeWatch watch(*this);
    if (m_pHooks)
    {
        m_pHooks->pointFieldLButtonUp(0, pixel);
        if (!watch.GoesOn())
            return 1;
    }
    CQN_Sender sender = MakeSender();
    // The point is let go only if the listeners kept the field. Unlike a mouse release, this sends
    // no point message and no change notification.
    if (NotifyLButtonUp(&sender, 0, pixel))
        m_nCurrentPoint = -1;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Window

void CQN_PointField::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

void CQN_PointField::OnTimer(UINT_PTR /*id*/) {}

void CQN_PointField::OnDestroy()
{
    CQN_SimpleControl::OnDestroy();
}
