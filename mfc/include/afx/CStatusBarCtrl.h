// CStatusBarCtrl: a status bar control ("msctls_statusbar32"). Holds no data of its own, so a
// CWnd temporary of a status bar may be cast to it.
//
// Owner drawing: panes set with SBT_OWNERDRAW reach DrawItem through the parent's default
// WM_DRAWITEM handling; the item data is the value given as the pane's text.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CStatusBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CStatusBarCtrl)

  public:
    // Construction
    CStatusBarCtrl();
    ~CStatusBarCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    // nType: 0, SBT_NOBORDERS, SBT_POPOUT, SBT_RTLREADING or SBT_OWNERDRAW.
    BOOL SetText(LPCTSTR lpszText, int nPane, int nType);
    // The right edges of the panes (-1: to the bar's end).
    BOOL SetParts(int nParts, int* pWidths);
    // Copies at most nParts right edges; answers the number of panes.
    int GetParts(int nParts, int* pParts) const;
    BOOL GetRect(int nPane, LPRECT lpRect) const;

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
