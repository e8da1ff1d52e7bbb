/*
 * Runs an in-place text editor: a window filled by one edit control. Return, Escape, loss of the
 * focus and EndEdit all lead to End, which saves the text and destroys the window; PostNcDestroy
 * then tells the listeners and deletes the object. An editor whose window was made must therefore
 * live on the heap and not be used after a call that may end it. m_strText carries the start text
 * in and the result out.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_LabelDlg.h"

BEGIN_MESSAGE_MAP(CQN_LabelDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_EN_KILLFOCUS(CQN_LabelDlg::EditId, &CQN_LabelDlg::OnEditKillFocus)
END_MESSAGE_MAP()

CQN_LabelDlg::CQN_LabelDlg() : m_pUserValue(nullptr), m_nResult(0), m_bClosing(false), m_bWindowMade(false)
{
    EndNotificationsWithWindow(m_hWnd);
}

CQN_LabelDlg::~CQN_LabelDlg() = default;

BOOL CQN_LabelDlg::Create(void* userValue, const char* text, const RECT& rect, CWnd* parent, DWORD style, DWORD exStyle)
{
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
    {
        // The parent decides this bit, whatever the caller passed.
        if (parent->GetExStyle() & WS_EX_CONTROLPARENT)
            exStyle |= WS_EX_CONTROLPARENT;
        else
            exStyle &= ~DWORD(WS_EX_CONTROLPARENT);
    }
    // Both are stored before CreateEx, because OnCreate runs inside it and fills the edit from
    // m_strText.
    m_pUserValue = userValue;
    m_strText = text != nullptr ? text : "";
    LPCTSTR windowClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), ::LoadIcon(nullptr, IDI_APPLICATION));
    // Only a child window has an id; for any other the value would be taken for a menu handle.
    const UINT id = (style & WS_CHILD) ? UINT(-1) : 0;
    return CreateEx(exStyle, windowClass, "", style, rect, parent, id, nullptr);
}

BOOL CQN_LabelDlg::Create(UINT templateId, CWnd* parent)
{
    return CDialog::Create(MAKEINTRESOURCE(LOWORD(templateId)), parent);
}

// Reads the live edit while it exists and the text saved by End afterwards, so a listener can
// still fetch the result when the editor closes.
CString CQN_LabelDlg::GetText()
{
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.GetWindowText(m_strText);
    return m_strText;
}

BOOL CQN_LabelDlg::PreTranslateMessage(MSG* msg)
{
    // Caught before dispatch, as the multiline edit with ES_WANTRETURN would take Return as a line
    // break.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        // Eaten also once the editor is ending; End may delete the object.
        End(msg->wParam == VK_ESCAPE);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CQN_LabelDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::DefWindowProc(message, wParam, lParam);
}

int CQN_LabelDlg::OnCreate(LPCREATESTRUCT cs)
{
    const int result = CDialog::OnCreate(cs);
    if (result != 0)
        return result;
    CRect client;
    GetClientRect(&client);
    if (m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_WANTRETURN | ES_AUTOHSCROLL | ES_MULTILINE,
                      CRect(0, 0, client.Width(), client.Height()), this, EditId))
    {
        m_edit.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        m_edit.SetWindowText(m_strText);
        m_edit.SetSel(0, -1); // and scrolls the caret into view
        m_edit.SetFocus();
    }
    // Set last: until then PostNcDestroy leaves the object to the caller of Create.
    m_bWindowMade = true;
    return 0;
}

void CQN_LabelDlg::OnDestroy()
{
    // Added to the other bits, so a cancelled editor ends with both ResultCancelled and
    // ResultDestroyed.
    m_nResult |= ResultDestroyed;
    CDialog::OnDestroy();
}

void CQN_LabelDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

void CQN_LabelDlg::OnEditKillFocus()
{
    End(false);
}

// Does not call the base class, whose EndDialog would only hide a modeless window.
void CQN_LabelDlg::OnOK()
{
    End(false);
}

void CQN_LabelDlg::OnCancel()
{
    End(true);
}

void CQN_LabelDlg::EndEdit(bool cancelled)
{
    End(cancelled);
}

void CQN_LabelDlg::End(bool cancelled)
{
    // Destroying the window can take the focus from the edit and come back here through
    // OnEditKillFocus; the flag stops that second pass.
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (cancelled)
        m_nResult |= ResultCancelled;
    // The edit goes with the window, so its text is read first, also after a cancel; only the
    // result bit tells the two apart.
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.GetWindowText(m_strText);
    // Must stay the last statement: PostNcDestroy runs inside this call and may delete the object.
    DestroyWindow();
}

void CQN_LabelDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (!m_bWindowMade)
        return; // the creation failed: Create answers false and its caller deletes the object
    CQN_Sender sender(this, 0);
    // A listener may not delete the editor; should one do it all the same, it is not deleted twice.
    if (!NotifyEditClosed(&sender))
        return;
    delete this;
}
