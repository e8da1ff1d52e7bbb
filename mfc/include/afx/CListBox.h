// CListBox: a list box control ("LISTBOX"). Holds no data of its own, so a CWnd temporary of a
// list box may be cast to it.
//
// Owner drawing: the parent's default handling reflects WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM, WM_DELETEITEM, WM_CHARTOITEM and WM_VKEYTOITEM, and OnChildNotify hands them to
// DrawItem, MeasureItem, CompareItem, DeleteItem, CharToItem and VKeyToItem. The owner-draw styles
// may come from PreCreateWindow or PreSubclassWindow: the list box reads them after the creation
// hook ran.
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

    // Attributes
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int cxExtent);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    // The buffer must hold GetTextLen(nIndex) + 1 characters.
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    // Empty for an index without an item.
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;

    // Operations
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    // Answers the number of items left, LB_ERR for an index without an item.
    int DeleteString(UINT nIndex);
    void ResetContent();

    // Overridables (owner drawing)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // A key or character for the list (LBS_WANTKEYBOARDINPUT): answers the item to go to, -1 for
    // the list's own handling or -2 when the key was taken.
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    virtual int CharToItem(UINT nKey, UINT nIndex);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
