// The fader's reaction to keys, the reflected wheel and the mouse: steps, pages, jumps, drags with
// their relative arithmetic, the magnet, the zoom thumb, double and right clicks, flashing and the
// inertia glide.
#include <windows.h>

#include <afxwin.h>

#include "QN_Fader.h"

#include "QN_Sender.h"
#include "detail/FaderGeometry.h"

using namespace qngui::controls::detail;

namespace
{
// The high bit of GetAsyncKeyState tells whether the key is down right now. Wheel and page steps
// use this, while drags test MK_SHIFT in the flags of their own message.
bool ShiftDown()
{
    return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Keys and wheel

CQNGoesOn CQN_Fader::Step(long delta)
{
    // A drag owns the value, so keys, wheel and pages leave it alone. The result true only says
    // that the caller may go on, not that the fader moved.
    if (IsUserDragging() || !m_pDrawer)
        return true;
    // The sum is built in long long so that it cannot overflow near the limits of long before it
    // is clamped. With a range of 0 to 100, 95 plus 10 gives 100, and a further step returns
    // without a notification.
    const long value = FaderClampInto(static_cast<long long>(getValue()) + delta, getMinimum(), getMaximum());
    if (value == getValue())
        return true;
    if (!StoreFaderValue(value))
        return false;
    if (m_hWnd)
        Invalidate(1);
    return DoNotify(SB_THUMBPOSITION);
}

// Parent and listeners hear of the key before the value moves. Each of these calls can end the
// fader, so a false result returns at once without touching a member. Without
// QNF_INPUT_NOTIFICATION auto-repeats are not filtered, and a held arrow key keeps stepping.
void CQN_Fader::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const LifeWatch watch(*this);
    const bool report = HasFlag(QNF_INPUT_NOTIFICATION);
    if (report)
    {
        // A held key reports and moves once.
        if ((flags & KF_REPEAT) != 0)
            return;
        if (!SendToParent(WM_KEYDOWN, key, MAKELPARAM(repeat, flags)))
            return;
        CQN_Sender sender = MakeSender();
        if (!NotifyKeyDown(&sender, key, repeat, flags))
            return;
    }
    if ((key == VK_LEFT || key == VK_DOWN) && !Step(-1))
        return;
    if ((key == VK_RIGHT || key == VK_UP) && !Step(1))
        return;
    // The window may have gone while the key was being reported, and the default handling below
    // needs one.
    if (!m_hWnd)
        return;
    // The fader's own report stands for the window base's forwarding of the key.
    if (report)
        Default();
    else
        CQN_SimpleControl::OnKeyDown(key, repeat, flags);
}

// With QNF_INPUT_NOTIFICATION the order is parent, listeners, default handling, each reached only
// when the one before lets the fader go on.
void CQN_Fader::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (!HasFlag(QNF_INPUT_NOTIFICATION))
    {
        CQN_SimpleControl::OnKeyUp(key, repeat, flags);
        return;
    }
    const LifeWatch watch(*this);
    if (!SendToParent(WM_KEYUP, key, MAKELPARAM(repeat, flags)))
        return;
    CQN_Sender sender = MakeSender();
    if (NotifyKeyUp(&sender, key, repeat, flags))
        Default();
}

LRESULT CQN_Fader::OnMouseWheelReflect(WPARAM wParam, LPARAM /*lParam*/)
{
    // The reflected message carries the delta in the low word. Only its sign counts: 120 and 240
    // both step by 10, -120 by -10, and with Shift the step is 1 either way.
    const short delta = static_cast<short>(LOWORD(wParam));
    if (delta == 0)
        return 1;
    long step = ShiftDown() ? 1 : 10;
    if (delta < 0)
        step = -step;
    CPoint cursor(0, 0);
    ::GetCursorPos(&cursor);
    CQN_Sender sender = MakeSender();
    bool consumed = false;
    // The fader steps only when it survived the listeners and they left the wheel unconsumed.
    // Nothing touches the fader after Step, so its result can be dropped.
    if (NotifyMouseWheel(&sender, static_cast<unsigned short>(delta), &cursor, consumed) && !consumed)
        static_cast<void>(Step(step));
    return 1;
}

