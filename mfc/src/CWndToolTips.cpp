// CWnd: tool tips for a window's children through one tool-tip control per thread.
#include <windows.h>

#include <afxwin.h>

#include "detail/AfxWndInternal.h"

namespace
{
// The thread's tool-tip control, made on first use and again after its owner took it along.
HWND ToolTipFor(AFX_THREAD_STATE* pState, HWND hWndOwner)
{
    // The stored handle can outlive the control, since the system destroys an owned popup together
    // with its owner.
    if (pState->m_hToolTip != NULL && ::IsWindow(pState->m_hToolTip))
        return pState->m_hToolTip;
    // A child window cannot own a popup, so the climb goes on to the first window without
    // WS_CHILD.
    HWND hWndTop = hWndOwner;
    while (::GetWindowLongA(hWndTop, GWL_STYLE) & WS_CHILD)
        hWndTop = ::GetParent(hWndTop);
    pState->m_hToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                           hWndTop, NULL, AfxGetInstanceHandle(), NULL);
    // A new control knows no tools, so the record of the last one is cleared with it.
    pState->m_hToolOwner = NULL;
    pState->m_nLastToolHit = -1;
    return pState->m_hToolTip;
}

// The control finds a tool by its window and id together, so the pair saved when it was added is
// used. The record is cleared even if the control is already gone.
void RemoveLastTool(AFX_THREAD_STATE* pState)
{
    if (pState->m_hToolOwner != NULL && pState->m_nLastToolHit != -1 && ::IsWindow(pState->m_hToolTip))
    {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = pState->m_hLastToolWnd;
        ti.uId = pState->m_nLastToolId;
        ::SendMessageA(pState->m_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    pState->m_nLastToolHit = -1;
    pState->m_hToolOwner = NULL;
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}
} // namespace

// Returns the former state. Switching off removes the current tool only if it belongs to this
// window, as the control is shared by the thread.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bWasEnabled = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable)
    {
        m_nFlags |= WF_TOOLTIPS;
        return bWasEnabled;
    }
    m_nFlags &= ~WF_TOOLTIPS;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hToolOwner == m_hWnd)
        RemoveLastTool(pState);
    return bWasEnabled;
}

// Returns the id of the visible, enabled or disabled, child under a client point, or -1 for none.
// If pTI is large enough it also describes the tool, using the child's handle as its id.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == NULL || hWndChild == m_hWnd)
        return -1;
    const int nID = ::GetDlgCtrlID(hWndChild);
    // Static controls commonly carry the id -1, and 0 means no id, so neither gets a tip.
    if (nID == 0 || nID == -1)
        return -1;
    if (pTI != nullptr && pTI->cbSize >= TTTOOLINFOA_V2_SIZE)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
        // Asks the child whether it is a button; FilterToolTipMessage uses the answer to decide
        // whether a click hides the tip.
        if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return nID;
}

// Follows the mouse from PreTranslateMessage: it hit-tests the position, swaps the registered tool
// when the hit changes, and relays the message so that the control can time its tip.
void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_ACTIVATE)
    {
        AFX_THREAD_STATE* pState = AfxGetThreadState();
        if (pState->m_hToolOwner == m_hWnd && ::IsWindow(pState->m_hToolTip))
            ::SendMessageA(pState->m_hToolTip, TTM_POP, 0, 0); // typing hides the tip
        return;
    }
    if (!IsMouseMessage(message) || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return;

    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hWndTip = ToolTipFor(pState, m_hWnd);
    if (hWndTip == NULL)
        return;
    // Where the message says the mouse is: client messages carry their window's client
    // coordinates, non-client ones screen coordinates.
    POINT point = {short(LOWORD(pMsg->lParam)), short(HIWORD(pMsg->lParam))};
    // Both branches end in this window's client coordinates, which OnToolHitTest expects.
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK)
        ::ScreenToClient(m_hWnd, &point);
    else
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    const INT_PTR nHit = OnToolHitTest(CPoint(point.x, point.y), &ti);
    // Moves within the same tool skip this block, so its tip is not restarted. A miss is recorded
    // as well, after the old tool is removed.
    if (nHit != pState->m_nLastToolHit || pState->m_hToolOwner != m_hWnd)
    {
        RemoveLastTool(pState);
        if (nHit != -1)
        {
            if (ti.hwnd == NULL)
                ti.hwnd = m_hWnd;
            // Saved before TTF_NOTBUTTON is stripped, because the click test below needs that
            // flag.
            pState->m_nLastToolFlags = ti.uFlags;
            ti.uFlags &= ~TTF_NOTBUTTON; // the layer's own flag, unknown to the control
            if (ti.lpszText == NULL)
                ti.lpszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(hWndTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            ::SendMessageA(hWndTip, TTM_ACTIVATE, TRUE, 0);
            pState->m_hLastToolWnd = ti.hwnd;
            pState->m_nLastToolId = ti.uId;
        }
        pState->m_nLastToolHit = nHit;
        pState->m_hToolOwner = m_hWnd;
    }
    if (nHit == -1)
        return;
    // A click in a button hides its tip; other tools keep theirs.
    if (IsButtonDown(message) && !(pState->m_nLastToolFlags & TTF_NOTBUTTON))
    {
        ::SendMessageA(hWndTip, TTM_POP, 0, 0);
        return;
    }
    // The control receives a copy, so the caller's message stays as it was.
    MSG relayed = *pMsg;
    ::SendMessageA(hWndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}
