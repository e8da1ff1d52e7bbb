// CMenu: a menu handle and the owner drawing of its items.
//
// Ownership: a CMenu owns the menu it created, loaded or attached and destroys it in DestroyMenu
// and in its destructor. While it owns the menu the permanent map ties the handle to it, so a
// window's default WM_DRAWITEM and WM_MEASUREITEM handling hands owner-drawn items of the menu to
// its DrawItem and MeasureItem. FromHandle answers a temporary, non-owning CMenu for a menu no
// object owns. TrackPopupMenu records the popup and its window in the thread state while it runs,
// so items are measured through the popup being tracked.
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
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};
