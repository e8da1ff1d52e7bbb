/*
 * Sets up a rich edit field and keeps its skinned scroll bars in step with its text. The flags
 * stored by Init come first, because the bars are made and updated only when they ask for skinned
 * ones. A frame calculation lays the bars out and records the insets, and the window region is
 * then cut from those insets. Update notifications copy the native scroll state into the bars,
 * using the content size kept from the last resize request. Steps that reach foreign listeners are
 * followed by a Watch check, since the field may be gone afterwards.
 */
#include <windows.h>

#include <afxcmn.h>

#include "QN_RichEditCtrlEx.h"

#include "QNControlCreation.h"
#include "QNGUILibrary.h"
#include "QNSBInitProperties.h"
#include "QN_ScrollBar.h"

IMPLEMENT_DYNAMIC(CQN_RichEditCtrlEx, CRichEditCtrlEx)

BEGIN_MESSAGE_MAP(CQN_RichEditCtrlEx, CRichEditCtrlEx)
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_CONTROL_REFLECT_EX(EN_UPDATE, OnReflectUpdate)
    ON_NOTIFY_REFLECT_EX(EN_REQUESTRESIZE, OnReflectRequestResize)
END_MESSAGE_MAP()

CQN_RichEditCtrlEx::CQN_RichEditCtrlEx()
{
    EndNotificationsWithWindow(m_hWnd);
}
CQN_RichEditCtrlEx::~CQN_RichEditCtrlEx() = default;

int CQN_RichEditCtrlEx::CreateDefaultRichEdit(CWnd* parent, UINT id, tagsQNREInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    // The creation step makes the window by its class name, so the modules must be there first.
    const bool creates = (options & QNRE_OPT_SUBCLASS) == 0 && (options & QNRE_OPT_CREATE) != 0;
    if (creates && !LoadRichEdit20())
        return 0;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, 0, qngui::creation::RichEdit,
                             "RichEdit20A"))
        return 0;
    if ((options & QNRE_OPT_BACKGROUNDCOLOR) != 0 && m_hWnd)
        SetBackgroundColor(FALSE, record->backgroundColor);
    // Must come before the bars: Init deletes existing ones, and MakeScrollBar does nothing until
    // the flag is stored.
    if ((options & QNRE_OPT_INIT) != 0)
        Init(record->flags, record->reserved);
    // Options that neither subclass nor create may leave no window; that counts as success, but
    // there is nothing to put bars beside.
    if (!m_hWnd)
        return 1;
    for (int bar = 0; bar < 2; ++bar)
    {
        if ((options & (bar == 0 ? QNRE_OPT_QNSCROLLBARH : QNRE_OPT_QNSCROLLBARV)) == 0)
            continue;
        tagsQNSBInitProperties* given = bar == 0 ? record->scrollBarH : record->scrollBarV;
        const DWORD style = bar == 0 ? record->scrollBarHStyle : record->scrollBarVStyle;
        UINT barId = UINT(bar == 0 ? record->scrollBarHId : record->scrollBarVId);
        const bool inStrip = (options & QNRE_OPT_CREATEQNSCROLLBARS) != 0;
        // Asked for inside the loop, after the horizontal bar was made, so an id that bar has
        // taken is no longer free for the vertical one.
        if (inStrip)
            barId = QNGUI_GetFreeRessourceID(parent->m_hWnd);
        if (!given)
        {
            // No template named a bar: a native one stands in the strip.
            if (!MakeScrollBar(bar, barId, style, 0, nullptr))
                return 0; // the host took the field away
            continue;
        }
        // The changes below go into a copy, so the caller's record stays as it was.
        tagsQNSBInitProperties copy = *given;
        if (inStrip)
        {
            copy.options |= QNSB_OPT_CREATE;
            copy.rect = BarStrip(bar);
            copy.flags |= QNSB_FLAG_NOINTERNALUPDATE;
            // A child window, and the vertical one upright, whatever the template's style says.
            copy.style = style | WS_CHILD | (bar == 1 ? SBS_VERT : 0);
        }
        if (!MakeScrollBar(bar, barId, 0, 0, &copy))
            return 0;
    }
    return 1;
}

