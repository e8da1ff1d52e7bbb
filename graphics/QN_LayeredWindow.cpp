#include <windows.h>

#include <afxwin.h>

#include "QN_LayeredWindow.h"

#include "QnGetProcAs.h"

namespace
{
// User32 as the layered windows hold it: loaded by the first, released with the last.
HMODULE g_hUser32 = nullptr;
LONG g_nUser32Holders = 0;

// Keeps the window just above its owner while moving or sizing it. The system finds that slot among
// every top-level window of the desktop, other programs' included, and fails the whole call when one
// of those goes away meanwhile; the new position or size must not be lost with the slot.
void PlaceAboveOwner(CWnd& window, const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!window.SetWindowPos(insertAfter, x, y, cx, cy, flags))
        window.SetWindowPos(nullptr, x, y, cx, cy, flags | SWP_NOZORDER);
}
} // namespace

BEGIN_MESSAGE_MAP(CQN_LayeredWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CQN_LayeredWindow::CQN_LayeredWindow(CWnd* insertAfter)
    : LayeringSupported(&m_pSelf, &CQN_LayeredWindow::IsLayeringSupported),
      Position(&m_pSelf, &CQN_LayeredWindow::GetPosition, &CQN_LayeredWindow::SetPosition),
      Size(&m_pSelf, &CQN_LayeredWindow::GetSize, &CQN_LayeredWindow::SetSize),
      Alpha(&m_pSelf, &CQN_LayeredWindow::GetAlpha, &CQN_LayeredWindow::SetAlpha),
      ColorKey(&m_pSelf, &CQN_LayeredWindow::GetColorKey, &CQN_LayeredWindow::SetColorKey), m_pInsertAfter(insertAfter)
{
    m_pSelf = this;
    LPCTSTR className =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadIcon(nullptr, IDI_APPLICATION));
    const HWND owner = insertAfter ? insertAfter->GetSafeHwnd() : nullptr;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, className, "QNLayeredWindow", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1,
                  owner, nullptr))
        return;
    if (!g_hUser32)
    {
        g_hUser32 = LoadLibraryA("User32.DLL");
        if (!g_hUser32)
            return;
    }
    ++g_nUser32Holders;
    m_bHoldsUser32 = true;
    m_pfnSetLayeredWindowAttributes =
        QnOSAL::GetProcAs<PFNSETLAYEREDWINDOWATTRIBUTES>(g_hUser32, "SetLayeredWindowAttributes");
    m_pfnUpdateLayeredWindow = QnOSAL::GetProcAs<PFNUPDATELAYEREDWINDOW>(g_hUser32, "UpdateLayeredWindow");
    m_bLayeringSupported = m_pfnSetLayeredWindowAttributes != nullptr;
}

CQN_LayeredWindow::~CQN_LayeredWindow()
{
    // The window goes first: nothing may call the entry points once User32 may be released.
    DestroyWindow();
    if (m_bHoldsUser32 && --g_nUser32Holders == 0 && g_hUser32)
    {
        FreeLibrary(g_hUser32);
        g_hUser32 = nullptr;
    }
}

bool CQN_LayeredWindow::IsUser32Loaded()
{
    return g_hUser32 != nullptr;
}

void CQN_LayeredWindow::SetPosition(const CQNPoint<int>& position)
{
    m_ptPosition = position;
    if (GetSafeHwnd())
        PlaceAboveOwner(*this, m_pInsertAfter, position.x, position.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

CQNPoint<int> CQN_LayeredWindow::GetPosition()
{
    if (GetSafeHwnd())
    {
        CRect r;
        GetWindowRect(&r);
        return CQNPoint<int>(r.left, r.top);
    }
    return m_ptPosition;
}

void CQN_LayeredWindow::SetSize(const CQNSize<int>& size)
{
    m_szSize = size;
    if (GetSafeHwnd())
        PlaceAboveOwner(*this, m_pInsertAfter, 0, 0, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOMOVE);
}

CQNSize<int> CQN_LayeredWindow::GetSize()
{
    if (GetSafeHwnd())
    {
        CRect r;
        GetWindowRect(&r);
        return CQNSize<int>(r.Width(), r.Height());
    }
    return m_szSize;
}

void CQN_LayeredWindow::SetAlpha(short) {}

short CQN_LayeredWindow::GetAlpha()
{
    return 255;
}

void CQN_LayeredWindow::SetColorKey(unsigned long) {}

unsigned long CQN_LayeredWindow::GetColorKey()
{
    return 0;
}

void CQN_LayeredWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The paint ends here either way; a listener that destroyed the window ended the walk.
    if (!WalkListeners([&](IQN_LayeredWindowListener* listener) {
            listener->qnlwOnPaint(&dc, &client);
            return true;
        }))
        return;
}

BOOL CQN_LayeredWindow::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
