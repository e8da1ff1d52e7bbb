// CSpinButtonCtrl: an up-down control ("msctls_updown32"). Holds no data of its own, so a CWnd
// temporary of an up-down control may be cast to it.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)

  public:
    // Construction
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    CWnd* GetBuddy() const;
    // Answers the previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    void GetRange32(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    // lpbError, when given, says whether the position could not be read (a buddy's text that is
    // no number).
    int GetPos32(LPBOOL lpbError = NULL) const;
    // Answers the previous position.
    int SetPos32(int nPos);
};
