// The level meter's window: its properties, levels and peaks, the recoil and progress timers, and
// invalidation and painting. Creation and the appearance operations are in QN_PeakMeterCtrlSetup.cpp.
#include <windows.h>

#include <afxwin.h>

#include "QN_PeakMeterCtrl.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "detail/PeakMeterGeometry.h"
#include "detail/QNControlHooks.h"

namespace geometry = qngui::peakmeter::detail;
using qngui::controls::detail::ControlClockNow;

// The runtime class names CQN_SimpleControl as its base, so IsKindOf steps over the
// CQNMemoryRCDrawer template between them. The message map chains to that template instead, so its
// handlers still get what the meter does not handle.
IMPLEMENT_DYNAMIC(CQN_PeakMeterCtrl, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_PeakMeterCtrl, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_PeakMeterCtrl::OnPrintClient)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQN_PeakMeterCtrl::CQN_PeakMeterCtrl()
    : MinimumDBValue(&m_pMeterOwner, &CQN_PeakMeterCtrl::getMinimumDBValue, &CQN_PeakMeterCtrl::setMinimumDBValue),
      MaximumDBValue(&m_pMeterOwner, &CQN_PeakMeterCtrl::getMaximumDBValue, &CQN_PeakMeterCtrl::setMaximumDBValue),
      LowLevel(&m_pMeterOwner, &CQN_PeakMeterCtrl::getLowLevel),
      HighLevel(&m_pMeterOwner, &CQN_PeakMeterCtrl::getHighLevel),
      Range(&m_pMeterOwner, &CQN_PeakMeterCtrl::getRange, &CQN_PeakMeterCtrl::setRange),
      Bars(&m_pMeterOwner, &CQN_PeakMeterCtrl::getBars, &CQN_PeakMeterCtrl::setBars),
      NumberOfBars(&m_pMeterOwner, &CQN_PeakMeterCtrl::getNumberOfBars, &CQN_PeakMeterCtrl::setNumberOfBars)
{
    // The properties were handed the address of this pointer before it had a value: they are
    // declared first, and the pointer's own initialiser sets it to null after they are built.
    m_pMeterOwner = this;
    CreateDrawer();
}

CQN_PeakMeterCtrl::~CQN_PeakMeterCtrl()
{
    ReleaseDrawer();
    m_pMeterOwner = nullptr;
}

void CQN_PeakMeterCtrl::CreateDrawer()
{
    ReleaseDrawer();
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return;
    // A failed allocation gives null instead of throwing, so code that uses the drawer has to test
    // it first.
    m_pDrawer.reset(new (std::nothrow) CQN_PeakMeterCtrlGUIBase());
    if (m_pDrawer)
        CQNPropertyChangedListenerAccu::registerListener(m_pDrawer.get(), 0);
}

void CQN_PeakMeterCtrl::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    // Must come before the reset, or the accumulator would keep a pointer to a deleted drawer.
    CQNPropertyChangedListenerAccu::unregisterListener(m_pDrawer.get());
    m_pDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Properties

float CQN_PeakMeterCtrl::getMinimumDBValue()
{
    return m_fMinimumDB;
}

void CQN_PeakMeterCtrl::setMinimumDBValue(float value)
{
    m_fMinimumDB = value;
}

float CQN_PeakMeterCtrl::getMaximumDBValue()
{
    return m_fMaximumDB;
}

void CQN_PeakMeterCtrl::setMaximumDBValue(float value)
{
    m_fMaximumDB = value;
}

int CQN_PeakMeterCtrl::getLowLevel()
{
    return m_nLowLevel;
}

int CQN_PeakMeterCtrl::getHighLevel()
{
    return m_nHighLevel;
}

float CQN_PeakMeterCtrl::getRange()
{
    return m_fRange;
}

// Differs from SetRange by one capital: a negative range keeps its sign here.
void CQN_PeakMeterCtrl::setRange(float range)
{
    m_fRange = range;
}