UINT CQN_Fader::OnGetDlgCode()
{
    // Claims the arrow keys, which a dialog would otherwise use to move the focus, so that they
    // reach OnKeyDown.
    return DLGC_WANTARROWS;
}

// ---------------------------------------------------------------------------------------------
// Mouse routing: straight to the handlers, or through a dialog's drawing manager

void CQN_Fader::HandToDrawingManager(int action, int button, UINT flags, const CPoint& point)
{
    // Takes the point in control coordinates, whereas DoMouseAction receives composite ones.
    // Button is 1 for left, 2 for right and 0 for a move without the left button.
    memorydrawing::MouseActionArgs args;
    args.nAction = action;
    args.nButton = button;
    args.nKeyFlags = flags;
    args.ptControl = point;
    HandleMouseAction(args);
}

void CQN_Fader::DoMouseAction(const memorydrawing::MouseActionArgs& args, bool /*routed*/)
{
    // Turns the composite point into a control point: with the fader at (100, 40), a composite
    // point of (130, 45) becomes (30, 5), which is what the Intern handlers expect.
    const CQNPoint<int> at = Position.Get();
    const CPoint point(args.ptComposite.x - at.x, args.ptComposite.y - at.y);
    const bool right = args.nButton == 2;
    switch (args.nAction)
    {
    case memorydrawing::MouseActionMove:
        InternMouseMove(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonDown:
        if (right)
            InternRButtonDown(args.nKeyFlags, point);
        else
            InternLBtnDown(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionButtonUp:
        if (right)
            InternRButtonUp(args.nKeyFlags, point);
        else
            InternLButtonUp(args.nKeyFlags, point);
        break;
    case memorydrawing::MouseActionDoubleClick:
        if (!right)
            InternLButtonDblClk(args.nKeyFlags, point);
        break;
    default:
        break;
    }
}

bool CQN_Fader::IsHitByMouse(const CQNPoint<int>& point)
{
    // During a drag every point counts as a hit, so moves and the release still belong to the
    // fader when the pointer is outside it.
    return IsUserDragging() || CQNMemoryRCDrawer<CQN_SimpleControl>::IsHitByMouse(point);
}

void CQN_Fader::OnLButtonDown(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    // A running drag bypasses the drawing manager. The watch is asked after each call because
    // focus changes and notifications can destroy the fader.
    if (!IsMemoryDrawingActive() || IsUserDragging())
        InternLBtnDown(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionButtonDown, 1, flags, point);
    if (!watch.GoesOn())
        return;
    CQN_SimpleControl::OnLButtonDown(flags, point);
    if (!watch.GoesOn())
        return;
    // The zone is the one found by the last move before the press; it also decides which edge a
    // zoom drag pulls.
    if (HasFlag(QNF_ZOOMFADER) && !HasFlag(QNF_DISABLE_USERINPUT))
        SetHitTestCursor(m_nZoomZone);
}

void CQN_Fader::OnLButtonUp(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    // The drag ends and reports its final value in here, before listeners get code 3 below. They
    // get that code for releases without a drag too.
    if (!IsMemoryDrawingActive() || IsUserDragging())
        InternLButtonUp(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionButtonUp, 1, flags, point);
    if (!watch.GoesOn())
        return;
    CQN_Sender sender = MakeSender();
    if (NotifyLButtonNotify(&sender, 3, getCtrlID()))
        Default();
}

void CQN_Fader::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Windows sends this message in place of the second button-down, so the second press of a
    // double click starts no drag.
    const LifeWatch watch(*this);
    if (!IsMemoryDrawingActive())
        InternLButtonDblClk(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionDoubleClick, 1, flags, point);
    if (watch.GoesOn())
        Default();
}

void CQN_Fader::OnMouseMove(UINT flags, CPoint point)
{
    CQN_SimpleControl::OnMouseMove(flags, point);
    if (!IsMemoryDrawingActive() || IsUserDragging())
        InternMouseMove(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionMove, (flags & MK_LBUTTON) != 0 ? 1 : 0, flags, point);
}

void CQN_Fader::OnRButtonDown(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (!IsMemoryDrawingActive() || (State.Get() & QNSTATE_RBUTTONHELD) != 0)
        InternRButtonDown(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionButtonDown, 2, flags, point);
    if (watch.GoesOn())
        CQN_SimpleControl::OnRButtonDown(flags, point);
}

void CQN_Fader::OnRButtonUp(UINT flags, CPoint point)
{
    const LifeWatch watch(*this);
    if (!IsMemoryDrawingActive())
        InternRButtonUp(flags, point);
    else
        HandToDrawingManager(memorydrawing::MouseActionButtonUp, 2, flags, point);
    if (watch.GoesOn())
        Default();
}

// ---------------------------------------------------------------------------------------------
// Presses, pages, jumps

void CQN_Fader::InternLBtnDown(UINT /*flags*/, CPoint point)
{
    // A press starts a drag on the thumb, or anywhere with the small and smart control flags;
    // elsewhere a position fader jumps and other faders page. With input disabled none of this
    // happens, but focus, the posted message and the listener call remain.
    const LifeWatch watch(*this);
    if (m_hWnd)
        SetFocus();
    // SetFocus sends its focus messages before it returns, and their handlers may destroy the
    // fader.
    if (!watch.GoesOn() || !m_pDrawer)
        return;
    if (!HasFlag(QNF_DISABLE_USERINPUT))
    {
        // The hit test reads the thumb geometry, which must match the current state first.
        m_pDrawer->UpdateGeometry(this);
        if (m_pDrawer->PtInThumb(point, this) || HasFlag(QNF_SMALLCONTROL | QNF_SMART_CONTROL))
        {
            // In virtual blitting the dialog holds the mouse and the drawing manager the drag.
            if (m_hWnd && !IsVirtualBlittingModeInUse())
                SetCapture();
            if (!SetStateBits(QNFSTATE_DRAGGING, true))
                return;
            // m_ptLastDrag follows each move for the relative arithmetic, while m_ptDragStart and
            // m_rcDragStartThumb stay fixed for the zoom thumb. Starting from the present thumb
            // position keeps the thumb from jumping when it is gripped off its centre.
            m_ptLastDrag = point;
            m_ptDragStart = point;
            m_dDragPosition = m_pDrawer->ThumbPosition.Get();
            m_rcDragStartThumb = CRect(m_pDrawer->ThumbRect.Get());
            StartSpring(point);
        }
        else if (HasFlag(QNF_POSITIONFADER))
        {
            if (!CalculateFaderValueFromPoint(point))
                return;
        }
        else if (!PageThumbPosition(point))
            return;
    }
    // The message is posted, so it is handled after this press; the listeners below are called at
    // once.
    PostToInitParent(QNWM_FADER_LBUTTON, 1, static_cast<LPARAM>(getCtrlID()));
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyLButtonNotify(&sender, 1, getCtrlID()));
}

