/*
 * Runs the system colour dialog. The constructor fills the CHOOSECOLOR structure, DoModal shows
 * the dialog with it, and GetColor reads the chosen colour back from the same structure, so before
 * a run it returns the initial colour.
 */
#include <windows.h>

#include <afxdlgs.h>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace
{
// The custom colours every colour dialog of the process shows and keeps; white until the user
// sets them.
COLORREF g_customColors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                               RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_cc{}
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = g_customColors;
    // The hook flag is added whatever the caller passes, because Windows ignores lpfnHook without
    // it.
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = AfxCommDlgProc;
    m_cc.rgbResult = clrInit;
    // Zero is black, which the dialog starts with anyway when CC_RGBINIT is absent.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

COLORREF CColorDialog::GetColor() const
{
    return m_cc.rgbResult;
}

INT_PTR CColorDialog::DoModal()
{
    // An object whose dialog window already exists answers IDCANCEL without opening a second one.
    if (m_hWnd != NULL)
        return IDCANCEL;
    return RunSystemDialog(::ChooseColorA, m_cc) ? IDOK : IDCANCEL;
}
