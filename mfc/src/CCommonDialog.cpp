#include <windows.h>

#include <afxdlgs.h>

#include "detail/AfxWndInternal.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
    ON_MESSAGE(WM_INITDIALOG, &CCommonDialog::HandleInitDialog)
END_MESSAGE_MAP()

UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return 0;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CCommonDialog)))
        return TRUE;
    return UINT_PTR(static_cast<CDialog*>(pWnd)->OnInitDialog());
}

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : m_bEnableOwner(FALSE)
{
    m_pParentWnd = pParentWnd;
}

CCommonDialog::~CCommonDialog() = default;

LRESULT CCommonDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The system's dialog procedure initialises the dialog and calls the hook, which reaches
    // OnInitDialog.
    PreInitDialog();
    return Default();
}

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Default(); // the system's procedure takes the answer and ends the dialog
}

void CCommonDialog::OnCancel()
{
    Default();
}

HWND CCommonDialog::BeginSystemDialog()
{
    HWND hWndOwner = PreModal();
    m_bEnableOwner = FALSE;
    if (hWndOwner != NULL && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        m_bEnableOwner = TRUE;
    }
    // The first dialog the system makes on this thread is the object's.
    afx_detail::HookWindowCreate(this, "#32770");
    return hWndOwner;
}

void CCommonDialog::EndSystemDialog()
{
    afx_detail::UnhookWindowCreate();
    if (m_bEnableOwner && ::IsWindow(m_hWndTop))
    {
        ::EnableWindow(m_hWndTop, TRUE);
        if (::GetActiveWindow() == NULL)
            ::SetActiveWindow(m_hWndTop);
    }
    m_bEnableOwner = FALSE;
    // A dialog the system could not end normally must not stay tied to the object.
    if (m_hWnd != NULL)
        DestroyWindow();
    PostModal();
}
