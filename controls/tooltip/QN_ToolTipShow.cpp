// Showing and hiding: the relayed mouse moves arm the delay, its end shows the tip at its place and in
// its shape, the checks while shown hide it once the cursor left, and the mouse inside the tip drives
// the links.
#include <windows.h>

#include <afxwin.h>

#include <cmath>

#include "QNGUIGraphicsUtils.h"
#include "QN_ToolTip.h"
#include "detail/ToolTipGeometry.h"

using namespace qnlibs::tooltip::detail;

namespace
{
const UINT kNonControlDelay = 500;
// A shown tip survives this many checks while the cursor stays on its tool.
const int kChecksOnTool = 6;
// ... and afterwards hides only once the cursor is this far from every corner.
const float kHideDistance = 20.f;

// All four edges count as inside, unlike PtInRect, which leaves out the right and bottom ones: a
// link from x 0 to 10 is still hit at x = 10.
bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
} // namespace

// False without a window or when the system grants no timer. StartTimer and Relay set
// QNTT_FLAG_TIMER only on true, so the flag never promises a tick that cannot come.
bool CQN_ToolTip::ArmTimer(UINT_PTR id, UINT milliseconds)
{
    return m_hWnd && SetTimer(id, milliseconds) != 0;
}

// Tool rectangles are compared with this point, so they are in client coordinates of the parent.
// Without a parent the point stays in screen coordinates.
CPoint CQN_ToolTip::CursorInParent() const
{
    CPoint cursor;
    GetCursorPos(&cursor);
    if (m_hParent)
        ::ScreenToClient(m_hParent, &cursor);
    return cursor;
}

// A delay that is already running is left alone. To restart it, a caller has to clear
// QNTT_FLAG_TIMER first, as Action and MoveOntoTip do.
void CQN_ToolTip::StartTimer()
{
    if (!(m_dwShowFlags & QNTT_FLAG_TIMER) && ArmTimer(QNTT_TIMER_SHOW, m_nToolTime))
        m_dwShowFlags |= QNTT_FLAG_TIMER;
}

// With killShowTimer at 0 the show timer keeps ticking, but its flag is gone, so for a hidden tip
// OnShowTimer returns without showing anything.
void CQN_ToolTip::StopTimer(int killShowTimer)
{
    if (m_dwShowFlags & QNTT_FLAG_TIMER)
    {
        if (killShowTimer && m_hWnd)
            KillTimer(QNTT_TIMER_SHOW);
        m_dwShowFlags &= ~QNTT_FLAG_TIMER;
    }
    if (m_hWnd)
        KillTimer(QNTT_TIMER_NONCONTROL);
}

// Resets everything that belongs to one showing, but leaves m_bStopped to the caller: StopToolTip
// and Dismiss set it afterwards, Relay and CheckWhileShown clear it.
void CQN_ToolTip::HideToolTip()
{
    if (m_hWnd)
    {
        if (m_dwShowFlags & QNTT_FLAG_SHOWN)
            ShowWindow(SW_HIDE);
        // A hidden tip needs no checks; the next relayed move arms the timer again.
        KillTimer(QNTT_TIMER_SHOW);
        KillTimer(QNTT_TIMER_NONCONTROL);
    }
    m_dwShowFlags &= ~(QNTT_FLAG_SHOWN | QNTT_FLAG_TIMER);
    m_ptShown = {0, 0};
    m_hWndUnderShowPoint = nullptr;
    m_nCheckCount = 0;
}

void CQN_ToolTip::StopToolTip()
{
    StopTimer(TRUE);
    HideToolTip();
    m_bStopped = true;
}

// Hiding by the user: the cursor may still be on the tool.
void CQN_ToolTip::Dismiss()
{
    m_dwShowFlags &= ~QNTT_FLAG_TIMER;
    if (m_hWnd)
        KillTimer(QNTT_TIMER_NONCONTROL);
    HideToolTip();
    m_bStopped = true;
}

int CQN_ToolTip::DoHitTest(CPoint point, CWnd* wnd)
{
    int result = 0;
    static_cast<void>(HitTest(point, wnd, result)); // the host's answer is all this gives
    return result;
}