CQNGoesOn CQN_Fader::CalculateFaderValueFromPoint(const CPoint& point)
{
    if (!m_pDrawer)
        return true;
    const long value = FaderClampInto(m_pDrawer->PixelToValue(point, this), getMinimum(), getMaximum());
    if (value == getValue())
        return true;
    if (!StoreFaderValue(value))
        return false;
    Invalidate(1);
    return true;
}

CQNGoesOn CQN_Fader::PageThumbPosition(CPoint point)
{
    if (!m_pDrawer)
        return true;
    // Shift narrows a page to one unit. The value moves only if GetPageDirection returns true and
    // no listener refuses, but NotifyPaged follows in the other cases too, unless a callback or
    // the step ended the fader.
    long step = ShiftDown() ? 1 : m_nPageSize;
    CQN_Sender sender = MakeSender();
    if (m_pDrawer->GetPageDirection(point, step, this))
    {
        bool allowed = true;
        if (!NotifyPageRequest(&sender, step, allowed))
            return false;
        if (allowed && !Step(step))
            return false;
    }
    return NotifyPaged(&sender, step);
}

// ---------------------------------------------------------------------------------------------
// Drags

long CQN_Fader::CalculateFaderValueFromPoint(UINT flags, CPoint point)
{
    // Returns the scroll code for the caller's DoNotify, not the value, which is stored on the
    // way.
    if (!m_pDrawer)
        return SB_THUMBTRACK;
    m_pDrawer->CalcThumbTravel(this);
    const SFaderTravel travel{m_pDrawer->ThumbTravelStart.Get(), m_pDrawer->ThumbTravelEnd.Get()};
    const bool horizontal = IsHorizontal();
    const bool anyDirection = HasFlag(QNF_SMALLCONTROL | QNF_SMART_CONTROL);
    // Only the distance since the last move counts, so Shift can change the speed in mid-drag
    // without a jump. With anyDirection, up counts as right and right as up: on a horizontal fader
    // a move from (50, 50) to (53, 46) gives 3 + 4 = 7.
    double moved = horizontal ? double(point.x) - m_ptLastDrag.x : double(point.y) - m_ptLastDrag.y;
    if (anyDirection)
        moved += horizontal ? double(m_ptLastDrag.y) - point.y : double(m_ptLastDrag.x) - point.x;
    // The 7 of such a move becomes 0.7; the drag position is a double, so these fractions add up
    // instead of being lost.
    if (HasFlag(QNF_SHIFTACCURACY) && (flags & MK_SHIFT) != 0)
        moved /= 10.0;
    m_ptLastDrag = point;
    // The drag position keeps any overshoot, so the thumb leaves an end only when the pointer is back.
    m_dDragPosition += moved;
    long code = SB_THUMBTRACK;
    double at = m_dDragPosition;
    // With a travel of 10 to 110, a drag position of 118 puts the thumb at 110. Moving back by 6
    // gives 112 and still 110; only after 8 does the thumb follow again.
    if (m_dDragPosition > travel.end)
    {
        code = horizontal ? SB_BOTTOM : SB_TOP;
        at = travel.end;
    }
    else if (m_dDragPosition < travel.start)
    {
        code = horizontal ? SB_TOP : SB_BOTTOM;
        at = travel.start;
    }
    m_pDrawer->ThumbPosition = FaderClampToLong(at);
    const long value = FaderDragValue(horizontal, travel, getMinimum(), getMaximum(), at);
    if (value != getValue())
    {
        // An inert fader only gets a target here. A vertical one takes its first step with the
        // inertia timer.
        if (HasFlag(QNF_INERT_FADER))
        {
            m_lInertTarget = value;
            m_bInertGlide = true;
            // A horizontal fader glides its first step at once; the caller learns of a destroyed
            // fader through its own watch.
            if (horizontal && !InertiaStep())
                return code;
        }
        else if (!StoreFaderValue(value))
            return code;
    }
    if (m_bMagnet)
        ApplyMagnet();
    return code;
}

