#include <windows.h>

#include <afxwin.h>

#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

using afx_detail::kMenuHandle;

namespace
{
void ReleaseTempMenu(CObject* pObject)
{
    auto* pMenu = static_cast<CMenu*>(pObject);
    pMenu->m_hMenu = NULL; // the menu is not the temporary's to destroy
    delete pMenu;
}
} // namespace

CMenu::CMenu() : m_hMenu(NULL) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    return ::DestroyMenu(Detach());
}

HMENU CMenu::GetSafeHmenu() const
{
    const auto* pMenu = static_cast<const CMenu*>(afx_detail::Opaque(this));
    return pMenu == nullptr ? NULL : pMenu->m_hMenu;
}

CMenu::operator HMENU() const
{
    return GetSafeHmenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == NULL)
        return nullptr;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    if (CObject* pTemp = afx_detail::LookupTemporary(kMenuHandle, hMenu))
        return static_cast<CMenu*>(pTemp);
    CMenu* pMenu = new CMenu;
    pMenu->m_hMenu = hMenu;
    afx_detail::AddTemporary(kMenuHandle, hMenu, pMenu, ReleaseTempMenu);
    return pMenu;
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    return static_cast<CMenu*>(afx_detail::LookupPermanent(kMenuHandle, hMenu));
}

void PASCAL CMenu::DeleteTempMap()
{
    afx_detail::DeleteTemporaries(AfxGetThreadState()->m_nDispatchDepth, kMenuHandle);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == NULL || m_hMenu != NULL)
        return FALSE;
    if (!afx_detail::SetPermanent(kMenuHandle, hMenu, this))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL)
        afx_detail::RemovePermanent(kMenuHandle, hMenu, this);
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::GetMenuItemCount() const
{
    return UINT(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HWND hWndPrevious = pState->m_hTrackingWindow;
    HMENU hMenuPrevious = pState->m_hTrackingMenu;
    pState->m_hTrackingWindow = afx_detail::SafeHwnd(pWnd);
    pState->m_hTrackingMenu = m_hMenu;
    const BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, afx_detail::SafeHwnd(pWnd), lpRect);
    pState->m_hTrackingWindow = hWndPrevious;
    pState->m_hTrackingMenu = hMenuPrevious;
    return bResult;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
