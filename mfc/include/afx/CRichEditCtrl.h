// CRichEditCtrl: a Rich Edit 2.0 control ("RichEdit20A"). Create loads the rich edit module first
// (AfxInitRichEdit2) and fails without it. Holds no data of its own, so a CWnd temporary of a
// rich edit control may be cast to it. Notifications the event mask asks for (EN_UPDATE,
// EN_REQUESTRESIZE ...) reach the derived class's reflection entries.
#pragma once

#include <afx/AfxInitRichEdit.h>
#include <afx/CWnd.h>

#include <richedit.h>

class AFX_CORE_API CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)

  public:
    // Construction
    CRichEditCtrl();
    ~CRichEditCtrl() override;
    using CWnd::Create;
    using CWnd::CreateEx;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    long GetEventMask() const;
    // Answers the previous mask.
    DWORD SetEventMask(DWORD dwEventMask);
    // bSysColor: the system's window colour, else cr. Answers the previous colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);

    // Operations
    // Asks for EN_REQUESTRESIZE with the size the content needs.
    void RequestResize();
};
