// CWinApp: the application object. Constructing it registers it as the application
// (AfxGetApp) and as the constructing thread's CWinThread; a host may run without one.
//
// Message boxes (AfxMessageBox) and the wait cursor (CCmdTarget::BeginWaitCursor, CWaitCursor) go
// through its DoMessageBox and DoWaitCursor, which a host may override; without an application
// the layer does the same itself, with a wait-cursor count per thread.
#pragma once

#include <afx/CWinThread.h>

class AFX_CORE_API CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)

  public:
    // Construction
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    // Attributes
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCTSTR m_pszAppName; // owned copy

    // Operations
    // Resources of that id or name along the module chain.
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

    // Overridables
    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Shows the box over the safe owner (CWnd::GetSafeOwner) with the application's name as its
    // caption; a box without an icon gets the one its buttons suggest. Answers the button pressed.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // nCode 1 shows the wait cursor (nested calls count), -1 ends one showing (the cursor from
    // before the outermost one comes back at the last), 0 shows it again while any is on.
    virtual void DoWaitCursor(int nCode);

    // Implementation
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore; // the cursor from before the outermost wait cursor
};

AFX_CORE_API CWinApp* AFXAPI AfxGetApp();
// A message box through the application's DoMessageBox (the layer's own without an application);
// answers the button pressed. The second form shows string nIDPrompt, found along the module chain.
AFX_CORE_API int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_CORE_API int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Stores the program's start-up arguments in the application and the module state.
AFX_CORE_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The body of a host's WinMain: AfxWinInit, InitApplication, InitInstance, then Run (or
// ExitInstance when InitInstance fails); answers the program's exit code.
AFX_CORE_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
