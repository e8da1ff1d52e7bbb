// CWnd: the window procedure, dispatch through the message map, commands and notifications,
// reflection to child controls, pre-translation and modal loops.
#include <windows.h>

#include <afxpriv.h>
#include <afxwin.h>

#include <cstring>
#include <string>

#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

namespace
{
// Picks the message result once a handler has thrown and its own result is lost. It gives -1 for
// WM_CREATE, 0 for the rest, and WM_PAINT also needs its update region emptied.
LRESULT ResultAfterException(HWND hWnd, UINT nMsg)
{
    switch (nMsg)
    {
    case WM_CREATE:
        return -1; // the creation fails
    case WM_PAINT:
        ::ValidateRect(hWnd, NULL); // or the window asks to be painted for ever
        return 0;
    default:
        return 0;
    }
}

// Runs the end of a window's life for an object whose map took WM_NCDESTROY without passing it on.
void FinishNcDestroy(CWnd* pWnd)
{
    AFX_WND_ACCESS::ReleaseAfterNcDestroy(pWnd);
    pWnd->PostNcDestroy();
}
} // namespace

// Looks the handle up in the permanent map only. A window with a live CWnd goes on to
// AfxCallWndProc; otherwise the message goes to the procedure saved as a window property, or to
// the system default when there is none.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
    {
        // No object any more, but someone else's procedure on top still calls the layer.
        const auto pfnSuper = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, afx_detail::kSuperProcProperty));
        // The property is removed on the window's last message, after its value was read above, so
        // the saved procedure still receives WM_NCDESTROY.
        if (nMsg == WM_NCDESTROY)
            ::RemovePropA(hWnd, afx_detail::kSuperProcProperty);
        if (pfnSuper != nullptr)
            return ::CallWindowProcA(pfnSuper, hWnd, nMsg, wParam, lParam);
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Runs one message for a live object: it records the message for Default and reflection, calls
// WindowProc, finishes the object's life after WM_NCDESTROY and puts the thread state back.
// Exceptions stop here because they must not unwind through the system code that called the window
// procedure.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Sends nest, so the outer message is kept by value. If a WM_SIZE handler sends WM_COMMAND,
    // the record holds WM_COMMAND during the inner call and WM_SIZE again afterwards, and Default
    // in the outer handler still forwards the right message.
    const MSG previous = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;
    // The depth is 1 for an outermost message and 2 for one sent from its handler. The local copy
    // ties the clean-up and the restore below to this level.
    const int nDepth = ++pState->m_nDispatchDepth;

    LRESULT lResult = 0;
    {
        AFX_WND_GUARD guard(pWnd);
        try
        {
            lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        }
        catch (CException* e)
        {
            e->Delete();
            lResult = ResultAfterException(hWnd, nMsg);
        }
        catch (...)
        {
            lResult = ResultAfterException(hWnd, nMsg);
        }
        // Reached when the window is gone but the object still holds its handle. IsAlive must be
        // tested first, since a handler may have deleted the object and m_hWnd could then not be
        // read.
        if (nMsg == WM_NCDESTROY && guard.IsAlive() && pWnd->m_hWnd == hWnd)
        {
            try
            {
                FinishNcDestroy(pWnd);
            }
            catch (CException* e)
            {
                e->Delete();
            }
            catch (...)
            {
            }
        }
    }

    // What this message's handlers asked FromHandle for is not needed any more.
    afx_detail::DeleteTemporaries(nDepth);
    pState->m_nDispatchDepth = nDepth - 1;
    pState->m_lastSentMsg = previous;
    return lResult;
}