void CQN_Fader::ApplyMagnet()
{
    // Grid lines count from the minimum, and a distance equal to the snap does not pull. With
    // minimum 0, grid 10 and snap 3, 12 goes to 10, 13 stays and 18 goes to 20. A grid of 0 must
    // return before the modulo.
    const long long grid = m_lMagnetGrid, snap = m_lMagnetSnap;
    if (grid <= 0)
        return;
    long long value = getValue();
    const long long rest = (value - getMinimum()) % grid;
    if (rest < snap)
        value -= rest;
    if (grid - rest < snap)
        value = value - rest + grid;
    // Snapping towards a grid line beyond an end must not leave the range.
    const long snapped = FaderClampInto(value, getMinimum(), getMaximum());
    if (snapped != getValue())
        SetFaderValue(snapped);
}

void CQN_Fader::InternMouseMove(UINT flags, CPoint point)
{
    // Without a drag a move only picks the zoom zone or serves the tooltip. In a drag the spring
    // comes first, then the zoom thumb, then the relative move; the zone is not tested again, so
    // the gripped edge stays the same.
    const bool inputEnabled = !HasFlag(QNF_DISABLE_USERINPUT);
    if (!IsUserDragging())
    {
        if (inputEnabled && HasFlag(QNF_ZOOMFADER))
        {
            if (m_pDrawer)
                m_pDrawer->UpdateGeometry(this);
            m_nZoomZone = HitTestThumb(point);
            SetHitTestCursor(m_nZoomZone);
        }
        else
            HandleQNGUITooltipProcessing(point);
        return;
    }
    if (!inputEnabled)
        return;
    // While the spring runs, a move only updates its parameters; the value is not calculated from
    // the point here.
    if (IsSpringRunning())
    {
        UpdateZembersThumbParameter(point);
        return;
    }
    const LifeWatch watch(*this);
    // False means that no edge is gripped, and the ordinary drag follows. True can also mean that
    // the fader was destroyed, hence the watch before Invalidate.
    if (HasFlag(QNF_ZOOMFADER) && UpdateZoomThumb(point))
    {
        if (watch.GoesOn())
            Invalidate(1);
        return;
    }
    const long code = CalculateFaderValueFromPoint(flags, point);
    if (!watch.GoesOn())
        return;
    // Draws the new position before anyone is notified of it.
    if (HasFlag(QNF_SYNCHRONDRAWING) && !RedrawNow())
        return;
    static_cast<void>(DoNotify(code));
}

