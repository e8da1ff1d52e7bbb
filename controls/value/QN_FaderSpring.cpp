// The fader's spring mode: its state and slices, the grab zones, the speed of the running value, the
// overlay window that shows the pulled spring and the grabbed edge, and the spring's painting.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "QN_Fader.h"

#include "QN_PerPixelAlphaWindow.h"
#include "detail/FaderGeometry.h"
#include "detail/FaderSpring.h"
#include "detail/QNControlHooks.h"

using namespace qngui::controls::detail;

namespace
{
// The period asked for, not the one counted on: SpringStep measures the time that really passed,
// so a late tick makes one longer step and the spring keeps its speed.
constexpr UINT kSpringInterval = 40; // ms
// Used twice, as the overlay's ColorKey and as the fill under its painting. Both must stay the
// same colour, or the unpainted part of the overlay would show.
constexpr COLORREF kOverlayKey = RGB(255, 0, 255);

// The width of a slice, -1 for an empty one.
int SliceWidth(const CQN_DIB& slice)
{
    return slice.IsEmpty() ? -1 : slice.GetWidth();
}

// A slice of `picture`, cut to the picture so that hostile margins read nothing outside it.
void CutSlice(CQN_DIB& slice, CQN_DIB& picture, int left, int right)
{
    // The old slice goes first, so a cut that yields nothing leaves an empty slice and not one of
    // an earlier picture.
    slice.Destroy();
    const int width = picture.GetWidth();
    const int height = std::abs(picture.GetHeight());
    // With a picture 20 wide and margins of 30 and 5, the left slice is cut to 0..20, while the
    // middle one gets left 20 and right 15 and stays empty by the test below.
    const RECT part = {std::clamp(left, 0, width), 0, std::clamp(right, 0, width), height};
    if (part.right > part.left && height > 0)
        slice.Create(&picture, &part);
}
} // namespace

// The state owns the overlay. When its window cannot be made the pointer is still set, which is
// why users of the overlay's window test GetSafeHwnd as well as the pointer.
zemberFaderState::zemberFaderState() : overlay(std::make_unique<CQN_PerPixelAlphaWindow>(AfxGetMainWnd()))
{
    if (!overlay->GetSafeHwnd())
        return;
    // The layered window starts visible at the screen's corner; the spring shows it when pulled.
    overlay->ShowWindow(SW_HIDE);
    overlay->ColorKey = kOverlayKey;
    overlay->Alpha = 254;
}

// Defined here because destroying the unique_ptr needs the complete overlay class, which this file
// includes.
zemberFaderState::~zemberFaderState() = default;

// ---------------------------------------------------------------------------------------------
// State

bool CQN_Fader::InitZemberFader(CRect* margins, double* maximumSpeed)
{
    // The spring's geometry is horizontal; vertical faders have none.
    if (!IsHorizontal())
        return false;
    if (!m_spZemberState)
    {
        // Made once and kept by later calls, which only refresh margins, speed and slices. Without
        // a window the client rectangle stays empty and the track has 0 pixels.
        m_spZemberState = SmartPointer<zemberFaderState>(new zemberFaderState);
        CRect client;
        if (m_hWnd)
            GetClientRect(&client);
        m_spZemberState->trackPixels = client.Width();
    }
    // The state made above stays although the answer is false, so a set m_spZemberState does not
    // mean that the spring may start; StartSpring asks for the flag again.
    if (!HasFlag(QNF_ZEMBER_FADER) || !m_pDrawer)
        return false;
    zemberFaderState& state = *m_spZemberState;
    CQN_DIB* thumb = GetDIB(2);
    if (state.overlay)
        state.overlay->CListenerAccu<IQN_PerPixelAlphaWindowListener>::RegisterListener(this);
    if (margins)
        state.edgeMargins = *margins;
    // The two null arguments differ: without margins the earlier ones stay, without a speed the
    // limit goes back to the track's width.
    state.maximumSpeed = maximumSpeed ? *maximumSpeed : state.trackPixels;
    if (!thumb || thumb->IsEmpty())
        return false;
    const int width = thumb->GetWidth();
    // A thumb 30 wide with margins 8 and 6 gives the slices 0..8, 24..30 and, for the middle,
    // 8..24.
    CutSlice(state.leftSlice, *thumb, 0, state.edgeMargins.left);
    CutSlice(state.rightSlice, *thumb, width - state.edgeMargins.right, width);
    CutSlice(state.middleSlice, *thumb, state.edgeMargins.left, width - state.edgeMargins.right);
    UpdateSpringValuePerPixel();
    state.value = getValue();
    return true;
}