void CQN_RichEditCtrlEx::Init(DWORD flags, void* /*reserved*/)
{
    // Stored even without a window, so a later call that depends on the flags sees them.
    m_dwFlags = flags;
    if (!UsesSkinnedBars() || !m_hWnd)
        return;
    // SWP_FRAMECHANGED makes the window calculate its frame at once, which refreshes the insets
    // that ClipToTextArea reads next.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    ClipToTextArea();
    m_pScrollBarH.reset();
    m_pScrollBarV.reset();
    // A rich edit sends these two notifications only when its event mask asks for them; the bits
    // already set are kept.
    SetEventMask(GetEventMask() | ENM_UPDATE | ENM_REQUESTRESIZE);
}

void CQN_RichEditCtrlEx::CreateScrollBar(int bar, UINT id, DWORD style, DWORD flags, tagsQNSBInitProperties* record)
{
    static_cast<void>(MakeScrollBar(bar, id, style, flags, record)); // the host's own call
}

// Answers false only when the field was taken away during the work. A refused request or a bar
// without a window answers true, since the caller can still go on.
CQNGoesOn CQN_RichEditCtrlEx::MakeScrollBar(int bar, UINT id, DWORD style, DWORD flags,
                                            tagsQNSBInitProperties* record)
{
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (!UsesSkinnedBars() || !parent || (bar != 0 && bar != 1))
        return true;
    const Watch watch(*this);
    std::unique_ptr<CQN_ScrollBar>& made = bar == 0 ? m_pScrollBarH : m_pScrollBarV;
    // A bar object from an earlier call is used again, and without a record its window is kept
    // too.
    if (!made)
        made = std::make_unique<CQN_ScrollBar>();
    if (record)
        made->CreateDefaultScrollBar(parent, id, record);
    else
    {
        if (!made->GetSafeHwnd())
            made->Create(style | WS_CHILD | WS_VISIBLE | (bar == 1 ? SBS_VERT : 0), BarStrip(bar), parent, id);
        // `made` refers to a member of the field, so it must not be touched once the field is
        // gone.
        if (!watch.GoesOn())
            return false;
        made->Init(flags | QNSB_FLAG_NOINTERNALUPDATE);
    }
    if (!watch.GoesOn())
        return false;
    if (!made->GetSafeHwnd())
        return true;
    made->SetOwner(this);
    // The bar takes its place in the frame now, not at the next size change, and shows the text's
    // state from the start.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!watch.GoesOn())
        return false;
    // Copies the native range and position into the new bar, which would otherwise wait for the
    // next text update.
    OnReflectUpdate();
    return watch.GoesOn();
}

CQN_ScrollBar* CQN_RichEditCtrlEx::GetQNScrollBar(int bar) const
{
    return bar == 0 ? m_pScrollBarH.get() : bar == 1 ? m_pScrollBarV.get() : nullptr;
}

// A window at (10, 10, 210, 110) in the parent with a client area of 184 by 84 gives (10, 94, 194,
// 110) for bar 0 and (194, 10, 210, 94) for bar 1. The corner between them belongs to neither.
CRect CQN_RichEditCtrlEx::BarStrip(int bar) const
{
    CRect window, client;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&window);
    GetClientRect(&client);
    if (bar == 0)
        return CRect(window.left, window.top + client.Height(), window.left + client.Width(), window.bottom);
    return CRect(window.left + client.Width(), window.top, window.right, window.top + client.Height());
}

void CQN_RichEditCtrlEx::ClipToTextArea()
{
    // The insets come from the last OnNcCalcSize, so the frame has to be calculated before this
    // call.
    const RECT insets = m_rcNonClientInsets;
    CQN_ScrollBar::SetHostWindowRgn(this, 3, &insets);
}

DWORD CQN_RichEditCtrlEx::GetRichEditFlags() const
{
    return m_dwFlags;
}