CQNGoesOn CQN_Fader::EndDrag()
{
    // In virtual blitting the press took no capture, so there is none to release.
    if (m_hWnd && !IsVirtualBlittingModeInUse() && ::GetCapture() == m_hWnd)
    {
        const LifeWatch watch(*this);
        ::ReleaseCapture(); // its WM_CAPTURECHANGED may end the drag already
        if (!watch.GoesOn())
            return false;
    }
    return SetStateBits(QNFSTATE_DRAGGING, false);
}

void CQN_Fader::InternLButtonUp(UINT /*flags*/, CPoint /*point*/)
{
    EndSpring();
    if (IsUserDragging())
    {
        // A drag ends with its release even when input was switched off meanwhile; only an enabled
        // fader reports it.
        const bool report = !HasFlag(QNF_DISABLE_USERINPUT);
        // The drag state is cleared first, so whoever receives this last value no longer sees a
        // drag in progress.
        if (!EndDrag() || (report && !DoNotify(SB_THUMBPOSITION)))
            return;
    }
    PostToInitParent(QNWM_FADER_LBUTTON, 3, static_cast<LPARAM>(getCtrlID()));
}

// This also runs inside the ReleaseCapture of EndDrag. The final value is still reported then,
// because the release handlers tested for the drag before they called EndDrag.
void CQN_Fader::OnCaptureChanged(CWnd* /*window*/)
{
    Default();
    // Alt+Tab or a popup took the mouse: the spring stops as at a release, without a notification.
    EndSpring();
    if (IsUserDragging())
        static_cast<void>(SetStateBits(QNFSTATE_DRAGGING, false)); // the end of the handler
}

// ---------------------------------------------------------------------------------------------
// Zoom thumb

void CQN_Fader::SetHitTestCursor(unsigned zone)
{
    LPCTSTR cursor = IDC_ARROW;
    if (zone == 1 || zone == 3)
        cursor = IDC_SIZEWE;
    else if (zone == 2 || zone == 4)
        cursor = IDC_SIZENS;
    ::SetCursor(::LoadCursor(nullptr, cursor));
}