// The answer of the host comes back in result; the return value only tells whether the caller may
// go on. The Watch has to exist before the host's hook runs, and after a false no member may be
// touched. Without a host dialog nothing is asked and result is 0.
CQNGoesOn CQN_ToolTip::HitTest(CPoint point, CWnd* wnd, int& result)
{
    result = 0;
    if (!m_nHostDialogId)
        return true;
    const Watch watch(*this);
    External_DLQSetToolTipText(&result, point, wnd, m_nHostDialogId, 0);
    return watch.GoesOn();
}

bool CQN_ToolTip::CheckMouseOnWindow()
{
    bool on = false;
    static_cast<void>(MouseOnWindow(on)); // the host's answer is all this gives
    return on;
}

// The cursor counts as on the window unless the host names a dialog id of 0 for it. A nonzero id
// is taken over into m_nHostDialogId, so later hit tests ask about that dialog.
CQNGoesOn CQN_ToolTip::MouseOnWindow(bool& on)
{
    CPoint cursor;
    GetCursorPos(&cursor);
    UINT id = 0;
    on = false;
    const Watch watch(*this);
    const BOOL named = External_GetNewStyleDialogIdFromWindow(&id, ::WindowFromPoint(cursor));
    if (!watch.GoesOn())
        return false;
    on = true;
    if (named && m_nHostDialogId)
    {
        if (!id)
            on = false;
        else
            m_nHostDialogId = id;
    }
    return true;
}

// Measures to the corners, not to the edges, so even a cursor inside a large tip can be far away:
// in a tip of 100 by 40 its centre is about 54 from each corner. CheckWhileShown therefore also
// looks at which window is under the cursor.
float CQN_ToolTip::GetMinCursorDistanceToUs()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    const POINT corners[] = {{window.left, window.top},
                             {window.right, window.top},
                             {window.left, window.bottom},
                             {window.right, window.bottom}};
    float nearest = 0.f;
    bool first = true;
    for (const POINT& corner : corners)
    {
        const float dx = float(cursor.x - corner.x), dy = float(cursor.y - corner.y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (first || distance < nearest)
            nearest = distance;
        first = false;
    }
    return nearest;
}

void CQN_ToolTip::RelayMouseMove(CPoint point, UINT dialogId)
{
    static_cast<void>(Relay(point, dialogId)); // the host's own call
}

// Works in three steps: a move ends the running delay, a move off the tool hides a shown tip, and
// then a new delay is armed if the point is on a tool or the host reports a hit. False means a
// host hook ended the work, and the caller must stop too.
CQNGoesOn CQN_ToolTip::Relay(CPoint point, UINT dialogId)
{
    const Watch watch(*this);
    const bool relays = External_CheckSaveFenwoldToolTipFlag(false);
    if (!watch.GoesOn())
        return false;
    if (!relays)
        return true;
    // A repeated message for the same point is no move, so it neither restarts the delay nor hides
    // the tip.
    const bool moved = point != CPoint(m_ptLastRelayed);
    if ((m_dwShowFlags & QNTT_FLAG_TIMER) && moved)
    {
        // While the tip is not shown, the running delay now ends without showing it.
        m_dwShowFlags &= ~QNTT_FLAG_TIMER;
        if (m_hWnd)
            KillTimer(QNTT_TIMER_NONCONTROL);
    }
    if (((m_dwShowFlags & QNTT_FLAG_SHOWN) || m_bStopped) && moved)
    {
        const CPoint cursor = CursorInParent();
        const ToolEntry* active = GetEntry(m_nActiveId);
        // With an active tool its rectangle decides. With kNoTool there may be no rectangle to
        // ask, so the host's hit test decides instead.
        bool away = active && !PtInRect(&active->rect, cursor);
        if (!away && m_nActiveId == kNoTool && m_hParent)
        {
            int hit = 0;
            if (!HitTest(cursor, nullptr, hit))
                return false;
            away = hit == 0;
        }
        if (away)
        {
            HideToolTip();
            m_bStopped = false;
        }
    }
    if (!(m_dwShowFlags & QNTT_FLAG_TIMER))
    {
        if (dialogId == 0)
        {
            // Where tool rectangles overlap, the first in m_tools wins. The timer is killed and
            // armed anew, and as a move has just cleared the flag, each move over a tool starts
            // the delay from zero: with a delay of 400 ms and moves at 0 and 300 ms, the tip comes
            // at 700 ms.
            for (UINT i = 0; i < m_nToolCount; ++i)
            {
                if (!PtInRect(&m_tools[i].rect, point))
                    continue;
                if (m_hWnd)
                    KillTimer(QNTT_TIMER_SHOW);
                if (ArmTimer(QNTT_TIMER_SHOW, m_nToolTime))
                    m_dwShowFlags |= QNTT_FLAG_TIMER;
                m_nActiveId = m_tools[i].id;
                m_nHostDialogId = dialogId;
                m_ptLastRelayed = point;
                return true;
            }
        }
        int hit = 0;
        if (m_hParent && !HitTest(point, this, hit))
            return false;
        if (hit)
        {
            // The hit belongs to no tool of the list; m_bHostTextMode makes OnShowTimer show the
            // window's own text instead of a tool's.
            StartTimer();
            m_nActiveId = kNoTool;
            m_bHostTextMode = true;
        }
        else
            m_bStopped = false;
    }
    m_nHostDialogId = dialogId;
    m_ptLastRelayed = point;
    return true;
}

