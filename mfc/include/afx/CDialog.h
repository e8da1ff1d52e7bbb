// CDialog: a dialog window made from a dialog template.
//
// The template comes from a resource (by id or name, found along the module chain with
// AfxFindResourceHandle), from a template handle or from a template in memory. Create and
// CreateIndirect make a modeless dialog; DoModal makes a modal one, honouring m_lpszTemplateName,
// then m_hDialogTemplate, then m_lpDialogTemplate, with m_lpDialogInit as the list and combo box
// strings, and can run again on the same object after it returns.
//
// A modal dialog runs the layer's modal loop: every message goes through the pump's
// pre-translation (PreTranslateMessage from the focus window up to the dialog, then
// IsDialogMessage), its owner is disabled while it runs, and EndDialog ends the loop with a result.
//
// Messages handled: WM_INITDIALOG (OnInitDialog), WM_SETFONT (OnSetFont), IDOK and IDCANCEL
// commands (OnOK, OnCancel), WM_COMMANDHELP (OnCommandHelp).
#pragma once

#include <afx/CWnd.h>

class AFX_CORE_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

  public:
    // Construction
    CDialog();
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

    // Sets the template of the next DoModal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

    // Attributes
    LPCTSTR m_lpszTemplateName;        // resource id or name; first choice of DoModal
    HGLOBAL m_hDialogTemplate;         // template handle; second choice
    LPCDLGTEMPLATE m_lpDialogTemplate; // template in memory; third choice
    void* m_lpDialogInit;              // dialog initialisation data (list and combo box strings)
    CWnd* m_pParentWnd;
    HWND m_hWndTop; // the owner a modal dialog disables
    UINT m_nIDHelp;

    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR);

    // Operations
    virtual INT_PTR DoModal();
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void EndDialog(int nResult);

    // Overridables
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog();

    // Overrides
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    // Implementation
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit, HINSTANCE hInst);
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    HWND PreModal();
    void PostModal();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of the layer's dialogs; the dialog objects handle everything themselves.
AFX_CORE_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