unsigned CQN_Fader::HitTestThumb(const CPoint& point)
{
    if (!m_pDrawer)
        return 0;
    const CRect t(m_pDrawer->ThumbRect.Get());
    // The rectangle serves as four edge widths, not as an area. The first match wins, so corners
    // go to left before top, top before right and right before bottom: with a thumb from (40, 0)
    // to (60, 20) and widths of 4, the point (42, 1) gives 1.
    const CRect& a = m_rcThumbAreas;
    if (CRect(t.left, t.top, t.left + a.left, t.bottom).PtInRect(point))
        return 1;
    if (CRect(t.left, t.top, t.right, t.top + a.top).PtInRect(point))
        return 2;
    if (CRect(t.right - a.right, t.top, t.right, t.bottom).PtInRect(point))
        return 3;
    if (CRect(t.left, t.bottom - a.bottom, t.right, t.bottom).PtInRect(point))
        return 4;
    return 0;
}

bool CQN_Fader::UpdateZoomThumb(const CPoint& point)
{
    if (!m_pDrawer || m_nZoomZone == 0 || m_nZoomZone > 4)
        return false;
    // Works from the thumb at the press and the whole distance since then, so rounding cannot pile
    // up. The opposite edge moves the other way and the centre stays: 40 to 60 pulled at the right
    // edge by 5 gives 35 to 65.
    CRect r = m_rcDragStartThumb;
    const int dx = point.x - m_ptDragStart.x, dy = point.y - m_ptDragStart.y;
    switch (m_nZoomZone)
    {
    case 1:
        r.left += dx;
        r.right -= dx;
        break;
    case 3:
        r.right += dx;
        r.left -= dx;
        break;
    case 2:
        r.top += dy;
        r.bottom -= dy;
        break;
    default:
        r.bottom += dy;
        r.top -= dy;
        break;
    }
    // Too small a thumb is widened around the same centre: 48 to 52 with a minimum of 10 becomes
    // 45 to 55. Edges pulled past each other give a negative width and are mended the same way: 55
    // to 45 also becomes 45 to 55.
    const int minimum = m_pDrawer->MinThumbSize.Get();
    if ((m_nZoomZone == 1 || m_nZoomZone == 3) && r.Width() < minimum)
    {
        r.left -= (minimum - r.Width() + 1) / 2;
        r.right = r.left + minimum;
    }
    if ((m_nZoomZone == 2 || m_nZoomZone == 4) && r.Height() < minimum)
    {
        r.top -= (minimum - r.Height() + 1) / 2;
        r.bottom = r.top + minimum;
    }
    return UpdateZoomThumb(r);
}