// The text is stored in tool 0, which is then shown like any other tool. TRUE means the text was
// taken and the tip can go on, not that the tip is visible; ActionToolTip reports that itself.
BOOL CQN_ToolTip::ShowToolTip(const char* text, CPoint* point, UINT flags)
{
    if (!SetTool(text, 0, nullptr))
        return FALSE;
    // The host's own operation, which may be overridden, runs its hooks.
    const Watch watch(*this);
    ActionToolTip(0, point, m_bAlphaBlending ? flags | QNTT_FLAG_FADEIN : flags);
    if (!watch.GoesOn())
        return FALSE;
    if (m_hWnd)
        KillTimer(QNTT_TIMER_SHOW);
    return TRUE;
}

BOOL CQN_ToolTip::ActionToolTip(UINT id, CPoint* point, UINT flags)
{
    BOOL shown = FALSE;
    static_cast<void>(Action(id, point, flags, shown)); // the host's own call
    return shown;
}

// Two results must be kept apart: shown says whether the tip came up, the return value whether the
// caller may still use this object. An unknown id or a missing window gives shown FALSE and true.
CQNGoesOn CQN_ToolTip::Action(UINT id, CPoint* point, UINT flags, BOOL& shown)
{
    shown = FALSE;
    m_bButtonDown = false;
    ToolEntry* tool = GetEntry(id);
    if (!tool || !m_hWnd)
        return true;
    m_nActiveId = id;
    const Watch watch(*this);
    // In host text mode the host's switch is not asked again, which is why OnShowTimer clears
    // m_bHostTextMode only after the showing.
    if (!m_bHostTextMode)
    {
        const bool shows = External_CheckSaveFenwoldToolTipFlag(true);
        if (!watch.GoesOn())
            return false;
        if (!shows)
            return true;
    }
    m_dwShowFlags = flags;
    KillTimer(QNTT_TIMER_SHOW);
    if (flags & QNTT_FLAG_TIMER)
    {
        // StartTimer does nothing while this flag is set, and the line that stored flags has just
        // set it, so it must go first.
        m_dwShowFlags &= ~QNTT_FLAG_TIMER;
        KillTimer(QNTT_TIMER_NONCONTROL);
        StartTimer();
    }
    if (point)
        m_ptShown = *point;
    else
        GetCursorPos(&m_ptShown);
    // Taken before the tip is placed. CheckWhileShown compares it with the window found at the
    // same point later and hides the tip once the two differ.
    m_hWndUnderShowPoint = ::WindowFromPoint(m_ptShown);
    m_nCheckCount = 0;

    // Looked up again, since the host's hook above may have changed the tools and left the first
    // pointer stale. The same is done after the text was set.
    tool = GetEntry(id);
    if (!tool)
        return true;
    // State 1 is a link without the mouse on it; UpdateLinkStates uses 2 for the mouse over it and
    // 3 for pressed.
    for (LinkRecord& link : tool->links)
        link.nState = 1;
    const bool wasVisible = IsWindowVisible() != FALSE;
    // The text is copied: measuring may wrap it and replace the tool's.
    const std::string text = tool->pszText ? tool->pszText.get() : "";
    SetWindowText(text.c_str());

    tool = GetEntry(id);
    if (!tool)
        return true;
    CRect window;
    GetWindowRect(&window);
    CRect bounds;
    ::GetWindowRect(::GetDesktopWindow(), &bounds);
    // The desktop window covers the primary screen alone. With one 1920 wide, a show point at x =
    // 2500 lies right of it, so the placement gets the bounds of the whole virtual screen.
    if (m_ptShown.x > bounds.right)
        bounds.SetRect(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    PlacementInput input;
    input.show = m_ptShown;
    input.window = {window.Width(), window.Height()};
    input.bounds = bounds;
    input.style = tool->nStyle;
    input.round = tool->szRound;
    input.above = (flags & QNTT_FLAG_ABOVE) != 0;
    const Placement placement = PlaceToolTip(input);
    m_ptContentOffset = placement.contentOffset;

    CRgn region;
    const RECT& body = placement.body;
    if (placement.roundBody)
        region.CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, tool->szRound.cx, tool->szRound.cy);
    else
        region.CreateRectRgn(body.left, body.top, body.right, body.bottom);
    // The stem is joined to the body so that both form one window shape. If its polygon cannot be
    // made, the tip keeps the body alone.
    if (placement.shape == Placement::eBalloon)
    {
        CRgn stem;
        POINT points[3] = {placement.stem[0], placement.stem[1], placement.stem[2]};
        if (stem.CreatePolygonRgn(points, 3, WINDING))
            region.CombineRgn(&region, &stem, RGN_OR);
    }
    // The window owns the region from here on.
    SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
    UINT position = SWP_NOACTIVATE;
    // A plain tip keeps its present size and is only moved; the other shapes take the size
    // computed by the placement.
    if (placement.shape == Placement::ePlain)
        position |= SWP_NOSIZE;
    // Placing and showing the window may erase it at once, which may run the host's colour hook.
    SetWindowPos(&CWnd::wndTop, placement.position.x, placement.position.y, placement.size.cx, placement.size.cy,
                 position);
    if (!watch.GoesOn())
        return false;
    // Shown without activation, so the keyboard focus stays where it is.
    ShowWindow(SW_SHOWNOACTIVATE);
    if (!watch.GoesOn())
        return false;
    // A tip shown again in place keeps its size: its new content needs a paint of its own.
    if (wasVisible)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // Set only after the last host hook has returned; until then a nested call sees the tip as not
    // shown.
    m_dwShowFlags |= QNTT_FLAG_SHOWN;
    shown = TRUE;
    return true;
}

