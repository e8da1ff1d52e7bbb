// Tool tips for a window's children: the default hit test and the tip a window's
// pre-translation shows through the thread's tool-tip control.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <vector>

#include "MfcWindowTestSupport.h"

namespace
{
constexpr WORD kIdEdit = 201;

class CTipDialog : public CDialog
{
  public:
    std::vector<UINT_PTR> m_asked; // the tools whose text was asked for

  protected:
    // The tools are registered with TTF_IDISHWND, so idFrom carries a child's window handle and
    // not its control id; the pump test compares it with the edit's handle.
    afx_msg BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_asked.push_back(pNMHDR->idFrom);
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        // Cuts the text to the fixed buffer inside the notification and ends it with a null.
        lstrcpynA(pInfo->szText, "tip text", sizeof(pInfo->szText));
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipDialog, CDialog)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CTipDialog::OnNeedText)
END_MESSAGE_MAP()

mfctest::DialogTemplate TipTemplate()
{
    mfctest::DialogTemplate tmpl("tips", 160, 60, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    tmpl.Item(mfctest::kEdit, "edit", kIdEdit, WS_BORDER, 5, 5, 80, 14);
    tmpl.Item(mfctest::kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON, 100, 5, 50, 14);
    return tmpl;
}

// The middle of a child in the dialog's client coordinates.
CPoint MiddleOf(CWnd& dialog, int nID)
{
    CRect rect;
    dialog.GetDlgItem(nID)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect.CenterPoint();
}
} // namespace

TEST(ToolTips, TheDefaultHitTestNamesTheChildUnderThePoint)
{
    const mfctest::DialogTemplate tmpl = TipTemplate();
    CTipDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get()));
    HWND hEdit = ::GetDlgItem(dialog.m_hWnd, kIdEdit);

    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    // The return value is the child's control id, while uId in the structure is its window handle.
    // The text is left to a callback, which is what later brings TTN_NEEDTEXTA to the dialog.
    EXPECT_EQ(kIdEdit, dialog.OnToolHitTest(MiddleOf(dialog, kIdEdit), &ti));
    EXPECT_EQ(dialog.m_hWnd, ti.hwnd);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(hEdit), ti.uId);
    EXPECT_EQ(LPSTR_TEXTCALLBACKA, ti.lpszText);
    EXPECT_EQ(UINT(TTF_IDISHWND | TTF_NOTBUTTON | TTF_CENTERTIP), ti.uFlags);

    TOOLINFOA button = {};
    button.cbSize = sizeof(button);
    EXPECT_EQ(IDCANCEL, dialog.OnToolHitTest(MiddleOf(dialog, IDCANCEL), &button));
    EXPECT_EQ(UINT(TTF_IDISHWND), button.uFlags); // a button: its tip goes when it is pressed

    // x = 2 lies left of both items, which start at 5 and 100 dialog units, so no child is hit and
    // the result is -1.
    EXPECT_EQ(-1, dialog.OnToolHitTest(CPoint(2, 50), &ti));
    dialog.DestroyWindow();
}

TEST(ToolTips, ThePumpShowsTheTipOfTheToolUnderTheMouse)
{
    const mfctest::DialogTemplate tmpl = TipTemplate();
    CTipDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get()));
    dialog.SetForegroundWindow();
    // EnableToolTips returns the former state: FALSE here, and TRUE when the tips are switched off
    // at the end.
    EXPECT_FALSE(dialog.EnableToolTips(TRUE));
    CWnd* pEdit = dialog.GetDlgItem(kIdEdit);
    CPoint point = MiddleOf(dialog, kIdEdit);
    dialog.ClientToScreen(&point);
    SetCursorPos(point.x, point.y);
    CPoint inEdit = point;
    // WM_MOUSEMOVE carries client coordinates of the window it is posted to, so the screen point
    // is converted once more, now for the edit.
    pEdit->ScreenToClient(&inEdit);

    // Posted and not sent: a sent message goes straight to the window procedure and would pass by
    // the pre-translation that drives the tips.
    auto moveOverEdit = [&] { pEdit->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inEdit.x, inEdit.y)); };
    // The first move only has to bring the thread's tip control into being. Its handle is needed
    // to shorten the initial delay to 10 ms before the second move shows the tip.
    moveOverEdit();
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    ASSERT_TRUE(mfctest::PumpLayerUntil([&] { return ::IsWindow(pState->m_hToolTip) != FALSE; }));
    HWND hTip = pState->m_hToolTip;
    // Only the edit has been under the mouse, so it is the one tool; the Cancel button is not
    // registered.
    EXPECT_EQ(1, ::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));
    ::SendMessageA(hTip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);

    moveOverEdit();
    EXPECT_TRUE(mfctest::PumpLayerUntil([&] { return !dialog.m_asked.empty() && ::IsWindowVisible(hTip); }, 3000));
    ASSERT_FALSE(dialog.m_asked.empty());
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(pEdit->m_hWnd), dialog.m_asked.front());

    // Without tool tips the window's tool goes.
    EXPECT_TRUE(dialog.EnableToolTips(FALSE));
    EXPECT_EQ(0, ::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));
    dialog.DestroyWindow();
}
