// CStatic: a static control ("STATIC"). Labels, pictures and icons, and the base of every control
// of the library that paints itself. Holds no data of its own, so a CWnd temporary of a static
// control may be cast to it.
//
// Owner drawing: with SS_OWNERDRAW the parent's default WM_DRAWITEM handling reflects the message,
// and OnChildNotify hands it to DrawItem.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)

  public:
    // Construction
    CStatic();
    ~CStatic() override;
    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    // Operations (SS_ICON controls)
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

    // Overridables
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