void CQN_ToolTip::StartNotifyNonControls()
{
    m_bNotifyNonControls = true;
}

void CQN_ToolTip::StopNotifyNonControls()
{
    if (m_bNotifyNonControls && m_hWnd)
        KillTimer(QNTT_TIMER_NONCONTROL);
    m_bNotifyNonControls = false;
}

// The rectangle serves only as a key: if no tool is found for it, watching goes on.
void CQN_ToolTip::StopNotifyNonControls(const RECT* rect)
{
    if (GetEntry(rect))
        StopNotifyNonControls();
}

void CQN_ToolTip::CheckNotifyNonControls()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    // The point (-1, -1) stands for no place noted. The first call notes the cursor and arms the
    // timer; later calls at that place change nothing, so the timer can run out. After a move, say
    // from (10, 10) to (12, 10), one call clears the note and the next one notes the new place and
    // arms again.
    if (m_bNotifyNonControls && m_ptNonControl.x == -1 && m_ptNonControl.y == -1)
    {
        if (m_hWnd)
            KillTimer(QNTT_TIMER_NONCONTROL);
        m_ptNonControl = cursor;
        ArmTimer(QNTT_TIMER_NONCONTROL, kNonControlDelay);
    }
    else if (!(m_bNotifyNonControls && cursor == CPoint(m_ptNonControl)))
        m_ptNonControl = {-1, -1};
}

