// CMenu: a menu handle and the owner drawing of its items.
//
// Ownership: a CMenu owns the menu it created, loaded or attached and destroys it in DestroyMenu
// and in its destructor. While it owns the menu the permanent map ties the handle to it, so a
// window's default WM_DRAWITEM and WM_MEASUREITEM handling hands owner-drawn items of the menu to
// its DrawItem and MeasureItem. FromHandle answers a temporary, non-owning CMenu for a menu no
// object owns. TrackPopupMenu records the popup and its window in the thread state while it runs
// (a TrackPopupMenu inside another gives the outer one's back when it returns), so items are
// measured through the popup being tracked; each item goes to the object of the (sub)menu that
// holds it. DestroyMenu also destroys the submenus: their objects let go of them then.
//
// The operations are not virtual (library classes hide GetMenuString ... with their own). Names
// that windows.h turns into A/W forms (AppendMenu, InsertMenu, ModifyMenu, GetMenuString,
// GetMenuItemInfo) are declared under the plain name and become the A form everywhere alike.
#pragma once

#include <afx.h>

class CWnd;

class AFX_CORE_API CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)

  public:
    // Construction
    CMenu();
    ~CMenu() override;
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // The menu resource of that id or name, found along the module chain.
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // Attributes
    HMENU m_hMenu;
    HMENU GetSafeHmenu() const; // null also for a null object
    operator HMENU() const;

    static CMenu* PASCAL FromHandle(HMENU hMenu);
    static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
    // Deletes the calling thread's temporary menu objects of the current dispatch depth and deeper.
    static void PASCAL DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    // Operations
    // With MF_POPUP, nIDNewItem is the submenu's handle.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    // Takes the item out; a submenu stays alive.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    // Takes the item out; a submenu is destroyed.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    // MF_ flags of the item; for a submenu its item count in the high byte. 0xFFFFFFFF: no item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // Copies at most nMaxCount - 1 characters, always terminated; answers the number copied.
    // Without a buffer, answers the text's length.
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    // The whole text, of any length; answers its length.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    // Answers the default item's id (its position with GMDI_... and fByPos), -1 for none.
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // Answer the item's previous state, 0xFFFFFFFF (-1) for no item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

// The permanent object of the (sub)menu of hMenu that holds the command id, or of the popup whose
// handle equals the id, searching depth first; null when none. A window's default WM_MEASUREITEM
// handling finds the item's menu this way.
AFX_CORE_API CMenu* AFXAPI AfxFindPopupMenuFromID(HMENU hMenu, UINT nID);
