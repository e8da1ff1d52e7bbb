/*
 * Holds the application object and drives the program from start to exit. Constructing a CWinApp
 * registers it in the module and thread state, so one must exist before AfxWinMain runs; that
 * function then goes through AfxWinInit, InitApplication, InitInstance and Run in this order.
 * Message boxes pass through the application's DoMessageBox when there is one, and otherwise reach
 * the same ShowMessageBox directly.
 */
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>
#include <cstring>

#include "detail/AfxWaitCursor.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(lpszAppName != nullptr ? _strdup(lpszAppName) : nullptr), m_nWaitCursorCount(0),
      m_hcurWaitCursorRestore(NULL)
{
    AfxGetModuleState()->m_pCurrentWinApp = this;
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_pCurrentWinThread = this;
    // A pseudo handle: it denotes whichever thread uses it and needs no CloseHandle.
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    // Another application object may have registered since; its entry must stay.
    if (pModuleState->m_pCurrentWinApp == this)
        pModuleState->m_pCurrentWinApp = nullptr;
    // Pairs with the constructor's _strdup, so a replacement name must come from malloc too. A
    // null name is fine for free.
    std::free(const_cast<LPTSTR>(m_pszAppName));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursorA(NULL, lpszCursorName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIconA(NULL, lpszIconName);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

namespace
{
// The caption of message boxes: the application's name, else the executable's file name without
// its extension.
CString MessageBoxCaption()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszAppName != nullptr && pApp->m_pszAppName[0] != '\0')
        return pApp->m_pszAppName;
    LPCTSTR lpszModuleName = AfxGetModuleState()->m_lpszCurrentAppName;
    if (lpszModuleName != nullptr && lpszModuleName[0] != '\0')
        return lpszModuleName;
    CString path;
    DWORD nSize = MAX_PATH;
    for (;;)
    {
        // A result above nSize means the path was cut off. With nSize 260 the call may fill 261
        // characters including the terminator: a path of 260 returns 260 and fits, a longer one
        // returns 261 and the size doubles to 520. Failure returns 0 and ends the loop with an
        // empty path.
        const DWORD nLength = ::GetModuleFileNameA(NULL, path.GetBuffer(int(nSize)), nSize + 1);
        if (nLength <= nSize)
        {
            path.ReleaseBuffer(int(nLength));
            break;
        }
        path.ReleaseBuffer(0);
        nSize *= 2;
    }
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and keeps the whole string.
    CString name = path.Mid(path.ReverseFind('\\') + 1);
    const int nDot = name.ReverseFind('.');
    // Cuts at the last dot: "edit.v2.exe" becomes "edit.v2". A name whose last dot is its first
    // character stays whole.
    return nDot > 0 ? name.Left(nDot) : name;
}

int ShowMessageBox(LPCTSTR lpszPrompt, UINT nType)
{
    HWND hWndOwner = afx_detail::SafeHwnd(CWnd::GetSafeOwner());
    // Over the dialog the owner runs, if it runs one.
    if (hWndOwner != NULL)
    {
        HWND hWndPopup = ::GetLastActivePopup(hWndOwner);
        if (hWndPopup != NULL && ::IsWindowEnabled(hWndPopup))
            hWndOwner = hWndPopup;
    }
    // An icon chosen by the caller is kept. Otherwise plain MB_OK gains the exclamation mark, and
    // types such as MB_RETRYCANCEL stay without an icon.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    const CString caption = MessageBoxCaption();
    return ::MessageBoxA(hWndOwner, lpszPrompt, caption, nType);
}
} // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    return ShowMessageBox(lpszPrompt, nType);
}

void CWinApp::DoWaitCursor(int nCode)
{
    afx_detail::StepWaitCursor(m_nWaitCursorCount, m_hcurWaitCursorRestore, nCode);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ShowMessageBox(lpszText, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    // -1 stands for "no help ID given"; the prompt's own ID then serves as one.
    if (nIDHelp == UINT(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

CWinApp* AFXAPI AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AFX_MODULE_STATE* pModuleState = AfxGetModuleState();
    pModuleState->m_hCurrentInstanceHandle = hInstance;
    // A resource handle set earlier, for example to a resource library, is kept.
    if (pModuleState->m_hCurrentResourceHandle == NULL)
        pModuleState->m_hCurrentResourceHandle = hInstance;
    if (CWinApp* pApp = AfxGetApp())
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    // The tests stop at the first failure, and -1 is returned without calling ExitInstance.
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication())
        return -1;
    // A FALSE result skips the message loop, but a main window created so far is destroyed and
    // ExitInstance still supplies the exit code.
    if (!pApp->InitInstance())
    {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
