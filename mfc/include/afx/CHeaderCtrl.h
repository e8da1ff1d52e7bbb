// CHeaderCtrl: a header control ("SysHeader32"), also the header of a report list view. Holds no
// data of its own, so a CWnd temporary of a header may be cast to it.
//
// Owner drawing: items with HDF_OWNERDRAW reach DrawItem through the parent's default WM_DRAWITEM
// handling.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)

  public:
    // Construction
    CHeaderCtrl();
    ~CHeaderCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    int GetItemCount() const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // The display order of the items: iCount item indexes, left to right.
    BOOL GetOrderArray(LPINT piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);

    // Operations
    // Answers the new item's index, -1 on failure.
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
