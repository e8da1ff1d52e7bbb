// Scrolling of CQNTreeListCtrl: the vertical and horizontal targets with snapping to element
// edges, smooth scrolling towards them, line, page and wheel steps, the faders' callbacks and the
// gesture pan. In the tree mode every step asks the row index, so it costs O(log n).
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "QNHeadCtrlEx.h"
#include "QNTreeListCtrl.h"
#include "QN_Fader.h"
#include "QN_ScrollBar.h"
#include "detail/GdiHandles.h"
#include "detail/QNControlHooks.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

int CQNTreeListCtrl::MaxTargetY() const
{
    return std::max(0, m_nWholeHeight - ItemAreaHeight());
}

int CQNTreeListCtrl::MaxTargetX() const
{
    return std::max(0, m_nWholeWidth - ItemAreaWidth());
}

int CQNTreeListCtrl::SnapY(int value)
{
    const int areaHeight = ItemAreaHeight();
    if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        // The first row that starts at or below the value, within a page of it.
        QNTreeElement* row = m_rows.RowAt(value);
        if (!row)
            return value;
        long long top = m_rows.TopOf(row);
        if (top < value)
        {
            top += RowIndex::NodeOf(row)->nHeight;
            if (!RowIndex::Next(row))
                return value;
        }
        return top <= static_cast<long long>(value) + areaHeight ? static_cast<int>(top) : value;
    }
    // The cell modes hold hundreds of elements: a walk.
    int best = value;
    bool found = false;
    for (QNTreeElement* at = FirstChild(m_pRoot.get()); at && !found;)
    {
        if (HasState(at, QNTE_STATE_SHOWN) && at->rcItem.bottom >= value && at->rcItem.top >= value &&
            at->rcItem.top <= value + areaHeight)
        {
            best = at->rcItem.top;
            found = true;
        }
        QNTreeElement* next = m_nViewMode == QNTLC_VIEW_COLUMNS && HasState(at, QNTE_STATE_EXPANDED) &&
                                      at->pParent == m_pRoot.get()
                                  ? FirstChild(at)
                                  : nullptr;
        if (!next)
        {
            next = NextSibling(at);
            if (!next && at->pParent != m_pRoot.get())
                next = NextSibling(at->pParent);
        }
        at = next;
    }
    return best;
}

CQNGoesOn CQNTreeListCtrl::ApplyScrollY(int position)
{
    if (position == m_ptScroll.y)
        return true;
    m_ptScroll.y = position;
    m_bTrackedCurrent = false;
    // The band's moving corner stays under the pointer while the content moves.
    if (m_bBandActive && !BandStep(m_ptLastMouse))
        return false;
    InvalidateItemArea(FALSE);
    return true;
}

