// CColorDialog: the system's colour chooser. m_cc is the dialog's record: the constructor installs
// the layer's hook (CC_ENABLEHOOK), asks for the initial colour when one is given (CC_RGBINIT) and
// points the custom colours at one table the whole process shares, so the user's custom colours
// stay from one dialog to the next. A caller may put its own hook into m_cc.lpfnHook and pass it
// data in m_cc.lCustData before DoModal.
#pragma once

#include <afx/CCommonDialog.h>

#include <commdlg.h>

class AFX_CORE_API CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)

  public:
    // Construction
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);
    ~CColorDialog() override;

    // Attributes
    CHOOSECOLOR m_cc;

    // The colour the user chose (valid after DoModal answered IDOK).
    COLORREF GetColor() const;

    // Operations
    // Answers IDOK or IDCANCEL.
    INT_PTR DoModal() override;
};
