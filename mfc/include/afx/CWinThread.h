// CWinThread: a thread's message loop. Run pumps messages until WM_QUIT; every message first goes
// through PreTranslateMessage, which walks the windows' PreTranslateMessage from the message's
// window up its parents to the main window (CWnd::WalkPreTranslateTree; dialogs run
// IsDialogMessage there), and at idle time OnIdle deletes the thread's temporary objects.
//
// Nothing needs a CWinThread: without one, AfxPumpMessage and AfxPreTranslateMessage do the same
// for the calling thread with no main window.
#pragma once

#include <afx/CCmdTarget.h>

class CWnd;

class AFX_CORE_API CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)

  public:
    // Construction
    CWinThread();
    ~CWinThread() override;

    // Attributes
    CWnd* m_pMainWnd; // its destruction ends Run
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;

    operator HANDLE() const;

    // Overridables
    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Takes one message (waiting for it), pre-translates and dispatches it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount counts the calls since the last message; answers whether more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();

  private:
    POINT m_ptLastMove;
};

// The calling thread's CWinThread: its own, else the application (null without one).
AFX_CORE_API CWinThread* AFXAPI AfxGetThread();
// The main window of the calling thread's CWinThread; null without one.
AFX_CORE_API CWnd* AFXAPI AfxGetMainWnd();
// Pumps one message for the calling thread, through its CWinThread when it has one.
AFX_CORE_API BOOL AFXAPI AfxPumpMessage();
// Pre-translates a message as the calling thread's pump does.
AFX_CORE_API BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
