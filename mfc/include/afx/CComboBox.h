// CComboBox: a combo box control ("COMBOBOX"). Holds no data of its own, so a CWnd temporary of a
// combo box may be cast to it.
//
// Owner drawing: a combo box is owner-drawn only when it is created with CBS_OWNERDRAWFIXED or
// CBS_OWNERDRAWVARIABLE; a derived class adds them in PreCreateWindow. The parent's default
// handling reflects WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM, and
// OnChildNotify hands them to DrawItem, MeasureItem, CompareItem and DeleteItem.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)

  public:
    // Construction
    CComboBox();
    ~CComboBox() override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    // The buffer must hold GetLBTextLen(nIndex) + 1 characters.
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    // Empty for an index without an item.
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // nIndex -1: the selection field; otherwise a list item (of any index without
    // CBS_OWNERDRAWVARIABLE).
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    // The screen rectangle of the dropped-down list.
    void GetDroppedControlRect(LPRECT lprect) const;

    // Operations
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    void ResetContent();
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;

    // Overridables (owner drawing)
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
