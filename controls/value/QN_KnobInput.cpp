// The knob's input: presses, drags (linear and rotary), releases, double clicks, the reflected wheel,
// the capture, and the mouse as a dialog's drawing manager routes it.
#include <windows.h>

#include <afxwin.h>

#include "QN_Knob.h"

#include "detail/KnobGeometry.h"

using namespace qngui::controls::detail;

namespace
{
// Widened before subtracting, because long has 32 bits on Windows: 2147483647 and -1 are
// 2147483648 apart, which a long cannot hold.
long long Distance(long a, long b)
{
    const long long d = static_cast<long long>(a) - b;
    return d < 0 ? -d : d;
}
} // namespace

double CQN_Knob::GetKnobValueFromMousePosition(double dx, double dy, int full)
{
    return KnobValueFromMousePosition(dx, dy, full != 0);
}

// Turns one mouse move of a drag into a new position. A rotary drag passes through three phases
// after the press: the first move places the cursor on the dial, the second is swallowed, and from
// the third on the knob follows the mouse. Other drags measure the way from m_ptLastMouse.
void CQN_Knob::CalculateNewKnobPos(CPoint point, CRect rect)
{
    long position = KnobPosition.Get();
    const long range = KnobRange.Get();
    const bool fullCircle = HasFlag(QNK_360DEGREES);
    if (DoWeHaveRotatingKnobs() && HasFlag(QNK_MOUSEROTATE) && range > 0)
    {
        if (m_nRotationPhase == RotationPlaceCursor)
        {
            // The drag starts from the dial point of the current position; the move this causes
            // must not turn the knob, and nothing may depend on the cursor really getting there.
            POINT dial = KnobDialPoint(position, range, fullCircle, rect);
            if (m_hWnd && ::ClientToScreen(m_hWnd, &dial))
                ::SetCursorPos(dial.x, dial.y);
            // Moves on even without a window or when the conversion failed, otherwise the drag
            // would stay in this phase and never turn the knob.
            m_nRotationPhase = RotationCursorPlaced;
        }
        else if (m_nRotationPhase == RotationCursorPlaced)
            m_nRotationPhase = RotationIdle;
        else
            position = KnobRotaryPosition(position, range, fullCircle, point, rect);
    }
    else
        position = KnobLinearPosition(position, m_ptLastMouse, point);
    // Also assigned when the position is unchanged. Assigning can run listeners, so callers check
    // their LifeWatch before they touch the knob again.
    KnobPosition = KnobClamp(position, range);
}

// ---------------------------------------------------------------------------------------------
// The input logic

void CQN_Knob::InternLBtnDown(UINT /*flags*/, CPoint point)
{
    // Setting the focus runs message handlers at once, and one of them may end the knob; the watch
    // tells whether members may still be used.
    const LifeWatch watch(*this);
    if (m_hWnd)
        SetFocus();
    if (!watch.GoesOn())
        return;
    const long position = KnobPosition.Get();
    m_ptLastMouse = point;
    // Remembers where a later double click returns to. Positions within 1 of the default are left
    // out, because the press that begins a double click has itself moved the knob by one.
    if (Distance(position, KnobDefaultPosition.Get()) > 1)
        m_lLastPosition = position;
    // The right half steps up; the left half and the exact middle step down. In a knob 100 wide, x
    // = 51 gives 1 and x = 50 gives -1.
    const long long step = point.x > ClientRect().Width() / 2 ? 1 : -1;
    const long next = KnobClamp(position + step, m_lRange);
    // Reports the position before the step; the step itself is assigned last.
    PostMoved(position);
    CQN_Sender sender = MakeSender();
    // A false answer ends the press here: no capture, no held state and no step.
    if (!NotifyLButtonDown(&sender, CtrlID.Get()))
        return;
    Invalidate(1);
    // In virtual blitting the dialog holds the mouse and routes the drag itself.
    if (m_hWnd && !IsVirtualBlittingModeInUse())
        SetCapture();
    if (!SetStateBits(QNSTATE_LBUTTONHELD, true))
        return;
    // Arms the rotary phases for the drag that may follow; a linear drag does not look at them.
    m_nRotationPhase = RotationPlaceCursor;
    // Kept as the last statement, since listeners run by it may end the knob.
    KnobPosition = next;
}

void CQN_Knob::InternMouseMove(UINT flags, CPoint point)
{
    if ((State.Get() & QNSTATE_LBUTTONHELD) == 0)
    {
        HandleQNGUITooltipProcessing(point);
        return;
    }
    // The state says held but the message says the button is up, so this move must not turn the
    // knob.
    if ((flags & MK_LBUTTON) == 0)
        return;
    const LifeWatch watch(*this);
    CalculateNewKnobPos(point, ClientRect());
    if (!watch.GoesOn())
        return;
    // Updated only after the calculation: a linear drag measures from the previous point, and
    // updating first would make every distance zero.
    m_ptLastMouse = point;
    // Read back from the property, so the message and the event carry the clamped value. Both go
    // out for each drag move, even if the position stayed the same.
    const long position = KnobPosition.Get();
    PostMoved(position);
    CQN_Sender sender = MakeSender();
    if (!NotifyPositionChanged(&sender, CtrlID.Get(), static_cast<double>(position)))
        return;
    Invalidate(1);
}

void CQN_Knob::InternLBtnUp(UINT /*flags*/, CPoint /*point*/)
{
    if ((State.Get() & QNSTATE_LBUTTONHELD) != 0)
    {
        const LifeWatch watch(*this);
        // ReleaseCapture frees whichever window of the thread has the mouse, so the knob first
        // makes sure that it is the holder. The release reaches OnCaptureChanged, which already
        // clears the held state; clearing it again below serves the case without a capture.
        if (m_hWnd && !IsVirtualBlittingModeInUse() && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (!watch.GoesOn() || !SetStateBits(QNSTATE_LBUTTONHELD, false))
            return;
    }
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonUp(&sender, CtrlID.Get()));
}