bool CQN_Fader::UpdateZoomThumb(const CRect& rect)
{
    if (!m_pDrawer)
        return false;
    // The value comes from the centre of the clipped rectangle, so a thumb cut at one end shifts
    // it: -10 to 30 clipped at 0 has its centre at 15, not 10.
    const CRect margins(m_pDrawer->ThumbMargins.Get());
    const CRect bounds(margins.left, margins.top, m_rcClient.Width() - margins.right,
                       m_rcClient.Height() - margins.bottom);
    CRect clipped;
    if (!clipped.IntersectRect(&rect, &bounds))
        clipped.SetRectEmpty();
    m_pDrawer->ThumbSize = CQNSize<int>(clipped.Width(), clipped.Height());
    const long value = FaderClampInto(m_pDrawer->PixelToValue(clipped.CenterPoint(), this), getMinimum(), getMaximum());
    if (value != getValue())
    {
        // The caller learns of a destroyed fader through its own watch.
        if (!StoreFaderValue(value))
            return true;
        Invalidate(1);
    }
    // Sent even for an unchanged value, since the thumb size may have changed alone.
    static_cast<void>(DoNotify(SB_THUMBTRACK));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Double and right clicks

void CQN_Fader::InternLButtonDblClk(UINT /*flags*/, CPoint point)
{
    if (HasFlag(QNF_DISABLE_USERINPUT) || !m_pDrawer)
        return;
    m_pDrawer->UpdateGeometry(this);
    if (!m_pDrawer->PtInThumb(point, this) && !HasFlag(QNF_SMALLCONTROL | QNF_SMART_CONTROL))
    {
        static_cast<void>(PageThumbPosition(point));
        return;
    }
    if (HasFlag(QNF_NO_DEFAULT_VALUE_VIA_DBL_CLICK))
        return;
    long target;
    // Double clicks toggle between the default and the value left behind: with default 50 and
    // value 80, the first stores 80 and goes to 50, the next returns to 80.
    if (getValue() == getDefaultValue())
        target = m_lLastValue;
    else
    {
        m_lLastValue = getValue();
        target = getDefaultValue();
    }
    if (IsUserDragging())
        return;
    // The range may have changed since the value was remembered, so it is clamped again.
    target = FaderClampInto(target, getMinimum(), getMaximum());
    if (target == getValue())
        return;
    if (!StoreFaderValue(target))
        return;
    Invalidate(1);
    static_cast<void>(DoNotify(SB_THUMBPOSITION));
}

void CQN_Fader::InternRButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    const LifeWatch watch(*this);
    if (m_hWnd)
        SetFocus();
    if (!watch.GoesOn())
        return;
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyRButtonDown(&sender, getCtrlID(), GetThumbPos()));
}

void CQN_Fader::InternRButtonUp(UINT /*flags*/, CPoint /*point*/)
{
    // A right release during a left drag ends that drag and reports its value just as a left
    // release does.
    EndSpring();
    if (IsUserDragging())
    {
        if (!EndDrag() || !DoNotify(SB_THUMBPOSITION))
            return;
    }
    if (HasFlag(QNF_INPUT_NOTIFICATION) &&
        !SendToParent(QNWM_FADER_RBUTTONUP, getCtrlID(), static_cast<LPARAM>(GetThumbPos())))
        return;
    CQN_Sender sender = MakeSender();
    // The position is read again because the parent may have changed it while handling the message
    // above.
    static_cast<void>(NotifyRButtonUp(&sender, getCtrlID(), GetThumbPos()));
}

void CQN_Fader::InternRButtonDblClk(UINT /*flags*/, CPoint /*point*/) {}

// ---------------------------------------------------------------------------------------------
// Timers

CQNGoesOn CQN_Fader::InertiaStep()
{
    // From 0 towards 100 the steps give 10, 19, 27 and so on. Once less than 10 is left, a tenth
    // would round to 0 and the glide would never arrive, so the target is taken directly.
    const long value = getValue();
    if (!m_bInertGlide || m_lInertTarget == value)
    {
        m_bInertGlide = false;
        return true;
    }
    const long long rest = static_cast<long long>(m_lInertTarget) - value;
    // A tenth of what is left per step; the last step lands on the target.
    if (rest < 10 && rest > -10)
    {
        m_lValue = m_lInertTarget;
        m_bInertGlide = false;
    }
    else
        m_lValue = static_cast<long>(value + rest / 10);
    // Each step notifies, so receivers see the values in between as well as the target.
    Invalidate(1);
    return DoNotify(SB_THUMBPOSITION);
}

void CQN_Fader::OnTimer(UINT_PTR id)
{
    const LifeWatch watch(*this);
    if (id == TimerIdFlash)
    {
        // Each flash tick inverts the state bit, so one full blink takes two ticks.
        const bool lit = (State.Get() & QNFSTATE_FLASH) != 0;
        if (!SetStateBits(QNFSTATE_FLASH, !lit))
            return;
        Invalidate(1);
    }
    else if (id == TimerIdInertia && HasFlag(QNF_INERT_FADER))
    {
        if (!InertiaStep())
            return;
    }
    else if (id == TimerIdSpring)
    {
        if (!SpringStep())
            return;
    }
    if (watch.GoesOn())
        CQN_SimpleControl::OnTimer(id);
}
