// The skinned dialog's drawn system buttons: made at Init, kept in the top-right corner, and turned
// into system commands when clicked.
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialog.h"

#include "QNGUILibrary.h"
#include "QN_Sender.h"
#include "QN_UniButton.h"
#include "detail/BeautyDialogGeometry.h"

namespace
{
// The values index kButtonFlags, the wanted table in CreateSystemMenuButtons and m_pSystemButtons,
// so all of these must keep the same order.
enum ButtonSlot
{
    SlotClose,
    SlotMaximize,
    SlotRestore,
    SlotMinimize,
};

constexpr long kButtonFlags[4] = {QNBDLG_FLG_CLOSE_BUTTON, QNBDLG_FLG_MAXIMIZE_BUTTON, QNBDLG_FLG_RESTORE_BUTTON,
                                  QNBDLG_FLG_MINIMIZE_BUTTON};

void Place(CQN_UniButton* button, CWnd* reference)
{
    // Callers pass null for a button that is not to be placed, and a button without a window is
    // skipped too.
    if (button && button->m_hWnd && reference && reference->m_hWnd)
        QNGUI_AlignControls(button, reference, 5, 6, 0, nullptr);
}
} // namespace

void CQN_BeautyDialog::CreateSystemMenuButtons()
{
    // Old buttons go first, so the method can run again on the same dialog; this precedes the
    // window test, so a call without a window leaves all slots null.
    for (CQN_UniButton*& button : m_pSystemButtons)
    {
        delete button;
        button = nullptr;
    }
    if (!m_hWnd)
        return;
    const DWORD flags = m_dwDialogFlags;
    // Maximise and restore exist only as a pair, since one takes the other's place. Close and
    // maximise flags without the restore flag therefore give a close button alone.
    const bool maximizeAndRestore =
        (flags & QNBDLG_FLG_MAXIMIZE_BUTTON) != 0 && (flags & QNBDLG_FLG_RESTORE_BUTTON) != 0;
    const bool wanted[4] = {(flags & QNBDLG_FLG_CLOSE_BUTTON) != 0, maximizeAndRestore, maximizeAndRestore,
                            (flags & QNBDLG_FLG_MINIMIZE_BUTTON) != 0};
    CRect client;
    GetClientRect(&client);
    for (int slot = 0; slot < 4; ++slot)
    {
        if (!wanted[slot])
            continue;
        // The id is asked for inside the loop because the button created on the previous turn
        // already occupies one.
        const UINT id = QNGUI_GetFreeRessourceID(m_hWnd);
        auto* button = new CQN_UniButton;
        const CRect rect(qngui::skin::detail::SystemButtonRect(kButtonFlags[slot], client));
        // A button that cannot be created leaves its slot null and the rest are still made, so
        // users of the slots have to test for null.
        if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_LEFT, rect, this, id))
        {
            delete button;
            continue;
        }
        button->registerListener(static_cast<CQN_UniButtonListener*>(this), 0);
        m_pSystemButtons[slot] = button;
    }
    // The restore button shows only while the dialog is maximised.
    if (m_pSystemButtons[SlotRestore])
        m_pSystemButtons[SlotRestore]->ShowWindow(SW_HIDE);
}

// The close button anchors the row: it is placed from the client area's top-right corner and the
// others are aligned to it. Without it nothing is moved.
CQNGoesOn CQN_BeautyDialog::AlignSystemMenuButtons()
{
    CQN_UniButton* close = m_pSystemButtons[SlotClose];
    if (!close || !close->m_hWnd || !m_hWnd)
        return true;
    CRect client, button;
    GetClientRect(&client);
    close->GetWindowRect(&button);
    // A button that moves tells its listeners, which may take the dialog away.
    const CQNLifeToken::Watch watch(*this);
    // In a client area 400 pixels wide, an offset of 6 and a button width of 20 give x = 374. The
    // zero size is ignored through SWP_NOSIZE.
    close->SetWindowPos(nullptr, client.right - m_szSystemButtonOffset.cx - button.Width(),
                        client.top + m_szSystemButtonOffset.cy, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!watch.GoesOn())
        return false;
    CQN_UniButton* maximize = m_pSystemButtons[SlotMaximize];
    CQN_UniButton* restore = m_pSystemButtons[SlotRestore];
    // The order matters: minimise is aligned to restore, which must already be in place. Maximise
    // and restore share one position because they are shown in turn.
    const std::pair<CQN_UniButton*, CQN_UniButton*> placements[] = {
        {maximize && restore ? maximize : nullptr, close},
        {maximize && restore ? restore : nullptr, close},
        {m_pSystemButtons[SlotMinimize], maximize && restore ? restore : close},
    };
    for (const auto& [placed, reference] : placements)
    {
        Place(placed, reference);
        if (!watch.GoesOn())
            return false;
    }
    return true;
}