CQNGoesOn CQNTreeListCtrl::ApplyScrollX(int position)
{
    if (position == m_ptScroll.x)
        return true;
    m_ptScroll.x = position;
    m_bTrackedCurrent = false;
    // The header moves with the columns it heads.
    if (CHeadCtrlEx* header = GetHeader())
    {
        const RECT& area = m_rcLayout[6];
        header->SetWindowPos(nullptr, area.left - position, area.top, area.right - area.left + position,
                             area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (m_bBandActive && !BandStep(m_ptLastMouse))
        return false;
    InvalidateItemArea(FALSE);
    return true;
}

CQNGoesOn CQNTreeListCtrl::SetVerticalTarget(long long value, bool smooth)
{
    if (!EnsureLayout())
        return false;
    int target = static_cast<int>(std::clamp<long long>(value, 0, MaxTargetY()));
    if ((m_dwExStyle & QNTVX_SCROLL_VERT_PIXEL_LINE) == 0)
        target = std::min(SnapY(target), MaxTargetY());
    m_ptScrollTarget.y = target;
    if (!(smooth && (m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0) && !ApplyScrollY(target))
        return false;
    m_bScrollRangesCurrent = false;
    return true;
}

CQNGoesOn CQNTreeListCtrl::SetHorizontalTarget(long long value, bool smooth)
{
    if (!EnsureLayout())
        return false;
    // Beyond the range measured so far: the rows not yet measured may reach further.
    if (value > MaxTargetX() && !CompleteRowMeasures())
        return false;
    const int target = static_cast<int>(std::clamp<long long>(value, 0, MaxTargetX()));
    m_ptScrollTarget.x = target;
    if (!(smooth && (m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0) && !ApplyScrollX(target))
        return false;
    m_bScrollRangesCurrent = false;
    return true;
}

bool CQNTreeListCtrl::SetScrollOffset(POINT offset, int repaint)
{
    // Asked by the host directly: the control stays while it measures.
    CCallHold hold(*this, MeasuresThroughHost());
    const bool goesOn = ScrollTo(offset, repaint);
    return hold.Let() && goesOn;
}

CQNGoesOn CQNTreeListCtrl::ScrollTo(POINT offset, int repaint)
{
    if (!SetHorizontalTarget(offset.x, true) || !SetVerticalTarget(offset.y, true))
        return false;
    if (repaint)
        InvalidateItemArea(FALSE);
    return true;
}

POINT CQNTreeListCtrl::GetScrollOffset()
{
    return m_ptScrollTarget;
}

CQNGoesOn CQNTreeListCtrl::SmoothStep()
{
    const DWORD now = qngui::controls::detail::ControlClockNow();
    const double seconds = (now - m_dwLastSmoothTick) / 1000.0;
    m_dwLastSmoothTick = now;
    if ((m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) == 0)
        return true;
    const double share = 1.0 - std::exp(-25.0 * seconds);
    auto step = [share](LONG position, LONG target) {
        double move = share * (target - position);
        // At least one pixel, so that the position always arrives.
        if (std::fabs(move) < 1.0)
            move = target > position ? 1.0 : -1.0;
        return static_cast<LONG>(position + static_cast<LONG>(move));
    };
    if (m_ptScroll.y != m_ptScrollTarget.y && !ApplyScrollY(step(m_ptScroll.y, m_ptScrollTarget.y)))
        return false;
    if (m_ptScroll.x != m_ptScrollTarget.x)
        return ApplyScrollX(step(m_ptScroll.x, m_ptScrollTarget.x));
    return true;
}

CQNGoesOn CQNTreeListCtrl::VerticalLineStep(bool down, int& step)
{
    step = 0;
    if ((m_dwExStyle & QNTVX_SCROLL_VERT_PIXEL_LINE) != 0)
    {
        step = (down ? 1 : -1) * std::max(1, ItemAreaHeight() / 6);
        return true;
    }
    QNTreeElement* element = down ? m_pFirstDrawn : m_pFirstCut;
    if (!element && !down)
    {
        // Nothing cut at the top: the row just above it.
        if (m_nViewMode == QNTLC_VIEW_TREE && m_ptScrollTarget.y > 0)
            element = m_rows.RowAt(m_ptScrollTarget.y - 1);
    }
    if (!element && down && m_nViewMode == QNTLC_VIEW_TREE)
        element = m_rows.RowAt(m_ptScrollTarget.y);
    // Stored rectangles of the tree mode are written only when read: a row never painted or
    // asked for since the last layout change still holds an old (often empty) one.
    if (element && !SyncItemRect(element))
        return false;
    const int height = element ? std::max(1, static_cast<int>(element->rcItem.bottom - element->rcItem.top))
                               : std::max(1, FontRuleHeight());
    step = down ? height : -height;
    return true;
}

int CQNTreeListCtrl::HorizontalLineStep(bool right)
{
    if (m_nViewMode == QNTLC_VIEW_ICONS)
        return right ? m_szCellSpacing.cx : -m_szCellSpacing.cx;
    const int width = ItemAreaWidth();
    const int step = std::max(1, std::min(width / 2, std::abs(m_nWholeWidth - width) / 2));
    return right ? step : -step;
}

CQNGoesOn CQNTreeListCtrl::ScrollLines(bool vertical, int count)
{
    if (count == 0)
        return true;
    if (vertical && !(m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == 2))
    {
        long long target = m_ptScrollTarget.y;
        for (int i = 0; i < std::abs(count); ++i)
        {
            // A row the host's measure answer took is no step to take; a window it took ends the scroll.
            int step = 0;
            if (!VerticalLineStep(count > 0, step) && !m_hWnd)
                return false;
            target += step;
        }
        return SetVerticalTarget(target, true);
    }
    if (!vertical && !(m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == 1))
        return SetHorizontalTarget(static_cast<long long>(m_ptScrollTarget.x) + count * HorizontalLineStep(count > 0),
                                   true);
    return true;
}

CQNGoesOn CQNTreeListCtrl::WheelStep(short delta)
{
    if ((m_dwExStyle & QNTVX_CHECK_MOUSEWHEEL_WINDOW) != 0)
    {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        const HWND under = ::WindowFromPoint(cursor);
        if (under != m_hWnd && !::IsChild(m_hWnd, under))
            return true;
    }
    m_nWheelAccumulator += delta;
    if (std::abs(m_nWheelAccumulator) < WHEEL_DELTA)
        return true;
    const DWORD now = qngui::controls::detail::ControlClockNow();
    const long dt = static_cast<long>(now - m_dwLastWheel);
    m_dwLastWheel = now;
    // Notches in quick succession scroll further.
    const long factor = (dt + 40) / (dt + 6);
    const int lines = -static_cast<int>(factor * (m_nWheelAccumulator / WHEEL_DELTA));
    m_nWheelAccumulator %= WHEEL_DELTA;
    return ScrollLines(m_nOrientation != 2, lines);
}

CQNGoesOn CQNTreeListCtrl::Page(bool down)
{
    if (!EnsureLayout())
        return false;
    const int areaHeight = ItemAreaHeight();
    long long target = m_ptScrollTarget.y;
    if (m_nViewMode == QNTLC_VIEW_ICONS)
    {
        const int cell = std::max(1, static_cast<int>(m_szCellSpacing.cy));
        const int rows = std::max(1, areaHeight / cell);
        target = static_cast<long long>(cell) * (target / cell + (down ? rows : -rows));
    }
    else if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        if (down)
        {
            // The first row whose bottom reaches a page further (the row that holds the pixel just
            // above it); its top less one, so that the snap brings that row to the top.
            const long long end = target + areaHeight;
            QNTreeElement* row = end > 0 ? m_rows.RowAt(end - 1) : m_rows.First();
            target = row ? m_rows.TopOf(row) - 1 : MaxTargetY();
            target = std::min<long long>(target, MaxTargetY());
        }
        else
        {
            QNTreeElement* row = m_rows.RowAt(std::max<long long>(0, target - areaHeight));
            target = row && target - areaHeight > 0 ? m_rows.TopOf(row) + RowIndex::NodeOf(row)->nHeight - 1 : 0;
        }
    }
    else
        target += down ? areaHeight : -areaHeight;
    if (!SetVerticalTarget(target, true))
        return false;
    if ((m_dwStyle & QNTV_SCROLL_LINE_BY_LINE) != 0)
        m_nLineReference = m_ptScrollTarget.y;
    if ((m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0)
    {
        // The bar was moved by the user already when it asked; the native position follows the target.
        if (m_pScrollBar[0] && m_pScrollBar[0]->GetSafeHwnd())
            m_pScrollBar[0]->CScrollBar::SetScrollPos(m_ptScrollTarget.y, TRUE);
    }
    else if (m_pFader[0] && m_pFader[0]->GetSafeHwnd())
    {
        // The fader tells of its new value, and this control's handlers may tell the host.
        const CCallHold hold(*this);
        m_pFader[0]->SetThumbPos(MaxTargetY() - m_ptScrollTarget.y, 1, 0);
        return hold.GoesOn();
    }
    return true;
}

void CQNTreeListCtrl::ScrollOneElement(bool down)
{
    QNTreeElement* focused = Caret();
    if (!focused)
        return;
    if (!LayOut(focused))
        return;
    const int height = focused->rcItem.bottom - focused->rcItem.top;
    if (!down && m_ptScrollTarget.y - height >= 0 && !SetVerticalTarget(m_ptScrollTarget.y - height, true))
        return;
    if (down && m_ptScrollTarget.y + height < m_nWholeHeight && !SetVerticalTarget(m_ptScrollTarget.y + height, true))
        return;
    InvalidateItemArea(FALSE);
}

// --- Embedded scroll bars ----------------------------------------------------------------------

namespace
{
// Whether a scroll message comes from one of the control's own embedded bars.
bool IsOwnBar(CScrollBar* bar, const std::unique_ptr<CQN_ScrollBar>& own)
{
    return bar && own && bar->GetSafeHwnd() && bar->GetSafeHwnd() == own->GetSafeHwnd();
}
} // namespace

void CQNTreeListCtrl::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    if ((m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0 && IsOwnBar(bar, m_pScrollBar[0]))
    {
        CQN_ScrollBar* own = m_pScrollBar[0].get();
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        own->GetScrollInfo(&info, SIF_ALL);
        const int limit = std::max(info.nMin, info.nMax - std::max(0, static_cast<int>(info.nPage) - 1));
        const bool rows = m_nViewMode != QNTLC_VIEW_ICONS;
        int position = info.nPos;
        switch (code)
        {
        case SB_LINEUP:
        case SB_LINEDOWN: {
            const bool down = code == SB_LINEDOWN;
            int step = down ? 1 : -1;
            if (rows && !VerticalLineStep(down, step))
                return;
            position = down ? std::min(limit, position + step) : position + step;
            break;
        }
        case SB_PAGEUP:
        case SB_PAGEDOWN:
            if (!Page(code == SB_PAGEDOWN))
                return;
            position = m_ptScrollTarget.y;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = info.nMin;
            break;
        case SB_BOTTOM:
            position = limit;
            break;
        default:
            Default();
            return;
        }
        position = std::clamp(position, info.nMin, limit);
        if (position != info.nPos || position != m_ptScrollTarget.y)
        {
            if (!SetVerticalTarget(position, true))
                return;
            own->CScrollBar::SetScrollPos(position, TRUE);
            InvalidateItemArea(FALSE);
        }
    }
    Default();
}

void CQNTreeListCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if ((m_dwStyle & QNTV_DYNAMIC_WINCONTROLS) != 0 && IsOwnBar(bar, m_pScrollBar[1]))
    {
        CQN_ScrollBar* own = m_pScrollBar[1].get();
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        own->GetScrollInfo(&info, SIF_ALL);
        const int limit = std::max(info.nMin, info.nMax - std::max(0, static_cast<int>(info.nPage) - 1));
        int at = info.nPos;
        switch (code)
        {
        case SB_LINELEFT:
            --at;
            break;
        case SB_LINERIGHT:
            ++at;
            break;
        case SB_PAGELEFT:
            at -= static_cast<int>(info.nPage);
            break;
        case SB_PAGERIGHT:
            at += static_cast<int>(info.nPage);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            at = static_cast<int>(position);
            break;
        case SB_LEFT:
            at = info.nMin;
            break;
        case SB_RIGHT:
            at = limit;
            break;
        default:
            Default();
            return;
        }
        at = std::clamp(at, info.nMin, limit);
        own->CScrollBar::SetScrollPos(at, TRUE);
        if (!SetHorizontalTarget(at, true))
            return;
        InvalidateItemArea(FALSE);
    }
    Default();
}

// --- Faders and gestures -----------------------------------------------------------------------

void CQNTreeListCtrl::qnfValueChanged(CQN_Sender* sender, long value, bool)
{
    // The faders call from inside their own messages: the control holds itself as its window's do.
    const CCallHold hold(*this);
    if (!hold.GoesOn())
        return;
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    const bool vertical = fader && fader == m_pFader[0].get();
    const bool horizontal = fader && fader == m_pFader[1].get();
    if (!vertical && !horizontal)
        return;
    // Only what the user does to the fader scrolls: the control's own range updates do not.
    if ((static_cast<CQN_Fader*>(fader)->getState() & QNSTATE_LBUTTONHELD) == 0)
        return;
    if (!(horizontal ? SetHorizontalTarget(value, true)
                     : SetVerticalTarget(static_cast<long long>(MaxTargetY()) - value, true)))
        return;
    const bool step = (m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0
                          ? horizontal || LineReferencePassed(*static_cast<CQN_Fader*>(fader), value)
                          : horizontal;
    if (!step || !hold.GoesOn())
        return;
    InvalidateItemArea(FALSE);
    static_cast<void>(SmoothStep()); // the handler ends here
}

bool CQNTreeListCtrl::LineReferencePassed(CQN_Fader& fader, long value)
{
    if ((m_dwStyle & QNTV_SCROLL_LINE_BY_LINE) == 0)
        return true;
    // Line by line, a drag redraws only once the target has moved a whole row from the last redraw;
    // the smooth-scrolling timer still carries the position to every target in between.
    const long long moved = static_cast<long long>(m_ptScrollTarget.y) - m_nLineReference;
    if (moved == 0 || value <= fader.GetRangeMin() || value >= fader.GetRangeMax())
        return false;
    int step = 0;
    if (!VerticalLineStep(moved > 0, step) || std::llabs(moved) < std::abs(step))
        return false;
    m_nLineReference = m_ptScrollTarget.y;
    return true;
}

bool CQNTreeListCtrl::qnfPageRequest(CQN_Sender* sender, long step)
{
    const CCallHold hold(*this);
    if (!hold.GoesOn())
        return false;
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    if (fader && fader == m_pFader[0].get())
    {
        static_cast<void>(Page(step >= 0)); // the answer is the fader's last step
        return false;
    }
    return true;
}

void CQNTreeListCtrl::qnfPaged(CQN_Sender* sender, long)
{
    const CCallHold hold(*this);
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    if (hold.GoesOn() && fader && fader == m_pFader[1].get())
        static_cast<void>(SetHorizontalTarget(m_pFader[1]->GetThumbPos(), true)); // nothing follows
}

void CQNTreeListCtrl::qnfLButtonNotify(CQN_Sender*, unsigned code, unsigned)
{
    const CCallHold hold(*this);
    if (code == 1 && hold.GoesOn())
        SetFocus();
}

bool CQNTreeListCtrl::qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect&)
{
    return false;
}

bool CQNTreeListCtrl::qnfMouseWheel(CQN_Sender*, unsigned short delta, CPoint*)
{
    const CCallHold hold(*this);
    if (hold.GoesOn())
        static_cast<void>(WheelStep(static_cast<short>(delta))); // the answer below reads nothing of the control
    return true;
}

HRESULT CQNTreeListCtrl::OnPan(IDARuraruvUnknown*, UINT32, const DARuraruvEvent* event, UINT32 phase)
{
    // The gesture manager calls outside the window's messages: the pan's measuring may release the control.
    const CCallHold hold(*this);
    if (!event || phase == 2 || !hold.GoesOn())
        return S_OK;
    static_cast<void>(SetVerticalTarget(static_cast<long long>(m_ptScrollTarget.y) + event->verticalDistance, true));
    return S_OK;
}

// --- Drawn scroll buttons ----------------------------------------------------------------------

namespace
{
constexpr UINT kTimerRepeat = 2;
constexpr UINT kFirstRepeat = 600;
// Codes in the order the hot button is looked for, with their layout parts.
constexpr int kButtonCodes[4] = {2, 4, 8, 16};
constexpr int kButtonParts[4] = {7, 8, 9, 16};
} // namespace

const RECT& CQNTreeListCtrl::ScrollButtonRect(int code) const
{
    static const RECT none = {};
    for (int i = 0; i < 4; ++i)
        if (kButtonCodes[i] == code)
            return m_rcLayout[kButtonParts[i]];
    return none;
}

int CQNTreeListCtrl::ScrollButtonAt(POINT point) const
{
    for (int i = 0; i < 4; ++i)
        if (PtInRect(&m_rcLayout[kButtonParts[i]], point))
            return kButtonCodes[i];
    return 1;
}

CQNGoesOn CQNTreeListCtrl::ScrollButtonStep(int code, bool pressed)
{
    const bool vertical = code == 2 || code == 4;
    const bool blocked = m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == (vertical ? 2 : 1);
    if (!blocked)
    {
        int step = 0;
        if (vertical && !VerticalLineStep(code == 4, step))
            return false;
        // A window the host took while the rows were measured ends the step: no press is reported.
        if (!(vertical ? SetVerticalTarget(static_cast<long long>(m_ptScrollTarget.y) + step, true)
                       : SetHorizontalTarget(static_cast<long long>(m_ptScrollTarget.x) + HorizontalLineStep(code == 16),
                                             true)))
            return false;
    }
    if (m_hWnd)
        InvalidateRect(&ScrollButtonRect(code), TRUE);
    if (pressed)
    {
        m_lastMessageData.pElement = nullptr;
        return NotifyHost(TLCN_BTNPRESSED, code);
    }
    return !WindowWent();
}

CQNGoesOn CQNTreeListCtrl::ScrollButtonRepeat()
{
    if (!m_bScrollButtonHeld || m_nHotButton == 1)
    {
        ReleaseScrollButton();
        return true;
    }
    if (!ScrollButtonStep(m_nHotButton, false))
        return false;
    // 600 ms, then 600 / 2n after the n-th repeat while n is below 8 (300, 150, ... 42), then 42.
    ++m_nRepeatCount;
    if (m_nRepeatCount < 8)
    {
        m_uRepeatInterval = kFirstRepeat / (2 * m_nRepeatCount);
        if (m_hWnd)
            SetTimer(kTimerRepeat, m_uRepeatInterval, nullptr);
    }
    return true;
}

void CQNTreeListCtrl::ReleaseScrollButton()
{
    const bool wasHeld = m_bScrollButtonHeld;
    m_bScrollButtonHeld = false;
    m_nRepeatCount = 0;
    m_uRepeatInterval = 0;
    if (m_hWnd)
    {
        KillTimer(kTimerRepeat);
        if (wasHeld && m_nHotButton != 1)
            InvalidateRect(&ScrollButtonRect(m_nHotButton), TRUE);
    }
}

bool CQNTreeListCtrl::PressScrollButton()
{
    if (m_nHotButton == 1)
        return false;
    m_bScrollButtonHeld = true;
    m_nRepeatCount = 0;
    m_uRepeatInterval = kFirstRepeat;
    // A window the host took in the step ends the press there.
    if (!ScrollButtonStep(m_nHotButton, true))
        return true;
    if (m_hWnd && m_bScrollButtonHeld)
        SetTimer(kTimerRepeat, m_uRepeatInterval, nullptr);
    return true;
}

void CQNTreeListCtrl::TrackHotScrollButton(POINT point)
{
    const int hot = ScrollButtonAt(point);
    if (hot == m_nHotButton)
        return;
    if (m_hWnd)
    {
        if (m_nHotButton != 1)
            InvalidateRect(&ScrollButtonRect(m_nHotButton), TRUE);
        if (hot != 1)
            InvalidateRect(&ScrollButtonRect(hot), TRUE);
    }
    m_nHotButton = hot;
}

CQNGoesOn CQNTreeListCtrl::DrawScrollButtons(CDC& dc, int frameHeight)
{
    if (m_nHotButton == 1)
        return true;
    const RECT& button = ScrollButtonRect(m_nHotButton);
    if (IsRectEmpty(&button))
        return true;
    qnlibs::graphics::detail::CSavedDC saved(dc.GetSafeHdc());
    dc.IntersectClipRect(&button);
    if ((m_dwStyle & QNTV_OWNERDRAW_BG) != 0)
    {
        const RECT& frame = m_rcLayout[1];
        tagDRAWSTRUCT draw{sizeof(tagDRAWSTRUCT), dc.GetSafeHdc(),
                           {0, 0, frame.right - frame.left, frame.bottom - frame.top}, button, 4, nullptr};
        return NotifyHostDirect(TLCN_DRAWBG, reinterpret_cast<LPARAM>(&draw));
    }
    if (m_bScrollButtonHeld && m_bFrameSubstitute[1])
        dc.FillSolidRect(&button, FrameSubstituteColour(1));
    else if (m_bScrollButtonHeld && m_pFrame[1] && m_pFrame[1]->GetWidth() > 0)
    {
        // The pressed frame picture's part under the button (bottom-up source rows).
        m_pFrame[1]->Draw(&dc, button.left, button.top, button.right - button.left, button.bottom - button.top,
                          button.left, frameHeight - button.bottom, 255);
    }
    return true;
}
