// Dialog data exchange: DoDataExchange moves values between a dialog's controls and its members
// through the DDX_ functions (UpdateData). A failed exchange throws CUserException, which
// UpdateData catches and answers with FALSE.
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CDataExchange
{
  public:
    // Attributes
    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;

    // Operations
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    // The control with the id; a missing control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last control prepared and throws CUserException.
    [[noreturn]] void Fail();

    // Implementation
    HWND m_hWndLastControl;
    BOOL m_bEditLastControl;
};

// Subclasses the control with the id to the object, once.
AFX_CORE_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
AFX_CORE_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
AFX_CORE_API void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
