// The edit field's skinned scroll bars: made from records or in the frame strips of the native bars,
// fed with the native scroll information, laid into the frame on WM_NCCALCSIZE, and deleted with
// InitFlags, DisposeQNScrollBars and the edit.
#include <windows.h>

#include <afxwin.h>

#include "QN_Edit.h"

#include "QNGUILibrary.h"
#include "QNSBInitProperties.h"
#include "QN_ScrollBar.h"
#include "detail/QNEditGeometry.h"

using namespace qngui::input::detail;

namespace
{
// Bar 0 is the horizontal one, 1 the vertical one, and 3 for which selects both: 3 matches either
// bar, while 2 matches neither.
bool Selected(int which, int bar)
{
    return which == bar || which == 3;
}
} // namespace

// Creates only the object, not its window, so callers still test GetSafeHwnd. The edit owns the
// object until DisposeQNScrollBars. Answers null for the "both" value 3.
CQN_ScrollBar* CQN_Edit::GetQNScrollBar(int which, bool create)
{
    if (which != 0 && which != 1)
        return nullptr;
    // A reference to the member, so that the assignment below stores the new bar in the edit.
    CQN_ScrollBar*& bar = which == 0 ? m_pScrollBarH : m_pScrollBarV;
    if (!bar && create)
        bar = new CQN_ScrollBar;
    return bar;
}

void CQN_Edit::InitializeQNScrollBar(int which, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record)
{
    static_cast<void>(MakeQNScrollBar(which, id, style, flags, record)); // the host's own call
}

// Answers true also when no bar was made, because the style is off or a window is missing. False
// means that the watch ended during one of the calls, and the caller must then leave without
// touching a member.
CQNGoesOn CQN_Edit::MakeQNScrollBar(int which, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record)
{
    if ((m_dwExtendedFlags & QNE_XFLG_USEQNSCROLLBARS) == 0 || !m_hWnd)
        return true;
    CWnd* parent = GetParent();
    CQN_ScrollBar* bar = parent ? GetQNScrollBar(which, true) : nullptr;
    if (!bar)
        return true;
    const CQNLifeToken::Watch watch(*this);
    if (record)
        bar->CreateDefaultScrollBar(parent, id, record);
    else
    {
        // The strip is what the client area leaves free of the window, in the parent's
        // coordinates. With the window at (10,10)-(210,110) and a client area of 184 x 84, the
        // horizontal bar gets (10,94)-(194,110) and the vertical one (194,10)-(210,94).
        CRect window, client;
        GetWindowRect(&window);
        parent->ScreenToClient(&window);
        GetClientRect(&client);
        const CRect strip = which == 0 ? CRect(window.left, window.top + client.Height(),
                                               window.left + client.Width(), window.bottom)
                                       : CRect(window.left + client.Width(), window.top, window.right,
                                               window.top + client.Height());
        // A bar that already has its window keeps it and is only initialised again below.
        if (!bar->GetSafeHwnd())
            bar->Create(style | WS_CHILD | WS_VISIBLE | (which == 1 ? SBS_VERT : 0), strip, parent, id);
        if (!watch.GoesOn())
            return false;
        bar->Init(flags | QNSB_FLAG_NOINTERNALUPDATE);
    }
    if (!watch.GoesOn())
        return false;
    // The bar is a child of the edit's parent and so a sibling of the edit; the owner link is what
    // ties it to the edit.
    if (bar->GetSafeHwnd())
        bar->SetOwner(this);
    // Size and position stay as they are; SWP_FRAMECHANGED forces the WM_NCCALCSIZE that lays the
    // bars into the frame. The message is sent at once, hence one more look at the watch.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return watch.GoesOn();
}

void CQN_Edit::DisposeQNScrollBars(int which)
{
    if (Selected(which, 0))
    {
        // Cleared after the delete, so a second call does nothing and GetQNScrollBar can make a
        // new bar.
        delete m_pScrollBarH;
        m_pScrollBarH = nullptr;
    }
    if (Selected(which, 1))
    {
        delete m_pScrollBarV;
        m_pScrollBarV = nullptr;
    }
}

