// CWnd: creation, the creation hook, subclassing, attaching and the handle map.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

using afx_detail::kWindowHandle;

const char afx_detail::kSuperProcProperty[] = "QnAfxSuperProc";

const CWnd CWnd::wndTop(HWND_TOP, 0);
const CWnd CWnd::wndBottom(HWND_BOTTOM, 0);
const CWnd CWnd::wndTopMost(HWND_TOPMOST, 0);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST, 0);

namespace
{
void ReleaseTempWnd(CObject* pObject)
{
    auto* pWnd = static_cast<CWnd*>(pObject);
    pWnd->m_hWnd = NULL;
    delete pWnd;
}

// Windows that the system makes on its own while a creation runs (the input-method window of a
// thread's first top-level window) must not take the object meant for the caller's window.
bool IsWindowForInit(HWND hWnd, LPCTSTR lpszClass)
{
    char szClass[256] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpiA(szClass, "IME") == 0 || lstrcmpiA(szClass, "MSCTFIME UI") == 0)
        return false;
    if (lpszClass == nullptr || IS_INTRESOURCE(lpszClass))
        return true;
    return lstrcmpiA(szClass, lpszClass) == 0;
}
} // namespace

// The creation hook: tells the creation batches of the window about to be created and attaches the
// object waiting in the thread state to it, before the window gets WM_NCCREATE.
LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HHOOK hHook = pState->m_hHookOldCbtFilter;
    if (nCode == HCBT_CREATEWND)
        for (AFX_CREATE_BATCH* pBatch = pState->m_pCreateBatch; pBatch; pBatch = pBatch->m_pOuter)
            if (pBatch->m_pfnCreated)
                pBatch->m_pfnCreated(pBatch->m_pContext, reinterpret_cast<HWND>(wParam),
                                     *reinterpret_cast<LPCBT_CREATEWND>(lParam)->lpcs);
    if (nCode == HCBT_CREATEWND && pState->m_pWndInit != nullptr)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        LPCREATESTRUCT lpcs = reinterpret_cast<LPCBT_CREATEWND>(lParam)->lpcs;
        if (IsWindowForInit(hWnd, pState->m_lpszInitClass))
        {
            CWnd* pWnd = pState->m_pWndInit;
            pState->m_pWndInit = nullptr;
            BOOL bAttached = FALSE;
            // No exception may cross the system's hook call.
            try
            {
                bAttached = AFX_WND_ACCESS::AttachCreated(pWnd, hWnd, lpcs);
            }
            catch (CException* e)
            {
                e->Delete();
            }
            catch (...)
            {
            }
            if (!bAttached)
            {
                // The window never shows up for the object; refuse it, and the creation fails.
                if (pWnd->m_hWnd == hWnd)
                    pWnd->Detach();
                return 1;
            }
            pState->m_hWndCreating = hWnd;
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

namespace
{
// One more user of the thread's creation hook; the first installs it.
void UseCreationHook(AFX_THREAD_STATE* pState)
{
    if (pState->m_nHookUses++ == 0)
        pState->m_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
}

// One user fewer; the last removes it.
void ReleaseCreationHook(AFX_THREAD_STATE* pState)
{
    if (--pState->m_nHookUses == 0 && pState->m_hHookOldCbtFilter != NULL)
    {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = NULL;
    }
}
} // namespace

void afx_detail::HookWindowCreate(CWnd* pWnd, LPCTSTR lpszClass)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_pWndInit = pWnd;
    pState->m_lpszInitClass = lpszClass;
    UseCreationHook(pState);
}

BOOL afx_detail::UnhookWindowCreate()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const BOOL bAttached = pState->m_pWndInit == nullptr;
    pState->m_pWndInit = nullptr;
    pState->m_lpszInitClass = nullptr;
    ReleaseCreationHook(pState);
    return bAttached;
}

AFX_CREATE_BATCH::AFX_CREATE_BATCH(PFNCREATED pfnCreated, void* pContext)
    : m_pfnCreated(pfnCreated), m_pContext(pContext), m_pOuter(nullptr)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    m_pOuter = pState->m_pCreateBatch;
    pState->m_pCreateBatch = this;
    UseCreationHook(pState);
}

AFX_CREATE_BATCH::~AFX_CREATE_BATCH()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Batches usually end in the reverse order; one that does not is taken out where it is.
    for (AFX_CREATE_BATCH** ppLink = &pState->m_pCreateBatch; *ppLink; ppLink = &(*ppLink)->m_pOuter)
        if (*ppLink == this)
        {
            *ppLink = m_pOuter;
            break;
        }
    ReleaseCreationHook(pState);
}

/////////////////////////////////////////////////////////////////////////////
// Construction

CWnd::CWnd() : m_hWnd(NULL), m_nFlags(0), m_pfnSuper(NULL), m_hWndOwner(NULL), m_nModalResult(0), m_pLife(nullptr) {}

CWnd::CWnd(HWND hWnd, int)
    : m_hWnd(hWnd), m_nFlags(0), m_pfnSuper(NULL), m_hWndOwner(NULL), m_nModalResult(0), m_pLife(nullptr)
{
}

CWnd::~CWnd()
{
    if (m_hWnd != NULL && afx_detail::LookupPermanent(kWindowHandle, m_hWnd) == this)
    {
        // A window still owned dies with its object. Its last messages reach this object as a
        // plain CWnd, so the derived handlers and PostNcDestroy no longer run.
        CWnd::DestroyWindow();
        if (m_hWnd != NULL)
            Detach(); // the window belongs to another thread and could not be destroyed
    }
    AFX_WND_GUARD::MarkAllDead(this);
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == NULL)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    if (CObject* pTemp = afx_detail::LookupTemporary(kWindowHandle, hWnd))
        return static_cast<CWnd*>(pTemp);
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = hWnd;
    afx_detail::AddTemporary(kWindowHandle, hWnd, pWnd, ReleaseTempWnd);
    return pWnd;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return static_cast<CWnd*>(afx_detail::LookupPermanent(kWindowHandle, hWnd));
}

