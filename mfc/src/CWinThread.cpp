#include <windows.h>

#include <afxpriv.h>
#include <afxwin.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace
{
// The pre-translation of a thread's pump, with the thread's main window or none.
BOOL PreTranslateFor(CWnd* pMainWnd, MSG* pMsg)
{
    if (pMsg->hwnd == NULL)
        return FALSE; // thread messages have no window to go to
    HWND hWndMain = afx_detail::SafeHwnd(pMainWnd);
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // A window outside the main window's tree (a modeless dialog) still gets the main window's
    // keys (accelerators); the walk has asked the main window already otherwise.
    if (pMainWnd == nullptr || !::IsWindow(pMsg->hwnd))
        return FALSE;
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
        if (hWnd == hWndMain)
            return FALSE;
    return pMainWnd->PreTranslateMessage(pMsg);
}

BOOL PumpFor(CWinThread* pThread)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A copy: handlers may run nested pumps that take further messages.
    MSG msg;
    if (!::GetMessageA(&msg, NULL, 0, 0))
    {
        pState->m_msgCur = msg;
        return FALSE;
    }
    pState->m_msgCur = msg;
    const BOOL bTaken = pThread != nullptr ? pThread->PreTranslateMessage(&msg) : PreTranslateFor(nullptr, &msg);
    if (msg.message != WM_KICKIDLE && !bTaken)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}
} // namespace

CWinThread::CWinThread()
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(NULL),
      m_nThreadID(0), m_ptLastMove{-1, -1}
{
}

CWinThread::~CWinThread()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pCurrentWinThread == this)
        pState->m_pCurrentWinThread = nullptr;
}

CWinThread::operator HANDLE() const
{
    return m_hThread;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return int(AfxGetThreadState()->m_msgCur.wParam);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    return PreTranslateFor(GetMainWnd(), pMsg);
}

BOOL CWinThread::PumpMessage()
{
    return PumpFor(this);
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_PAINT || pMsg->message == 0x0118 /* the system's caret timer */)
        return FALSE;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (pMsg->pt.x == m_ptLastMove.x && pMsg->pt.y == m_ptLastMove.y)
            return FALSE;
        m_ptLastMove = pMsg->pt;
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        return TRUE;
    // Only outside every message handler: a handler that runs this loop may hold temporaries.
    if (AfxGetThreadState()->m_nDispatchDepth == 0)
        AfxDeleteTempObjects();
    return FALSE;
}

int CWinThread::Run()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        MSG peek;
        while (bIdle && !::PeekMessageA(&peek, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&pState->m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, NULL, 0, 0, PM_NOREMOVE));
    }
}

CWinThread* AFXAPI AfxGetThread()
{
    if (CWinThread* pThread = AfxGetThreadState()->m_pCurrentWinThread)
        return pThread;
    return AfxGetApp();
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

BOOL AFXAPI AfxPumpMessage()
{
    return PumpFor(AfxGetThread());
}

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PreTranslateMessage(pMsg);
    return PreTranslateFor(nullptr, pMsg);
}