const tagsQNPMBAR* CQN_PeakMeterCtrl::getBars()
{
    return m_bars;
}

void CQN_PeakMeterCtrl::setBars(const tagsQNPMBAR* /*bars*/)
{
}

int CQN_PeakMeterCtrl::getNumberOfBars()
{
    return m_nBars;
}

// Unlike SetBars this clears nothing, so a raised count brings back whatever levels and peaks
// m_bars still holds for the added bars.
void CQN_PeakMeterCtrl::setNumberOfBars(int count)
{
    // Every per-bar loop of the meter and its drawer trusts this count.
    if (count >= 1 && count <= QNP_MAX_BARS)
        m_nBars = short(count);
}

unsigned char CQN_PeakMeterCtrl::getAlpha()
{
    return m_pDrawer ? m_pDrawer->getAlpha() : 255;
}

void CQN_PeakMeterCtrl::setAlpha(unsigned char alpha)
{
    if (m_pDrawer)
        m_pDrawer->setAlpha(alpha);
}

// ---------------------------------------------------------------------------------------------
// Levels

float CQN_PeakMeterCtrl::SetLevel(float level, int resetPeak, int bar, int redraw)
{
    // Without a drawer not even the level is stored, because the rest of the method compares pixel
    // lengths that the drawer keeps.
    if (!IsValidBar(bar) || !m_pDrawer)
        return 0.0f;
    const DWORD flags = Flags.Get();
    const bool timed = (flags & QNP_TIMED_RECOIL) != 0;
    const CQNSize<int> size = Size.Get();
    CRect update(0, 0, size.cx, size.cy);
    bool repaint = false;
    if (flags & QNP_REDUCTION)
        level += m_fRange * 0.5f;
    // With QNP_NEGATIVE levels are kept shifted up by the range: for a range of 60, -20 is stored
    // as 40, and GetPeakLevel and GetPeakMax take the 60 off again.
    if (flags & QNP_NEGATIVE)
        level += m_fRange;
    tagsQNPMBAR& stored = m_bars[bar];
    const float oldPeak = stored.peakMax;
    stored.level = level;
    // The peak drops before the new level is compared with it, so a reset with level 0.3 leaves a
    // peak of 0.3, and one with a level below 0 leaves 0.
    if (resetPeak)
        stored.peakMax = 0.0f;
    const DWORD now = ControlClockNow();
    if (timed && (level >= stored.peakMax || m_levelRecoil.start == 0))
        m_peakRecoil.start = now;
    if (level > stored.peakMax)
        stored.peakMax = level;
    if (stored.peakMax != oldPeak)
    {
        m_pDrawer->InvalidateDrawing();
        // A reset shows at once; a raised peak moves with the bar's own span.
        repaint = resetPeak && (flags & QNP_DRAWPEAKMAX);
    }
    // Voltmeter mode skips the bar's pixel length here, and OnRecoilTimer returns at once for it.
    if ((flags & QNP_VOLTMETER) == 0)
    {
        const int oldPixels = m_pDrawer->GetBarPixelLevel(bar);
        const int newPixels = m_pDrawer->GetPixPosFromLevel(level, this);
        // With 40 pixels drawn, a level worth 55 restarts the hold and is drawn below; 40 again
        // restarts the hold and returns; 20 leaves a running hold alone and returns, so the timer
        // brings the bar down from 40. A start of 0 means no fall is under way, so a lower level
        // then begins a new hold.
        if (timed && (newPixels >= oldPixels || m_levelRecoil.start == 0))
            m_levelRecoil.start = now;
        if (timed && newPixels <= oldPixels)
        {
            // The bar is left to the recoil timer; a peak reset still shows.
            if (redraw && repaint && m_hWnd)
                Repaint(update);
            return GetPeakMax(short(bar));
        }
        if (newPixels != oldPixels)
        {
            m_pDrawer->SetBarPixelLevel(bar, newPixels);
            // The drawer narrows this rectangle from the whole client area to the span between the
            // two lengths.
            update = m_rcClient;
            m_pDrawer->CalcUpdateRect(bar, newPixels, oldPixels, &update, this);
            repaint = true;
        }
    }
    // With redraw 0 the new pixel length is already stored, so a later call with the same level
    // finds no difference and invalidates nothing. A caller that passes 0 has to invalidate the
    // meter itself.
    if (redraw && repaint && m_hWnd)
        Repaint(update);
    return GetPeakMax(short(bar));
}

