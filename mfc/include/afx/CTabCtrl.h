// CTabCtrl: a tab control ("SysTabControl32"). Holds no data of its own, so a CWnd temporary of a
// tab control may be cast to it.
//
// Owner drawing: with TCS_OWNERDRAWFIXED the tabs reach DrawItem through the parent's default
// WM_DRAWITEM handling.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)

  public:
    // Construction
    CTabCtrl();
    ~CTabCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    int GetItemCount() const;
    int GetCurSel() const;
    // Answers the previous selection, -1 for none or on failure.
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;

    // Operations
    // Answers the new tab's index, -1 on failure.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