/////////////////////////////////////////////////////////////////////////////
// Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // A handler can destroy the object and still report the message as not handled; the guard then
    // keeps DefWindowProc from running on a dead object, and the result stays 0.
    AFX_WND_GUARD guard(this);
    if (!OnWndMsg(message, wParam, lParam, &lResult) && guard.IsAlive())
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Returns TRUE when a handler took the message and FALSE when WindowProc should pass it to the
// default procedure. Commands and notifications take their own routes; everything else, including
// the messages ReflectChildNotify shifts by WM_REFLECT_BASE, is looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // OnNotify reads the header without checking it, so a null header or one with no sending
        // window is turned away here and goes to the default procedure.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else
    {
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message);
        if (pEntry == nullptr)
            return FALSE;
        AFX_MSGCALL call = {};
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        // The seven colour messages are consecutive, so a subtraction gives the kind:
        // WM_CTLCOLORSTATIC is 0x0138, less 0x0132 leaves 6, which is CTLCOLOR_STATIC.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            call.nID = message - WM_CTLCOLORMSGBOX; // the CTLCOLOR_ kind for OnCtlColor
        // The handler may delete this object; nothing below touches it.
        if (!pEntry->pfn(this, call))
            return FALSE;
        lResult = call.lResult;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// The end of the line for unhandled messages: the procedure the window had underneath this layer
// if one is recorded, else the system's. CallWindowProcA is needed because such a procedure value
// may be a handle and not a plain function address.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Forwards the message as AfxCallWndProc recorded it, so changes a handler made to its own copies
// of the parameters are not seen. It is meaningful only while a message is being dispatched.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Completes the recorded message with time and position, which AfxCallWndProc leaves out. The
// pointer refers to the thread's single record, which the next dispatched message overwrites.
const MSG* PASCAL CWnd::GetCurrentMessage()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_lastSentMsg.time = ::GetMessageTime();
    const DWORD pos = ::GetMessagePos();
    // The cast to short keeps the sign for monitors left of or above the primary one: a low word
    // of 0xFFF6 is -10, not 65526.
    pState->m_lastSentMsg.pt.x = short(LOWORD(pos));
    pState->m_lastSentMsg.pt.y = short(HIWORD(pos));
    return &pState->m_lastSentMsg;
}

