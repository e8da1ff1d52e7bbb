// CCommonDialog: the base of the wrappers of the system's common dialogs. The system runs such a
// dialog and its modal loop itself; the object is attached to the dialog window by the creation
// hook while it runs, so the object's message map sees its messages. OK and Cancel go on to the
// system's own handling, which ends the dialog and fills in the answer.
//
// The layer's hook procedure (AfxCommDlgProc) calls the object's OnInitDialog at WM_INITDIALOG; a
// caller who puts a hook of its own into the dialog's record gets WM_INITDIALOG itself instead.
#pragma once

#include <afx/CDialog.h>

class AFX_CORE_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)

  public:
    // Construction
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

  protected:
    // Overrides
    void OnOK() override;
    void OnCancel() override;

    // Implementation
    // Runs the system's dialog function with the object attached to the dialog it makes: the
    // owner (the safe owner of m_pParentWnd) is disabled meanwhile and hWndOwner gets its handle.
    // Answers the dialog function's result.
    template <class FN, class RECORD> BOOL RunSystemDialog(FN pfnDialog, RECORD& record)
    {
        record.hwndOwner = BeginSystemDialog();
        const BOOL bResult = pfnDialog(&record);
        EndSystemDialog();
        return bResult;
    }
    HWND BeginSystemDialog();
    void EndSystemDialog();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

  private:
    BOOL m_bEnableOwner;
};

// The hook procedure the layer's common dialogs install by default.
AFX_CORE_API UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
