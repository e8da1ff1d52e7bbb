/*
 * Wraps common window calls so that a null pointer or a window that is gone leads to a plain
 * failure value, or to nothing, instead of a failing call. IsLiveWindow is the gate in nearly all
 * of them. The variants that take a control id look the child up through its parent, and many then
 * hand over to the variant that takes a window. What true means differs: several id variants only
 * vouch for the parent, not for the child. No state is kept between calls.
 */
#include <windows.h>

#include <afxwin.h>

#include <cstdarg>

#include "QNDialogSupport.h"
#include "QN_Listener.h"
#include "QN_ListenerAccu.h"
#include "detail/LiveWindow.h"

using qnlibs::setup::detail::IsLiveWindow;

namespace
{
// The parent is tested before the lookup and the child after it, so callers need only compare the
// result with null.
CWnd* ValidChild(CWnd* parent, UINT id)
{
    if (!IsLiveWindow(parent))
        return nullptr;
    CWnd* child = parent->GetDlgItem(static_cast<int>(id));
    return IsLiveWindow(child) ? child : nullptr;
}

// Calls fn(CWnd*) for every child, first to last.
template <class Fn> void ForEachChild(HWND parent, Fn&& fn)
{
    // The walk follows the z-order and visits direct children only, not their children. The next
    // sibling is asked for after fn has run, so fn must not destroy the child or move it in the
    // z-order.
    for (HWND child = GetTopWindow(parent); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        fn(CWnd::FromHandle(child));
}
} // namespace

// True says that the window was live; unlike EnableWindow, it tells nothing about the earlier
// state.
bool CQNDialogSupport::SafeEnableWindow(CWnd* window, BOOL enable)
{
    if (!IsLiveWindow(window))
        return false;
    window->EnableWindow(enable);
    return true;
}

bool CQNDialogSupport::SafeEnableWindowID(CWnd* parent, UINT id, BOOL enable)
{
    return SafeEnableWindow(ValidChild(parent, id), enable);
}

// The ids must be UINT-sized and end with a 0, as in 101, 102, 0; without the 0, va_arg would read
// past the arguments. An id without a live child is skipped and the rest still get their turn. A
// first id of 0 does nothing.
void CQNDialogSupport::SafeEnableWindowIDs(CWnd* parent, BOOL enable, UINT id, ...)
{
    va_list ids;
    va_start(ids, id);
    for (UINT next = id; next != 0; next = va_arg(ids, UINT))
        SafeEnableWindowID(parent, next, enable);
    va_end(ids);
}

// False can also mean that there is no live window, not just a disabled one.
bool CQNDialogSupport::SafeIsWindowEnabled(CWnd* window)
{
    return IsLiveWindow(window) && window->IsWindowEnabled() != FALSE;
}

bool CQNDialogSupport::SafeIsWindowEnabledID(CWnd* parent, UINT id)
{
    return SafeIsWindowEnabled(ValidChild(parent, id));
}

bool CQNDialogSupport::SafeShowWindow(CWnd* window, int command)
{
    if (!IsLiveWindow(window))
        return false;
    // CWnd::ShowWindow is not virtual, so a call through CWnd* would pass by the version that such
    // a combo box supplies. The interface call reaches it, and SafeIsWindowVisible does the same
    // for its query.
    if (auto* combo = dynamic_cast<IQNDlgSupportComboBox*>(window))
        combo->ShowWindow(command);
    else
        window->ShowWindow(command);
    return true;
}

bool CQNDialogSupport::SafeShowWindowID(CWnd* parent, UINT id, int command)
{
    return IsLiveWindow(parent) && SafeShowWindow(parent->GetDlgItem(static_cast<int>(id)), command);
}

// The id list ends with 0, as in SafeEnableWindowIDs.
void CQNDialogSupport::SafeShowWindowIDs(CWnd* parent, int command, UINT id, ...)
{
    va_list ids;
    va_start(ids, id);
    for (UINT next = id; next != 0; next = va_arg(ids, UINT))
        SafeShowWindow(ValidChild(parent, next), command);
    va_end(ids);
}

// For plain windows the answer also depends on the ancestors: a child with WS_VISIBLE inside a
// hidden parent counts as not visible.
bool CQNDialogSupport::SafeIsWindowVisible(CWnd* window)
{
    if (!IsLiveWindow(window))
        return false;
    if (auto* combo = dynamic_cast<IQNDlgSupportComboBox*>(window))
        return combo->IsWindowVisible() != FALSE;
    return window->IsWindowVisible() != FALSE;
}

bool CQNDialogSupport::SafeIsWindowVisibleID(CWnd* parent, UINT id)
{
    return IsLiveWindow(parent) && SafeIsWindowVisible(parent->GetDlgItem(static_cast<int>(id)));
}

// A false flag means no focus change and the answer false.
bool CQNDialogSupport::SafeSetFocus(CWnd* window, bool flag)
{
    if (!flag || !IsLiveWindow(window))
        return false;
    window->SetFocus();
    return true;
}

// Unlike SafeSetFocus, this answers true whenever the parent is live, even with a false flag or a
// missing child.
bool CQNDialogSupport::SafeSetFocusID(CWnd* parent, UINT id, bool flag)
{
    if (!IsLiveWindow(parent))
        return false;
    if (flag)
    {
        if (CWnd* child = ValidChild(parent, id))
            child->SetFocus();
    }
    return true;
}

// The result is in the parent's client coordinates: a child at screen 110,220 in a client area
// starting at 100,200 gives 10,20. On failure out keeps its old value.
bool CQNDialogSupport::SafeGetDlgItemRect(CWnd* parent, UINT id, CRect& out)
{
    CWnd* child = ValidChild(parent, id);
    if (child == nullptr)
        return false;
    child->GetWindowRect(&out);
    parent->ScreenToClient(&out);
    return true;
}

// For a child window rect is in the parent's client coordinates, the form SafeGetDlgItemRect
// delivers, so a rectangle read there can be changed and passed back here.
bool CQNDialogSupport::SafeSetDlgItemPos(CWnd* parent, UINT id, const CWnd* insertAfter, CRect& rect, UINT flags)
{
    CWnd* child = ValidChild(parent, id);
    if (child == nullptr)
        return false;
    child->SetWindowPos(insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags);
    return true;
}

// True only vouches for the parent; an id without a control is not reported.
bool CQNDialogSupport::SafeSetWindowText(CWnd* parent, UINT id, const char* text)
{
    if (!IsLiveWindow(parent))
        return false;
    SetDlgItemTextA(parent->m_hWnd, static_cast<int>(id), text);
    return true;
}

bool CQNDialogSupport::SafeSetWindowText(CWnd* window, const char* text)
{
    if (!IsLiveWindow(window))
        return false;
    window->SetWindowText(text);
    return true;
}

// The answer -1 means no live window or no out string, while 0 is a window with empty text.
int CQNDialogSupport::SafeGetWindowText(CWnd* window, CString* out)
{
    if (!IsLiveWindow(window) || out == nullptr)
        return -1;
    window->GetWindowText(*out);
    return out->GetLength();
}

// The style test matters because GetParent answers the owner for a popup window, and the rectangle
// must not be converted to the owner's coordinates. On false rect is unchanged.
bool CQNDialogSupport::SafeScreenToParent(CWnd* window, CRect& rect)
{
    if (!IsLiveWindow(window) || (window->GetStyle() & WS_CHILD) == 0)
        return false;
    CWnd* parent = window->GetParent();
    if (!IsLiveWindow(parent))
        return false;
    parent->ScreenToClient(&rect);
    return true;
}

// The result of the conversion is deliberately not passed on: a child's rectangle comes out in its
// parent's client coordinates, that of another window stays in screen coordinates, and both answer
// true.
bool CQNDialogSupport::SafeGetWindowPosRect(CWnd* window, CRect* out)
{
    if (!IsLiveWindow(window) || out == nullptr)
        return false;
    window->GetWindowRect(out);
    SafeScreenToParent(window, *out);
    return true;
}

bool CQNDialogSupport::SafeGetWindowRect(CWnd* window, CRect* out)
{
    if (!IsLiveWindow(window) || out == nullptr)
        return false;
    window->GetWindowRect(out);
    return true;
}

// Takes rect as the wanted client area and grows it in place by the frame, caption and menu bar,
// so an origin of 0,0 usually turns negative. AdjustWindowRectEx does not count scroll bars or a
// menu wrapped onto a second row.
bool CQNDialogSupport::SafeAdjustWindowRect(CWnd* window, CRect* rect)
{
    if (window == nullptr || rect == nullptr || window->m_hWnd == nullptr)
        return false;
    return AdjustWindowRectEx(rect, window->GetStyle(), GetMenu(window->m_hWnd) != nullptr, window->GetExStyle()) !=
           FALSE;
}

void CQNDialogSupport::SafeModifyStyleOfAllChildWindows(CWnd* parent, DWORD remove, DWORD add, UINT flags,
                                                        DWORD removeEx, DWORD addEx, UINT flagsEx)
{
    if (!IsLiveWindow(parent))
        return;
    // Normal and extended styles are separate groups; a group whose three values are all 0 is left
    // out for every child.
    const bool style = remove != 0 || add != 0 || flags != 0;
    const bool exStyle = removeEx != 0 || addEx != 0 || flagsEx != 0;
    ForEachChild(parent->m_hWnd, [&](CWnd* child) {
        if (style)
            child->ModifyStyle(remove, add, flags);
        if (exStyle)
            child->ModifyStyleEx(removeEx, addEx, flagsEx);
    });
}

// A region without a handle takes the window's current region away. True means only that the call
// was made: if SetWindowRgn fails, the CRgn still owns its handle, and after success it is left
// empty.
bool CQNDialogSupport::SafeSetWindowRgn(CWnd* window, CRgn* region, BOOL redraw)
{
    if (!IsLiveWindow(window) || region == nullptr)
        return false;
    HRGN handle = static_cast<HRGN>(region->GetSafeHandle());
    // The window owns the region from now on; the CRgn must not delete it under the window.
    if (window->SetWindowRgn(handle, redraw) != 0 && handle != nullptr)
        region->Detach();
    return true;
}

bool CQNDialogSupport::SafeClientToScreen(CWnd* window, POINT* point)
{
    if (!IsLiveWindow(window) || point == nullptr)
        return false;
    window->ClientToScreen(point);
    return true;
}

bool CQNDialogSupport::SafeClientToScreen(CWnd* window, RECT* rect)
{
    if (!IsLiveWindow(window) || rect == nullptr)
        return false;
    window->ClientToScreen(rect);
    return true;
}

bool CQNDialogSupport::SafeSetCheckID(CWnd* parent, UINT id, UINT state)
{
    if (!IsLiveWindow(parent))
        return false;
    parent->CheckDlgButton(static_cast<int>(id), state);
    return true;
}

bool CQNDialogSupport::SafeSetCheck(CWnd* window, int state)
{
    if (!IsLiveWindow(window))
        return false;
    window->SendMessage(BM_SETCHECK, static_cast<WPARAM>(state), 0);
    return true;
}

// The 0 for a dead parent equals BST_UNCHECKED, so callers cannot tell the two apart; SafeGetCheck
// behaves alike.
UINT CQNDialogSupport::SafeGetCheckID(CWnd* parent, UINT id)
{
    return IsLiveWindow(parent) ? parent->IsDlgButtonChecked(static_cast<int>(id)) : 0;
}

int CQNDialogSupport::SafeGetCheck(CWnd* window)
{
    return IsLiveWindow(window) ? static_cast<int>(window->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Works on bare handles and marks each direct child for repainting with its background erased; the
// parent itself is not invalidated.
void CQNDialogSupport::SafeInvalidateChildWindows(CWnd* parent)
{
    if (parent == nullptr || parent->m_hWnd == nullptr)
        return;
    for (HWND child = GetTopWindow(parent->m_hWnd); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, TRUE);
}

// Does nothing unless the window object is itself a CQN_Listener. Only children that are listener
// hosts and offer an accumulator for this listener are connected.
void CQNDialogSupport::SafeRegisterQNGUIListener(CWnd* window)
{
    if (!IsLiveWindow(window))
        return;
    auto* listener = dynamic_cast<CQN_Listener*>(window);
    if (listener == nullptr)
        return;
    // FromHandle gives a child without an MFC object of its own a temporary plain CWnd, on which
    // the host cast fails. Controls must therefore be attached to their objects before this is
    // called.
    ForEachChild(window->m_hWnd, [&](CWnd* child) {
        auto* host = dynamic_cast<IQNDlgSupportListenerHost*>(child);
        if (CQN_ListenerAccu* accu = host != nullptr ? host->GetListenerAccuFor(listener) : nullptr)
            accu->registerListener(listener, 0);
    });
}