// Link rectangles are in client coordinates of the tip, not of the parent. Links without an action
// count here too.
bool CQN_ToolTip::IsOnToolTipLink()
{
    const ToolEntry* tool = GetEntry(m_nActiveId);
    if (!tool || !m_hWnd)
        return false;
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    for (const LinkRecord& link : tool->links)
    {
        if (Contains(link.rect, cursor))
            return true;
    }
    return false;
}

// Timers

void CQN_ToolTip::OnTimer(UINT_PTR id)
{
    // A fade tick whose conditions no longer hold is not dropped: it falls through to OnShowTimer
    // like any other id.
    if (id == QNTT_TIMER_FADE && (m_dwShowFlags & QNTT_FLAG_FADEIN) && QNGUI_GetProcAlphaBlend())
    {
        FadeStep();
        return;
    }
    // The handler ends with what it called.
    if (id == QNTT_TIMER_NONCONTROL)
    {
        static_cast<void>(OnNonControlTimer());
        return;
    }
    static_cast<void>(OnShowTimer());
}

// Fires once per arming, as it kills its own timer first. The tool is searched by the cursor's
// present place, and nothing happens if there is none or a fade is running.
CQNGoesOn CQN_ToolTip::OnNonControlTimer()
{
    KillTimer(QNTT_TIMER_NONCONTROL);
    CPoint cursor = CursorInParent();
    const ToolEntry* tool = GetEntry(&cursor);
    if (!tool || m_bFading)
        return true;
    const UINT id = tool->id;
    if (m_dwShowFlags & QNTT_FLAG_SHOWN)
        HideToolTip();
    SetToolActive(id);
    // The host's own operation, which may be overridden, runs its hooks.
    const Watch watch(*this);
    // QNTT_FLAG_TIMER lets Action arm the show timer again; as the tip is shown by then, the ticks
    // lead to CheckWhileShown.
    ActionToolTip(id, nullptr, m_bAlphaBlending ? QNTT_FLAG_FADEIN | QNTT_FLAG_TIMER : QNTT_FLAG_TIMER);
    return watch.GoesOn();
}

// One timer has two jobs: before the showing its tick ends the delay, while shown it runs the
// checks.
CQNGoesOn CQN_ToolTip::OnShowTimer()
{
    if (m_dwShowFlags & QNTT_FLAG_SHOWN)
        return CheckWhileShown();
    // A move or StopTimer has withdrawn the delay, so this late tick must not show the tip.
    if (!(m_dwShowFlags & QNTT_FLAG_TIMER))
        return true;
    m_dwShowFlags &= ~(QNTT_FLAG_TIMER | QNTT_FLAG_SINGLELINE);
    // The host's own operations, which may be overridden, run its hooks.
    const Watch watch(*this);
    if (m_bHostTextMode)
    {
        CString text;
        GetWindowText(text);
        ShowToolTip(text, nullptr, 0);
        if (!watch.GoesOn())
            return false;
        m_bHostTextMode = false;
        return true;
    }
    ActionToolTip(m_nActiveId, nullptr, m_bAlphaBlending ? QNTT_FLAG_FADEIN : 0);
    return watch.GoesOn();
}

// Hides the tip if another window has come to the show point, or if the cursor is no longer kept
// on the tool and is far from the tip. In other cases the tip stays and the next tick asks again.
CQNGoesOn CQN_ToolTip::CheckWhileShown()
{
    CPoint screen;
    GetCursorPos(&screen);
    const CPoint client = CursorInParent();
    const bool movedAway = ::WindowFromPoint(m_ptShown) != m_hWndUnderShowPoint;
    const ToolEntry* tool = GetEntry(m_nActiveId);
    // No tool or an empty rectangle gives nothing to leave, so the cursor counts as on the tool
    // until the host says otherwise.
    bool onTool = !tool || IsRectEmpty(&tool->rect) || PtInRect(&tool->rect, client);
    if (onTool && !m_bHostTextMode && !MouseOnWindow(onTool))
        return false;
    if (onTool && m_hParent && m_nActiveId == kNoTool)
    {
        int hit = 0;
        if (!HitTest(client, this, hit))
            return false;
        onTool = hit != 0;
    }
    bool hide = movedAway;
    // The count starts at 0 and is compared before it is raised, so checks at counts 0 to 6 keep
    // the tip; after that even a cursor on the tool goes through the distance test.
    if (!hide && onTool && m_nCheckCount <= kChecksOnTool)
    {
        ++m_nCheckCount;
        return true;
    }
    // Both conditions are needed. A cursor 12 to the side of a corner and 16 below it is exactly
    // 20 away, which is not more than the limit, so the tip stays.
    if (!hide)
        hide = GetMinCursorDistanceToUs() > kHideDistance && ::WindowFromPoint(screen) != m_hWnd;
    if (hide)
    {
        HideToolTip();
        m_bStopped = false;
    }
    return true;
}

