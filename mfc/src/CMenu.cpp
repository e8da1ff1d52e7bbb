/*
 * Owns Win32 menus and keeps the wrapper objects in step with the system, which destroys submenus
 * together with their parent. Creating and loading end in Attach, which records the owner and
 * counts the menu; Detach undoes this, and DestroyMenu and the destructor go through it. Before a
 * menu or item is destroyed, the objects owning submenus below it are collected, and afterwards
 * they are made to let go. FromHandle answers an owner or a temporary that owns nothing.
 */
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <vector>

#include "detail/AfxGdiCounts.h"
#include "detail/AfxHandleMaps.h"
#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

using afx_detail::kMenuHandle;

namespace
{
void ReleaseTempMenu(CObject* pObject)
{
    auto* pMenu = static_cast<CMenu*>(pObject);
    // With the handle cleared, the destructor's DestroyMenu finds nothing to do.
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
    // LoadMenuA answers NULL when the resource is not found, and Attach turns that into FALSE.
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

namespace
{
// The objects that own submenus of the menu, at any depth.
void CollectSubMenuObjects(HMENU hMenu, std::vector<CMenu*>& objects)
{
    // Answers -1 for an invalid menu, in which case the loop does not run.
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nItems; ++i)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == NULL)
            continue;
        // Only owners are looked up; FromHandle would create a temporary for each submenu met on
        // the way.
        if (CMenu* pSub = CMenu::FromHandlePermanent(hSub))
            objects.push_back(pSub);
        // Goes deeper even if no object owns this submenu, since one further down may have an
        // owner.
        CollectSubMenuObjects(hSub, objects);
    }
}
} // namespace

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // The system destroys the submenus with the menu. Their objects must not keep the handles:
    // a later menu may get one of them.
    std::vector<CMenu*> subMenus;
    // Must come before the destruction, because afterwards the menu can no longer be walked.
    CollectSubMenuObjects(m_hMenu, subMenus);
    const BOOL bResult = ::DestroyMenu(Detach());
    for (CMenu* pSub : subMenus)
        pSub->Detach();
    return bResult;
}

HMENU CMenu::GetSafeHmenu() const
{
    // The null test works on what Opaque gives back, as a compiler may assume that this is not
    // null and leave the test out.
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
    // Set without Attach, so the temporary is neither an owner nor counted.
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
    // Refused before anything else changes, so the object stays empty and the counter untouched.
    if (!afx_detail::SetPermanent(kMenuHandle, hMenu, this))
        return FALSE;
    m_hMenu = hMenu;
    afx_detail::CountGdiHandle(afx_detail::kCountMenus, +1);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // Only an owner counts; a temporary given up this way was never counted.
    if (hMenu != NULL && afx_detail::LookupPermanent(kMenuHandle, hMenu) == this)
    {
        afx_detail::RemovePermanent(kMenuHandle, hMenu, this);
        afx_detail::CountGdiHandle(afx_detail::kCountMenus, -1);
    }
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // With MF_POPUP, nIDNewItem is the handle of a submenu, which from then on is destroyed along
    // with this menu.
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    // Unlike DeleteMenu this only takes the item out: its submenu lives on, and an object that
    // owns it keeps it.
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    // A submenu goes with its item; its object lets go of it as DestroyMenu's would.
    CMenu* pSub = nullptr;
    MENUITEMINFOA info = {};
    // The system checks the size field and fails the call if it is not set.
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    // MF_BYCOMMAND is 0 and cannot be tested for, so the position flag decides how nPosition is
    // read, just as in the DeleteMenu call below.
    if (::GetMenuItemInfoA(m_hMenu, nPosition, (nFlags & MF_BYPOSITION) != 0, &info) && info.hSubMenu != NULL)
        pSub = FromHandlePermanent(info.hSubMenu);
    std::vector<CMenu*> subMenus;
    if (pSub != nullptr)
    {
        subMenus.push_back(pSub);
        CollectSubMenuObjects(info.hSubMenu, subMenus);
    }
    const BOOL bResult = ::DeleteMenu(m_hMenu, nPosition, nFlags);
    // If the item was not deleted, its submenus still exist and their objects must go on owning
    // them.
    if (bResult)
        for (CMenu* pObject : subMenus)
            pObject->Detach();
    return bResult;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    // Without a usable buffer the call only asks for the text's length, not counting the
    // terminator.
    if (lpString == nullptr || nMaxCount <= 0)
        return ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    lpString[0] = '\0';
    ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
    // The platform may fill a buffer too small for the text without a terminator: the copy ends
    // inside the buffer.
    lpString[nMaxCount - 1] = '\0';
    // Measured from the buffer, so a cut text gives its cut length: "Open" with nMaxCount 4 leaves
    // "Ope" and answers 3.
    return int(strlen(lpString));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int nLength = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
    // Covers a missing item as well as one without text, such as a separator; both give an empty
    // string and 0.
    if (nLength <= 0)
    {
        rString.Empty();
        return 0;
    }
    LPTSTR pBuffer = rString.GetBuffer(nLength);
    // The size includes the terminator: for "Open" nLength is 4 and 5 is passed, or the last
    // letter would be cut.
    const int nCopied = ::GetMenuStringA(m_hMenu, nIDItem, pBuffer, nLength + 1, nFlags);
    rString.ReleaseBuffer(nCopied);
    return nCopied;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos)
{
    // The system call takes the by-position flag before the search flags, the reverse of this
    // method. Without a default item the answer is -1 as a UINT.
    return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // The answer is the item's previous state, or -1 as a UINT if there is no such item.
    return UINT(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return UINT(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuItemCount() const
{
    return UINT(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    // An item that opens a submenu has no command ID, and the system answers -1 as a UINT for it.
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // Null when the item has no submenu. The result may be a temporary that DeleteTempMap can
    // free, so do not keep the pointer.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The system call below runs its own message loop until the menu closes, and a handler may
    // track another menu meanwhile. Saving the previous values and putting them back lets such
    // calls nest.
    HWND hWndPrevious = pState->m_hTrackingWindow;
    HMENU hMenuPrevious = pState->m_hTrackingMenu;
    pState->m_hTrackingWindow = afx_detail::SafeHwnd(pWnd);
    pState->m_hTrackingMenu = m_hMenu;
    // With TPM_RETURNCMD in the flags the result is the chosen command's ID, or 0 if none was
    // chosen, and not a plain success value.
    const BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, afx_detail::SafeHwnd(pWnd), lpRect);
    pState->m_hTrackingWindow = hWndPrevious;
    pState->m_hTrackingMenu = hMenuPrevious;
    return bResult;
}

// Does nothing by default; classes with owner-drawn items override this and MeasureItem.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
