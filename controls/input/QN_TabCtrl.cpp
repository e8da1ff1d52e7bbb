/*
 * Translates presses on the tab buttons into a selection in the native control, and that selection
 * back into check marks. A press selects the tab, notifies the parent and unchecks the other
 * buttons; the release checks the pressed one. A paint in layout mode places the buttons, sets the
 * check marks again from the native selection, offers the page to the listeners and leaves the
 * rest to the platform. Host code can run during these steps and end the control, so the answers
 * of LayOutButtons, CheckTab and NotifyPaintPage must be tested before members are used again.
 */
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <commctrl.h>

#include "QN_TabCtrl.h"

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"

IMPLEMENT_DYNAMIC(CQN_TabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(CQN_TabCtrl, CTabCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQN_TabCtrl::CQN_TabCtrl()
{
    CQN_TabCtrlListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

CQN_TabCtrl::~CQN_TabCtrl()
{
    for (STab& tab : m_tabs)
    {
        // Unregistering comes first, so that nothing the button reports while its window is
        // destroyed reaches this half-destroyed object.
        tab.button->CQN_UniButtonListenerAccu::unregisterListener(this);
        if (tab.button->m_hWnd)
            tab.button->DestroyWindow();
    }
    m_tabs.clear();
}

int CQN_TabCtrl::FindTab(CWnd* window) const
{
    if (!(m_dwMode & ModeButtonTabs) || !window)
        return -1;
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        const CQN_UniButton* button = m_tabs[i].button.get();
        // The handle comparison also finds a button through another CWnd object wrapping the same
        // window. The null test keeps a windowless argument from matching a button that has no
        // window yet.
        if (button == window || (window->m_hWnd && button->m_hWnd == window->m_hWnd))
            return static_cast<int>(i);
    }
    return -1;
}

CQNGoesOn CQN_TabCtrl::CheckTab(int index, bool check)
{
    // An index of -1, which TCM_GETCURSEL answers when no tab is selected, changes nothing and
    // lets a paint continue.
    if (index < 0 || index >= GetTabRecordCount())
        return true;
    const CQNLifeToken::Watch watch(*this);
    for (int i = 0; i < GetTabRecordCount(); ++i)
    {
        CQN_UniButton& button = *m_tabs[static_cast<size_t>(i)].button;
        if (!button.m_hWnd)
            continue;
        // Without check the index's own button is left as it is, not unchecked: of three tabs,
        // CheckTab(1, false) clears 0 and 2 only.
        if (i != index)
            button.SetCheck(0, TRUE);
        else if (check)
            button.SetCheck(1, TRUE);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

int CQN_TabCtrl::TabOfSender(CQN_Sender* sender) const
{
    // The cast is not checked at run time, so m_pSender must point to a CQN_UniButton; a null one
    // ends as -1 in FindTab.
    return sender ? FindTab(static_cast<CQN_UniButton*>(sender->m_pSender)) : -1;
}

bool CQN_TabCtrl::qnbPreLButtonDown(CQN_Sender*, UINT, CPoint*)
{
    return true;
}

void CQN_TabCtrl::qnbLButtonDown(CQN_Sender* sender, UINT, CPoint*)
{
    const int tab = TabOfSender(sender);
    if (tab < 0 || !m_hWnd)
        return;
    SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    const HWND parent = ::GetParent(m_hWnd);
    if (parent)
    {
        const CQNLifeToken::Watch watch(*this);
        // TCM_SETCURSEL does not send TCN_SELCHANGE by itself, so the notification is built here.
        // It goes out after the selection, so a parent that asks for the current tab gets the new
        // one.
        NMHDR header = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
        if (!watch.GoesOn())
            return;
    }
    // The parent may have taken the tabs away in its notification.
    if (tab < GetTabRecordCount())
        static_cast<void>(CheckTab(tab, false));
}

void CQN_TabCtrl::qnbLButtonUp(CQN_Sender* sender, UINT, CPoint*)
{
    const int tab = TabOfSender(sender);
    if (tab >= 0)
        static_cast<void>(CheckTab(tab, true));
}

void CQN_TabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_dwMode & ModeButtonTabs)
        return;
    CTabCtrl::OnLButtonDown(nFlags, point);
}

CQNGoesOn CQN_TabCtrl::LayOutButtons()
{
    // A button that moves tells its listeners, the host's among them.
    const CQNLifeToken::Watch watch(*this);
    CQN_UniButton* reference = nullptr;
    for (size_t i = 0; i < m_tabs.size(); ++i)
    {
        CQN_UniButton* button = m_tabs[i].button.get();
        if (!button->m_hWnd)
            continue;
        const bool visible = (button->GetStyle() & WS_VISIBLE) != 0;
        // Until a visible button is found, each button is aligned to the control itself, hidden
        // ones included. From then on each visible button is aligned to the previous visible one,
        // and hidden ones are skipped and leave no gap.
        if (!reference)
        {
            QNGUI_AlignControls(button, this, QNDS_MASK_LEFT, QNDS_MASK_LEFT, 0, nullptr);
            if (!watch.GoesOn())
                return false;
            if (visible)
                reference = button;
            continue;
        }
        if (!visible)
            continue;
        CSize none(0, 0);
        QNGUI_AlignControls(button, reference, QNDS_MASK_RIGHT | QNDS_MASK_TOP, QNDS_MASK_LEFT | QNDS_MASK_TOP, 0,
                            &none);
        if (!watch.GoesOn())
            return false;
        reference = button;
    }
    return true;
}

CRect CQN_TabCtrl::PageRect()
{
    CRect page;
    GetClientRect(&page);
    CRect first(0, 0, 0, 0);
    if (m_dwMode & ModeButtonTabs)
    {
        const CQN_UniButton* button = GetTabButton(0);
        if (button && button->m_hWnd)
            ::GetWindowRect(button->m_hWnd, &first);
    }
    else
    {
        SendMessage(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    }
    // Only the height of the first tab is used, so it does not matter that a button's rectangle is
    // in screen coordinates. A first tab 24 pixels high moves the page's top from 0 to 24; with no
    // first tab the page is the whole client area.
    page.top += first.Height();
    return page;
}

void CQN_TabCtrl::OnPaint()
{
    if (!(m_dwMode & ModeLayout))
    {
        // This must come before a CPaintDC is made: BeginPaint validates the update region, and
        // the platform's own painting would find nothing left to paint.
        Default();
        return;
    }
    CPaintDC dc(this);
    if (!LayOutButtons() || !CheckTab(static_cast<int>(SendMessage(TCM_GETCURSEL, 0, 0)), true))
        return;
    CRect page = PageRect();
    CQN_Sender sender(this, GetDlgCtrlID());
    bool painted = false;
    if (!NotifyPaintPage(&sender, &dc, &page, painted))
        return;
    // The platform paints its tabs and frame into the same DC, around a page the listeners painted.
    const int saved = dc.SaveDC();
    // The exclusion keeps the platform from painting over the listeners' page. If no listener was
    // asked, the clip stays open and the platform paints the page too.
    if (painted)
        dc.ExcludeClipRect(&page);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    dc.RestoreDC(saved);
}