// Copies the native scroll state of the chosen bars into the skinned ones. Answers false when the
// edit ended on the way; without a window there is nothing to do and the answer is true.
CQNGoesOn CQN_Edit::UpdateScrollBars(int which)
{
    if (!m_hWnd)
        return true;
    const LifeWatch watch(*this);
    bool any = false;
    for (int bar = 0; bar < 2; ++bar)
    {
        CQN_ScrollBar* scrollBar = bar == 0 ? m_pScrollBarH : m_pScrollBarV;
        if (!Selected(which, bar) || !scrollBar || !scrollBar->GetSafeHwnd())
            continue;
        any = true;
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        // Fails where the edit has no native scroll data for this bar. The bar then keeps its old
        // values, but the redraw below still takes place.
        if (!::GetScrollInfo(m_hWnd, bar == 0 ? SB_HORZ : SB_VERT, &info))
            continue;
        // SIF_ALL also asked for the track position, which is not passed on.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        scrollBar->SetScrollInfo(&info, TRUE);
        if (!watch.GoesOn())
            return false;
    }
    // Only an edit that has bars redraws: the reflected notifications reach every edit.
    if (any && (!m_brBackground.GetSafeHandle() || (m_dwExtendedFlags & QNE_XFLG_FIXSMEAREDCHARS) != 0))
        Invalidate(TRUE);
    return true;
}

// The handlers end with the mirroring: nothing of the edit is touched after it.
BOOL CQN_Edit::OnReflectUpdate()
{
    static_cast<void>(UpdateScrollBars(3));
    // FALSE leaves the reflected notification to the parent as well.
    return FALSE;
}

BOOL CQN_Edit::OnReflectHScroll()
{
    static_cast<void>(UpdateScrollBars(0));
    return FALSE;
}

BOOL CQN_Edit::OnReflectVScroll()
{
    static_cast<void>(UpdateScrollBars(1));
    return FALSE;
}

// Makes the bars the record asks for, hides the native ones if wanted, then copies the scroll
// state once. Stops with false as soon as the edit is gone.
CQNGoesOn CQN_Edit::CreateScrollBarsFromRecord(CWnd* parent, tagsQNEInitProperties& record)
{
    const LifeWatch watch(*this);
    const DWORD options = record.options;
    for (int which = 0; which < 2; ++which)
    {
        if ((options & (which == 0 ? QNE_OPT_QNSCROLLBARH : QNE_OPT_QNSCROLLBARV)) == 0)
            continue;
        // The options, style and rectangle set below go into this local record, so the host's own
        // one stays unchanged.
        tagsQNSBInitProperties bar;
        if (tagsQNSBInitProperties* given = which == 0 ? record.scrollBarH : record.scrollBarV)
            bar = *given;
        UINT id = which == 0 ? record.scrollBarHId : record.scrollBarVId;
        if ((options & QNE_OPT_CREATEQNSCROLLBARS) != 0)
        {
            bar.options |= QNSB_OPT_CREATE;
            bar.flags |= QNSB_FLAG_NOINTERNALUPDATE;
            // A child window, and the vertical one upright, whatever the template's style says.
            bar.style = (which == 0 ? record.scrollBarHStyle : record.scrollBarVStyle) | WS_CHILD |
                        (which == 1 ? SBS_VERT : 0);
            // Replaces the id taken from the record, since a newly created bar needs one that is
            // free in the parent.
            id = QNGUI_GetFreeRessourceID(parent->GetSafeHwnd());
            CRect window, client;
            GetWindowRect(&window);
            parent->ScreenToClient(&window);
            GetClientRect(&client);
            bar.rect = ScrollBarStrip(window, m_rcFrameOffset, client.Size(),
                                      which == 0 ? record.scrollBarHOffset : record.scrollBarVOffset, which == 1);
        }
        // The edit's frame changes: its property listeners hear of it.
        if (!MakeQNScrollBar(which, id, 0, 0, &bar))
            return false;
    }
    if ((options & QNE_OPT_HIDESCROLLBARS) != 0)
    {
        const DWORD both = m_dwExtendedFlags & QNE_XFLG_USEQNSCROLLBARS;
        // Only the horizontal style gives 0, only the vertical one 1, any other combination 3.
        const int type = both == QNE_XFLG_USEQNSCROLLBARH ? 0 : both == QNE_XFLG_USEQNSCROLLBARV ? 1 : 3;
        const RECT margins = m_rcFrameOffset;
        CQN_ScrollBar::SetHostWindowRgn(this, type, &margins);
    }
    return UpdateScrollBars(3);
}