float CQN_PeakMeterCtrl::GetPeakLevel(short bar)
{
    if (!IsValidBar(bar))
        return 0.0f;
    const float level = m_bars[bar].level;
    return (Flags.Get() & QNP_NEGATIVE) ? level - m_fRange : level;
}

float CQN_PeakMeterCtrl::GetPeakMax(short bar)
{
    if (!IsValidBar(bar))
        return 0.0f;
    const float peak = m_bars[bar].peakMax;
    return (Flags.Get() & QNP_NEGATIVE) ? peak - m_fRange : peak;
}

// The bar is not checked; OnRecoilTimer passes indices below m_nBars. The window is not
// invalidated here, which is left to the caller.
void CQN_PeakMeterCtrl::SetBarPeak(int bar, float peak)
{
    m_bars[bar].peakMax = peak;
    if (m_pDrawer)
        m_pDrawer->InvalidateDrawing();
}

void CQN_PeakMeterCtrl::SetRange(float range)
{
    // The sign goes before the comparison, so -1 on a meter whose range is 1 counts as no change.
    range = std::fabs(range);
    if (range == m_fRange)
        return;
    m_fRange = range;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CQN_PeakMeterCtrl::SetDBRange(float minimum, float maximum)
{
    m_fMinimumDB = minimum;
    m_fMaximumDB = maximum;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

void CQN_PeakMeterCtrl::SetBars(int count, int thickness, int gap, int start, DWORD separationColor)
{
    if (count < 1 || count > QNP_MAX_BARS || !m_pDrawer)
        return;
    m_nBars = short(count);
    for (int bar = 0; bar < count; ++bar)
    {
        m_bars[bar] = tagsQNPMBAR();
        m_pDrawer->SetBar(bar, thickness, gap, start);
    }
    SetSeparationColor(separationColor);
    // Comes last because SetSeparationColor and the new bar layout do not repaint by themselves.
    Invalidate(1);
}

void CQN_PeakMeterCtrl::SetBarThickness(int bar, float percent)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->SetBarThickness(bar, percent, m_nBars, this);
    Invalidate(1);
}

void CQN_PeakMeterCtrl::SetHighLowPos(int fullScalePos, int highPos, int lowPos, int highLevel, int lowLevel)
{
    // Without a drawer the zone levels stay as they were too, so positions and levels change
    // together or not at all.
    if (!m_pDrawer)
        return;
    m_pDrawer->FullScalePos = fullScalePos;
    m_pDrawer->HighPos = highPos;
    m_pDrawer->LowPos = lowPos;
    m_nHighLevel = highLevel;
    m_nLowLevel = lowLevel;
}

int CQN_PeakMeterCtrl::GetPixPosFromLevel(float level)
{
    return m_pDrawer ? m_pDrawer->GetPixPosFromLevel(level, this) : 0;
}

int CQN_PeakMeterCtrl::GetBarOffset(int bar)
{
    if (!IsValidBar(bar) || !m_pDrawer)
        return 0;
    // A 0 from here can be a real offset as well as the answer for a missing bar, drawer or bar
    // table.
    const tagsQNPMBARDrawing* bars = m_pDrawer->Bars.Get();
    return bars ? bars[bar].offset : 0;
}

// ---------------------------------------------------------------------------------------------
// Recoil and progress

void CQN_PeakMeterCtrl::SetTimedRecoilParameters(DWORD levelHold, DWORD levelRecoil, DWORD peakHold, DWORD peakFall)
{
    // The start times are left alone, so a hold already running is measured against the new values
    // on the next tick. A rate of 0 switches that fall off in OnRecoilTimer, which is how the
    // peaks begin.
    m_levelRecoil.hold = levelHold;
    m_levelRecoil.rate = levelRecoil;
    m_peakRecoil.hold = peakHold;
    m_peakRecoil.rate = peakFall;
}

void CQN_PeakMeterCtrl::FreezeRecoil(int freeze, int peak)
{
    FreezeRecoil(freeze, peak ? m_peakRecoil : m_levelRecoil);
}

void CQN_PeakMeterCtrl::FreezeRecoil(int freeze, tagsQNPMRecoilInfo& info)
{
    // Repeating the current state must not touch the start time, or each repeated unfreeze would
    // prolong the hold.
    if (info.frozen == freeze)
        return;
    info.frozen = freeze;
    // Time spent frozen must not count as falling time: with a hold of 80, a freeze of 5000 would
    // otherwise leave at least 4920 of elapsed fall for the next tick.
    if (freeze == 0)
        info.start = ControlClockNow();
}

int CQN_PeakMeterCtrl::IsRecoilFrozen(int peak)
{
    return peak ? m_peakRecoil.frozen : m_levelRecoil.frozen;
}

int CQN_PeakMeterCtrl::SetFadeFactor(int factor)
{
    const int previous = m_nFadeFactor;
    m_nFadeFactor = factor;
    return previous;
}

// Lets the bars and then the peaks fall, each group under its own record. One start time serves
// all bars of a group, and 0 there means that no fall is running.
void CQN_PeakMeterCtrl::OnRecoilTimer()
{
    if (Flags.Get() & QNP_VOLTMETER)
        return;
    const DWORD now = ControlClockNow();
    tagsQNPMRecoilInfo& level = m_levelRecoil;
    // The unsigned subtraction stays right when the clock wraps: a start of 0xFFFFFFF0 and a now
    // of 0x10 give 32.
    if (m_pDrawer && !level.frozen && level.start != 0 && level.rate != 0 && now - level.start > level.hold)
    {
        // The elapsed time is worked out anew for each bar because the bar before may have cleared
        // the start: with now at 500000 and a hold of 80, a cleared start gives 499920.
        for (int i = 0; i < m_nBars; ++i)
        {
            // Once a bar has reached its level the fall has ended; the bars after it see the start
            // at 0 and go straight to their levels.
            const DWORD elapsed = now - level.hold - level.start;
            const int pixels = m_pDrawer->GetBarPixelLevel(i);
            const int target = m_pDrawer->GetPixPosFromLevel(m_bars[i].level, this);
            // The fall starts from the length the last tick left, not from the length at the start
            // of the fall, while the elapsed time still counts from the end of the hold.
            const int fallen = geometry::RecoilPixelLength(pixels, target, elapsed);
            if (fallen <= target)
                level.start = 0;
            if (fallen == pixels)
                continue;
            // If a bar drawn at 100 has fallen to 70, 70 is stored and the span between 70 and 100
            // is repainted; the next tick goes on from 70.
            m_pDrawer->SetBarPixelLevel(i, fallen);
            CRect rect = m_rcClient;
            m_pDrawer->CalcUpdateRect(i, fallen, pixels, &rect, this);
            if (m_hWnd)
                Repaint(rect);
        }
    }
    tagsQNPMRecoilInfo& peak = m_peakRecoil;
    // Needs no drawer, unlike the bars, since peaks are kept as levels and not as pixels.
    if (peak.start != 0 && !peak.frozen && peak.rate != 0 && now - peak.start > peak.hold)
    {
        for (int i = 0; i < m_nBars; ++i)
        {
            const double fallen = geometry::FallenPeak(m_bars[i].peakMax, m_bars[i].level,
                                                       now - peak.start - peak.hold, peak.rate, m_fRange);
            if (fallen == m_bars[i].level)
                peak.start = 0;
            // Compared as float because that is how the peak is stored; a difference that storing
            // would round away must not cause a repaint.
            if (float(fallen) == m_bars[i].peakMax)
                continue;
            SetBarPeak(i, float(fallen));
            // Only the marker shows a peak.
            if (Flags.Get() & QNP_DRAWPEAKMAX)
                Invalidate(FALSE);
        }
    }
}

void CQN_PeakMeterCtrl::StartProgressIndication()
{
    if ((Flags.Get() & QNP_PROGRESS_INDICATION) == 0)
        return;
    SetLevel(0.0f, 0, 0, 1);
    // SetTimer answers 0 on failure, which is why StopProgressIndication tests for 0 as well as
    // kNoTimer. Without a window the field keeps its old value.
    if (m_hWnd)
        m_nProgressTimer = UINT(SetTimer(TimerIdProgress, ProgressInterval, nullptr));
}

void CQN_PeakMeterCtrl::StopProgressIndication()
{
    if ((Flags.Get() & QNP_PROGRESS_INDICATION) == 0 || m_nProgressTimer == kNoTimer || m_nProgressTimer == 0)
        return;
    if (m_hWnd)
        KillTimer(TimerIdProgress);
    // Cleared before the repaint, so a second stop returns at the top and does not step the drawer
    // again.
    m_nProgressTimer = kNoTimer;
    if (m_pDrawer)
        m_pDrawer->StepProgressIndication(2, this);
    Invalidate(FALSE);
}

void CQN_PeakMeterCtrl::OnProgressTimer()
{
    if ((Flags.Get() & QNP_PROGRESS_INDICATION) == 0)
        return;
    if (m_pDrawer)
        m_pDrawer->StepProgressIndication(1, this);
    Invalidate(FALSE);
}

// The map entry for WM_TIMER ends the search for a handler here, so ids that are not the meter's
// have to be passed to the base by hand.
void CQN_PeakMeterCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerIdRecoil)
        OnRecoilTimer();
    else if (nIDEvent == TimerIdProgress)
        OnProgressTimer();
    else
        CQN_SimpleControl::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// Invalidation and painting

