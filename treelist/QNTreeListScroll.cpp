// Scrolling of CQNTreeListCtrl: the vertical and horizontal targets with snapping to element
// edges, smooth scrolling towards them, line, page and wheel steps, the faders' callbacks and the
// gesture pan. In the tree mode every step asks the row index, so it costs O(log n).
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "QNHeadCtrlEx.h"
#include "QNTreeListCtrl.h"
#include "QN_Fader.h"
#include "detail/QNControlHooks.h"
#include "detail/QNTreeElementList.h"

using namespace qnlibs::treelist;

namespace
{
bool HasState(const QNTreeElement* element, DWORD bits)
{
    return (element->dwState & bits) == bits;
}
} // namespace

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

void CQNTreeListCtrl::ApplyScrollY(int position)
{
    if (position == m_ptScroll.y)
        return;
    m_ptScroll.y = position;
    InvalidateItemArea(FALSE);
}

void CQNTreeListCtrl::ApplyScrollX(int position)
{
    if (position == m_ptScroll.x)
        return;
    m_ptScroll.x = position;
    // The header moves with the columns it heads.
    if (CHeadCtrlEx* header = GetHeader())
    {
        const RECT& area = m_rcLayout[6];
        header->SetWindowPos(nullptr, area.left - position, area.top, area.right - area.left + position,
                             area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    InvalidateItemArea(FALSE);
}

void CQNTreeListCtrl::SetVerticalTarget(long long value, bool smooth)
{
    EnsureLayout();
    int target = static_cast<int>(std::clamp<long long>(value, 0, MaxTargetY()));
    if ((m_dwExStyle & QNTVX_SCROLL_VERT_PIXEL_LINE) == 0)
        target = std::min(SnapY(target), MaxTargetY());
    m_ptScrollTarget.y = target;
    if (!(smooth && (m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0))
        ApplyScrollY(target);
    m_bScrollRangesCurrent = false;
}

void CQNTreeListCtrl::SetHorizontalTarget(long long value, bool smooth)
{
    EnsureLayout();
    const int target = static_cast<int>(std::clamp<long long>(value, 0, MaxTargetX()));
    m_ptScrollTarget.x = target;
    if (!(smooth && (m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0))
        ApplyScrollX(target);
    m_bScrollRangesCurrent = false;
}

bool CQNTreeListCtrl::SetScrollOffset(POINT offset, int repaint)
{
    SetHorizontalTarget(offset.x, true);
    SetVerticalTarget(offset.y, true);
    if (repaint)
        InvalidateItemArea(FALSE);
    return true;
}

POINT CQNTreeListCtrl::GetScrollOffset()
{
    return m_ptScrollTarget;
}

void CQNTreeListCtrl::SmoothStep()
{
    const DWORD now = qngui::controls::detail::ControlClockNow();
    const double seconds = (now - m_dwLastSmoothTick) / 1000.0;
    m_dwLastSmoothTick = now;
    if ((m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) == 0)
        return;
    const double share = 1.0 - std::exp(-25.0 * seconds);
    auto step = [share](LONG position, LONG target) {
        double move = share * (target - position);
        // At least one pixel, so that the position always arrives.
        if (std::fabs(move) < 1.0)
            move = target > position ? 1.0 : -1.0;
        return static_cast<LONG>(position + static_cast<LONG>(move));
    };
    if (m_ptScroll.y != m_ptScrollTarget.y)
        ApplyScrollY(step(m_ptScroll.y, m_ptScrollTarget.y));
    if (m_ptScroll.x != m_ptScrollTarget.x)
        ApplyScrollX(step(m_ptScroll.x, m_ptScrollTarget.x));
}

int CQNTreeListCtrl::VerticalLineStep(bool down)
{
    if ((m_dwExStyle & QNTVX_SCROLL_VERT_PIXEL_LINE) != 0)
        return (down ? 1 : -1) * std::max(1, ItemAreaHeight() / 6);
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
    if (element)
        SyncItemRect(element);
    const int height = element ? std::max(1, static_cast<int>(element->rcItem.bottom - element->rcItem.top))
                               : std::max(1, FontRuleHeight());
    return down ? height : -height;
}

int CQNTreeListCtrl::HorizontalLineStep(bool right)
{
    if (m_nViewMode == QNTLC_VIEW_ICONS)
        return right ? m_szCellSpacing.cx : -m_szCellSpacing.cx;
    const int width = ItemAreaWidth();
    const int step = std::max(1, std::min(width / 2, std::abs(m_nWholeWidth - width) / 2));
    return right ? step : -step;
}

void CQNTreeListCtrl::ScrollLines(bool vertical, int count)
{
    if (count == 0)
        return;
    if (vertical && !(m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == 2))
    {
        long long target = m_ptScrollTarget.y;
        for (int i = 0; i < std::abs(count); ++i)
            target += VerticalLineStep(count > 0);
        SetVerticalTarget(target, true);
    }
    else if (!vertical && !(m_nViewMode == QNTLC_VIEW_ICONS && m_nOrientation == 1))
        SetHorizontalTarget(static_cast<long long>(m_ptScrollTarget.x) + count * HorizontalLineStep(count > 0), true);
}

void CQNTreeListCtrl::WheelStep(short delta)
{
    if ((m_dwExStyle & QNTVX_CHECK_MOUSEWHEEL_WINDOW) != 0)
    {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        const HWND under = ::WindowFromPoint(cursor);
        if (under != m_hWnd && !::IsChild(m_hWnd, under))
            return;
    }
    m_nWheelAccumulator += delta;
    if (std::abs(m_nWheelAccumulator) < WHEEL_DELTA)
        return;
    const DWORD now = qngui::controls::detail::ControlClockNow();
    const long dt = static_cast<long>(now - m_dwLastWheel);
    m_dwLastWheel = now;
    // Notches in quick succession scroll further.
    const long factor = (dt + 40) / (dt + 6);
    const int lines = -static_cast<int>(factor * (m_nWheelAccumulator / WHEEL_DELTA));
    m_nWheelAccumulator %= WHEEL_DELTA;
    ScrollLines(m_nOrientation != 2, lines);
}

void CQNTreeListCtrl::Page(bool down)
{
    EnsureLayout();
    const int areaHeight = ItemAreaHeight();
    long long target = m_ptScrollTarget.y;
    if (m_nViewMode == QNTLC_VIEW_ICONS)
    {
        const int cell = std::max(1, static_cast<int>(m_szCellSpacing.cy));
        const int rows = std::max(1, areaHeight / cell);
        target = static_cast<long long>(cell) * (target / cell + (down ? rows : -rows));
        SetVerticalTarget(target, true);
    }
    else if (m_nViewMode == QNTLC_VIEW_TREE)
    {
        if (down)
        {
            // The first row whose bottom reaches a page further; its top less one.
            QNTreeElement* row = m_rows.RowAt(target + areaHeight);
            target = row ? m_rows.TopOf(row) - 1 : MaxTargetY();
            target = std::min<long long>(target, MaxTargetY());
        }
        else
        {
            QNTreeElement* row = m_rows.RowAt(std::max<long long>(0, target - areaHeight));
            target = row && target - areaHeight > 0 ? m_rows.TopOf(row) + RowIndex::NodeOf(row)->nHeight - 1 : 0;
        }
        SetVerticalTarget(target, true);
    }
    else
        SetVerticalTarget(target + (down ? areaHeight : -areaHeight), true);
    if ((m_dwStyle & QNTV_SCROLL_LINE_BY_LINE) != 0)
        m_nLineReference = m_ptScrollTarget.y;
    if (m_pFader[0] && m_pFader[0]->GetSafeHwnd())
        m_pFader[0]->SetThumbPos(MaxTargetY() - m_ptScrollTarget.y, 1, 0);
}

void CQNTreeListCtrl::ScrollOneElement(bool down)
{
    QNTreeElement* focused = GetNextItem(nullptr, TVGN_CARET);
    if (!focused)
        return;
    EnsureLayout();
    SyncItemRect(focused);
    const int height = focused->rcItem.bottom - focused->rcItem.top;
    if (!down && m_ptScrollTarget.y - height >= 0)
        SetVerticalTarget(m_ptScrollTarget.y - height, true);
    else if (down && m_ptScrollTarget.y + height < m_nWholeHeight)
        SetVerticalTarget(m_ptScrollTarget.y + height, true);
    InvalidateItemArea(FALSE);
}

// --- Faders and gestures -----------------------------------------------------------------------

void CQNTreeListCtrl::qnfValueChanged(CQN_Sender* sender, long value, bool)
{
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    const bool vertical = fader && fader == m_pFader[0].get();
    const bool horizontal = fader && fader == m_pFader[1].get();
    if (!vertical && !horizontal)
        return;
    // Only what the user does to the fader scrolls: the control's own range updates do not.
    if ((static_cast<CQN_Fader*>(fader)->getState() & QNSTATE_LBUTTONHELD) == 0)
        return;
    if (horizontal)
        SetHorizontalTarget(value, true);
    else
        SetVerticalTarget(static_cast<long long>(MaxTargetY()) - value, true);
    if ((m_dwStyle & QNTV_USE_SMOOTH_SCROLLING) != 0 || horizontal)
    {
        InvalidateItemArea(FALSE);
        SmoothStep();
    }
}

bool CQNTreeListCtrl::qnfPageRequest(CQN_Sender* sender, long step)
{
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    if (fader && fader == m_pFader[0].get())
    {
        Page(step >= 0);
        return false;
    }
    return true;
}

void CQNTreeListCtrl::qnfPaged(CQN_Sender* sender, long)
{
    CWnd* fader = sender ? static_cast<CWnd*>(sender->m_pSender) : nullptr;
    if (fader && fader == m_pFader[1].get())
        SetHorizontalTarget(m_pFader[1]->GetThumbPos(), true);
}

void CQNTreeListCtrl::qnfLButtonNotify(CQN_Sender*, unsigned code, unsigned)
{
    if (code == 1 && m_hWnd)
        SetFocus();
}

bool CQNTreeListCtrl::qnfPaintWithoutAlpha(CQN_Sender*, CDC*, CRect&)
{
    return false;
}

bool CQNTreeListCtrl::qnfMouseWheel(CQN_Sender*, unsigned short delta, CPoint*)
{
    WheelStep(static_cast<short>(delta));
    return true;
}

HRESULT CQNTreeListCtrl::OnPan(IDARuraruvUnknown*, UINT32, const DARuraruvEvent* event, UINT32 phase)
{
    if (!event || phase == 2)
        return S_OK;
    SetVerticalTarget(static_cast<long long>(m_ptScrollTarget.y) + event->verticalDistance, true);
    return S_OK;
}