void CQN_Knob::InternRBtnDown(UINT /*flags*/, CPoint /*point*/)
{
    PostMoved(KnobPosition.Get());
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyRButtonDown(&sender, CtrlID.Get()));
}

void CQN_Knob::InternRBtnUp(UINT /*flags*/, CPoint /*point*/)
{
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyRButtonUp(&sender, CtrlID.Get()));
}

// ---------------------------------------------------------------------------------------------
// Window messages and the drawing manager

void CQN_Knob::HandToDrawingManager(int action, int button, UINT flags, const CPoint& point)
{
    memorydrawing::MouseActionArgs args;
    args.nAction = action;
    args.nButton = button;
    args.nKeyFlags = flags;
    args.ptControl = point;
    HandleMouseAction(args);
}

void CQN_Knob::DoMouseAction(const memorydrawing::MouseActionArgs& args, bool /*routed*/)
{
    const CQNPoint<int> at = Position.Get();
    // Brings the point from the dialog's drawing into the knob's own coordinates: (120, 80) with
    // the knob at (100, 50) becomes (20, 30).
    const CPoint point(args.ptComposite.x - at.x, args.ptComposite.y - at.y);
    switch (args.nAction)
    {
    case memorydrawing::MouseActionMove:
        InternMouseMove(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonDown:
        // Button 1 is left and 2 is right, as the window handlers below pass them; other buttons
        // do nothing.
        if (args.nButton == 1)
            InternLBtnDown(args.nKeyFlags, point);
        else if (args.nButton == 2)
            InternRBtnDown(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonUp:
        if (args.nButton == 1)
            InternLBtnUp(args.nKeyFlags, point);
        else if (args.nButton == 2)
            InternRBtnUp(args.nKeyFlags, point);
        break;
    default:
        break;
    }
}

void CQN_Knob::OnMouseMove(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    // Once the left button is held, moves bypass the manager and go straight to the drag logic.
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_LBUTTONHELD) == 0)
        HandToDrawingManager(memorydrawing::MouseActionMove, 0, flags, point);
    else
        InternMouseMove(flags, point);
    if (watch.GoesOn())
        CQN_SimpleControl::OnMouseMove(flags, point);
}

void CQN_Knob::OnLButtonDown(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive())
        HandToDrawingManager(memorydrawing::MouseActionButtonDown, 1, flags, point);
    else
        InternLBtnDown(flags, point);
    if (watch.GoesOn())
        CQN_SimpleControl::OnLButtonDown(flags, point);
}

void CQN_Knob::OnLButtonUp(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_LBUTTONHELD) == 0)
        HandToDrawingManager(memorydrawing::MouseActionButtonUp, 1, flags, point);
    else
        InternLBtnUp(flags, point);
    // Default hands the message to the window procedure without running the handler of
    // CQN_SimpleControl.
    if (watch.GoesOn())
        Default();
}

void CQN_Knob::OnRButtonDown(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_RBUTTONHELD) == 0)
        HandToDrawingManager(memorydrawing::MouseActionButtonDown, 2, flags, point);
    else
        InternRBtnDown(flags, point);
    if (watch.GoesOn())
        CQN_SimpleControl::OnRButtonDown(flags, point);
}

void CQN_Knob::OnRButtonUp(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_LBUTTONHELD) == 0)
        HandToDrawingManager(memorydrawing::MouseActionButtonUp, 2, flags, point);
    else
        InternRBtnUp(flags, point);
    if (watch.GoesOn())
        Default();
}

void CQN_Knob::OnLButtonDblClk(UINT flags, CPoint point)
{
    const int width = ClientRect().Width();
    // The outer quarters take the double click as one more press.
    if (point.x < width / 4 || point.x > 3 * width / 4)
    {
        OnLButtonDown(flags, point);
        return;
    }
    const LifeWatch watch(*this);
    // Toggles between the default and the remembered position. With default 0 and position 40, the
    // first press stores 40 and steps to 39 or 41, and the double click goes to 0. At the next one
    // the press stores nothing and steps to at most 1, so 40 comes back.
    if (Distance(KnobPosition.Get(), KnobDefaultPosition.Get()) > 1)
        KnobPosition = KnobDefaultPosition.Get();
    else
        KnobPosition = m_lLastPosition;
    if (!watch.GoesOn())
        return;
    PostMoved(KnobPosition.Get());
    Invalidate(1);
    if (m_hWnd)
        Default();
}

LRESULT CQN_Knob::OnMouseWheelReflect(WPARAM wParam, LPARAM /*lParam*/)
{
    const long step = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 10;
    // The sender must put the wheel delta in the low word, unlike WM_MOUSEWHEEL, which has it in
    // the high word. The cast restores the sign: 0xFF88 becomes -120. Only the sign is used, so
    // 120 and 240 both move one step, of 1 with Shift down and otherwise of 10.
    const short delta = static_cast<short>(LOWORD(wParam));
    if (delta > 0)
        Step(step);
    else if (delta < 0)
        Step(-step);
    return 1;
}

// Also reached through the knob's own ReleaseCapture in InternLBtnUp, so a normal release resets
// the rotary phase here too.
void CQN_Knob::OnCaptureChanged(CWnd* /*window*/)
{
    Default();
    // Whoever took the mouse ended the drag: later moves with the button down turn nothing, and a
    // memory-drawn dialog no longer sees the knob as holding the mouse everywhere.
    if (SetStateBits(QNSTATE_LBUTTONHELD, false))
        m_nRotationPhase = RotationIdle;
}