bool CQN_PeakMeterCtrl::IsMemoryDrawingActive()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

// Call only with a window: for a null handle ::InvalidateRect invalidates every window on the
// desktop, which is why the callers test m_hWnd first.
void CQN_PeakMeterCtrl::Repaint(const CRect& rect)
{
    ::InvalidateRect(m_hWnd, &rect, FALSE);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

void CQN_PeakMeterCtrl::Invalidate(int erase)
{
    if (!IsInitialized.Get())
        return;
    // A frozen meter only holds back the window's own invalidation. The drawing is still marked
    // stale below, so the next paint shows the current state.
    if ((State.Get() & QNSTATE_FROZEN) == 0 && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, erase);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

// Hides the CWnd method of the same name and, unlike Invalidate, heeds neither the frozen state
// nor initialisation. The drawer redraws the whole picture even when rect covers only a part.
void CQN_PeakMeterCtrl::InvalidateRect(const RECT* rect, int erase)
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, rect, erase);
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

// The whole client area is the starting value, and it stays the answer when there is no drawer.
void CQN_PeakMeterCtrl::CalcUpdateRect(int bar, int a, int b, CRect* rect)
{
    if (!rect)
        return;
    *rect = m_rcClient;
    if (m_pDrawer)
        m_pDrawer->CalcUpdateRect(bar, a, b, rect, this);
}

void CQN_PeakMeterCtrl::DrawPeakMeterCtrl(CDC* dc, const RECT* /*unused*/)
{
    if (!m_pDrawer || !dc || !IsInitialized.Get())
        return;
    const CQNSize<int> size = Size.Get();
    // Assigned only on a real change, so that an ordinary repaint keeps the buffer and the drawing
    // in it.
    if (m_MemoryRC.Size.Get() != size)
    {
        // A new size drops the context's buffer; the drawing it held is gone with it.
        m_MemoryRC.Size = size;
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    if (FitMemoryRCToWindow(dc))
        m_pDrawer->InvalidateVisualRepresentation(this);
    // The drawer paints into m_MemoryRC between these two calls; PaintTo copies the result out
    // afterwards.
    m_MemoryRC.BeginDrawing(dc);
    m_pDrawer->DrawStandard(&m_MemoryRC, this);
    m_MemoryRC.EndDrawing();
}

void CQN_PeakMeterCtrl::DrawToMemoryRC(IQNMemoryRC* /*rc*/)
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Refreshed from the live window, since this path does not rely on an earlier size or paint
    // message having set it.
    m_rcClient = client;
    // Serves only as the reference for the context; nothing is copied to the window here.
    CClientDC dc(this);
    DrawPeakMeterCtrl(&dc, nullptr);
}

void CQN_PeakMeterCtrl::DoMouseAction(const memorydrawing::MouseActionArgs& /*args*/, bool /*routed*/)
{
}

void CQN_PeakMeterCtrl::PaintTo(CDC& dc)
{
    if (IsMemoryDrawingActive())
    {
        // The dialog composes the meter; its window only shows its part of the composite, and only
        // where the dialog does not paint over its children.
        const HWND parent = GetParentHwnd();
        if (parent && (::GetWindowLongA(parent, GWL_STYLE) & WS_CLIPCHILDREN) != 0)
            CopyFromCompositeMemoryRC(&dc);
        return;
    }
    if (!m_pDrawer || !IsInitialized.Get())
        return;
    DrawPeakMeterCtrl(&dc, nullptr);
    // Moved to the origin: a client rectangle of (10, 5, 110, 25) becomes (0, 0, 100, 20).
    const CRect client(0, 0, m_rcClient.Width(), m_rcClient.Height());
    m_MemoryRC.Blt(&dc, &client, IQNMemoryRC::BltCopy);
}

void CQN_PeakMeterCtrl::OnPaint()
{
    // Needed even when PaintTo draws nothing: its constructor calls BeginPaint, which validates
    // the update region, and without that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    PaintTo(dc);
}

LRESULT CQN_PeakMeterCtrl::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    // FromHandle gives a temporary wrapper that does not own the HDC, so it must be neither stored
    // nor deleted. A null handle gives null and paints nothing.
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(*dc);
    return 0;
}

void CQN_PeakMeterCtrl::OnSize(UINT nType, int cx, int cy)
{
    if (!SizeChanged() || !m_pDrawer)
        return;
    m_MemoryRC.Size = Size.Get();
    // With the context's size already set above, DrawPeakMeterCtrl sees no difference and would
    // not mark the drawing stale, so it is done here. Invalidate alone is not enough, as it
    // returns early before initialisation.
    m_pDrawer->InvalidateVisualRepresentation(this);
    Invalidate(FALSE);
}

void CQN_PeakMeterCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Returning without the base call leaves the proposed window rectangle as the client area, so
    // no room is kept for a frame.
    if (Flags.Get() & QNP_NO_PROGRESS_FRAME)
        return;
    CQN_SimpleControl::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQN_PeakMeterCtrl::OnDestroy()
{
    // During WM_DESTROY the window handle is still valid, so both timers can be ended here before
    // the base handler runs. Both kNoTimer and 0 mean there is no timer to kill.
    if (m_nRecoilTimer != kNoTimer && m_nRecoilTimer != 0)
        KillTimer(TimerIdRecoil);
    m_nRecoilTimer = kNoTimer;
    StopProgressIndication();
    CQN_SimpleControl::OnDestroy();
}