// The value one pixel of track stands for: a range of 0..1000 over 200 pixels gives 5.0. The
// maximum is made a double before the subtraction, so a wide range does not overflow a long. The
// state must exist.
void CQN_Fader::UpdateSpringValuePerPixel()
{
    zemberFaderState& state = *m_spZemberState;
    state.valuePerPixel =
        state.trackPixels > 0 ? (static_cast<double>(getMaximum()) - getMinimum()) / state.trackPixels : 0.0;
}

bool CQN_Fader::IsSpringRunning() const
{
    return m_spZemberState && m_spZemberState->active;
}

// The fader leaves the overlay's listener list before the state is let go, so that the overlay
// holds no pointer to it while it is destroyed.
void CQN_Fader::ReleaseSpringState()
{
    if (m_spZemberState && m_spZemberState->overlay)
        m_spZemberState->overlay->CListenerAccu<IQN_PerPixelAlphaWindowListener>::UnregisterListener(this);
    m_spZemberState = SmartPointer<zemberFaderState>();
}

// ---------------------------------------------------------------------------------------------
// Pulling

bool CQN_Fader::StartSpring(const CPoint& point)
{
    if (!HasFlag(QNF_ZEMBER_FADER) || !m_spZemberState || !m_pDrawer || !IsHorizontal())
        return false;
    zemberFaderState& state = *m_spZemberState;
    const CRect thumb(m_pDrawer->ThumbRect.Get());
    CRect inner = thumb;
    inner.DeflateRect(state.edgeMargins);
    // Only the frame between the thumb and its deflated inner part starts the spring. With a thumb
    // at x 100..130 and side margins 8 and 6 the inner part is 108..124: a press at 103 pulls, one
    // at 110 does not.
    if (!thumb.PtInRect(point) || inner.PtInRect(point))
        return false;
    state.active = true;
    state.anchor = thumb.TopLeft();
    state.grabOffset = CPoint(point.x - state.anchor.x, point.y - state.anchor.y);
    // The clock starts at the press; otherwise the first step would count the time since an
    // earlier pull.
    state.lastStep = ControlClockNow();
    if (m_hWnd)
        SetTimer(TimerIdSpring, kSpringInterval, nullptr);
    return true;
}

// The offset is how far the pointer has left its grabbed spot on the thumb. Grabbed 3 pixels in,
// with the thumb at 100 and the pointer at 143, it is 40; once the thumb has moved to 110 it is
// 30. Callers update the drawer's geometry first, as the thumb is read anew.
void CQN_Fader::MeasureSpring(const CPoint& point)
{
    zemberFaderState& state = *m_spZemberState;
    const CRect thumb(m_pDrawer->ThumbRect.Get());
    state.anchor = thumb.TopLeft();
    state.offset = point.x - state.grabOffset.x - state.anchor.x;
    state.speed = SpringSpeed(state.offset, state.valuePerPixel, state.maximumSpeed, state.trackPixels);
}

void CQN_Fader::UpdateZembersThumbParameter(CPoint point)
{
    if (!m_pDrawer || !m_spZemberState)
        return;
    m_pDrawer->UpdateGeometry(this);
    MeasureSpring(point);
    PlaceSpringOverlay(point, true);
}

