// CWinApp: the application object. Constructing it registers it as the application
// (AfxGetApp) and as the constructing thread's CWinThread; a host may run without one.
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
};

AFX_CORE_API CWinApp* AFXAPI AfxGetApp();
// Stores the program's start-up arguments in the application and the module state.
AFX_CORE_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The body of a host's WinMain: AfxWinInit, InitApplication, InitInstance, then Run (or
// ExitInstance when InitInstance fails); answers the program's exit code.
AFX_CORE_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