// Mouse inside the tip

bool CQN_ToolTip::UpdateLinkStates(CPoint point)
{
    ToolEntry* tool = GetEntry(m_nActiveId);
    if (!tool)
        return false;
    bool changed = false;
    for (LinkRecord& link : tool->links)
    {
        // A link without an action never changes its look and causes no repaint.
        if (!link.nActionFlag)
            continue;
        const int state = !Contains(link.rect, point) ? 1 : m_bButtonDown ? 3 : 2;
        changed |= state != link.nState;
        link.nState = state;
    }
    return changed;
}

// A tip without links goes away as soon as the mouse enters it. One with links stays, updates
// their states and starts the timer anew, so its checks wait while the mouse keeps moving inside.
CQNGoesOn CQN_ToolTip::MoveOntoTip(CPoint point)
{
    const ToolEntry* tool = GetEntry(m_nActiveId);
    if (!tool)
        return true;
    if (tool->links.empty())
    {
        Dismiss();
        return true;
    }
    KillTimer(QNTT_TIMER_SHOW);
    m_dwShowFlags &= ~QNTT_FLAG_TIMER;
    KillTimer(QNTT_TIMER_NONCONTROL);
    if (UpdateLinkStates(point))
    {
        // The paint at once may run the host's colour hook.
        const Watch watch(*this);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (!watch.GoesOn())
            return false;
    }
    StartTimer();
    return true;
}

void CQN_ToolTip::OnMouseMove(UINT, CPoint point)
{
    static_cast<void>(MoveOntoTip(point)); // the handler ends with it
}

void CQN_ToolTip::OnLButtonDown(UINT, CPoint point)
{
    // Set before anything else, so that moves with the button held give links state 3 in
    // UpdateLinkStates.
    m_bButtonDown = true;
    ToolEntry* tool = GetEntry(m_nActiveId);
    if (!tool)
        return;
    KillTimer(QNTT_TIMER_SHOW);
    m_dwShowFlags &= ~QNTT_FLAG_TIMER;
    KillTimer(QNTT_TIMER_NONCONTROL);
    bool hit = false, changed = false;
    for (LinkRecord& link : tool->links)
    {
        if (!link.nActionFlag || !Contains(link.rect, point))
            continue;
        hit = true;
        changed |= link.nState != 3;
        link.nState = 3;
    }
    if (changed)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_NOFRAME);
    // A press beside every active link dismisses the tip, including a press on a link without an
    // action.
    if (!hit)
        Dismiss();
}

void CQN_ToolTip::OnLButtonUp(UINT, CPoint point)
{
    m_bButtonDown = false;
    // The host's message hook runs for every link posted, and may change the tool or take the tip.
    for (size_t i = 0;; ++i)
    {
        // The tool is fetched and the index checked on each turn; a pointer or iterator kept
        // across PostLinkMessage could refer to links the hook has removed.
        const ToolEntry* tool = GetEntry(m_nActiveId);
        if (!tool || i >= tool->links.size())
            break;
        if (Contains(tool->links[i].rect, point) && !PostLinkMessage(tool->links[i]))
            return;
    }
    // With m_bButtonDown now false, this takes a link under the mouse from state 3 back to 2 and
    // repaints it.
    static_cast<void>(MoveOntoTip(point)); // the handler ends with it
}