void CQN_BeautyDialog::SetSystemButtonAlignment(CSize* offset)
{
    // The new offset is used at the next alignment; the buttons do not move here.
    if (offset)
        m_szSystemButtonOffset = *offset;
}

// Expects exactly one button flag; a combination matches no slot and answers false. True means the
// dialog has the flag, yet the button returned may still be null. The control id is written only
// when button is given too and its window exists, so callers should preset it.
bool CQN_BeautyDialog::GetButton(long which, CQN_UniButton** button, long* ctrlId)
{
    for (int slot = 0; slot < 4; ++slot)
    {
        if (which != kButtonFlags[slot])
            continue;
        if ((m_dwDialogFlags & static_cast<unsigned long>(which)) == 0)
            return false;
        CQN_UniButton* found = m_pSystemButtons[slot];
        if (button)
            *button = found;
        if (button && ctrlId && found && found->m_hWnd)
            *ctrlId = found->GetDlgCtrlID();
        return true;
    }
    return false;
}

// Swaps the two buttons around the change of state: the outgoing one is hidden first, the other
// shown once the dialog has its new size, and the row aligned last. False means the dialog may be
// gone.
CQNGoesOn CQN_BeautyDialog::ShowMaximised(bool maximised)
{
    const int hidden = maximised ? SlotMaximize : SlotRestore;
    const int shown = maximised ? SlotRestore : SlotMaximize;
    // Every step runs the host's code (the buttons' listeners, the dialog's size messages), which may
    // take the dialog away.
    const CQNLifeToken::Watch watch(*this);
    if (m_pSystemButtons[hidden])
        m_pSystemButtons[hidden]->ShowWindow(SW_HIDE);
    if (!watch.GoesOn())
        return false;
    if (maximised)
        ShowWindow(SW_SHOWMAXIMIZED);
    else
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    if (!watch.GoesOn())
        return false;
    if (m_pSystemButtons[shown])
    {
        m_pSystemButtons[shown]->ShowWindow(SW_SHOW);
        if (!watch.GoesOn())
            return false;
    }
    return AlignSystemMenuButtons();
}

void CQN_BeautyDialog::qnbLButtonClicked(CQN_Sender* sender, UINT /*flags*/, CPoint* /*point*/)
{
    if (!sender || !m_hWnd)
        return;
    const int id = sender->m_nCtrlID;
    auto isSlot = [&](int slot) {
        return m_pSystemButtons[slot] && m_pSystemButtons[slot]->m_hWnd && m_pSystemButtons[slot]->GetDlgCtrlID() == id;
    };
    // Closing is posted, not sent, so that the button finishes handling its click before the
    // dialog and its buttons are destroyed.
    if (isSlot(SlotClose))
        PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (isSlot(SlotMaximize))
        static_cast<void>(ShowMaximised(true));
    else if (isSlot(SlotRestore))
        static_cast<void>(ShowMaximised(false));
    else if (isSlot(SlotMinimize))
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else
    {
        // Found through the window of the id rather than by casting the sender's untyped pointer.
        const HWND item = ::GetDlgItem(m_hWnd, id);
        auto* other = item ? dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(item)) : nullptr;
        // The window found must be the very sender and carry the close flag, so another control
        // that happens to have the same id cannot close the dialog.
        if (other && other == sender->m_pSender && (other->ExtendedFlags.Get() & QNB_XFLG_CLOSEBUTTON))
            PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}