// The caller must have checked the drawer and the state. When no placement results, the overlay
// keeps its last place and pointerOnLeft its last side.
void CQN_Fader::PlaceSpringOverlay(const CPoint& point, bool show)
{
    zemberFaderState& state = *m_spZemberState;
    CQN_PerPixelAlphaWindow* overlay = state.overlay.get();
    if (!overlay || !overlay->GetSafeHwnd() || !m_hWnd)
        return;
    CRect thumb(m_pDrawer->ThumbRect.Get());
    CPoint pointer = point;
    ClientToScreen(&thumb);
    ClientToScreen(&pointer);
    SSpringOverlay placement;
    if (SpringOverlayPlacement(thumb, pointer, state.grabOffset.x, SliceWidth(state.leftSlice),
                               SliceWidth(state.rightSlice), overlay->IsLayeringSupported(), placement))
    {
        state.pointerOnLeft = placement.pointerOnLeft;
        overlay->SetWindowPos(nullptr, placement.rect.left, placement.rect.top, placement.rect.Width(),
                              placement.rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // Shown without activation, so that the fader keeps the focus while it is pulled.
    if (show)
        overlay->ShowWindow(SW_SHOWNOACTIVATE);
}

// False means that storing or notifying ended the work and the caller must not go on; a spring
// that is not running answers true.
CQNGoesOn CQN_Fader::SpringStep()
{
    if (!IsSpringRunning() || !m_pDrawer || !m_hWnd)
        return true;
    zemberFaderState& state = *m_spZemberState;
    const DWORD now = ControlClockNow();
    // The unsigned difference survives the counter's wrap: from 0xFFFFFFF0 to 0x18 it is 40 ms, so
    // 0.04 s.
    const double seconds = static_cast<DWORD>(now - state.lastStep) / 1000.0;
    state.lastStep = now;
    CPoint pointer;
    ::GetCursorPos(&pointer);
    ScreenToClient(&pointer);
    m_pDrawer->UpdateGeometry(this);
    MeasureSpring(pointer);
    // The running value keeps the fraction the fader's whole value cannot hold: at speed 5 a step
    // of 0.04 s adds 0.2, which would otherwise be lost at each step.
    double value = state.value + seconds * state.speed;
    // Must come before the clamp, which lets a NaN through because its comparisons are false.
    if (!std::isfinite(value))
        value = state.value;
    value = std::clamp(value, static_cast<double>(getMinimum()), static_cast<double>(getMaximum()));
    state.value = value;
    const long next = FaderClampInto(FaderClampToLong(value), getMinimum(), getMaximum());
    if (next != getValue())
    {
        if (!StoreFaderValue(next))
            return false;
        Invalidate(1);
    }
    UpdateSpringValuePerPixel();
    m_pDrawer->UpdateGeometry(this);
    PlaceSpringOverlay(pointer, false);
    // The notification's InitZemberFader starts the running value again from the whole value; the
    // fraction is kept across it.
    if (!DoNotify(SB_THUMBTRACK))
        return false;
    // The pointer is asked again instead of using the reference above, since the notification may
    // have released the state.
    if (m_spZemberState)
        m_spZemberState->value = value;
    return true;
}

void CQN_Fader::EndSpring()
{
    if (!IsSpringRunning())
        return;
    zemberFaderState& state = *m_spZemberState;
    // Cleared first, because KillTimer leaves ticks already in the queue; SpringStep then finds no
    // running spring and does nothing.
    state.active = false;
    state.offset = 0;
    state.speed = 0.0;
    if (m_hWnd)
        KillTimer(TimerIdSpring);
    if (state.overlay && state.overlay->GetSafeHwnd())
        state.overlay->ShowWindow(SW_HIDE);
    Invalidate(1);
}

// ---------------------------------------------------------------------------------------------
// Painting the overlay

void CQN_Fader::qnppawOnPaintWithoutAlpha(CDC* dc, CRect& clientRect, bool& useColorKey)
{
    if (!dc || !RedrawNow())
        return;
    dc->FillSolidRect(&clientRect, kOverlayKey);
    zemberFaderState* state = m_spZemberState.GetPtr();
    if (state && state->overlay && state->overlay->IsLayeringSupported())
    {
        const int w = clientRect.Width(), h = clientRect.Height();
        const int wl = SliceWidth(state->leftSlice), wr = SliceWidth(state->rightSlice);
        const bool left = state->pointerOnLeft;
        // What the slice leaves free: in an overlay 60 wide, 8..60 beside a left slice of 8, or
        // 0..54 beside a right slice of 6. Listeners may fill it in place of the default spring.
        CRect area = left ? CRect(wl, 0, w, h) : CRect(0, 0, w - wr, h);
        CQN_Sender sender = MakeSender();
        bool painted = false;
        // The paint ends with the fader or its window.
        if (!NotifyPaintWithoutAlpha(&sender, dc, area, painted))
            return;
        if (!painted)
        {
            // A bar 3 pixels wide at each end of the spring: at 8 and 57 for the left case above,
            // at 0 and 51 for the right one.
            for (int x : {left ? wl : 0, left ? w - 3 : w - wr - 3})
                dc->FillSolidRect(x, 2, 3, h - 4, RGB(0, 0, 0));
            DrawSpring(dc, left ? wl : 0, left ? w : w - wr - 3, h, 50);
        }
    }
    useColorKey = true;
}

// Draws only the grabbed edge, on the side PlaceSpringOverlay noted; the right slice is set flush
// with the right border.
void CQN_Fader::qnppawOnPaintAlpha(CDC* dc, CRect& clientRect)
{
    if (!dc || !RedrawNow())
        return;
    zemberFaderState* state = m_spZemberState.GetPtr();
    if (!state)
        return;
    if (state->pointerOnLeft)
    {
        if (!state->leftSlice.IsEmpty())
            state->leftSlice.Draw(dc, 0, 0, SRCCOPY, 255);
    }
    else if (!state->rightSlice.IsEmpty())
        state->rightSlice.Draw(dc, clientRect.Width() - state->rightSlice.GetWidth(), 0, SRCCOPY, 255);
}

// Uses the pen already selected in the DC. False means that nothing was drawn.
bool CQN_Fader::DrawSpring(CDC* dc, int x0, int x1, int height, int segments)
{
    if (!dc)
        return false;
    const std::vector<CPoint> corners = SpringZigZag(x0, x1, height, segments);
    if (corners.empty())
        return false;
    dc->MoveTo(corners.front());
    for (size_t i = 1; i < corners.size(); ++i)
        dc->LineTo(corners[i]);
    return true;
}
