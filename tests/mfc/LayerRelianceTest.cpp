// What the controls built on the layer take for granted: a dialog colours itself through its own
// reflected colour handler, one ON_NOTIFY_EX entry for id 0 gets the tool-tip text request, and a
// class with other members of a handler's name still binds the signature its map entry calls for.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"
#include "QnTestCapture.h"

namespace
{
constexpr COLORREF kDialogColour = RGB(30, 140, 90);

class CSelfColouringDialog : public CDialog
{
  public:
    CBrush m_brush;
    std::vector<UINT> m_kinds;

  protected:
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor)
    {
        m_kinds.push_back(nCtlColor);
        return nCtlColor == CTLCOLOR_DLG ? static_cast<HBRUSH>(m_brush.GetSafeHandle()) : NULL;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfColouringDialog, CDialog)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CTipTextWnd : public CWnd
{
  public:
    std::vector<UINT_PTR> m_asked;

  protected:
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_asked.push_back(pNMHDR->idFrom);
        EXPECT_EQ(0u, nID);
        lstrcpynA(reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->szText, "fader level", 80);
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipTextWnd, CWnd)
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, &CTipTextWnd::OnToolTipText)
END_MESSAGE_MAP()

// Members named like handlers, with other signatures beside the handlers' own.
class COverloadingWnd : public CWnd
{
  public:
    std::vector<std::string> m_log;

    void OnTimer(UINT nIDEvent, int nExtra) { m_log.push_back("own timer " + std::to_string(nIDEvent + nExtra)); }
    BOOL OnMouseWheel(int nSteps)
    {
        m_log.push_back("own wheel " + std::to_string(nSteps));
        return FALSE;
    }
    void OnSize(const CSize& size) { m_log.push_back("own size " + std::to_string(size.cx)); }

  protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_log.push_back("timer " + std::to_string(nIDEvent)); }
    afx_msg BOOL OnMouseWheel(UINT, short zDelta, CPoint)
    {
        m_log.push_back("wheel " + std::to_string(zDelta));
        return TRUE;
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        m_log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COverloadingWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
END_MESSAGE_MAP()
} // namespace

TEST(LayerReliance, ADialogColoursItselfThroughItsReflectedColourHandler)
{
    mfctest::DialogTemplate tmpl("coloured", 120, 60, WS_POPUP | WS_VISIBLE);
    CSelfColouringDialog dialog;
    dialog.m_brush.CreateSolidBrush(kDialogColour);
    ASSERT_TRUE(dialog.CreateIndirect(tmpl.Get()));
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_NE(dialog.m_kinds.end(), std::find(dialog.m_kinds.begin(), dialog.m_kinds.end(), UINT(CTLCOLOR_DLG)));
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_TRUE(qntest::RegionIs(qntest::CaptureWindow(dialog.m_hWnd), {0, 0, client.Width(), client.Height()},
                                 qntest::FromColorRef(kDialogColour)));
    dialog.DestroyWindow();
}

TEST(LayerReliance, OneNotifyEntryForIdZeroGetsTheToolTipTextRequest)
{
    CTipTextWnd owner;
    ASSERT_TRUE(mfctest::CreatePopup(owner));
    // The request comes from the tool-tip control, whose own id is 0, about the tool's window.
    HWND hTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, owner.m_hWnd, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, hTip);
    ASSERT_EQ(0, ::GetDlgCtrlID(hTip));
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = hTip;
    info.hdr.idFrom = 0x1234;
    info.hdr.code = TTN_NEEDTEXTA;
    owner.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ((std::vector<UINT_PTR>{0x1234}), owner.m_asked);
    EXPECT_STREQ("fader level", info.szText);
    ::DestroyWindow(hTip);
}

TEST(LayerReliance, HandlersBindTheirEntrysSignatureBesideOtherMembersOfTheirName)
{
    COverloadingWnd wnd;
    ASSERT_TRUE(mfctest::CreatePopup(wnd));
    wnd.m_log.clear();
    wnd.SendMessage(WM_TIMER, 17);
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(5, 5)));
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 40));
    EXPECT_EQ((std::vector<std::string>{"timer 17", "wheel 120", "size 80x40"}), wnd.m_log);
    // The members of the same names stay the class's own.
    wnd.m_log.clear();
    wnd.OnTimer(1, 2);
    wnd.OnMouseWheel(3);
    wnd.OnSize(CSize(4, 5));
    EXPECT_EQ((std::vector<std::string>{"own timer 3", "own wheel 3", "own size 4"}), wnd.m_log);
}
