// CEdit: an edit control ("EDIT"). Holds no data of its own, so a CWnd temporary of an edit
// control may be cast to it.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

  public:
    // Construction
    CEdit();
    ~CEdit() override;
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Attributes
    // The selection: the start in the low word and the end in the high word (texts up to 64K).
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;

    // Operations
    // Selects and, unless bNoScroll, scrolls the caret into view.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
};
