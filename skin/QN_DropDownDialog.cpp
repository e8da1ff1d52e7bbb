#include <windows.h>

#include <afxwin.h>

#include "QN_DropDownDialog.h"

#include <cmath>

#include "QN_BeautyDialog.h"
#include "QN_DropDownContainer.h"

BEGIN_MESSAGE_MAP(CQN_DropDownDialog, CQN_ConstantAlphaWindow)
    ON_WM_ACTIVATE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQN_DropDownDialog::CQN_DropDownDialog(CWnd* owner, CQN_DropDownContainer* container)
    : CQN_ConstantAlphaWindow(owner), m_pOwner(owner), m_pContainer(container),
      m_pTimer(std::make_unique<CQNHighPerformanceTimer>())
{
    // The layered window starts visible at one pixel; a popup is only seen once its container opens it.
    // Its colour-key fill must never cover the nested dialog, whatever order the two paint in.
    if (GetSafeHwnd())
    {
        ShowWindow(SW_HIDE);
        ModifyStyle(0, WS_CLIPCHILDREN);
    }
}

CQN_DropDownDialog::~CQN_DropDownDialog()
{
    // The dialog's window is a child of this one and goes with the dialog object, before the popup's.
    delete m_pNestedDialog;
    m_pNestedDialog = nullptr;
}

void CQN_DropDownDialog::SetNestedDialog(CQN_BeautyDialog* dialog)
{
    if (dialog != m_pNestedDialog)
    {
        delete m_pNestedDialog;
        m_pNestedDialog = dialog;
    }
    if (!dialog || !dialog->GetSafeHwnd() || !GetSafeHwnd())
        return;
    // A dialog made elsewhere, or from a popup template, becomes a plain child filling the popup.
    if ((dialog->GetStyle() & WS_CHILD) == 0 || ::GetParent(dialog->GetSafeHwnd()) != GetSafeHwnd())
    {
        dialog->ModifyStyle(WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_CHILD);
        dialog->SetParent(this);
    }
    dialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FitToNestedDialog();
}

bool CQN_DropDownDialog::FitToNestedDialog()
{
    if (!m_pNestedDialog || !m_pNestedDialog->GetSafeHwnd() || !GetSafeHwnd())
        return false;
    CRect window;
    m_pNestedDialog->GetWindowRect(&window);
    SetSize(CQNSize<int>(window.Width(), window.Height()));
    return true;
}

void CQN_DropDownDialog::OnShowWindow(BOOL show, UINT status)
{
    if (show)
    {
        const bool fades = (m_nDropOptions & 0x4) != 0 && m_nFadeDuration > 0;
        // Without either drop option the popup shows opaque too: a layered window that never got its
        // attributes is not seen at all.
        ApplyLayeredAttributes(fades ? 0 : 255, PopupColorKey);
        SetTimer(TimerIdFade, FadeTimerPeriod, nullptr);
        m_pTimer->GetElapsedSecondsAndRestart();
    }
    else
    {
        KillTimer(TimerIdFade);
    }
    CQN_ConstantAlphaWindow::OnShowWindow(show, status);
}

void CQN_DropDownDialog::OnTimer(UINT_PTR id)
{
    CQN_ConstantAlphaWindow::OnTimer(id);
    if (id != TimerIdFade || (m_nDropOptions & 0x4) == 0)
        return;
    const double elapsedMs = m_pTimer->GetElapsedSecondsAndRestart() * 1000.0;
    const int alpha = GetAlpha();
    if (alpha > 250)
        return;
    // In floating point: the integer quotient 255 / duration is 1 for a 200 ms fade (fifty times too
    // slow) and divides by zero for 0.
    double next = 255.0;
    if (m_nFadeDuration > 0 && elapsedMs >= 0.0)
        next = alpha + 255.0 * elapsedMs / m_nFadeDuration;
    ApplyLayeredAttributes(short(next >= 255.0 ? 255 : std::lround(next)), m_crColorKey);
}

void CQN_DropDownDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crColorKey);
}

void CQN_DropDownDialog::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CQN_DropDownContainer* container = m_pContainer;
    if (!container)
    {
        CQN_ConstantAlphaWindow::OnActivate(state, other, minimized);
        return;
    }
    // The default activation moves the focus, whose host code may delete the container, and this
    // popup with it.
    const CQNLifeToken::Watch watch(*container);
    CQN_ConstantAlphaWindow::OnActivate(state, other, minimized);
    if (!watch.GoesOn())
        return;
    switch (state)
    {
    case WA_INACTIVE:
        // A popup hidden while active is told once more that it is inactive; its chain has been closed
        // by then, up to the window that really took the activation.
        if (!IsWindowVisible() || container->HasActiveChild(other))
            return;
        // Closing runs host code (the activation moves, the header tells its listeners), which may
        // delete the container and this popup with it.
        if (!container->ClosePopup())
            return;
        if (CQN_DropDownContainer* parent = container->GetParentContainer())
            static_cast<void>(parent->CheckParentVisibility(other));
        break;
    case WA_ACTIVE:
        if (!container->SetChildrenVisibility(SW_HIDE))
            return;
        if (m_pOwner && m_pOwner->GetSafeHwnd())
            m_pOwner->SendMessage(WM_NCACTIVATE, TRUE, -1);
        break;
    case WA_CLICKACTIVE:
        static_cast<void>(container->SetChildrenVisibility(SW_HIDE)); // the handler's last step
        break;
    default:
        break;
    }
}
