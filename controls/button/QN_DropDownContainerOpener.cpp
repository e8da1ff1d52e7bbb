#include <windows.h>

#include <afxwin.h>

#include "QN_DropDownContainerOpener.h"

CQN_DropDownContainerOpener::CQN_DropDownContainerOpener() = default;

CQN_DropDownContainerOpener::~CQN_DropDownContainerOpener() = default;

CQNGoesOn CQN_DropDownContainerOpener::NotifyClickHeaderClicked(int ctrlId)
{
    CQN_Sender sender(this, ctrlId);
    return NotifyHeaderClicked(&sender, 0);
}

CQNGoesOn CQN_DropDownContainerOpener::NotifyClickHeaderMouseOver(int ctrlId)
{
    CQN_Sender sender(this, ctrlId);
    return NotifyHeaderMouseOver(&sender, 0);
}

HWND CQN_DropDownContainerOpener::HeaderWindow()
{
    // The opener is a base beside the window class of the header, so the window is found by a cross
    // cast rather than a pointer kept here.
    CWnd* window = dynamic_cast<CWnd*>(this);
    return window ? window->GetSafeHwnd() : nullptr;
}

bool CQN_DropDownContainerOpener::GetClickHeaderWindowRect(RECT* rect)
{
    const HWND window = HeaderWindow();
    return rect && window && ::GetWindowRect(window, rect);
}

LRESULT CQN_DropDownContainerOpener::SendClickHeaderMessage(UINT message, WPARAM wParam)
{
    const HWND window = HeaderWindow();
    return window ? ::SendMessage(window, message, wParam, 0) : 0;
}
