// CQN_Edit: value keys, mouse drags, the wheel, focus, typed characters, texts set on the window
// and the window's end. Every notification may destroy or delete the edit: a handler stops where a
// notifier answers false, and asks a LifeWatch after a message the window system carries to the host.
#include <windows.h>

#include <afxwin.h>

#include "QN_Edit.h"

#include <cstring>

#include "QNValueTable.h"
#include "detail/QNNumberFormat.h"

using namespace qngui::input::detail;

/////////////////////////////////////////////////////////////////////////////
// Value keys

BOOL CQN_Edit::PreTranslateMessage(MSG* pMsg)
{
    const bool hooked = (m_dwFlags & (QNE_FLOAT_EDIT | QNE_STANDARD_EDIT | QNE_NOTIFY_ENTER)) != 0;
    if (hooked && pMsg->hwnd == m_hWnd)
    {
        if (pMsg->message == WM_KEYDOWN)
        {
            m_lLastAction = QNE_ACTION_KEY;
            const LifeWatch watch(*this);
            if (PreTranslateKeyDown(pMsg))
            {
                // A temporary field ends on Return also when the hook ate the key, as its WM_CHAR
                // path would have ended it.
                if (watch.GoesOn() && pMsg->wParam == VK_RETURN && (m_dwFlags & QNE_FLG_TEMPEDIT) != 0)
                    DestroyWindow();
                return TRUE;
            }
            if (!watch.GoesOn())
                return TRUE;
        }
        else if (pMsg->message == WM_CHAR)
        {
            if (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_TAB)
                m_lLastAction = QNE_ACTION_KEY;
            if (IsNumeric() && pMsg->wParam == ',')
                pMsg->wParam = '.';
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CQN_Edit::PreTranslateKeyDown(MSG* pMsg)
{
    m_strKeyText = ReadParsedText();
    return HandleValueKey(static_cast<UINT>(pMsg->wParam));
}

BOOL CQN_Edit::HandleValueKey(UINT key)
{
    const bool numeric = IsNumeric();
    const LifeWatch watch(*this);
    // Shows a new text and notifies; the key is eaten.
    auto stepTo = [&](const CString& text, long action) {
        m_lLastAction = action;
        SetWindowTextA(text);
        if (watch.GoesOn())
            static_cast<void>(SendChangeNotify()); // the key's end
        return TRUE;
    };
    switch (key)
    {
    case VK_RETURN:
        return (m_dwHandledKeys & QNE_KEY_RETURN) ? HandleEnterOrEscape(false) : FALSE;
    case VK_ESCAPE:
        return (m_dwHandledKeys & QNE_KEY_ESCAPE) ? HandleEnterOrEscape(true) : FALSE;
    case VK_PRIOR:
    case VK_NEXT: {
        const DWORD bit = key == VK_PRIOR ? QNE_KEY_PAGEUP : QNE_KEY_PAGEDOWN;
        if ((m_dwHandledKeys & bit) == 0)
            return FALSE;
        if (!numeric)
        {
            m_lLastAction = QNE_ACTION_PAGE;
            static_cast<void>(SendChangeNotify()); // the key's end
            return TRUE;
        }
        return stepTo(key == VK_PRIOR ? Increase(m_strKeyText, 0x10) : Decrease(m_strKeyText, 0x10), QNE_ACTION_PAGE);
    }
    case VK_UP:
    case VK_DOWN: {
        const DWORD bit = key == VK_UP ? QNE_KEY_UP : QNE_KEY_DOWN;
        if ((m_dwHandledKeys & bit) == 0)
            return FALSE;
        const bool silent = (m_dwFlags & QNE_NO_NOTIFY_UP_DOWN) != 0;
        if (numeric)
        {
            SetWindowTextA(key == VK_UP ? Increase(m_strKeyText, 0x8) : Decrease(m_strKeyText, 0x8));
            if (!watch.GoesOn())
                return TRUE;
        }
        // Without notification the key also reaches the edit, which moves the caret.
        if (silent)
            return FALSE;
        m_lLastAction = key == VK_UP ? QNE_ACTION_UP : QNE_ACTION_DOWN;
        static_cast<void>(SendChangeNotify()); // the key's end
        return TRUE;
    }
    case VK_HOME:
    case VK_END: {
        const bool home = key == VK_HOME;
        const float limit = home ? m_fMaximum : m_fMinimum;
        if ((m_dwHandledKeys & (home ? QNE_KEY_HOME : QNE_KEY_END)) == 0 || !numeric || !IsKeyCtrlDown() ||
            !HasLimit(limit))
            return FALSE;
        return stepTo(FormatValue(limit), QNE_ACTION_PAGE);
    }
    default:
        return FALSE;
    }
}

BOOL CQN_Edit::HandleEnterOrEscape(bool escape)
{
    const LifeWatch watch(*this);
    if (IsNumeric())
    {
        SynchronizeEditValue();
        if (!watch.GoesOn())
            return TRUE;
    }
    m_dwFlags |= escape ? QNE_ESCAPE_PRESSED : QNE_ENTER_PRESSED;
    m_lLastAction = escape ? QNE_ACTION_ESCAPE : QNE_ACTION_RETURN;
    if ((m_dwFlags & QNE_NOTIFY_ENTER) == 0)
        return FALSE;
    KillNotifyTimer();
    if ((m_dwFlags & QNE_LOSE_FOCUS_ON_ENTER) != 0)
    {
        if (const HWND parent = ::GetParent(m_hWnd))
            ::SetFocus(parent);
        if (!watch.GoesOn())
            return TRUE;
    }
    // At once: a pending delayed notification was dropped above, this one replaces it.
    static_cast<void>(DoNotify()); // the key's end
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Mouse

void CQN_Edit::OnLButtonDown(UINT nFlags, CPoint point)
{
    const LifeWatch watch(*this);
    CEdit::OnLButtonDown(nFlags, point);
    if (!watch.GoesOn() || (GetStyle() & ES_READONLY) != 0)
        return;
    if ((m_dwExtendedFlags & QNE_XFLG_SELECTALLONFOCUS) == 0 && ::GetCapture() != m_hWnd)
        SetCapture();
    m_dwRuntime |= QNE_RUNTIME_MOUSE_SELECT;
    m_ptPress = point;
    m_ptLast = point;
    m_bPressed = true;
    m_dwFocused = 1;
    m_strPressText = ReadParsedText();
    if (IsNumeric() && m_strPressText == m_strValueText)
        m_strPressText = FormatNumber("%f", m_dCurrentValue);
    UpdateDragCursor();
}

void CQN_Edit::OnMouseMove(UINT nFlags, CPoint point)
{
    const bool selecting = (m_dwRuntime & QNE_RUNTIME_MOUSE_SELECT) != 0;
    bool stepped = false;
    if (m_bPressed && m_dwFocused != 0)
    {
        m_ptLast = point;
        if (IsNumeric())
        {
            const CString text = MouseMove(m_strPressText, point);
            if (text != ReadParsedText())
            {
                m_lLastAction = QNE_ACTION_DRAG;
                m_dwRuntime &= ~QNE_RUNTIME_MOUSE_SELECT;
                const LifeWatch watch(*this);
                SetWindowTextA(text);
                if (!watch.GoesOn())
                    return;
                stepped = true;
            }
        }
    }
    // Text selection stops at the first value step.
    if (!(m_bPressed && m_dwFocused != 0 && IsNumeric() && !selecting))
    {
        const LifeWatch watch(*this);
        CEdit::OnMouseMove(nFlags, point);
        if (!watch.GoesOn())
            return;
    }
    if (m_bLikeStatic && m_hWnd)
    {
        if (::GetCapture() != m_hWnd)
        {
            m_dwRuntime |= QNE_RUNTIME_MOUSE_ON_EDIT;
            SetCapture();
            RefreshBorder();
        }
        else if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        {
            CRect client;
            GetClientRect(&client);
            if (!client.PtInRect(point))
            {
                m_dwRuntime &= ~QNE_RUNTIME_MOUSE_ON_EDIT;
                RefreshBorder();
                ReleaseCapture();
            }
        }
    }
    if (stepped)
        static_cast<void>(SendChangeNotify());
}

void CQN_Edit::OnLButtonUp(UINT nFlags, CPoint point)
{
    const LifeWatch watch(*this);
    CEdit::OnLButtonUp(nFlags, point);
    if (!watch.GoesOn())
        return;
    m_lLastAction = QNE_ACTION_NONE;
    if (m_bPressed)
    {
        const bool keepHover = m_bLikeStatic && (m_dwRuntime & QNE_RUNTIME_MOUSE_ON_EDIT) != 0;
        if ((m_dwExtendedFlags & QNE_XFLG_SELECTALLONFOCUS) == 0 && !keepHover && ::GetCapture() == m_hWnd)
            ReleaseCapture();
        m_bPressed = false;
        if (IsNumeric())
            UpdateDragCursor();
    }
    // The release of the capture reaches the window's handlers.
    if ((m_dwFlags & QNE_NOTIFY_LBUTTONUP) != 0 && watch.GoesOn())
    {
        m_lLastAction = QNE_ACTION_LBUTTONUP;
        static_cast<void>(SendChangeNotify());
    }
}

BOOL CQN_Edit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!IsNumeric() || !m_bPressed)
        return CEdit::OnSetCursor(pWnd, nHitTest, message);
    UpdateDragCursor();
    return TRUE;
}

void CQN_Edit::UpdateDragCursor()
{
    if (!IsNumeric() || !m_bPressed)
        return;
    short id = m_nCursorIds[0];
    if (IsKeyCtrlDown())
        id = m_nCursorIds[1];
    else if (IsKeyShiftDown())
        id = m_nCursorIds[2];
    if (id == -1)
        return;
    // The cursors belong to the host: look in the module chain for the one that holds the group.
    const LPCTSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
    if (const HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
        if (const HCURSOR cursor = ::LoadCursorA(module, name))
            ::SetCursor(cursor);
}

void CQN_Edit::OnCaptureChanged(CWnd* pWnd)
{
    CEdit::OnCaptureChanged(pWnd);
    if (m_bLikeStatic && m_hWnd && (!pWnd || pWnd->GetSafeHwnd() != m_hWnd))
    {
        m_dwRuntime &= ~QNE_RUNTIME_MOUSE_ON_EDIT;
        Invalidate(FALSE);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Wheel

CQNGoesOn CQN_Edit::RunValueStep(short delta)
{
    CString text = ReadParsedText();
    if (delta > 0)
        text = Increase(text, 0x8);
    else if (delta < 0)
        text = Decrease(text, 0x8);
    m_lLastAction = QNE_ACTION_WHEEL;
    const LifeWatch watch(*this);
    SetWindowTextA(text);
    return watch.GoesOn() && SendChangeNotify();
}

BOOL CQN_Edit::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!IsNumeric())
        return CEdit::OnMouseWheel(nFlags, zDelta, pt);
    static_cast<void>(RunValueStep(zDelta)); // the wheel's end
    return TRUE;
}

LRESULT CQN_Edit::OnWheelDelta(WPARAM wParam, LPARAM /*lParam*/)
{
    if (!IsNumeric())
        return 0;
    // A focused field gets the real wheel message as well.
    if (m_dwFocused != 0)
        return 1;
    const LifeWatch watch(*this);
    SetFocus();
    if (!watch.GoesOn())
        return 1;
    if (RunValueStep(static_cast<short>(LOWORD(wParam))))
        static_cast<void>(SendChangeNotify());
    return 1;
}

/////////////////////////////////////////////////////////////////////////////
// Focus

void CQN_Edit::OnSetFocus(CWnd* pOldWnd)
{
    const LifeWatch watch(*this);
    CEdit::OnSetFocus(pOldWnd);
    if (!watch.GoesOn())
        return;
    CQN_Sender sender = MakeSender();
    if (!NotifySetFocus(&sender))
        return;
    m_dwFocused = 1;
    m_dwRuntime |= QNE_RUNTIME_MOUSE_ON_EDIT;
    if (m_bLikeStatic)
        RefreshBorder();
    if (IsNumeric())
    {
        SynchronizeEditValue();
        if (!watch.GoesOn())
            return;
        SetSel(0, -1);
        // Also when nothing changed: hosts take the focus as the start of an edit.
        if (!SendSetTextNotify() || !SendChangeNotify())
            return;
    }
    if ((m_dwExtendedFlags & QNE_XFLG_SELECTALLONFOCUS) != 0)
        SetSel(0, -1);
}

void CQN_Edit::OnKillFocus(CWnd* pNewWnd)
{
    const LifeWatch watch(*this);
    m_dwFocused = 0;
    m_dwRuntime &= ~QNE_RUNTIME_MOUSE_ON_EDIT;
    if (m_bLikeStatic)
        RefreshBorder();
    if (IsNumeric())
    {
        SynchronizeEditValue();
        if (!watch.GoesOn())
            return;
        SetSel(0, 0);
    }
    if ((m_dwFlags & QNE_FLG_TEMPEDIT) != 0)
    {
        CEdit::OnKillFocus(pNewWnd);
        if (watch.GoesOn())
            DestroyWindow();
        return;
    }
    if (IsNumeric() && (!SendSetTextNotify() || !SendChangeNotify()))
        return;
    CQN_Sender sender = MakeSender();
    if (NotifyKillFocus(&sender))
        CEdit::OnKillFocus(pNewWnd);
}

/////////////////////////////////////////////////////////////////////////////
// Characters, texts, timer, enabling and the end of the window

void CQN_Edit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((m_dwFlags & QNE_FLG_TEMPEDIT) != 0 && (nChar == '\r' || nChar == '\n'))
    {
        DestroyWindow();
        return;
    }
    if ((m_dwExtendedFlags & QNE_XFLG_FIXSMEAREDCHARS) != 0)
        Invalidate(TRUE);
    const LifeWatch watch(*this);
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    // The platform widens its scroll range after EN_UPDATE; without this the bars lag a character.
    if (watch.GoesOn() && (m_pScrollBarH || m_pScrollBarV))
        static_cast<void>(UpdateScrollBars(3)); // the end of the handler
}

LRESULT CQN_Edit::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    CString formatted;
    // Parsed where it lies; a text too long for the reformatting is passed on as it is.
    if (IsNumeric() && (m_dwExtendedFlags & QNE_XFLG_FORMATSETTEXT) != 0 && text && std::strlen(text) < 512)
    {
        float number = 0.0f;
        if (ReadFloat(text, number))
        {
            formatted = FormatValue(number);
            text = formatted;
        }
    }
    const LifeWatch watch(*this);
    const LRESULT result = DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(text));
    if (!watch.GoesOn() || (IsNumeric() && !SendSetTextNotify()))
        return result;
    static_cast<void>(UpdateScrollBars(3)); // the end of the handler
    return result;
}

void CQN_Edit::OnTimer(UINT_PTR nIDEvent)
{
    // Only the edit's own timer: the platform edit runs timers of its own while selecting.
    if (nIDEvent != TimerIdNotify)
    {
        CEdit::OnTimer(nIDEvent);
        return;
    }
    KillTimer(nIDEvent);
    m_nNotifyTimer = 0;
    static_cast<void>(DoNotify());
}

void CQN_Edit::OnEnable(BOOL bEnable)
{
    const LifeWatch watch(*this);
    CEdit::OnEnable(bEnable);
    if (!watch.GoesOn())
        return;
    CQN_Sender sender = MakeSender();
    static_cast<void>(NotifyEnable(&sender, bEnable));
}

void CQN_Edit::OnDestroy()
{
    KillNotifyTimer();
    m_bPressed = false;
    m_dwFocused = 0;
    const LifeWatch watch(*this);
    CEdit::OnDestroy();
    if (!watch.GoesOn())
        return;
    CQN_Sender sender = MakeSender();
    if (NotifyDestroy(&sender))
        ReleaseGDIResources();
}