CRect CQN_RichEditCtrlEx::GetNonClientInsets() const
{
    return m_rcNonClientInsets;
}

CRect CQN_RichEditCtrlEx::GetRequestedContent() const
{
    return m_rcRequestedContent;
}

bool CQN_RichEditCtrlEx::UsesSkinnedBars() const
{
    return (m_dwFlags & QNRE_FLAG_USEQNSCROLLBARS) != 0;
}

void CQN_RichEditCtrlEx::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // On entry rgrc[0] is the window rectangle; the base class turns it into the client area, so
    // it is saved first.
    const CRect window(lpncsp->rgrc[0]);
    CRichEditCtrlEx::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect client(lpncsp->rgrc[0]);
    // Skinned bars take the bottom and right of the window; the text area ends where they start. Their
    // moves tell their listeners, which may be the host's.
    CRect rest = window;
    const Watch watch(*this);
    if ((m_pScrollBarH || m_pScrollBarV) &&
        CQN_ScrollBar::PlaceScrollBars(m_pScrollBarH.get(), m_pScrollBarV.get(), &rest))
    {
        // Only the right and bottom edges come from the bars; the left and top frame stay as the
        // base class calculated them.
        client.right = rest.right;
        client.bottom = rest.bottom;
        lpncsp->rgrc[0] = client;
    }
    if (!watch.GoesOn())
        return;
    // A window of (0, 0, 200, 100) with a client area of (2, 2, 184, 84) records the insets 2, 2,
    // 16, 16.
    m_rcNonClientInsets.SetRect(client.left - window.left, client.top - window.top, window.right - client.right,
                                window.bottom - client.bottom);
}

void CQN_RichEditCtrlEx::OnSize(UINT nType, int cx, int cy)
{
    CRichEditCtrlEx::OnSize(nType, cx, cy);
    if (UsesSkinnedBars())
        ClipToTextArea();
}

// Answers FALSE on every path, which lets the reflected notification go on to the parent.
BOOL CQN_RichEditCtrlEx::OnReflectUpdate()
{
    if (!UsesSkinnedBars() || !m_hWnd)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The bars' new ranges and visibility reach their listeners, which may be the host's.
    const Watch watch(*this);
    for (int bar = 0; bar < 2; ++bar)
    {
        CQN_ScrollBar* scrollBar = GetQNScrollBar(bar);
        if (!scrollBar || !scrollBar->GetSafeHwnd())
            continue;
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        // The field drops its native bar while the text fits: nothing to scroll then.
        if (!::GetScrollInfo(m_hWnd, bar == 0 ? SB_HORZ : SB_VERT, &info))
            info = SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
        // Only these three are handed on; the tracking position that SIF_ALL also read is left
        // out.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        scrollBar->SetScrollInfo(&info, TRUE);
        if (!watch.GoesOn())
            return FALSE;
        if ((m_dwFlags & QNRE_FLAG_HIDE_FITTING_SCROLLBARS) == 0)
            continue;
        // A bar shows only when both tests agree: a range of 0 to 99 gives a span of 99, and
        // content 300 pixels high overflows a client area of 200. A span of 0 or 1 hides it.
        const int span = info.nMax > info.nMin ? info.nMax - info.nMin : info.nMin - info.nMax;
        const bool overflows =
            bar == 0 ? m_rcRequestedContent.Width() > client.Width() : m_rcRequestedContent.Height() > client.Height();
        scrollBar->ShowWindow(span > 1 && overflows ? SW_SHOW : SW_HIDE);
        if (!watch.GoesOn())
            return FALSE;
    }
    return FALSE;
}

BOOL CQN_RichEditCtrlEx::OnReflectRequestResize(NMHDR* header, LRESULT* /*result*/)
{
    // The rectangle is copied because the header belongs to the sender; OnReflectUpdate compares
    // it with the client area.
    if (UsesSkinnedBars() && header)
        m_rcRequestedContent = reinterpret_cast<REQRESIZE*>(header)->rc;
    return FALSE;
}