// A zero lParam means no control sent the command. For a control, the control itself is asked
// first through reflection, and only then does the command go to this window's OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL)
    {
        // A menu item or an accelerator.
        if (nID == 0)
            return FALSE;
        nCode = CN_COMMAND;
    }
    else
    {
        // While UpdateData runs for this window, a control's notification counts as handled,
        // before reflection and before the window's own handlers.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control's reflected handler may destroy this window. TRUE is then returned so that
        // neither OnCmdMsg nor the default procedure is called on the dead object.
        AFX_WND_GUARD guard(this);
        if (ReflectLastMsg(hWndCtrl))
            return TRUE; // the control took its own notification
        if (!guard.IsAlive())
            return TRUE;
        // A control without an id has had its chance through reflection, but there is no id to
        // route the command by.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The id comes from the window itself, as for WM_COMMAND.
    const UINT nID = UINT(::GetDlgCtrlID(hWndCtrl));
    const UINT nCode = pNMHDR->code;
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    AFX_WND_GUARD guard(this);
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    if (!guard.IsAlive())
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Both values travel in one int, the notification code in the low word and WM_NOTIFY in the
    // high word. NM_CLICK, which is -2, becomes 0x004EFFFE; the high word tells it from a
    // WM_COMMAND code.
    return OnCmdMsg(nID, int(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
}

/////////////////////////////////////////////////////////////////////////////
// Reflection

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only a child with a permanent CWnd can handle its own notification; for other windows the
    // answer is FALSE and the parent goes on.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

// Takes the message from the thread's record and not from arguments, so it must be called while
// the parent is still dispatching the message to reflect.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers a message sent to the parent to the control it came from. Adding WM_REFLECT_BASE keeps it
// apart from the same message sent to the control directly. The base-class calls are qualified, so
// overrides of OnWndMsg and OnCmdMsg are bypassed.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The control is handling its own command, so its id does not matter and 0 is used. The
        // notification code is in the low word, and the shifted message in the high word.
        if (CCmdTarget::OnCmdMsg(0, int(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr))
        {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, int(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
        // The reflected colour message carries the CTLCOLOR_ kind in lParam.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, LPARAM(message - WM_CTLCOLORMSGBOX), pResult);
        return FALSE;
    }
}

/////////////////////////////////////////////////////////////////////////////
// Pre-translation

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tool tips only watch the message; FALSE lets it carry on to normal dispatch.
    if (m_nFlags & WF_TOOLTIPS)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// Offers the message to its target window and then to each parent until one takes it. The stop
// window gets its turn before the walk ends, and a null stop window means going all the way up.
// GetParent returns the owner for a popup, so the walk can pass from a popup to its owner.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Hands only keyboard and mouse messages to the dialog manager; others are reported as not taken
// and so are dispatched normally.
BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    const bool bKey = lpMsg->message >= WM_KEYFIRST && lpMsg->message <= WM_KEYLAST;
    const bool bMouse = lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST;
    if (!bKey && !bMouse)
        return FALSE;
    return IsDialogMessage(lpMsg);
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    return ::IsDialogMessageA(m_hWnd, lpMsg);
}

/////////////////////////////////////////////////////////////////////////////
// Modal loops

namespace
{
// Tells whether a message should start a new round of idle work. The system can send mouse moves
// although the pointer stayed put: a first move at (10, 20) counts and is remembered, a second at
// the same point does not.
bool IsIdleMessage(const MSG& msg, POINT& ptLastMove)
{
    // Messages that come on their own, without the user doing anything, do not end idle time.
    if (msg.message == WM_PAINT || msg.message == 0x0118 /* the system's caret timer */)
        return false;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
    {
        if (msg.pt.x == ptLastMove.x && msg.pt.y == ptLastMove.y)
            return false;
        ptLastMove = msg.pt;
    }
    return true;
}
} // namespace

// Pumps messages until EndModalLoop clears WF_CONTINUEMODAL, then returns the result stored there.
// It returns -1 if the object dies on the way or WM_QUIT arrives. While the queue is empty it does
// idle work; otherwise it pumps until the queue is empty again.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    AFX_WND_GUARD guard(this);
    bool bIdle = true;
    LONG lIdleCount = 0;
    POINT ptLastMove = {-1, -1};
    for (;;)
    {
        MSG peek;
        // Each lap sends WM_KICKIDLE with a rising count, 0, 1, 2 and so on, and a zero answer
        // ends the idle work. WM_ENTERIDLE goes to the parent only at count 0, so once per idle
        // period.
        while (bIdle && !::PeekMessageA(&peek, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // Sent messages run handlers that may delete this object, so the guard is asked before
            // any member is touched again.
            if (!guard.IsAlive())
                return -1;
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = false;
            if (!guard.IsAlive())
                return -1;
            if (!ContinueModal())
                goto ExitModal;
        }
        do
        {
            // The pump has taken WM_QUIT off the queue. It is posted again with the same exit code
            // so that the loop outside this one ends too.
            if (!AfxPumpMessage())
            {
                ::PostQuitMessage(int(pState->m_msgCur.wParam));
                return -1;
            }
            if (!guard.IsAlive())
                return -1;
            // A busy queue could hold back the idle branch that shows the window, so these two
            // messages show it at once.
            if (bShowIdle && (pState->m_msgCur.message == 0x0118 || pState->m_msgCur.message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!ContinueModal())
                goto ExitModal;
            if (IsIdleMessage(pState->m_msgCur, ptLastMove))
            {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, NULL, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// The result is stored before the flag is cleared, because the loop returns m_nModalResult as soon
// as ContinueModal says no. The window is not destroyed here.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        PostMessage(WM_NULL); // wakes the loop if it waits for a message
    }
}

/////////////////////////////////////////////////////////////////////////////
// Dialog data and initialisation resources

namespace
{
// Records are packed without padding and a text may have an odd length, so values can lie at
// unaligned addresses; memcpy reads them correctly.
WORD ReadWord(const BYTE* p)
{
    WORD w;
    std::memcpy(&w, p, sizeof(w));
    return w;
}

DWORD ReadDword(const BYTE* p)
{
    DWORD dw;
    std::memcpy(&dw, p, sizeof(dw));
    return dw;
}

// The initialisation records of a dialog: control id, message, data length, data; a zero id ends
// them. The messages carry 16-bit values from the resource format.
BOOL RunDlgInit(HWND hWnd, const BYTE* pData, size_t cbData)
{
    constexpr WORD kListBoxAddString16 = 0x0401;
    constexpr WORD kComboBoxAddString16 = 0x0403;
    constexpr WORD kComboBoxExAddString = 0x1234;
    size_t pos = 0;
    // pos never exceeds cbData, so subtracting cannot wrap, while adding to pos could when cbData
    // is SIZE_MAX. Data that ends without a zero id also counts as success.
    while (cbData - pos >= sizeof(WORD))
    {
        const WORD nIDC = ReadWord(pData + pos);
        if (nIDC == 0)
            return TRUE;
        // The header is id at 0, message at 2 and length at 4. With 5 bytes of text a record takes
        // 13 bytes, and the next one starts at offset 13.
        if (cbData - pos < 8)
            return FALSE;
        const WORD nMsg16 = ReadWord(pData + pos + 2);
        const DWORD cb = ReadDword(pData + pos + 4);
        pos += 8;
        if (cb > cbData - pos)
            return FALSE;
        // The text is used only up to the record's end, terminated or not.
        const auto* pText = reinterpret_cast<const char*>(pData + pos);
        const std::string text(pText, strnlen(pText, cb));
        pos += cb;
        if (nMsg16 == kComboBoxExAddString)
        {
            COMBOBOXEXITEMA item = {};
            item.mask = CBEIF_TEXT;
            // An index of -1 appends the item at the end.
            item.iItem = -1;
            item.pszText = const_cast<LPSTR>(text.c_str());
            if (::SendDlgItemMessageA(hWnd, nIDC, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) == -1)
                return FALSE;
            continue;
        }
        UINT nMsg = 0;
        if (nMsg16 == kListBoxAddString16)
            nMsg = LB_ADDSTRING;
        else if (nMsg16 == kComboBoxAddString16)
            nMsg = CB_ADDSTRING;
        else
            continue; // records for other kinds of control are not ours to run
        // LB_ERR and LB_ERRSPACE, like their combo box counterparts, are -1 and -2, so any
        // negative answer is a failure. Strings added before it stay in the control.
        if (::SendDlgItemMessageA(hWnd, nIDC, nMsg, 0, reinterpret_cast<LPARAM>(text.c_str())) < 0)
            return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hResource = ::FindResourceA(hInst, lpszResourceName, RT_DLGINIT);
    if (hResource == NULL)
        return TRUE; // the dialog has nothing to initialise
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return FALSE;
    return RunDlgInit(m_hWnd, static_cast<const BYTE*>(pData), ::SizeofResource(hInst, hResource));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    if (lpResource == nullptr)
        return TRUE;
    // Without a size the records end where their terminating zero id says.
    return RunDlgInit(m_hWnd, static_cast<const BYTE*>(lpResource), SIZE_MAX);
}

// Moves data between controls and members in the direction of the flag. A CUserException from
// DoDataExchange ends the exchange and gives FALSE; otherwise the result is TRUE.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications while data moves are the layer's own doing: the window's
    // handlers do not see them.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The former value is put back afterwards, so an exchange started inside another window's
    // exchange does not lift the outer lockout.
    HWND hOldLockout = pState->m_hLockoutNotifyWindow;
    pState->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try
    {
        DoDataExchange(&dx);
        bOK = TRUE;
    }
    catch (CUserException* e)
    {
        e->Delete();
    }
    pState->m_hLockoutNotifyWindow = hOldLockout;
    return bOK;
}

// With no override there is nothing to move, and UpdateData succeeds.
void CWnd::DoDataExchange(CDataExchange*) {}
