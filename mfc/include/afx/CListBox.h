// CListBox: a list box control. This layer holds what owner drawing needs: the owner-draw messages
// the parent reflects to the control (WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM)
// reach DrawItem, MeasureItem, CompareItem and DeleteItem; the rest of the wrapper comes with the
// controls.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)

  public:
    // Construction
    CListBox();
    ~CListBox() override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Operations
    int AddString(LPCTSTR lpszItem);
    int GetCount() const;

    // Overridables (owner drawing)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
