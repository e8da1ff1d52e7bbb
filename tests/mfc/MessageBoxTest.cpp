// Message boxes and the wait cursor, with and without an application object: AfxMessageBox shows
// its text (given, or a string of the module chain) under the application's or the program's name
// and answers the button pressed; the wait cursor counts nested uses and gives the previous cursor
// back at the outermost end.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "MfcTestHelpers.h"
#include "MfcWindowTestSupport.h"
#include "QnModalAnswer.h"
#include "TestResIds.h"

namespace
{
// Records what reaches the application's overridables before doing the default.
class CRecordingApp : public CWinApp
{
  public:
    explicit CRecordingApp(LPCTSTR lpszName) : CWinApp(lpszName) {}
    std::vector<std::string> m_calls;

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override
    {
        m_calls.push_back(std::string("box ") + lpszPrompt + " " + std::to_string(nType) + " " +
                          std::to_string(nIDPrompt));
        return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }
    void DoWaitCursor(int nCode) override
    {
        m_calls.push_back("wait " + std::to_string(nCode));
        CWinApp::DoWaitCursor(nCode);
    }
};

class MessageBoxes : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_NE(nullptr, m_module.get()); }
    mfctest::TestResourceModule m_module;
};

HCURSOR Standard(LPCSTR id)
{
    return ::LoadCursorA(NULL, id);
}
} // namespace

TEST_F(MessageBoxes, WithoutAnApplicationTheProgramsNameIsTheCaption)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    struct Case
    {
        int button;
        UINT type;
    };
    for (const Case& c : {Case{IDOK, MB_OK}, Case{IDNO, MB_YESNO}})
    {
        qntest::ModalAnswer answer(c.button);
        EXPECT_EQ(c.button, AfxMessageBox("Level too high", c.type));
        EXPECT_EQ("test_mfc", answer.Caption());
        EXPECT_EQ("Level too high", answer.Text());
    }

    qntest::ModalAnswer answer(IDOK);
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_TESTRES_GREETING)); // found in the extension module
    EXPECT_EQ("Hello from the test module", answer.Text());
}

TEST_F(MessageBoxes, AnApplicationGivesItsNameAndItsMainWindowOwnsTheBox)
{
    CRecordingApp app("Mixer Desk");
    CWnd frame;
    ASSERT_TRUE(mfctest::CreatePopup(frame, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    app.m_pMainWnd = &frame;

    qntest::ModalAnswer answer(IDOK);
    HWND hOwner = NULL;
    bool bFrameDisabled = false;
    answer.OnShown([&](HWND hBox) {
        hOwner = ::GetWindow(hBox, GW_OWNER);
        bFrameDisabled = !::IsWindowEnabled(frame.m_hWnd);
    });
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_TESTRES_GREETING, MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ("Mixer Desk", answer.Caption());
    EXPECT_EQ("Hello from the test module", answer.Text());
    EXPECT_EQ(frame.m_hWnd, hOwner);
    EXPECT_TRUE(bFrameDisabled);
    EXPECT_TRUE(frame.IsWindowEnabled());
    // The help id of the string form is the string's id unless one is given.
    EXPECT_EQ((std::vector<std::string>{"box Hello from the test module " + std::to_string(MB_OK | MB_ICONINFORMATION) +
                                        " " + std::to_string(IDS_TESTRES_GREETING)}),
              app.m_calls);

    app.m_calls.clear();
    qntest::ModalAnswer second(IDCANCEL);
    EXPECT_EQ(IDCANCEL, AfxMessageBox("Discard the take?", MB_OKCANCEL, 77));
    EXPECT_EQ((std::vector<std::string>{"box Discard the take? " + std::to_string(MB_OKCANCEL) + " 77"}), app.m_calls);
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST(WaitCursor, NestedUsesCountAndThePreviousCursorComesBackAtTheOutermostEnd)
{
    for (bool bWithApp : {false, true})
    {
        SCOPED_TRACE(bWithApp ? "with an application" : "without an application");
        std::unique_ptr<CRecordingApp> pApp(bWithApp ? new CRecordingApp("waiting") : nullptr);
        CCmdTarget target;
        ::SetCursor(Standard(IDC_CROSS));
        target.BeginWaitCursor();
        EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor());
        {
            CWaitCursor nested;
            EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor());
            ::SetCursor(Standard(IDC_IBEAM)); // as a message box would
            nested.Restore();
            EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor());
        }
        EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor()); // the outer one still runs
        ::SetCursor(Standard(IDC_IBEAM));
        target.RestoreWaitCursor();
        EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor());
        target.EndWaitCursor();
        EXPECT_EQ(Standard(IDC_CROSS), ::GetCursor());

        // An end without a beginning and a restore without a wait cursor change nothing.
        target.EndWaitCursor();
        target.RestoreWaitCursor();
        EXPECT_EQ(Standard(IDC_CROSS), ::GetCursor());
        {
            CWaitCursor scoped;
            EXPECT_EQ(Standard(IDC_WAIT), ::GetCursor());
        }
        EXPECT_EQ(Standard(IDC_CROSS), ::GetCursor());
        if (bWithApp)
        {
            EXPECT_EQ((std::vector<std::string>{"wait 1", "wait 1", "wait 0", "wait -1", "wait 0", "wait -1", "wait -1",
                                                "wait 0", "wait 1", "wait -1"}),
                      pApp->m_calls);
            EXPECT_EQ(0, pApp->m_nWaitCursorCount);
        }
        else
        {
            EXPECT_EQ(0, AfxGetThreadState()->m_nWaitCursorCount);
        }
    }
    ::SetCursor(Standard(IDC_ARROW));
}