void PASCAL CWnd::DeleteTempMap()
{
    afx_detail::DeleteTemporaries(AfxGetThreadState()->m_nDispatchDepth, kWindowHandle);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    if (!afx_detail::SetPermanent(kWindowHandle, hWndNew, this))
        return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd == NULL)
        return NULL;
    if (m_pfnSuper != NULL && ::IsWindow(hWnd))
    {
        const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
        if (current == &AfxWndProc)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            // Someone subclassed on top of the layer and will still call it: the layer's
            // procedure finds the previous procedure here once the object is gone.
            ::SetPropA(hWnd, afx_detail::kSuperProcProperty, reinterpret_cast<HANDLE>(m_pfnSuper));
    }
    m_pfnSuper = NULL;
    afx_detail::RemovePermanent(kWindowHandle, hWnd, this);
    m_hWnd = NULL;
    return hWnd;
}

void CWnd::RouteThroughLayer()
{
    const auto previous =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
    else
        m_pfnSuper = reinterpret_cast<WNDPROC>(::GetPropA(m_hWnd, afx_detail::kSuperProcProperty));
}

BOOL CWnd::AttachCreated(HWND hWnd, LPCREATESTRUCT lpcs)
{
    if (!Attach(hWnd))
        return FALSE;
    const DWORD dwStyle = GetStyle();
    const DWORD dwExStyle = GetExStyle();
    PreSubclassWindow();
    // What PreSubclassWindow changed also goes into the creation record, which the system reads
    // for the rest of the creation.
    const DWORD dwNewStyle = GetStyle();
    const DWORD dwNewExStyle = GetExStyle();
    lpcs->style = LONG((DWORD(lpcs->style) & ~(dwStyle & ~dwNewStyle)) | (dwNewStyle & ~dwStyle));
    lpcs->dwExStyle = (lpcs->dwExStyle & ~(dwExStyle & ~dwNewExStyle)) | (dwNewExStyle & ~dwExStyle);
    RouteThroughLayer();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    static_cast<LPVOID>(pContext));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, afx_detail::SafeHwnd(pParentWnd), reinterpret_cast<HMENU>(UINT_PTR(nID)),
                    lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != NULL)
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    AFX_WND_GUARD guard(this);
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    const HWND hWndOuter = pState->m_hWndCreating;
    afx_detail::HookWindowCreate(this, cs.lpszClass);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    pState->m_hWndCreating = hWndOuter;
    const BOOL bAttached = afx_detail::UnhookWindowCreate();
    if (!guard.IsAlive())
        return FALSE; // the creation failed and the object deleted itself in PostNcDestroy
    if (hWnd == NULL)
    {
        // A creation that failed before the window could reach the object ends for the object as
        // a destruction would; so does one whose window the platform took away again without a
        // WM_NCDESTROY through the layer (a window without WS_CHILD given a control id as its
        // menu), which would otherwise leave the object holding a handle that is gone.
        if (!bAttached)
            PostNcDestroy();
        else if (m_hWnd != NULL && !::IsWindow(m_hWnd))
        {
            ReleaseAfterNcDestroy();
            PostNcDestroy();
        }
        return FALSE;
    }
    if (m_hWnd != hWnd && !SubclassWindow(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxGetDefaultWndClass();
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (hWnd == NULL)
        return FALSE;
    const bool bPermanent = FromHandlePermanent(hWnd) == this;
    AFX_WND_GUARD guard(this);
    const BOOL bResult = ::DestroyWindow(hWnd);
    if (!guard.IsAlive())
        return bResult;
    // A window that was only attached never sends its WM_NCDESTROY through the layer.
    if (bResult && bPermanent && m_hWnd == hWnd)
        Detach();
    return bResult;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    RouteThroughLayer();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(afx_detail::SafeHwnd(pParent), int(nID));
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

// The window is going: it gets no other message and its properties go with it, so the object only
// lets go of the handle; restoring the previous procedure would cost round trips for nothing.
void CWnd::ReleaseAfterNcDestroy()
{
    m_pfnSuper = NULL;
    Detach();
}

void CWnd::PostNcDestroy() {}

/////////////////////////////////////////////////////////////////////////////
// Window classes

namespace
{
struct ClassNames
{
    std::mutex lock;
    std::set<std::string> names; // node-based: the names' characters never move
};

ClassNames& RegisteredClassNames()
{
    static ClassNames* names = new ClassNames; // outlives every window class user
    return *names;
}

LPCTSTR RegisterOnce(const std::string& name, const WNDCLASSA& wc)
{
    ClassNames& registry = RegisteredClassNames();
    std::lock_guard<std::mutex> hold(registry.lock);
    LPCTSTR lpszName = registry.names.insert(name).first->c_str();
    WNDCLASSA existing;
    if (!::GetClassInfoA(wc.hInstance, lpszName, &existing))
    {
        WNDCLASSA copy = wc;
        copy.lpszClassName = lpszName;
        ::RegisterClassA(&copy);
    }
    return lpszName;
}
} // namespace

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    char szName[96];
    std::snprintf(szName, sizeof(szName), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    return RegisterOnce(szName, wc);
}

LPCTSTR AFXAPI AfxGetDefaultWndClass()
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    return RegisterOnce("AfxWnd", wc);
}
