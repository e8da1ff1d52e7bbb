// The application object: its message loop ends with its main window, idle time clears the
// temporaries, and the pump's pre-translation stops at the main window.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "MfcWindowTestSupport.h"

namespace
{
std::vector<std::string> g_seen;

class CMainWnd : public CWnd
{
  public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_seen.push_back("frame");
        return CWnd::PreTranslateMessage(pMsg);
    }

  protected:
    afx_msg void OnKeyDown(UINT, UINT, UINT)
    {
        g_seen.push_back("frame key");
        PostMessage(WM_CLOSE); // the default close destroys the window, which ends the loop
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class COwnerOfTheTopWnd : public CWnd
{
  public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_seen.push_back("beyond the main window");
        return CWnd::PreTranslateMessage(pMsg);
    }
};

class CTestApp : public CWinApp
{
  public:
    CTestApp() : CWinApp("layer test") {}
    int m_nIdle = 0;
    HWND m_hKeyTarget = NULL;
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdle;
        const BOOL bMore = CWinApp::OnIdle(lCount);
        // The key comes once the loop has been idle long enough to clear the temporaries.
        if (!bMore && m_hKeyTarget != NULL)
        {
            ::PostMessageA(m_hKeyTarget, WM_KEYDOWN, 'K', 0);
            m_hKeyTarget = NULL;
        }
        return bMore;
    }
};
} // namespace

TEST(Application, RunEndsWithTheMainWindowAndIdleTimeClearsTemporaries)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    ASSERT_EQ(nullptr, AfxGetMainWnd());
    {
        CTestApp app;
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(&app, AfxGetThread());
        EXPECT_STREQ("layer test", app.m_pszAppName);

        COwnerOfTheTopWnd owner;
        ASSERT_TRUE(mfctest::CreatePopup(owner));
        auto* pFrame = new CMainWnd;
        ASSERT_TRUE(pFrame->CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                     owner.m_hWnd, NULL));
        app.m_pMainWnd = pFrame;
        EXPECT_EQ(pFrame, AfxGetMainWnd());

        mfctest::ForeignWindow foreign;
        CWnd::FromHandle(foreign.hwnd()); // a temporary outside any handler
        ASSERT_GT(AfxGetTempObjectCount(), 0);

        g_seen.clear();
        app.m_hKeyTarget = pFrame->m_hWnd;
        const int nExit = app.Run();
        EXPECT_EQ(0, nExit);
        EXPECT_EQ(nullptr, app.m_pMainWnd); // the loop ended because the main window went
        // The walk stopped at the main window: its owner never saw the key.
        EXPECT_EQ((std::vector<std::string>{"frame", "frame key"}), g_seen);
        EXPECT_GE(app.m_nIdle, 2);
        EXPECT_EQ(0, AfxGetTempObjectCount());
        delete pFrame;
    }
    EXPECT_EQ(nullptr, AfxGetApp());
    EXPECT_EQ(nullptr, AfxGetThread());
}
